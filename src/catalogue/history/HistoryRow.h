#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace catalogue {

// What a movement row says, by its `tipo_operacao`.
enum class Operacao { Venda = 1, Compra = 2, Devolucao = 3, Perda = 4, Inventario = 5 };

// One movement of a product as the history grid shows it (the local table histprod).
struct HistoryRow {
    Operacao tipo_operacao = Operacao::Venda;
    QDate data, data_entrega, data_lcto;
    QTime hora;
    int cliente = 0;
    QString nome_cliente;
    double qtde_compra = 0, qtde_venda = 0, qtde_devolucao = 0, qtde_perdas = 0, qtde_inventario = 0, qtde_estoque = 0;
    double custo = 0, venda = 0, desconto = 0, liquido = 0, vl_desconto = 0, total_bruto = 0, total_liquido = 0;
    QString documento;
    int numero_venda = 0, numero_compra = 0, numero_devolucao = 0, numero_perda = 0, numero_inventario = 0;
    int codigo_atendente = 0, codigo_vendedor = 0, codigo_operador = 0;
    QString nome_atendente, nome_vendedor, nome_operador;
    QString ref, descricao, obs;
};

// "VENDAS", "COMPRA", "DEVOLUÇÃO", "PERDA", "INVENTÁRIO".
QString operationDescription(Operacao tipo);

}  // namespace catalogue
