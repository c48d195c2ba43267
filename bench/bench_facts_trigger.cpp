// One price saved in the price grid: a one-row update of a quotation item row
// by a buyer, each in a transaction of its own, with the triggers that keep
// the facts of the quotation list and without them, in the same run. The
// rounds alternate so that both sides see the same server.

#include "benchsupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace korva::bench;

namespace {

constexpr int rounds = 10;
constexpr int updatesPerRound = 200;

const char *const factsTriggers[] = {"tg_resumo_insert", "tg_resumo_update", "tg_resumo_delete"};

void switchTriggers(PGconn *admin, bool on)
{
    for (const char *t : factsTriggers) {
        const std::string sql = std::string("alter table korva_mat.cotacao_compra_material ")
                                + (on ? "enable" : "disable") + " trigger " + t;
        execOrDie(admin, sql.c_str());
    }
}

// Milliseconds per update, over one round of updates of the same item row.
double round(PGconn *buyer, const std::string &item, int &price)
{
    Stopwatch sw;
    for (int i = 0; i < updatesPerRound; ++i) {
        const std::string value = std::to_string(10 + (++price % 50)) + ".25";
        const char *values[] = {value.c_str(), item.c_str()};
        PGresult *r = PQexecParams(buyer,
                                   "update korva_mat.cotacao_compra_material"
                                   "   set valor_unitario = $1, valor_total = $1::numeric * quantidade"
                                   " where id_cotacao_compra_material = $2",
                                   2, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK || std::string(PQcmdTuples(r)) != "1") {
            std::fprintf(stderr, "price update failed: %s\n", PQresultErrorMessage(r));
            std::exit(2);
        }
        PQclear(r);
    }
    return sw.ms() / updatesPerRound;
}

} // namespace

int main()
{
    const QString conninfo = benchConninfo(QStringLiteral("korva_bench_fatos"), true);
    PGconn *admin = connectOrDie(conninfo);
    PGconn *buyer = connectOrDie(conninfo + QStringLiteral(" user=ana_souza"));
    execOrDie(buyer, "select korva.set_nls_parameters()");
    execOrDie(buyer, "select pkg_korva.set_empresa(1)");
    execOrDie(buyer, "select pkg_korva.set_programa(7131)");

    // An item row of an open demo process (two participants, two materials).
    PGresult *r = PQexec(buyer, "select m.id_cotacao_compra_material from korva_mat.cotacao_compra_material m"
                                "  join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                "  join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                " where c.ano_processo = 2026 and c.numero_processo = 1"
                                " order by 1 limit 1");
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
        std::fprintf(stderr, "no demo item row: %s\n", PQresultErrorMessage(r));
        return 2;
    }
    const std::string item = PQgetvalue(r, 0, 0);
    PQclear(r);

    int price = 0;
    std::vector<double> with, without;
    for (int i = 0; i <= rounds; ++i) {
        switchTriggers(admin, true);
        const double on = round(buyer, item, price);
        switchTriggers(admin, false);
        const double off = round(buyer, item, price);
        if (i > 0) { // the first round warms the caches
            with.push_back(on);
            without.push_back(off);
        }
    }
    switchTriggers(admin, true);
    PQfinish(buyer);
    PQfinish(admin);

    const double on = median(with), off = median(without);
    std::printf("facts_trigger_price_update_ms: %.3f\n", on);
    std::printf("facts_trigger_price_update_without_triggers_ms: %.3f\n", off);
    std::printf("facts_trigger_ratio: %.2f\n", on / off);
    return 0;
}
