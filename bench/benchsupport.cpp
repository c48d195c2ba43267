/*
 * Creates a benchmark's own database on the server named by KORVA_TEST_CONNINFO, and provides
 * connection and statement helpers, a median and memory readings from /proc/self. benchConninfo
 * opens an admin connection through connectOrDie, creates the database with execOrDie when it is
 * missing, then rewrites the admin conninfo to point at it. Any failure prints to stderr and ends
 * the process with status 2 rather than returning.
 */
#include "benchsupport.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace korva::bench {

PGconn *connectOrDie(const QString &conninfo)
{
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s\n", PQerrorMessage(c));
        std::exit(2);
    }
    return c;
}

void execOrDie(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    // Both statuses are accepted so that a SELECT, such as a function call, passes as well as a
    // command.
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n%s\n", sql, PQresultErrorMessage(r));
        std::exit(2);
    }
    PQclear(r);
}

QString benchConninfo(const QString &database, bool fromTemplate)
{
    const char *server = std::getenv("KORVA_TEST_CONNINFO");
    if (!server || !*server) {
        std::fprintf(stderr, "KORVA_TEST_CONNINFO is not set: run through `./korva bench`\n");
        std::exit(2);
    }
    QString admin = QString::fromUtf8(server);
    PGconn *c = connectOrDie(admin);
    const QByteArray name = database.toUtf8();
    const char *values[] = {name.constData()};
    PGresult *r = PQexecParams(c, "select 1 from pg_database where datname = $1", 1, nullptr, values, nullptr,
                               nullptr, 0);
    // Zero rows means no database of that name, so one is created; an existing one is reused as it
    // is, and no template is applied to it.
    const bool exists = PQntuples(r) > 0;
    PQclear(r);
    if (!exists) {
        const char *tpl = std::getenv("KORVA_TEST_TEMPLATE");
        QString sql = QStringLiteral("create database %1").arg(database);
        if (fromTemplate && tpl && *tpl)
            sql += QStringLiteral(" template %1").arg(QString::fromUtf8(tpl));
        execOrDie(c, sql.toUtf8().constData());
    }
    PQfinish(c);
    // Drops any dbname=value from the admin string before appending the bench name. For example,
    // "host=h dbname=postgres" with "korva_bench_cotacao" becomes "host=h
    // dbname=korva_bench_cotacao".
    admin.replace(QRegularExpression(QStringLiteral("dbname=\\S+")), QString());
    return admin + QStringLiteral(" dbname=") + database;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // v is taken by value, so sorting leaves the caller's vector alone. {3,1,2} sorts to 1,2,3 and
    // gives v[1]=2; {4,1,3,2} gives (2+3)/2=2.5; an empty vector gives 0.
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

static long long statusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(in, line)) {
        // A prefix test. atoll skips the blanks and stops at " kB", so "VmHWM:   1234 kB" yields
        // 1234. A missing key or an unreadable file yields 0.
        if (line.rfind(k, 0) == 0)
            return std::atoll(line.c_str() + k.size());
    }
    return 0;
}

void resetPeakMemory()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

// /proc reports kB, so multiplying by 1024 gives bytes.
long long peakMemory() { return statusKb("VmHWM:") * 1024; }
long long currentMemory() { return statusKb("VmRSS:") * 1024; }

} // namespace korva::bench
