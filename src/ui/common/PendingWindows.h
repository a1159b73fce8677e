#pragma once

#include <functional>

namespace ui::common {

// The windows the purchase windows open that are not written yet. Each is a call the
// program may fill; one left empty makes its button or key do nothing. As each window
// is written, its member goes and the window is opened directly.
struct PendingWindows {
    // "Entrada de produtos - Compra expressa": edicao 1 edits purchase `numero`, 0 makes a new one.
    std::function<void(int edicao, int numero)> expressPurchase;
    std::function<void(int numero)> imprimedanfe;  // "A - Imprimir DANFE"
    std::function<void(int numero)> salvaxml;      // "K - Salvar XML da NFe"
    std::function<void()> sefazQuery;            // "Consulta NFes da Sefaz"
};

}  // namespace ui::common
