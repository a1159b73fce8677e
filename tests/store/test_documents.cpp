/*
 * Table-driven checks of the Brazilian document validators and formatters: CPF, CNPJ including its
 * alphanumeric form, state registrations (IE) for each state, CEP and GTIN. Most rows give a text
 * and its expected formatted result, where an empty expected text means invalid. Each row compares
 * validadocumento's DocumentCheck with the single-purpose validate and format functions, so all of
 * them must agree. Two generated suites spoil known-good registrations, one with listed near
 * misses and one by trying every other digit at a check-digit position. A last suite feeds junk
 * input to every type and every state.
 */
#include "store/documents/DocumentValidator.h"

#include <QtTest>

using namespace store::documents;

namespace {

// One valid registration per state, bare, with the position of a check digit.
struct KnownRegistration {
    // State code, given as upper-case text here.
    const char* uf;
    // The registration with no punctuation, which validateIe must accept as it stands.
    const char* ie;
    // Zero-based index into ie of one check digit. States with two check digits, such as MG and
    // SP, appear twice, once for each digit.
    int checkAt;
};

// Each entry must itself be valid, because everyOtherCheckDigitFails checks that before spoiling
// it.
const KnownRegistration knownRegistrations[] = {
    {"AC", "0100482300112", 12},   {"AL", "240000048", 8},       {"AM", "041171616", 8},
    {"AP", "030123459", 8},        {"AP", "030170071", 8},       {"BA", "12345663", 7},
    {"BA", "61234557", 6},         {"BA", "123456748", 7},       {"BA", "162345651", 8},
    {"CE", "060000015", 8},        {"DF", "0730000100109", 12},  {"ES", "999999990", 8},
    {"GO", "109876547", 8},        {"GO", "101031051", 8},       {"MA", "120000385", 8},
    {"MG", "0623079040081", 11},   {"MG", "0623079040081", 12},  {"MS", "285711776", 8},
    {"MT", "00130000019", 10},     {"MT", "135472806", 8},       {"PA", "159999995", 8},
    {"PB", "060000015", 8},        {"PE", "032141840", 7},       {"PE", "18100100000049", 13},
    {"PI", "012345679", 8},        {"PR", "1234567850", 8},      {"RJ", "99999993", 7},
    {"RN", "200400401", 8},        {"RN", "2000400400", 9},      {"RO", "101625213", 8},
    {"RO", "00000000625213", 13},  {"RR", "240066281", 8},       {"RS", "2243658792", 9},
    {"SC", "251040852", 8},        {"SE", "271234563", 8},       {"SP", "110042490114", 8},
    {"SP", "110042490114", 11},    {"SP", "P011004243002", 9},   {"TO", "29010227836", 10},
    {"TO", "290227836", 8},
};

// A registration of each state spoiled three ways: one digit changed, one digit too
// many, a letter in place of a digit.
struct NearMisses {
    const char* uf;
    // One body digit changed, so the check digit no longer matches.
    const char* wrongDigit;
    // One digit appended at the end, so the length is wrong for the state.
    const char* extraDigit;
    // An X in place of one digit.
    const char* letter;
};

// Each row gives three invalid texts per state, and formataie must return every one unchanged.
const NearMisses nearMisses[] = {
    {"AC", "0100483300112", "01004823001120", "010048X300112"},
    {"AL", "240010048", "2400000480", "2400X0048"},
    {"AM", "041181616", "0411716160", "0411X1616"},
    {"AP", "030133459", "0301234590", "0301X3459"},
    {"BA", "123466748", "1234567480", "1234X6748"},
    {"CE", "060010015", "0600000150", "0600X0015"},
    {"DF", "0730001100109", "07300001001090", "073000X100109"},
    {"ES", "999909990", "9999999900", "9999X9990"},
    {"GO", "109886547", "1098765470", "1098X6547"},
    {"MA", "120010385", "1200003850", "1200X0385"},
    {"MG", "0623070040081", "06230790400810", "062307X040081"},
    {"MS", "285721776", "2857117760", "2857X1776"},
    {"MT", "00130100019", "001300000190", "00130X00019"},
    {"PA", "159909995", "1599999950", "1599X9995"},
    {"PB", "060010015", "0600000150", "0600X0015"},
    {"PE", "18100101000049", "181001000000490", "1810010X000049"},
    {"PI", "012355679", "0123456790", "0123X5679"},
    {"PR", "1234577850", "12345678500", "12345X7850"},
    {"RJ", "99990993", "999999930", "9999X993"},
    {"RN", "2000410400", "20004004000", "20004X0400"},
    {"RO", "00000001625213", "000000006252130", "0000000X625213"},
    {"RR", "240076281", "2400662810", "2400X6281"},
    {"RS", "2243668792", "22436587920", "22436X8792"},
    {"SC", "251050852", "2510408520", "2510X0852"},
    {"SE", "271244563", "2712345630", "2712X4563"},
    {"SP", "110042590114", "1100424901140", "110042X90114"},
    {"TO", "29010327836", "290102278360", "29010X27836"},
};

// All 27 state codes, used to show that junk input fails under every state's rule.
const char* const allStates[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                 "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                 "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

}  // namespace

class TestDocuments : public QObject {
    Q_OBJECT

private slots:
    // Each _data function fills the table that the slot of the same name reads through QFETCH.
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void cpfCnpjFormatting_data();
    void cpfCnpjFormatting();
    void somentedocumentoKeepsCnpjLetters();
    void partyDocument_data();
    void partyDocument();
    void stateRegistration_data();
    void stateRegistration();
    void nearMissesAreInvalid_data();
    void nearMissesAreInvalid();
    void everyOtherCheckDigitFails_data();
    void everyOtherCheckDigitFails();
    void formataieLeavesInvalidAsReceived_data();
    void formataieLeavesInvalidAsReceived();
    void cep_data();
    void cep();
    void gtin_data();
    void gtin();
    void wrongInputIsInvalidForEveryType_data();
    void wrongInputIsInvalidForEveryType();
};

void TestDocuments::cpf_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatted");  // empty: invalid

