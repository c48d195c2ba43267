// The road of the demo purchase from its open proposals to orders released
// for approval, as a buyer goes it through the module the host loaded
// (dlopen, DBSync, "Compra de Suprimentos"): the proposals still open are
// closed with their buttons, the winners determined (as another buyer would,
// on the database), the purchase closed, an instalment moved, the orders
// released; the list then shows the purchase as "Liberado Aprovação". Boxes
// are the module's real ones, answered by their buttons. With
// KORVA_SCREENSHOT_DIR set, the closing window is saved there in each language.

#include "module_session.h"

#include "screenshot.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using hosttest::whenModal;

// The next box asking a question is answered Yes; its text is kept.
void respondeSim(QString *texto = nullptr)
{
    // The predicate matches any QMessageBox, whatever its text; the handler then looks for the
    // button whose role is YesRole and keeps the last one found.
    whenModal([](QWidget &w) { return qobject_cast<QMessageBox *>(&w) != nullptr; },
                [texto](QWidget &w) {
                    auto *box = static_cast<QMessageBox *>(&w);
                    if (texto)
                        *texto = box->text();
                    QAbstractButton *sim = nullptr;
                    for (QAbstractButton *b : box->buttons())
                        if (box->buttonRole(b) == QMessageBox::YesRole)
                            sim = b;
                    // When the box has no Yes button, it records a failure and closes the box, so
                    // its modal loop returns instead of leaving the test blocked.
                    if (!sim) {
                        ADD_FAILURE() << "not a question: " << box->text().toStdString();
                        box->close();
                        return;
                    }
                    sim->click();
                });
}

