#pragma once

// Small helpers shared by the benchmarks: a database of their own on the
// server `korva bench` points at, a clock, medians and peak memory.

#include <QString>

#include <libpq-fe.h>

#include <chrono>
#include <vector>

namespace korva::bench {

// Connection string of the bench database (created when missing), on the server
// of KORVA_TEST_CONNINFO. `fromTemplate` clones the template with the schema.
QString benchConninfo(const QString &database, bool fromTemplate = false);
PGconn *connectOrDie(const QString &conninfo);
void execOrDie(PGconn *c, const char *sql);

double median(std::vector<double> v);

// Peak resident memory since the last reset, in bytes (Linux: VmHWM).
void resetPeakMemory();
long long peakMemory();
long long currentMemory();

class Stopwatch
{
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    double ms() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace korva::bench
