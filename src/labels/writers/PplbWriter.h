#pragma once

#include "labels/writers/EplFamilyWriter.h"

namespace labels {

// PPLB, Argox's Eltron-style language: follows the Argox "PPLB Programmer's Manual"
// (I8,n,001 code pages by number, barcode names of its B command).
class PplbWriter : public EplFamilyWriter {
public:
    explicit PplbWriter(const LabelPrinterSettings& config);
};

}  // namespace labels
