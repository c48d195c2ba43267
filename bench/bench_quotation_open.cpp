// Opening the quotation window on a quotation of 5 participants by 200
// items and on one of 50 by 1,000, as a buyer: from the list's Altera to
// every participant's column and every grid filled. Against it, in the same
// run, bare libpq sending the statements the window sends (the same texts,
// the same parameters) on a session prepared the same way, reading every
// row. The window's statements are counted on the wire, so the two lists can
// be compared.

#include "benchsupport.h"
#include "quotation_bench.h"

#include "quotation/CotacaoCompraDetalheSql.h"
#include "quotation/desk/MesaCotacaoSql.h"
#include "quotation/U_CotacaoCompraDetalhe.h"

#include "db/database.h"
#include "db/sqltext.h"

#include <QApplication>
#include <QMap>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace korva::bench;
namespace sql = korva::quotation;

namespace {

// One statement as the window sends it: ":name" parameters bound by name.
struct Comando
{
    QString texto;
    QMap<QString, QVariant> valores;
};

// Runs a statement with libpq alone, reading every value of every row.
long long executa(PGconn *c, const Comando &comando)
{
    const db::ParsedSql p = db::parseParameters(comando.texto);
    std::vector<QByteArray> guardados;
    std::vector<const char *> valores;
    for (const QString &nome : p.names) {
        const QVariant v = comando.valores.value(nome.toLower());
        guardados.push_back(v.isNull() ? QByteArray() : db::toServerText(v));
        valores.push_back(v.isNull() ? nullptr : guardados.back().constData());
    }
    const QByteArray texto = p.text.toUtf8();
    PGresult *r = PQexecParams(c, texto.constData(), int(valores.size()), nullptr, valores.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s\n%s\n", texto.constData(), PQresultErrorMessage(r));
        std::exit(2);
    }
    long long tamanho = 0;
    for (int l = 0; l < PQntuples(r); ++l)
        for (int col = 0; col < PQnfields(r); ++col)
            tamanho += std::strlen(PQgetvalue(r, l, col));
    PQclear(r);
    return tamanho;
}

struct Processo
{
    qlonglong numero;
    int participantes;
    int itens;
    qlonglong id = 0;
    std::vector<qlonglong> fornecedores; // by position
};

Processo le(PGconn *c, qlonglong numero, int participantes, int itens)
{
    Processo p{numero, participantes, itens};
    const QByteArray q =
        "select c.id_cotacao_compra, f.codigo_fornecedor from korva_mat.cotacao_compra c"
        " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra)"
        " where c.ano_processo = 2026 and c.numero_processo = " +
        QByteArray::number(numero) + " order by f.ordem";
    PGresult *r = PQexec(c, q.constData());
    for (int l = 0; l < PQntuples(r); ++l) {
        p.id = std::atoll(PQgetvalue(r, l, 0));
        p.fornecedores.push_back(std::atoll(PQgetvalue(r, l, 1)));
    }
    PQclear(r);
    return p;
}

// The statements the window sends from the list's Altera to the window
// filled, in its order.
std::vector<Comando> comandosDaJanela(const Processo &p)
{
    const QVariant ano = 2026, numero = p.numero, id = p.id;
    const Comando total{sql::totalFornecedoresSql,
                        {{"ano_processo", ano}, {"numero_processo", numero}}};
    std::vector<Comando> c;
    c.push_back({QStringLiteral("SELECT COALESCE(pkg_korva.get_no_insert(), 0) no_insert,"
                                " COALESCE(pkg_korva.get_no_update(), 0) no_update,"
                                " COALESCE(pkg_korva.get_no_delete(), 0) no_delete"),
                 {}});
    // The process's delivery place, the user and what the user may do.
    c.push_back(
        {QStringLiteral(
             "SELECT DESCRICAO_LOCAL FROM KORVA_MAT.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA ="
             " :chave"),
         {{"chave", QStringLiteral("1")}}});
    c.push_back({QStringLiteral("select current_user \"USER\""), {}});
    c.push_back({sql::permiteAlterarSql, {{"usuario", QStringLiteral("ana_souza")}}});
    c.push_back({sql::verificaConversaoSql, {{"id_cotacao_compra", id}}});
    c.push_back({sql::parametrosSql, {{"codigo_empresa", 1}}});
    c.push_back(total);
    // The item dataset.
    c.push_back(total);
    c.push_back({sql::verificaConversaoSql, {{"id_cotacao_compra", id}}});
    c.push_back({sql::itensCotacaoSql(p.participantes),
                 {{"ano_processo", ano},
                  {"numero_processo", numero},
                  {"converter", p.participantes == 50 ? QStringLiteral("S") : QStringLiteral("N")},
                  {"data_base", QDate::currentDate()}}});
    // The participants' rows and their payment terms.
    c.push_back(total);
    for (int n = 1; n <= p.participantes; ++n) {
        c.push_back({korva::desk::sql::participante,
                     {{"ano_processo", ano}, {"numero_processo", numero}, {"ordem", n}}});
        c.push_back(
            {korva::desk::sql::prazosPagamento, {{"codigo_fornecedor", p.fornecedores[size_t(n - 1)]}}});
    }
    c.push_back(total);
    // The award state and the company's data.
    c.push_back({korva::desk::sql::existeOrdemCompra, {{"ano_processo", ano}, {"numero_processo", numero}}});
    c.push_back({korva::desk::sql::temVencedor, {{"id_cotacao_compra", id}}});
    c.push_back({sql::dadosEmpresaSql, {{"codigo_empresa", 1}}});
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    preparaJanelas();
    QApplication app(argc, argv);
    const QString conninfo = cotacoesConninfo();
    SessaoCotacao sessao(conninfo);

    PGconn *nu = connectOrDie(conninfo + QStringLiteral(" user=ana_souza"));
    execOrDie(nu, "select korva.set_nls_parameters(), pkg_korva.set_empresa(1), "
                  "pkg_korva.set_programa(7131)");

    struct Tamanho
    {
        const char *nome;
        qlonglong numero;
        int participantes, itens, rodadas;
    };
    const Tamanho tamanhos[] = {{"5x200", 870001, 5, 200, 9}, {"50x1000", 870002, 50, 1000, 5}};
    for (const Tamanho &t : tamanhos) {
        const Processo p = le(nu, t.numero, t.participantes, t.itens);
        // The first opening makes the participants' columns; later ones reuse them.
        const double primeira = sessao.abre(t.numero);
        int comandosJanela = 0;
        {
            Rastro rastro(sessao.banco().handle());
            sessao.abre(t.numero, {}, &rastro);
            comandosJanela = rastro.comandos();
        }
        const std::vector<Comando> comandos = comandosDaJanela(p);
        std::vector<double> janela, libpq;
        for (int i = 0; i <= t.rodadas; ++i) {
            const double j = sessao.abre(t.numero);
            Stopwatch relogio;
            for (const Comando &c : comandos)
                executa(nu, c);
            const double b = relogio.ms();
            if (i > 0) { // the first round warms the caches
                janela.push_back(j);
                libpq.push_back(b);
            }
        }
        const double mj = median(janela), mb = median(libpq);
        std::printf("quotation_open_first_ms_%s: %.1f\n", t.nome, primeira);
        std::printf("quotation_open_ms_%s: %.1f\n", t.nome, mj);
        std::printf("quotation_open_libpq_ms_%s: %.1f\n", t.nome, mb);
        std::printf("quotation_open_statements_%s: %d\n", t.nome, comandosJanela);
        std::printf("quotation_open_libpq_statements_%s: %zu\n", t.nome, comandos.size());
        if (t.participantes == 50)
            std::printf("quotation_open_ratio: %.2f\n", mj / mb);
    }
    PQfinish(nu);
    return 0;
}
