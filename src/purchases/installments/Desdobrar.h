#pragma once

namespace store {
class Tdm;
}

namespace purchases {

// Replaces the installments of purchase `numero` with the purchase total split by the
// payment plan `plano` ("F3 - Parcelar"), in one script. False, changing nothing, when the
// plan or the purchase does not exist.
bool desdobrar(store::Tdm& dm, int numero, int plano);

}  // namespace purchases