// Runs one query on the connection and returns the first column of the first row as text. It
// returns an empty string when there are no rows, when the value is NULL, or when the query fails;
// a failure also records a test failure. The result is cleared on every path.
QString valor(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    QString v;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql.toStdString();
    else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

// Adds to the module list fixture a way to find a process's row, read a column by its title, and
// drive the detail window opened from that row.
class FechamentoPeloModulo : public hosttest::ModuleListTest
{
protected:
    // The list's row of a process ("2026/15") and the text of one of its columns.
    int linhaDoProcesso(const QString &processo) { return hosttest::rowOfProcess(*view, processo); }
    QString coluna(int linha, const QString &titulo)
    {
        // An unknown title gives a marker text instead of indexing column -1, so the failed
        // comparison shows which title was missing.
        const int c = hosttest::columnTitled(*view, titulo);
        return c < 0 ? QStringLiteral("<no column %1>").arg(titulo) : view->model()->index(linha, c).data().toString();
    }

    // Opens the process of the list's row with Altera; `acao` runs on the
    // detail window once it is up.
    void detalhe(const QString &processo, std::function<void(QDialog &)> acao)
    {
        const int linha = linhaDoProcesso(processo);
        // An ASSERT in a void helper returns from detalhe only, so Altera is never clicked for a
        // process that is not in the list.
        ASSERT_GE(linha, 0) << processo.toStdString();
        // Altera acts on the current row, so that row has to be selected first.
        view->setCurrentIndex(view->model()->index(linha, 0));
        // viu is set only if the detail window really appeared; the check after the click fails
        // otherwise.
        bool viu = false;
        whenModal([](QWidget &w) { return hosttest::named(w, "F_CotacaoCompraDetalhe"); },
                    [&](QWidget &w) {
                        viu = true;
                        auto &d = static_cast<QDialog &>(w);
                        // The window is un-maximized and given a fixed size so its layout, and any
                        // picture saved from it, is the same on every run.
                        d.setWindowState(Qt::WindowNoState);
                        d.resize(1366, 768);
                        // The window is made active and pending events are run before acao touches
                        // it, so focus and activation are settled.
                        QApplication::setActiveWindow(&d);
                        QApplication::processEvents();
                        acao(d);
                        // If acao left the window open, Sair closes it so the modal loop ends and
                        // the Altera click can return.
                        if (d.isVisible())
                            botao(&d, "B_Sair")->click();
                    });
        // The handler above is registered before this click because the click does not return
        // until the detail window's modal loop ends.
        botao(lista, "B_Altera")->click();
        EXPECT_TRUE(viu);
    }

};

TEST_F(FechamentoPeloModulo, TheDemoPurchaseIsClosedAndReleasedForApproval)
{
    // Language 1 is the one the parameterized suite names Portugues.
    abre(1);
    // If the process is missing, id is empty, and every later query that embeds it fails and
    // records that failure.
    const QString id = valor(host, QStringLiteral("select id_cotacao_compra from korva_mat.cotacao_compra"
                                                  " where ano_processo = 2026 and numero_processo = 15"));
    // The grain importer and the wholesaler close their proposals.
    detalhe(QStringLiteral("2026/15"), [&](QDialog &d) {
        // Only participants 2 and 3 are closed here; the "1,1,1" checked afterwards shows the
        // first one was already closed in the demo data.
        for (int n : {2, 3}) {
            auto *b = d.findChild<QAbstractButton *>(QStringLiteral("btnEncerrarCotacao_%1").arg(n));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), QStringLiteral("Encerrar Cotação"));
            b->click();
            EXPECT_EQ(b->text(), QStringLiteral("Desfazer Encerramento Cotação"));
        }
        EXPECT_TRUE(botao(&d, "b_vencedor")->isEnabled());
    });
    EXPECT_EQ(valor(host, QStringLiteral("select string_agg(encerrada::text, ',' order by ordem) from"
                                         " korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1")
                              .arg(id)),
              QStringLiteral("1,1,1"));

    // The winners, as another buyer determines them.
    valor(host, QStringLiteral("select pkg_cotacao_compra.apurar_vencedor(%1, (select data_abertura from"
                               " korva_mat.processo_compra where ano_processo = 2026 and numero_processo = 15), 'S')")
                    .arg(id));

    // These are filled inside the modal handlers and checked only after the windows have closed.
    QString pergunta, confirma, situacaoNaJanela;
    QString antes, depois;
    int abas = 0;
    detalhe(QStringLiteral("2026/15"), [&](QDialog &d) {
        QPushButton *fechar = botao(&d, "b_FecharCotacao");
        ASSERT_TRUE(fechar->isEnabled());
        // The question answer and the closing-window handler are set up before fechar is clicked,
        // because that click first asks and then opens the closing window modally.
        respondeSim(&pergunta);
        whenModal([](QWidget &w) { return hosttest::named(w, "F_CotacaoCompraDetalheFechamento"); },
                    [&](QWidget &f) {
                        auto *tab = f.findChild<QTabBar *>(QStringLiteral("tabOC"));
                        // The number of order tabs is later compared with the number of
                        // ordem_compra rows for the process.
                        abas = tab->count();
                        // The first order's first instalment a day later.
                        whenModal([](QWidget &w) { return hosttest::named(w, "F_CotacaoCompraDetalheFechamentoCondicao"); },
                                    [&](QWidget &e) {
                                        auto *data = e.findChild<QLineEdit *>(QStringLiteral("edtVencimento"));
                                        antes = data->text();
                                        // The due date is read in the display format and typed
                                        // back one day later, as digits without separators;
                                        // addDays carries over month and year ends.
                                        const QDate d0 = QDate::fromString(antes, QStringLiteral("dd/MM/yyyy"));
                                        data->setFocus();
                                        data->selectAll();
                                        QTest::keyClicks(data, d0.addDays(1).toString(QStringLiteral("ddMMyyyy")));
                                        botao(&e, "B_OK")->click();
                                        // If the window is still up after OK, the instalment was
                                        // refused, and reject ends its modal loop so the test goes
                                        // on.
                                        if (e.isVisible()) {
                                            ADD_FAILURE() << "the instalment was not saved";
                                            static_cast<QDialog &>(e).reject();
                                        }
                                    });
                        // This click opens the instalment window; its handler was registered just
                        // above, before the click.
                        f.findChild<QAbstractButton *>(QStringLiteral("B_AlteraServico"))->click();
                        QApplication::processEvents();
                        korva::test::salvaTela(f, QStringLiteral("fechamento_compra_pt.png"));
                        // Yes is armed before the send button because sending asks for
                        // confirmation; the closing window should then be gone.
                        respondeSim(&confirma);
                        botao(&f, "btnEnviarParaAprovacao")->click();
                        if (f.isVisible()) {
                            ADD_FAILURE() << "the closing window stayed open";
                            botao(&f, "B_Sair")->click();
                        }
                    });
        fechar->click();
        EXPECT_EQ(fechar->text(), QStringLiteral("&Reabrir Compra"));
    });
    EXPECT_EQ(pergunta, QStringLiteral("Deseja fechar a compra?"));
    EXPECT_EQ(confirma, QStringLiteral("Todas as Ordens de Compra relacionadas a esse processo serão enviados para "
                                       "aprovação! Confirma?"));
    // The sugar mill, the grain importer and the wholesaler each won something.
    EXPECT_EQ(QString::number(abas), valor(host, QStringLiteral("select count(*) from korva_mat.ordem_compra"
                                                                " where ano_processo = 2026 and numero_processo = 15")));
    // Without this check, zero tabs and zero orders would satisfy the comparison above.
    EXPECT_GE(abas, 1);
    // This is the earliest due date of the first order, as stored after the instalment was moved.
    depois = valor(host, QStringLiteral("select to_char(pg.data_vencimento, 'DD/MM/YYYY') from korva_mat.pagamento_compra pg"
                                        " join korva_mat.ordem_compra o on o.ano_processo = pg.ano_processo"
                                        " and o.numero_processo = pg.numero_processo"
                                        " and o.codigo_fornecedor = pg.codigo_fornecedor"
                                        " where o.ano_processo = 2026 and o.numero_processo = 15"
                                        " order by o.numero_ordem_compra, pg.data_vencimento limit 1"));
    const QDate movida = QDate::fromString(antes, QStringLiteral("dd/MM/yyyy")).addDays(1);
    // The stored date is compared with what the server's vencimento_prorrogado makes of the typed
    // date, not with the typed date itself.
    EXPECT_EQ(depois, valor(host, QStringLiteral("select to_char(pkg_financeiro.vencimento_prorrogado(1, date '%1'),"
                                                 " 'DD/MM/YYYY')")
                                      .arg(movida.toString(Qt::ISODate))));
    // The row is looked up again after the windows close rather than reusing an earlier index.
    const int linha = linhaDoProcesso(QStringLiteral("2026/15"));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(coluna(linha, QStringLiteral("Situação")), QStringLiteral("Liberado Aprovação"));
    // The stored status code is checked alongside the text the list shows.
    EXPECT_EQ(valor(host, QStringLiteral("select situacao from korva_mat.processo_compra"
                                         " where ano_processo = 2026 and numero_processo = 15")),
              QStringLiteral("E"));
}

