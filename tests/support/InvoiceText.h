#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading an invoice's file the way a test checks a printout against it: with patterns, so
// that the expectations do not come from the reader under test.
namespace testsupport {

// The path of an invoice among the fixtures ("tests/fixtures/nfe/NAME").
QString nfeFixture(const QString& name);

// A file's bytes; empty when it cannot be read.
QByteArray bytesOf(const QString& path);

// The texts of an element of the invoice, in document order.
QStringList elements(const QByteArray& xml, const QString& name);

// The key the invoice gives itself: its infNFe's Id without "NFe".
QString ownKey(const QByteArray& xml);

// The key in groups of four, as the DANFE prints it.
QString grouped(const QString& key);

}  // namespace testsupport
