#include "app/demo/DemoTables.h"

#include "store/helpers/Gtin.h"
#include "store/helpers/InternalCodes.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"

namespace demo {
using namespace store;

namespace {

using sql::Insert;

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

struct CityRow {
    const char* id;
    const char* cidade;
    const char* uf;
};

// IBGE codes. Two places called BOM JESUS, in different states, on purpose.
const CityRow cityRows[] = {
    {"1200401", "RIO BRANCO", "AC"},    {"2704302", "MACEIO", "AL"},
    {"1600303", "MACAPA", "AP"},        {"1302603", "MANAUS", "AM"},
    {"2927408", "SALVADOR", "BA"},      {"2304400", "FORTALEZA", "CE"},
    {"5300108", "BRASILIA", "DF"},      {"3205309", "VITORIA", "ES"},
    {"5208707", "GOIANIA", "GO"},       {"2111300", "SAO LUIS", "MA"},
    {"5103403", "CUIABA", "MT"},        {"5002704", "CAMPO GRANDE", "MS"},
    {"3106200", "BELO HORIZONTE", "MG"}, {"1501402", "BELEM", "PA"},
    {"2507507", "JOAO PESSOA", "PB"},   {"4106902", "CURITIBA", "PR"},
    {"2611606", "RECIFE", "PE"},        {"2211001", "TERESINA", "PI"},
    {"3304557", "RIO DE JANEIRO", "RJ"}, {"2408102", "NATAL", "RN"},
    {"4314902", "PORTO ALEGRE", "RS"},  {"1100205", "PORTO VELHO", "RO"},
    {"1400100", "BOA VISTA", "RR"},     {"4205407", "FLORIANOPOLIS", "SC"},
    {"3550308", "SAO PAULO", "SP"},     {"2800308", "ARACAJU", "SE"},
    {"1721000", "PALMAS", "TO"},        {"4113700", "LONDRINA", "PR"},
    {"4115200", "MARINGA", "PR"},       {"4101408", "APUCARANA", "PR"},
    {"4101507", "ARAPONGAS", "PR"},     {"4103701", "CAMBE", "PR"},
    {"4109807", "IBIPORA", "PR"},       {"4122404", "ROLANDIA", "PR"},
    {"4104808", "CASCAVEL", "PR"},      {"4119905", "PONTA GROSSA", "PR"},
    {"4108304", "FOZ DO IGUACU", "PR"}, {"4125506", "SAO JOSE DOS PINHAIS", "PR"},
    {"4305108", "CAXIAS DO SUL", "RS"}, {"4209102", "JOINVILLE", "SC"},
    {"4202404", "BLUMENAU", "SC"},      {"3543402", "RIBEIRAO PRETO", "SP"},
    {"3509502", "CAMPINAS", "SP"},      {"3548500", "SANTOS", "SP"},
    {"3552205", "SOROCABA", "SP"},      {"3170206", "UBERLANDIA", "MG"},
    {"3136702", "JUIZ DE FORA", "MG"},  {"2201903", "BOM JESUS", "PI"},
    {"4302303", "BOM JESUS", "RS"},
};

struct PlanRow {
    const char* descricao;
    int parcelas;
    int periodo;
    int partida;
};

const PlanRow planRows[] = {
    {"A VISTA", 1, 0, 0},        {"7 DIAS", 1, 0, 7},          {"14 DIAS", 1, 0, 14},
    {"21 DIAS", 1, 0, 21},       {"28 DIAS", 1, 0, 28},        {"30 DIAS", 1, 0, 30},
    {"28/56 DIAS", 2, 28, 28},   {"30/60 DIAS", 2, 30, 30},    {"28/42/56 DIAS", 3, 14, 28},
    {"30/60/90 DIAS", 3, 30, 30}, {"30/60/90/120 DIAS", 4, 30, 30},
};

const char* const formRows[] = {"DINHEIRO", "BOLETO", "PIX", "CHEQUE", "CARTAO DE CREDITO", "CARTAO DE DEBITO",
                                "DEPOSITO BANCARIO"};

struct CostCentreRow {
    const char* descricao;
    bool custo;
};

// In the order the store's settings refer to them: sales 1, purchases 2, expenses 3,
// financial 4, cash 5.
const CostCentreRow costCentreRows[] = {
    {"VENDAS", false},        {"COMPRAS", true}, {"DESPESAS ADMINISTRATIVAS", true},
    {"DESPESAS FINANCEIRAS", true}, {"CAIXA", false}, {"FOLHA DE PAGAMENTO", true},
};

struct StaffRow {
    const char* nome;
    const char* codenome;
    const char* senha;
    QList<int> acessos;
};

// Access numbers the program checks: 1300 open, 1310 post, 1320 reverse a posting,
// 100 delete a party's contact, 200 register or change a party, 250 accept payables
// that add up to less than the amount.
const StaffRow staffRows[] = {
    {"ADMINISTRADOR", "ADMIN", "1234", {1300, 1310, 1320, 100, 200, 250}},
    {"JOSE CARLOS PEREIRA", "JOSE", "2580", {1300, 1310, 200}},
    {"MARIA APARECIDA SOUZA", "MARIA", "1111", {1300}},
};

struct DataItemRow {
    const char* descricao;
    const char* dado;
    int dataType;
};

const DataItemRow dataItemRows[] = {
    {"DESCRICAO DO PRODUTO", "descricao", 0}, {"PRECO DE VENDA", "venda", 1},
    {"CODIGO DE BARRAS", "barra", 0},         {"REFERENCIA", "ref", 0},
    {"NOME FANTASIA DA LOJA", "fantasia", 0}, {"MARCA", "marca", 0},
    {"DATA DA ULTIMA ATUALIZACAO", "data_ultima_atualizacao", 4},
};
enum DataItem { Descricao = 1, Venda, Barra, Ref, Fantasia };

// A 40 x 25 mm shelf label, in tenths of a millimetre.
struct ElementRow {
    int operacao;
    int vertical;
    int horizontal;
    const char* fonte;
    int dadoFonte;
    int dadoCampo;
    const char* literal;
    int pfim;
    const char* mascara;
};

const ElementRow elementRows[] = {
    {0, 215, 20, "2", 3, Fantasia, "", 31, ""},
    {0, 180, 20, "2", 1, Descricao, "", 36, ""},
    {1, 60, 30, "", 1, Barra, "", 0, ""},
    {0, 20, 200, "3", 0, 0, "R$", 0, ""},
    {0, 20, 250, "4", 1, Venda, "", 0, "#,##0.00"},
};

struct SheetRow {
    const char* descricao;
    int margemEsquerda;
    int margemSuperior;
    int distanciaLateral;
    int distanciaVertical;
    int colunas;
    int largura;
    int altura;
};

// The first row is the one the sheet window edits; the second prints the small label.
// Sizes in report pixels, 96 to the inch.
const SheetRow sheetRows[] = {
    {"MANUAL", 7, 15, 3, 0, 3, 240, 144},
    {"ETIQUETA PEQUENA 3 COLUNAS", 5, 10, 3, 0, 3, 198, 124},
    {"PIMACO 6180 - 3 COLUNAS 25,4 X 66,7", 5, 13, 3, 0, 3, 252, 96},
    {"PIMACO 6181 - 2 COLUNAS 25,4 X 101,6", 4, 13, 5, 0, 2, 384, 96},
    {"PIMACO 6182 - 2 COLUNAS 33,9 X 101,6", 4, 21, 5, 0, 2, 384, 128},
    {"PIMACO A4256 - 3 COLUNAS 38,1 X 63,5", 7, 15, 3, 0, 3, 240, 144},
};

void writeAccounts(Database& banco)
{
    banco.exec(Insert(QStringLiteral("contas"))
                   .integer(QStringLiteral("codigo"), 1)
                   .text(QStringLiteral("descricao"), QStringLiteral("CAIXA"))
                   .flag(QStringLiteral("usar_conta"), false)
                   .statement());
    banco.exec(Insert(QStringLiteral("contas"))
                   .integer(QStringLiteral("codigo"), 2)
                   .text(QStringLiteral("descricao"), QStringLiteral("BANCO DO BRASIL C/C 23418-7"))
                   .flag(QStringLiteral("usar_conta"), true)
                   .integer(QStringLiteral("conta_codigo_banco"), 1)
                   .text(QStringLiteral("conta_descricao_banco"), QStringLiteral("BANCO DO BRASIL S.A."))
                   .text(QStringLiteral("conta_cedente_agencia"), QStringLiteral("3381"))
                   .text(QStringLiteral("conta_cedente_agencia_digito"), QStringLiteral("2"))
                   .text(QStringLiteral("conta_cedente_conta"), QStringLiteral("23418"))
                   .text(QStringLiteral("conta_cedente_conta_digito"), QStringLiteral("7"))
                   .text(QStringLiteral("conta_cedente_carteira"), QStringLiteral("17"))
                   .statement());
    banco.exec(Insert(QStringLiteral("contas"))
                   .integer(QStringLiteral("codigo"), 3)
                   .text(QStringLiteral("descricao"), QStringLiteral("SICOOB C/C 10552-0"))
                   .flag(QStringLiteral("usar_conta"), true)
                   .integer(QStringLiteral("conta_codigo_banco"), 756)
                   .text(QStringLiteral("conta_descricao_banco"), QStringLiteral("SICOOB"))
                   .statement());
}

void writeLabelModel(Database& banco)
{
    Insert model(QStringLiteral("etiquetas"));
    model.integer(QStringLiteral("codigo"), 1)
        .text(QStringLiteral("descricao"), QStringLiteral("GONDOLA 40 X 25 MM - PPLA"));
    const QList<QPair<const char*, int>> settings{
        {"ETQ_Avanco", 0}, {"ETQ_DPI", 0}, {"ETQ_MargemEsquerda", 0}, {"ETQ_Modelo", 1}, {"ETQ_Origem", 0},
        {"ETQ_PaginaDeCodigo", 2}, {"ETQ_Temperatura", 10}, {"ETQ_Unidade", 3}, {"ETQ_Velocidade", 3},
        {"ETQ_PY", 0}, {"ETQ_PX", 0}, {"ETQ_Altura", 250}, {"ETQ_Largura", 400}};
    for (const auto& [column, value] : settings)
        model.integer(s(column), value);
    model.flag(QStringLiteral("ETQ_BackFeed"), false).flag(QStringLiteral("ETQ_Impressao_por_Script"), true);
    banco.exec(model.statement());

    for (const ElementRow& e : elementRows) {
        Insert element(QStringLiteral("etiq1"));
        element.integer(QStringLiteral("numero"), 1)
            .integer(QStringLiteral("operacao"), e.operacao)
            .integer(QStringLiteral("Vertical"), e.vertical)
            .integer(QStringLiteral("Horizontal"), e.horizontal)
            .integer(QStringLiteral("Orientacao"), 0)
            .text(QStringLiteral("fonte"), s(e.fonte))
            .integer(QStringLiteral("dado_fonte"), e.dadoFonte)
            .integer(QStringLiteral("dado_campo"), e.dadoCampo)
            .text(QStringLiteral("dado_literal"), s(e.literal))
            .text(QStringLiteral("dado_mascara"), s(e.mascara));
        if (e.operacao == 0)
            element.integer(QStringLiteral("MultiplicadorH"), 1)
                .integer(QStringLiteral("MultiplicadorV"), 1)
                .integer(QStringLiteral("SubFonte"), 0)
                .integer(QStringLiteral("dado_pinicio"), 1)
                .integer(QStringLiteral("dado_pfim"), e.pfim);
        else
            element.integer(QStringLiteral("TipoBarras"), 0)
                .integer(QStringLiteral("LarguraBarraLarga"), 3)
                .integer(QStringLiteral("LarguraBarraFina"), 1)
                .integer(QStringLiteral("AlturaCodBarras"), 70)
                .integer(QStringLiteral("ExibeCodigo"), 1);
        banco.exec(element.statement());
    }
}

}  // namespace

void writeCities(Database& banco)
{
    int codigo = 0;
    for (const CityRow& c : cityRows)
        banco.exec(Insert(QStringLiteral("cidades"))
                       .text(QStringLiteral("id"), s(c.id))
                       .text(QStringLiteral("codigouf"), s(c.id).left(2))
                       .text(QStringLiteral("uf"), s(c.uf))
                       .integer(QStringLiteral("codigo"), ++codigo)
                       .text(QStringLiteral("cidade"), s(c.cidade))
                       .statement());
}

void writePaymentTables(Database& banco)
{
    int codigo = 0;
    for (const char* forma : formRows)
        banco.exec(Insert(QStringLiteral("formas"))
                       .integer(QStringLiteral("codigo"), ++codigo)
                       .text(QStringLiteral("descricao"), s(forma))
                       .statement());
    codigo = 0;
    for (const PlanRow& p : planRows)
        banco.exec(Insert(QStringLiteral("desdobra"))
                       .integer(QStringLiteral("codigo"), ++codigo)
                       .text(QStringLiteral("descricao"), s(p.descricao))
                       .integer(QStringLiteral("parcelas"), p.parcelas)
                       .integer(QStringLiteral("periodo"), p.periodo)
                       .integer(QStringLiteral("partida"), p.partida)
                       .statement());
    codigo = 0;
    for (const CostCentreRow& c : costCentreRows)
        banco.exec(Insert(QStringLiteral("cc"))
                       .integer(QStringLiteral("codigo"), ++codigo)
                       .text(QStringLiteral("descricao"), s(c.descricao))
                       .number(QStringLiteral("entrada"), 0)
                       .number(QStringLiteral("saida"), 0)
                       .flag(QStringLiteral("custo"), c.custo)
                       .statement());
    writeAccounts(banco);
}

void writeStaff(Database& banco, int filial)
{
    int codigo = 0;
    for (const StaffRow& row : staffRows) {
        ++codigo;
        banco.exec(Insert(QStringLiteral("funcion"))
                       .integer(QStringLiteral("codigo"), codigo)
                       .text(QStringLiteral("nome"), s(row.nome))
                       .text(QStringLiteral("codenome"), s(row.codenome))
                       .text(QStringLiteral("senha"), s(row.senha))
                       .text(QStringLiteral("id"), badgeCode(filial, codigo))
                       .statement());
        for (int acesso : row.acessos)
            banco.exec(Insert(QStringLiteral("acessos"))
                           .integer(QStringLiteral("codigo"), codigo)
                           .integer(QStringLiteral("acesso"), acesso)
                           .statement());
    }
}

void writeLabelTables(Database& banco)
{
    int codigo = 0;
    for (const DataItemRow& d : dataItemRows)
        banco.exec(Insert(QStringLiteral("etiq2"))
                       .integer(QStringLiteral("codigo"), ++codigo)
                       .text(QStringLiteral("descricao"), s(d.descricao))
                       .text(QStringLiteral("dado"), s(d.dado))
                       .integer(QStringLiteral("DataType"), d.dataType)
                       .statement());
    writeLabelModel(banco);
    codigo = 0;
    for (const SheetRow& m : sheetRows)
        banco.exec(Insert(QStringLiteral("modetq"))
                       .integer(QStringLiteral("codigo"), ++codigo)
                       .text(QStringLiteral("descricao"), s(m.descricao))
                       .integer(QStringLiteral("margem_esquerda"), m.margemEsquerda)
                       .integer(QStringLiteral("margem_superior"), m.margemSuperior)
                       .integer(QStringLiteral("distancia_lateral"), m.distanciaLateral)
                       .integer(QStringLiteral("distancia_vertical"), m.distanciaVertical)
                       .integer(QStringLiteral("qtde_colunas"), m.colunas)
                       .integer(QStringLiteral("largura"), m.largura)
                       .integer(QStringLiteral("altura"), m.altura)
                       .statement());
}

}  // namespace demo
