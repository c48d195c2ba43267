// The window "Compra de Suprimentos" driven as a buyer does: filters, refresh,
// new and deleted processes, the row-dependent buttons, the history window
// and the web link of a participant.

#include "quotation/U_CotacaoCompra.h"
#include "quotation/U_CotacaoCompraDetalhe.h"
#include "quotation/U_CotacaoCompraHistorico.h"
#include "quotation/U_Loading.h"
#include "quotation/WebLink.h"
#include "servico_link.h"

#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

#include "testdb.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include "modal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using korva::test::whenModalShown;
using korva::test::whenShown;

using korva::BoxKind;
using korva::DialogResult;

// Drives the purchase-process list window as a buyer would, against a real test database, checking
// filters, row contents, refresh, the row-dependent buttons, inserts, edits, deletes and the
// supplier web link. The fixture wipes the process tables through its own admin connection, then
// helpers insert processes, quotations, participants, history and purchase orders in SQL, so each
// test lists only what it made. abre() must run after that data is written, because the list reads
// the database when it opens. listados(), numeroAtual(), vaiPara() and celula() then read or move
// the window's main query. Two subclasses add a trigger that refuses quotations and a local
// web-link service.
class ListaProcessos : public korva::test::WindowTest
{
protected:
    // The helpers below insert every row under this same user code, and the tests compare the
    // list's user column against it.
    QString user() const override { return QStringLiteral("ana_souza"); }

    void SetUp() override
    {
        // A separate connection for seeding and counting rows, independent of the window's own
        // `database` object.
        admin = std::make_unique<db::Database>(QStringLiteral("lp_admin"));
        admin->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        // The script after this deletes children before parents. History, participants, delivered
        // orders, items, payments and orders go before quotations and processes, and purchase
        // requests only lose their process number, so no foreign key blocks the wipe. It first
        // drops any trigger left armed by the FalhaNaCotacao tests.
        admin->open();
        // Each test starts without processes: what it lists is what it made.
        admin->execScript(QStringLiteral(
            "drop trigger if exists tg_teste_falha on korva_mat.cotacao_compra;"
            "delete from korva_mat.hist_alt_cotacao_compra;"
            "delete from korva_mat.cotacao_compra_fornecedor;"
            "delete from korva_mat.ordem_compra_entregue;"
            "delete from korva_mat.item_compra;"
            "delete from korva_mat.pagamento_compra;"
            "delete from korva_mat.ordem_compra;"
            "update korva_mat.solicitacao_compra set ano_processo = null, numero_processo = null"
            " where numero_processo is not null;"
            "delete from korva_mat.cotacao_compra;"
            "delete from korva_mat.processo_compra;"));
        // The base setup runs only after the wipe, so the window's connection starts on the
        // emptied tables.
        WindowTest::SetUp();
    }

    void TearDown() override
    {
        // The window is destroyed first, while the base fixture it depends on still exists, and
        // the admin connection is closed last.
        window.reset();
        WindowTest::TearDown();
        admin.reset();
    }

    // A process of company `empresa` opened `dias` days ago, with its quotation.
    qlonglong processo(int empresa = 1, int dias = 0, const QString &descricao = QStringLiteral("TESTE"),
                       const QString &situacao = QStringLiteral("D"))
    {
        // A function-local static that lives for the whole run, so each call gets a number one
        // higher than the last, starting at 900001, even across tests whose rows were wiped.
        static qlonglong next = 900000;
        const qlonglong numero = ++next;
        // The opening date is today minus `dias`. For example, processo(1, 45) opens 45 days ago
        // and falls outside the default 30-day filter, while processo(1, 3) falls inside. The year
        // and the delivery place 1 are fixed.
        admin->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                                   " data_abertura, situacao, codigo_usuario, codigo_empresa,"
                                   " sequencial_local_entrega, descricao)"
                                   " values (2026, $1, current_date - $2::integer, $3, 'ana_souza', $4, 1, $5)"),
                    {numero, dias, situacao, empresa, descricao});
        // Each process gets one quotation row, and its generated key is read back later with
        // idCotacao().
        admin->exec(QStringLiteral("insert into korva_mat.cotacao_compra (ano_processo, numero_processo)"
                                   " values (2026, $1)"),
                    {numero});
        return numero;
    }

    // Looks the quotation up by process number alone, ignoring the year, which relies on fixture
    // numbers being unique within the run. A null result comes back from scalar() as -1.
    qlonglong idCotacao(qlonglong numero)
    {
        return scalar(QStringLiteral("select id_cotacao_compra from korva_mat.cotacao_compra"
                                     " where numero_processo = %1").arg(numero));
    }

    // `encerrada` is stored as given. The list's count column is expected to show closed
    // participants over all participants, so flags {1,0,0} give 1/3.
    void participante(qlonglong numero, int fornecedor, int ordem, int encerrada)
    {
        admin->exec(QStringLiteral("insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra,"
                                   " codigo_fornecedor, ordem, encerrada) values ($1, $2, $3, $4)"),
                    {idCotacao(numero), fornecedor, ordem, encerrada});
    }

    void historico(qlonglong numero, const QString &campo, const QVariant &anterior, const QVariant &atual,
                   int minutosAtras)
    {
        // The change is stamped `minutosAtras` minutes before now, to whole seconds, so a smaller
        // value makes a newer row, and the history window lists newest first.
        admin->exec(QStringLiteral("insert into korva_mat.hist_alt_cotacao_compra (id_cotacao_compra,"
                                   " data_alteracao, usuario, nome_campo, valor_anterior, valor_atual)"
                                   " values ($1, localtimestamp(0) - make_interval(mins => $2::integer),"
                                   " 'ana_souza', $3, $4, $5)"),
                    {idCotacao(numero), minutosAtras, campo, anterior, atual});
    }

    // One purchase order of the process: approval 'S'/'N'/null, sent or not,
    // due `prazo` days from today, one line not received.
    void ordem(qlonglong numero, const char *aprovado, int enviada, int prazo = 10)
    {
        // A counter separate from processo(), so order numbers start at 500001 and rise through
        // the run.
        static qlonglong next = 500000;
        const qlonglong o = ++next;
        // Supplier and company are fixed. A null `aprovado` is bound as SQL null, which the button
        // test expects to read as Liberado Aprovação. A negative `prazo` puts the delivery
        // forecast in the past, as in the late-delivery cases.
        admin->exec(QStringLiteral("insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
                                   " ano_processo, numero_processo, codigo_fornecedor, codigo_empresa,"
                                   " data_emissao, previsao_entrega, aprovado, enviada)"
                                   " values (2026, $1, 2026, $2, 101, 1, current_date,"
                                   " current_date + $3::integer, $4, $5)"),
                    {o, numero, prazo, aprovado ? QVariant(QString::fromLatin1(aprovado)) : QVariant(),
                     enviada});
        // One item of ten units with none received, so the order always has something still to
        // deliver.
        admin->exec(QStringLiteral("insert into korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra,"
                                   " codigo_material, quantidade, quantidade_recebida)"
                                   " values (2026, $1, 1001, 10, 0)"),
                    {o});
    }

    qlonglong scalar(const QString &sql)
    {
        db::Query q(admin.get());
        q.setSql(sql);
        q.open();
        // Reads only the first column of the first row, and maps a null value to -1 so callers can
        // tell it from a real 0 count.
        return q.field(0).isNull() ? -1 : q.field(0).asInteger();
    }

    // Creating the window runs its first query, so each test seeds its data before calling this.
    // Assigning to `window` destroys any window opened earlier in the same test.
    TF_CotacaoCompra &abre()
    {
        window = std::make_unique<TF_CotacaoCompra>();
        window->show();
        // Activation matters for focus-driven behaviour such as leaving the company list, which
        // later tests exercise with setFocus.
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    // Process numbers of the listed rows, in the list's order.
    QList<qlonglong> listados()
    {
        QList<qlonglong> r;
        db::Query &q = window->Q_Maintable;
        const int f = q.field(QStringLiteral("numero_processo")).index();
        // Reads buffered rows by index with valueAt, without moving the cursor, so listing does
        // not change the current row. Process numbers arrive as decimals and are converted to
        // integers.
        for (int i = 0; i < q.recordCount(); ++i)
            r << q.valueAt(i, f).value<db::Decimal>().toLongLong();
        return r;
    }

    // Reads the record the query cursor is on. After a refresh, tests compare it with the grid's
    // current row.
    qlonglong numeroAtual()
    {
        return window->Q_Maintable.field(QStringLiteral("numero_processo")).asInteger();
    }

    // ASSERT_TRUE inside a void helper only returns from the helper, so a failed locate marks the
    // test failed, but the caller carries on.
    void vaiPara(qlonglong numero)
    {
        ASSERT_TRUE(window->Q_Maintable.locate({QStringLiteral("numero_processo")}, {numero}));
    }

    QModelIndex celula(qlonglong numero, const QString &campo)
    {
        // Maps the process number to a row through listados(), so it relies on the model keeping
        // the query's row order. A number that is not listed gives row -1.
        const int row = int(listados().indexOf(numero));
        korva::QueryModel *m = window->DTVMaintable->model();
        return m->index(row, m->columnOfField(campo));
    }

    // Declared before `window`, so even without TearDown's explicit resets the window would be
    // destroyed before this connection.
    std::unique_ptr<db::Database> admin;
    std::unique_ptr<TF_CotacaoCompra> window;
};

