// The global routines against the real database, as a buyer.

#include "TDataModule_Library.h"
#include "U_KORVA.h"

#include "db/decimal.h"
#include "db/error.h"

#include "testdb.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

class Routines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // AuditoriaLiberada is a global that the audit routine reads. It starts false here and
        // TearDown resets it, so no test inherits another's value.
        AuditoriaLiberada = false;
        module = std::make_unique<TDataModule_Library>();
        // The routines called below take no module argument; this global points them at this
        // module.
        DataModule_Library = module.get();
        // DEFAULT COMPANY=2 is what the first test reads back from EmpresaAtual after open.
        module->Database1.setParams({QStringLiteral("CONNINFO=")
                                     + korva::test::TestDatabase::instance().conninfo(QStringLiteral("ana_souza")),
                                     QStringLiteral("DEFAULT COMPANY=2")});
        module->Database1.open(); // runs the after-connect steps
    }
    void TearDown() override
    {
        // Cleared before the module is destroyed, so the global never points at freed memory.
        DataModule_Library = nullptr;
        module.reset();
        AuditoriaLiberada = false;
    }

    db::Database &database() { return module->Database1; }
    // Returns the first column of the first row, or a null QVariant when no row comes back; count
    // turns that null into 0.
    QVariant scalar(const QString &sql)
    {
        auto q = AbreQuery(sql);
        return q->isEmpty() ? QVariant() : q->field(0).value();
    }
    qlonglong count(const QString &sql) { return scalar(sql).value<qlonglong>(); }

    std::unique_ptr<TDataModule_Library> module;
};

TEST_F(Routines, AfterConnectSetsTheDefaultCompany)
{
    EXPECT_EQ(EmpresaAtual().toLongLong(), 2);
    // SetEmpresa changes the session's current company, which EmpresaAtual reads back.
    module->SetEmpresa(1);
    EXPECT_EQ(EmpresaAtual().toLongLong(), 1);
    EXPECT_EQ(UsuarioAtual(), QStringLiteral("ana_souza"));
    EXPECT_FALSE(NomeEmpresa(1).isEmpty());
    // Company names come back in upper case.
    EXPECT_EQ(NomeEmpresa(1), NomeEmpresa(1).toUpper());
    // An unknown company code gives an empty string, not an error.
    EXPECT_EQ(NomeEmpresa(999), QString());
    // The server clock must be within two minutes of the local one.
    EXPECT_LT(std::abs(DataServidor().secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(Routines, SessionRowsBecomeParameterLinesInOrderAndDisappear)
{
    // n_value is given out of name order on purpose, so that order 1, 2, 3 yields USER NAME,
    // LANGUAGE, XY.
    database().exec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values"
                                 " ('*BDE*LANGUAGE', '3', 2), ('*BDE*USER NAME', 'ana_souza', 1),"
                                 " ('*BDE*X*BDE*Y', 'v', 3), ('OUTRO', 'fica', 4)"));
    // Every *BDE* is removed wherever it appears, so *BDE*X*BDE*Y becomes XY. Lines are joined by
    // newlines with none at the end, and OUTRO, without the prefix, is not read.
    EXPECT_EQ(LeParametrosSessao(), QStringLiteral("USER NAME=ana_souza\nLANGUAGE=3\nXY=v"));
    // Reading deletes the prefixed rows, which is why the second read below is empty.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.korva_session where name like '*BDE*%'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.korva_session where name = 'OUTRO'")), 1);
    EXPECT_EQ(LeParametrosSessao(), QString());
}

TEST_F(Routines, BuscaValorBindsTheKeyAndAddsTheCondition)
{
    const QVariant nome = BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("razao_social"),
                                     QStringLiteral("codigo_empresa"), 1);
    EXPECT_FALSE(nome.toString().isEmpty());
    // A key taken from a numeric field arrives as an exact decimal.
    EXPECT_EQ(BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("razao_social"),
                         QStringLiteral("codigo_empresa"), QVariant::fromValue(db::Decimal(1))),
              nome);
    // The extra condition is joined to the key match, so key 1 with codigo_empresa = 2 matches no
    // row and gives null.
    EXPECT_TRUE(BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("razao_social"),
                           QStringLiteral("codigo_empresa"), 1, QStringLiteral("codigo_empresa = 2"))
                    .isNull());
    // A hostile key is a value, never SQL: the server refuses it as a number.
    try {
        BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("razao_social"),
                   QStringLiteral("codigo_empresa"), QStringLiteral("1 or 1=1 --"));
        ADD_FAILURE() << "a key became SQL";
    } catch (const db::Error &e) {
        // 22P02 is PostgreSQL's invalid text representation. The whole string reached the server
        // as one value compared with a number.
        EXPECT_EQ(e.sqlState(), QStringLiteral("22P02"));
    }
    // Names come from code and are checked: a statement is not a table.
    EXPECT_THROW(BuscaValor(QStringLiteral("korva_fis.empresa; delete from korva.log_korva"),
                            QStringLiteral("1"), QStringLiteral("codigo_empresa"), 1),
                 db::Error);
    // A condition holding a second statement is refused like the table name above.
    EXPECT_THROW(BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("razao_social"),
                            QStringLiteral("codigo_empresa"), 1, QStringLiteral("1=1; delete from x")),
                 db::Error);

    // Returns the listed columns of the matching row as name/value pairs in order, or no value
    // when no row matches, as for 404 below.
    auto registro = BuscaRegistro(QStringLiteral("korva_fis.empresa"),
                                  QStringLiteral("codigo_empresa, razao_social"),
                                  QStringLiteral("codigo_empresa"), 2);
    ASSERT_TRUE(registro.has_value());
    ASSERT_EQ(registro->size(), 2u);
    EXPECT_EQ((*registro)[0].name, QStringLiteral("codigo_empresa"));
    // The key value reads back as the text "2".
    EXPECT_EQ((*registro)[0].value, QStringLiteral("2"));
    EXPECT_FALSE(BuscaRegistro(QStringLiteral("korva_fis.empresa"), QStringLiteral("razao_social"),
                               QStringLiteral("codigo_empresa"), 404)
                     .has_value());
}

