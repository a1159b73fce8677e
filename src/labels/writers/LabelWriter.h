#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace labels {

// The settings a model gives the printer (component mode), as their stored numbers.
struct LabelPrinterSettings {
    int modelo = 0;          // 1 PPLA, 2 PPLB, 3 ZPL II, 4 EPL2, 5 ESC/Label, 6 TSPL
    int unidade = 0;         // 0 mm, 1 hundredths of an inch, 2 dots, 3 tenths of a mm
    int temperatura = 0;
    int velocidade = -1;     // -1: the printer's own
    int paginaDeCodigo = 0;  // see CodePage.h
    int avanco = 0;
    bool backFeed = false;
    int dpi = 0;             // 0 203, 1 300, 2 600
    int margemEsquerda = 0;
    int origem = 0;          // 0 none, 1 top, 2 bottom
};

struct Texto {
    int orientacao = 0;  // 0 normal, 1 270, 2 180, 3 90
    QString fonte;
    int multiplicadorH = 0;
    int multiplicadorV = 0;
    int vertical = 0;
    int horizontal = 0;
    QString dado;
    int subFonte = 0;
    bool reverso = false;
};

struct Barras {
    int orientacao = 0;
    int tipo = 0;  // TipoBarras
    int larguraLarga = 0;
    int larguraFina = 0;
    int vertical = 0;
    int horizontal = 0;
    QString dado;
    int altura = 0;
    int exibeCodigo = 0;  // 0 the printer's default, 1 yes, 2 no
};

struct Caixa {
    int vertical = 0;
    int horizontal = 0;
    int largura = 0;
    int altura = 0;
    int espessuraVertical = 0;
    int espessuraHorizontal = 0;
    int canto = 0;
};

struct Linha {
    int vertical = 0;
    int horizontal = 0;
    int largura = 0;
    int altura = 0;
};

// The model's resolution in dots per inch (203, 300 or 600).
int dotsPerInchOf(const LabelPrinterSettings& config);
// A value in the model's unit as printer dots at the model's resolution.
int pontos(const LabelPrinterSettings& config, int valor);

// Writes one printer language from the calls a label is made of. Positions and sizes
// come in the model's unit; each language converts them to what it takes.
class LabelWriter {
public:
    explicit LabelWriter(const LabelPrinterSettings& config) : config_(config) {}
    virtual ~LabelWriter() = default;

    virtual void iniciarEtiqueta() = 0;
    virtual void imprimirTexto(const Texto& t) = 0;
    virtual void imprimirBarras(const Barras& b) = 0;
    virtual void imprimirCaixa(const Caixa& c) = 0;
    virtual void imprimirLinha(const Linha& l) = 0;
    // Closes the label; `imprimir` then prints it `copias` times. The languages here close
    // it as they print it.
    virtual void finalizarEtiqueta() {}
    virtual void imprimir(int copias, int avanco) = 0;

    const QByteArray& bytes() const { return out_; }

protected:
    const LabelPrinterSettings& config() const { return config_; }
    // A value in the model's unit as printer dots at the model's resolution.
    int dots(int value) const;
    int dotsPerInch() const;
    // Text in the model's code page.
    QByteArray encoded(const QString& text) const;
    // Appends a command and the line end the language uses.
    void command(const QByteArray& text, const QByteArray& end = QByteArrayLiteral("\r\n"));

private:
    LabelPrinterSettings config_;
    QByteArray out_;
};

// The writer of the model's language; throws store::StoreError when it names none.
std::unique_ptr<LabelWriter> writerFor(const LabelPrinterSettings& config);

}  // namespace labels
