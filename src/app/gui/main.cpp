#include "app/gui/ProgramServices.h"
#include "app/gui/Translations.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvora"));
    loadTranslations(application);

    const QString pasta = QDir::currentPath();
    if (!store::isWorkingFolder(pasta)) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), noStoreMessage(pasta));
        return 1;
    }
    // The main window exists before the data module connects, as the program's start-up
    // order has it; it only reads data on its first activation.
    std::unique_ptr<store::Tdm> dm;
    try {
        dm = std::make_unique<store::Tdm>(pasta);
    } catch (const store::StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), e.message());
        return 1;
    }
    ProgramServices services(*dm);
    purchases::Tfrmprinc window(*dm, services.mainWindow());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.activateWindow();
    const int status = application.exec();
    // A start-up that stopped (no file server, no data folder, nobody signed in) is a failure
    // for whoever started the program, as an unreachable database is.
    return window.entrou() ? status : 1;
}