// ---- filters ------------------------------------------------------------------------

TEST_F(ListaProcessos, OpensOnTheCurrentCompanyThePastMonthAndPendingProcesses)
{
    // Three processes split by age and company. Only the company-1 process opened three days ago
    // fits the defaults of current company and last 30 days.
    const qlonglong recente = processo(1, 3);
    const qlonglong antigo = processo(1, 45);
    const qlonglong outraEmpresa = processo(2, 3);
    TF_CotacaoCompra &w = abre();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Compra de Suprimentos"));
    EXPECT_EQ(w.DBLookupComboBox1->currentText(), QStringLiteral("(01) KORVA ALIMENTOS S.A."));
    // The test database is expected to offer exactly two companies.
    EXPECT_EQ(w.DBLookupComboBox1->count(), 2);
    // The start date defaults to 30 days before the end date, which leaves the 45-day-old process
    // out.
    EXPECT_EQ(w.cxDateEdit1->date(), w.cxDateEdit2->date().addDays(-30));
    EXPECT_TRUE(w.ckbPendente->isChecked());
    EXPECT_EQ(listados(), QList<qlonglong>{recente});
    EXPECT_FALSE(listados().contains(antigo));
    EXPECT_FALSE(listados().contains(outraEmpresa));
    // `errors` collects messages the window reported. They are joined with | so that a failure
    // shows all of them.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ListaProcessos, EachBoxListsItsStatesAndNoBoxListsNothing)
{
    const qlonglong pendente = processo();
    const qlonglong atrasada = processo(1, 0, QStringLiteral("ATRASADA"), QStringLiteral("E"));
    ordem(atrasada, "S", 1, -2); // sent, due two days ago, nothing delivered: code 6
    // A delivered-state process whose only order was rejected ('N') is expected only under
    // Reprovado.
    const qlonglong reprovada = processo(1, 0, QStringLiteral("REPROVADA"), QStringLiteral("E"));
    ordem(reprovada, "N", 0);
    TF_CotacaoCompra &w = abre();
    EXPECT_EQ(listados(), QList<qlonglong>{pendente});

    // Unticking the only default box leaves no state selected, and the list must then be empty
    // rather than unfiltered.
    w.ckbPendente->click();
    EXPECT_TRUE(w.Q_Maintable.isEmpty()) << "no box ticked lists nothing";

    w.ckbRecebidas->click();
    EXPECT_EQ(listados(), QList<qlonglong>{atrasada});
    // Read through the window's own connection, `database`, not the admin one. The Recebidas box
    // is expected to have written codes 6, 7 and 8 under key 99 of this table.
    db::Query chave(database.get());
    chave.setSql(QStringLiteral("select numero from korva.clausula_in where chave = 99 order by numero"));
    chave.open();
    QList<qlonglong> codigos;
    for (; !chave.eof(); chave.next())
        codigos << chave.field(0).asInteger();
    EXPECT_EQ(codigos, (QList<qlonglong>{6, 7, 8}));

    w.ckbReprovado->click();
    EXPECT_EQ(listados(), (QList<qlonglong>{reprovada, atrasada})); // newest quotation first
    // The footer of the state column counts the listed rows: two here.
    EXPECT_EQ(w.DTVMaintable->model()->footerText(
                  w.DTVMaintable->model()->columnOfField(QStringLiteral("situacao_compra"))),
              QStringLiteral("Total: 2"));
}

TEST_F(ListaProcessos, CompanyChangeReopensAtOnceDatesWaitForLocaliza)
{
    // Company 2 has one recent process and one 50 days old, so widening the dates changes the list
    // only after a refresh.
    const qlonglong daUm = processo(1, 2);
    const qlonglong daDoisRecente = processo(2, 2);
    const qlonglong daDoisAntigo = processo(2, 50);
    TF_CotacaoCompra &w = abre();
    ASSERT_EQ(listados(), QList<qlonglong>{daUm});

    const int dois = w.DBLookupComboBox1->findData(2);
    ASSERT_GE(dois, 0);
    // setCurrentIndex does not emit activated(), since Qt emits that signal only for user
    // interaction, so the test emits it itself to act as the user's pick.
    w.DBLookupComboBox1->setCurrentIndex(dois);
    emit w.DBLookupComboBox1->activated(dois); // the user picks it from the list
    EXPECT_EQ(listados(), QList<qlonglong>{daDoisRecente});

    // processEvents lets any queued reaction to the date change run before the test checks that
    // the list did not reopen.
    w.cxDateEdit1->setDate(w.cxDateEdit2->date().addDays(-60));
    QApplication::processEvents();
    EXPECT_EQ(listados(), QList<qlonglong>{daDoisRecente}) << "a date change waits for the refresh";

    EXPECT_EQ(w.Localiza1->shortcut(), QKeySequence(Qt::Key_F9));
    // The refresh now covers 60 days, which includes the 50-day-old process. It comes first
    // because its quotation was inserted later and the list puts the newest quotation first.
    w.Localiza1->trigger();
    EXPECT_EQ(listados(), (QList<qlonglong>{daDoisAntigo, daDoisRecente}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ListaProcessos, LeavingTheCompanyListReopensButAnotherWindowDoesNot)
{
    processo(1, 2);
    const qlonglong daDois = processo(2, 2);
    TF_CotacaoCompra &w = abre();
    // The combo must really hold focus, otherwise moving focus to the date field would not count
    // as leaving the company list.
    w.DBLookupComboBox1->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.DBLookupComboBox1->hasFocus());
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findData(2)); // typed, not picked
    // Leaving the list by focus, with no activated() signal, is what must reopen it on company 2.
    w.cxDateEdit1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(listados(), QList<qlonglong>{daDois});

    // A new process: the detail window takes the focus from the company list,
    // which must not reopen the list under the row being typed.
    w.DBLookupComboBox1->setFocus();
    QApplication::processEvents();
    // The detail window is a child the list owns and reuses, so it is taken by reference and not
    // created here.
    TF_CotacaoCompraDetalhe &d = *w.F_CotacaoCompraDetalhe;
    bool inserindo = false;
    // whenShown runs the lambda once the detail window appears after the B_Novo click below, so
    // `inserindo` records the query state while the new row is open.
    whenShown(d, [&] {
        // Activating the detail window moves focus off the company list. Processing events lets
        // that focus change take effect before the state is read.
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        inserindo = w.Q_Maintable.state() == db::DataSetState::Insert;
        d.B_Sair->click();
    });
    // Queued before the click. Leaving a changed new row asks whether to save, and answering No
    // discards the row.
    dialogs.expect(BoxKind::Confirmation, DialogResult::No,
                   QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    w.B_Novo->click();
    EXPECT_TRUE(inserindo);
    EXPECT_EQ(listados(), QList<qlonglong>{daDois}) << "leaving without saving adds nothing";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- what a row shows ---------------------------------------------------------------

TEST_F(ListaProcessos, QuotationCountsAndContractShowInTheirColours)
{
    // One row per case: the participants' closed flags, and the text and colour expected in the
    // Cotações cell.
    struct Caso
    {
        const char *nome;
        std::vector<int> encerradas; // one entry per participant
        QString texto;
        QColor cor;
    };
    // Red when no participant is closed, including when there are none at all; amber when some are
    // closed; green when all are.
    const std::vector<Caso> casos = {
        {"sem participantes", {}, QStringLiteral("0/0"), QColor(Qt::red)},
        {"nenhuma encerrada", {0, 0}, QStringLiteral("0/2"), QColor(Qt::red)},
        {"parte encerrada", {1, 0, 0}, QStringLiteral("1/3"), QColor(215, 165, 0)},
        {"todas encerradas", {1, 1}, QStringLiteral("2/2"), QColor(0, 140, 0)},
    };
    std::vector<qlonglong> numeros;
    for (const Caso &c : casos) {
        numeros.push_back(processo());
        // `ordem` gives each participant a distinct supplier code from 101 and a position from 1.
        int ordem = 0;
        for (int e : c.encerradas) {
            participante(numeros.back(), 101 + ordem, ordem + 1, e);
            ++ordem;
        }
    }
    abre();
    for (size_t i = 0; i < casos.size(); ++i) {
        const QModelIndex cell = celula(numeros[i], QStringLiteral("qtde_grid"));
        EXPECT_EQ(cell.data().toString(), casos[i].texto) << casos[i].nome;
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), casos[i].cor) << casos[i].nome;
        // No item rows at all: every item (none) comes from a contract.
        EXPECT_EQ(celula(numeros[i], QStringLiteral("contrato")).data(Qt::CheckStateRole).toInt(),
                  int(Qt::Checked))
            << casos[i].nome;
        EXPECT_EQ(celula(numeros[i], QStringLiteral("redespacho")).data(Qt::CheckStateRole).toInt(),
                  int(Qt::Unchecked))
            << casos[i].nome;
    }
    // An item row outside any contract unticks "Contrato".
    admin->exec(QStringLiteral("insert into korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor,"
                               " codigo_material, quantidade) select id_cotacao_compra_fornecedor, 1001, 5"
                               " from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = $1"
                               " and ordem = 1"),
                {idCotacao(numeros[1])});
    // The item row was inserted behind the window, so the list shows its effect only after a
    // refresh.
    window->B_Localiza->click();
    EXPECT_EQ(celula(numeros[1], QStringLiteral("contrato")).data(Qt::CheckStateRole).toInt(),
              int(Qt::Unchecked));
}

TEST_F(ListaProcessos, GridColumnsInTheirOrder)
{
    TF_CotacaoCompra &w = abre();
    korva::QueryModel *m = w.DTVMaintable->model();
    QStringList titulos;
    // Only visible columns are collected. The hidden colour column is checked on its own below.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!w.DTVMaintable->view()->isColumnHidden(c))
            titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The title Descrição appears twice in the visible order, once before Redespacho and once
    // after Local Entrega.
    EXPECT_EQ(titulos, (QStringList{"Ano", "Mês", "Processo", "Descrição", "Redespacho", "Contrato",
                                    "Abertura", "Cotações", "Usuário", "Situação", "Local Entrega",
                                    "Descrição", "Orden(s) Compra"}));
    EXPECT_TRUE(w.DTVMaintable->view()->isColumnHidden(m->columnOfField(QStringLiteral("situacao_cor_grid"))));
    EXPECT_TRUE(w.DTVMaintable->isReadOnly());
    // Printing is not offered in this window.
    EXPECT_FALSE(w.B_Print->isVisible());
}

// ---- the list as a buyer reads it -------------------------------------------------

TEST_F(ListaProcessos, ProcessoSortsByYearThenNumber)
{
    // Inserted out of order and with one earlier year. A text sort would put 2026/101 before
    // 2026/11 and 2026/2, so the expected order proves a numeric sort by year and then by number.
    for (const auto &[ano, numero] : {std::pair{2026, 2}, std::pair{2026, 101}, std::pair{2026, 11},
                                      std::pair{2025, 900}, std::pair{2026, 1}})
        admin->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                                   " data_abertura, situacao, codigo_usuario, codigo_empresa,"
                                   " sequencial_local_entrega) values ($1, $2, current_date, 'D',"
                                   " 'ana_souza', 1, 1)"),
                    {ano, numero});
    // Each process needs its quotation row to appear in the list.
    for (const auto &[ano, numero] : {std::pair{2026, 2}, std::pair{2026, 101}, std::pair{2026, 11},
                                      std::pair{2025, 900}, std::pair{2026, 1}})
        admin->exec(QStringLiteral("insert into korva_mat.cotacao_compra (ano_processo, numero_processo)"
                                   " values ($1, $2)"),
                    {ano, numero});
    TF_CotacaoCompra &w = abre();
    korva::QueryModel *m = w.DTVMaintable->model();
    const int processo = m->columnOfField(QStringLiteral("processo_compra"));
    auto mostrados = [&] {
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, processo).data().toString();
        return l;
    };
    // The first click on the title sorts ascending and the second descending.
    w.DTVMaintable->onTitleClick(processo);
    EXPECT_EQ(mostrados(), (QStringList{"2025/900", "2026/1", "2026/2", "2026/11", "2026/101"}));
    w.DTVMaintable->onTitleClick(processo);
    EXPECT_EQ(mostrados(), (QStringList{"2026/101", "2026/11", "2026/2", "2026/1", "2025/900"}));
    // The filter starts from that order.
    EXPECT_EQ(w.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"ano_processo\",\"numero_processo\""));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ListaProcessos, CutTextsShowWholeInTheirTooltipOnA1366Screen)
{
    const QString longa = QStringLiteral("MANUTENÇÃO PREVENTIVA DOS EQUIPAMENTOS DA LINHA DE BISCOITOS "
                                         "RECHEADOS - SEGUNDO SEMESTRE");
    const qlonglong n = processo(1, 0, longa);
    TF_CotacaoCompra &w = abre();
    // The width of a common laptop screen, which the window must fit.
    w.resize(1366, 728);
    QApplication::processEvents();
    korva::DataGridView *v = w.DTVMaintable->view();
    // cutText is expected to return the whole text of a clipped cell and an empty string for a
    // cell whose text fits.
    EXPECT_EQ(v->cutText(celula(n, QStringLiteral("descricao"))), longa);
    // What fits shows no tooltip.
    for (const char *campo : {"ano_abertura", "mes_abertura", "data_abertura", "qtde_grid",
                              "nome_usuario", "situacao_compra"})
        EXPECT_TRUE(v->cutText(celula(n, QString::fromLatin1(campo))).isEmpty()) << campo;
    // Every state label fits its column.
    korva::QueryModel *m = w.DTVMaintable->model();
    const int situacao = m->columnOfField(QStringLiteral("situacao_compra"));
    const QFontMetrics fm(v->font());
    // Each state label must stay narrower than its column minus a 6-pixel margin.
    for (const QString &rotulo : w.rotulosSituacaoTraduzidos())
        EXPECT_LT(fm.horizontalAdvance(rotulo), v->columnWidth(situacao) - 6) << rotulo.toStdString();
    // The tooltip itself, as the mouse asks for it.
    const QRect r = v->visualRect(celula(n, QStringLiteral("descricao")));
    // A tooltip event at the cell centre, with its global position, acts as the mouse resting on
    // that cell.
    QHelpEvent ajuda(QEvent::ToolTip, r.center(), v->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(v->viewport(), &ajuda);
    EXPECT_EQ(QToolTip::text(), longa);
    // The window fits the screen.
    EXPECT_LE(w.sizeHint().width(), 1366);
    EXPECT_LE(w.sizeHint().height(), 728);
}

TEST_F(ListaProcessos, CotacoesColourStaysReadableOnTheCurrentRow)
{
    const qlonglong n = processo();
    participante(n, 101, 1, 0); // 0/1: red
    TF_CotacaoCompra &w = abre();
    w.resize(1300, 500);
    vaiPara(n);
    QApplication::processEvents();
    korva::DataGridView *v = w.DTVMaintable->view();
    const QModelIndex cell = celula(n, QStringLiteral("qtde_grid"));
    // The row must be selected, because the point is that the red text stays visible over the
    // selection highlight.
    ASSERT_TRUE(v->selectionModel()->isSelected(cell));
    const QImage imagem = v->viewport()->grab(v->visualRect(cell)).toImage();
    int vermelhos = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            // Counts strongly red pixels: red above 150, with green and blue both below 90.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++vermelhos;
        }
    // More than five such pixels allows for anti-aliased glyph edges.
    EXPECT_GT(vermelhos, 5) << "the red text of the current row";
}

