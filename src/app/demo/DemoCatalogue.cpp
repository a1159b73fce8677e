/*
 * Builds a demonstration catalogue of groups, products, kits and NCM rows from the static tables,
 * drawing prices, stock and codes from a generator with a fixed seed. A Builder numbers the
 * groups, expands each stem row into one product per brand and size, assembles kits from products
 * found by exact description, marks some products deleted, and finally keeps only the NCM rows
 * that products or the new-item table use. A product's code is always its list position plus one,
 * and Catalogue::product and markDeleted index the list on that basis. All random draws come from
 * one generator in call order, so reordering tables or steps changes every later price, stock
 * figure and reference.
 */
#include "app/demo/DemoData.h"

#include "store/helpers/Gtin.h"
#include "store/helpers/InternalCodes.h"
#include "store/helpers/Text.h"
#include "store/sql/StoreError.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace demo {
using namespace store;

namespace {

// Values run from 1 in the same order as groupRows, so a code minus one indexes that table and
// equals the codigo that addGroups gives the group.
enum GroupCode {
    Mercearia = 1, Bebidas, Limpeza, Higiene, Ferragens, Eletrico, Utilidades, Frios, Hortifruti, Padaria,
    Papelaria, GasCarvao, PetShop
};

// Per-group settings read by base, stock, identify and addKit; a row's position in groupRows must
// match its GroupCode, or products pick up another group's margins, supplier and shelf life.
struct GroupRow {
    const char* descricao;
    // The tag is followed by the group's running count through zeros(count, 4), and that count is
    // shared by the group's products and kits.
    const char* tag;  // prefix of the store's own references
    // Indexes into the suppliers list passed to demoCatalogue, with -1 for none. The largest index
    // in the table is 7, so that list needs at least eight parties. secondSupplier only feeds
    // ref3.
    int supplier, secondSupplier;
    // Percent range for the shelf margin drawn per product, e.g. 22 to 32 for MERCEARIA.
    int marginLow;
    int marginHigh;
    // Range for the drawn minimum stock; the average stock is then that minimum times 2 or 3.
    int minimoLow;
    int minimoHigh;
    // Shelf life in days, 0 for none; a positive value on a product sold by KG makes it a scale
    // item.
    int validade;
};

// In GroupCode order.
const GroupRow groupRows[] = {
    {"MERCEARIA", "MR", 0, -1, 22, 32, 6, 24, 180},
    {"BEBIDAS", "BE", 1, 0, 30, 45, 12, 48, 180},
    {"LIMPEZA", "LI", 2, 0, 35, 50, 6, 18, 0},
    {"HIGIENE PESSOAL", "HI", 4, 0, 40, 60, 4, 12, 0},
    {"FERRAGENS", "FE", 3, -1, 60, 100, 2, 10, 0},
    {"MATERIAL ELETRICO", "EL", 3, -1, 55, 90, 2, 10, 0},
    {"UTILIDADES DOMESTICAS", "UD", 7, 2, 50, 80, 3, 10, 0},
    {"FRIOS E LATICINIOS", "FL", 0, -1, 30, 45, 6, 18, 30},
    {"HORTIFRUTI", "HF", 6, -1, 40, 70, 5, 20, 7},
    {"PADARIA", "PA", -1, -1, 80, 120, 5, 15, 3},
    {"PAPELARIA", "PP", 5, -1, 60, 100, 5, 20, 0},
    {"GAS E CARVAO", "GC", -1, -1, 20, 35, 3, 10, 0},
    {"PET SHOP", "PT", 0, -1, 35, 50, 3, 10, 365},
};

// One tax classification row; addNcms turns the rows that are used into Ncm entries.
struct NcmRow {
    const char* ncm;
    const char* descricao;
    const char* cest;
    // ICMS, MVA and IPI figures travel whole into the Ncm entry, and addNcms copies only ipi back
    // onto the products.
    double icms;
    double mva;
    double ipi;
};

// Internal rates as the store's state charges them: the basic-basket foods at 7 %.
const NcmRow ncmRows[] = {
    {"10063021", "ARROZ SEMIBRANQUEADO OU BRANQUEADO, POLIDO OU BRUNIDO, NAO PARBOILIZADO", "", 7, 0, 0},
    {"10063011", "ARROZ PARBOILIZADO, POLIDO OU BRUNIDO", "", 7, 0, 0},
    {"07133399", "OUTROS FEIJOES COMUNS, SECOS, EM GRAO", "", 7, 0, 0},
    {"07133319", "FEIJAO COMUM PRETO, SECO, EXCETO PARA SEMEADURA", "", 7, 0, 0},
    {"17011400", "OUTROS ACUCARES DE CANA", "", 7, 0, 0},
    {"17019900", "OUTROS ACUCARES DE CANA OU DE BETERRABA, REFINADOS", "", 7, 0, 0},
    {"09012100", "CAFE TORRADO, NAO DESCAFEINADO", "", 7, 0, 0},
    {"15079011", "OLEO DE SOJA REFINADO, EM RECIPIENTES DE CAPACIDADE ATE 5 L", "", 7, 0, 0},
    {"19021100", "MASSAS ALIMENTICIAS NAO COZIDAS, QUE CONTENHAM OVOS", "", 7, 0, 0},
    {"11010010", "FARINHA DE TRIGO", "", 7, 0, 0},
    {"25010020", "SAL DE MESA", "", 7, 0, 0},
    {"19059020", "BOLACHAS E BISCOITOS", "", 19.5, 0, 0},
    {"19053100", "BOLACHAS E BISCOITOS ADICIONADOS DE EDULCORANTE", "", 19.5, 0, 0},
    {"18061000", "CACAU EM PO, COM ADICAO DE ACUCAR OU DE OUTROS EDULCORANTES", "", 19.5, 0, 0},
    {"20029090", "OUTROS TOMATES PREPARADOS OU CONSERVADOS", "", 19.5, 0, 0},
    {"21032090", "OUTROS MOLHOS DE TOMATE", "", 19.5, 0, 0},
    {"16041310", "SARDINHAS PREPARADAS OU CONSERVADAS, INTEIRAS OU EM PEDACOS", "", 19.5, 0, 0},
    {"20058000", "MILHO DOCE PREPARADO OU CONSERVADO, NAO CONGELADO", "", 19.5, 0, 0},
    {"20054000", "ERVILHAS PREPARADAS OU CONSERVADAS, NAO CONGELADAS", "", 19.5, 0, 0},
    {"04029900", "OUTROS LEITES E CREMES DE LEITE CONCENTRADOS, ADOCICADOS", "", 19.5, 0, 0},
    {"04015010", "CREME DE LEITE", "", 19.5, 0, 0},
    {"11022000", "FARINHA DE MILHO", "", 7, 0, 0},
    {"11041200", "GRAOS DE AVEIA ESMAGADOS OU EM FLOCOS", "", 19.5, 0, 0},
    {"22021000", "AGUAS ADICIONADAS DE ACUCAR OU AROMATIZADAS (REFRIGERANTES)", "0301100", 19.5, 40, 0},
    {"22011000", "AGUAS MINERAIS E AGUAS GASEIFICADAS", "", 19.5, 0, 0},
    {"22030000", "CERVEJAS DE MALTE", "0302100", 19.5, 70, 0},
    {"20096100", "SUCO DE UVA, COM VALOR BRIX NAO SUPERIOR A 30", "", 19.5, 0, 0},
    {"22029900", "OUTRAS BEBIDAS NAO ALCOOLICAS", "", 19.5, 40, 0},
    {"34025000", "PREPARACOES TENSOATIVAS ACONDICIONADAS PARA VENDA A RETALHO", "", 19.5, 0, 0},
    {"34011900", "SABOES EM BARRAS, PEDACOS OU FIGURAS MOLDADOS, EXCETO DE TOUCADOR", "", 19.5, 0, 0},
    {"28289011", "HIPOCLORITO DE SODIO", "", 19.5, 0, 0},
    {"38089419", "OUTROS DESINFETANTES APRESENTADOS PARA VENDA A RETALHO", "", 19.5, 0, 0},
    {"38099190", "OUTROS AGENTES DE APRESTO OU DE ACABAMENTO", "", 19.5, 0, 0},
    {"39249000", "OUTROS ARTIGOS DE USO DOMESTICO, DE PLASTICOS", "", 19.5, 0, 0},
    {"73231000", "PALHA DE FERRO OU ACO, ESPONJAS, ESFREGOES, LUVAS E ARTEFATOS SEMELHANTES", "", 19.5, 0, 0},
    {"39232190", "OUTROS SACOS DE POLIMEROS DE ETILENO", "", 19.5, 0, 0},
    {"63071000", "RODILHAS, ESFREGOES, PANOS DE PRATO OU DE COZINHA, FLANELAS", "", 19.5, 0, 0},
    {"34011190", "OUTROS SABOES DE TOUCADOR", "", 19.5, 0, 0},
    {"33061000", "DENTIFRICIOS", "", 19.5, 0, 0},
    {"96032100", "ESCOVAS DE DENTES", "", 19.5, 0, 0},
    {"33051000", "XAMPUS", "", 19.5, 0, 0},
    {"33059000", "OUTRAS PREPARACOES CAPILARES", "", 19.5, 0, 0},
    {"33072010", "DESODORANTES CORPORAIS E ANTIPERSPIRANTES, LIQUIDOS", "", 19.5, 0, 0},
    {"48181000", "PAPEL HIGIENICO", "", 19.5, 0, 0},
    {"96190000", "ABSORVENTES E TAMPOES HIGIENICOS, CUEIROS E FRALDAS", "", 19.5, 0, 0},
    {"56012190", "OUTROS ARTEFATOS DE PASTAS DE ALGODAO", "", 19.5, 0, 0},
    {"82121020", "APARELHOS DE BARBEAR NAO ELETRICOS", "", 19.5, 0, 0},
    {"73181500", "OUTROS PARAFUSOS E PINOS OU PERNOS, MESMO COM PORCAS OU ARRUELAS", "", 19.5, 0, 5},
    {"39269090", "OUTRAS OBRAS DE PLASTICOS", "", 19.5, 0, 5},
    {"73170090", "OUTROS PREGOS, TACHAS, PERCEVEJOS E ARTEFATOS SEMELHANTES", "", 19.5, 0, 5},
    {"82052000", "MARTELOS E MARRETAS", "", 19.5, 0, 5},
    {"82054000", "CHAVES DE FENDA", "", 19.5, 0, 5},
    {"82032010", "ALICATES, MESMO CORTANTES", "", 19.5, 0, 5},
    {"90178010", "METROS E TRENAS", "", 19.5, 0, 5},
    {"83011000", "CADEADOS", "", 19.5, 0, 5},
    {"39191000", "FITAS AUTOADESIVAS DE PLASTICOS, EM ROLOS DE LARGURA ATE 20 CM", "", 19.5, 0, 0},
    {"68052000", "ABRASIVOS APLICADOS SOBRE PAPEL OU CARTAO", "", 19.5, 0, 0},
    {"35069190", "OUTROS ADESIVOS A BASE DE POLIMEROS", "", 19.5, 0, 0},
    {"96034090", "OUTROS PINCEIS E ROLOS PARA PINTURA", "", 19.5, 0, 0},
    {"82075011", "BROCAS DE METAIS COMUNS", "", 19.5, 0, 5},
    {"73269090", "OUTRAS OBRAS DE FERRO OU ACO", "", 19.5, 0, 5},
    {"85395200", "LAMPADAS E TUBOS DE DIODOS EMISSORES DE LUZ (LED)", "", 19.5, 0, 6.5},
    {"85444900", "OUTROS CONDUTORES ELETRICOS PARA TENSAO ATE 1000 V", "", 19.5, 0, 0},
    {"85366990", "OUTRAS TOMADAS DE CORRENTE", "", 19.5, 0, 0},
    {"85365090", "OUTROS INTERRUPTORES, SECCIONADORES E COMUTADORES", "", 19.5, 0, 0},
    {"85362000", "DISJUNTORES", "", 19.5, 0, 0},
    {"85444200", "CONDUTORES ELETRICOS MUNIDOS DE PECAS DE CONEXAO, ATE 1000 V", "", 19.5, 0, 0},
    {"85061011", "PILHAS ALCALINAS DE DIOXIDO DE MANGANES", "", 19.5, 0, 0},
    {"39241000", "SERVICOS DE MESA E OUTROS UTENSILIOS DE MESA OU COZINHA, DE PLASTICOS", "", 19.5, 0, 0},
    {"76071190", "FOLHAS DE ALUMINIO SEM SUPORTE, SIMPLESMENTE LAMINADAS", "", 19.5, 0, 0},
    {"39204300", "PELICULAS DE POLIMEROS DE CLORETO DE VINILA, COM PLASTIFICANTES", "", 19.5, 0, 0},
    {"48183000", "TOALHAS E GUARDANAPOS DE MESA, DE PAPEL", "", 19.5, 0, 0},
    {"48182000", "LENCOS E TOALHAS DE MAO, DE PAPEL", "", 19.5, 0, 0},
    {"34060000", "VELAS, PAVIOS E ARTIGOS SEMELHANTES", "", 19.5, 0, 0},
    {"36050000", "FOSFOROS", "", 19.5, 0, 0},
    {"44219900", "OUTRAS OBRAS DE MADEIRA", "", 19.5, 0, 0},
    {"63029100", "OUTRAS ROUPAS DE TOUCADOR OU DE COZINHA, DE ALGODAO", "", 19.5, 0, 0},
    {"63026000", "ROUPAS DE TOUCADOR OU DE COZINHA, DE TECIDOS ATOALHADOS DE ALGODAO", "", 19.5, 0, 0},
    {"96039000", "OUTRAS VASSOURAS, ESCOVAS E RODOS", "", 19.5, 0, 0},
    {"04012010", "LEITE UHT", "", 7, 0, 0},
    {"04011010", "LEITE UHT DESNATADO", "", 7, 0, 0},
    {"04032000", "IOGURTE", "", 19.5, 0, 0},
    {"04051000", "MANTEIGA", "", 19.5, 0, 0},
    {"15171000", "MARGARINA, EXCETO A MARGARINA LIQUIDA", "", 19.5, 0, 0},
    {"04061090", "OUTROS QUEIJOS FRESCOS", "", 19.5, 0, 0},
    {"04061010", "MUSSARELA", "", 19.5, 0, 0},
    {"16024100", "PERNAS E PEDACOS DE PERNAS, DE SUINOS, PREPARADOS", "", 19.5, 0, 0},
    {"16010000", "ENCHIDOS E PRODUTOS SEMELHANTES, DE CARNE", "", 19.5, 0, 0},
    {"07019000", "OUTRAS BATATAS FRESCAS OU REFRIGERADAS", "", 0, 0, 0},
    {"07020000", "TOMATES, FRESCOS OU REFRIGERADOS", "", 0, 0, 0},
    {"07031019", "OUTRAS CEBOLAS", "", 0, 0, 0},
    {"07032090", "OUTROS ALHOS", "", 0, 0, 0},
    {"07061000", "CENOURAS E NABOS", "", 0, 0, 0},
    {"08039000", "BANANAS FRESCAS", "", 0, 0, 0},
    {"08081000", "MACAS FRESCAS", "", 0, 0, 0},
    {"08051000", "LARANJAS", "", 0, 0, 0},
    {"08055000", "LIMOES E LIMAS", "", 0, 0, 0},
    {"08072000", "MAMOES (PAPAIAS)", "", 0, 0, 0},
    {"07142000", "BATATAS-DOCES", "", 0, 0, 0},
    {"07099300", "ABOBORAS, ABOBRINHAS E CABACAS", "", 0, 0, 0},
    {"07051100", "ALFACES REPOLHUDAS", "", 0, 0, 0},
    {"19059090", "OUTROS PRODUTOS DE PADARIA", "", 7, 0, 0},
    {"48202000", "CADERNOS", "", 19.5, 0, 0},
    {"96081000", "CANETAS ESFEROGRAFICAS", "", 19.5, 0, 0},
    {"96091000", "LAPIS", "", 19.5, 0, 0},
    {"40169200", "BORRACHAS DE APAGAR", "", 19.5, 0, 0},
    {"48025610", "PAPEL EM FOLHAS DE ATE 435 X 297 MM, DE 40 A 150 G/M2", "", 19.5, 0, 0},
    {"48171000", "ENVELOPES", "", 19.5, 0, 0},
    {"27111910", "GAS LIQUEFEITO DE PETROLEO (GLP)", "", 19.5, 0, 0},
    {"44029000", "CARVAO VEGETAL", "", 19.5, 0, 0},
    {"22089000", "ALCOOL ETILICO NAO DESNATURADO, COM TEOR ALCOOLICO INFERIOR A 80 %", "", 19.5, 0, 0},
    {"23091000", "ALIMENTOS PARA CAES E GATOS, ACONDICIONADOS PARA VENDA A RETALHO", "", 19.5, 0, 0},
    {"25081000", "BENTONITA", "", 19.5, 0, 0},
    {"19041000", "PRODUTOS A BASE DE CEREAIS, OBTIDOS POR EXPANSAO OU TORREFACAO", "", 19.5, 0, 0},
    {"07132090", "OUTROS GRAO-DE-BICO", "", 7, 0, 0},
    {"21039021", "CONDIMENTOS E TEMPEROS COMPOSTOS", "", 19.5, 0, 0},
    {"20098990", "OUTROS SUCOS DE FRUTAS", "", 19.5, 0, 0},
    {"34059000", "OUTRAS PASTAS, POS E PREPARACOES PARA LUSTRAR", "", 19.5, 0, 0},
    {"82022000", "SERRAS DE FITA", "", 19.5, 0, 5},
    {"90158090", "OUTROS INSTRUMENTOS DE TOPOGRAFIA E NIVELAMENTO", "", 19.5, 0, 5},
    {"72172090", "OUTROS FIOS DE FERRO OU ACO, GALVANIZADOS", "", 19.5, 0, 5},
    {"82055900", "OUTRAS FERRAMENTAS MANUAIS", "", 19.5, 0, 5},
};

// Products of one kind: every brand in every size. Sizes are "label=factor" where the
// factor scales the cost of the first size; an empty brand list gives one unbranded line.
struct StemRow {
    // A GroupCode, so 1-based; base and addKit subtract one to index groupRows.
    int group;
    const char* name;
    // Unit of sale; KG adds a fractional part to stock and, in a group with shelf life, makes a
    // scale item.
    const char* un;
    // Must appear in ncmRows for addNcms to give the product an Ncm entry and its IPI.
    const char* ncm;
    const char* sizes;
    const char* brands;
    // Cost range for the first size; one value is drawn per brand in whole cents, and the other
    // sizes scale it by their factors.
    double costLow;
    double costHigh;
    // Defaulted so most rows can omit them; only Bebidas rows set cest and only the gas row sets
    // anp.
    const char* cest = "";
    const char* anp = "";
};

// Row order fixes product codes and the order of random draws. Renaming a name, brand or size
// label also renames the generated descricao that kitRows and deletedRows look up.
const StemRow stemRows[] = {
    {Mercearia, "ARROZ BRANCO TIPO 1", "UN", "10063021", "1KG=1|5KG=4.7", "BOM GRAO|SABOR DO CAMPO|VALE VERDE", 4.20, 5.80},
    {Mercearia, "ARROZ PARBOILIZADO TIPO 1", "UN", "10063011", "1KG=1|5KG=4.7", "BOM GRAO|VALE VERDE", 4.50, 6.00},
    {Mercearia, "FEIJAO CARIOCA TIPO 1", "UN", "07133399", "1KG=1", "BOM GRAO|SABOR DO CAMPO|CAMPO BELO", 6.50, 8.90},
    {Mercearia, "FEIJAO PRETO TIPO 1", "UN", "07133319", "1KG=1", "BOM GRAO|CAMPO BELO", 6.80, 9.20},
    {Mercearia, "ACUCAR CRISTAL", "UN", "17011400", "1KG=1|5KG=4.6", "DOCE VIDA|ALVORADA", 3.90, 4.80},
    {Mercearia, "ACUCAR REFINADO", "UN", "17019900", "1KG=1", "DOCE VIDA|ALVORADA", 4.30, 5.20},
    {Mercearia, "CAFE TORRADO E MOIDO TRADICIONAL", "UN", "09012100", "250G=1|500G=1.9", "SERRA AZUL|BOM DIA|NORTE VELHO", 8.50, 12.00},
    {Mercearia, "OLEO DE SOJA REFINADO", "UN", "15079011", "900ML=1", "CAMPO DOURADO|SOL NASCENTE", 5.20, 7.50},
    {Mercearia, "MACARRAO ESPAGUETE COM OVOS", "UN", "19021100", "500G=1", "NONNA ROSA|MASSA BOA|TRIGO DE OURO", 3.10, 4.60},
    {Mercearia, "MACARRAO PARAFUSO COM OVOS", "UN", "19021100", "500G=1", "NONNA ROSA|MASSA BOA", 3.20, 4.70},
    {Mercearia, "FARINHA DE TRIGO TIPO 1", "UN", "11010010", "1KG=1|5KG=4.5", "TRIGO DE OURO|MOINHO SUL", 3.80, 5.00},
    {Mercearia, "SAL REFINADO IODADO", "UN", "25010020", "1KG=1", "MAR AZUL|SALINA NORTE", 1.40, 2.10},
    {Mercearia, "BISCOITO CREAM CRACKER", "UN", "19059020", "400G=1", "CROCANTE|VITORIA", 3.40, 4.90},
    {Mercearia, "BISCOITO RECHEADO CHOCOLATE", "UN", "19053100", "130G=1", "CROCANTE|VITORIA|GULOSO", 1.70, 2.60},
    {Mercearia, "ACHOCOLATADO EM PO", "UN", "18061000", "400G=1|800G=1.85", "CHOCOLATTO|NUTRIMIX", 5.80, 8.20},
    {Mercearia, "EXTRATO DE TOMATE", "UN", "20029090", "340G=1", "QUINTAL|BOM SABOR", 2.80, 3.90},
    {Mercearia, "MOLHO DE TOMATE TRADICIONAL SACHE", "UN", "21032090", "340G=1", "QUINTAL|BOM SABOR", 1.90, 2.70},
    {Mercearia, "SARDINHA EM OLEO", "UN", "16041310", "125G=1", "MAR AZUL|PESCADOR", 4.20, 5.80},
    {Mercearia, "MILHO VERDE EM CONSERVA", "UN", "20058000", "170G=1", "QUINTAL|CAMPO BELO", 2.30, 3.20},
    {Mercearia, "ERVILHA EM CONSERVA", "UN", "20054000", "170G=1", "QUINTAL|CAMPO BELO", 2.30, 3.10},
    {Mercearia, "LEITE CONDENSADO", "UN", "04029900", "395G=1", "LEITE BOM|VACA MALHADA", 4.90, 6.50},
    {Mercearia, "CREME DE LEITE", "UN", "04015010", "200G=1", "LEITE BOM|VACA MALHADA", 2.60, 3.60},
    {Mercearia, "FUBA MIMOSO", "UN", "11022000", "1KG=1", "MOINHO SUL|BOM GRAO", 2.80, 3.90},
    {Mercearia, "AVEIA EM FLOCOS", "UN", "11041200", "200G=1", "NUTRIMIX", 3.20, 4.40},
    {Bebidas, "REFRIGERANTE COLA", "UN", "22021000", "350ML LATA=0.42|2L=1", "FRESKINHO|SUL COLA", 5.00, 7.80, "0301100"},
    {Bebidas, "REFRIGERANTE GUARANA", "UN", "22021000", "350ML LATA=0.42|2L=1", "FRESKINHO|AMAZONIA", 4.80, 7.20, "0301100"},
    {Bebidas, "REFRIGERANTE LARANJA", "UN", "22021000", "2L=1", "FRESKINHO", 4.60, 6.80, "0301100"},
    {Bebidas, "AGUA MINERAL SEM GAS", "UN", "22011000", "500ML=1|1,5L=1.9", "FONTE CLARA|SERRA DO MAR", 0.90, 1.40},
    {Bebidas, "AGUA MINERAL COM GAS", "UN", "22011000", "500ML=1", "FONTE CLARA", 1.10, 1.60},
    {Bebidas, "CERVEJA PILSEN GARRAFA RETORNAVEL", "UN", "22030000", "600ML=1|1L=1.55", "SCHWARZTAL|CERRO AZUL|LOBO BRANCO", 5.20, 7.40, "0302100"},
    {Bebidas, "SUCO DE UVA INTEGRAL", "UN", "20096100", "1L=1", "VINHEDO GAUCHO|SERRA NOVA", 9.00, 13.00},
    {Bebidas, "NECTAR DE PESSEGO", "UN", "22029900", "1L=1", "FRUTTA|POMAR", 4.20, 5.90},
    {Bebidas, "BEBIDA ENERGETICA LATA", "UN", "22029900", "250ML=1|473ML=1.7", "TURBO X", 4.50, 6.00, "0301300"},
    {Bebidas, "BEBIDA ISOTONICA LIMAO", "UN", "22029900", "500ML=1", "HIDRAMAX", 3.40, 4.60, "0301500"},
    {Limpeza, "DETERGENTE LIQUIDO NEUTRO", "UN", "34025000", "500ML=1", "LIMPA BEM|BRILHO|CRISTAL", 1.70, 2.60},
    {Limpeza, "DETERGENTE LIQUIDO LIMAO", "UN", "34025000", "500ML=1", "LIMPA BEM|BRILHO", 1.70, 2.60},
    {Limpeza, "SABAO EM PO MULTIACAO", "UN", "34025000", "800G=1|1,6KG=1.9", "LIMPA BEM|ESPUMAX", 7.50, 10.50},
    {Limpeza, "SABAO EM BARRA GLICERINADO", "UN", "34011900", "5X200G=1", "LIMPA BEM|COCO VERDE", 7.00, 9.50},
    {Limpeza, "AGUA SANITARIA", "UN", "28289011", "1L=1|2L=1.7", "CLARIL|LIMPA BEM", 2.10, 3.00},
    {Limpeza, "DESINFETANTE LAVANDA", "UN", "38089419", "500ML=1|2L=2.9", "PERFUMAX|LIMPA BEM", 2.90, 4.20},
    {Limpeza, "AMACIANTE DE ROUPAS CONCENTRADO", "UN", "38099190", "500ML=1|2L=2.8", "MACIO|ESPUMAX", 5.20, 7.80},
    {Limpeza, "LIMPADOR MULTIUSO", "UN", "34025000", "500ML=1", "BRILHO|LIMPA BEM", 2.80, 3.90},
    {Limpeza, "ESPONJA DUPLA FACE", "UN", "39249000", "PCT C/3=1", "BRILHO|CRISTAL", 2.40, 3.40},
    {Limpeza, "LA DE ACO", "UN", "73231000", "PCT C/8=1", "BRILHO|ACO FINO", 2.10, 2.90},
    {Limpeza, "SACO DE LIXO PRETO", "UN", "39232190", "30L C/10=1|100L C/5=1.6", "FORTE|EMBALIX", 3.00, 4.50},
    {Limpeza, "PANO DE CHAO ALVEJADO", "UN", "63071000", "", "CASA LIMPA", 3.20, 4.50},
    {Higiene, "SABONETE EM BARRA", "UN", "34011190", "85G=1", "FLOR DE LIS|ERVA DOCE|PUREZA", 1.20, 2.10},
    {Higiene, "CREME DENTAL", "UN", "33061000", "90G=1", "SORRISO BRANCO|DENTALIS", 2.80, 4.50},
    {Higiene, "ESCOVA DENTAL MACIA", "UN", "96032100", "", "DENTALIS|SORRISO BRANCO", 3.00, 5.50},
    {Higiene, "SHAMPOO", "UN", "33051000", "350ML=1", "BRILHO NATURAL|ERVA DOCE", 7.50, 11.00},
    {Higiene, "CONDICIONADOR", "UN", "33059000", "350ML=1", "BRILHO NATURAL|ERVA DOCE", 8.00, 11.50},
    {Higiene, "DESODORANTE AEROSOL", "UN", "33072010", "150ML=1", "FRESH MEN|SUAVITA", 8.50, 12.50},
    {Higiene, "PAPEL HIGIENICO FOLHA DUPLA", "UN", "48181000", "PCT C/4=1|PCT C/12=2.9", "MACIEZ|NUVEM", 4.20, 6.20},
    {Higiene, "ABSORVENTE COM ABAS", "UN", "96190000", "C/8=1", "SUAVITA|DELICATA", 3.20, 4.80},
    {Higiene, "FRALDA DESCARTAVEL INFANTIL", "UN", "96190000", "M C/30=1|G C/26=1.05", "BEBE FELIZ|PIMPOLHO", 28.00, 38.00},
    {Higiene, "HASTES FLEXIVEIS", "UN", "56012190", "C/75=1", "DELICATA", 1.80, 2.60},
    {Higiene, "APARELHO DE BARBEAR DESCARTAVEL", "UN", "82121020", "C/2=1", "FIO RAPIDO", 4.00, 5.60},
    {Ferragens, "PARAFUSO CHIPBOARD CAB CHATA PHILIPS", "CX", "73181500", "3,5X25 C/100=1|4,0X40 C/100=1.5|4,5X50 C/100=2.2", "METALSUL|FIXAFORT", 6.50, 9.00},
    {Ferragens, "BUCHA DE NYLON", "CX", "39269090", "6MM C/100=1|8MM C/100=1.6", "FIXAFORT", 5.00, 7.00},
    {Ferragens, "PREGO COM CABECA", "KG", "73170090", "17X27=1|18X30=1.05", "METALSUL", 13.00, 16.00},
    {Ferragens, "MARTELO UNHA CABO MADEIRA", "UN", "82052000", "27MM=1", "FORTEX|GAUCHA TOOLS", 22.00, 30.00},
    {Ferragens, "CHAVE DE FENDA", "UN", "82054000", "1/8X4=1|3/16X6=1.2", "FORTEX|GAUCHA TOOLS", 5.50, 8.00},
    {Ferragens, "ALICATE UNIVERSAL ISOLADO", "UN", "82032010", "8 POL=1", "FORTEX|GAUCHA TOOLS", 24.00, 34.00},
    {Ferragens, "TRENA EMBORRACHADA", "UN", "90178010", "3M=1|5M=1.4", "FORTEX", 9.00, 13.00},
    {Ferragens, "CADEADO LATONADO", "UN", "83011000", "25MM=1|35MM=1.5|45MM=2.1", "SEGURAX|GAUCHA TOOLS", 9.00, 13.00},
    {Ferragens, "FITA VEDA ROSCA", "UN", "39191000", "18MMX10M=1|18MMX25M=2", "VEDAFLEX", 2.00, 3.00},
    {Ferragens, "LIXA PARA MADEIRA", "UN", "68052000", "GRAO 80=1|GRAO 120=1|GRAO 220=1", "ABRASUL", 1.10, 1.60},
    {Ferragens, "COLA BRANCA EXTRA", "UN", "35069190", "500G=1", "COLAFIX", 8.00, 11.00},
    {Ferragens, "PINCEL CERDA GRIS", "UN", "96034090", "1 POL=1|2 POL=1.6|3 POL=2.3", "PINTAFACIL", 3.50, 5.00},
    {Ferragens, "ROLO DE LA PARA PINTURA", "UN", "96034090", "23CM=1", "PINTAFACIL", 14.00, 19.00},
    {Ferragens, "BROCA ACO RAPIDO", "UN", "82075011", "6MM=1|8MM=1.4|10MM=2", "FORTEX", 6.00, 9.00},
    {Ferragens, "ABRACADEIRA ROSCA SEM FIM", "UN", "73269090", "1/2 POL=1|3/4 POL=1.2", "METALSUL", 1.80, 2.60},
    {Eletrico, "LAMPADA LED BULBO BRANCA", "UN", "85395200", "9W=1|12W=1.3|15W=1.7", "LUZ FORTE|ILUMINE", 6.50, 9.50},
    {Eletrico, "FITA ISOLANTE", "UN", "39191000", "10M=1|20M=1.8", "ISOLAX", 3.20, 4.80},
    {Eletrico, "FIO FLEXIVEL 2,5MM ROLO 100M", "UN", "85444900", "AZUL=1|PRETO=1|VERMELHO=1", "CONDUSUL", 180.00, 230.00},
    {Eletrico, "TOMADA 2P+T 10A", "UN", "85366990", "BRANCA=1", "ILUMINE|TECLAR", 6.00, 9.00},
    {Eletrico, "INTERRUPTOR SIMPLES", "UN", "85365090", "BRANCO=1", "ILUMINE|TECLAR", 5.50, 8.50},
    {Eletrico, "DISJUNTOR UNIPOLAR DIN", "UN", "85362000", "16A=1|20A=1|32A=1.1", "TECLAR", 9.00, 12.00},
    {Eletrico, "EXTENSAO ELETRICA 3 TOMADAS", "UN", "85444200", "3M=1|5M=1.35", "ISOLAX", 16.00, 22.00},
    {Eletrico, "PILHA ALCALINA", "UN", "85061011", "AA C/4=1|AAA C/4=1", "ENERGIX", 9.50, 13.00},
    {Utilidades, "COPO DESCARTAVEL 200ML", "UN", "39241000", "C/100=1", "EMBALIX|PLASTSUL", 3.80, 5.20},
    {Utilidades, "PAPEL ALUMINIO", "UN", "76071190", "30CMX7,5M=1", "FOLHA DE OURO", 4.20, 5.80},
    {Utilidades, "FILME PVC", "UN", "39204300", "28CMX30M=1", "PLASTSUL", 4.80, 6.50},
    {Utilidades, "GUARDANAPO DE PAPEL", "UN", "48183000", "C/50=1", "MACIEZ|NUVEM", 1.80, 2.60},
    {Utilidades, "PAPEL TOALHA", "UN", "48182000", "C/2 ROLOS=1", "MACIEZ|NUVEM", 3.80, 5.20},
    {Utilidades, "VELA BRANCA", "UN", "34060000", "C/8=1", "LUZ DIVINA", 4.50, 6.50},
    {Utilidades, "FOSFORO DE SEGURANCA", "PC", "36050000", "C/10 CAIXAS=1", "CHAMA FORTE", 2.20, 3.20},
    {Utilidades, "PRENDEDOR DE ROUPA MADEIRA", "UN", "44219900", "C/12=1", "CASA LIMPA", 2.50, 3.80},
    {Utilidades, "PANO DE PRATO ESTAMPADO", "UN", "63029100", "", "FIO NOBRE", 3.50, 5.50},
    {Utilidades, "TOALHA DE ROSTO", "UN", "63026000", "BRANCA=1|AZUL=1", "FIO NOBRE", 9.00, 13.00},
    {Utilidades, "BALDE PLASTICO", "UN", "39249000", "10L=1|15L=1.4", "PLASTSUL", 6.50, 9.00},
    {Utilidades, "VASSOURA DE PELO", "UN", "96039000", "30CM=1", "CASA LIMPA", 11.00, 15.00},
    {Utilidades, "RODO DE ESPUMA", "UN", "96039000", "40CM=1", "CASA LIMPA", 8.00, 11.00},
    {Frios, "LEITE UHT INTEGRAL", "UN", "04012010", "1L=1", "LEITE BOM|VACA MALHADA|NORTE LEITE", 4.00, 5.20},
    {Frios, "LEITE UHT DESNATADO", "UN", "04011010", "1L=1", "LEITE BOM|VACA MALHADA", 4.10, 5.30},
    {Frios, "IOGURTE MORANGO", "UN", "04032000", "170G=1", "VACA MALHADA|NORTE LEITE", 1.60, 2.40},
    {Frios, "MANTEIGA COM SAL", "UN", "04051000", "200G=1", "NORTE LEITE|VACA MALHADA", 8.50, 12.00},
    {Frios, "MARGARINA COM SAL", "UN", "15171000", "500G=1", "CREMOSA|SOL NASCENTE", 5.80, 8.00},
    {Frios, "REQUEIJAO CREMOSO", "UN", "04061090", "200G=1", "NORTE LEITE|VACA MALHADA", 5.50, 7.50},
    {Frios, "QUEIJO MUSSARELA FATIADO", "KG", "04061010", "", "NORTE LEITE", 32.00, 40.00},
    {Frios, "PRESUNTO COZIDO FATIADO", "KG", "16024100", "", "SABOR DO SUL", 28.00, 36.00},
    {Frios, "MORTADELA DEFUMADA", "KG", "16010000", "", "SABOR DO SUL", 14.00, 19.00},
    {Frios, "SALSICHA HOT DOG", "KG", "16010000", "", "SABOR DO SUL", 11.00, 14.00},
    {Hortifruti, "BATATA INGLESA", "KG", "07019000", "", "", 3.20, 4.50},
    {Hortifruti, "TOMATE LONGA VIDA", "KG", "07020000", "", "", 4.00, 6.50},
    {Hortifruti, "CEBOLA", "KG", "07031019", "", "", 2.80, 4.20},
    {Hortifruti, "ALHO ROXO", "KG", "07032090", "", "", 18.00, 26.00},
    {Hortifruti, "CENOURA", "KG", "07061000", "", "", 2.50, 4.00},
    {Hortifruti, "BANANA NANICA", "KG", "08039000", "", "", 2.60, 3.80},
    {Hortifruti, "MACA GALA", "KG", "08081000", "", "", 6.50, 9.00},
    {Hortifruti, "LARANJA PERA", "KG", "08051000", "", "", 2.20, 3.40},
    {Hortifruti, "LIMAO TAHITI", "KG", "08055000", "", "", 3.00, 5.00},
    {Hortifruti, "MAMAO FORMOSA", "KG", "08072000", "", "", 3.50, 5.50},
    {Hortifruti, "BATATA DOCE", "KG", "07142000", "", "", 2.80, 4.00},
    {Hortifruti, "ABOBORA CABOTIA", "KG", "07099300", "", "", 2.40, 3.60},
    {Hortifruti, "ALFACE CRESPA", "UN", "07051100", "", "", 1.50, 2.20},
    {Padaria, "PAO FRANCES", "KG", "19059090", "", "", 7.00, 9.00},
    {Padaria, "PAO DE FORMA TRADICIONAL", "UN", "19059090", "500G=1", "BOA MASSA|PANE DORO", 5.50, 7.50},
    {Padaria, "BOLO CASEIRO DE FUBA", "UN", "19059090", "", "", 6.00, 8.00},
    {Papelaria, "CADERNO ESPIRAL 1 MATERIA", "UN", "48202000", "96 FOLHAS=1", "ESCOLAR|CADERNART", 6.50, 9.00},
    {Papelaria, "CANETA ESFEROGRAFICA", "UN", "96081000", "AZUL=1|PRETA=1|VERMELHA=1", "ESCRITA", 0.80, 1.20},
    {Papelaria, "LAPIS PRETO N 2", "UN", "96091000", "", "ESCRITA", 0.50, 0.80},
    {Papelaria, "BORRACHA BRANCA", "UN", "40169200", "", "ESCRITA", 0.60, 1.00},
    {Papelaria, "PAPEL SULFITE A4 75G", "PC", "48025610", "C/500 FOLHAS=1", "PAPELIX", 22.00, 28.00},
    {Papelaria, "FITA ADESIVA TRANSPARENTE", "UN", "39191000", "12MMX30M=1|45MMX45M=2.4", "COLAFIX", 1.50, 2.20},
    {Papelaria, "COLA BASTAO", "UN", "35069190", "10G=1", "COLAFIX", 2.20, 3.20},
    {Papelaria, "ENVELOPE PARDO", "PC", "48171000", "A4 C/10=1", "PAPELIX", 4.00, 6.00},
    {GasCarvao, "GAS LIQUEFEITO DE PETROLEO P13", "UN", "27111910", "", "GAS NORTE", 80.00, 95.00, "", "210203001"},
    {GasCarvao, "CARVAO VEGETAL", "UN", "44029000", "3KG=1|5KG=1.6", "BRASA VIVA", 9.00, 12.00},
    {GasCarvao, "ALCOOL ETILICO 70 INPM", "LT", "22089000", "1L=1", "PUREZA", 5.00, 7.50},
    {PetShop, "RACAO PARA CAES ADULTOS", "UN", "23091000", "1KG=1|15KG=11.5", "CAO FIEL|PATA FORTE", 8.00, 11.00},
    {PetShop, "AREIA HIGIENICA PARA GATOS", "UN", "25081000", "4KG=1", "GATO LIMPO", 9.00, 12.00},
    {PetShop, "PETISCO PARA CAES BIFINHO", "UN", "23091000", "65G=1", "CAO FIEL", 3.50, 5.00},
};

// A kit product and up to nine members, each named by the exact descricao that base generates for
// it.
struct KitRow {
    int group;
    const char* descricao;
    // Trailing members left out of an initializer are zero-initialised, so a null descricao marks
    // the end of the list for addKit.
    struct Member {
        const char* descricao;
        double qtde;
    } members[9];
};

// Each member must match a stem product exactly, e.g. name ARROZ BRANCO TIPO 1, brand BOM GRAO and
// size 5KG joined by spaces; otherwise byDescription throws and the whole build fails.
const KitRow kitRows[] = {
    {Mercearia, "CESTA BASICA ESPERANCA",
     {{"ARROZ BRANCO TIPO 1 BOM GRAO 5KG", 1}, {"FEIJAO CARIOCA TIPO 1 BOM GRAO 1KG", 2},
      {"ACUCAR CRISTAL DOCE VIDA 5KG", 1}, {"OLEO DE SOJA REFINADO CAMPO DOURADO 900ML", 2},
      {"CAFE TORRADO E MOIDO TRADICIONAL SERRA AZUL 500G", 1}, {"MACARRAO ESPAGUETE COM OVOS NONNA ROSA 500G", 2},
      {"SAL REFINADO IODADO MAR AZUL 1KG", 1}, {"FARINHA DE TRIGO TIPO 1 TRIGO DE OURO 1KG", 1},
      {"EXTRATO DE TOMATE QUINTAL 340G", 2}}},
    {Limpeza, "KIT LIMPEZA CASA LIMPA",
     {{"DETERGENTE LIQUIDO NEUTRO LIMPA BEM 500ML", 3}, {"AGUA SANITARIA CLARIL 2L", 1},
      {"DESINFETANTE LAVANDA PERFUMAX 2L", 1}, {"ESPONJA DUPLA FACE BRILHO PCT C/3", 1},
      {"SABAO EM PO MULTIACAO LIMPA BEM 800G", 1}}},
    {Ferragens, "KIT FERRAMENTAS BASICO",
     {{"MARTELO UNHA CABO MADEIRA FORTEX 27MM", 1}, {"CHAVE DE FENDA FORTEX 3/16X6", 1},
      {"ALICATE UNIVERSAL ISOLADO FORTEX 8 POL", 1}, {"TRENA EMBORRACHADA FORTEX 5M", 1},
      {"FITA ISOLANTE ISOLAX 20M", 1}}},
};

// A few lines the store stopped selling: kept, marked deleted.
const char* const deletedRows[] = {
    "BISCOITO RECHEADO CHOCOLATE GULOSO 130G",
    "NECTAR DE PESSEGO POMAR 1L",
    "LIMPADOR MULTIUSO BRILHO 500ML",
    "CADEADO LATONADO SEGURAX 45MM",
};

// Returned by demoNewItems; its NCM codes are also collected in addNcms, so their rows enter the
// catalogue even though no stem product uses them, e.g. 82022000.
const NewItem newItemRows[] = {
    {0, QStringLiteral("BISCOITO DE POLVILHO SALGADO 100G"), QStringLiteral("UN"), QStringLiteral("19059090"), {}, 3.10, false},
    {0, QStringLiteral("TEMPERO COMPLETO SEM PIMENTA 300G"), QStringLiteral("UN"), QStringLiteral("21039021"), {}, 2.80, true},
    {0, QStringLiteral("GRAO DE BICO TIPO 1 500G"), QStringLiteral("UN"), QStringLiteral("07132090"), {}, 7.90, false},
    {1, QStringLiteral("BEBIDA ISOTONICA TANGERINA 500ML"), QStringLiteral("UN"), QStringLiteral("22029900"), QStringLiteral("0301500"), 3.70, false},
    {1, QStringLiteral("CHA GELADO SABOR LIMAO 1,5L"), QStringLiteral("UN"), QStringLiteral("22029900"), {}, 4.30, false},
    {1, QStringLiteral("AGUA DE COCO INTEGRAL 1L"), QStringLiteral("UN"), QStringLiteral("20098990"), {}, 7.60, false},
    {1, QStringLiteral("REFRIGERANTE TUBAINA 2L"), QStringLiteral("UN"), QStringLiteral("22021000"), QStringLiteral("0301100"), 3.60, false},
    {2, QStringLiteral("LIMPA VIDROS COM ALCOOL 500ML"), QStringLiteral("UN"), QStringLiteral("34025000"), {}, 4.20, false},
    {2, QStringLiteral("SABAO LIQUIDO PARA ROUPAS 3L"), QStringLiteral("UN"), QStringLiteral("34025000"), {}, 18.90, false},
    {2, QStringLiteral("LUSTRA MOVEIS LAVANDA 200ML"), QStringLiteral("UN"), QStringLiteral("34059000"), {}, 5.40, true},
    {2, QStringLiteral("TIRA MANCHAS EM PO 450G"), QStringLiteral("UN"), QStringLiteral("34025000"), {}, 9.80, false},
    {3, QStringLiteral("PARAFUSO SEXTAVADO ROSCA SOBERBA 1/4X50 C/50"), QStringLiteral("CX"), QStringLiteral("73181500"), {}, 18.50, false},
    {3, QStringLiteral("SERROTE PROFISSIONAL 20 POL"), QStringLiteral("UN"), QStringLiteral("82022000"), {}, 32.00, false},
    {3, QStringLiteral("NIVEL DE ALUMINIO 12 POL"), QStringLiteral("UN"), QStringLiteral("90158090"), {}, 21.00, false},
    {3, QStringLiteral("ARAME GALVANIZADO N 18"), QStringLiteral("KG"), QStringLiteral("72172090"), {}, 19.00, true},
    {3, QStringLiteral("ESPATULA DE ACO 8CM"), QStringLiteral("UN"), QStringLiteral("82055900"), {}, 7.20, false},
};

// Latin-1 conversion for the ASCII table strings.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

struct Size {
    QString label;
    double factor = 1;
};

// Parses a sizes string into labels and factors. An empty string splits into one empty part,
// giving a single Size with an empty label and factor 1, which base then drops from the
// description.
QList<Size> sizesOf(const char* text)
{
    QList<Size> out;
    for (const QString& part : s(text).split(QLatin1Char('|'))) {
        // Splitting at the last '=' keeps labels whole; a part without '=' keeps factor 1. Factors
        // use a dot while labels may hold commas, e.g. 1,5L=1.9 gives label 1,5L and factor 1.9.
        const qsizetype eq = part.lastIndexOf(QLatin1Char('='));
        out << (eq < 0 ? Size{part, 1} : Size{part.left(eq), part.mid(eq + 1).toDouble()});
    }
    return out;
}

// Rounds to the nearest whole cent, so 4.2 gives 420 even though 4.2 * 100 is not exact in binary.
qint64 cents(double value)
{
    return std::llround(value * 100);
}

// Shelf prices end in ,x9.
double shelfPrice(double cost, int marginPercent)
{
    // raw is the cost plus the margin; the price is then raised to the next ten-cent step and one
    // cent is taken off. Cost 4.20 at 30 % gives raw 5.46, ceil(54.6) is 55, 550 - 1 is 549, so
    // 5.49. A raw price already on a step, like 5.50, gives 5.49, and the 1e-9 stops binary error
    // just above 55 from climbing to 56.
    const double raw = cost * (100 + marginPercent) / 100;
    return (std::ceil(raw * 10 - 1e-9) * 10 - 1) / 100;
}

// Expects twelve digits and appends the digit digitoean returns for them, giving thirteen
// characters.
QString gtinFrom(const QString& twelve)
{
    return twelve + digitoean(twelve);
}

// Makers' references: the brand's first three letters and a number.
QString makerRef(const QString& marca, int codigo)
{
    // Product 42 of brand FORTEX gives FOR-, then zeros(1042, 4); QString::left returns brands
    // shorter than three letters whole.
    return marca.left(3) + QLatin1Char('-') + zeros(1000 + codigo, 4);
}

// Holds all mutable state of one catalogue build. It keeps a reference to the suppliers list, so
// the list must outlive it; demoCatalogue uses a Builder only within the call.
class Builder {
public:
    // A constant seed, so every Builder starts its draws from the same state.
    explicit Builder(const QList<Party>& suppliers) : suppliers_(suppliers), random_(19790328) {}