    QTest::newRow("bare") << "52998224725" << "529.982.247-25";
    QTest::newRow("punctuated") << "529.982.247-25" << "529.982.247-25";
    // Blanks around the number are trimmed, while an inner blank (a later row) makes the text
    // invalid.
    QTest::newRow("surrounding blanks") << " 529.982.247-25 " << "529.982.247-25";
    QTest::newRow("leading zero") << "01234567890" << "012.345.678-90";
    QTest::newRow("first check digit wrong") << "52998224735" << "";
    QTest::newRow("second check digit wrong") << "52998224726" << "";
    QTest::newRow("body digit wrong") << "52998234725" << "";
    // A number made of one repeated digit is refused, including all zeros written with
    // punctuation.
    QTest::newRow("repeated ones") << "11111111111" << "";
    QTest::newRow("repeated zeros") << "000.000.000-00" << "";
    QTest::newRow("repeated nines") << "99999999999" << "";
    QTest::newRow("digit too many") << "529982247250" << "";
    QTest::newRow("digit too few") << "5299822472" << "";
    QTest::newRow("letter") << "5299822A725" << "";
    QTest::newRow("inner blank") << "529 982 247 25" << "";
    QTest::newRow("empty") << "" << "";
}

void TestDocuments::cpf()
{
    QFETCH(QString, value);
    QFETCH(QString, formatted);
    // The results must agree: valid exactly when a formatted text is expected, and the message
    // empty exactly when valid.
    const DocumentCheck check = validadocumento(docCPF, value);
    QCOMPARE(check.valid, !formatted.isEmpty());
    QCOMPARE(validateCpf(value), !formatted.isEmpty());
    QCOMPARE(check.formatted, formatted);
    QCOMPARE(check.message.isEmpty(), check.valid);
}

