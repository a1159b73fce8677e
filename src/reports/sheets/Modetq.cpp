#include "reports/sheets/Modetq.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QSqlRecord>

namespace reports {

namespace {

const QStringList numeros{"margem_esquerda", "margem_superior", "distancia_lateral", "distancia_vertical",
                          "qtde_colunas", "largura", "altura"};

int* numero(Modetq& m, int i)
{
    int* fields[] = {&m.margem_esquerda, &m.margem_superior, &m.distancia_lateral, &m.distancia_vertical,
                     &m.qtde_colunas, &m.largura, &m.altura};
    return fields[i];
}

}  // namespace

QList<Modetq> labelModels(store::Database& banco)
{
    QList<Modetq> result;
    const auto rows = banco.rows(
        QStringLiteral("SELECT codigo, descricao, ") + numeros.join(QStringLiteral(", "))
        + QStringLiteral(", deslocamento_horizontal, deslocamento_vertical FROM modetq ORDER BY codigo"));
    for (const QSqlRecord& r : rows) {
        Modetq m;
        m.codigo = r.value(0).toInt();
        m.posicao = int(result.size());
        m.descricao = r.value(1).toString();
        for (int i = 0; i < numeros.size(); ++i)
            *numero(m, i) = r.value(i + 2).toInt();  // null reads 0
        m.deslocamento_horizontal = r.value(numeros.size() + 2).toDouble();
        m.deslocamento_vertical = r.value(numeros.size() + 3).toDouble();
        result.append(m);
    }
    return result;
}

int saveLabelModel(store::Database& banco, const Modetq& modelo)
{
    if (modelo.descricao.trimmed().isEmpty() || modelo.descricao.trimmed() == modeloManual)
        throw store::StoreError(QStringLiteral("Mude a descrição do modelo!"));
    Modetq m = modelo;
    QVariantList params{m.descricao};
    for (int i = 0; i < numeros.size(); ++i)
        params.append(*numero(m, i));
    params << m.deslocamento_horizontal << m.deslocamento_vertical;
    int codigo = 0;
    banco.transaction([&] {
        banco.exec(QStringLiteral("INSERT INTO modetq (descricao, ") + numeros.join(QStringLiteral(", "))
                       + QStringLiteral(", deslocamento_horizontal, deslocamento_vertical) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   params);
        codigo = banco.scalar(QStringLiteral("SELECT MAX(codigo) FROM modetq")).toInt();
    });
    return codigo;
}

}  // namespace reports
