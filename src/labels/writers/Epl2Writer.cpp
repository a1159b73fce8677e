#include "labels/writers/Epl2Writer.h"

namespace labels {

namespace {
// 437 850 852 860 as 0 1 2 3; Windows 1250 "B" and 1252 "A".
const EplDialect epl2{{"0", "0", "1", "2", "3", "B", "A"},
                      {"E30", "E80", "2", "2", "1", "3", "9", "UA0", "K", "L", "1"}};
}  // namespace

Epl2Writer::Epl2Writer(const LabelPrinterSettings& config) : EplFamilyWriter(config, epl2)
{
}

}  // namespace labels
