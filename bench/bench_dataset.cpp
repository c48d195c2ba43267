// Opening and walking a large query through the data-access layer, against the
// same rows fetched with bare libpq in the same run.
//
// Prints: dataset_ratio (ours / bare, medians), dataset_bytes_per_row (peak
// memory growth while our query is open, per row) beside
// dataset_text_bytes_per_row (the rows' text as the server sends it).

#include "benchsupport.h"

#include "db/database.h"
#include "db/query.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

using namespace korva::bench;

namespace {

constexpr int rowCount = 100000;
constexpr int runs = 9;
const char *selectSql = "select id, codigo, descricao, unidade, quantidade, preco, data_entrega, "
                        "criado_em, ativo, observacao from bench_rows order by id";

void prepare(PGconn *c)
{
    execOrDie(c, "create table if not exists bench_rows ("
                 " id integer primary key, codigo varchar(20), descricao varchar(120), unidade varchar(6),"
                 " quantidade numeric(15,4), preco numeric(15,2), data_entrega date,"
                 " criado_em timestamp(0), ativo smallint, observacao text)");
    PGresult *r = PQexec(c, "select count(*) from bench_rows");
    const int have = std::atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (have == rowCount)
        return;
    execOrDie(c, "truncate bench_rows");
    execOrDie(c, "insert into bench_rows select g, 'MAT-' || lpad(g::text, 8, '0'),"
                 " 'Material de consumo número ' || g || ' para manutenção predial',"
                 " (array['UN','CX','KG','M','PC'])[1 + g % 5], (g % 997) * 1.25 + 0.0001 * (g % 7),"
                 " (g % 5000) * 3.17, date '2026-01-01' + (g % 365), timestamp '2026-01-01 08:00:00' + g * interval '1 minute',"
                 " (g % 2)::smallint, case when g % 3 = 0 then null else 'Entregar no almoxarifado central' end"
                 " from generate_series(1, 100000) g");
    execOrDie(c, "analyze bench_rows");
}

struct BareRun
{
    double ms;
    long long textBytes;
};

BareRun bare(PGconn *c)
{
    Stopwatch sw;
    PGresult *r = PQexec(c, selectSql);
    long long bytes = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            if (!PQgetisnull(r, i, j)) {
                const char *v = PQgetvalue(r, i, j);
                bytes += PQgetlength(r, i, j) + (v[0] == '\x01');
            }
        }
    }
    PQclear(r);
    return {sw.ms(), bytes};
}

// Walks the rows as a window does: every field of every row, through the fields.
double ours(db::Database &database, long long *peakGrowth, double *openMs = nullptr)
{
    malloc_trim(0);
    const long long before = currentMemory();
    resetPeakMemory();
    Stopwatch sw;
    db::Query q(&database);
    q.setSql(QString::fromUtf8(selectSql));
    q.open();
    if (openMs)
        *openMs = sw.ms();
    long long sink = 0;
    const int n = q.fieldCount();
    for (q.first(); !q.eof(); q.next()) {
        for (int j = 0; j < n; ++j) {
            const QVariant v = q.field(j).value();
            sink += v.isNull() ? 0 : 1;
        }
    }
    const double ms = sw.ms();
    if (peakGrowth)
        *peakGrowth = peakMemory() - before;
    if (sink == 0)
        std::fprintf(stderr, "no values read\n");
    return ms;
}

} // namespace

int main()
{
    // As the host program does: without TZ, every local date-time conversion
    // makes the C library look at /etc/localtime again.
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 1);
    const QString conninfo = benchConninfo(QStringLiteral("korva_bench"));
    PGconn *c = connectOrDie(conninfo);
    prepare(c);
    db::Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("CONNINFO=") + conninfo});
    database.open();

    // Warm the server's cache and both code paths once.
    bare(c);
    ours(database, nullptr);

    std::vector<double> bareMs, oursMs, openMs;
    long long textBytes = 0, peak = 0;
    for (int i = 0; i < runs; ++i) {
        const BareRun b = bare(c);
        bareMs.push_back(b.ms);
        textBytes = b.textBytes;
        long long growth = 0;
        double opened = 0;
        oursMs.push_back(ours(database, &growth, &opened));
        openMs.push_back(opened);
        peak = std::max(peak, growth);
    }
    PQfinish(c);
    const double ratio = median(oursMs) / median(bareMs);
    std::printf("dataset_rows: %d\n", rowCount);
    std::printf("dataset_bare_ms: %.1f\n", median(bareMs));
    std::printf("dataset_ours_ms: %.1f\n", median(oursMs));
    std::printf("dataset_ours_open_ms: %.1f\n", median(openMs));
    std::printf("dataset_ratio: %.2f\n", ratio);
    std::printf("dataset_text_bytes_per_row: %.1f\n", double(textBytes) / rowCount);
    std::printf("dataset_bytes_per_row: %.1f\n", double(peak) / rowCount);
    return 0;
}