TEST_F(ListaProcessos, ANewProcessTakesItsCompanysDeliveryPlace)
{
    // Company 2 has one place of its own (2, not the default of company 1).
    TF_CotacaoCompra &w = abre();
    const int empresa2 = w.DBLookupComboBox1->findData(2);
    ASSERT_GE(empresa2, 0);
    w.DBLookupComboBox1->setCurrentIndex(empresa2);
    db::Query &q = w.Q_Maintable;
    // Inserting on the main query takes company and delivery place from the combo as it stands at
    // that moment, so the next insert after a combo change shows the new defaults.
    q.insert();
    EXPECT_EQ(q.field(QStringLiteral("codigo_empresa")).asInteger(), 2);
    EXPECT_EQ(q.field(QStringLiteral("sequencial_local_entrega")).asInteger(), 2);
    // Cancelled so the next insert starts from a clean state.
    q.cancel();
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findData(1));
    q.insert();
    EXPECT_EQ(q.field(QStringLiteral("sequencial_local_entrega")).asInteger(), 1);
    q.cancel();

    // The detail window shows the new process's place by code and name.
    TF_CotacaoCompraDetalhe &d = *w.F_CotacaoCompraDetalhe;
    w.DBLookupComboBox1->setCurrentIndex(empresa2);
    q.insert();
    // The detail window is shown straight on the inserting query, without B_Novo, just to read its
    // place fields.
    d.MainTable = &q;
    d.show();
    const QString codigo = d.DBEdit3->text();
    const QString lugar = d.DBText1->text();
    d.hide();
    q.cancel();
    EXPECT_EQ(codigo, QStringLiteral("2"));
    EXPECT_EQ(lugar, QStringLiteral("CENTRO DE DISTRIBUIÇÃO JOINVILLE"));
}

