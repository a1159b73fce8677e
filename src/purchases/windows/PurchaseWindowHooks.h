#pragma once

#include <QString>

#include <functional>

namespace purchases {

// What the main window hands to other windows and operations. The program's entry wires
// each one; one left empty does nothing. The main window does what surrounds each call
// (its checks and messages, keeping the lists and their positions).
struct PurchaseWindowHooks {
    // "INS - Novo": the file to import, empty when none was chosen.
    std::function<QString()> escolheArquivoNfe;
    // Imports an NF-e file into a new open purchase: its number, 0 when it was refused.
    std::function<int(const QString& arquivo)> importanfe;
    // After an import: registers the new purchase's items without product as new
    // products, when the store has them registered automatically.
    std::function<void(int numero)> cadastroAutomatico;

    std::function<void(int numero)> apagar;  // "DEL - Apagar"
    std::function<void(int numero)> baixar;  // "F6 - Baixar compra"
    std::function<void()> comprasBaixadas;   // "F10 - Compras baixadas"
    // Express purchase window: edicao 1 edits purchase `numero`, 0 makes a new one.
    std::function<void(int edicao, int numero)> compraExpressa;
    std::function<void(int numero)> imprimirDanfe;  // "A - Imprimir DANFE"
    std::function<void(int numero)> salvarXml;      // "K - Salvar XML da NFe"
    std::function<void()> consultaSefaz;            // "Consulta NFes da Sefaz"

    std::function<void(int numero, int item)> associar;     // "F7 - Associar"
    std::function<void(int numero, int item)> desassociar;  // "F3 - Desassociar"
    std::function<void(int numero, int item)> ajustar;      // "ENTER - Ajustar valores"
    std::function<void(int codigo)> historico;              // "Histórico" of a product
    std::function<void(int codigo)> etiqueta;               // label window for a product
};

}  // namespace purchases
