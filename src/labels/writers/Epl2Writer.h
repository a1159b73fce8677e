#pragma once

#include "labels/writers/EplFamilyWriter.h"

namespace labels {

// EPL2: follows Zebra's "EPL2 Programming Guide" (I8,p,001 with letters for the Windows
// pages, B command barcode names).
class Epl2Writer : public EplFamilyWriter {
public:
    explicit Epl2Writer(const LabelPrinterSettings& config);
};

}  // namespace labels
