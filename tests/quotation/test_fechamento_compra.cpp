// Closing at the quotation window: a participant's proposal closed and
// reopened from its column (with the checks it needs and another buyer's
// change seen), and the purchase closed into its orders, with the closing
// window shown and another buyer closing at the same time.

#include "quotation/U_CotacaoCompra.h"
#include "quotation/U_CotacaoCompraDetalhe.h"

#include "award/U_CotacaoCompraDetalheFechamento.h"
#include "framework/Dialogs.h"

#include "detalhe_fixture.h"
#include "modal.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;
using korva::test::detalhe::Participante;

// Drives the quotation detail window through closing proposals and closing the purchase, then
// checks both what the window shows and what the database holds. The fixture builds a process and
// gives its proposals a payment condition and totals. It can also run the winner award before a
// test opens the window through detalhe, whose callback receives the live window. Other buyers are
// played either by SQL run while the window is open or by a second raw connection, so each test
// states whether a change lands before or after the window read its data. Dialogs and modal
// windows are answered through expectations registered before the click that raises them, and
// recorded errors are checked at the end.
class FechamentoCompra : public DetalheCotacao
{
protected:
    // Every participant offers a payment term with instalments.
    qlonglong processoComPrazos(const std::vector<Participante> &ps)
    {
        // Each proposal's total is recomputed from its own material lines, so it matches what its
        // items add up to before any case alters them.
        const qlonglong numero = processo(ps);
        executa(QStringLiteral("update korva_mat.cotacao_compra_fornecedor f set id_condicao_pagamento_compra = 3,"
                               " valor_total = (select sum(m.valor_total) from korva_mat.cotacao_compra_material m"
                               " where m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor)"
                               " where id_cotacao_compra = %1")
                    .arg(idCotacao(numero)));
        return numero;
    }

    // Reads the closed flag of the proposal in the given column; the tests compare it with 1 for
    // closed and 0 for open.
    qlonglong encerrada(qlonglong numero, int ordem)
    {
        return scalar(QStringLiteral("select encerrada from korva_mat.cotacao_compra_fornecedor"
                                     " where id_cotacao_compra = %1 and ordem = %2")
                          .arg(idCotacao(numero))
                          .arg(ordem));
    }

    // Counts purchase orders carrying the process number under the year fixed in the query; 0
    // means nothing was generated.
    qlonglong ordens(qlonglong numero)
    {
        return scalar(QStringLiteral("select count(*) from korva_mat.ordem_compra where ano_processo = 2026"
                                     " and numero_processo = %1")
                          .arg(numero));
    }

    // Runs the winner award in the database, outside the window, so the window opens on a process
    // whose winners are already set.
    void apura(qlonglong numero)
    {
        executa(QStringLiteral("select pkg_cotacao_compra.apurar_vencedor(%1, current_date, 'N')").arg(idCotacao(numero)));
    }

    // Finds the per-column close/reopen button by object name; its suffix is the same column
    // number that encerrada takes as ordem.
    QAbstractButton *encerrar(TF_CotacaoCompraDetalhe &d, int n)
    {
        return componente<QAbstractButton>(d, QStringLiteral("btnEncerrarCotacao_%1").arg(n));
    }
};

