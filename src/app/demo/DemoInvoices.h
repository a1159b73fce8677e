#pragma once

#include "app/demo/DemoData.h"

#include <QStringList>

namespace demo {

// Writes the demo suppliers' authorised invoices to the store, one procNFe file each,
// into `folder`; returns the files' paths. Items refer to the catalogue by barcode, by
// reference and by supplier code, and bring a few goods the catalogue lacks.
QStringList writeDemoInvoices(const QString& folder, const Party& store, const QList<Party>& suppliers,
                              const Catalogue& catalogue, const QDate& today);

// The 44-digit access key for the 43 digits given: their modulo-11 check digit appended.
QString withAccessKeyCheckDigit(const QString& fortyThreeDigits);

}  // namespace demo
