#include "reports/purchases/ConferenciaEtiquetas.h"

#include "labels/layout/FontCells.h"
#include "labels/layout/ModelLayout.h"
#include "labels/writers/LayoutWriting.h"
#include "store/helpers/Gtin.h"

namespace reports {

namespace {

using labels::LabelPrinterSettings;
using labels::LabelLayout;
using labels::Texto;

// Barcode types of the label models.
constexpr int ean13 = 0;
constexpr int ean8 = 1;
constexpr int code128 = 4;

// Each language's font of about 2.5 mm, and its multipliers.
Texto font(const LabelPrinterSettings& config)
{
    Texto t;
    t.multiplicadorH = 1;
    t.multiplicadorV = 1;
    switch (config.modelo) {
    case 1: t.fonte = QStringLiteral("2"); break;
    case 3:
        t.fonte = QStringLiteral("0");
        t.multiplicadorH = t.multiplicadorV = config.dpi == 0 ? 2 : 3;
        break;
    case 5: t.fonte = QStringLiteral("2"); break;
    default: t.fonte = QStringLiteral("3"); break;
    }
    return t;
}

// Lays the slip's labels out in dots on the model's printer.
class Slip {
public:
    explicit Slip(const labels::LabelModel& modelo) : config_(labels::modelSettings(modelo))
    {
        if (modelo.porScript)
            config_.modelo = 1;
        const QSize size(labels::pontos(config_, modelo.largura), labels::pontos(config_, modelo.altura));
        config_.unidade = 2;
        config_.margemEsquerda = labels::pontos(labels::modelSettings(modelo), modelo.margemEsquerda);
        const double perMm = labels::dotsPerInchOf(config_) / 25.4;
        size_ = QSize(size.width() > 0 ? size.width() : qRound(60 * perMm),
                      size.height() > 0 ? size.height() : qRound(40 * perMm));
        margin_ = qRound(2 * perMm);
        text_ = font(config_);
        cell_ = labels::fontCell(config_, text_).tamanho;
        module_ = config_.dpi == 0 ? 2 : 3;
    }

    LabelLayout heading(const ReceivingSlip& c) const
    {
        LabelLayout layout = start();
        int y = margin_;
        for (const QString& line :
             {QStringLiteral("CONFERENCIA"), QStringLiteral("COMPRA %1").arg(c.numero),
              QStringLiteral("NF %1 %2").arg(c.documento, c.data.toString("dd/MM/yyyy")), c.fornecedor,
              QStringLiteral("%1 ITENS").arg(c.itens.size())})
            y = addLine(layout, y, line);
        return layout;
    }

    LabelLayout item(const ReceivingSlip& c, const ReceivingSlipItem& i) const
    {
        LabelLayout layout = start();
        int y = margin_;
        y = addLine(layout, y, QStringLiteral("COMPRA %1 ITEM %2").arg(c.numero).arg(i.item));
        // The description on two lines at most.
        const int room = lineRoom();
        y = addLine(layout, y, i.descricao.left(room));
        if (i.descricao.size() > room)
            y = addLine(layout, y, i.descricao.mid(room).trimmed());
        y = addLine(layout, y, QStringLiteral("QTDE %1 %2").arg(i.quantidade, i.unidade));
        if (!i.referencia.isEmpty())
            y = addLine(layout, y, QStringLiteral("REF %1").arg(i.referencia));
        if (!i.barras.isEmpty()) {
            labels::Barras b;
            b.tipo = store::validagtin(i.barras) && i.barras.size() == 13 ? ean13
                : store::validagtin(i.barras) && i.barras.size() == 8   ? ean8
                                                                         : code128;
            b.larguraFina = module_;
            b.larguraLarga = module_ * 2;
            b.exibeCodigo = 1;
            b.dado = i.barras;
            b.horizontal = margin_ * 3;  // room for the quiet zone
            const int top = y + margin_ / 2;
            const int readable = qRound(labels::dotsPerInchOf(config_) * 2.5 / 25.4);
            b.altura = qMax(size_.height() - top - readable - margin_, module_ * 10);
            b.vertical = row(top, b.altura + readable);
            layout.addBarcode(b);
        }
        return layout;
    }

private:
    LabelLayout start() const { return LabelLayout(config_, size_.width(), size_.height()); }

    // The characters a line holds.
    int lineRoom() const { return qMax((size_.width() - 2 * margin_) / qMax(cell_.width(), 1), 1); }

    // The row of what spans `height` dots from `top`: PPLA counts rows up from the bottom
    // edge and stands each field on its row.
    int row(int top, int height) const { return config_.modelo == 1 ? size_.height() - top - height : top; }

    // One line of text cut to the label's width; the next line's row.
    int addLine(LabelLayout& layout, int y, const QString& line) const
    {
        Texto t = text_;
        t.dado = line.left(lineRoom());
        t.horizontal = margin_;
        t.vertical = row(y, cell_.height());
        layout.appendText(t);
        return y + cell_.height() + cell_.height() / 4;
    }

    LabelPrinterSettings config_;
    QSize size_;
    int margin_ = 0;
    Texto text_;
    QSize cell_;
    int module_ = 2;
};

}  // namespace

QList<LabelLayout> slipLayouts(const ReceivingSlip& conferencia, const labels::LabelModel& modelo)
{
    const Slip slip(modelo);
    QList<LabelLayout> layouts{slip.heading(conferencia)};
    for (const ReceivingSlipItem& i : conferencia.itens)
        layouts.append(slip.item(conferencia, i));
    return layouts;
}

QByteArray slipLabels(const ReceivingSlip& conferencia, const labels::LabelModel& modelo)
{
    QByteArray bytes;
    for (const LabelLayout& layout : slipLayouts(conferencia, modelo))
        bytes += labels::writeLabelLayout(layout, 1);
    return bytes;
}

}  // namespace reports