TEST_F(Routines, ClausulaInTakesValuesByTheirType)
{
    // Key 5 is cleared first, so rows left by an earlier run cannot change the counts.
    LimpaClausulaIn(5);
    InsereClausulaIn(5, 42);
    // A db::Decimal goes to numero with its exact 10.25, next to the int 42.
    InsereClausulaIn(5, QVariant::fromValue(*db::Decimal::parse(std::string_view("10.25"))));
    InsereClausulaIn(5, QStringLiteral("O'Brien"));
    InsereClausulaIn(5, QDate(2026, 2, 28));
    // bool, null and byte values are refused with one message and store nothing, so the total
    // stays at the four accepted values.
    for (const QVariant &bad : {QVariant(true), QVariant(), QVariant(QByteArray("x"))}) {
        try {
            InsereClausulaIn(5, bad);
            ADD_FAILURE() << "accepted " << bad.typeName();
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.clausula_in where chave = 5")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.clausula_in where chave = 5 and numero in (42, 10.25)")), 2);
    // The quote in O'Brien is stored as part of the text.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.clausula_in where chave = 5 and caracter = 'O''Brien'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.clausula_in where chave = 5 and data = date '2026-02-28'")), 1);
    LimpaClausulaIn(5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.clausula_in where chave = 5")), 0);
}

TEST_F(Routines, SequencesByNameAndAClearErrorForAMissingOne)
{
    // Spaces around the name are ignored. The second call, without them, returns a + 1 as long as
    // nothing else draws from the sequence in between.
    const qlonglong a = ProximoSequencial(QStringLiteral(" korva_mat.sq_cotacao_compra "));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("korva_mat.sq_cotacao_compra")), a + 1);
    // A missing sequence and a name holding a statement both give one message that quotes the name
    // as passed.
    for (const char *bad : {"korva_mat.nao_existe", "x; drop table korva.log_korva"}) {
        try {
            ProximoSequencial(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sequence %1 não existe!").arg(QString::fromUtf8(bad)));
        }
    }
}

