// The error window: the database's sentence for a raw error, the raw text
// kept and copied for support, the fallback when no translation can be had,
// and the accounting road that lists the inconsistencies instead.
#include "erro/U_Erro.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "report/TF_Preview.h"

#include "screenshot.h"
#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using korva::test::exec;

// Fixture shared by the error-window tests. Each test gets a fresh instance with its own named
// connection, the window under test, and the fields that the stubbed modal hook fills when a
// dialog would have been shown.
class ErroTest : public ::testing::Test
{
protected:
    // Runs once for the suite through a raw libpq connection. It creates te_item, whose primary
    // key is named pk_te_item, the name the duplicate-key test looks for in the technical text. It
    // also seeds family 97, its two groups, two materials, and order 2099/1 of company 1 with its
    // lines. The "on conflict do nothing" clauses let the seeding run again against a database
    // that already holds these rows.
    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        exec(c,
             "create table if not exists te_item (id integer constraint pk_te_item primary key)");
        // Two order lines of company 1, issued today, that cannot be booked:
        // one of a group without an account, one of a group on a synthetic
        // account (ESTOQUES, parent of the stock accounts).
        exec(c, "insert into korva_mat.familia (codigo_familia, nome) values (97, 'TESTE CTB')"
                " on conflict do nothing");
        exec(c, "insert into korva_mat.grupo (codigo_familia, codigo_grupo, nome, conta_contabil)"
                " values (97, 1, 'SEM CONTA', null), (97, 2, 'CONTA SINTETICA', 3)"
                " on conflict do nothing");
        // The unit of measure is borrowed from any existing material. With no material in the
        // database, the cross join yields no rows and nothing is inserted.
        exec(c, "insert into korva_mat.material (codigo_material, nome, codigo_familia,"
                "  codigo_grupo, codigo_unidade_medida)"
                " select 97000 + g, 'MATERIAL CTB ' || g, 97, g, m.codigo_unidade_medida"
                "   from generate_series(1, 2) g,"
                "        (select codigo_unidade_medida from korva_mat.material limit 1) m"
                " on conflict do nothing");
        // The supplier is copied from any existing order. The issue date is current_date, so the
        // order falls in the period that the online check is asked about later with current_date.
        exec(c, "insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
                "  codigo_fornecedor, codigo_empresa, data_emissao)"
                " select 2099, 1, o.codigo_fornecedor, 1, current_date"
                "   from korva_mat.ordem_compra o limit 1 on conflict do nothing");
        // The lines point at materials 97000 + g for g = 1 and 2. Material 97001 is in group 1,
        // which has no account, and 97002 is in group 2, which sits on the synthetic account 3.
        exec(c, "insert into korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra,"
                "  codigo_material, quantidade)"
                " select 2099, 1, 97000 + g, 1 from generate_series(1, 2) g");
        PQfinish(c);
    }

    // Per test, this stores the single row id 1 so duplicateKey has something to collide with. It
    // sets korva.empresa to 1 for the whole session, because false means the setting is not local
    // to a transaction. It also clears the write-off date of order 2099/1, which the accounting
    // test may have set.
    void SetUp() override
    {
        database.setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        database.open();
        database.execScript(QStringLiteral(
            "truncate te_item; insert into te_item values (1);"
            " select set_config('korva.empresa', '1', false);"
            " update korva_mat.ordem_compra set data_baixa = null"
            "  where ano_ordem_compra = 2099 and numero_ordem_compra = 1"));
        // Replaces showing a dialog with a recorder. It logs each dialog's object name, copies
        // what an error window or inconsistency list displays into the fixture, saves a
        // screenshot, and answers Accepted without running any event loop. The tests then read
        // memo, rows, descricoes, footer and caption.
        window.showModal = [this](QDialog &w) {
            shown << w.objectName();
            if (auto *e = qobject_cast<TF_Erro *>(&w)) {
                memo = e->Memo1->toPlainText();
                korva::test::salvaTela(*e, QStringLiteral("erro-mensagem"));
            }
            if (auto *list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(&w)) {
                rows = list->Q_Inconsistencia.recordCount();
                descricoes.clear();
                // The loop runs over every record loaded, so descricoes ends with exactly rows
                // entries, one descricao_erro per inconsistency.
                for (int r = 0; r < rows; ++r)
                    descricoes << list->Q_Inconsistencia
                                      .valueAt(r, list->Q_Inconsistencia.field(
                                                      QStringLiteral("descricao_erro")).index())
                                      .toString();
                footer = list->cxGrid1->model()->footerText(0);
                caption = list->windowTitle();
                korva::test::salvaTela(*list, QStringLiteral("erro-inconsistencias"));
            }
            return int(QDialog::Accepted);
        };
    }

    // Provokes a real unique violation by inserting id 1 a second time. It hands back the
    // exception as thrown, so Translate sees the same type and text it gets in use. If the insert
    // is accepted, it records a failure and returns a null exception_ptr.
    std::exception_ptr duplicateKey()
    {
        try {
            database.exec(QStringLiteral("insert into te_item values (1)"));
        } catch (...) {
            return std::current_exception();
        }
        ADD_FAILURE() << "the duplicate was accepted";
        return {};
    }

    db::Database database{QStringLiteral("Data_Base")};
    TF_Erro window;
    QStringList shown;
    QString memo, footer, caption;
    QStringList descricoes;
    // -1 means no list window was shown; a shown but empty list would record 0.
    int rows = -1;
};

} // namespace

