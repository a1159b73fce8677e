#pragma once

#include <QByteArray>

#include <stdexcept>

namespace inbox {

class DocZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest document a docZip may unpack to: an invoice of thousands of items is a few
// megabytes; anything far beyond is refused rather than filling the memory.
constexpr qsizetype maxDocZipSize = 64 * 1024 * 1024;

// A docZip's content: base64 of a gzip stream (zlib). Throws DocZipError, in the program's
// words, when it is not base64 of gzip, is cut short or unpacks beyond maxDocZipSize.
QByteArray descompactaDocZip(const QByteArray& base64);

// The reverse, for the loopback service of the tests and the benchmark.
QByteArray packDocZip(const QByteArray& xml);

}  // namespace inbox