// A purchase released for approval, in each language: "&Reabrir Compra"
// shows its closing window again (saved as a picture when asked).
TEST_P(FechamentoPeloModulo, AReleasedPurchaseShowsItsOrdersAgainInItsLanguage)
{
    const int idioma = GetParam();
    abre(idioma);
    auto *liberado = lista->findChild<QCheckBox *>(QStringLiteral("ckbLiberadoAprovacao"));
    // click toggles the box, so it is clicked only when it is not yet ticked.
    if (!liberado->isChecked())
        liberado->click();
    QString titulo;
    // parcelas starts at -1, so a missing grid or table fails the single-instalment check instead
    // of passing silently.
    int abas = 0, parcelas = -1;
    detalhe(QStringLiteral("2026/2"), [&](QDialog &d) {
        // On a released purchase the same button reopens it; the question it asks is answered Yes
        // without keeping its text.
        QPushButton *reabrir = botao(&d, "b_FecharCotacao");
        ASSERT_TRUE(reabrir->isEnabled());
        respondeSim();
        whenModal([](QWidget &w) { return hosttest::named(w, "F_CotacaoCompraDetalheFechamento"); },
                    [&](QWidget &f) {
                        titulo = f.windowTitle();
                        abas = f.findChild<QTabBar *>(QStringLiteral("tabOC"))->count();
                        if (auto *grade = f.findChild<QWidget *>(QStringLiteral("cxGridCondicao")))
                            if (auto *tabela = grade->findChild<QTableView *>())
                                parcelas = tabela->model()->rowCount();
                        // Released: nothing more to release or to move.
                        EXPECT_FALSE(botao(&f, "btnEnviarParaAprovacao")->isEnabled());
                        EXPECT_TRUE(botao(&f, "btnDesfazerFechamento")->isEnabled());
                        // Indexed by the language parameter; entry 0 is unused. Portuguese is
                        // saved as pt_liberada so it does not replace fechamento_compra_pt.png
                        // from the closing test.
                        const char *nome[] = {"", "pt_liberada", "es", "en"};
                        korva::test::salvaTela(f, QStringLiteral("fechamento_compra_%1.png").arg(QLatin1String(nome[idioma])));
                        // Sair leaves without undoing the closing or sending anything.
                        botao(&f, "B_Sair")->click();
                    });
        reabrir->click();
    });
    // Expected window titles, indexed by the language parameter like the file names above.
    const char *titulos[] = {"", "Fechamento Cotação de Compra", "Cierre de Cotización de Compra",
                             "Purchase Quotation Closing"};
    EXPECT_EQ(titulo, QString::fromUtf8(titulos[idioma]));
    EXPECT_EQ(abas, 1);
    EXPECT_EQ(parcelas, 1) << "the demo's released order pays in 30 days, in one instalment";
}

std::string nomeIdioma(const testing::TestParamInfo<int> &i)
{
    // Gives each instance its name suffix from its language parameter; entry 0 is unused.
    const char *nomes[] = {"", "Portugues", "Espanhol", "Ingles"};
    return nomes[i.param];
}

// The parameterized test runs once for each language, 1, 2 and 3; the TEST_F above runs only once.
INSTANTIATE_TEST_SUITE_P(Idiomas, FechamentoPeloModulo, ::testing::Values(1, 2, 3), nomeIdioma);

} // namespace