void TestDocuments::cnpj_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatted");  // empty: invalid

    // In these rows a valid CNPJ always comes out in the 2.3.3/4-2 layout, whether it was given
    // bare or punctuated.
    QTest::newRow("bare") << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("punctuated") << "11.222.333/0001-81" << "11.222.333/0001-81";
    QTest::newRow("branch") << "11222333000262" << "11.222.333/0002-62";
    QTest::newRow("first check digit wrong") << "11222333000191" << "";
    QTest::newRow("second check digit wrong") << "11222333000182" << "";
    QTest::newRow("body digit wrong") << "11222334000181" << "";
    QTest::newRow("repeated zeros") << "00000000000000" << "";
    QTest::newRow("repeated ones") << "11.111.111/1111-11" << "";
    QTest::newRow("digit too many") << "112223330001810" << "";
    QTest::newRow("digit too few") << "1122233300018" << "";
    // Alphanumeric CNPJ: the Receita Federal's own example, and others built by its rule.
    QTest::newRow("alphanumeric published") << "12.ABC.345/01DE-35" << "12.ABC.345/01DE-35";
    QTest::newRow("alphanumeric bare") << "12ABC34501DE35" << "12.ABC.345/01DE-35";
    QTest::newRow("alphanumeric all letters") << "ZZTOPXYWABCD56" << "ZZ.TOP.XYW/ABCD-56";
    QTest::newRow("alphanumeric lower case") << "12abc34501de35" << "";
    QTest::newRow("alphanumeric letter swapped") << "12ABD34501DE35" << "";
    QTest::newRow("alphanumeric check digit wrong") << "12ABC34501DE36" << "";
    QTest::newRow("letter as check digit") << "12ABC34501DE3A" << "";
    QTest::newRow("symbol") << "12AB#34501DE35" << "";
    QTest::newRow("empty") << "" << "";
}

void TestDocuments::cnpj()
{
    QFETCH(QString, value);
    QFETCH(QString, formatted);
    const DocumentCheck check = validadocumento(docCNPJ, value);
    QCOMPARE(check.valid, !formatted.isEmpty());
    QCOMPARE(validateCnpj(value), !formatted.isEmpty());
    QCOMPARE(check.formatted, formatted);
}

void TestDocuments::cpfCnpjFormatting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cnpj digits") << "cnpj" << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("cnpj already punctuated") << "cnpj" << "11.222.333/0001-81" << "11.222.333/0001-81";
    // formatacnpj left-pads a short digit string with zeros to fourteen before punctuating, so
    // "191" becomes 00.000.000/0001-91. A text that is too long, or short with letters, comes back
    // as given.
    QTest::newRow("cnpj lost leading zeros") << "cnpj" << "191" << "00.000.000/0001-91";
    QTest::newRow("cnpj alphanumeric") << "cnpj" << "12ABC34501DE35" << "12.ABC.345/01DE-35";
    QTest::newRow("cnpj too long kept") << "cnpj" << "112223330001810" << "112223330001810";
    QTest::newRow("cnpj short with letters kept") << "cnpj" << "12ABC" << "12ABC";
    QTest::newRow("cnpj empty") << "cnpj" << "" << "";
    QTest::newRow("cpf digits") << "cpf" << "52998224725" << "529.982.247-25";
    // A ten-digit CPF is padded to eleven, while one with a letter or too many digits is left as
    // it was.
    QTest::newRow("cpf lost leading zero") << "cpf" << "1234567890" << "012.345.678-90";
    QTest::newRow("cpf with letter kept") << "cpf" << "5299822A725" << "5299822A725";
    QTest::newRow("cpf too long kept") << "cpf" << "529982247250" << "529982247250";
}

void TestDocuments::cpfCnpjFormatting()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(kind == QLatin1String("cnpj") ? formatacnpj(value) : formatacpf(value), expected);
}