// The same button closes and reopens a column, and its caption swaps to match. The winner button
// is enabled only while both proposals are closed, checked after each of the three clicks.
TEST_F(FechamentoCompra, AProposalIsClosedAndReopenedFromItsColumn)
{
    const qlonglong numero = processoComPrazos({{101}, {102}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        encerrar(d, 1)->click();
        // The click writes the flag at once, so this direct database read already sees it.
        EXPECT_EQ(encerrada(numero, 1), 1);
        EXPECT_EQ(encerrar(d, 1)->text(), QStringLiteral("Desfazer Encerramento Cotação"));
        // Not every proposal is closed yet: no winners.
        EXPECT_FALSE(d.b_vencedor->isEnabled());
        encerrar(d, 2)->click();
        EXPECT_EQ(encerrada(numero, 2), 1);
        EXPECT_TRUE(d.b_vencedor->isEnabled());
        // Clicking column 1 again reopens it, so the winner button goes back to disabled even
        // though column 2 stays closed.
        encerrar(d, 1)->click();
        EXPECT_EQ(encerrada(numero, 1), 0);
        EXPECT_EQ(encerrar(d, 1)->text(), QStringLiteral("Encerrar Cotação"));
        EXPECT_FALSE(d.b_vencedor->isEnabled());
    });
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// What keeps a proposal from closing, each told and nothing written.
TEST_F(FechamentoCompra, AProposalWithoutTermsOrPricesOrClosedByAnotherBuyerStaysAsItIs)
{
    // Each case gives a reason for refusal, the setup SQL, when that setup runs and the exact
    // error text the window must raise; the box is answered Ok.
    const struct
    {
        const char *caso;
        const char *preparo; // %1: the quotation, applied after the window read it unless noted
        bool antes;          // applied before the window opens
        const char *mensagem;
    } casos[] = {
        {"sem prazo de entrega",
         "update korva_mat.cotacao_compra_fornecedor set prazo_entrega = null where id_cotacao_compra = %1", true,
         "É necessário informar os Prazos! "},
        {"sem condição de pagamento",
         "update korva_mat.cotacao_compra_fornecedor set id_condicao_pagamento_compra = null"
         " where id_cotacao_compra = %1",
         true, "É necessário informar os Prazos! "},
        {"sem valores",
         "update korva_mat.cotacao_compra_material m set valor_total = 0 from korva_mat.cotacao_compra_fornecedor f"
         " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor and f.id_cotacao_compra = %1",
         true, "É necessário digitar os valores dos materiais !"},
        {"encerrada por outro",
         "update korva_mat.cotacao_compra_fornecedor set encerrada = 1, valor_frete = 12.34"
         " where id_cotacao_compra = %1 and ordem = 1",
         false,
         "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para "
         "Atualizar a sua tela! "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh process per case keeps one case's setup from leaking into the next.
        const qlonglong numero = processoComPrazos({{101}, {102}});
        const QString preparo = QString::fromUtf8(c.preparo).arg(idCotacao(numero));
        if (c.antes)
            executa(preparo);
        // Column 1's total is read before the click so it can be compared afterwards; the
        // encerrada = 0 filter means it is read only while that proposal is open.
        const QString total = texto(QStringLiteral("select valor_total::text from korva_mat.cotacao_compra_fornecedor"
                                                   " where id_cotacao_compra = %1 and ordem = 1 and encerrada = 0")
                                        .arg(idCotacao(numero)));
        // Inside the callback the window has already loaded the process, so a setup run here is a
        // change the window has not seen.
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            if (!c.antes)
                executa(preparo);
            // The error box is registered before the click because the click is what raises it.
            dialogs.expect(BoxKind::Error, DialogResult::Ok, QString::fromUtf8(c.mensagem));
            encerrar(d, 1)->click();
            EXPECT_TRUE(dialogs.allAnswered());
        });
        // Setups applied before opening must leave column 1 open with its total unchanged. In the
        // other buyer's case that buyer wrote the row, so its freight value is checked instead.
        if (c.antes) {
            EXPECT_EQ(encerrada(numero, 1), 0);
            EXPECT_EQ(texto(QStringLiteral("select valor_total::text from korva_mat.cotacao_compra_fornecedor"
                                           " where id_cotacao_compra = %1 and ordem = 1")
                                .arg(idCotacao(numero))),
                      total);
        } else {
            // The other buyer's closing stands as that buyer saved it.
            EXPECT_EQ(texto(QStringLiteral("select trim_scale(valor_frete)::text from"
                                           " korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1 and ordem = 1")
                                .arg(idCotacao(numero))),
                      QStringLiteral("12.34"));
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(FechamentoCompra, ClosingThePurchaseGeneratesItsOrdersAndShowsThem)
{
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    QStringList abas;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // An ASSERT inside the lambda only leaves the callback, so the remaining window checks are
        // skipped but the test still reaches its database checks.
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Fechar Compra"));
        ASSERT_TRUE(d.b_FecharCotacao->isEnabled());
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja fechar a compra?"));
        // The handler is registered before the click because the closing window is modal. It
        // records each order tab's caption, then closes the window with B_Sair so the click can
        // finish.
        korva::test::whenModalShown([&](QWidget *w) {
            auto *f = qobject_cast<TF_CotacaoCompraDetalheFechamento *>(w);
            ASSERT_NE(f, nullptr);
            for (int i = 0; i < f->tabOC->count(); ++i)
                abas << f->tabOC->tabText(i);
            // Nothing is held while the buyer reads the orders.
            EXPECT_FALSE(d.MainTable->database()->inTransaction());
            f->B_Sair->click();
        });
        // One click asks the confirmation, closes the purchase and then opens the closing window
        // handled above.
        d.b_FecharCotacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
        // After closing, the window locks the winners, redispatch and column 1's button panel,
        // shows the order label and checks the list's ckbLiberadoAprovacao.
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Reabrir Compra"));
        EXPECT_FALSE(d.b_vencedor->isEnabled());
        EXPECT_FALSE(d.DBCkB_Redespacho->isEnabled());
        EXPECT_TRUE(d.lbOrdemCompra->isVisible());
        EXPECT_FALSE(componente<QWidget>(d, QStringLiteral("PanelFornecedorBotoes_1"))->isEnabled());
        EXPECT_TRUE(lista->ckbLiberadoAprovacao->isChecked());

        // Reopening generates nothing: it shows the same orders again.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja reabrir a compra?"));
        QStringList deNovo;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *f = qobject_cast<TF_CotacaoCompraDetalheFechamento *>(w);
            ASSERT_NE(f, nullptr);
            // The order list of the reopened window must equal the tab captions gathered on
            // closing, so both must use the same year/number text.
            deNovo = f->ordens();
            f->B_Sair->click();
        });
        d.b_FecharCotacao->click();
        EXPECT_EQ(deNovo, abas);
    });
    // Participant 1 offered both items for less: one order.
    EXPECT_EQ(ordens(numero), 1);
    // Checked as an ASSERT so first() below is never called on an empty list.
    ASSERT_EQ(abas.size(), 1);
    // A tab caption is the order's year and number joined by a slash, as this query builds it.
    EXPECT_EQ(abas.first(), texto(QStringLiteral("select ano_ordem_compra || '/' || numero_ordem_compra from"
                                                 " korva_mat.ordem_compra where numero_processo = %1")
                                      .arg(numero)));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The link dies in the middle of the closing: the orders were already
