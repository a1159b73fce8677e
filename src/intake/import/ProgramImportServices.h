#pragma once

#include "intake/import/ImportaNfe.h"

namespace store {
class Tdm;
}

namespace intake {

// The kept copy and the upload as the program does them: the copy straight into the data
// folder, or through the file relay when the data is remote; the upload to the maker's
// service named in the workstation's settings.
ImportServices programImportServices(const store::Tdm& dm);

// A copy kept below the data folder (`relativePath`, such as xml/compras/CHAVE.xml), as it is
// there, read through the relay when the data is remote; empty when there is none.
QByteArray readKeptCopy(const store::Tdm& dm, const QString& relativePath);

}  // namespace intake