TEST_F(ListaProcessos, ControlsAreFoundByTheirNamesWithTheirTextsAndKeys)
{
    TF_CotacaoCompra &w = abre();
    struct Botao
    {
        const char *nome, *texto, *dica;
    };
    for (const Botao &b : {Botao{"B_Localiza", "&Localiza", "Localiza um registro"},
                           Botao{"b_EnviarOrdemCompra", "En&viar O.C.",
                                 "Enviar a(s) orden(s) de compra do processo selecionado"},
                           Botao{"b_HistoricoProrrogacao", "Histórico Prorrogação",
                                 "Histórico de Prorrogação do processo selecionado"},
                           Botao{"B_Novo", "&Novo", "Cria um novo registro"},
                           Botao{"B_Exclui", "&Exclui", "Exclui o registro corrente"}}) {
        // Controls are looked up by object name, so renaming one breaks this test.
        auto *botao = w.findChild<QPushButton *>(QString::fromUtf8(b.nome));
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), QString::fromUtf8(b.texto)) << b.nome;
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(b.dica)) << b.nome;
    }
    struct Item
    {
        const char *nome;
        QKeySequence tecla;
    };
    for (const Item &i : {Item{"Localiza1", QKeySequence(Qt::Key_F9)},
                          Item{"EnviarOC1", QKeySequence(Qt::CTRL | Qt::Key_O)},
                          Item{"HistricoProrrogao1", QKeySequence(Qt::CTRL | Qt::Key_H)}}) {
        auto *a = w.findChild<QAction *>(QString::fromUtf8(i.nome));
        ASSERT_NE(a, nullptr) << i.nome;
        EXPECT_EQ(a->shortcut(), i.tecla) << i.nome;
    }
    // The print and permissions actions exist, but each must be neither visible nor enabled.
    for (const char *nome : {"Imprime1", "Permisses1"}) {
        auto *a = w.findChild<QAction *>(QString::fromUtf8(nome));
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_FALSE(a->isVisible() || a->isEnabled()) << nome;
    }
    const std::pair<const char *, const char *> caixas[] = {
        {"ckbPendente", "Pendente"}, {"ckbLiberadoAprovacao", "Liberado Aprovação"},
        {"ckbAprovado", "Aprovado"}, {"ckbReprovado", "Reprovado"},
        {"ckbAguardandoRecebimento", "Aguardando Recebimento"}, {"ckbRecebidas", "Recebidas"},
        {"ckbBaixadas", "Baixadas"}};
    for (const auto &[nome, texto] : caixas) {
        auto *c = w.findChild<QCheckBox *>(QString::fromUtf8(nome));
        ASSERT_NE(c, nullptr) << nome;
        EXPECT_EQ(c->text(), QString::fromUtf8(texto));
    }
    // Only existence and type are checked for these.
    EXPECT_NE(w.findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1")), nullptr);
    EXPECT_NE(w.findChild<QDateEdit *>(QStringLiteral("cxDateEdit1")), nullptr);
    EXPECT_NE(w.findChild<QDateEdit *>(QStringLiteral("cxDateEdit2")), nullptr);
    EXPECT_NE(w.findChild<korva::DataGrid *>(QStringLiteral("DTVMaintable")), nullptr);
    EXPECT_NE(w.findChild<TF_CotacaoCompraDetalhe *>(QStringLiteral("F_CotacaoCompraDetalhe")), nullptr);
}

