#include "labels/BarcodeLetters.h"

namespace labels {

char pplaBarcodeLetter(int tipoBarras)
{
    // EAN13 EAN8 STANDARD INTERLEAVED CODE128 CODE39 CODE93 UPCA CODABAR MSI CODE11
    static const char letters[] = {'F', 'G', 'E', 'D', 'E', 'A', 'O', 'B', 'I', 'K', 'E'};
    if (tipoBarras < 0 || tipoBarras >= int(sizeof letters))
        return 'E';
    return letters[tipoBarras];
}

}  // namespace labels
