// Saving one changed price of a quotation of 10 participants by 200 items
// through the quotation window, as a buyer (ana_souza: row security and the
// program's rights apply, the offer log and the process facts are kept by
// their triggers): the price written into participant 1's cell as the
// grid's editor writes it, then the row saved. The statements and round
// trips of the save are counted on the wire. Against it, in the same run
// and on the same session, a bare one-row UPDATE of an offer's price with
// libpq alone.

#include "benchsupport.h"
#include "quotation_bench.h"

#include "quotation/U_CotacaoCompraDetalhe.h"

#include "db/database.h"
#include "db/format.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace korva::bench;

namespace {

constexpr int rodadas = 81;

// The keys of participant n's offers of the process, by material.
std::vector<QByteArray> ofertas(PGconn *c, qlonglong numero, int ordem)
{
    const QByteArray q =
        "select m.id_cotacao_compra_material from korva_mat.cotacao_compra_material m"
        " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
        " join korva_mat.cotacao_compra c using (id_cotacao_compra)"
        " where c.ano_processo = 2026 and c.numero_processo = " +
        QByteArray::number(numero) + " and f.ordem = " + QByteArray::number(ordem) +
        " order by m.codigo_material";
    PGresult *r = PQexec(c, q.constData());
    std::vector<QByteArray> ids;
    for (int l = 0; l < PQntuples(r); ++l)
        ids.emplace_back(PQgetvalue(r, l, 0));
    PQclear(r);
    return ids;
}

} // namespace

int main(int argc, char **argv)
{
    preparaJanelas();
    QApplication app(argc, argv);
    const QString conninfo = cotacoesConninfo();
    SessaoCotacao sessao(conninfo);
    constexpr qlonglong numero = 870003;
    const std::vector<QByteArray> outras = ofertas(sessao.banco().handle(), numero, 2);

    std::vector<double> janela, update;
    int idasMaximas = 0, comandosMaximos = 0, idasMinimas = 1 << 30;
    sessao.abre(numero, [&](TF_CotacaoCompraDetalhe &d) {
        korva::QueryModel *m =
            d.findChild<korva::DataGrid *>(QStringLiteral("cxGridFor_1"))->model();
        const int coluna = m->columnOfField(QStringLiteral("VALOR_UNITARIO_1"));
        PGconn *c = d.Q_Material.database()->handle();
        for (int i = 0; i <= rodadas; ++i) {
            // A price above the one shown, in the row of another item each time.
            const int linha = i % m->rowCount();
            const db::Decimal atual =
                m->query()->valueAt(linha, m->fieldOf(coluna)->index()).value<db::Decimal>();
            m->setData(m->index(linha, coluna),
                       db::plainNumber(atual + db::Decimal::fromUnits(101, 2)));
            // Every other save is counted on the wire and the others are
            // timed: the trace that counts formats every message, which is
            // the instrument's cost, not the save's.
            const bool conta = i % 2 == 0;
            double ms = 0;
            if (conta) {
                Rastro rastro(c);
                d.AtualizaDadosMateriais();
                rastro.para();
                idasMaximas = std::max(idasMaximas, rastro.idasEVoltas());
                idasMinimas = std::min(idasMinimas, rastro.idasEVoltas());
                comandosMaximos = std::max(comandosMaximos, rastro.comandos());
            } else {
                Stopwatch relogio;
                d.AtualizaDadosMateriais();
                ms = relogio.ms();
            }
            if (d.Q_Material.isEditing()) {
                std::fprintf(stderr, "the item row was not saved\n");
                std::exit(2);
            }
            // The bare statement: participant 2's price of the same item, up by as much.
            const char *valores[] = {outras[size_t(linha)].constData()};
            Stopwatch relogio;
            PGresult *r = PQexecParams(
                c,
                "UPDATE korva_mat.cotacao_compra_material SET valor_unitario = valor_unitario + "
                "1.01,"
                " valor_total = valor_total + 10.1 WHERE id_cotacao_compra_material = $1",
                1, nullptr, valores, nullptr, nullptr, 0);
            const double bare = relogio.ms();
            if (PQresultStatus(r) != PGRES_COMMAND_OK || std::atoi(PQcmdTuples(r)) != 1) {
                std::fprintf(stderr, "bare update: %s\n", PQresultErrorMessage(r));
                std::exit(2);
            }
            PQclear(r);
            if (!conta && i > 1) { // the first rounds warm the caches
                janela.push_back(ms);
                update.push_back(bare);
            }
        }
    });
    const double mj = median(janela), mu = median(update);
    std::printf("item_save_round_trips: %d\n", idasMaximas);
    if (idasMinimas != idasMaximas)
        std::printf("item_save_round_trips_min: %d\n", idasMinimas);
    std::printf("item_save_statements: %d\n", comandosMaximos);
    std::printf("item_save_ms: %.2f\n", mj);
    std::printf("item_save_update_ms: %.2f\n", mu);
    std::printf("item_save_ratio: %.2f\n", mj / mu);
    return 0;
}
