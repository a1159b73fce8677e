#pragma once

#include "labels/layout/LabelLayout.h"

#include <QImage>

namespace labels {

// The label as the printer will print it: one pixel per printer dot, black on white, each
// element drawn at its place in the layout with its font size, turn and bars. The image
// carries the printer's resolution, so a PNG of it keeps the label's size. Throws
// store::StoreError for a label far larger than any printer's.
QImage labelPreview(const LabelLayout& layout);

}  // namespace labels