void TestDocuments::somentedocumentoKeepsCnpjLetters()
{
    // bareDocument drops punctuation and blanks and keeps upper-case letters, but lower-case
    // letters are dropped too, so " ab-12 " leaves only 12.
    QCOMPARE(bareDocument(QStringLiteral("12.ABC.345/01DE-35")), QStringLiteral("12ABC34501DE35"));
    QCOMPARE(bareDocument(QStringLiteral("529.982.247-25")), QStringLiteral("52998224725"));
    QCOMPARE(bareDocument(QStringLiteral(" ab-12 ")), QStringLiteral("12"));
}

void TestDocuments::partyDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // The untyped overload accepts a text that is empty once punctuation is removed. Otherwise the
    // text must be a valid CPF or CNPJ, so twelve digits, or eleven characters with a letter,
    // fail.
    QTest::newRow("empty passes") << "" << true;
    QTest::newRow("only punctuation passes") << "../-" << true;
    QTest::newRow("cpf") << "529.982.247-25" << true;
    QTest::newRow("cpf wrong") << "529.982.247-26" << false;
    QTest::newRow("cpf repeated") << "111.111.111-11" << false;
    QTest::newRow("cnpj") << "11.222.333/0001-81" << true;
    QTest::newRow("cnpj wrong") << "11.222.333/0001-80" << false;
    QTest::newRow("cnpj alphanumeric") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("twelve digits") << "112223330001" << false;
    QTest::newRow("eleven with a letter") << "5299822A725" << false;
}

void TestDocuments::partyDocument()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(validadocumento(text), valid);
}

