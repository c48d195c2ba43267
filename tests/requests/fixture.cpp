/*
 * Builds the database world the request tests share and puts it back afterwards, through a
 * separate administrator connection. SetUp opens that connection and seeds a test family with an
 * active and an inactive group, both granted to the test user, before the window test's own setup
 * runs. material, solicitacao and configura then write rows or settings straight into the tables.
 * configura records each setting's previous value, and restauraConfiguracao, run from TearDown
 * while the connection is still open, writes those values back. scalar and texto reduce query
 * results to text so tests can compare them.
 */
#include "fixture.h"

#include "testdb.h"

#include "db/decimal.h"

#include <libpq-fe.h>

namespace korva::test {

void SolicitacoesTeste::SetUp()
{
    // Opening and seeding before WindowTest::SetUp means the family, groups and grants already
    // exist when the base setup runs.
    admin = std::make_unique<db::Database>(QStringLiteral("sol_admin"));
    admin->setParams({QStringLiteral("CONNINFO=") + TestDatabase::instance().conninfo()});
    admin->open();
    // Every insert uses "on conflict do nothing", so a database left over from an earlier run
    // keeps its rows instead of failing on duplicate keys; group 2 is written with ativo 0 and the
    // user may request in both groups.
    admin->execScript(QStringLiteral(
        "insert into korva_mat.familia (codigo_familia, nome) values (90, 'TESTE') on conflict do nothing;"
        "insert into korva_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, codigo_empenho,"
        "  conta_contabil) values (90, 1, 'GRUPO ATIVO', 1, '3.1.01', 4),"
        "  (90, 2, 'GRUPO INATIVO', 0, '3.1.01', 4) on conflict do nothing;"
        "insert into korva_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra)"
        "  values ('ana_souza', 90, 1, 1), ('ana_souza', 90, 2, 1) on conflict do nothing;"));
    WindowTest::SetUp();
}

void SolicitacoesTeste::restauraConfiguracao()
{
    // configura prepends, so the newest change is undone first: a column changed from 0 to 1 and
    // then to 2 holds [set 1, set 0], and running it in order leaves 0, the value before the first
    // change.
    for (const QString &sql : m_restaura)
        admin->execScript(sql);
    // Clearing stops a later call, such as the one in TearDown after a test already restored, from
    // replaying stale values.
    m_restaura.clear();
}

void SolicitacoesTeste::TearDown()
{
    // Settings go back while admin is still open; admin.reset comes last because the restore needs
    // that connection.
    restauraConfiguracao();
    WindowTest::TearDown();
    admin.reset();
}

void SolicitacoesTeste::material(const MaterialTeste &m)
{
    // Single-parameter list for the statements below that only use $1.
    const std::vector<QVariant> chave = {m.codigo};
    const QString nome = QStringLiteral("MATERIAL %1").arg(m.codigo);
    // Parameters bind by position: $1 codigo, $2 grupo, $3 identificacao, $4 aplicacaoDireta, $5
    // liberado, $6 nome; data_visto is null unless liberado is true, and family 90, warehouse 1
    // and lead time 10 are fixed.
    admin->exec(QStringLiteral(
                    "insert into korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,"
                    " codigo_unidade_medida, codigo_almoxarifado, codigo_identificacao, aplicacao_direta,"
                    " data_visto, lead_time, estoque_minimo, estoque_maximo)"
                    " values ($1, $6, 90, $2, 'UN', 1, $3, $4,"
                    " case when $5 then date '2026-01-01' end, 10, 1, 2) on conflict do nothing"),
                {m.codigo, m.grupo, m.identificacao, m.aplicacaoDireta, m.liberado, nome});
    // The stock row in warehouse 1 carries minimum 100 and maximum 900; estoqueAtivo is turned
    // into 1 or 0 for the integer column.
    admin->exec(QStringLiteral("insert into korva_mat.estoque (codigo_material, codigo_almoxarifado,"
                               " estoque_minimo, estoque_maximo, ativo) values ($1, 1, 100, 900, $2)"
                               " on conflict do nothing"),
                {m.codigo, m.estoqueAtivo ? 1 : 0});
    // With unidadeDefault false the material gets no conversion row at all.
    if (m.unidadeDefault)
        admin->exec(QStringLiteral("insert into korva_mat.conversao_unidade (codigo_material,"
                                   " unidade_medida_conversao, fator_conversao, unidade_default)"
                                   " values ($1, 'UN', 1, 1) on conflict do nothing"),
                    chave);
    // Two history rows, one a day old of type 'L' and one an hour old of type 'B', so the newest
    // entry for the material is the 'B' one.
    if (m.bloqueado)
        admin->exec(QStringLiteral("insert into korva_mat.historico_bloqueio_material (codigo_material,"
                                   " data, tipo) values ($1, localtimestamp(0) - interval '1 day', 'L'),"
                                   " ($1, localtimestamp(0) - interval '1 hour', 'B')"),
                    chave);
}

qlonglong SolicitacoesTeste::solicitacao(int material, double quantidade, const QString &aprovado, int empresa,
                                         int almoxarifado, int diasAtras)
{
    // The number is drawn from the sequence before the insert so it can be returned without
    // reading the row back.
    const qlonglong numero = scalar(QStringLiteral("select nextval('korva_mat.sq_solicitacao_compra')"))
                                 .toLongLong();
    // $6 is cast to integer for make_interval, so diasAtras 2 dates the request two days before
    // now; $8, the result of comparing aprovado with "S", sets data_aprovacao to today only for
    // approved requests and leaves it null otherwise.
    admin->exec(QStringLiteral(
                    "insert into korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                    " codigo_empresa, tipo, forma, data, codigo_material, quantidade, codigo_unidade_medida,"
                    " previsao_entrega, prioridade, codigo_funcionario, codigo_almoxarifado,"
                    " codigo_objeto_custo, codigo_objeto_custo_orcamento, codigo_empenho, aprovado,"
                    " data_aprovacao)"
                    " values (2026, $1, $2, 1, 1, localtimestamp(0) - make_interval(days => $6::integer),"
                    " $3, $4, 'UN', current_date + 30, 0, 1, $5, 200, 200, '1.1.04.01', $7,"
                    " case when $8 then current_date end)"),
                {numero, empresa, material, quantidade, almoxarifado, diasAtras, aprovado,
                 aprovado == QLatin1String("S")});
    return numero;
}

void SolicitacoesTeste::configura(const QString &coluna, int valor)
{
    // The old value comes back as text, or as a null QVariant, which is kept as the SQL word null.
    const QVariant antes = scalar(QStringLiteral("select %1 from korva.config_korva").arg(coluna));
    // The column name and old value are spliced into the statement text because identifiers cannot
    // be bound as parameters; the old value goes in unquoted.
    m_restaura.prepend(QStringLiteral("update korva.config_korva set %1 = %2")
                           .arg(coluna, antes.isNull() ? QStringLiteral("null") : antes.toString()));
    // Only the new value is bound, as $1.
    admin->exec(QStringLiteral("update korva.config_korva set %1 = $1").arg(coluna), {valor});
}

QVariant SolicitacoesTeste::scalar(const QString &sql, const std::vector<QVariant> &values)
{
    db::ResultPtr r = admin->exec(sql, values);
    // An empty result or a SQL null in the first cell gives an invalid QVariant, so callers can
    // test isNull; only row 0, column 0 is ever read.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    // Every type comes back as its text form, e.g. a count of 2 arrives as "2".
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QString SolicitacoesTeste::texto(const QVariant &v)
{
    // Decimal values go through normalized() before becoming text; any other type uses QVariant's
    // own conversion.
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>().normalized().toString();
    return v.toString();
}

} // namespace korva::test
