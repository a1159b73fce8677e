#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <algorithm>

// How the benchmarks time what they measure and print it beside its baseline.
namespace benchsupport {

// The rounds each measure takes its best of: TALVORA_BENCH_ROUNDS, or `byDefault`.
int rounds(int byDefault = 20);

// The process's processor time: on a machine shared with other work it varies far less than
// the time on the clock.
double cpuMs();

enum class Clock { Processor, Wall };

// Milliseconds per call, the best of `roundCount` rounds of `times` calls each.
template <class F>
double perCall(int times, F&& f, Clock clock = Clock::Processor, int roundCount = rounds())
{
    double best = -1;
    for (int r = 0; r < roundCount; ++r) {
        QElapsedTimer t;
        t.start();
        const double from = cpuMs();
        for (int i = 0; i < times; ++i)
            f();
        const double spent = clock == Clock::Processor ? cpuMs() - from : double(t.nsecsElapsed()) / 1e6;
        best = best < 0 ? spent / times : std::min(best, spent / times);
    }
    return best;
}

// "what: 1.23 ms, baseline 0.45 ms, ratio 2.73", with `decimals` for the times.
void ratioLine(QTextStream& out, const QString& what, double ours, const QString& baseName, double baseline,
               int decimals = 2);

}  // namespace benchsupport
