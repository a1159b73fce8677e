#include "reports/danfe/DanfeEtiqueta.h"

#include "labels/RawPrint.h"
#include "labels/layout/BarcodeModules.h"
#include "labels/layout/FontCells.h"
#include "labels/layout/ModelLayout.h"
#include "labels/writers/LayoutWriting.h"
#include "reports/danfe/DanfeSimplificado.h"
#include "reports/danfe/DanfeText.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QTemporaryFile>

#include <cmath>
#include <variant>

namespace reports::danfe {

namespace {

constexpr int ppla = 1;
constexpr int code128 = 4;  // TipoBarras
constexpr int decimosDeMm = 3;  // ETQ_Unidade

using Elemento = std::variant<labels::Texto, labels::Barras, labels::Linha>;

// The label's size in millimetres from the model's, in its own unit; 0 when it gives none.
double emMm(const labels::LabelModel& m, int valor, int dpi)
{
    switch (m.unidade) {
    case 0: return valor;
    case 1: return valor * 0.254;
    case 2: return valor * 25.4 / dpi;
    default: return valor / 10.0;
    }
}

// A font of the printer's and what one character of it takes.
struct Fonte {
    QString nome;
    int multiplicadorH = 1;
    int multiplicadorV = 1;
    QSize celula;
    bool negrito = false;
};

// The fonts the language offers, each at the multipliers that keep its shape readable.
QList<Fonte> fontes(const labels::LabelPrinterSettings& config)
{
    QStringList nomes;
    switch (config.modelo) {
    case 1: nomes = {"0", "1", "2", "3", "4", "7", "8"}; break;
    case 3: nomes = {"0"}; break;
    case 6: nomes = {"1", "2", "3", "4", "5", "6", "7", "8"}; break;
    default: nomes = {"1", "2", "3", "4", "5"}; break;
    }
    QList<Fonte> todas;
    const int maximo = config.modelo == 3 ? 4 : 2;
    for (const QString& nome : nomes)
        for (int h = 1; h <= maximo; ++h)
            for (int v = h; v <= std::min(maximo, h * 2); ++v) {
                labels::Texto t;
                t.fonte = nome;
                t.multiplicadorH = h;
                t.multiplicadorV = v;
                const labels::FontCell c = labels::fontCell(config, t);
                todas.append({nome, h, v, c.tamanho, c.negrito});
            }
    return todas;
}

// The narrowest font at least `pontos` points high (bold when asked and there is one
// hardly wider), for as many characters to a line as may be.
Fonte escolheFonte(const labels::LabelPrinterSettings& config, int dpi, double pontos, bool negrito)
{
    const int minimo = int(std::ceil(pontos * dpi / 72.0));
    std::optional<Fonte> melhor;
    std::optional<Fonte> melhorNegrito;
    for (const Fonte& f : fontes(config)) {
        if (f.celula.height() < minimo || f.celula.width() <= 0)
            continue;
        auto menor = [&](const std::optional<Fonte>& a) {
            return !a || f.celula.width() < a->celula.width()
                   || (f.celula.width() == a->celula.width() && f.celula.height() < a->celula.height());
        };
        if (menor(melhor))
            melhor = f;
        if (f.negrito && menor(melhorNegrito))
            melhorNegrito = f;
    }
    if (!melhor)
        return fontes(config).constLast();
    if (negrito && melhorNegrito && melhorNegrito->celula.width() * 2 <= melhor->celula.width() * 3)
        return *melhorNegrito;
    return *melhor;
}

// `texto` broken at blanks into lines of at most `colunas` characters; a longer word is cut.
QStringList quebra(const QString& texto, int colunas)
{
    QStringList linhas;
    QString atual;
    for (QString palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junto = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
        if (junto.size() <= colunas) {
            atual = junto;
            continue;
        }
        if (!atual.isEmpty())
            linhas << atual;
        while (palavra.size() > colunas) {
            linhas << palavra.left(colunas);
            palavra = palavra.mid(colunas);
        }
        atual = palavra;
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

enum class Lado { Esquerda, Centro, Direita };

// Lays the labels out top down in dots and keeps their elements in the model's terms, in
// tenths of a millimetre; each label's layout is made once their number is known.
class Montagem {
public:
    Montagem(const labels::LabelPrinterSettings& config, double larguraMm, double alturaMm)
        : config_(config),
          dpi_(labels::dotsPerInchOf(config)),
          largura_(pontos(larguraMm)),
          altura_(pontos(alturaMm)),
          margem_(pontos(margemSimplificado)),
          normal_(escolheFonte(config, dpi_, 6.5, false)),
          titulo_(escolheFonte(config, dpi_, 6.5, true)),
          grande_(escolheFonte(config, dpi_, 9, true)),
          espaco_(std::max(2, pontos(0.4)))
    {
        novaEtiqueta();
    }

    int colunas(const Fonte& f) const { return std::max(1, util() / f.celula.width()); }
    const Fonte& normal() const { return normal_; }
    const Fonte& titulo() const { return titulo_; }
    const Fonte& grande() const { return grande_; }
    int linha(const Fonte& f) const { return f.celula.height() + espaco_; }
    int y() const { return y_; }
    // Where the items end on a label: above its number.
    int fimItens() const { return altura_ - margem_ - linha(titulo_) - espaco_; }

    void texto(const QString& texto, const Fonte& f, Lado lado = Lado::Esquerda)
    {
        for (const QString& l : quebra(texto, colunas(f)))
            linhaDeTexto(l, f, lado);
    }

    void linhaDeTexto(const QString& l, const Fonte& f, Lado lado, int recuo = 0)
    {
        const int w = int(l.size()) * f.celula.width();
        int x = margem_ + recuo;
        if (lado == Lado::Centro)
            x = margem_ + std::max(0, (util() - w) / 2);
        else if (lado == Lado::Direita)
            x = margem_ + std::max(0, util() - w);
        poeTexto(l, f, x, y_);
        y_ += linha(f);
    }

    // A text at the right end of the current line, which the next line then follows.
    void aDireita(const QString& l, const Fonte& f)
    {
        poeTexto(l, f, margem_ + std::max(0, util() - int(l.size()) * f.celula.width()), y_);
    }

    void codigo(const QString& chave)
    {
        const labels::BarModules modulos = labels::barModules(code128, chave);
        const int simbolo = std::max(1, modulos.largura);
        // The widest module that fits, so a scanner reads it at arm's length.
        const int modulo = std::clamp(util() / simbolo, 1, 3);
        const int alturaBarras = pontos(10);
        labels::Barras b;
        b.tipo = code128;
        b.larguraFina = modulo;
        b.larguraLarga = modulo * 2;
        b.altura = unidades(alturaBarras);
        b.exibeCodigo = 2;
        b.dado = chave;
        b.horizontal = unidades(margem_ + std::max(0, (util() - simbolo * modulo) / 2));
        b.vertical = vertical(y_, alturaBarras);
        atual_.append(b);
        y_ += alturaBarras + 2 * espaco_;
    }

    void regua()
    {
        labels::Linha l;
        const int espessura = std::max(1, pontos(0.25));
        l.horizontal = unidades(margem_);
        l.largura = unidades(util());
        l.altura = unidades(espessura);
        l.vertical = vertical(y_ + espaco_, espessura);
        atual_.append(l);
        y_ += espessura + 2 * espaco_;
    }

    void novaEtiqueta()
    {
        if (!atual_.isEmpty() || !etiquetas_.isEmpty())
            etiquetas_.append(atual_);
        atual_.clear();
        y_ = margem_;
    }

    // The labels, each with "ETIQUETA i/N" at its foot.
    QList<labels::LabelLayout> terminar()
    {
        etiquetas_.append(atual_);
        atual_.clear();
        QList<labels::LabelLayout> layouts;
        const qsizetype total = etiquetas_.size();
        for (qsizetype i = 0; i < total; ++i) {
            labels::LabelLayout layout(config_, unidades(largura_), unidades(altura_));
            for (const Elemento& e : etiquetas_.at(i))
                std::visit([&](const auto& el) { adiciona(layout, el); }, e);
            const QString numero = QStringLiteral("ETIQUETA %1/%2").arg(i + 1).arg(total);
            const int x = margem_ + std::max(0, util() - int(numero.size()) * titulo_.celula.width());
            adiciona(layout, texto(numero, titulo_, x, altura_ - margem_ - titulo_.celula.height()));
            layouts.append(layout);
        }
        return layouts;
    }

private:
    int pontos(double mm) const { return int(std::lround(mm * dpi_ / 25.4)); }
    int unidades(int dots) const { return int(std::lround(dots * 254.0 / dpi_)); }
    int util() const { return largura_ - 2 * margem_; }

    // PPLA counts rows up from the label's bottom edge and stands a field on its row.
    int vertical(int topo, int altura) const
    {
        return unidades(config_.modelo == ppla ? altura_ - topo - altura : topo);
    }

    labels::Texto texto(const QString& l, const Fonte& f, int x, int topo) const
    {
        labels::Texto t;
        t.fonte = f.nome;
        t.multiplicadorH = f.multiplicadorH;
        t.multiplicadorV = f.multiplicadorV;
        t.horizontal = unidades(x);
        t.vertical = vertical(topo, f.celula.height());
        t.dado = l;
        return t;
    }

    void poeTexto(const QString& l, const Fonte& f, int x, int topo) { atual_.append(texto(l, f, x, topo)); }

    static void adiciona(labels::LabelLayout& l, const labels::Texto& t) { l.appendText(t); }
    static void adiciona(labels::LabelLayout& l, const labels::Barras& b) { l.addBarcode(b); }
    static void adiciona(labels::LabelLayout& l, const labels::Linha& r) { l.appendLine(r); }

    labels::LabelPrinterSettings config_;
    int dpi_;
    int largura_;
    int altura_;
    int margem_;
    Fonte normal_;
    Fonte titulo_;
    Fonte grande_;
    int espaco_;
    int y_ = 0;
    QList<Elemento> atual_;
    QList<QList<Elemento>> etiquetas_;
};

void cabecalho(Montagem& m, const DanfeScene& cena)
{
    m.texto(QStringLiteral("DANFE SIMPLIFICADO - ETIQUETA"), m.grande(), Lado::Centro);
    if (!cena.situacao.isEmpty())
        m.texto(cena.situacao, m.grande(), Lado::Centro);
    m.codigo(cena.chave);
    m.texto(QStringLiteral("CHAVE DE ACESSO"), m.titulo());
    m.texto(groupedKey(cena.chave), m.normal(), Lado::Centro);
    m.regua();
    m.texto(QStringLiteral("NÚMERO ") + cena.numero + QStringLiteral("  SÉRIE ") + cena.serie, m.titulo());
    m.texto(QStringLiteral("EMISSÃO ") + cena.emissao + QStringLiteral("  TIPO ") + operationKind(cena.tipo), m.normal());
    m.texto(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), m.titulo());
    m.texto(cena.protocolo.isEmpty() ? QStringLiteral("-") : cena.protocolo, m.normal());
    m.regua();
    const auto parte = [&](const QString& nome, const DanfePart& p) {
        m.texto(nome, m.titulo());
        m.texto(p.nome, m.normal());
        m.texto(QStringLiteral("CNPJ/CPF ") + p.documento + QStringLiteral("  IE ") + p.ie + QStringLiteral("  UF ")
                    + p.uf,
                m.normal());
    };
    parte(QStringLiteral("EMITENTE"), cena.emitente);
    parte(QStringLiteral("DESTINATÁRIO"), cena.destinatario);
    m.texto(QStringLiteral("VALOR TOTAL DA NF-e R$ ") + cena.valorTotal, m.titulo());
    m.regua();
    m.linhaDeTexto(QStringLiteral("CÓDIGO DESCRIÇÃO"), m.titulo(), Lado::Esquerda);
}

// One item: its code and description, its quantity, unit and value at the right of the
// first line; the description goes on below, indented.
QStringList linhasItem(const ItemDanfe& i, int colunas, QString& direita)
{
    direita = i.quantidade + QLatin1Char(' ') + i.unidade + QLatin1Char(' ') + i.valorTotal;
    const int primeira = std::max(8, colunas - int(direita.size()) - 1);
    const QStringList partes = quebra(i.codigo + QLatin1Char(' ') + i.descricao, primeira);
    QStringList linhas{partes.value(0)};
    const QString resto = partes.mid(1).join(QLatin1Char(' '));
    if (!resto.isEmpty())
        linhas += quebra(resto, std::max(1, colunas - 2));
    return linhas;
}

}  // namespace

QList<labels::LabelLayout> danfeLabels(const DanfeScene& cena, const labels::LabelModel& modelo)
{
    labels::LabelPrinterSettings config = labels::modelSettings(modelo);
    if (modelo.porScript)  // a script-mode model's printer speaks PPLA
        config.modelo = ppla;
    const int dpi = labels::dotsPerInchOf(config);
    const double largura = modelo.largura > 0 ? emMm(modelo, modelo.largura, dpi) : larguraPadraoSimplificado;
    const double altura = modelo.altura > 0 ? emMm(modelo, modelo.altura, dpi) : alturaSimplificado;
    if (largura < larguraMinimaSimplificado)
        throw store::StoreError(
            QStringLiteral("O modelo de etiqueta %1 tem %2 mm de largura: o DANFE simplificado pede pelo menos %3 mm")
                .arg(modelo.codigo)
                .arg(largura, 0, 'f', 1)
                .arg(larguraMinimaSimplificado));
    // The DANFE is placed by itself, in tenths of a millimetre from the label's own edges.
    config.unidade = decimosDeMm;
    config.margemEsquerda = 0;
    config.avanco = int(std::lround(emMm(modelo, modelo.avanco, dpi) * 10));
    Montagem m(config, largura, std::max(altura, 60.0));
    cabecalho(m, cena);
    const int colunas = m.colunas(m.normal());
    for (const ItemDanfe& item : cena.itens) {
        QString direita;
        const QStringList linhas = linhasItem(item, colunas, direita);
        if (m.y() + m.linha(m.normal()) > m.fimItens()) {
            m.novaEtiqueta();
            cabecalho(m, cena);
        }
        m.aDireita(direita, m.normal());
        for (qsizetype l = 0; l < linhas.size(); ++l) {
            if (l > 0 && m.y() + m.linha(m.normal()) > m.fimItens()) {
                m.novaEtiqueta();
                cabecalho(m, cena);
            }
            m.linhaDeTexto(linhas.at(l), m.normal(), Lado::Esquerda, l > 0 ? 2 * m.normal().celula.width() : 0);
        }
    }
    return m.terminar();
}

QByteArray danfeLabelBytes(const DanfeScene& cena, const labels::LabelModel& modelo)
{
    QByteArray bytes;
    for (const labels::LabelLayout& l : danfeLabels(cena, modelo))
        bytes += labels::writeLabelLayout(l, 1);
    return bytes;
}

void printDanfeLabel(store::Database& banco, const DanfeScene& cena, int modelo, const QString& fila)
{
    const QByteArray bytes = danfeLabelBytes(cena, labels::readModel(banco, modelo));
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/danfe-XXXXXX.txt"));
    if (!spool.open() || spool.write(bytes) != bytes.size() || !spool.flush())
        throw store::StoreError(QStringLiteral("Não foi possível gravar o arquivo do DANFE: %1").arg(spool.errorString()));
    labels::imprimeraw(spool.fileName(), fila);
}

}  // namespace reports::danfe
