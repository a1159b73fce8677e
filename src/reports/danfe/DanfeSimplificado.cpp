#include "reports/danfe/DanfeSimplificado.h"

#include "reports/danfe/DanfeItems.h"
#include "reports/danfe/DanfeText.h"

namespace reports::danfe {

namespace {

const Font titulo{6, true};
const Font valorCampo{7};
const Font fonteItem{6};
constexpr double alturaCodigo = 12;

// A line of text in `font`, in millimetres, with the leading the renderer gives it.
double alturaLinha(const Font& font)
{
    return font.points * 25.4 / 72 * 1.25;
}

// Lays the label's blocks down one under the other across the printable width.
class Bloco {
public:
    Bloco(Band& band, double largura) : band_(band), largura_(largura) {}

    // `texto` broken into lines that fit, each its own element.
    void paragrafo(const QString& texto, const Font& font, Align align = Align::Left)
    {
        for (const QString& l : wrapLines(texto, font, largura_))
            linha(0, largura_, l, font, align);
    }

    // Fields side by side, their titles above their values; `porLinha` to a row.
    void campos(const QList<std::pair<QString, QString>>& campos, int porLinha)
    {
        const double w = largura_ / porLinha;
        for (qsizetype i = 0; i < campos.size(); i += porLinha) {
            double altura = 0;
            for (qsizetype j = i; j < std::min(campos.size(), i + porLinha); ++j) {
                const double x = w * double(j - i);
                band_.elements.append(Text{QRectF(x, y_, w - 0.5, alturaLinha(titulo)), campos.at(j).first, titulo});
                const QStringList valor = wrapLines(campos.at(j).second, valorCampo, w - 0.5);
                double yv = y_ + alturaLinha(titulo);
                for (const QString& l : valor) {
                    band_.elements.append(Text{QRectF(x, yv, w - 0.5, alturaLinha(valorCampo)), l, valorCampo});
                    yv += alturaLinha(valorCampo);
                }
                altura = std::max(altura, yv - y_);
            }
            y_ += std::max(altura, alturaLinha(titulo) + alturaLinha(valorCampo));
        }
    }

    void codigo(const QString& chave)
    {
        band_.elements.append(Barcode{QRectF(0, y_, largura_, alturaCodigo), chave, -1, Symbology::Code128});
        y_ += alturaCodigo + 0.8;
    }

    void regua()
    {
        y_ += 0.6;
        band_.elements.append(Frame{QRectF(0, y_, largura_, 0), 0.2});
        y_ += 0.8;
    }

    double y() const { return y_; }

private:
    void linha(double x, double w, const QString& texto, const Font& font, Align align)
    {
        band_.elements.append(Text{QRectF(x, y_, w, alturaLinha(font)), texto, font, align});
        y_ += alturaLinha(font);
    }