    Catalogue build()
    {
        // Order matters: kits look members up by description, so stems come first; markDeleted
        // looks up stem products; addNcms runs last so it sees every product's NCM and can copy
        // IPI onto kits too.
        addGroups();
        for (const StemRow& stem : stemRows)
            addStem(stem);
        for (const KitRow& kit : kitRows)
            addKit(kit);
        markDeleted();
        addNcms();
        return catalogue_;
    }

private:
    // Group codes are handed out 1, 2, ... in table order, matching GroupCode.
    void addGroups()
    {
        int codigo = 0;
        for (const GroupRow& g : groupRows)
            catalogue_.groups << Group{++codigo, s(g.descricao)};
    }

    // Yields brands times sizes products. An empty brands string splits into one empty brand,
    // giving one unbranded product per size; ARROZ BRANCO TIPO 1 with three brands and two sizes
    // yields six products.
    void addStem(const StemRow& stem)
    {
        const QStringList brands = s(stem.brands).split(QLatin1Char('|'));
        const QList<Size> sizes = sizesOf(stem.sizes);
        for (const QString& marca : brands) {
            // One cost per brand, drawn in cents, so the sizes of one brand stay proportional
            // through their factors while brands differ.
            const double brandCost = random_.between(cents(stem.costLow), cents(stem.costHigh)) / 100.0;
            for (qsizetype i = 0; i < sizes.size(); ++i) {
                Product p = base(stem, marca, sizes.at(i), brandCost);
                // The same kind and size from another brand is its alternative.
                if (brands.size() > 1)
                    p.similar = similarGroup(QString::fromLatin1(stem.name) + sizes.at(i).label);
                catalogue_.products << p;
            }
        }
    }

