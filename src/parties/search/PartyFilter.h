#pragma once

#include "store/sql/Condition.h"

#include <QString>

namespace parties::search {

// "Cadastro de Clientes" / "Cadastro de Fornecedores": only those, only the others, or all.
enum class Escolha { Sim, Nao, Todos };

// What the party filter's fields hold, as typed.
struct PartyFilter {
    QString nome;       // "Nome/Razão Social"
    QString fantasia;   // "Nome Fantasia"
    QString contato;
    QString profissao;  // "Profissão / Atividade"
    QString bairro;
    QString cidade;
    QString uf;
    QString email;
    QString fone;       // "Telefone"
    QString obs;        // "Observação"
    QString expressao;  // "Expressão contida em um ou mais campos do cadastro"
    Escolha clientes = Escolha::Todos;
    Escolha fornecedores = Escolha::Todos;
};

// "codigo>0" and one clause for each filled field and choice, the texts bound. A column
// left null counts as empty in the expression, so it does not hide the party.
store::sql::Condition partyFilterCondition(const PartyFilter& f);

}  // namespace parties::search
