#include "app/gui/ProgramRun.h"
#include "app/gui/Translations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvora"));
    loadTranslations(application);
    return runProgram(QDir::currentPath());
}
