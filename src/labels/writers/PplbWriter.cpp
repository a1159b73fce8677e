#include "labels/writers/PplbWriter.h"

namespace labels {

namespace {
// Code pages 437 850 852 860 by their numbers, the Windows pages as PPLB names them.
const EplDialect pplb{{"0", "0", "1", "2", "3", "5", "4"},
                      {"E30", "E80", "2", "2", "1", "3", "9", "UA0", "K", "M", "1"}};
}  // namespace

PplbWriter::PplbWriter(const LabelPrinterSettings& config) : EplFamilyWriter(config, pplb)
{
}

}  // namespace labels