TEST_F(Routines, AuditRowsOnlyWhenAllFourConditionsHold)
{
    // Each change runs on its own connection and is committed at once, so the module's session
    // sees the new setting.
    auto setSetting = [](const char *value) {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        PQclear(PQexec(c, (std::string("update korva.config_korva set ativa_log_auditoria = ") + value).c_str()));
        PQfinish(c);
    };
    auto rows = [this] {
        return count(QStringLiteral("select count(*) from korva.log_korva where form = 'F_Teste'"));
    };
    // Taken together, the calls below write a row only while AuditoriaLiberada is true and the
    // setting is 0; 1 and null write nothing.
    setSetting("0");
    GravaLogAuditoria(QStringLiteral("antes da lista"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    EXPECT_EQ(rows(), 0); // no list window yet
    AuditoriaLiberada = true;
    GravaLogAuditoria(QStringLiteral("vencedor alterado"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    EXPECT_EQ(rows(), 1);
    // Setting 1 and then null add no row, so the count stays at 1.
    setSetting("1");
    GravaLogAuditoria(QStringLiteral("desligado"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    setSetting("null");
    GravaLogAuditoria(QStringLiteral("nulo"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    EXPECT_EQ(rows(), 1);

    auto q = AbreQuery(QStringLiteral("select usuario, action from korva.log_korva where form = 'F_Teste' limit 1"));
    // The row records the session's user.
    EXPECT_EQ(q->field(QStringLiteral("usuario")).asString(), QStringLiteral("ana_souza"));
}

// The award, closing and order saves write their audit row in the middle of
// their own transaction: the row goes with that transaction, and the audit
// never commits (or spoils) the caller's work.
TEST_F(Routines, AnAuditRowBelongsToTheCallersTransaction)
{
    PGconn *admin = korva::test::TestDatabase::instance().connect();
    // Setting 0 plus the flag turns audit rows on, as the previous test shows.
    PQclear(PQexec(admin, "update korva.config_korva set ativa_log_auditoria = 0"));
    PQfinish(admin);
    AuditoriaLiberada = true;
    // Rows are found by observacao, which holds the first argument given to GravaLogAuditoria in
    // these calls.
    auto rows = [this](const char *log) {
        return count(QStringLiteral("select count(*) from korva.log_korva where observacao = '%1'")
                         .arg(QString::fromLatin1(log)));
    };
    auto work = [this] { return count(QStringLiteral("select count(*) from korva.clausula_in where chave = 77")); };

    // A later failure undoes the first step and the audit row alike.
    database().startTransaction();
    database().exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (77, 1)"));
    GravaLogAuditoria(QStringLiteral("desfeito"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    // The audit call neither committed nor ended the open transaction.
    EXPECT_TRUE(database().inTransaction());
    // Division by zero puts the transaction in a failed state, so only the rollback can follow.
    EXPECT_THROW(database().exec(QStringLiteral("select 1 / 0")), db::Error);
    database().rollback();
    EXPECT_EQ(work(), 0);
    EXPECT_EQ(rows("desfeito"), 0);

    // Committed, both stay.
    database().startTransaction();
    database().exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (77, 2)"));
    GravaLogAuditoria(QStringLiteral("gravado"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    database().exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (77, 3)"));
    // clausula_in now holds 2 and 3, and the audit row written between them is committed with
    // them.
    database().commit();
    EXPECT_EQ(work(), 2);
    EXPECT_EQ(rows("gravado"), 1);

    // A failing audit insert leaves the caller's transaction usable.
    database().startTransaction();
    database().exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (77, 4)"));
    // The text and action are longer than their columns, so this audit insert fails. In PostgreSQL
    // an error aborts the whole transaction, so the count of 4 below holds only if that failure is
    // kept apart from the caller's work.
    GravaLogAuditoria(QString(5000, u'x'), QStringLiteral("UPDATE-COM-TEXTO-LONGO-DEMAIS-PARA-A-COLUNA"),
                      QStringLiteral("F_Teste"));
    database().exec(QStringLiteral("insert into korva.clausula_in (chave, numero) values (77, 5)"));
    database().commit();
    // Values 2, 3, 4 and 5 remain.
    EXPECT_EQ(work(), 4);

    // Without a transaction the row stands alone.
    GravaLogAuditoria(QStringLiteral("sozinho"), QStringLiteral("UPDATE"), QStringLiteral("F_Teste"));
    // The audit call left no transaction open behind it.
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(rows("sozinho"), 1);
    // Removes this test's rows from clausula_in; its audit rows stay in log_korva.
    database().exec(QStringLiteral("delete from korva.clausula_in where chave = 77"));
}

TEST_F(Routines, AChangedRowIsNoticedFieldByField)
{
    // Null and closed datasets count as unchanged.
    EXPECT_FALSE(DataSetAlterado(nullptr));
    db::Query q(&database());
    EXPECT_FALSE(DataSetAlterado(&q)); // closed
    q.setSql(QStringLiteral("select codigo_empresa, razao_social from korva_fis.empresa order by 1"));
    q.open();
    EXPECT_FALSE(DataSetAlterado(&q));
    q.edit();
    // Writing back the same text is not a change, because values are compared rather than writes
    // counted.
    q.field(QStringLiteral("razao_social")).setValue(q.field(QStringLiteral("razao_social")).asString());
    EXPECT_FALSE(DataSetAlterado(&q)); // same text
    q.field(QStringLiteral("razao_social")).setValue(QStringLiteral("Outra"));
    EXPECT_TRUE(DataSetAlterado(&q));
    q.cancel();
    // A new row with nothing set counts as unchanged, and setting one field makes it changed.
    q.append();
    EXPECT_FALSE(DataSetAlterado(&q));
    q.field(QStringLiteral("codigo_empresa")).setValue(9);
    EXPECT_TRUE(DataSetAlterado(&q));
    q.cancel();
}

TEST_F(Routines, LogoOfTheCurrentCompanyAndNeverAFailure)
{
    // The current company has a logo in the test data.
    EXPECT_FALSE(LogotipoEmpresa().isNull());
    // A broken transaction or a missing connection still answers "no logo".
    database().startTransaction();
    // The connection closes while a transaction is open, and LogotipoEmpresa then returns a null
    // image instead of throwing.
    database().close();
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

} // namespace
