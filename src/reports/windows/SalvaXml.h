#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace store {
class Tdm;
}

namespace reports {

// "Salvar arquivo...": the save dialog for an XML file, on the desktop (or the home folder),
// with the suggested name filled in and ".xml" added to a name typed without it; the
// program's current folder is left as it was. Empty when none is chosen.
QString escolhearquivosalvar(QWidget* parent, const QString& sugerido = {});

using ChooseFile = std::function<QString(QWidget* parent, const QString& sugerido)>;

// "K - Salvar XML da NFe" (main window) and "CTRL+S - Salvar XML" (posted purchases): the
// purchase's kept NF-e, byte for byte, into the file the user chooses; the invoice's key is
// the suggested name, and a name without ".xml" gets it.
void salvaxml(store::Tdm& dm, int numero, QWidget* parent, const ChooseFile& escolhe = escolhearquivosalvar);

}  // namespace reports
