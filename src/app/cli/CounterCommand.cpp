#include "app/cli/Command.h"

#include "store/session/Tdm.h"
#include "store/counters/Counters.h"

namespace {

// Hands out the next numbers of a shared counter, one a line.
int counter(cli::Context& c)
{
    if (c.args.isEmpty() || c.args.size() > 2) {
        c.err << "counter: use counter cliente|compra|produto|cr|movimento [QUANTIDADE]\n";
        return cli::UsageError;
    }
    const QString name = c.args.at(0);
    const int count = c.args.size() > 1 ? c.args.at(1).toInt() : 1;
    using Next = double (*)(store::Database&);
    Next next = nullptr;
    if (name == QLatin1String("cliente"))
        next = [](store::Database& d) { return double(store::proximocliente(d)); };
    else if (name == QLatin1String("compra"))
        next = [](store::Database& d) { return double(store::proximacompra(d)); };
    else if (name == QLatin1String("produto"))
        next = [](store::Database& d) { return double(store::proximoproduto(d)); };
    else if (name == QLatin1String("cr"))
        next = [](store::Database& d) { return double(store::proximocr(d)); };
    else if (name == QLatin1String("movimento"))
        next = store::proximomovimento;
    if (!next || count < 1) {
        c.err << "counter: contador desconhecido ou quantidade inválida\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    for (int i = 0; i < count; ++i)
        c.out << qint64(next(dm.banco())) << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("counter"),
                                     QStringLiteral("counter cliente|compra|produto|cr|movimento [QUANTIDADE]"),
                                     counter);

}  // namespace