    Band& band_;
    double largura_;
    double y_ = 0;
};

Band cabecalhoEtiqueta(const DanfeScene& cena, double largura)
{
    Band band;
    Bloco b(band, largura);
    b.paragrafo(QStringLiteral("DANFE SIMPLIFICADO - ETIQUETA"), Font{8, true}, Align::Center);
    if (!cena.situacao.isEmpty())
        b.paragrafo(cena.situacao, Font{10, true}, Align::Center);
    b.codigo(cena.chave);
    b.paragrafo(QStringLiteral("CHAVE DE ACESSO"), titulo);
    b.paragrafo(groupedKey(cena.chave), Font{7, true}, Align::Center);
    b.regua();
    const int porLinha = largura >= 80 ? 4 : 2;
    b.campos({{QStringLiteral("NÚMERO"), cena.numero},
              {QStringLiteral("SÉRIE"), cena.serie},
              {QStringLiteral("EMISSÃO"), cena.emissao},
              {QStringLiteral("TIPO"), operationKind(cena.tipo)}},
             porLinha);
    b.campos({{QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), cena.protocolo}}, 1);
    b.regua();
    const auto parte = [&](const QString& nome, const DanfePart& p) {
        b.paragrafo(nome, Font{6.5, true});
        b.paragrafo(p.nome, valorCampo);
        b.campos({{QStringLiteral("CNPJ / CPF"), p.documento},
                  {QStringLiteral("INSCRIÇÃO ESTADUAL"), p.ie},
                  {QStringLiteral("UF"), p.uf}},
                 largura >= 80 ? 3 : 2);
    };
    parte(QStringLiteral("EMITENTE"), cena.emitente);
    b.regua();
    parte(QStringLiteral("DESTINATÁRIO"), cena.destinatario);
    b.regua();
    b.campos({{QStringLiteral("VALOR TOTAL DA NF-e"), QStringLiteral("R$ ") + cena.valorTotal}}, 1);
    band.height = b.y() + 0.6;
    return band;
}

// The items' columns: code, description, quantity with its unit, total value. Quantity and
// value keep room for "99.999,00 UN" and "999.999,00" on a narrow label; the description
// takes what is left and goes on below.
struct Colunas {
    double codigo, descricao, quantidade, valor;
    explicit Colunas(double largura)
        : codigo(largura * 0.2),
          descricao(0),
          quantidade(std::max(largura * 0.17, 15.0)),
          valor(std::max(largura * 0.19, 13.0))
    {
        descricao = largura - codigo - quantidade - valor;
    }
};

Band colunasEtiqueta(double largura)
{
    const Colunas c(largura);
    Band band;
    const double h = alturaLinha(titulo);
    double x = 0;
    band.elements.append(Text{QRectF(x, 0, c.codigo, h), QStringLiteral("CÓDIGO"), titulo});
    band.elements.append(Text{QRectF(x += c.codigo, 0, c.descricao, h), QStringLiteral("DESCRIÇÃO"), titulo});
    band.elements.append(Text{QRectF(x += c.descricao, 0, c.quantidade, h), QStringLiteral("QTD"), titulo, Align::Right});
    band.elements.append(Text{QRectF(x += c.quantidade, 0, c.valor, h), QStringLiteral("VALOR"), titulo, Align::Right});
    band.elements.append(Frame{QRectF(0, h + 0.3, largura, 0), 0.2});
    band.height = h + 0.8;
    return band;
}

Band linhaEtiqueta(double largura)
{
    const Colunas c(largura);
    Band band;
    const double h = alturaLinha(fonteItem);
    double x = 0;
    band.elements.append(Text{QRectF(x, 0, c.codigo - 0.5, h), QString(), fonteItem, Align::Left, 0});
    band.elements.append(Text{QRectF(x += c.codigo, 0, c.descricao - 0.5, h), QString(), fonteItem, Align::Left, 1});
    band.elements.append(Text{QRectF(x += c.descricao, 0, c.quantidade, h), QString(), fonteItem, Align::Right, 2});
    band.elements.append(Text{QRectF(x += c.quantidade, 0, c.valor, h), QString(), fonteItem, Align::Right, 3});
    band.height = h;
    return band;
}

QList<QStringList> linhasEtiqueta(const DanfeScene& cena, double largura)
{
    const Colunas colunas(largura);
    const LineWrap quebra(fonteItem);
    QList<QStringList> rows;
    rows.reserve(cena.itens.size() * 2);
    for (const ItemDanfe& i : cena.itens) {
        // The code and the description whole, on as many lines as they take in their columns.
        const QStringList codigo = quebra(i.codigo, colunas.codigo - 0.5);
        const QStringList descricao = quebra(i.descricao, colunas.descricao - 0.5);
        rows << QStringList{codigo.value(0), descricao.value(0), i.quantidade + QLatin1Char(' ') + i.unidade,
                            i.valorTotal};
        for (qsizetype l = 1; l < std::max(codigo.size(), descricao.size()); ++l)
            rows << QStringList{codigo.value(l), descricao.value(l), QString(), QString()};
    }
    return rows;
}

Band rodapeEtiqueta(double largura)
{
    Band band;
    band.elements.append(Frame{QRectF(0, 0.3, largura, 0), 0.2});
    band.elements.append(PageNumber{QRectF(0, 0.8, largura, alturaLinha(titulo)), titulo, Align::Right,
                                    QStringLiteral("ETIQUETA ")});
    band.height = 0.8 + alturaLinha(titulo);
    return band;
}

}  // namespace

QString refusedWidth(double largura)
{
    if (largura >= larguraMinimaSimplificado && largura <= larguraMaximaSimplificado)
        return {};
    return QStringLiteral("A largura do DANFE simplificado deve ser de %1 a %2 mm")
        .arg(larguraMinimaSimplificado)
        .arg(larguraMaximaSimplificado);
}

DanfeReport simplifiedDanfe(const DanfeScene& cena, double largura)
{
    const double util = largura - 2 * margemSimplificado;
    Report r;
    r.page.size = QSizeF(largura, alturaSimplificado);
    r.page.margins = QMarginsF(margemSimplificado, margemSimplificado, margemSimplificado, margemSimplificado);
    r.pageHeader = cabecalhoEtiqueta(cena, util);
    r.columnHeader = colunasEtiqueta(util);
    r.detail = linhaEtiqueta(util);
    r.pageFooter = rodapeEtiqueta(util);
    return {r, Rows::of(linhasEtiqueta(cena, util))};
}

}  // namespace reports::danfe