// ---- refresh ----------------------------------------------------------------------------

TEST_F(ListaProcessos, RefreshKeepsTheCurrentProcess)
{
    const qlonglong a = processo();
    const qlonglong b = processo();
    processo();
    TF_CotacaoCompra &w = abre();
    // The new process inserted next gets a higher number and a newer quotation, so it pushes b one
    // row down.
    vaiPara(b);
    // Another buyer opens a process meanwhile: it comes first in the list.
    const qlonglong novo = processo();
    // The refresh must find b again by its number rather than by its old row, and the grid's
    // current row must follow.
    w.B_Localiza->click();
    EXPECT_EQ(listados().first(), novo);
    EXPECT_EQ(numeroAtual(), b);
    EXPECT_EQ(w.DTVMaintable->view()->currentIndex().row(), listados().indexOf(b));

    // The current process leaves the list (its orders were rejected): first row.
    vaiPara(a);
    // State E plus a rejected order moves the process out of the Pendente filter.
    admin->exec(QStringLiteral("update korva_mat.processo_compra set situacao = 'E' where numero_processo = $1"),
                {a});
    ordem(a, "N", 0);
    w.B_Localiza->click();
    EXPECT_FALSE(listados().contains(a));
    // When the current process disappears, the cursor falls back to the first listed row.
    EXPECT_EQ(numeroAtual(), listados().first());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- buttons that follow the row ----------------------------------------------------------

TEST_F(ListaProcessos, SendOrdersAndHistoryFollowTheCurrentRow)
{
    struct Caso
    {
        const char *nome;
        const char *situacaoProcesso;
        std::function<void(qlonglong)> ordens;
        int historicos;
        bool envia;
    };
    // Each case pairs the process state, the orders that produce it and the number of history
    // rows. Sending is expected only for the three states that have an approved order.
    const std::vector<Caso> casos = {
        {"Pendente", "D", [](qlonglong) {}, 0, false},
        {"Liberado Aprovação", "E", [this](qlonglong n) { ordem(n, nullptr, 0); }, 1, false},
        {"Aprovado", "E", [this](qlonglong n) { ordem(n, "S", 0); }, 0, true},
        {"Reprovado", "E", [this](qlonglong n) { ordem(n, "N", 0); }, 2, false},
        {"Aguardando Recebimento", "E", [this](qlonglong n) { ordem(n, "S", 1, 5); }, 0, true},
        {"Recebimento em Atraso", "E", [this](qlonglong n) { ordem(n, "S", 1, -5); }, 3, true},
    };
    std::vector<qlonglong> numeros;
    for (const Caso &c : casos) {
        // The description holds the expected state label, and it doubles as the case name.
        numeros.push_back(processo(1, 0, QString::fromUtf8(c.nome), QString::fromLatin1(c.situacaoProcesso)));
        c.ordens(numeros.back());
        // h history rows, stamped h minutes ago. Only whether there are any rows decides the
        // history button.
        for (int h = 0; h < c.historicos; ++h)
            historico(numeros.back(), QStringLiteral("PRAZO_ENTREGA"), h, h + 1, h);
    }
    TF_CotacaoCompra &w = abre();
    // Ticking every box lists all six states at once.
    for (QCheckBox *c : w.findChildren<QCheckBox *>())
        if (!c->isChecked())
            c->click();
    ASSERT_EQ(listados().size(), qsizetype(casos.size()));
    for (size_t i = 0; i < casos.size(); ++i) {
        vaiPara(numeros[i]);
        EXPECT_EQ(w.Q_Maintable.field(QStringLiteral("situacao_compra")).asString(),
                  QString::fromUtf8(casos[i].nome));
        EXPECT_EQ(w.b_EnviarOrdemCompra->isEnabled(), casos[i].envia) << casos[i].nome;
        EXPECT_EQ(w.b_HistoricoProrrogacao->isEnabled(), casos[i].historicos > 0) << casos[i].nome;
        EXPECT_EQ(w.HistricoProrrogao1->isEnabled(), casos[i].historicos > 0) << casos[i].nome;
    }
    // An empty list has no orders to send.
    for (QCheckBox *c : w.findChildren<QCheckBox *>())
        if (c->isChecked())
            c->click();
    // Unticking every box empties the list, so with no current row both buttons must be off.
    EXPECT_FALSE(w.b_EnviarOrdemCompra->isEnabled());
    EXPECT_FALSE(w.b_HistoricoProrrogacao->isEnabled());
}

TEST_F(ListaProcessos, HistoryWindowListsTheQuotationsChangesNewestFirst)
{
    const qlonglong n = processo();
    // The expected lines show ' 10 ' as 10 and a null earlier value as 0, while a non-numeric text
    // such as 10,5 comes back as stored.
    historico(n, QStringLiteral("PRAZO_ENTREGA"), QStringLiteral(" 10 "), QStringLiteral("15"), 30);
    historico(n, QStringLiteral("VALOR_FRETE"), QVariant(), QStringLiteral("120.5"), 5);
    // Values that are no numbers open the window all the same, as stored.
    historico(n, QStringLiteral("OBSERVACAO"), QStringLiteral("10,5"), QStringLiteral("ENTREGA NA OBRA"), 2);
    // The history of another process must not appear in this one's window.
    const qlonglong outro = processo();
    historico(outro, QStringLiteral("PRAZO_ENTREGA"), 1, 2, 1);
    TF_CotacaoCompra &w = abre();
    vaiPara(n);
    ASSERT_TRUE(w.b_HistoricoProrrogacao->isEnabled());
    QString titulo;
    QStringList linhas;
    // whenModalShown catches the history window while it runs modally from the trigger below, and
    // reads its query before it closes.
    whenModalShown([&](QWidget *modal) {
        auto *h = qobject_cast<TF_CotacaoCompraHistorico *>(modal);
        ASSERT_NE(h, nullptr);
        titulo = h->windowTitle();
        db::Query &q = h->Q_Historico;
        // Walks the whole history query from first to last, keeping its order, which is newest
        // change first.
        for (q.first(); !q.eof(); q.next())
            linhas << q.field(QStringLiteral("nome_campo")).asString() + u'|'
                          + q.field(QStringLiteral("valor_anterior")).displayText() + u'|'
                          + q.field(QStringLiteral("valor_atual")).displayText();
    });
    w.HistricoProrrogao1->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Histórico de Alterações Efetuadas"));
    EXPECT_EQ(linhas, (QStringList{"OBSERVACAO|10,5|ENTREGA NA OBRA", "VALOR_FRETE|0|120.5",
                                   "PRAZO_ENTREGA|10|15"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- new process ----------------------------------------------------------------------------

TEST_F(ListaProcessos, NewProcessFromTheDetailWindowIsSavedWithItsQuotation)
{
    TF_CotacaoCompra &w = abre();
    TF_CotacaoCompraDetalhe &d = *w.F_CotacaoCompraDetalhe;
    // The detail window is parented to the list window.
    EXPECT_EQ(d.parent(), &w);
    QString processoMostrado, localMostrado;
    whenShown(d, [&] {
        QApplication::setActiveWindow(&d);
        processoMostrado = d.DBText2->text();
        localMostrado = d.DBText1->text();
        d.DBEdit2->setFocus();
        // Typed in lower case. The saved description is checked in upper case below.
        QTest::keyClicks(d.DBEdit2, QStringLiteral("parafusos da linha 2"));
        d.B_Grava->click();
    });
    w.B_Novo->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_FALSE(d.isVisible());

    // The new number is the highest in the table, which holds because the table was wiped and only
    // this process was inserted.
    const qlonglong numero = scalar(QStringLiteral("select max(numero_processo) from korva_mat.processo_compra"));
    // The detail window shows the current year, unlike the fixed year the fixture uses.
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(processoMostrado, QStringLiteral("%1/%2").arg(ano).arg(numero));
    EXPECT_EQ(localMostrado, QStringLiteral("FÁBRICA CURITIBA - RECEBIMENTO"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.processo_compra where numero_processo = %1"
                                    " and ano_processo = %2 and descricao = 'PARAFUSOS DA LINHA 2'"
                                    " and codigo_usuario = 'ana_souza' and situacao = 'D' and codigo_empresa = 1"
                                    " and sequencial_local_entrega = 1 and data_abertura = current_date"
                                    " and redespacho = 0")
                         .arg(numero)
                         .arg(ano)),
              1);
    const qlonglong id = idCotacao(numero);
    EXPECT_GT(id, 0);
    // The list shows the new process (its creator joins with the users) as the current row.
    EXPECT_EQ(listados().first(), numero);
    EXPECT_EQ(numeroAtual(), numero);
    EXPECT_EQ(w.Q_Maintable.field(QStringLiteral("id_cotacao_compra")).asInteger(), id);
    EXPECT_EQ(w.Q_Maintable.field(QStringLiteral("nome_usuario")).asString(), QStringLiteral("ana_souza"));
    EXPECT_FALSE(w.Q_Maintable.updatesPending());
}

TEST_F(ListaProcessos, NewProcessPostedByTheListSavesItselfAndTakesItsQuotationKey)
{
    TF_CotacaoCompra &w = abre();
    db::Query &q = w.Q_Maintable;
    // Inserting fills the computed columns at once: state Pendente, the user name, company 1 and
    // the two-digit month.
    q.insert();
    EXPECT_EQ(q.field(QStringLiteral("situacao_compra")).asString(), QStringLiteral("Pendente"));
    EXPECT_EQ(q.field(QStringLiteral("nome_usuario")).asString(), QStringLiteral("ana_souza"));
    EXPECT_EQ(q.field(QStringLiteral("codigo_empresa")).asInteger(), 1);
    EXPECT_EQ(q.field(QStringLiteral("mes_abertura")).asString(), QDate::currentDate().toString(u"MM"));
    const qlonglong numero = q.field(QStringLiteral("numero_processo")).asInteger();
    q.field(QStringLiteral("descricao")).setValue(QStringLiteral("DIRETO"));
    // Posting straight on the query, with no detail window, must still insert the quotation and
    // commit, leaving no transaction open.
    q.post();
    EXPECT_FALSE(database->inTransaction());
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.field(QStringLiteral("id_cotacao_compra")).asInteger(), idCotacao(numero));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.processo_compra where numero_processo = %1")
                         .arg(numero)),
              1);
}

// Adds a switchable failure of the quotation insert, and a count of all process rows.
class FalhaNaCotacao : public ListaProcessos
{
protected:
    // The quotation insert fails while the flag row exists.
    void armaFalha()
    {
        // Creates a flag table, a function that raises while the table has a row, and a
        // before-insert trigger on quotations. The trigger is created without if not exists, so
        // this runs at most once per test, and ListaProcessos::SetUp drops the trigger again.
        admin->execScript(QStringLiteral(
            "create table if not exists public.teste_falha_cotacao (x int);"
            "grant select on public.teste_falha_cotacao to public;"
            "insert into public.teste_falha_cotacao values (1);"
            "create or replace function public.tg_teste_falha() returns trigger language plpgsql as $$"
            " begin if exists (select 1 from public.teste_falha_cotacao) then"
            " raise exception 'cotação recusada no teste'; end if; return new; end $$;"
            "create trigger tg_teste_falha before insert on korva_mat.cotacao_compra"
            " for each row execute function public.tg_teste_falha();"));
    }
    // Only empties the flag table. The trigger stays in place but now lets inserts through.
    void desarmaFalha() { admin->execScript(QStringLiteral("delete from public.teste_falha_cotacao")); }

    qlonglong processos() { return scalar(QStringLiteral("select count(*) from korva_mat.processo_compra")); }
};

TEST_F(FalhaNaCotacao, FromTheDetailWindowNothingIsKeptAndTheSaveCanBeRetried)
{
    TF_CotacaoCompra &w = abre();
    TF_CotacaoCompraDetalhe &d = *w.F_CotacaoCompraDetalhe;
    armaFalha();
    bool abertaAposFalha = false;
    qlonglong processosAposFalha = -1;
    whenShown(d, [&] {
        QApplication::setActiveWindow(&d);
        d.DBEdit2->setFocus();
        QTest::keyClicks(d.DBEdit2, QStringLiteral("retentativa"));
        d.B_Grava->click();
        // Right after the refused save, the detail window must still be open with the row in edit.
        abertaAposFalha = d.isVisible() && w.Q_Maintable.isEditing();
        // Zero here shows that the process insert was undone along with the failed quotation.
        processosAposFalha = processos();
        desarmaFalha();
        // The second save runs with the trigger disarmed and must write both rows.
        d.B_Grava->click();
    });
    w.B_Novo->click();
    // Exactly one error is expected: the first save's, carrying the trigger's message.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("cotação recusada no teste")));
    EXPECT_TRUE(abertaAposFalha) << "the failed save leaves the row open for correction";
    EXPECT_EQ(processosAposFalha, 0) << "the process row went back with its quotation";
    EXPECT_EQ(processos(), 1);
    const qlonglong numero = scalar(QStringLiteral("select numero_processo from korva_mat.processo_compra"));
    EXPECT_GT(idCotacao(numero), 0);
    EXPECT_EQ(numeroAtual(), numero);
    EXPECT_FALSE(w.Q_Maintable.updatesPending());
}

TEST_F(FalhaNaCotacao, FromTheListTheRowStaysPendingAndTheNextPostWritesBoth)
{
    TF_CotacaoCompra &w = abre();
    db::Query &q = w.Q_Maintable;
    armaFalha();
    q.insert();
    const qlonglong numero = q.field(QStringLiteral("numero_processo")).asInteger();
    // The post throws the database error to the caller, rolls back, and keeps the row as a pending
    // update with no quotation key.
    EXPECT_THROW(q.post(), db::Error);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(processos(), 0);
    EXPECT_TRUE(q.updatesPending());
    EXPECT_TRUE(q.field(QStringLiteral("id_cotacao_compra")).isNull());

    desarmaFalha();
    // Editing and posting again writes the process and its quotation together.
    q.edit();
    q.field(QStringLiteral("descricao")).setValue(QStringLiteral("SEGUNDA VEZ"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.processo_compra where numero_processo = %1"
                                    " and descricao = 'SEGUNDA VEZ'")
                         .arg(numero)),
              1);
    EXPECT_EQ(q.field(QStringLiteral("id_cotacao_compra")).asInteger(), idCotacao(numero));
    EXPECT_FALSE(q.updatesPending());
}