void TestDocuments::stateRegistration_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ie");
    QTest::addColumn<QString>("formatted");  // empty: invalid

    // Published examples of each state's rule are marked "published"; the others were
    // worked out by hand from the rule.
    QTest::newRow("AC published") << "AC" << "01.004.823/001-12" << "01.004.823/001-12";
    QTest::newRow("AC") << "AC" << "0152601815938" << "01.526.018/159-38";
    // Rows named "must start" change the leading digits that the state requires and expect the
    // number to be refused.
    QTest::newRow("AC must start 01") << "AC" << "0252601815900" << "";

    // Not every state adds punctuation. AL keeps the bare text, and AP and MA drop the punctuation
    // they were given.
    QTest::newRow("AL published") << "AL" << "240000048" << "240000048";
    QTest::newRow("AL micro-firm") << "AL" << "248960300" << "248960300";
    QTest::newRow("AL unknown company type") << "AL" << "241000041" << "";

    QTest::newRow("AM published") << "AM" << "04.117.161-6" << "04.117.161-6";
    QTest::newRow("AM") << "AM" << "048194824" << "04.819.482-4";

    QTest::newRow("AP published") << "AP" << "03.012.345-9" << "030123459";
    // AP's check digit depends on which numeric range the body falls in, and these rows cover each
    // range with the remainder case named in the row.
    QTest::newRow("AP p=5 result 11") << "AP" << "030000020" << "030000020";
    QTest::newRow("AP p=9 result 11 gives d=1") << "AP" << "030170071" << "030170071";
    QTest::newRow("AP p=9 result 11 is not 0") << "AP" << "030170070" << "";
    QTest::newRow("AP p=9 result 10") << "AP" << "030170020" << "030170020";
    QTest::newRow("AP p=0 result 11") << "AP" << "030190290" << "030190290";
    QTest::newRow("AP below first range") << "AP" << "030000000" << "";
    QTest::newRow("AP must start 03") << "AP" << "040123456" << "";

    // BA numbers have eight or nine digits and use modulo 10 or 11. A number whose leading digits
    // call for modulo 11 is refused when its check digits were computed modulo 10.
    QTest::newRow("BA 8 modulo 10 published") << "BA" << "123456-63" << "123456-63";
    QTest::newRow("BA 8 modulo 11 published") << "BA" << "612345-57" << "612345-57";
    QTest::newRow("BA 8 modulo 11 read as modulo 10") << "BA" << "61234518" << "";
    // A leading zero is kept, and the text is split before the two check digits.
    QTest::newRow("BA 8 leading zero") << "BA" << "06579760" << "065797-60";
    QTest::newRow("BA 9 modulo 10 published") << "BA" << "1234567-48" << "1234567-48";
    QTest::newRow("BA 9 modulo 11 published") << "BA" << "1623456-51" << "1623456-51";
    QTest::newRow("BA 9 second digit 9") << "BA" << "098955568" << "0989555-68";

    QTest::newRow("CE published") << "CE" << "06000001-5" << "06000001-5";
    QTest::newRow("CE") << "CE" << "061471046" << "06147104-6";

    QTest::newRow("DF published") << "DF" << "07300001001-09" << "07300001001-09";
    QTest::newRow("DF") << "DF" << "0775291703433" << "07752917034-33";
    QTest::newRow("DF must start 07") << "DF" << "0175291703400" << "";

    QTest::newRow("ES published") << "ES" << "99999999-0" << "99999999-0";
    QTest::newRow("ES") << "ES" << "088426840" << "08842684-0";

    QTest::newRow("GO published") << "GO" << "10.987.654-7" << "10.987.654-7";
    QTest::newRow("GO 20") << "GO" << "206859953" << "20.685.995-3";
    // GO's handling of remainder 1 differs inside and past a number range, and the base 11094402
    // accepts both 0 and 1 as its check digit.
    QTest::newRow("GO in range remainder 1") << "GO" << "101031051" << "10.103.105-1";
    QTest::newRow("GO in range remainder 1 not 0") << "GO" << "101031050" << "";
    QTest::newRow("GO past range remainder 1") << "GO" << "101200030" << "10.120.003-0";
    QTest::newRow("GO past range remainder 1 not 1") << "GO" << "101200031" << "";
    QTest::newRow("GO 11094402 with 0") << "GO" << "110944020" << "11.094.402-0";
    QTest::newRow("GO 11094402 with 1") << "GO" << "110944021" << "11.094.402-1";
    QTest::newRow("GO 11094402 with 2") << "GO" << "110944022" << "";
    QTest::newRow("GO must start 10 11 15 20-29") << "GO" << "129876542" << "";

    QTest::newRow("MA published") << "MA" << "12.000.038-5" << "120000385";
    QTest::newRow("MA") << "MA" << "126666172" << "126666172";
    QTest::newRow("MA must start 12") << "MA" << "130000388" << "";

    QTest::newRow("MG published") << "MG" << "062.307.904/0081" << "062.307.904/0081";
    // MG has two check digits at the end and comes out in the 3.3.3/4 layout.
    QTest::newRow("MG") << "MG" << "8222310008332" << "822.231.000/8332";
    QTest::newRow("MG first digit 0") << "MG" << "2159010928180" << "215.901.092/8180";

    QTest::newRow("MS") << "MS" << "285711776" << "28571177-6";
    QTest::newRow("MS must start 28") << "MS" << "295711779" << "";

    QTest::newRow("MT published") << "MT" << "0013000001-9" << "0013000001-9";
    // MT pads a nine-digit number with leading zeros to eleven digits before checking, but eight
    // digits are too short.
    QTest::newRow("MT written without zeros") << "MT" << "13.547.280-6" << "0013547280-6";
    QTest::newRow("MT") << "MT" << "01324156780" << "0132415678-0";
    QTest::newRow("MT too short") << "MT" << "13547286" << "";

    QTest::newRow("PA published") << "PA" << "15-999999-5" << "15-999999-5";
    QTest::newRow("PA") << "PA" << "153633875" << "15-363387-5";
    QTest::newRow("PA must start 15") << "PA" << "169999998" << "";

    QTest::newRow("PB published") << "PB" << "06000001-5" << "06000001-5";
    QTest::newRow("PB") << "PB" << "163957550" << "16395755-0";

    // PE accepts two forms: nine digits with two check digits, or fourteen digits with one, each
    // with its own layout.
    QTest::newRow("PE eFisco published") << "PE" << "0321418-40" << "0321418-40";
    QTest::newRow("PE eFisco") << "PE" << "537990704" << "5379907-04";
    QTest::newRow("PE CACEPE published") << "PE" << "18.1.001.0000004-9" << "18.1.001.0000004-9";
    QTest::newRow("PE CACEPE real") << "PE" << "1818310338152-6" << "18.1.831.0338152-6";
    QTest::newRow("PE CACEPE real bare") << "PE" << "18119003256336" << "18.1.190.0325633-6";

    QTest::newRow("PI published") << "PI" << "012345679" << "012345679";
    QTest::newRow("PI") << "PI" << "192001825" << "192001825";

    QTest::newRow("PR published") << "PR" << "123.45678-50" << "123.45678-50";
    QTest::newRow("PR") << "PR" << "9048395403" << "904.83954-03";

    QTest::newRow("RJ published") << "RJ" << "99.999.99-3" << "99.999.99-3";
    QTest::newRow("RJ") << "RJ" << "89868289" << "89.868.28-9";

    QTest::newRow("RN 9 published") << "RN" << "20.040.040-1" << "20.040.040-1";
    // RN accepts nine or ten digits, each with its own layout.
    QTest::newRow("RN 10 published") << "RN" << "20.0.040.040-0" << "20.0.040.040-0";
    QTest::newRow("RN 9") << "RN" << "209022272" << "20.902.227-2";
    QTest::newRow("RN 10") << "RN" << "2088718036" << "20.8.871.803-6";
    QTest::newRow("RN must start 20") << "RN" << "210400404" << "";

    // RO has an old nine-digit form and a new fourteen-digit form.
    QTest::newRow("RO old published") << "RO" << "101.62521-3" << "101.62521-3";
    QTest::newRow("RO new published") << "RO" << "0000000062521-3" << "0000000062521-3";
    QTest::newRow("RO old other town") << "RO" << "310123455" << "310.12345-5";
    QTest::newRow("RO new") << "RO" << "00000848372611" << "0000084837261-1";

    QTest::newRow("RR published") << "RR" << "24006628-1" << "24006628-1";
    QTest::newRow("RR") << "RR" << "244125244" << "24412524-4";
    QTest::newRow("RR must start 24") << "RR" << "254125246" << "";

    QTest::newRow("RS published") << "RS" << "224/3658792" << "224/3658792";
    QTest::newRow("RS") << "RS" << "0962326860" << "096/2326860";

    QTest::newRow("SC published") << "SC" << "251.040.852" << "251.040.852";
    QTest::newRow("SC") << "SC" << "255058772" << "255.058.772";

    QTest::newRow("SE published") << "SE" << "27123456-3" << "27123456-3";
    QTest::newRow("SE") << "SE" << "278113117" << "27811311-7";

    QTest::newRow("SP published") << "SP" << "110.042.490.114" << "110.042.490.114";
    QTest::newRow("SP") << "SP" << "646288971514" << "646.288.971.514";
    // SP's rural form starts with a P in first position, accepted in either case. It comes out
    // upper-case as P-8.1/3.
    QTest::newRow("SP rural published") << "SP" << "P-01100424.3/002" << "P-01100424.3/002";
    QTest::newRow("SP rural bare lower case") << "SP" << "p011004243002" << "P-01100424.3/002";
    QTest::newRow("SP rural") << "SP" << "P093141700586" << "P-09314170.0/586";
    QTest::newRow("SP rural check digit wrong") << "SP" << "P011004244002" << "";
    QTest::newRow("SP rural without P") << "SP" << "011004243002" << "";
    QTest::newRow("SP rural P misplaced") << "SP" << "0P11004243002" << "";

    QTest::newRow("TO 11 published") << "TO" << "29010227836" << "29.01.022783-6";
    // TO accepts eleven digits with a two-digit category after 29, or nine digits without it. The
    // category 05 is refused while 01, 02 and 99 pass.
    QTest::newRow("TO 9 same number") << "TO" << "29022783-6" << "29.022.783-6";
    QTest::newRow("TO 11 industry") << "TO" << "29020227836" << "29.02.022783-6";
    QTest::newRow("TO 11 old register") << "TO" << "29990227836" << "29.99.022783-6";
    QTest::newRow("TO 11 unknown category") << "TO" << "29050227836" << "";

    // ISENTO is accepted in any case, with surrounding blanks, and comes back upper-case. With no
    // state given it is refused (see formataieLeavesInvalidAsReceived).
    QTest::newRow("exempt") << "SP" << "ISENTO" << "ISENTO";
    QTest::newRow("exempt lower case") << "MG" << " isento " << "ISENTO";
    QTest::newRow("exempt misspelt") << "SP" << "ISENTA" << "";
    // The state code matches in lower case too.
    QTest::newRow("state in lower case") << "sp" << "110042490114" << "110.042.490.114";
    // A registration that is valid for SP fails under MG's rule.
    QTest::newRow("other state's number") << "MG" << "110042490114" << "";
    QTest::newRow("empty") << "SP" << "" << "";
}