    // Fills one product from its stem, brand and size. The margin, stock, identification and age
    // draws happen in that order, so adding or removing a draw shifts the values of every later
    // product.
    Product base(const StemRow& stem, const QString& marca, const Size& size, double brandCost)
    {
        const GroupRow& g = groupRows[stem.group - 1];
        Product p;
        // codigo is the product's position plus one; product(), markDeleted and the kit codes rely
        // on codes never skipping.
        p.codigo = catalogue_.products.size() + 1;
        p.grupo = stem.group;
        QStringList words{s(stem.name), marca, size.label};
        // Drops the empty brand or empty label, so an unbranded, unsized row gives just its name
        // without stray spaces.
        words.removeAll(QString());
        p.descricao = words.join(QLatin1Char(' '));
        p.un = s(stem.un);
        p.marca = marca;
        p.ncm = s(stem.ncm);
        p.cest = s(stem.cest);
        p.codigoAnp = s(stem.anp);
        // Scale items need unit KG in a group with shelf life: PAO FRANCES qualifies, while PREGO
        // COM CABECA is sold by KG in FERRAGENS, which has none, and does not.
        p.balanca = p.un == QLatin1String("KG") && g.validade > 0;
        p.validade = g.validade;
        // Copies the group's supplier index; -1 leaves the product without a supplier for
        // identify.
        p.supplier = g.supplier;
        // Cost is the brand cost times the size factor, rounded to cents: a brand cost of 5.00 for
        // the 5KG size at factor 4.7 gives 23.50.
        p.custo = std::round(brandCost * size.factor * 100) / 100;
        p.venda = shelfPrice(p.custo, random_.between(g.marginLow, g.marginHigh));
        stock(p, g);
        identify(p, g);
        p.daysSinceUpdate = random_.between(0, 120);
        return p;
    }