// The shown text is the database's sentence, while sMensagemTecnica keeps the server's raw text
// with SQLSTATE 23505 and the constraint name.
TEST_F(ErroTest, ShowsTheDatabasesSentenceAndKeepsTheRawText)
{
    window.Translate(duplicateKey());
    ASSERT_EQ(shown, QStringList{"F_Erro"});
    EXPECT_EQ(memo, "Não foi possível gravar: já existe um registro com estes dados.\n"
                    "Valor repetido: id = 1.");
    EXPECT_TRUE(
        window.sMensagemTecnica.startsWith(QStringLiteral("ERROR:  23505:  duplicate key value")))
        << window.sMensagemTecnica.toStdString();
    EXPECT_TRUE(window.sMensagemTecnica.contains(QStringLiteral("pk_te_item")));

    // Messages raised by the ERP's own rules come out as they were written.
    window.Translate(
        std::make_exception_ptr(db::Error(QStringLiteral("Solicitação já atendida."), "P0001")));
    // P0001 is PostgreSQL's SQLSTATE for a plain RAISE EXCEPTION, and such a message must reach
    // the memo word for word.
    EXPECT_EQ(memo, "Solicitação já atendida.");
}

// Triggering the copy action puts both texts on the clipboard, the shown one first, each under its
// heading, separated by a blank line.
TEST_F(ErroTest, CopiesTheShownAndTheTechnicalMessagesUnderTheirHeadings)
{
    window.Translate(duplicateKey());
    window.Copiarinformaestcnicas1->trigger();
    const QString expected = QStringLiteral("****** Mensagem Exibida ******\n") + memo +
                             QStringLiteral("\n\n****** Mensagem Técnica ******\n") +
                             window.sMensagemTecnica;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(window.Copiarinformaestcnicas1->text(), "Copiar informações técnicas");
    EXPECT_EQ(window.windowTitle(), "Mensagem");
}

TEST_F(ErroTest, WithoutATranslationTheRawMessageIsShown)
{
    // With the connection closed, no sentence can be looked up. The std::runtime_error text must
    // then serve as both the shown and the technical message.
    database.close(); // the connection is gone
    window.Translate(
        std::make_exception_ptr(std::runtime_error("Falha de comunicação com o servidor.")));
    EXPECT_EQ(memo, "Falha de comunicação com o servidor.");
    EXPECT_EQ(window.sMensagemTecnica, "Falha de comunicação com o servidor.");
}

TEST_F(ErroTest, SilentAbortShowsNothing)
{
    // A SilentAbort must not reach any dialog, so the recorder never runs and shown stays empty.
    window.Translate(std::make_exception_ptr(korva::SilentAbort()));
    EXPECT_TRUE(shown.isEmpty());
}

