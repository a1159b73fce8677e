#include "purchases/windows/ProvisionalList.h"

#include "store/helpers/Dates.h"

#include <QSqlField>

namespace purchases {

namespace {

using ui::common::GridColumn;

QList<GridColumn> colunas()
{
    return {
        {QStringLiteral("dup"), QStringLiteral("Duplicata"), 110},
        {QStringLiteral("venc"), QStringLiteral("Vencimento"), 86,
         [](const QSqlRecord& r, int) { return r.value(QStringLiteral("venc")).toDate().toString(store::shortDateFormat); }},
        {QStringLiteral("valor"), QStringLiteral("Valor"), 90,
         [](const QSqlRecord& r, int) { return store::Decimal(r.value(QStringLiteral("valor")).toDouble()).asShown(2); },
         true},
    };
}

QSqlField field(const char* name, const QVariant& value)
{
    QSqlField f(QLatin1String(name), value.metaType());
    f.setValue(value);
    return f;
}

}  // namespace

ProvisionalList::ProvisionalList(QObject* parent) : RowSource(QStringLiteral("tbldup"), colunas(), parent) {}

void ProvisionalList::setInstallments(QList<ProvisionalInstallment> parcelas)
{
    beginResetModel();
    parcelas_ = std::move(parcelas);
    endResetModel();
}

void ProvisionalList::grava(int row, const ProvisionalInstallment& parcela)
{
    if (row >= 0 && row < parcelas_.size()) {
        parcelas_[row] = parcela;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    beginInsertRows({}, int(parcelas_.size()), int(parcelas_.size()));
    parcelas_.append(parcela);
    endInsertRows();
}

void ProvisionalList::apaga(int row)
{
    if (row < 0 || row >= parcelas_.size())
        return;
    beginRemoveRows({}, row, row);
    parcelas_.removeAt(row);
    endRemoveRows();
}

QSqlRecord ProvisionalList::record(int row) const
{
    if (row < 0 || row >= parcelas_.size())
        return {};
    const ProvisionalInstallment& p = parcelas_.at(row);
    QSqlRecord r;
    r.append(field("dup", p.dup));
    r.append(field("venc", p.venc));
    r.append(field("valor", p.valor));
    return r;
}

int ProvisionalList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(parcelas_.size());
}

}  // namespace purchases
