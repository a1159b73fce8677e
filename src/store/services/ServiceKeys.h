#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace store::services {

// The keys of "servicos.ini" as a person reads and changes them: what the workstation uses
// for each (a missing key shows its default, an empty one a service switched off).
QList<QPair<QString, QString>> serviceKeys(const QString& workingFolder);

// Why `value` cannot go into key `chave`; empty when it can.
QString servicoValueProblem(const QString& chave, const QString& value);

// Writes checked values into the file; false when it could not be written.
bool writeServices(const QString& workingFolder, const QList<QPair<QString, QString>>& values);

}  // namespace store::services
