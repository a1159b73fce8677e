#include "app/cli/WorkstationChecks.h"

#include "labels/LabelSettings.h"
#include "labels/RawPrint.h"
#include "parties/queries/ConfNf.h"
#include "store/files/DataFiles.h"
#include "store/helpers/SystemInfo.h"
#include "store/local/PathSettings.h"
#include "store/relay/RelayClient.h"
#include "store/schema/SchemaVersion.h"
#include "store/services/ServiceSettings.h"
#include "store/session/SharedDatabase.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdlib>
#include <memory>

namespace cli::doctor {

namespace {

Check ok(const QString& nome, const QString& texto)
{
    return {nome, true, texto};
}

Check falha(const QString& nome, const QString& texto)
{
    return {nome, false, texto};
}

const QString nomePasta = QStringLiteral("pasta de trabalho");
const QString nomeBanco = QStringLiteral("banco de dados");
const QString nomeDados = QStringLiteral("pasta de dados");
const QString nomeFontes = QStringLiteral("fontes");
const QString nomeFilas = QStringLiteral("impressoras");
const QString nomeEtiquetas = QStringLiteral("impressora de etiquetas");
const QString nomeCertificado = QStringLiteral("certificado A1");
const QString nomeRelogio = QStringLiteral("relógio");

// The fonts the reports and the DANFE are drawn with.
const QStringList fontesRelatorios{QStringLiteral("Liberation Sans")};

Check checkDatabase(store::Database& banco)
{
    const int programa = store::schemaversion::programVersion(store::schema::sharedSteps());
    const int gravado = store::schemaversion::recorded(banco);
    if (!banco.hasTable(QStringLiteral("sistema")))
        return falha(nomeBanco, QStringLiteral("o banco não tem as tabelas da loja: crie a loja com talvora-cli init"));
    if (gravado > programa)
        return falha(nomeBanco, QStringLiteral("esquema %1, de uma versão mais nova do Talvora (esta conhece até o %2): "
                                               "instale a versão nova nesta estação")
                                    .arg(gravado)
                                    .arg(programa));
    if (gravado < programa)
        return falha(nomeBanco, QStringLiteral("esquema %1, desta versão é o %2: abra o Talvora (ou um comando do "
                                               "talvora-cli) nesta estação para atualizá-lo")
                                    .arg(gravado)
                                    .arg(programa));
    return ok(nomeBanco, QStringLiteral("esquema %1, o desta versão").arg(programa));
}

Check checkDataFolder(const store::PathSettings& path, const QString& workdir)
{
    using namespace store::files;
    using namespace store::relay;
    using store::services::ServiceSettings;
    FileAccess acesso;
    acesso.remoto = !path.local;
    acesso.pastadados = acesso.remoto ? path.dados : store::localDataFolder(path);
    if (acesso.remoto)
        acesso.relay = relayAddress(path.hostserver, ServiceSettings::read(workdir).portaRelay);
    if (acesso.pastadados.isEmpty())
        return falha(nomeDados, QStringLiteral("a estação não tem pasta de dados (path.dados): "
                                               "talvora-cli settings dados=PASTA"));
    if (acesso.remoto && !servidorativo(acesso))
        return falha(nomeDados, QStringLiteral("o servidor de arquivos em %1:%2 não responde: inicie o talvora-relay "
                                               "no servidor (systemctl enable --now talvora-relay)")
                                    .arg(acesso.relay.host.isEmpty() ? path.hostserver : acesso.relay.host)
                                    .arg(acesso.relay.port));
    // A round trip: a small file written, read back and compared.
    const QString pasta = acesso.pastadados + QStringLiteral("\\logs");
    if (!pastaexiste(acesso, pasta))
        return falha(nomeDados, QStringLiteral("a pasta %1/logs não existe: crie-a, com permissão de gravação para "
                                               "quem usa o Talvora")
                                    .arg(acesso.pastadados));
    const QString arquivo = QStringLiteral("verificacao-%1.txt").arg(store::nomecomputador());
    const QString texto = QStringLiteral("talvora-cli doctor %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate));
    if (!gravatexto(acesso, texto, pasta, arquivo) || !lertexto(acesso, pasta, arquivo).startsWith(texto))
        return falha(nomeDados, QStringLiteral("não foi possível gravar e ler %1 em %2: confira a pasta e as permissões "
                                               "do usuário")
                                    .arg(arquivo, acesso.pastadados));
    if (!acesso.remoto)
        QFile::remove(QDir(acesso.pastadados).filePath(QStringLiteral("logs/") + arquivo));
    return ok(nomeDados, QStringLiteral("%1%2 grava e lê").arg(acesso.pastadados,
                                                                acesso.remoto ? QStringLiteral(" (servidor de arquivos)")
                                                                              : QString()));
}

Check checkFonts()
{
    const QStringList familias = QFontDatabase::families();
    QStringList faltam;
    for (const QString& f : fontesRelatorios)
        if (!familias.contains(f, Qt::CaseInsensitive))
            faltam << f;
    if (!faltam.isEmpty())
        return falha(nomeFontes, QStringLiteral("falta %1 para os relatórios e o DANFE: apt install fonts-liberation")
                                     .arg(faltam.join(QStringLiteral(", "))));
    return ok(nomeFontes, fontesRelatorios.join(QStringLiteral(", ")));
}

QList<Check> checkPrinters(const QString& workdir)
{
    const QStringList filas = labels::impressoras();
    QList<Check> out;
    if (filas.isEmpty())
        out << falha(nomeFilas, QStringLiteral("nenhuma fila no CUPS: instale as impressoras (lpadmin ou "
                                               "http://localhost:631)"));
    else
        out << ok(nomeFilas, filas.join(QStringLiteral(", ")));
    // The choice is read, never written: a workstation that chose nothing uses the default queue.
    QString escolhida = labels::ConfigEtiquetadora().impressoraPorta;
    if (QFileInfo::exists(labels::labelSettingsFile(workdir)))
        escolhida = labels::readLabelSettings(workdir).impressoraPorta;
    if (!filas.contains(escolhida))
        out << falha(nomeEtiquetas, QStringLiteral("a fila \"%1\" escolhida não existe no CUPS: escolha outra na "
                                                   "configuração da etiquetadora ou crie a fila")
                                        .arg(escolhida));
    else
        out << ok(nomeEtiquetas, escolhida);
    return out;
}

Check checkCertificate(const QString& workdir, const std::function<QString()>& senhaCertificado)
{
    if (!QFileInfo::exists(parties::queries::nfeSettingsFile(workdir)))
        return falha(nomeCertificado, QStringLiteral("nenhum configurado: indique o arquivo .pfx em confnf.xml"));
    const QString arquivo = parties::queries::readConfNf(workdir).certificado;
    if (arquivo.isEmpty())
        return falha(nomeCertificado, QStringLiteral("nenhum configurado: indique o arquivo .pfx em confnf.xml"));
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return falha(nomeCertificado, QStringLiteral("%1 não foi encontrado ou não pode ser lido: confira o caminho "
                                                     "em confnf.xml")
                                          .arg(arquivo));
    const QString senha = senhaCertificado ? senhaCertificado() : QString();
    QSslKey chave;
    QSslCertificate certificado;
    if (!QSslCertificate::importPkcs12(&file, &chave, &certificado, nullptr, senha.toUtf8()))
        return falha(nomeCertificado, QStringLiteral("%1 não abre com a senha dada: confira a senha "
                                                     "(TALVORA_CERT_PW sem terminal)")
                                          .arg(arquivo));
    const qint64 dias = QDateTime::currentDateTime().daysTo(certificado.expiryDate());
    const QString validade = certificado.expiryDate().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    if (dias < 0)
        return falha(nomeCertificado, QStringLiteral("venceu em %1: renove o certificado").arg(validade));
    return ok(nomeCertificado, QStringLiteral("válido até %1 (%2 dias)").arg(validade).arg(dias));
}

Check checkClock(store::Database& banco, int tolerancia)
{
    if (banco.engine() == store::Engine::SQLite)
        return ok(nomeRelogio, QStringLiteral("o banco está nesta máquina"));
    const double servidor = banco.scalar(QStringLiteral("select extract(epoch from clock_timestamp())")).toDouble();
    const double aqui = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    const qint64 diferenca = qRound64(aqui - servidor);
    if (std::llabs(diferenca) > tolerancia)
        return falha(nomeRelogio, QStringLiteral("%1 s de diferença do servidor do banco: acerte o relógio "
                                                 "(timedatectl set-ntp true)")
                                      .arg(diferenca));
    return ok(nomeRelogio, QStringLiteral("%1 s de diferença do servidor do banco").arg(diferenca));
}

QString notReached(const QString& what)
{
    return QStringLiteral("não verificado: %1").arg(what);
}

}  // namespace

QList<Check> checkWorkstation(const Options& o)
{
    QList<Check> out;
    std::optional<store::PathSettings> path;
    if (!store::isWorkingFolder(o.workdir)) {
        out << falha(nomePasta, QStringLiteral("%1 não é uma pasta de trabalho: use --workdir PASTA ou crie uma com "
                                               "talvora-cli init")
                                    .arg(o.workdir));
    } else {
        try {
            auto dblocal = store::Database::openSqlite(QDir(o.workdir).filePath(QStringLiteral("dblocal.db")), true);
            path = store::PathSettings::read(*dblocal);
            const int local = store::schemaversion::recorded(*dblocal);
            const int programa = store::schemaversion::programVersion(store::schema::localSteps());
            if (local > programa)
                out << falha(nomePasta, QStringLiteral("as configurações são de uma versão mais nova do Talvora: instale-a "
                                                       "nesta estação"));
            else
                out << ok(nomePasta, QStringLiteral("%1 (%2)").arg(o.workdir, path->local
                                                                      ? QStringLiteral("banco nesta máquina")
                                                                      : QStringLiteral("servidor %1/%2").arg(
                                                                            path->ipserver.isEmpty() ? path->hostserver
                                                                                                     : path->ipserver,
                                                                            path->banco)));
        } catch (const store::StoreError& e) {
            out << falha(nomePasta, QStringLiteral("as configurações da estação não abrem (%1): refaça a pasta com "
                                                   "talvora-cli init")
                                        .arg(e.message()));
            path.reset();
        }
    }

    std::unique_ptr<store::Database> banco;
    if (!path) {
        out << falha(nomeBanco, notReached(QStringLiteral("sem a pasta de trabalho")));
    } else {
        try {
            banco = store::openSharedDatabase(*path);
            out << checkDatabase(*banco);
        } catch (const store::StoreError& e) {
            out << falha(nomeBanco, QStringLiteral("não abre (%1): confira o servidor, o usuário e a senha (PGPASSWORD "
                                                   "ou ~/.pgpass)")
                                        .arg(e.message()));
        }
    }
    out << (path ? checkDataFolder(*path, o.workdir) : falha(nomeDados, notReached(QStringLiteral("sem a pasta de trabalho"))));
    out << checkFonts();
    out << checkPrinters(o.workdir);
    out << checkCertificate(o.workdir, o.senhaCertificado);
    try {
        out << (banco ? checkClock(*banco, o.toleranciaRelogioSegundos)
                      : falha(nomeRelogio, notReached(QStringLiteral("sem o banco de dados"))));
    } catch (const store::StoreError& e) {
        out << falha(nomeRelogio, e.message());
    }
    return out;
}

}  // namespace cli::doctor
