// The error window: the database's sentence for a raw error, the raw text
// kept and copied for support, the fallback when no translation can be had,
// and the accounting road that lists the inconsistencies instead.
#include "U_Erro.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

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

class ErroTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        exec(c,
             "create table if not exists te_item (id integer constraint pk_te_item primary key)");
        // The accounting side of the database, as the online check leaves it:
        // how many inconsistencies the failed operation recorded, and a log of calls.
        exec(c, "create table if not exists te_ctb (quantidade integer)");
        exec(c, "create table if not exists te_ctb_chamada (n serial, nome text)");
        exec(c, "create or replace function pkg_inconsistencia_contabil.grava_inconsistencia() "
                "returns void"
                " language plpgsql as $$ begin"
                "  insert into te_ctb_chamada (nome) values ('grava');"
                "  insert into korva_fis.inconsistencia_contabilizacao"
                "   (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                "   select 1, date '2026-12-01' + g, 'CH' || g, 'NFE', 'DOC' || g,"
                "          'Conta contábil sem centro de custo ' || g"
                "     from generate_series(1, (select coalesce(max(quantidade), 0) from te_ctb)) g;"
                " end $$");
        exec(c, "create or replace function pkg_inconsistencia_contabil.zera_inconsistencia() "
                "returns void"
                " language plpgsql as $$ begin insert into te_ctb_chamada (nome) values ('zera'); "
                "end $$");
        PQfinish(c);
    }

    void SetUp() override
    {
        database.setParams(
            {QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        database.open();
        database.execScript(QStringLiteral(
            "truncate te_item, te_ctb, te_ctb_chamada; insert into te_item values (1)"));
        window.showModal = [this](QDialog &w) {
            shown << w.objectName();
            if (auto *e = qobject_cast<TF_Erro *>(&w)) {
                memo = e->Memo1->toPlainText();
                if (const char *dir = std::getenv("KORVA_SCREENSHOT_DIR"))
                    e->grab().save(QString::fromUtf8(dir) + QStringLiteral("/erro-mensagem.png"));
            }
            if (auto *list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(&w)) {
                rows = list->Q_Inconsistencia.recordCount();
                footer = list->cxGrid1->model()->footerText(0);
                caption = list->windowTitle();
                if (const char *dir = std::getenv("KORVA_SCREENSHOT_DIR"))
                    list->grab().save(QString::fromUtf8(dir) +
                                      QStringLiteral("/erro-inconsistencias.png"));
            }
            return int(QDialog::Accepted);
        };
    }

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
    int rows = -1;
};

} // namespace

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
    EXPECT_EQ(memo, "Solicitação já atendida.");
}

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
    database.close(); // the connection is gone
    window.Translate(
        std::make_exception_ptr(std::runtime_error("Falha de comunicação com o servidor.")));
    EXPECT_EQ(memo, "Falha de comunicação com o servidor.");
    EXPECT_EQ(window.sMensagemTecnica, "Falha de comunicação com o servidor.");
}

TEST_F(ErroTest, SilentAbortShowsNothing)
{
    window.Translate(std::make_exception_ptr(korva::SilentAbort()));
    EXPECT_TRUE(shown.isEmpty());
}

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
        QTimer::singleShot(0, &real, [&, i] {
            ways[i]();
            if (real.isVisible()) { // closing hides the window at once
                closedByUs = false;
                real.hide();
            }
        });
        const int result = real.exec();
        EXPECT_EQ(result, int(QDialog::Accepted)) << i;
        EXPECT_TRUE(closedByUs) << i;
    }
}

TEST_F(ErroTest, AccountingErrorsListTheInconsistenciesAndAlwaysClearThem)
{
    struct Case
    {
        int recorded;
        bool listed;
    };
    for (const Case c : {Case{2, true}, Case{0, false}}) {
        shown.clear();
        database.execScript(
            QStringLiteral("truncate te_ctb, te_ctb_chamada; insert into te_ctb values (%1)")
                .arg(c.recorded));
        window.Translate(std::make_exception_ptr(db::Error(
            QStringLiteral("Lançamento rejeitado [CTB_ONLINE] pela contabilização."), "P0001")));
        if (c.listed) {
            EXPECT_EQ(shown, QStringList{"F_ProcessarContabilizacaoInconsistencia"});
            EXPECT_EQ(rows, 2);
            EXPECT_EQ(footer, "Total:2");
            EXPECT_EQ(caption, "Inconsistências Contábeis");
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char(',')).toStdString();
        }
        db::Query calls(&database);
        calls.setSql(
            QStringLiteral("select string_agg(nome, ',' order by n) feitas from te_ctb_chamada"));
        calls.open();
        EXPECT_EQ(calls.field(0).asString(), "grava,zera");
        db::Query left(&database);
        left.setSql(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao"));
        left.open();
        EXPECT_EQ(left.field(0).asInteger(), 0);
        EXPECT_FALSE(database.inTransaction());
    }
}
