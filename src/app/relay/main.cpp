// talvora-relay: the file relay for stores whose workstations reach the database server.
// Run it on the server machine, beside the database:
//   talvora-relay [--port N] [--bind ADDR] [--dados TEXT] --data DIR

#include "store/relay/RelayServer.h"
#include "store/setup/NewStore.h"
#include "store/sql/StoreError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talvora-relay"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALVORA_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Servidor de arquivos da pasta de dados (porta 12003)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("A pasta de dados servida."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Porta (12003)."), QStringLiteral("N"),
                                  QStringLiteral("12003"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Endereço onde escutar (todos)."),
                                  QStringLiteral("ADDR"));
    const QCommandLineOption dados(QStringLiteral("dados"),
                                   QStringLiteral("A pasta de dados como as estações a chamam (path.dados), "
                                                  "quando difere de DIR."),
                                   QStringLiteral("TEXT"));
    parser.addOptions({data, port, bind, dados});
    if (!parser.parse(app.arguments())) {
        err << parser.errorText() << "\n" << parser.helpText();
        return 2;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << "talvora-relay " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty() || !parser.isSet(data)) {
        err << parser.helpText();
        return 2;
    }
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    if (!portOk || portNumber > 65535) {
        err << "talvora-relay: porta inválida: " << parser.value(port) << "\n";
        return 2;
    }
    QHostAddress address = QHostAddress::Any;
    if (parser.isSet(bind) && !address.setAddress(parser.value(bind))) {
        err << "talvora-relay: endereço inválido: " << parser.value(bind) << "\n";
        return 2;
    }
    const QFileInfo folder(parser.value(data));
    if (!folder.isDir()) {
        err << "talvora-relay: a pasta não existe: " << parser.value(data) << "\n";
        return 1;
    }

    // An IT person starts with an empty folder: the kept-file folders the workstations
    // write into must be there before the first request.
    try {
        for (const QString& made : store::createDataFolders(folder.absoluteFilePath()))
            out << "talvora-relay: pasta criada: " << QDir::toNativeSeparators(made) << "\n";
    } catch (const store::StoreError& e) {
        err << "talvora-relay: " << e.message() << "\n";
        return 1;
    }

    store::relay::RelayConfig config;
    config.data = folder.absoluteFilePath();
    config.dados = parser.value(dados);
    store::relay::RelayServer server(config);
    server.setLog([&out](const QString& line) {
        out << line << "\n";
        out.flush();
    });
    if (!server.listen(address, quint16(portNumber))) {
        err << "talvora-relay: " << server.errorString() << "\n";
        return 1;
    }
    out << "talvora-relay: servindo " << QDir::toNativeSeparators(config.data) << " em "
        << address.toString() << ":" << server.port() << "\n";
    out.flush();
    return app.exec();
}
