#include "inbox/distribution/DocZip.h"

#include <zlib.h>

namespace inbox {

namespace {

// 16 + MAX_WBITS: a gzip header and trailer around the deflate stream.
constexpr int gzipWindow = 16 + MAX_WBITS;

}  // namespace

QByteArray descompactaDocZip(const QByteArray& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw DocZipError("O documento recebido não está em base64.");
    const QByteArray& packed = decoded.decoded;

    z_stream z{};
    if (inflateInit2(&z, gzipWindow) != Z_OK)
        throw DocZipError("Não foi possível descompactar o documento recebido.");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        if (out.size() > maxDocZipSize) {
            inflateEnd(&z);
            throw DocZipError("O documento recebido é grande demais para ser descompactado.");
        }
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            status = Z_BUF_ERROR;  // the stream ended before its end
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        throw DocZipError("O documento recebido está corrompido ou incompleto.");
    return out;
}

QByteArray packDocZip(const QByteArray& xml)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw DocZipError("Não foi possível compactar o documento.");
    QByteArray out(qsizetype(deflateBound(&z, uLong(xml.size())) + 32), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.constData()));
    z.avail_in = uInt(xml.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        throw DocZipError("Não foi possível compactar o documento.");
    return out.toBase64();
}

}  // namespace inbox
