#include "app/cli/CliSignIn.h"

#include "parties/registry/CamposCliente.h"
#include "parties/registry/DocumentoCliente.h"
#include "parties/registry/NotasCliente.h"
#include "parties/registry/Salvacli.h"
#include "parties/search/PartyList.h"
#include "store/services/ServiceAccess.h"
#include "store/session/Tdm.h"

#include <QSqlRecord>

namespace {

using parties::registry::PartyRecord;

const QString uso = QStringLiteral(
    "supplier save [CODIGO] CAMPO=VALOR … [--yes|--no] [--user NOME] | supplier show CODIGO | supplier find TEXTO");

parties::registry::PartyServices servicos(store::Tdm& dm)
{
    const auto settings = store::services::ServiceSettings::read(dm.workingFolder());
    return {store::services::fileAccess(dm, settings), parties::services::webService(settings.webservice, settings)};
}

bool flagValue(const QString& valor, bool& flag)
{
    const QString v = valor.toLower();
    if (v != QLatin1String("true") && v != QLatin1String("false"))
        return false;
    flag = v == QLatin1String("true");
    return true;
}

// One CAMPO=VALOR into the record, as the window's fields take it; false for an unknown
// field or a flag that is not true/false.
bool assign(PartyRecord& ficha, const QString& campo, const QString& valor)
{
    if (campo == QLatin1String("cliente"))
        return flagValue(valor, ficha.cliente);
    if (campo == QLatin1String("fornecedor"))
        return flagValue(valor, ficha.fornecedor);
    if (campo == QLatin1String("alerta"))
        return flagValue(valor, ficha.alerta);
    if (campo == QLatin1String("datacadastro"))
        ficha.datacadastro = valor;
    else if (campo == QLatin1String("obs"))
        ficha.obs = QString(valor).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    else if (parties::registry::textColumns().contains(campo) && campo != QLatin1String("id"))
        ficha.campos.insert(campo, campo.startsWith(QLatin1String("email")) || campo == QLatin1String("pagina")
                                       ? valor.toLower()
                                       : valor.toUpper());
    else
        return false;
    return true;
}

// The document checks of the registration; the reason when one refuses.
QString checkDocuments(PartyRecord& ficha)
{
    const auto cnpj = parties::registry::punctuatedDocument(ficha.campo(QStringLiteral("cnpj")));
    if (!cnpj)
        return parties::registry::msgDocumentoInvalido;
    ficha.campos.insert(QStringLiteral("cnpj"), *cnpj);
    const auto ie = parties::registry::formattedIe(ficha.campo(QStringLiteral("ie")), *cnpj,
                                                   ficha.campo(QStringLiteral("uf")));
    if (!ie)
        return parties::registry::msgIeInvalida;
    ficha.campos.insert(QStringLiteral("ie"), *ie);
    return {};
}

int save(cli::Context& c, cli::Session& session)
{
    const cli::CliPrompts::Answer answer = cli::takeAnswer(c);
    QStringList args = c.args.mid(1);
    std::optional<int> codigo;
    if (!args.isEmpty() && !args.first().contains(QLatin1Char('='))) {
        codigo = cli::numberArgument(args.takeFirst());
        if (!codigo) {
            c.err << "supplier: use " << uso << "\n";
            return cli::UsageError;
        }
    }
    if (!session.abre())
        return cli::Refused;
    if (!session.temacesso(store::access::alterarCliente)) {
        c.err << "Usuário não autorizado a realizar a a operação !\n";
        return cli::Refused;
    }
    store::Database& banco = session.dm().banco();
    const auto acesso = servicos(session.dm());
    PartyRecord ficha;
    if (codigo) {
        const auto lida = parties::registry::readParty(banco, *codigo);
        if (!lida) {
            c.err << "Cliente não encontrado\n";
            return cli::Refused;
        }
        ficha = *lida;
        ficha.obs = parties::registry::readPartyNote(acesso.acesso, *codigo);
    }
    for (const QString& a : args) {
        const qsizetype igual = a.indexOf(QLatin1Char('='));
        if (igual < 1 || !assign(ficha, a.left(igual).toLower(), a.mid(igual + 1))) {
            c.err << "supplier: campo desconhecido ou valor inválido: " << a << "\n";
            return cli::UsageError;
        }
    }
    if (const QString longo = parties::registry::overlongText(ficha); !longo.isEmpty()) {
        c.err << longo << "\n";
        return cli::Refused;
    }
    if (const QString motivo = checkDocuments(ficha); !motivo.isEmpty()) {
        c.err << motivo << "\n";
        return cli::Refused;
    }
    if (const auto outro = parties::registry::partyWithDocument(banco, ficha.campo(QStringLiteral("cnpj")), ficha.codigo)) {
        // Declined with --no (or no answer): nothing is saved.
        cli::CliPrompts prompts(c.err, answer);
        if (!prompts.ask(parties::registry::msgJaCadastrado)) {
            if (answer == cli::CliPrompts::Answer::No)
                c.err << parties::registry::msgJaCadastrado << "\n";
            return cli::Refused;
        }
        ficha.codigo = *outro;
    }
    const auto salvo = parties::registry::salvacli(banco, ficha, acesso);
    if (!salvo.obsGravada)
        c.err << "As observações não foram gravadas\n";
    c.out << salvo.codigo << "\n";
    return cli::Success;
}

int show(cli::Context& c, cli::Session& session)
{
    const auto codigo = c.args.size() == 2 ? cli::numberArgument(c.args.at(1)) : std::nullopt;
    if (!codigo) {
        c.err << "supplier: use " << uso << "\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    const auto ficha = parties::registry::readParty(session.dm().banco(), *codigo);
    if (!ficha) {
        c.err << "Cliente não encontrado\n";
        return cli::Refused;
    }
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    c.out << "codigo=" << ficha->codigo << "\n";
    for (const QString& coluna : parties::registry::textColumns())
        c.out << coluna << "=" << ficha->campo(coluna) << "\n";
    c.out << "datacadastro=" << ficha->datacadastro << "\n"
          << "cliente=" << flag(ficha->cliente) << "\n"
          << "fornecedor=" << flag(ficha->fornecedor) << "\n"
          << "alerta=" << flag(ficha->alerta) << "\n";
    const QString obs = parties::registry::readPartyNote(servicos(session.dm()).acesso, *codigo);
    c.out << "obs=" << QString(obs).replace(QLatin1Char('\n'), QStringLiteral("\\n")) << "\n";
    return cli::Success;
}

int find(cli::Context& c, cli::Session& session)
{
    if (c.args.size() != 2 || c.args.at(1).isEmpty()) {
        c.err << "supplier: use " << uso << "\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    const QString texto = c.args.at(1).toUpper();
    parties::search::PartyList lista(session.dm().banco());
    // Names that begin with the text, as the window stands on the first of them; otherwise
    // the text's word pattern.
    if (lista.busca(texto))
        lista.setFiltro(parties::search::PartyList::filterStart(texto));
    for (const QSqlRecord& r : lista.rows(QStringLiteral("codigo,cnpj,nome")))
        c.out << r.value(0).toInt() << "\t" << r.value(1).toString() << "\t" << r.value(2).toString() << "\n";
    return cli::Success;
}

int supplier(cli::Context& c)
{
    cli::Session session(c);
    const QString sub = c.args.value(0);
    if (sub == QLatin1String("save"))
        return save(c, session);
    if (sub == QLatin1String("show"))
        return show(c, session);
    if (sub == QLatin1String("find"))
        return find(c, session);
    c.err << "supplier: use " << uso << "\n";
    return cli::UsageError;
}

const cli::Registration registration(QStringLiteral("supplier"), uso, supplier);

}  // namespace
