#include "app/gui/ProgramRun.h"

#include "app/gui/ProgramServices.h"
#include "app/gui/StoreOpening.h"
#include "inbox/events/NfeChannel.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/session/Tdm.h"
#include "ui/common/WidgetPrompts.h"

#include <QApplication>
#include <QScreen>

int runProgram(const QString& pasta)
{
    const std::unique_ptr<store::Tdm> dm = openStore(pasta);
    if (!dm)
        return 1;
    // What reaches the SEFAZ services from here (an event after posting) reads this
    // workstation's confnf.xml and asks the certificate's password in the alert window.
    ui::common::WidgetPrompts sefaz;
    inbox::useNfeChannel({pasta, &sefaz});
    ProgramServices services(*dm);
    purchases::Tfrmprinc window(*dm, services.mainWindow());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.activateWindow();
    const int status = QApplication::exec();
    return window.entrou() ? status : 1;
}
