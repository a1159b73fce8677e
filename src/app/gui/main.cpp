#include "app/gui/ProgramRun.h"
#include "app/gui/Translations.h"
#include "store/helpers/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Answered before the application starts: no screen is needed to ask the version.
    if (argc == 2 && qstrcmp(argv[1], "--version") == 0) {
        QTextStream(stdout) << "talvora " << store::versaoprograma() << "\n";
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvora"));
    loadTranslations(application);
    return runProgram(QDir::currentPath());
}
