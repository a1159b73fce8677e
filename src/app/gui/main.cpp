#include "app/DataModule.h"
#include "purchases/windows/OpenPurchasesWindow.h"
#include "store/sql/StoreError.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvora"));

    std::unique_ptr<app::Tdm> dm;
    try {
        dm = std::make_unique<app::Tdm>(QDir::currentPath());
    } catch (const store::StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), e.message());
        return 1;
    }
    purchases::OpenPurchasesWindow window(*dm);
    window.show();
    return application.exec();
}
