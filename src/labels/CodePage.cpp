/*
 * Converts label text to the bytes of a printer code page: ASCII characters pass through as they
 * are, and each other character goes alone through one iconv descriptor opened per call of
 * inCodePage.
 */
#include "labels/CodePage.h"

#include <iconv.h>

namespace labels {

namespace {

const char* iconvName(int paginaDeCodigo)
{
    switch (paginaDeCodigo) {
    case 1: return "CP437";
    case 2: return "CP850";
    case 3: return "CP852";
    case 4: return "CP860";
    case 5: return "CP1250";
    // Setting 0, setting 6 and any unknown value all give Windows-1252.
    default: return "CP1252";
    }
}

// One conversion descriptor for a page, closed when done.
class Converter {
public:
    explicit Converter(const char* page) : cd_(iconv_open(page, "UTF-8")) {}
    ~Converter()
    {
        // iconv_open reports failure as (iconv_t)-1, which must not be closed.
        if (cd_ != iconv_t(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The character's bytes in the page, or "?" when it has none.
    QByteArray character(const QString& c)
    {
        if (cd_ == iconv_t(-1))
            return QByteArrayLiteral("?");
        QByteArray in = c.toUtf8();
        char out[8];
        char* inp = in.data();
        size_t inLeft = size_t(in.size());
        char* outp = out;
        size_t outLeft = sizeof out;
        // Resetting the shift state first keeps each character's conversion independent of the one
        // before.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // A character the page lacks, or one only partly converted, becomes "?".
        if (iconv(cd_, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || inLeft != 0)
            return QByteArrayLiteral("?");
        return QByteArray(out, int(outp - out));
    }

private:
    iconv_t cd_;
};

}  // namespace

QByteArray inCodePage(const QString& text, int paginaDeCodigo)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    Converter converter(iconvName(paginaDeCodigo));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 128) {
            bytes += char(c.unicode());
            continue;
        }
        // A surrogate pair is converted as one character and i skips its low half; a high
        // surrogate at the very end goes alone.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size();
        bytes += converter.character(pair ? text.mid(i++, 2) : QString(c));
    }
    return bytes;
}

int pageNo(int paginaDeCodigo)
{
    static const int numbers[] = {0, 437, 850, 852, 860, 1250, 1252};
    // Setting 0 and anything out of range give 0.
    return paginaDeCodigo >= 0 && paginaDeCodigo < 7 ? numbers[paginaDeCodigo] : 0;
}

}  // namespace labels