// ---- change and delete --------------------------------------------------------------------

TEST_F(ListaProcessos, ChangeWritesDescriptionAndDeliveryPlace)
{
    const qlonglong n = processo(1, 0, QStringLiteral("ANTES"));
    TF_CotacaoCompra &w = abre();
    vaiPara(n);
    TF_CotacaoCompraDetalhe &d = *w.F_CotacaoCompraDetalhe;
    whenShown(d, [&] {
        QApplication::setActiveWindow(&d);
        d.DBEdit2->setFocus();
        d.DBEdit2->selectAll();
        QTest::keyClicks(d.DBEdit2, QStringLiteral("depois"));
        // The place typed by its code; leaving the code names it.
        d.DBEdit3->setFocus();
        // Types 3 over the selected code. Moving focus back to the description is what looks up
        // the place.
        d.DBEdit3->selectAll();
        QTest::keyClicks(d.DBEdit3, QStringLiteral("3"));
        // Leaving the code field must happen before saving, so the place is resolved.
        d.DBEdit2->setFocus();
        d.B_Grava->click();
    });
    w.B_Altera->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.processo_compra where numero_processo = %1"
                                    " and descricao = 'DEPOIS' and sequencial_local_entrega = 3")
                         .arg(n)),
              1);
    EXPECT_EQ(numeroAtual(), n);
    // After saving, the list row shows the name of place 3.
    EXPECT_EQ(w.Q_Maintable.field(QStringLiteral("descricao_local")).asString(),
              QStringLiteral("OBRA DE AMPLIAÇÃO - BARRACÃO 3"));
}