    // Draws minimum, average and on-hand quantity; chance(15) decides whether the quantity is
    // drawn under the minimum.
    void stock(Product& p, const GroupRow& g)
    {
        p.minimo = random_.between(g.minimoLow, g.minimoHigh);
        p.medio = p.minimo * random_.between(2, 3);
        const int minimo = static_cast<int>(p.minimo);
        const bool belowMinimum = random_.chance(15);
        // Otherwise the quantity is drawn by between from the minimum up to twice the average.
        const int units = belowMinimum ? random_.below(minimo) : random_.between(minimo, static_cast<int>(p.medio) * 2);
        // Goods sold by weight have grams in stock.
        p.qtde = p.un == QLatin1String("KG") ? units + random_.below(1000) / 1000.0 : units;
    }

    // Sets ref, barra, ref3 and ref4 and may flag fromInvoice; later steps can overwrite what
    // earlier ones set.
    void identify(Product& p, const GroupRow& g)
    {
        // Per-group counter shared with addKit, so kits continue the reference numbering of their
        // group.
        const int inGroup = ++perGroup_[p.grupo];
        // Null for groups with supplier -1, such as PADARIA and GAS E CARVAO.
        const Party* supplier = p.supplier >= 0 ? &suppliers_.at(p.supplier) : nullptr;
        p.ref = s(g.tag) + zeros(inGroup, 4);
        // Scale and unbranded items get a short code built from their codigo instead of a GTIN.
        if (p.balanca || p.marca.isEmpty()) {
            p.barra = zeros(p.codigo, 4);  // the scale's item code
        } else if (supplier && supplier->codeWidth > 0 && ++perSupplier_[p.supplier] % 9 == 4) {
            // Came in once on an invoice without GTIN and was registered from it.
            p.fromInvoice = true;
            // perSupplier_ counts only branded, non-scale products of suppliers with codeWidth
            // above 0, because its increment sits after the short-circuited tests; the 4th, 13th,
            // 22nd and so on such product takes this branch.
            p.barra = internalProductCode(p.codigo);
            // The ref becomes the supplier's own code, so this product carries no store tag.
            p.ref = supplierCodeOf(*supplier, p);
        } else {
            // 789, the brand number and the item number form the twelve digits before the check
            // digit; the first brand reaching here, on its first item, uses 789, 3000 and 10000.
            p.barra = gtinFrom(QStringLiteral("789") + zeros(brandCompany(p.marca), 4) + zeros(nextItem(p.marca), 5));
        }
        // Suppliers with codeWidth 0 replace ref with a maker reference, whatever the branches
        // above set.
        if (supplier && supplier->codeWidth == 0)
            p.ref = makerRef(p.marca, p.codigo);
        // Only when the product did not already take the supplier code as ref. chance(55) is drawn
        // only after the first tests pass, so these draws depend on the earlier branches.
        if (supplier && supplier->codeWidth > 0 && !p.fromInvoice && random_.chance(55))
            p.ref4 = supplierCodeOf(*supplier, p);
        // Depends only on the group's secondSupplier, not on the primary supplier or the barcode
        // branch.
        if (g.secondSupplier >= 0 && random_.chance(30))
            p.ref3 = supplierCodeOf(suppliers_.at(g.secondSupplier), p);
    }