void TestDocuments::stateRegistration()
{
    QFETCH(QString, uf);
    QFETCH(QString, ie);
    QFETCH(QString, formatted);
    // Four views must agree: the check, its formatted text, validateIe, and formataie, which
    // returns the input untouched when it is invalid.
    const DocumentCheck check = validadocumento(docInscEst, ie, uf);
    QCOMPARE(check.valid, !formatted.isEmpty());
    QCOMPARE(check.formatted, formatted);
    QCOMPARE(validateIe(ie, uf), !formatted.isEmpty());
    QCOMPARE(formataie(ie, uf), formatted.isEmpty() ? ie : formatted);
}

void TestDocuments::nearMissesAreInvalid_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ie");

    for (const NearMisses& state : nearMisses) {
        QTest::addRow("%s wrong digit", state.uf) << state.uf << state.wrongDigit;
        QTest::addRow("%s digit too many", state.uf) << state.uf << state.extraDigit;
        QTest::addRow("%s letter", state.uf) << state.uf << state.letter;
    }
}

void TestDocuments::nearMissesAreInvalid()
{
    QFETCH(QString, uf);
    QFETCH(QString, ie);
    // Every near miss must fail, and formataie must give back the spoiled text untouched.
    QVERIFY(!validateIe(ie, uf));
    QCOMPARE(formataie(ie, uf), ie);
}

