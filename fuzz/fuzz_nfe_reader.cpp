#include "intake/nfe/NfeReader.h"

#include <cstddef>
#include <cstdint>

// Any bytes at all: the reader answers, it never crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const intake::NfeReadResult result = intake::readNfe(bytes);
    // The DANFE's reading of the same bytes too.
    const intake::NfeReadResult danfe = intake::readNfe(bytes, {.danfe = true});
    volatile qsizetype sink = result.document.det.size() + result.error.size() + danfe.document.danfe.campos.size();
    (void)sink;
    return 0;
}