    // Gives each new brand the next number of 3000, 3007, 3014 and so on in the order brands first
    // reach the GTIN branch, and the same number afterwards.
    int brandCompany(const QString& marca)
    {
        if (!companies_.contains(marca))
            companies_.insert(marca, 3000 + 7 * companies_.size());
        return companies_.value(marca);
    }

    // Per-brand item numbers 10000, 10013, 10026 and so on; with distinct brand numbers, no GTIN
    // repeats within a build.
    int nextItem(const QString& marca) { return 10000 + 13 * items_[marca]++; }

    // Numbers each distinct name-plus-label key in first-seen order; every brand of one kind and
    // size shares that number, e.g. both brands of ARROZ PARBOILIZADO TIPO 1 in 1KG.
    QString similarGroup(const QString& key)
    {
        if (!similar_.contains(key))
            similar_.insert(key, similar_.size() + 1);
        return zeros(similar_.value(key), 6);
    }

    // Linear search by exact description over the products built so far; a missing name throws
    // StoreError, so a renamed stem makes the build fail instead of yielding a broken kit or a
    // wrong deletion.
    const Product& byDescription(const char* descricao) const
    {
        for (const Product& p : catalogue_.products)
            if (p.descricao == QLatin1String(descricao))
                return p;
        throw StoreError(QStringLiteral("Produto de demonstração inexistente: %1").arg(s(descricao)));
    }