// Uses a real TF_Erro instead of the fixture's stubbed one, so exec runs a true modal loop. Each
// of the three ways of closing fires from a zero timer once that loop has started.
TEST_F(ErroTest, OkEnterAndFecharCloseTheWindow)
{
    TF_Erro real;
    real.Memo1->setPlainText(QStringLiteral("x"));
    const std::vector<std::function<void()>> ways = {
        [&] { real.SpeedButton1->click(); },
        [&] { QTest::keyClick(&real, Qt::Key_Return); },
        [&] { real.Fechar1->trigger(); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        bool closedByUs = true;
        // If the action left the dialog open, the timer hides it itself so exec returns instead of
        // blocking. closedByUs then reports that the action did not close the dialog.
        QTimer::singleShot(0, &real, [&, i] {
            ways[i]();
            if (real.isVisible()) { // closing hides the window at once
                closedByUs = false;
                real.hide();
            }
        });
        // Every way of closing must end the loop with Accepted, not Rejected.
        const int result = real.exec();
        EXPECT_EQ(result, int(QDialog::Accepted)) << i;
        EXPECT_TRUE(closedByUs) << i;
    }
}

TEST_F(ErroTest, AccountingErrorsListTheInconsistenciesAndAlwaysClearThem)
{
    struct Case
    {
        // When true, the order's data_baixa is set to current_date before the error is translated.
        bool ordemBaixada; // a written-off order is no longer booked
        bool listed;
    };
    // Two passes. With the order open, the CTB_ONLINE error must show the list of the two
    // unbookable lines. With the order written off, there is nothing to list and no window may
    // appear. In both passes the inconsistency table must end empty and no transaction may be left
    // open.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        shown.clear();
        rows = -1;
        database.exec(QStringLiteral("update korva_mat.ordem_compra set data_baixa = %1"
                                     " where ano_ordem_compra = 2099 and numero_ordem_compra = 1")
                          .arg(c.ordemBaixada ? "current_date" : "null"));
        // A P0001 message carrying the CTB_ONLINE tag is expected to take the accounting road
        // instead of the error window.
        window.Translate(std::make_exception_ptr(db::Error(
            QStringLiteral("Lançamento rejeitado [CTB_ONLINE] pela contabilização."), "P0001")));
        if (c.listed) {
            EXPECT_EQ(shown, QStringList{"F_ProcessarContabilizacaoInconsistencia"});
            EXPECT_EQ(rows, 2);
            // The footer of the first column holds the row count, here "Total:2" for the two
            // seeded lines.
            EXPECT_EQ(footer, "Total:2");
            EXPECT_EQ(caption, "Inconsistências Contábeis");
            EXPECT_TRUE(descricoes.filter("sem conta contábil para a empresa 1").size() == 1)
                << descricoes.join('\n').toStdString();
            EXPECT_TRUE(descricoes.filter("1.1.04 - ESTOQUES do material 97002 é sintética").size()
                        == 1)
                << descricoes.join('\n').toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char(',')).toStdString();
        }
        // Read through the same connection after Translate returns, to check that the listed
        // inconsistencies were cleared on both passes.
        db::Query left(&database);
        left.setSql(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao"));
        left.open();
        EXPECT_EQ(left.field(0).asInteger(), 0);
        EXPECT_FALSE(database.inTransaction());
    }
}

// Calls the accounting package directly. verifica must raise with CTB_ONLINE for today, when the
// two seeded lines of company 1 were issued. A period 400 to 399 days back holds no seeded line
// and passes. grava_inconsistencia stores the session's list, and zera_inconsistencia empties it.
TEST_F(ErroTest, TheOnlineCheckRefusesWithCtbOnlineAndZeraClearsTheSessionsList)
{
    try {
        database.exec(QStringLiteral(
            "select pkg_inconsistencia_contabil.verifica(1, current_date, current_date)"));
        ADD_FAILURE() << "the check let unbookable lines through";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CTB_ONLINE"))) << e.message().toStdString();
    }
    // Another company, another period: nothing to refuse.
    database.exec(QStringLiteral(
        "select pkg_inconsistencia_contabil.verifica(1, current_date - 400, current_date - 399)"));

    database.exec(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    auto count = [&] {
        db::Query q(&database);
        q.setSql(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao"));
        q.open();
        return q.field(0).asInteger();
    };
    // Two rows, one per seeded line: the line without an account and the line on the synthetic
    // account.
    EXPECT_EQ(count(), 2);
    // Recording again replaces the list instead of doubling it.
    database.exec(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    EXPECT_EQ(count(), 2);
    database.exec(QStringLiteral("select pkg_inconsistencia_contabil.zera_inconsistencia()"));
    EXPECT_EQ(count(), 0);
}

// Records the two inconsistencies, opens the list window directly with its header fields set, and
// prints. The preview is modal, so its checks run from a zero timer inside its loop.
TEST_F(ErroTest, ImprimeShowsTheInconsistencyReportInThePreview)
{
    database.exec(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    TF_ProcessarContabilizacaoInconsistencia list;
    list.Q_Inconsistencia.open();
    list.sEmpresaContabil = QStringLiteral("EMPRESA DE TESTE");
    list.sPeriodoContabil = QStringLiteral("01/12/2026 a 01/12/2026");
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        // Closes the preview on every way out of the lambda, including the early return of a
        // failed ASSERT, so that B_Imprime->click() can return.
        struct Closer
        {
            QWidget *w;
            ~Closer() { w->close(); }
        } closer{preview};
        // Waits up to 5000 ms for the report to be laid out before page 0's texts are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview->Executed; }, 5000));
        texts = preview->document().pageTexts(0);
        korva::test::salvaTela(*preview, QStringLiteral("erro-relatorio"));
    });
    list.B_Imprime->click();
    // Empties the recorded list so later tests start without inconsistencies.
    database.exec(QStringLiteral("select pkg_inconsistencia_contabil.zera_inconsistencia()"));
    for (const char *t : {"Relação Inconsistências Contabilização", "Empresa:", "EMPRESA DE TESTE",
                          "Período:", "01/12/2026 a 01/12/2026", "Espécie", "Documento",
                          "Descrição", "2099/1", "OC", "Korva - Sistemas Corporativos - RB",
                          "Emissão:", "Pag.:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n"
                                                           << texts.join('|').toStdString();
    // The whole description is printed, not the first 250 characters.
    EXPECT_FALSE(texts.filter("é sintética: lance numa conta analítica.").isEmpty());
}