TEST_F(ListaProcessos, DeleteTakesQuotationParticipantsAndHistoryWithTheProcess)
{
    const qlonglong fica = processo();
    const qlonglong sai = processo();
    participante(sai, 101, 1, 0);
    participante(sai, 102, 2, 1);
    historico(sai, QStringLiteral("PRAZO_ENTREGA"), 1, 2, 0);
    const qlonglong id = idCotacao(sai);
    TF_CotacaoCompra &w = abre();
    vaiPara(sai);

    // The answer must be queued before the click. With No, nothing is deleted.
    dialogs.expect(BoxKind::Confirmation, DialogResult::No, QStringLiteral("Deseja excluir registro?"));
    w.B_Exclui->click();
    EXPECT_EQ(idCotacao(sai), id) << "answering No deletes nothing";

    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
    w.B_Exclui->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(listados(), QList<qlonglong>{fica});
    // The process is checked by number, and its children by the quotation key read before the
    // delete.
    const QString onde = QStringLiteral(" where id_cotacao_compra = %1").arg(id);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.processo_compra where numero_processo = %1")
                         .arg(sai)),
              0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra") + onde), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra_fornecedor") + onde), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.hist_alt_cotacao_compra") + onde), 0);
    EXPECT_EQ(idCotacao(fica) > 0, true);
}

TEST_F(ListaProcessos, DeleteRefusedByTheDatabaseKeepsTheQuotation)
{
    const qlonglong n = processo();
    participante(n, 101, 1, 1);
    ordem(n, nullptr, 0); // a purchase order still names the process
    TF_CotacaoCompra &w = abre();
    // Every box is ticked so the process is listed whatever state its unapproved order gives it.
    for (QCheckBox *c : w.findChildren<QCheckBox *>())
        if (!c->isChecked())
            c->click();
    vaiPara(n);
    // With Yes the delete reaches the database, which refuses it because the order still refers to
    // the process. The error is reported, and the quotation and its participant stay.
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
    w.B_Exclui->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_GT(idCotacao(n), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra_fornecedor"
                                    " where id_cotacao_compra = %1")
                         .arg(idCotacao(n))),
              1);
    EXPECT_TRUE(listados().contains(n));
    EXPECT_FALSE(w.Q_Maintable.updatesPending());
}

// ---- web link --------------------------------------------------------------------------------

using linktest::ServicoLink;

// Sets web-link credentials in the environment for each test and clears them afterwards.
// enderecoServico() points company 1's parameters at the given service address and at a fixed web
// prefix to which the token is appended.
class LinkWeb : public ListaProcessos
{
protected:
    void SetUp() override
    {
        // Base setup first, so the wipe and the window test base run before the environment
        // changes.
        ListaProcessos::SetUp();
        qputenv("KORVA_WEBLINK_USER", "korva_link");
        qputenv("KORVA_WEBLINK_PASSWORD", "s3nh@");
    }
    void TearDown() override
    {
        // Cleared before the base teardown so that no later test inherits the credentials.
        qunsetenv("KORVA_WEBLINK_USER");
        qunsetenv("KORVA_WEBLINK_PASSWORD");
        ListaProcessos::TearDown();
    }
    void enderecoServico(const QString &url)
    {
        // Only company 1 is configured, and every test here uses the current company 1.
        admin->exec(QStringLiteral("update korva_mat.parametro_materiais set url_criptografia_cotacao = $1,"
                                   " url_processo_web = 'https://fornecedores.example/cotacao?token='"
                                   " where codigo_empresa = 1"),
                    {url});
    }
};

TEST_F(LinkWeb, TokenBetweenQuotesBecomesTheSuppliersLink)
{
    // A local test server. The expected link shows that its default answer yields the token abc.
    ServicoLink servico;
    enderecoServico(servico.endereco());
    processo();
    TF_CotacaoCompra &w = abre();
    // The key passed in becomes the last path segment of the request, GET /link/4711.
    w.LinkCotacaoWebFornecedor(QStringLiteral("4711"));
    // The link is the web prefix followed by the token, with the surrounding quotes removed by
    // tokenDoCorpo.
    EXPECT_EQ(w.URLcriptografado, QStringLiteral("https://fornecedores.example/cotacao?token=abc"));
    ASSERT_EQ(servico.pedidos.size(), 1);
    EXPECT_TRUE(servico.pedidos[0].startsWith("GET /link/4711 HTTP/1.1\r\n"))
        << servico.pedidos[0].left(60).toStdString();
    EXPECT_TRUE(servico.pedidos[0].contains("Accept: text/html, */*"));
}