    // Builds one kit product after its members exist. The kit's code follows the current list
    // size, and each member becomes a KitLine that points at the kit's and the member's codes.
    void addKit(const KitRow& row)
    {
        const GroupRow& g = groupRows[row.group - 1];
        Product kit;
        kit.codigo = catalogue_.products.size() + 1;
        kit.grupo = row.group;
        kit.kit = true;
        kit.descricao = s(row.descricao);
        kit.un = QStringLiteral("UN");
        kit.ref = s(g.tag) + zeros(++perGroup_[row.group], 4);
        // 2 and zeros(codigo, 11) give the twelve digits before gtinFrom's check digit.
        kit.barra = gtinFrom(QStringLiteral("2") + zeros(kit.codigo, 11));  // in-store code
        double venda = 0;
        for (const KitRow::Member& m : row.members) {
            // Stops at the first zero-initialised member; CESTA BASICA ESPERANCA fills all nine
            // slots, so its loop runs to the end of the array.
            if (!m.descricao)
                break;
            const Product& member = byDescription(m.descricao);
            // The kit takes the NCM of its first member.
            if (kit.ncm.isEmpty())
                kit.ncm = member.ncm;
            // Cost and full price add each member's value times its quantity.
            kit.custo += member.custo * m.qtde;
            venda += member.venda * m.qtde;
            catalogue_.kitLines << KitLine{kit.codigo, member.codigo, m.qtde};
        }
        kit.custo = std::round(kit.custo * 100) / 100;
        // Members worth 100.00 at shelf price give 95.0 after the discount, floored to ten cents,
        // then 94.99.
        kit.venda = std::floor(venda * 0.95 * 10) / 10 - 0.01;  // cheaper than the parts bought one by one
        kit.minimo = 2;
        kit.medio = 5;
        // Kits draw only quantity and age, after all their members' draws.
        kit.qtde = random_.between(3, 12);
        kit.daysSinceUpdate = random_.between(0, 30);
        catalogue_.products << kit;
    }

