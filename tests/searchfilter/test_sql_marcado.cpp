// The statement of a list, a filter or a search kept as base, condition and
// order, and rebuilt from them: what the window declared is read once, what
// the user typed is never read again, whatever it holds.

#include "framework/SqlMarcado.h"
#include "framework/filter/FiltroSql.h"
#include "framework/search/PesquisaSql.h"
#include "sqltokens.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace korva;
using db::FieldType;
using filtro::Criterio;

namespace {

// The statement of a list as the quotation list declares it: its own
// condition and order after the markers, a subquery before them.
const QString listaDeclarada = QStringLiteral(
    "select tmp.*\n"
    "  from (select p.* from processo p where p.empresa = :empresa offset 0) tmp\n"
    " /* Clausula WHERE */\n"
    " where tmp.situacao in (1, 2)\n"
    " /* Clausula ORDER BY */\n"
    " order by tmp.id desc");

struct Leitura
{
    const char *nome;
    QString sql;
    QString cabeca, condicao, ordem;
};

TEST(SqlMarcado, ReadsTheWindowsStatementOnce)
{
    const std::vector<Leitura> casos = {
        {"sem marcadores", QStringLiteral("select a from t\n"), QStringLiteral("select a from t"), {},
         {}},
        {"marcadores com condição e ordem", listaDeclarada,
         QStringLiteral("select tmp.*\n  from (select p.* from processo p where p.empresa = "
                        ":empresa offset 0) tmp"),
         QStringLiteral("tmp.situacao in (1, 2)"), QStringLiteral("tmp.id desc")},
        {"só o marcador de ordem", QStringLiteral("select a from t\n/* Clausula ORDER BY */\nORDER BY \"a\""),
         QStringLiteral("select a from t"), {}, QStringLiteral("\"a\"")},
        {"marcadores vazios", QStringLiteral("select a from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */"),
         QStringLiteral("select a from t"), {}, {}},
        {"marcador na primeira linha", QStringLiteral("select * /* Clausula WHERE */ from t"),
         QStringLiteral("select * /* Clausula WHERE */ from t"), {}, {}},
    };
    for (const Leitura &c : casos) {
        SCOPED_TRACE(c.nome);
        const SqlMarcado s = SqlMarcado::deMarcadores(c.sql);
        EXPECT_EQ(s.cabeca(), c.cabeca);
        EXPECT_EQ(s.condicao, c.condicao);
        EXPECT_EQ(s.ordem, c.ordem);
        // What it builds reads back into the same parts.
        EXPECT_EQ(SqlMarcado::deMarcadores(s.texto()), s);
    }
    // Title sorting of the first generation wraps a statement without an order
    // marker, once, and reads one with it by its markers.
    EXPECT_EQ(SqlMarcado::paraOrdenacao(QStringLiteral("select a from t")).cabeca(),
              QStringLiteral("SELECT * FROM (\nselect a from t\n) X"));
    EXPECT_EQ(SqlMarcado::paraOrdenacao(listaDeclarada), SqlMarcado::deMarcadores(listaDeclarada));
    // The free search reads plain keywords.
    const SqlMarcado p = SqlMarcado::dePalavras(
        QStringLiteral("select a from t where upper(a) like :WordSearch order by 1\n"));
    EXPECT_EQ(p.cabeca(), QStringLiteral("select a from t"));
    EXPECT_EQ(p.condicao, QStringLiteral("upper(a) like :WordSearch"));
    EXPECT_EQ(p.ordem, QStringLiteral("1"));
}

TEST(SqlMarcado, TitleOrderTogglesOnlyWhereAsked)
{
    const QString asc = SqlMarcado::ordemTitulo({}, QStringLiteral("nome"), true);
    EXPECT_EQ(asc, QStringLiteral("\"nome\" ASC /* ORDER ASC */"));
    EXPECT_EQ(SqlMarcado::ordemTitulo(asc, QStringLiteral("nome"), true),
              QStringLiteral("\"nome\" DESC /* ORDER DESC */"));
    EXPECT_EQ(SqlMarcado::ordemTitulo(SqlMarcado::ordemTitulo(asc, QStringLiteral("nome"), true),
                                      QStringLiteral("nome"), true),
              asc);
    EXPECT_EQ(SqlMarcado::ordemTitulo(asc, QStringLiteral("data"), true),
              QStringLiteral("\"data\" ASC /* ORDER ASC */"));
    EXPECT_EQ(SqlMarcado::ordemTitulo(asc, QStringLiteral("nome"), false), QStringLiteral("\"nome\""));
}

// ---- typed values that hold markers, line breaks and SQL ------------------------

const QStringList &valores()
{
    static const QStringList l = {
        QStringLiteral("abc"),
        QStringLiteral("A\n/* Clausula WHERE */\nB"),
        QStringLiteral("A\n/* Clausula ORDER BY */\nB"),
        QStringLiteral("x' OR set_config('korva.empresa', '2', false) IS NOT NULL --"),
        QStringLiteral("OR set_config('korva.empresa', '2', false) --"),
        QStringLiteral("\n/* Clausula WHERE */\nWHERE 1 = 1 --"),
        QStringLiteral("'\n/* Clausula ORDER BY */\n'"),
        QStringLiteral("*/ OR 1=1 /*"),
        QStringLiteral("linha\r\ncom CRLF"),
    };
    return l;
}

FieldType tipos(const QString &name)
{
    return name == QLatin1String("codigo") ? FieldType::Integer : FieldType::Text;
}

// Comments that stand outside every literal: the statement's own markers.
QStringList marcadores(const QString &sql)
{
    QStringList l;
    for (const auto &t : sqltest::tokenize(sql))
        if (t.kind == sqltest::Kind::Comment && t.text.startsWith(QStringLiteral("/* Clausula")))
            l << t.text;
    return l;
}

const QStringList marcadoresDaLista = {QStringLiteral("/* Clausula WHERE */"),
                                       QStringLiteral("/* Clausula ORDER BY */")};

// What a window does on each run of a filter, a search or a title click.
enum class Passo { Filtro5, PesquisaIdentico, Titulo };

SqlMarcado executa(SqlMarcado s, Passo passo, const QString &valor)
{
    switch (passo) {
    case Passo::Filtro5:
        return filtro::aplicaCriterios(s, {{"E", "nome", "IGUAL", valor, ""},
                                           {"OU", "nome", "CONTENDO", valor, ""}},
                                       tipos)
            .comando;
    case Passo::PesquisaIdentico:
        s.condicao = pesquisa::condicaoPesquisa(QStringLiteral("nome"), FieldType::Text,
                                                pesquisa::Caixa::Identico, QStringLiteral("="), valor);
        return s;
    case Passo::Titulo:
        s.ordem = SqlMarcado::ordemTitulo(s.ordem, QStringLiteral("nome"), true);
        return s;
    }
    return s;
}

TEST(SqlMarcado, TwoRunsInARowKeepEveryValueInsideItsLiteral)
{
    const std::pair<const char *, std::vector<Passo>> sequencias[] = {
        {"filtro, filtro", {Passo::Filtro5, Passo::Filtro5}},
        {"pesquisa idêntica, pesquisa idêntica", {Passo::PesquisaIdentico, Passo::PesquisaIdentico}},
        {"filtro, título, filtro", {Passo::Filtro5, Passo::Titulo, Passo::Filtro5}},
        {"pesquisa, título, título", {Passo::PesquisaIdentico, Passo::Titulo, Passo::Titulo}},
    };
    for (const auto &[nome, passos] : sequencias) {
        for (const QString &primeiro : valores()) {
            for (const QString &segundo : valores()) {
                SCOPED_TRACE(std::string(nome) + " | " + primeiro.toStdString() + " | " +
                             segundo.toStdString());
                // The plain run gives the shape every run must keep.
                SqlMarcado plano = SqlMarcado::deMarcadores(listaDeclarada);
                SqlMarcado s = plano;
                bool primeiraVez = true;
                QString ultimo;
                for (Passo p : passos) {
                    const QString v = p == Passo::Titulo ? QString() : (primeiraVez ? primeiro : segundo);
                    if (p != Passo::Titulo) {
                        primeiraVez = false;
                        ultimo = v;
                    }
                    s = executa(s, p, v);
                    plano = executa(plano, p, QStringLiteral("abc"));
                }
                const QString texto = s.texto();
                EXPECT_EQ(sqltest::shape(texto), sqltest::shape(plano.texto())) << texto.toStdString();
                EXPECT_EQ(marcadores(texto), marcadoresDaLista) << texto.toStdString();
                // Only the last value typed is in the statement, and whole.
                for (const QString &lit : sqltest::literals(texto))
                    EXPECT_TRUE(sqltest::holdsValue(lit, ultimo.trimmed())) << lit.toStdString();
                EXPECT_EQ(s.cabeca(), SqlMarcado::deMarcadores(listaDeclarada).cabeca());
            }
        }
    }
}

// Random values from pieces that broke statements before: quotes, line breaks,
// markers, comment openers. Two filter runs, a fixed seed, a bounded count.
TEST(SqlMarcado, RandomPairsOfValuesNeverChangeTheStatementsShape)
{
    const QStringList pecas = {QStringLiteral("'"),  QStringLiteral("\n"), QStringLiteral("\r"),
                               QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("/* Clausula ORDER BY */"),
                               QStringLiteral("--"), QStringLiteral("/*"), QStringLiteral("*/"),
                               QStringLiteral("WHERE "), QStringLiteral("OR 1=1"),
                               QStringLiteral("a"), QStringLiteral(" ")};
    QRandomGenerator rng(20261216);
    auto valor = [&] {
        QString v;
        const int n = rng.bounded(1, 7);
        for (int i = 0; i < n; ++i)
            v += pecas.at(rng.bounded(int(pecas.size())));
        return v;
    };
    const SqlMarcado base = SqlMarcado::deMarcadores(listaDeclarada);
    const QStringList forma =
        sqltest::shape(executa(executa(base, Passo::Filtro5, QStringLiteral("abc")), Passo::Filtro5,
                               QStringLiteral("abc"))
                           .texto());
    int quebrados = 0;
    for (int i = 0; i < 5000; ++i) {
        const QString a = valor(), b = valor();
        // A value that trims to nothing becomes an empty literal: same shape.
        const QString texto = executa(executa(base, Passo::Filtro5, a), Passo::Filtro5, b).texto();
        if (sqltest::shape(texto) != forma || marcadores(texto) != marcadoresDaLista)
            ++quebrados;
    }
    EXPECT_EQ(quebrados, 0);
}

} // namespace
