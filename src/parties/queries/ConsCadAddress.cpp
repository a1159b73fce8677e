/*
 * Maps a state abbreviation to its IBGE code and to its registry-query endpoint for production or
 * test, using one fixed table. codigoUf and consCadAddress both scan the same array in order,
 * comparing without regard to case. consCadAddress also lets a configured substitute URL override
 * the table, and it picks the service version from the address text.
 */
#include "parties/queries/ConsCadAddress.h"

namespace parties::queries {

namespace {

// One row per state: abbreviation, IBGE code and the two endpoints. All are string literals with
// static lifetime, so rows can point at the shared constants below.
struct Linha {
    const char* uf;
    const char* cUF;
    const char* producao;     // empty: no own service
    const char* homologacao;
};

// Several delegating states point at these same two literals, so changing them moves every such
// state at once.
const char* const svrsProducao = "https://cad.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx";
const char* const svrsHomologacao =
    "https://cad-homologacao.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx";

// From the national NF-e portal's list of services; states that hand the query to the
// virtual authority of RS point to it, those that offer none have no address.
const Linha tabela[] = {
    {"AC", "12", svrsProducao, svrsHomologacao},
    {"AL", "27", "", ""},
    {"AM", "13", "https://nfe.sefaz.am.gov.br/services2/services/cadconsultacadastro2",
     "https://homnfe.sefaz.am.gov.br/services2/services/cadconsultacadastro2"},
    {"AP", "16", "", ""},
    {"BA", "29", "https://nfe.sefaz.ba.gov.br/webservices/CadConsultaCadastro4/CadConsultaCadastro4.asmx",
     "https://hnfe.sefaz.ba.gov.br/webservices/CadConsultaCadastro4/CadConsultaCadastro4.asmx"},
    {"CE", "23", "https://nfe.sefaz.ce.gov.br/nfe4/services/CadConsultaCadastro4",
     "https://nfeh.sefaz.ce.gov.br/nfe4/services/CadConsultaCadastro4"},
    {"DF", "53", "", ""},
    {"ES", "32", svrsProducao, svrsHomologacao},
    {"GO", "52", "https://nfe.sefaz.go.gov.br/nfe/services/CadConsultaCadastro4",
     "https://homolog.sefaz.go.gov.br/nfe/services/CadConsultaCadastro4"},
    {"MA", "21", "", ""},
    {"MG", "31", "https://nfe.fazenda.mg.gov.br/nfe2/services/cadconsultacadastro2",
     "https://hnfe.fazenda.mg.gov.br/nfe2/services/cadconsultacadastro2"},
    {"MS", "50", "https://nfe.sefaz.ms.gov.br/ws/CadConsultaCadastro4",
     "https://hom.nfe.sefaz.ms.gov.br/ws/CadConsultaCadastro4"},
    {"MT", "51", "https://nfe.sefaz.mt.gov.br/nfews/v2/services/CadConsultaCadastro4",
     "https://homologacao.sefaz.mt.gov.br/nfews/v2/services/CadConsultaCadastro4"},
    {"PA", "15", "", ""},
    {"PB", "25", svrsProducao, svrsHomologacao},
    {"PE", "26", "https://nfe.sefaz.pe.gov.br/nfe-service/services/CadConsultaCadastro4",
     "https://nfehomolog.sefaz.pe.gov.br/nfe-service/services/CadConsultaCadastro4"},
    {"PI", "22", "", ""},
    {"PR", "41", "https://nfe.sefa.pr.gov.br/nfe/CadConsultaCadastro4",
     "https://homologacao.nfe.sefa.pr.gov.br/nfe/CadConsultaCadastro4"},
    {"RJ", "33", "", ""},
    {"RN", "24", svrsProducao, svrsHomologacao},
    {"RO", "11", "", ""},
    {"RR", "14", "", ""},
    {"RS", "43", "https://cad.sefazrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx",
     "https://cad.sefazrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
    {"SC", "42", svrsProducao, svrsHomologacao},
    {"SE", "28", "", ""},
    {"SP", "35", "https://nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx",
     "https://homologacao.nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx"},
    {"TO", "17", "", ""},
};

}  // namespace

QString codigoUf(const QString& uf)
{
    // The input is trimmed before comparing, so " rj" finds RJ and returns "33"; consCadAddress
    // below does not trim.
    for (const Linha& l : tabela)
        if (uf.trimmed().compare(QLatin1String(l.uf), Qt::CaseInsensitive) == 0)
            return QLatin1String(l.cUF);
    // Returned both for an unknown abbreviation and for blank input.
    return {};
}

std::optional<ConsCadAddress> consCadAddress(const QString& uf, bool producao, const QString& substituto)
{
    for (const Linha& l : tabela) {
        // uf is compared untrimmed, so "SP " matches no row and the function returns nullopt.
        if (uf.compare(QLatin1String(l.uf), Qt::CaseInsensitive) != 0)
            continue;
        // A non-blank substitute wins over both table addresses, whatever producao says. For
        // example, AL alone gives nullopt from its empty literals, while AL with a substitute gets
        // that endpoint.
        const QString url = substituto.trimmed().isEmpty()
            ? QString::fromLatin1(producao ? l.producao : l.homologacao)
            : substituto.trimmed();
        if (url.isEmpty())
            return std::nullopt;
        ConsCadAddress e;
        e.url = QUrl(url);
        // The version is read from the URL: any address containing "cadastro2", in any case, uses
        // the older service. The AM and MG rows do, and a substitute is judged the same way.
        e.servico = url.contains(QLatin1String("cadastro2"), Qt::CaseInsensitive) ? QStringLiteral("CadConsultaCadastro2")
                                                                               : QStringLiteral("CadConsultaCadastro4");
        // cUF always comes from the matched row, even when the URL is a substitute.
        e.cUF = QLatin1String(l.cUF);
        return e;
    }
    // Reached only when the abbreviation is in no row of the table.
    return std::nullopt;
}

}  // namespace parties::queries