    // Deleted products stay in the list, so codes and kit lines remain valid; only their flag and
    // stock change.
    void markDeleted()
    {
        for (const char* descricao : deletedRows) {
            const int codigo = byDescription(descricao).codigo;
            // Indexing by codigo - 1 works because codigo equals position plus one.
            Product& p = catalogue_.products[codigo - 1];
            p.apagado = true;
            p.qtde = 0;
        }
    }

    // Keeps, in ncmRows order, the entries used by any product or new item, then copies each
    // product's IPI from its entry; a product whose NCM is absent keeps its ipi unchanged.
    void addNcms()
    {
        QSet<QString> used;
        for (const Product& p : catalogue_.products)
            used << p.ncm;
        for (const NewItem& item : newItemRows)
            used << item.ncm;
        for (const NcmRow& row : ncmRows)
            if (used.contains(s(row.ncm)))
                catalogue_.ncms << Ncm{s(row.ncm), s(row.descricao), s(row.cest), row.icms, row.mva, row.ipi};
        for (Product& p : catalogue_.products)
            if (const Ncm* n = catalogue_.ncm(p.ncm))
                p.ipi = n->ipi;
    }

    const QList<Party>& suppliers_;
    Random random_;
    Catalogue catalogue_;
    // Running reference count per group code, shared by products and kits.
    QHash<int, int> perGroup_;
    // Count per supplier index that selects every ninth eligible product as registered from an
    // invoice.
    QHash<int, int> perSupplier_;
    // Brand number per brand, assigned by brandCompany.
    QHash<QString, int> companies_;
    // Items issued so far per brand, read by nextItem.
    QHash<QString, int> items_;
    // Number per name-plus-label key, assigned by similarGroup.
    QHash<QString, int> similar_;
};

}  // namespace

