#pragma once

#include "labels/layout/LabelLayout.h"

#include <QByteArray>

namespace labels {

// The layout in its configuration's language: the set-up, each element in order, and the
// print command for `copias` copies with the configuration's advance. Throws
// store::StoreError when the configuration names no language.
QByteArray writeLabelLayout(const LabelLayout& layout, int copias);

}  // namespace labels
