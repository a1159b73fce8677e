/*
 * Reads the NF-e communication settings file from the working folder into a ConfNf, falling back
 * on a fixed table of defaults. readConfNf opens the file through store::SettingsFile with
 * defaultConfNf as its default record; if opening throws, it takes that record outright. Each
 * field is then read from the resulting record, and integers go through inteiro, which returns to
 * the same table when a value does not parse. The table is built once, on first call, and both
 * paths share it.
 */
#include "parties/queries/ConfNf.h"

#include "store/helpers/Text.h"

#include <QDir>

namespace parties::queries {

namespace {

// Parses the trimmed value as an int. If it is blank or not a number, the default table's text for
// the same key is parsed instead, so Tentativas = "abc" gives 5 and TimeOut = "10 s" gives 10000.
int inteiro(const store::SettingsRecord& r, const char* campo)
{
    bool ok = false;
    const int valor = r.value(QLatin1String(campo)).trimmed().toInt(&ok);
    return ok ? valor : defaultConfNf().value(QLatin1String(campo)).toInt();
}

}  // namespace

QString nfeSettingsFile(const QString& workingFolder)
{
    // The file name is fixed and only the folder varies; QDir::filePath joins the two with the
    // separator.
    return QDir(workingFolder).filePath(QStringLiteral("confnf.xml"));
}

const store::SettingsRecord& defaultConfNf()
{
    // Function-local static: built on the first call and then returned by reference, so every
    // caller shares one record. Empty QString() entries stand for settings left unset.
    static const store::SettingsRecord padrao{
        {QStringLiteral("AguardarConsultaRet"), QStringLiteral("0")},
        {QStringLiteral("AjustaAguardaConsultaRet"), QStringLiteral("false")},
        {QStringLiteral("IntervaloTentativas"), QStringLiteral("1000")},
        {QStringLiteral("Tentativas"), QStringLiteral("5")},
        {QStringLiteral("TimeOut"), QStringLiteral("10000")},
        {QStringLiteral("SSLCryptLib"), QStringLiteral("2")},
        {QStringLiteral("SSLHttpLib"), QStringLiteral("4")},
        {QStringLiteral("SSLLib"), QStringLiteral("3")},
        {QStringLiteral("SSLXmlSignLib"), QStringLiteral("3")},
        {QStringLiteral("retentativas"), QStringLiteral("3")},
        {QStringLiteral("NFCE_NFE_TLS_Protocolo"), QStringLiteral("0")},
        {QStringLiteral("Certificado"), QString()},
        {QStringLiteral("CertificadosCA"), QString()},
        {QStringLiteral("ProxyHost"), QString()},
        {QStringLiteral("ProxyPorta"), QStringLiteral("0")},
        {QStringLiteral("ProxyUsuario"), QString()},
        {QStringLiteral("URLConsultaCadastro"), QString()},
        {QStringLiteral("URLDistribuicaoDFe"), QString()},
        {QStringLiteral("URLConsultaCNPJ"), QString()},
        {QStringLiteral("URLRecepcaoEvento"), QString()},
        {QStringLiteral("URLConsultaProtocolo"), QString()},
        {QStringLiteral("ProgramaDownload"), QString()},
    };
    return padrao;
}

ConfNf readConfNf(const QString& workingFolder)
{
    store::SettingsRecord r;
    try {
        // The catch below takes an exception of any type, so from here on the record holds either
        // the file's values or the whole default table.
        r = store::SettingsFile(nfeSettingsFile(workingFolder), defaultConfNf()).open();
    } catch (...) {
        // A folder that cannot be written still gives the defaults.
        r = defaultConfNf();
    }
    // Starts from ConfNf's member defaults, but every field is overwritten from the record below.
    ConfNf c;
    // Integer fields go through inteiro, so bad text gives the table default rather than 0; the
    // TLS protocol below is the one integer that does not.
    c.aguardarConsultaRet = inteiro(r, "AguardarConsultaRet");
    c.ajustaAguardaConsultaRet = store::textobool(r.value(QStringLiteral("AjustaAguardaConsultaRet")));
    c.intervaloTentativas = inteiro(r, "IntervaloTentativas");
    c.tentativas = inteiro(r, "Tentativas");
    c.timeOut = inteiro(r, "TimeOut");
    c.retentativas = inteiro(r, "retentativas");
    // Read as "0" followed by the text: an empty value counts as 0.
    c.tlsProtocolo = (QStringLiteral("0") + r.value(QStringLiteral("NFCE_NFE_TLS_Protocolo")).trimmed()).toInt();
    // Certificado, CertificadosCA, the proxy texts and the registry and CNPJ URLs keep their text
    // untrimmed, while the distribution, events, protocol and download entries are trimmed here;
    // consCadAddress and SessaoCnpj trim their URLs themselves.
    c.certificado = r.value(QStringLiteral("Certificado"));
    c.certificadosCa = r.value(QStringLiteral("CertificadosCA"));
    c.proxyHost = r.value(QStringLiteral("ProxyHost"));
    c.proxyPorta = inteiro(r, "ProxyPorta");
    c.proxyUsuario = r.value(QStringLiteral("ProxyUsuario"));
    c.urlConsultaCadastro = r.value(QStringLiteral("URLConsultaCadastro"));
    c.urlDistribuicaoDFe = r.value(QStringLiteral("URLDistribuicaoDFe")).trimmed();
    c.urlConsultaCnpj = r.value(QStringLiteral("URLConsultaCNPJ"));
    c.urlRecepcaoEvento = r.value(QStringLiteral("URLRecepcaoEvento")).trimmed();
    c.urlConsultaProtocolo = r.value(QStringLiteral("URLConsultaProtocolo")).trimmed();
    c.programaDownload = r.value(QStringLiteral("ProgramaDownload")).trimmed();
    return c;
}

}  // namespace parties::queries
