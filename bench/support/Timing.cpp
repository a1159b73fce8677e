#include "support/Timing.h"

#include <ctime>

namespace benchsupport {

int rounds(int byDefault)
{
    const int n = qEnvironmentVariableIntValue("TALVORA_BENCH_ROUNDS");
    return n > 0 ? n : byDefault;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void ratioLine(QTextStream& out, const QString& what, double ours, const QString& baseName, double baseline,
               int decimals)
{
    out << what << ": " << QString::number(ours, 'f', decimals) << " ms, " << baseName << " "
        << QString::number(baseline, 'f', decimals) << " ms, ratio "
        << QString::number(ours / std::max(0.001, baseline), 'f', 2) << "\n";
}

}  // namespace benchsupport
