// Opening the quotation list for one company over one year with every
// purchase state ticked, against a bare select of the same processes' key
// columns, both through the data-access layer as a buyer, in the same run.
// Two more figures show how far down the list could go at all: the
// processes' own columns alone, and the list's rows read back ready-made from
// a table; and the list is opened once more without the server's per-user
// row filter.

#include "benchsupport.h"

#include "quotation/CotacaoCompraSql.h"

#include "db/database.h"
#include "db/query.h"

#include <QDate>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace korva::bench;

namespace {

constexpr int runs = 9;

void prepare(PGconn *c)
{
    PGresult *r = PQexec(c, "select count(*) from korva_mat.processo_compra where numero_processo > 900000");
    const bool loaded = PQresultStatus(r) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(r, 0, 0)) == 20000;
    PQclear(r);
    if (loaded)
        return;
    QFile file(QStringLiteral(KORVA_BENCH_DIR "/quotation_list_data.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        std::exit(2);
    }
    execOrDie(c, file.readAll().constData());
}

// The same processes three ways: the list, their key columns, and their own
// columns alone (what any list that shows the process carries, before a
// single join or computed column).
const QString processos = QStringLiteral(" from korva_mat.processo_compra p"
                                         " where p.codigo_empresa = :codigo_empresa"
                                         "   and p.data_abertura between :data_inicial and :data_final");
const QString chavesSql = QStringLiteral("select p.ano_processo, p.numero_processo") + processos;
const QString colunasSql = QStringLiteral("select p.*") + processos;

// Company 1 and the period, to whichever of them the statement names.
void filtra(db::Query &q, QDate from, QDate to)
{
    const std::pair<QString, QVariant> values[] = {{QStringLiteral("codigo_empresa"), 1},
                                                   {QStringLiteral("data_inicial"), from},
                                                   {QStringLiteral("data_final"), to}};
    for (const auto &[name, value] : values) {
        if (db::Param *p = q.findParam(name))
            p->setValue(value);
    }
}

// The tables whose rows the server filters per user, switched on and off by
// the schema owner's side: the same list with and without that filter, in the
// same run.
class RowSecurity
{
public:
    explicit RowSecurity(PGconn *admin) : m_admin(admin)
    {
        PGresult *r = PQexec(admin, "select c.oid::regclass::text from pg_class c"
                                    " where c.relrowsecurity and c.relkind = 'r'");
        for (int i = 0; i < PQntuples(r); ++i)
            m_tables.emplace_back(PQgetvalue(r, i, 0));
        PQclear(r);
    }
    bool any() const { return !m_tables.empty(); }
    void set(bool on)
    {
        for (const std::string &t : m_tables) {
            const std::string sql = "alter table " + t + (on ? " enable" : " disable") + " row level security";
            execOrDie(m_admin, sql.c_str());
        }
    }

private:
    PGconn *m_admin;
    std::vector<std::string> m_tables;
};

double open(db::Database &database, const QString &sql, int *rows, QDate from, QDate to)
{
    Stopwatch sw;
    db::Query q(&database);
    q.setSql(sql);
    filtra(q, from, to);
    q.open();
    *rows = q.recordCount();
    return sw.ms();
}

} // namespace

int main()
{
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 1);
    const QString conninfo = benchConninfo(QStringLiteral("korva_bench_lista"), true);
    PGconn *admin = connectOrDie(conninfo);
    prepare(admin);
    RowSecurity rowSecurity(admin);

    // As a buyer, prepared as the host prepares a session: whatever the
    // server checks per user is in every figure.
    db::Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("CONNINFO=") + conninfo + QStringLiteral(" user=ana_souza")});
    database.open();
    database.exec(QStringLiteral("select korva.set_nls_parameters()"));
    database.exec(QStringLiteral("select pkg_korva.set_empresa(1)"));
    database.exec(QStringLiteral("select pkg_korva.set_programa(7131)"));
    database.exec(QStringLiteral("delete from korva.clausula_in where chave = 99"));
    database.exec(QStringLiteral("insert into korva.clausula_in (chave, numero)"
                                 " select 99, g from generate_series(1, 9) g"));

    const QDate to(2026, 12, 15), from = to.addYears(-1).addDays(1);
    {
        db::Query pronta(&database);
        pronta.setSql(QStringLiteral("create temp table lista_pronta as ") + korva::quotation::listaProcessosSql);
        filtra(pronta, from, to);
        pronta.execSql();
        database.exec(QStringLiteral("analyze lista_pronta"));
    }
    const QString prontaSql = QStringLiteral("select * from lista_pronta order by id_cotacao_compra desc");
    const QString *sqls[] = {&korva::quotation::listaProcessosSql, &chavesSql, &colunasSql, &prontaSql};
    constexpr int kinds = 4;
    int rows[kinds] = {};
    std::vector<double> ms[kinds], withoutRowSecurity;
    for (int i = 0; i <= runs; ++i) {
        for (int k = 0; k < kinds; ++k) {
            const double t = open(database, *sqls[k], &rows[k], from, to);
            if (i > 0) // the first round warms the caches
                ms[k].push_back(t);
        }
        if (rowSecurity.any()) {
            rowSecurity.set(false);
            int n = 0;
            const double t = open(database, *sqls[0], &n, from, to);
            rowSecurity.set(true);
            if (i > 0)
                withoutRowSecurity.push_back(t);
        }
    }
    PQfinish(admin);
    const double list = median(ms[0]), keys = median(ms[1]), columns = median(ms[2]), ready = median(ms[3]);
    std::printf("quotation_list_rows: %d\n", rows[0]);
    std::printf("quotation_list_key_rows: %d\n", rows[1]);
    std::printf("quotation_list_ms: %.1f\n", list);
    std::printf("quotation_list_keys_ms: %.1f\n", keys);
    std::printf("quotation_list_process_columns_ms: %.1f\n", columns);
    std::printf("quotation_list_process_columns_ratio: %.2f\n", columns / keys);
    std::printf("quotation_list_ready_made_ms: %.1f\n", ready);
    std::printf("quotation_list_ready_made_ratio: %.2f\n", ready / keys);
    std::printf("quotation_list_ratio: %.2f\n", list / keys);
    if (!withoutRowSecurity.empty()) {
        const double plain = median(withoutRowSecurity);
        std::printf("quotation_list_without_row_security_ms: %.1f\n", plain);
        std::printf("quotation_list_row_security_ratio: %.2f\n", list / plain);
    }
    return 0;
}
