#pragma once

#include "catalogue/search/SimilarGroup.h"

namespace ui::common {
class KeyPagedModel;
}

namespace catalogue {

// The grid model reads the similar group by key, a page at a time either way.
void readSimilarGroup(ui::common::KeyPagedModel& model, const SimilarGroup& grupo);

// A row's product code, 0 for no row.
int codigoDe(const QSqlRecord& row);

}  // namespace catalogue
