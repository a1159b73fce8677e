#include "app/gui/StoreOpening.h"

#include "app/gui/Translations.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"

#include <QMessageBox>

std::unique_ptr<store::Tdm> openStore(const QString& pasta)
{
    if (!store::isWorkingFolder(pasta)) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), noStoreMessage(pasta));
        return nullptr;
    }
    try {
        return std::make_unique<store::Tdm>(pasta);
    } catch (const store::StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Talvora"), e.message());
        return nullptr;
    }
}
