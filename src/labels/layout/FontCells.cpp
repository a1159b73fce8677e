#include "labels/layout/FontCells.h"

#include <cmath>

namespace labels {

namespace {

struct Cell {
    int advance;
    int height;
};

// Datamax DPL fonts 0 to 8: character width plus spacing, and height.
const Cell dpl203[] = {{6, 7}, {9, 13}, {12, 18}, {16, 27}, {21, 36}, {21, 52}, {36, 64}, {20, 32}, {20, 28}};
const Cell dpl300[] = {{8, 10}, {13, 19}, {18, 27}, {24, 40}, {31, 53}, {31, 77}, {53, 95}, {29, 47}, {29, 41}};
// CG Triumvirate, DPL font 9, by its size number 1 to 10, in points.
const int dplSmoothPoints[] = {6, 8, 10, 12, 14, 18, 24, 30, 36, 48};
// EPL2 and PPLB fonts 1 to 5.
const Cell epl203[] = {{10, 12}, {12, 16}, {14, 20}, {16, 24}, {34, 48}};
const Cell epl300[] = {{14, 20}, {18, 28}, {22, 36}, {26, 44}, {50, 80}};
// TSPL fonts 1 to 8: the same dots at every resolution.
const Cell tspl[] = {{8, 12}, {12, 20}, {16, 24}, {24, 32}, {32, 48}, {14, 19}, {21, 27}, {14, 25}};
// SBPL XM, XU, XS, XM, XB, XL, as the writer picks them by font number, with the default
// pitch of two dots.
const Cell sbpl[] = {{26, 24}, {7, 9}, {19, 17}, {26, 24}, {50, 48}, {50, 48}};

int number(const QString& fonte, int fallback)
{
    bool ok = false;
    const int n = fonte.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// Tables for 203 and 300 dpi; 600 dpi doubles the 300 dpi cells.
Cell byResolution(const Cell* t203, const Cell* t300, int at, int dpi)
{
    if (dpi <= 203)
        return t203[at];
    const Cell c = t300[at];
    return dpi >= 600 ? Cell{c.advance * 2, c.height * 2} : c;
}

Cell dplCell(const Texto& t, int dpi)
{
    const QChar f = t.fonte.isEmpty() ? QLatin1Char('1') : t.fonte.at(0);
    if (f == QLatin1Char('9')) {
        const int size = qBound(1, t.subFonte, 10);
        const int height = int(std::lround(dplSmoothPoints[size - 1] * dpi / 72.0));
        return {height * 3 / 5, height};
    }
    const int at = f.isDigit() ? f.digitValue() : 1;
    return byResolution(dpl203, dpl300, at, dpi);
}

}  // namespace

FontCell fontCell(const LabelPrinterSettings& config, const Texto& t)
{
    const int dpi = dotsPerInchOf(config);
    const int h = qMax(t.multiplicadorH, 1);
    const int v = qMax(t.multiplicadorV, 1);
    Cell cell{0, 0};
    bool bold = false;
    switch (config.modelo) {
    case 1: cell = dplCell(t, dpi); break;
    case 2:
    case 4: {
        const int f = number(t.fonte, 1);
        cell = byResolution(epl203, epl300, f >= 1 && f <= 5 ? f - 1 : 0, dpi);
        break;
    }
    case 3:
        // ZPL takes the cell in dots, as the writer gives it: 10 dots times each multiplier.
        cell = {10, 10};
        bold = t.fonte.isEmpty() || t.fonte.startsWith(QLatin1Char('0'));
        break;
    case 5: {
        const int f = number(t.fonte, 0);
        const int at = f >= 1 && f <= 5 ? f : 0;
        cell = sbpl[at];
        bold = at == 4;
        break;
    }
    case 6: {
        const int f = number(t.fonte, 1);
        cell = tspl[f >= 1 && f <= 8 ? f - 1 : 0];
        break;
    }
    default: cell = {10, 12}; break;
    }
    return {QSize(cell.advance * h, cell.height * v), bold};
}

}  // namespace labels
