/*
 * Queries a federal CNPJ provider over a CAPTCHA-guarded HTTP session and maps its JSON answer
 * into a CnpjCompany. SessaoCnpj owns a QNetworkAccessManager with a cookie jar and passes it as
 * the session of each request. For the cookie to tie the typed text to the picture, captcha() must
 * run before consulta() on the same object. Both calls refuse to run without a configured provider
 * address, and both build their URLs through endereco.
 */
#include "parties/queries/ConsultaCnpj.h"

#include "parties/queries/QueryError.h"
#include "store/documents/DocumentText.h"
#include "store/net/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

namespace parties::queries {

namespace {

const QString falha = QStringLiteral("Falha na consulta do CNPJ: %1");

// Going through QVariant turns JSON numbers into text too; a missing key gives an empty string,
// and simplified() collapses runs of whitespace.
QString texto(const QJsonObject& o, const char* campo)
{
    return o.value(QLatin1String(campo)).toVariant().toString().simplified();
}

// Tries day/month/year with slashes first, then ISO; text in neither form, or empty text, gives an
// invalid QDate.
QDate data(const QString& t)
{
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

CnpjCompany empresaDe(const QJsonObject& o)
{
    CnpjCompany e;
    e.tipo = texto(o, "tipo");
    e.razaoSocial = texto(o, "razao_social");
    e.porte = texto(o, "porte");
    e.abertura = data(texto(o, "abertura"));
    e.fantasia = texto(o, "fantasia");
    e.endereco = texto(o, "endereco");
    e.numero = texto(o, "numero");
    e.complemento = texto(o, "complemento");
    e.bairro = texto(o, "bairro");
    e.cidade = texto(o, "cidade");
    e.uf = texto(o, "uf");
    e.cep = texto(o, "cep");
    e.situacao = texto(o, "situacao");
    e.cnaePrincipal = texto(o, "cnae_principal");
    // Each array entry is read as a string, so an entry that is not a string adds an empty item.
    for (const QJsonValue& v : o.value(QLatin1String("cnae_secundarios")).toArray())
        e.cnaeSecundarios << v.toString().simplified();
    e.email = texto(o, "email");
    e.telefone = texto(o, "telefone");
    return e;
}

}  // namespace

// The jar is parented to the manager and is deleted with it. Holding the manager in a unique_ptr
// lets the header forward-declare the class.
SessaoCnpj::SessaoCnpj(const ConfNf& conf) : conf_(conf), rede_(std::make_unique<QNetworkAccessManager>())
{
    rede_->setCookieJar(new QNetworkCookieJar(rede_.get()));
}

// Defined here, where QNetworkAccessManager is a complete type, because unique_ptr needs a
// complete type to delete it.
SessaoCnpj::~SessaoCnpj() = default;

bool SessaoCnpj::configurada() const
{
    return !conf_.urlConsultaCnpj.trimmed().isEmpty();
}

QUrl SessaoCnpj::endereco(const QString& caminho) const
{
    QString base = conf_.urlConsultaCnpj.trimmed();
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base).resolved(QUrl(caminho));
}

QByteArray SessaoCnpj::captcha()
{
    if (!configurada())
        throw QueryError(QStringLiteral("Consulta de CNPJ não configurada (URLConsultaCNPJ em confnf.xml)."));
    store::net::HttpRequest pedido;
    pedido.method = "GET";
    pedido.url = endereco(QStringLiteral("captcha"));
    // A zero or negative time-out falls back to ConfNf's member default of 10000 ms.
    pedido.timeoutMs = conf_.timeOut > 0 ? conf_.timeOut : ConfNf{}.timeOut;
    pedido.session = rede_.get();
    const store::net::HttpAnswer r = store::net::httpSync(pedido);
    if (!r.ok || r.body.isEmpty())
        throw QueryError(falha.arg(r.error.isEmpty() ? QStringLiteral("sem imagem de CAPTCHA") : r.error));
    return r.body;
}

CnpjCompany SessaoCnpj::consulta(const QString& cnpj, const QString& textoCaptcha)
{
    if (!configurada())
        throw QueryError(QStringLiteral("Consulta de CNPJ não configurada (URLConsultaCNPJ em confnf.xml)."));
    store::net::HttpRequest pedido;
    pedido.url = endereco(QStringLiteral("consulta"));
    // A form-encoded body with each value percent-encoded. The CAPTCHA text is trimmed and its
    // inner whitespace collapsed to single spaces.
    pedido.body = "cnpj=" + QUrl::toPercentEncoding(store::documents::bareDocument(cnpj))
        + "&captcha=" + QUrl::toPercentEncoding(textoCaptcha.simplified());
    pedido.timeoutMs = conf_.timeOut > 0 ? conf_.timeOut : ConfNf{}.timeOut;
    pedido.session = rede_.get();
    const store::net::HttpAnswer r = store::net::httpSync(pedido);
    // Parsed before the status is checked, so the provider's erro text wins even when it arrives
    // with an error status. A body that is not a JSON object yields an empty object.
    const QJsonObject o = QJsonDocument::fromJson(r.body).object();
    if (!texto(o, "erro").isEmpty())
        throw QueryError(texto(o, "erro"));
    if (!r.ok)
        throw QueryError(falha.arg(r.error.isEmpty() ? QString::number(r.status) : r.error));
    // An answer without a company name counts as a failure, even with a success status.
    if (texto(o, "razao_social").isEmpty())
        throw QueryError(falha.arg(QStringLiteral("resposta sem a razão social")));
    return empresaDe(o);
}

}  // namespace parties::queries