void TestDocuments::everyOtherCheckDigitFails_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ie");
    QTest::addColumn<int>("checkAt");

    // One row for each known registration and check-digit position, named by state, number and
    // index.
    for (const KnownRegistration& known : knownRegistrations)
        QTest::addRow("%s %s at %d", known.uf, known.ie, known.checkAt)
            << known.uf << known.ie << known.checkAt;
}

void TestDocuments::everyOtherCheckDigitFails()
{
    QFETCH(QString, uf);
    QFETCH(QString, ie);
    QFETCH(int, checkAt);
    QVERIFY(validateIe(ie, uf));
    // Nine spoiled copies per row, each with another digit at checkAt; every value except the
    // right one at that position must be refused. checkAt must lie inside ie.
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (ie.at(checkAt) == QLatin1Char(digit))
            continue;
        QString spoiled = ie;
        spoiled[checkAt] = QLatin1Char(digit);
        QVERIFY2(!validateIe(spoiled, uf), qPrintable(spoiled));
    }
}

void TestDocuments::formataieLeavesInvalidAsReceived_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ie");

    // An unknown or missing state code makes any registration invalid, even ISENTO and a number
    // valid for SP, and each text comes back with its punctuation as given.
    QTest::newRow("unknown state") << "XX" << "110.042.490.114";
    QTest::newRow("no state") << "" << "110.042.490.114";
    QTest::newRow("exempt, no state") << "" << "ISENTO";
    QTest::newRow("wrong digit keeps punctuation") << "SP" << "110.042.490.115";
    QTest::newRow("free text") << "RJ" << "ver cadastro";
}