// numbered and written when the routine came to the process's requests,
// which another session held. Nothing of the closing stays (no order, line
// or instalment), the window still offers "&Fechar Compra", and pressed
// again on the restored connection it closes the purchase once.
TEST_F(FechamentoCompra, AConnectionLostHalfwayThroughTheClosingLeavesNoOrder)
{
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    // The three counts are joined with semicolons, so "0;0;0" means no order, no order line and no
    // instalment for the process.
    auto escritos = [&] {
        // Orders, their lines and the instalments of the process.
        return texto(QStringLiteral("select (select count(*) from korva_mat.ordem_compra o"
                                    "         where o.ano_processo = 2026 and o.numero_processo = %1)"
                                    " || ';' || (select count(*) from korva_mat.item_compra i"
                                    "             join korva_mat.ordem_compra o using (ano_ordem_compra, numero_ordem_compra)"
                                    "            where o.ano_processo = 2026 and o.numero_processo = %1)"
                                    " || ';' || (select count(*) from korva_mat.pagamento_compra p"
                                    "            where p.ano_processo = 2026 and p.numero_processo = %1)")
                         .arg(numero));
    };
    // A rise in this value after the failed click shows the closing got as far as numbering
    // orders. PostgreSQL sequences are not given back on rollback, so the rise survives the lost
    // connection.
    const qlonglong antes = numerosUsados(QStringLiteral("korva_mat.sq_ordem_compra"));
    QString legenda;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // The admin session locks the process's request rows FOR UPDATE, so the closing routine
        // blocks when it reaches them, after writing the orders.
        admin->startTransaction();
        admin->exec(QStringLiteral("select 1 from korva_mat.solicitacao_compra where ano_processo = 2026"
                                   " and numero_processo = $1 for update"),
                    {numero});
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja fechar a compra?"));
        // derrubou must be true, meaning the click was left waiting on that lock and the
        // connection was dropped during the wait.
        const bool derrubou = derrubaAoEsperar([&] { d.b_FecharCotacao->click(); });
        // Rolling back releases the lock so the second press is not blocked by it.
        admin->rollback();
        EXPECT_TRUE(derrubou) << "the closing never waited on the requests";
        EXPECT_GT(numerosUsados(QStringLiteral("korva_mat.sq_ordem_compra")), antes) << "the kill came before any order was written";
        // Nothing from the failed attempt stays: orders, lines and instalments were all undone
        // together.
        EXPECT_EQ(escritos(), QStringLiteral("0;0;0"));
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Fechar Compra"));
        EXPECT_TRUE(d.b_FecharCotacao->isEnabled());

        // The buyer presses again.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja fechar a compra?"));
        // The retry runs on the restored connection and reaches the closing window, which is
        // simply closed.
        korva::test::whenModalShown([&](QWidget *w) {
            auto *f = qobject_cast<TF_CotacaoCompraDetalheFechamento *>(w);
            ASSERT_NE(f, nullptr);
            f->B_Sair->click();
        });
        d.b_FecharCotacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
        // The caption is copied out so it can be checked after the window is gone.
        legenda = d.b_FecharCotacao->text();
    });
    EXPECT_EQ(legenda, QStringLiteral("&Reabrir Compra"));
    EXPECT_EQ(ordens(numero), 1);
    // The counts are split so the lines and the instalments can be checked one by one.
    const QStringList depois = escritos().split(u';');
    ASSERT_EQ(depois.size(), 3);
    EXPECT_EQ(depois[1], QStringLiteral("2")) << "flour and corn meal, both won by participant 1";
    EXPECT_GT(depois[2].toInt(), 0) << "the order closed again has its instalments";
    // The lost connection is the single recorded error; the retry adds none.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
        << errors.first().toStdString();
}

