#pragma once

class QWidget;

namespace store {
class Tdm;
}

namespace reports {

// "A - Imprimir DANFE" (main window) and "D - Imprimir DANFE" (posted purchases): the DANFE of
// purchase `numero` previewed when the workstation's `path.preview` is on, otherwise printed
// on the default printer; with no purchase or no XML, a beep and the notice.
void imprimedanfe(store::Tdm& dm, int numero, QWidget* parent);

}  // namespace reports