void TestDocuments::formataieLeavesInvalidAsReceived()
{
    QFETCH(QString, uf);
    QFETCH(QString, ie);
    QCOMPARE(formataie(ie, uf), ie);
    QVERIFY(!validadocumento(docInscEst, ie, uf).valid);
}

void TestDocuments::cep_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatted");  // empty: invalid

    QTest::newRow("bare") << "01310100" << "01310-100";
    QTest::newRow("punctuated") << "01310-100" << "01310-100";
    QTest::newRow("dotted") << "01.310-100" << "01310-100";
    QTest::newRow("last") << "99999999" << "99999-999";
    // All zeros are refused. Dots and a dash are accepted as punctuation, and the output is five
    // digits, a dash, then three.
    QTest::newRow("all zeros") << "00000-000" << "";
    QTest::newRow("seven digits") << "0131010" << "";
    QTest::newRow("nine digits") << "013101000" << "";
    QTest::newRow("letter") << "01310-10A" << "";
    QTest::newRow("empty") << "" << "";
}

void TestDocuments::cep()
{
    QFETCH(QString, value);
    QFETCH(QString, formatted);
    const DocumentCheck check = validadocumento(docCEP, value);
    QCOMPARE(check.valid, !formatted.isEmpty());
    QCOMPARE(check.formatted, formatted);
    // formatacep returns the formatted text when valid and the input unchanged otherwise.
    QCOMPARE(formatacep(value), formatted.isEmpty() ? value : formatted);
}

void TestDocuments::gtin_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    // The lengths 8, 12, 13 and 14 are accepted when the last digit checks, and eleven digits fail
    // on length alone.
    QTest::newRow("GTIN-8") << "96385074" << true;
    QTest::newRow("GTIN-8 wrong") << "96385075" << false;
    QTest::newRow("GTIN-12") << "036000291452" << true;
    QTest::newRow("GTIN-12 wrong") << "036000291453" << false;
    QTest::newRow("GTIN-13") << "7891000100103" << true;
    QTest::newRow("GTIN-13 wrong") << "7891000100104" << false;
    QTest::newRow("GTIN-14") << "17891000100100" << true;
    QTest::newRow("GTIN-14 wrong") << "17891000100101" << false;
    QTest::newRow("eleven digits") << "78910001001" << false;
    QTest::newRow("letter") << "789100010010X" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDocuments::gtin()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    const DocumentCheck check = validadocumento(docGTIN, value);
    QCOMPARE(check.valid, valid);
    // A valid GTIN's formatted text is the input itself, and an invalid one gives empty text.
    QCOMPARE(check.formatted, valid ? value : QString());
}

void TestDocuments::wrongInputIsInvalidForEveryType_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("punctuation only") << "./-./-";
    QTest::newRow("letters") << "ABCDEFGHIJKLMN";
    QTest::newRow("accented") << "ÇÃÉÕ-ßü";
    QTest::newRow("symbols") << "#$%&*()!?";
    QTest::newRow("digits and symbols") << "1234#5678$90";
    // Five thousand digits must fail, as must a null character placed before a CNPJ that is
    // otherwise valid, so the null is not discarded.
    QTest::newRow("very long") << QString(5000, QLatin1Char('9'));
    QTest::newRow("null character") << QString(QChar(0)) + "11222333000181";
}

void TestDocuments::wrongInputIsInvalidForEveryType()
{
    QFETCH(QString, value);
    // Every document type and every state must refuse these texts, and formataie must return each
    // one unchanged.
    for (DocType type : {docCPF, docCNPJ, docCEP, docGTIN})
        QVERIFY(!validadocumento(type, value).valid);
    for (const char* uf : allStates) {
        QVERIFY2(!validateIe(value, QString::fromLatin1(uf)), uf);
        QCOMPARE(formataie(value, QString::fromLatin1(uf)), value);
    }
}

QTEST_APPLESS_MAIN(TestDocuments)
#include "test_documents.moc"