// Looks a product up by position: codes from 1 to the product count are valid, and anything else,
// including 0 or a negative code, gives null.
const Product* Catalogue::product(int codigo) const
{
    return codigo >= 1 && codigo <= products.size() ? &products.at(codigo - 1) : nullptr;
}

// Linear search by exact code; null when no entry matches.
const Ncm* Catalogue::ncm(const QString& code) const
{
    for (const Ncm& n : ncms)
        if (n.ncm == code)
            return &n;
    return nullptr;
}

// Derives the code from the product code, so a product and supplier always give the same code:
// product 5 passes 1015 to supplierCode.
QString supplierCodeOf(const Party& supplier, const Product& product)
{
    return supplierCode(supplier, 1000 + 3 * product.codigo);
}

// Each call builds with a new Builder, starting from the same seed.
Catalogue demoCatalogue(const QList<Party>& suppliers)
{
    return Builder(suppliers).build();
}

// Returns a copy of the whole new-item table.
QList<NewItem> demoNewItems()
{
    return QList<NewItem>(std::begin(newItemRows), std::end(newItemRows));
}

// 7899871 and zeros(n, 5) give the twelve digits before the check digit only while n stays below
// 100000.
QString freshGtin(int n)
{
    return gtinFrom(QStringLiteral("7899871") + zeros(n, 5));
}

}  // namespace demo
