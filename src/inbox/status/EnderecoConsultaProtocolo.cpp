#include "inbox/status/EnderecoConsultaProtocolo.h"

namespace inbox {

namespace {

struct Autorizador {
    const char* producao;
    const char* homologacao;
};

// From the national NF-e portal's list of services, version 4.00.
const Autorizador svrs{"https://nfe.svrs.rs.gov.br/ws/NfeConsulta/NfeConsulta4.asmx",
                       "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeConsulta/NfeConsulta4.asmx"};
const Autorizador svan{"https://www.sefazvirtual.fazenda.gov.br/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx",
                       "https://hom.sefazvirtual.fazenda.gov.br/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx"};
const Autorizador am{"https://nfe.sefaz.am.gov.br/services2/services/NfeConsulta4",
                     "https://homnfe.sefaz.am.gov.br/services2/services/NfeConsulta4"};
const Autorizador ba{"https://nfe.sefaz.ba.gov.br/webservices/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx",
                     "https://hnfe.sefaz.ba.gov.br/webservices/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx"};
const Autorizador go{"https://nfe.sefaz.go.gov.br/nfe/services/NFeConsultaProtocolo4",
                     "https://homolog.sefaz.go.gov.br/nfe/services/NFeConsultaProtocolo4"};
const Autorizador mg{"https://nfe.fazenda.mg.gov.br/nfe2/services/NFeConsultaProtocolo4",
                     "https://hnfe.fazenda.mg.gov.br/nfe2/services/NFeConsultaProtocolo4"};
const Autorizador ms{"https://nfe.sefaz.ms.gov.br/ws/NFeConsultaProtocolo4",
                     "https://hom.nfe.sefaz.ms.gov.br/ws/NFeConsultaProtocolo4"};
const Autorizador mt{"https://nfe.sefaz.mt.gov.br/nfews/v2/services/NfeConsulta4",
                     "https://homologacao.sefaz.mt.gov.br/nfews/v2/services/NfeConsulta4"};
const Autorizador pe{"https://nfe.sefaz.pe.gov.br/nfe-service/services/NFeConsultaProtocolo4",
                     "https://nfehomolog.sefaz.pe.gov.br/nfe-service/services/NFeConsultaProtocolo4"};
const Autorizador pr{"https://nfe.sefa.pr.gov.br/nfe/NFeConsultaProtocolo4",
                     "https://homologacao.nfe.sefa.pr.gov.br/nfe/NFeConsultaProtocolo4"};
const Autorizador rs{"https://nfe.sefazrs.rs.gov.br/ws/NfeConsulta/NfeConsulta4.asmx",
                     "https://nfe-homologacao.sefazrs.rs.gov.br/ws/NfeConsulta/NfeConsulta4.asmx"};
const Autorizador sp{"https://nfe.fazenda.sp.gov.br/ws/nfeconsultaprotocolo4.asmx",
                     "https://homologacao.nfe.fazenda.sp.gov.br/ws/nfeconsultaprotocolo4.asmx"};

struct Estado {
    const char* cUF;
    const Autorizador* autorizador;
};

// Each state by its IBGE code: ten run their own authority, MA uses the national virtual
// one, the others the virtual authority of RS.
const Estado estados[] = {
    {"11", &svrs}, {"12", &svrs}, {"13", &am},   {"14", &svrs}, {"15", &svrs}, {"16", &svrs}, {"17", &svrs},
    {"21", &svan}, {"22", &svrs}, {"23", &svrs}, {"24", &svrs}, {"25", &svrs}, {"26", &pe},   {"27", &svrs},
    {"28", &svrs}, {"29", &ba},   {"31", &mg},   {"32", &svrs}, {"33", &svrs}, {"35", &sp},   {"41", &pr},
    {"42", &svrs}, {"43", &rs},   {"50", &ms},   {"51", &mt},   {"52", &go},   {"53", &svrs},
};

}  // namespace

std::optional<QUrl> protocolQueryAddress(const QString& cUF, bool producao, const QString& substituto)
{
    for (const Estado& e : estados) {
        if (cUF != QLatin1String(e.cUF))
            continue;
        if (!substituto.trimmed().isEmpty())
            return QUrl(substituto.trimmed());
        return QUrl(QString::fromLatin1(producao ? e.autorizador->producao : e.autorizador->homologacao));
    }
    return std::nullopt;
}

}  // namespace inbox