// Two buyers close the same purchase: the other one while this screen asks
// whether to close. One set of orders; this screen is told.
TEST_F(FechamentoCompra, TwoBuyersClosingAtOnceMakeOneSetOfOrders)
{
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    // A second raw libpq connection under another login plays the other buyer. It is finished only
    // after the window is gone.
    PGconn *outro = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // The hook runs whenever a box is shown. On the confirmation, the other buyer generates
        // the orders first, so this screen answers Yes on a purchase that is already closed.
        dialogs.onShown = [&](const korva::BoxRequest &box) {
            if (box.kind != BoxKind::Confirmation)
                return;
            PGresult *r = PQexec(outro, QStringLiteral("select pkg_cotacao_compra.gerar_ordem_compra(2026, %1)")
                                            .arg(numero).toUtf8().constData());
            EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(outro);
            PQclear(r);
        };
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja fechar a compra?"));
        d.b_FecharCotacao->click();
        // The hook is cleared so the error box of the next click does not run the generation
        // again.
        dialogs.onShown = {};
        EXPECT_TRUE(dialogs.allAnswered());
        // The screen that came second, pressed again, already knows.
        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                       QStringLiteral("Esta Compra já foi fechada por outro usuário! Por favor, saia e entre "
                                      "novamente neste Processo de Compra para Atualizar sua tela! "));
        // Only the error box is expected for this press; no confirmation is registered for it.
        d.b_FecharCotacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
    });
    PQfinish(outro);
    // One set of orders, the other buyer's; this screen's closing added none.
    EXPECT_EQ(ordens(numero), 1);
    // Exactly one error is recorded, and it carries the already-closed message.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Esta Compra já foi fechada por outro usuário!")))
        << errors.first().toStdString();
}

// Winners changed by another buyer after this screen showed them: the
// purchase is not closed on winners the buyer never saw.
TEST_F(FechamentoCompra, WinnersChangedSinceTheScreenReadThemAreNotClosed)
{
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // The winner is changed in the database after the window loaded, moving to column 2's
        // proposal with a stated reason, so the window still holds the old award.
        executa(QStringLiteral("select pkg_cotacao_compra_material.mudar_vencedor(%1, (select id_cotacao_compra_fornecedor"
                               " from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1 and ordem = 2),"
                               " 1001, 'PRAZO DE ENTREGA MELHOR PARA A PRODUCAO')")
                    .arg(idCotacao(numero)));
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja fechar a compra?"));
        d.b_FecharCotacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
        // The refused closing leaves the caption as it was and creates no order. No error box was
        // registered, and the message is found among the recorded errors.
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Fechar Compra"));
    });
    EXPECT_EQ(ordens(numero), 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("O Vencedor já foi apurado por outro usuário!")))
        << errors.first().toStdString();
}

