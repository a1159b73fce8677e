#include "app/gui/Translations.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void loadTranslations(QApplication& application)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto* qt = new QTranslator(&application);
    if (qt->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

QString noStoreMessage(const QString& pasta)
{
    const QString nativa = QDir::toNativeSeparators(pasta);
    return QStringLiteral("Não há uma loja nesta pasta (%1).\n\n"
                          "Para criar uma, execute nela:\n"
                          "    talvora-cli init\n"
                          "ou, para experimentar com uma loja de demonstração:\n"
                          "    talvora-cli init --demo")
        .arg(nativa);
}
