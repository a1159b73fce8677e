#pragma once

namespace labels {

// The PPLA (DPL) barcode letter for a `TipoBarras`: EAN-13 "F", Code 128 "E", Code 39 "A",
// and for the rest the letter the language gives them; Code 128 for those it has none.
char pplaBarcodeLetter(int tipoBarras);

}  // namespace labels
