#include "reports/danfe/DanfeItems.h"

#include "reports/danfe/DanfeCells.h"
#include "reports/danfe/DanfeText.h"
#include "reports/engine/Renderer.h"

#include <QFontMetricsF>
#include <QImage>

namespace reports::danfe {

namespace {

struct Coluna {
    const char* titulo;
    double largura;
    Align align;
};

// No EAN column, as the DANFE of this program is set.
constexpr Coluna colunasItens[] = {
    {"CÓDIGO", 16, Align::Left},        {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 56, Align::Left},
    {"NCM/SH", 12, Align::Center},      {"O/CST", 7, Align::Center},
    {"CFOP", 7, Align::Center},         {"UN", 6, Align::Center},
    {"QUANT.", 13, Align::Right},       {"VALOR UNIT.", 13, Align::Right},
    {"VALOR TOTAL", 14, Align::Right},  {"B.CÁLC. ICMS", 13, Align::Right},
    {"VALOR ICMS", 11, Align::Right},   {"VALOR IPI", 11, Align::Right},
    {"ALÍQ. ICMS", 8.5, Align::Right},  {"ALÍQ. IPI", 8.5, Align::Right},
};
constexpr int campoLinha = std::size(colunasItens);  // a line of the additional information
constexpr int campoTitulo = campoLinha + 1;          // a caption among them
constexpr double alturaLinha = 3.2;
const Font fonteItem{6};
const Font fonteInformacao{6.5};

QStringList item(const ItemDanfe& i)
{
    return {i.codigo,     i.descricao,     i.ncm,           i.cst,       i.cfop,         i.unidade,     i.quantidade,
            i.valorUnitario, i.valorTotal, i.baseIcms,      i.valorIcms, i.valorIpi,     i.aliquotaIcms, i.aliquotaIpi};
}

QStringList apenas(int campo, const QString& texto)
{
    QStringList row(campoTitulo + 1);
    row[campo] = texto;
    return row;
}

void informacao(QList<QStringList>& rows, const QString& titulo, const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return;
    rows << apenas(campoTitulo, titulo);
    for (const QString& l : wrapLines(texto, fonteInformacao, larguraUtil - 2))
        rows << apenas(campoLinha, l);
}

}  // namespace

Band colunas()
{
    Band band;
    Cells c(band);
    double x = 0;
    for (const Coluna& col : colunasItens) {
        c.moldura(QRectF(x, 0, col.largura, 5));
        c.texto(QRectF(x + 0.3, 0.6, col.largura - 0.6, 4), QString::fromUtf8(col.titulo), Font{4.8}, Align::Center);
        x += col.largura;
    }
    band.height = 5.5;
    return band;
}

Band linha()
{
    Band band;
    double x = 0;
    int campo = 0;
    for (const Coluna& col : colunasItens) {
        band.elements.append(Text{QRectF(x + 0.4, 0.2, col.largura - 0.8, alturaLinha), QString(), fonteItem, col.align, campo++});
        x += col.largura;
    }
    band.elements.append(Text{QRectF(1, 0.2, larguraUtil - 2, alturaLinha), QString(), fonteInformacao, Align::Left, campoLinha});
    band.elements.append(
        Text{QRectF(0, 0.2, larguraUtil, alturaLinha), QString(), Font{6.5, true}, Align::Left, campoTitulo});
    band.height = alturaLinha;
    return band;
}

QList<QStringList> linhas(const DanfeScene& cena)
{
    const intake::NfeDocument& nota = cena.nota;
    QList<QStringList> rows;
    rows.reserve(cena.itens.size() + 8);
    const LineWrap quebra(fonteItem);
    for (const ItemDanfe& i : cena.itens) {
        // The description whole, and the item's additional information after it: what does
        // not fit the column goes on in it, on the lines below.
        const QString texto = i.informacao.isEmpty() ? i.descricao : i.descricao + QLatin1Char('\n') + i.informacao;
        const QStringList descricao = quebra(texto, colunasItens[1].largura - 0.8);
        QStringList primeira = item(i);
        primeira[1] = descricao.value(0);
        rows << primeira;
        for (qsizetype l = 1; l < descricao.size(); ++l)
            rows << apenas(1, descricao.at(l));
    }
    const QString cpl = nota.danfe.value("infAdic/infCpl");
    const QString fisco = nota.danfe.value("infAdic/infAdFisco");
    if (cpl.trimmed().isEmpty() && fisco.trimmed().isEmpty())
        return rows;
    rows << QStringList(campoTitulo + 1);
    informacao(rows, QStringLiteral("DADOS ADICIONAIS - INFORMAÇÕES COMPLEMENTARES"), cpl);
    informacao(rows, QStringLiteral("DADOS ADICIONAIS - RESERVADO AO FISCO"), fisco);
    return rows;
}

namespace {

// Measured at the PDF's resolution, so what fits here fits there.
QImage aoPdf()
{
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(23622);  // 600 dpi
    device.setDotsPerMeterY(23622);
    return device;
}

}  // namespace

LineWrap::LineWrap(const Font& font) : device_(aoPdf()), metrics_(qtFont(font), &device_) {}

QStringList LineWrap::operator()(const QString& texto, double largura) const
{
    const QFontMetricsF& metrics = metrics_;
    const double limite = largura / 25.4 * 600;
    QStringList lines;
    QString atual;
    const auto cabe = [&](const QString& s) { return metrics.horizontalAdvance(s) <= limite; };
    for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
        for (QString palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString junto = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
            if (cabe(junto)) {
                atual = junto;
                continue;
            }
            if (!atual.isEmpty())
                lines << atual;
            while (!cabe(palavra)) {
                qsizetype cabem = 1;  // the longest start that fits, at least one character
                for (qsizetype ate = palavra.size() - 1; cabem < ate;) {
                    const qsizetype meio = (cabem + ate + 1) / 2;
                    if (cabe(palavra.left(meio)))
                        cabem = meio;
                    else
                        ate = meio - 1;
                }
                lines << palavra.left(cabem);
                palavra = palavra.mid(cabem);
            }
            atual = palavra;
        }
        if (!atual.isEmpty())
            lines << atual;
        atual.clear();
    }
    return lines;
}

QStringList wrapLines(const QString& texto, const Font& font, double largura)
{
    return LineWrap(font)(texto, largura);
}

}  // namespace reports::danfe
