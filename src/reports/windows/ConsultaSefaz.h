#pragma once

#include <QString>

class QWidget;

namespace reports {

// The companion program that downloads the store's NF-e from SEFAZ: the one "confnf.xml"
// names (a relative name is beside this program, else on the PATH), or "talvora-nfe-download"
// found the same way.
QString nfeQueryProgram(const QString& workingFolder);

// "Consulta NFes da Sefaz": starts the companion program on its own, in the working folder.
// True when it started; otherwise the user is told why, and this program goes on.
bool queryNfesAtSefaz(const QString& workingFolder, QWidget* parent);

}  // namespace reports
