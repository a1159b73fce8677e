/*
 * Implements product with three actions: save, show and import. Each runs on one Tdm, opened only
 * after the action name is accepted. save starts from an empty form, or from a stored product and
 * its note. It applies each CAMPO=VALOR through setField, then either inserts or alters depending
 * on whether the form has a code, and prints the code. show prints the stored field=value pairs
 * with control characters removed. import loads a CSV file and reports how many products were
 * stored and how many lines failed.
 */
#include "app/cli/Command.h"

#include "catalogue/registration/ProductFields.h"
#include "catalogue/registration/ProductForm.h"
#include "catalogue/registration/ProductImport.h"
#include "catalogue/registration/ProductNote.h"
#include "catalogue/registration/ProductStorage.h"
#include "catalogue/registration/ProductValues.h"
#include "store/helpers/Text.h"
#include "store/session/Tdm.h"

namespace {

int usage(cli::Context& c)
{
    c.err << "product: use product save [CODIGO] CAMPO=VALOR ... | product show CODIGO | product import ARQUIVO.csv\n";
    return cli::UsageError;
}

// Creates a product (no code) or changes one through the window's own storing operations.
int save(cli::Context& c, store::Tdm& dm)
{
    catalogue::ProductStorage storage = catalogue::productStorage(dm);
    catalogue::ProductForm form;
    bool ok = false;
    // The first argument is a code only when it has no '='. So "save 12 nome=X" changes product
    // 12, while "save nome=X" creates a new product.
    if (!c.args.isEmpty() && !c.args.first().contains(QLatin1Char('='))) {
        const int codigo = c.args.takeFirst().toInt(&ok);
        // A non-numeric code skips the lookup and is reported with toInt's 0: "save abc nome=X"
        // prints "Produto não encontrado: 0".
        const auto stored = ok ? catalogue::readProduct(dm.banco(), codigo) : std::nullopt;
        if (!stored) {
            c.err << QStringLiteral("Produto não encontrado: %1\n").arg(codigo);
            return cli::Refused;
        }
        form = *stored;
        // The note is put into form.obs before the field arguments are applied, so those arguments
        // act on top of the stored note.
        form.obs = catalogue::readProductNote(storage.acesso, codigo);
    }
    for (const QString& arg : c.args) {
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // eq <= 0 rejects an argument with no '=' and one that starts with '=' (an empty field
        // name). An empty value, as in "nome=", is allowed through.
        if (eq <= 0)
            return usage(c);
        // The first refusal from setField stops the loop, and nothing is stored.
        if (const auto refusal = catalogue::setField(form, arg.left(eq), arg.mid(eq + 1), storage.alterarQtdeProduto)) {
            c.err << *refusal << "\n";
            return cli::Refused;
        }
    }
    // An empty code means a new product, and the code returned by incluiproduto is printed.
    // Otherwise the comma operator calls alteraproduto first and then yields the form's code as an
    // int.
    const int codigo = form.codigo.isEmpty() ? catalogue::incluiproduto(storage, form)
                                             : (catalogue::alteraproduto(storage, form), form.codigo.toInt());
    c.out << codigo << "\n";
    return cli::Success;
}

int show(cli::Context& c, store::Tdm& dm)
{
    bool ok = false;
    // show needs exactly one numeric argument. "show 0" gets past this check and is left to
    // storedValues.
    const int codigo = c.args.size() == 1 ? c.args.first().toInt(&ok) : 0;
    if (!ok)
        return usage(c);
    const auto lines = catalogue::storedValues(dm.banco(), codigo);
    if (!lines) {
        c.err << QStringLiteral("Produto não encontrado: %1\n").arg(codigo);
        return cli::Refused;
    }
    // A control character stored before they were refused never reaches the terminal.
    for (const auto& [campo, valor] : *lines)
        c.out << campo << "=" << store::withoutControls(valor) << "\n";
    return cli::Success;
}

int importFile(cli::Context& c, store::Tdm& dm)
{
    if (c.args.size() != 1)
        return usage(c);
    const catalogue::ProductImportResult r = catalogue::importProducts(catalogue::productStorage(dm), c.args.first());
    for (const QString& e : r.errors)
        c.err << e << "\n";
    c.out << QStringLiteral("%1 produto(s) gravado(s), %2 linha(s) com erro\n").arg(r.stored).arg(r.errors.size());
    // Any line with an error makes the exit Refused, even though the other lines were stored and
    // counted.
    return r.errors.isEmpty() ? cli::Success : cli::Refused;
}

int product(cli::Context& c)
{
    if (c.args.isEmpty())
        return usage(c);
    const QString action = c.args.takeFirst();
    // The action is checked before the Tdm is opened, so an unknown action never opens the store.
    if (action != QLatin1String("save") && action != QLatin1String("show") && action != QLatin1String("import"))
        return usage(c);
    store::Tdm dm(c.workdir);
    if (action == QLatin1String("save"))
        return save(c, dm);
    if (action == QLatin1String("show"))
        return show(c, dm);
    return importFile(c, dm);
}

const cli::Registration registration(
    QStringLiteral("product"),
    QStringLiteral("product save [CODIGO] CAMPO=VALOR ... | product show CODIGO | product import ARQUIVO.csv"), product);

}  // namespace