// The credentials go over https to the service's own origin, and nowhere else.
TEST_F(LinkWeb, CredentialsOnlyOverHttpsToTheServicesOrigin)
{
    processo();
    TF_CotacaoCompra &w = abre();
    // Five seconds bounds each call, so a case the server does not answer cannot hang the test.
    w.webLinkTimeoutMs = 5000;

    // Plain http: nothing is sent at all.
    {
        // Serves plain http, so the call must refuse before sending anything.
        ServicoLink http(false);
        enderecoServico(http.endereco());
        EXPECT_THROW(w.LinkCotacaoWebFornecedor(QStringLiteral("4711")), std::exception);
        // Waits briefly so that any late request would have reached the server before the test
        // checks that none arrived.
        QTest::qWait(50);
        EXPECT_TRUE(http.pedidos.isEmpty());
    }
    // A redirect to another origin is followed without them.
    {
        ServicoLink servico, outro;
        outro.corpo = "\"xyz\"";
        // The first server answers with a redirect to a path on the second server, which returns
        // its own token body.
        servico.redireciona = outro.endereco(QStringLiteral("/outro/4711")).toUtf8();
        enderecoServico(servico.endereco());
        // The outcome of the call is ignored here. Only what each server received is checked.
        try {
            w.LinkCotacaoWebFornecedor(QStringLiteral("4711"));
        } catch (const std::exception &) {
            // the other origin, without the credentials, refuses: the web error
        }
        ASSERT_EQ(servico.pedidos.size(), 1);
        EXPECT_TRUE(servico.pedidos[0].contains(servico.credenciais()));
        ASSERT_EQ(outro.pedidos.size(), 1);
        EXPECT_TRUE(outro.pedidos[0].startsWith("GET /outro/4711 "));
        EXPECT_FALSE(outro.pedidos[0].contains("Authorization")) << outro.pedidos[0].toStdString();
        EXPECT_TRUE(w.URLcriptografado.isEmpty());
    }
    // A redirect within the service's origin keeps them.
    {
        ServicoLink servico;
        enderecoServico(servico.endereco());
        servico.redireciona = "/link/novo/4711";
        // Redirects once, within the same origin, so the second request must still carry the
        // credentials.
        servico.redirecionaVezes = 1;
        w.LinkCotacaoWebFornecedor(QStringLiteral("4711"));
        ASSERT_EQ(servico.pedidos.size(), 2);
        EXPECT_TRUE(servico.pedidos[1].startsWith("GET /link/novo/4711 "));
        EXPECT_TRUE(servico.pedidos[1].contains(servico.credenciais()));
        EXPECT_EQ(w.URLcriptografado, QStringLiteral("https://fornecedores.example/cotacao?token=abc"));
    }
    // A configured host other than the address's: nothing is sent.
    {
        ServicoLink servico;
        enderecoServico(servico.endereco());
        // A host override in the environment that does not match the configured address makes the
        // call refuse before connecting.
        qputenv("KORVA_WEBLINK_HOST", "link.korva.example");
        EXPECT_THROW(w.LinkCotacaoWebFornecedor(QStringLiteral("4711")), std::exception);
        qunsetenv("KORVA_WEBLINK_HOST");
        QTest::qWait(50);
        EXPECT_TRUE(servico.pedidos.isEmpty());
    }
}

TEST(CredenciaisLinkWeb, OnlyHttpsAndTheSameOrigin)
{
    using korva::quotation::levaCredenciais;
    // The reference origin: https on the default port.
    const QUrl servico(QStringLiteral("https://link.korva.example/token/"));
    struct Caso
    {
        const char *destino;
        bool leva;
    };
    // Same scheme, same host (compared without case) and the same port, with 443 implied for
    // https, carry credentials. Another scheme, port or host does not, including a host that only
    // begins with the service's name.
    for (const Caso c : {Caso{"https://link.korva.example/outro", true},
                         Caso{"https://LINK.korva.example:443/x", true},
                         Caso{"http://link.korva.example/token/", false},
                         Caso{"https://link.korva.example:8443/token/", false},
                         Caso{"https://outro.example/token/", false},
                         Caso{"https://link.korva.example.outro.example/", false}})
        EXPECT_EQ(levaCredenciais(servico, QUrl(QString::fromLatin1(c.destino))), c.leva) << c.destino;
    // Plain http never carries them, even to an identical origin.
    EXPECT_FALSE(levaCredenciais(QUrl(QStringLiteral("http://a/")), QUrl(QStringLiteral("http://a/"))));
}

TEST_F(LinkWeb, AnyFailureGivesTheWebErrorAndNoLink)
{
    const QString mensagem = QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!");
    struct Caso
    {
        const char *nome;
        std::function<QString(ServicoLink &)> preparar; // answers the service address
    };
    const std::vector<Caso> casos = {
        {"senha errada",
         [](ServicoLink &s) {
             // The service now expects a different password from the one set in the environment,
             // so it refuses the request.
             s.senha = "outra";
             return s.endereco();
         }},
        {"servidor fora do ar",
         [](ServicoLink &) {
             // Listening on port 0 gets a free port from the system. Closing it leaves an address
             // where the connection is refused.
             QTcpServer livre;
             livre.listen(QHostAddress::LocalHost, 0);
             const quint16 porta = livre.serverPort();
             livre.close(); // nobody listens there any more
             return QStringLiteral("https://127.0.0.1:%1/link/").arg(porta);
         }},
        {"resposta sem token",
         [](ServicoLink &s) {
             // Two quote characters leave an empty token, which counts as a failure.
             s.corpo = "\"\"";
             return s.endereco();
         }},
        {"sem endereço do serviço", [](ServicoLink &) { return QString(); }},
        {"servidor que não responde",
         [](ServicoLink &s) {
             // The server accepts the connection but never answers, so the two-second timeout must
             // end the call.
             s.mudo = true;
             return s.endereco();
         }},
        {"redireciona para http",
         [](ServicoLink &s) {
             // A redirect to plain http must be refused without following it.
             s.redireciona = "http://127.0.0.1:1/link/";
             return s.endereco();
         }},
    };
    processo();
    TF_CotacaoCompra &w = abre();
    // Two seconds keeps the silent-server case short.
    w.webLinkTimeoutMs = 2000;
    for (const Caso &c : casos) {
        ServicoLink servico;
        enderecoServico(c.preparar(servico));
        // A stale link is set before each call to prove that a failure clears it.
        w.URLcriptografado = QStringLiteral("link anterior");
        try {
            w.LinkCotacaoWebFornecedor(QStringLiteral("4711"));
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), mensagem) << c.nome;
        }
        EXPECT_TRUE(w.URLcriptografado.isEmpty()) << c.nome;
    }
}

TEST(TokenLinkWeb, BodyLessItsFirstAndLastCharacter)
{
    // Strips one character from each end, whatever it is: quotes and brackets alike.
    EXPECT_EQ(korva::quotation::tokenDoCorpo("\"abc\""), QStringLiteral("abc"));
    EXPECT_EQ(korva::quotation::tokenDoCorpo("[x]"), QStringLiteral("x"));
    // Two characters would leave an empty token, so the call throws the web-service failure.
    EXPECT_THROW(korva::quotation::tokenDoCorpo("ab"), korva::quotation::FalhaServicoWeb);
}

} // namespace
