#pragma once

#include "intake/import/ImportaNfe.h"

namespace store {
class Tdm;
}

namespace cli {

struct Context;

// How an import command ends: a refusal (already told) exits 1; a new purchase has its items
// without product registered when the store says so, and its number printed.
int importOutcome(Context& c, store::Tdm& dm, const intake::ImportResult& result);

}  // namespace cli