TEST_F(FechamentoCompra, APurchaseWhoseWinnersWereCancelledIsNotClosed)
{
    // Winners cancelled by another buyer after this screen showed them.
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // Cancelling the award after the window loaded leaves it showing winners that no longer
        // exist.
        executa(QStringLiteral("select pkg_cotacao_compra.cancelar_apuracao_vencedor(%1)").arg(idCotacao(numero)));
        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                       QStringLiteral("Não é possível Fechar a Compra sem antes Apurar o Vencedor! Por favor, saia e "
                                      "entre novamente neste Processo de Compra para Atualizar sua tela! "));
        // This refusal comes as an error box, so, unlike the changed award, it leaves the recorded
        // errors empty.
        d.b_FecharCotacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
    });
    EXPECT_EQ(ordens(numero), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Undone from the closing window, the purchase is awarded again: its orders
// gone, the winners' buttons back, the proposals' closing locked.
TEST_F(FechamentoCompra, UndoingTheClosingReturnsTheWindowToTheAwardedState)
{
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja fechar a compra?"));
        // The second confirmation is the one raised by the undo button; no text is given for it.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
        korva::test::whenModalShown([&](QWidget *w) {
            auto *f = qobject_cast<TF_CotacaoCompraDetalheFechamento *>(w);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(f->btnDesfazerFechamento->isEnabled());
            // Undo is pressed inside the modal closing window, so its effects are checked once the
            // click on b_FecharCotacao returns.
            f->btnDesfazerFechamento->click();
        });
        d.b_FecharCotacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
        // Unlike after closing, the winners, redispatch and column 1's panel are editable again
        // and the order label is hidden. Column 1's close button stays disabled.
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Fechar Compra"));
        EXPECT_TRUE(d.b_FecharCotacao->isEnabled());
        EXPECT_TRUE(d.b_vencedor->isEnabled());
        EXPECT_TRUE(d.DBCkB_Redespacho->isEnabled());
        EXPECT_FALSE(d.lbOrdemCompra->isVisible());
        EXPECT_TRUE(componente<QWidget>(d, QStringLiteral("PanelFornecedorBotoes_1"))->isEnabled());
        EXPECT_FALSE(encerrar(d, 1)->isEnabled());
    });
    EXPECT_EQ(ordens(numero), 0);
    // Undo removes the orders but not the award: two material lines are still flagged as winners.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra_material m"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %1 and m.vencedor = 1")
                         .arg(idCotacao(numero))),
              2); // the winners stay
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Once an order is approved, undoing can no longer succeed: "&Reabrir Compra"
// is shown but not offered.
TEST_F(FechamentoCompra, ReopeningIsNotOfferedOnceAnOrderIsApproved)
{
    const qlonglong numero = processoComPrazos({{101, 1}, {102, 1}});
    apura(numero);
    // Orders are generated straight in the database, so the first opening finds the purchase
    // already closed and reopening enabled.
    executa(QStringLiteral("select pkg_cotacao_compra.gerar_ordem_compra(2026, %1)").arg(numero));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Reabrir Compra"));
        EXPECT_TRUE(d.b_FecharCotacao->isEnabled());
    });
    // The approval is written straight to the order. The next opening must still show the reopen
    // caption, but without enabling it.
    executa(QStringLiteral("update korva_mat.ordem_compra set aprovado = 'S' where numero_processo = %1").arg(numero));
    lista->ckbAprovado->setChecked(true); // listed as approved now
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        EXPECT_EQ(d.b_FecharCotacao->text(), QStringLiteral("&Reabrir Compra"));
        EXPECT_FALSE(d.b_FecharCotacao->isEnabled());
    });
    // Neither opening changed the orders; the single set generated above remains.
    EXPECT_EQ(ordens(numero), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

} // namespace
