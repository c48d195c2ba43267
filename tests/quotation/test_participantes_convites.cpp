// Participants and invitations in the quotation window, as a buyer uses
// them: suppliers picked in the add dialog (each its own transaction; a
// refused one stops the walk), the terms a new participant brings, the
// supplier's contact data saved to every role of its entity, and the
// invitations by printed form, by e-mail with the form attached and by
// e-mail with the supplier's own web link.

#include "quotation/CotacaoCompraDetalheParticipanteSql.h"
#include "quotation/U_CotacaoCompraDetalheFornecedor.h"
#include "quotation/U_CotacaoCompraDetalheParticipante.h"

#include "notify/U_Notify.h"
#include "report/TF_Preview.h"

#include "detalhe_fixture.h"

#include "db/decimal.h"
#include "modal.h"
#include "servico_link.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;
using korva::test::detalhe::Participante;
namespace psql = korva::quotation::participante;

// ---- the searches of the add dialog ---------------------------------------------------------

TEST(PesquisaParticipante, OperatorsBecomeComparisonsWithTheBoundValue)
{
    const struct
    {
        const char *operador, *esperado;
    } casos[] = {
        {"Contendo", "LIKE ('%'|| :p ||'%')"},
        {"Iniciado", "LIKE ( :p ||'%')"},
        {"Finalizado", "LIKE ('%'|| :p )"},
        {"=", "= :p"},
        {"<=", "<= :p"},
        {"<>", "<> :p"},
    };
    // Streaming the operator after each comparison makes a failure name the case that broke.
    for (const auto &c : casos)
        EXPECT_EQ(TF_CotacaoCompraDetalheParticipante::Predicado(QString::fromUtf8(c.operador), QStringLiteral(":p")),
                  QString::fromUtf8(c.esperado))
            << c.operador;
    // The second argument is trimmed: " 12 " comes back as "> 12", with no spaces kept around the
    // value.
    EXPECT_EQ(TF_CotacaoCompraDetalheParticipante::Predicado(QStringLiteral(">"), QStringLiteral(" 12 ")),
              QStringLiteral("> 12"));
    // RetiraString keeps only the digits, so the formatted tax number "55.666.777/0001-88" becomes
    // the 14 digits stored for it; the search test below relies on this.
    EXPECT_EQ(TF_CotacaoCompraDetalheParticipante::RetiraString(QStringLiteral("55.666.777/0001-88")),
              QStringLiteral("55666777000188"));
    // A code is compared as a number, searched as text; an unknown choice searches nothing.
    EXPECT_EQ(psql::condicaoTodos(psql::Fornecedor, QStringLiteral(">")), QStringLiteral("AND F.CODIGO_FORNECEDOR > :pParametro"));
    // A prefix search on the numeric code casts the column to text first, so "Iniciado" can use
    // LIKE on it.
    EXPECT_TRUE(psql::condicaoTodos(psql::Fornecedor, QStringLiteral("Iniciado")).startsWith(QStringLiteral("AND CAST(")));
    // An operator outside the known choices yields an empty condition, so arbitrary text in the
    // operator never reaches the query.
    EXPECT_TRUE(psql::condicaoTodos(psql::Cnpj, QStringLiteral("; drop table x")).isEmpty());
    // A field index the suggested list does not know also yields an empty condition.
    EXPECT_TRUE(psql::condicaoSugeridos(9, QStringLiteral("=")).isEmpty());
}

// Fixture for the add dialog and the contact window; it reuses the process, window and query
// helpers of DetalheCotacao and adds its own readers of the participant rows.
class Participantes : public DetalheCotacao
{
protected:
    // Puts back the company 1 parameters that some tests change (BRC rule off, link address) and
    // empties the notification queue with its attachments, before the base teardown runs.
    void TearDown() override
    {
        executa(QStringLiteral(
            "update korva_mat.parametro_materiais set utiliza_normativa_brc = 0 where codigo_empresa = 1;"
            "update korva_mat.parametro_materiais set"
            " url_criptografia_cotacao = 'https://fornecedores.korvaalimentos.com.br/link/' where codigo_empresa = 1;"
            "delete from korva.notificacao_anexo; delete from korva.notificacao;"));
        DetalheCotacao::TearDown();
    }

    // One string per process: "code:position:item rows" for each participant, in position order
    // and joined by commas. For example "101:1:2" is supplier 101 at position 1 with two material
    // rows.
    QString participantes(qlonglong numero)
    {
        return texto(QStringLiteral("select string_agg(cf.codigo_fornecedor || ':' || cf.ordem || ':' ||"
                                    " (select count(*) from korva_mat.cotacao_compra_material m"
                                    "   where m.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor),"
                                    " ',' order by cf.ordem)"
                                    "  from korva_mat.cotacao_compra_fornecedor cf"
                                    " where cf.id_cotacao_compra = %1")
                         .arg(idCotacao(numero)));
    }

    // Runs `acao` with the add dialog once its lists are open.
    void comDialogo(TF_CotacaoCompraDetalhe &d, std::function<void(TF_CotacaoCompraDetalheParticipante &)> acao)
    {
        // Records that the dialog appeared; without it a click that opened no modal would run no
        // checks and still pass.
        bool viu = false;
        // The callback is registered before the click because the modal blocks inside the click
        // until it is closed.
        korva::test::whenModalShown([&](QWidget *w) {
            auto *dialogo = qobject_cast<TF_CotacaoCompraDetalheParticipante *>(w);
            // A failed ASSERT here only leaves the lambda, so `viu` stays false and the check
            // after the click reports it.
            ASSERT_NE(dialogo, nullptr);
            viu = true;
            acao(*dialogo);
        });
        d.btnAdicionaFornecedor->click();
        EXPECT_TRUE(viu);
    }

    // Codes of a list, in its order.
    static QStringList codigos(const db::Query &q)
    {
        // Reads column 0 of every row as a decimal and turns it into its integer text, keeping the
        // list's current order.
        QStringList r;
        for (int i = 0; i < q.recordCount(); ++i)
            r << QString::number(q.valueAt(i, 0).value<db::Decimal>().toLongLong());
        return r;
    }

    // Selects the rows of the given supplier codes in whatever order the grid shows them, after
    // clearing any earlier selection.
    static void seleciona(korva::DataGrid *grade, const std::vector<int> &fornecedores)
    {
        const db::Query &q = *grade->query();
        auto *sel = grade->view()->selectionModel();
        sel->clear();
        for (int f : fornecedores) {
            // The row is looked up in the list as it is now; a code the list does not hold gives
            // -1, and the ASSERT stops with that code printed.
            const int linha = int(codigos(q).indexOf(QString::number(f)));
            ASSERT_GE(linha, 0) << f;
            // Select together with Rows adds whole rows to the selection without dropping the rows
            // already chosen.
            sel->select(grade->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Focus ends on this grid; the tests click OK only with the grid they chose focused.
        grade->view()->setFocus();
    }
};

// The suggested list holds the suppliers of the process's materials, the
// other list the rest; participants are in neither. Several suppliers are
// added in list order, each with its item rows; the one the database
// refuses stops the walk with its message: the ones before it stay, it
// leaves nothing, and the dialog stays open.
TEST_F(Participantes, SelectedSuppliersJoinOneByOneUntilOneIsRefused)
{
    // The process starts with supplier 101 as its only participant; the final check shows it at
    // position 1 with two item rows.
    const qlonglong numero = processo({{101}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            // Both lists are read while the dialog is open, before any choice is made, to check
            // which suppliers each list shows.
            const QStringList sugeridos = codigos(p.Q_Sugerido);
            const QStringList todos = codigos(p.Q_Todos);
            EXPECT_TRUE(sugeridos.contains(QStringLiteral("112"))) << sugeridos.join(u',').toStdString();
            EXPECT_FALSE(sugeridos.contains(QStringLiteral("101"))) << "already taking part";
            EXPECT_FALSE(todos.contains(QStringLiteral("101")));
            EXPECT_FALSE(todos.contains(QStringLiteral("112"))) << "suggested, so not among the others";
            EXPECT_FALSE(todos.contains(QStringLiteral("118"))) << "blocked";
            // The default search is by company name, with "Contendo".
            EXPECT_EQ(p.ComboBox1->currentText(), QStringLiteral("Razão Social"));
            EXPECT_EQ(p.ComboBox4->currentText(), QStringLiteral("Contendo"));

            // With the other list focused and nothing selected, OK shows the error and the dialog
            // stays open.
            p.DBGrid2->view()->setFocus();
            dialogs.expect(BoxKind::Error, DialogResult::Ok, QStringLiteral("Selecione pelo menos um Fornecedor"));
            p.B_OK->click();
            EXPECT_TRUE(p.isVisible());

            // CARTONAGEM (105), ELÉTRICA (107), INFORMÁTICA (119, its entity inactive): in that order.
            seleciona(p.DBGrid2, {119, 105, 107});
            // 105 and 107 come before 119 in the list, so both are committed before 119, whose
            // entity is inactive, is refused with this message.
            dialogs.expect(BoxKind::Error, DialogResult::Ok,
                           QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                          "Verificar o Cadastro de Entidades! "));
            p.B_OK->click();
            EXPECT_TRUE(p.isVisible()) << "the dialog stays for another choice";
            EXPECT_FALSE(d.FLoading) << "the cover went with the refusal";
            // The other list is refreshed after the partial add, so 105, which has now joined, is
            // no longer offered.
            EXPECT_FALSE(codigos(p.Q_Todos).contains(QStringLiteral("105"))) << "the list knows who joined";
            p.B_Cancela->click();
        });
        // Checked after the dialog closed: the window's adding state is cleared whether the walk
        // ended in a refusal or not.
        EXPECT_FALSE(d.FInserindoFornecedor);
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_2"))->text(), nomeFornecedor(105));
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_3"))->text(), nomeFornecedor(107));
        // Each new participant column gets its own proposal combo, here holding three send
        // formats.
        EXPECT_EQ(componente<QComboBox>(d, QStringLiteral("ComboProposta_3"))->count(), 3)
            << "a column made now offers the send formats";
        // The material query gains one price field per participant position, so position 3 brings
        // valor_unitario_3.
        EXPECT_NE(d.Q_Material.findField(QStringLiteral("valor_unitario_3")), nullptr);
    });
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // 105 and 107 take the next positions, 2 and 3, each with both item rows; 119 leaves no row.
    EXPECT_EQ(participantes(numero), QStringLiteral("101:1:2,105:2:2,107:3:2"));
}

// The link dies while a supplier joins: its participant row and its item
// rows were written when the check of the second item's material, held by
// another session, stopped it. Nothing of it stays, the dialog and the window are
// usable, and chosen again on the restored connection the supplier joins once.
TEST_F(Participantes, ALinkLostWhileASupplierJoinsLeavesNothingOfIt)
{
    const qlonglong numero = processo({{101}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            // Sequence that numbers the item rows. Sequence values are not returned on rollback,
            // so its count proves the rows were inserted even though none of them stays.
            const QString linhas = QStringLiteral("korva_mat.sq_cotacao_compra_material");
            const qlonglong antes = numerosUsados(linhas);
            // The admin session locks material 1002 with FOR UPDATE and holds the lock, so the add
            // has to wait on that row.
            admin->startTransaction();
            admin->exec(QStringLiteral("select 1 from korva_mat.material where codigo_material = 1002 for update"));
            seleciona(p.DBGrid2, {105});
            // The helper reports whether the connection was cut while the click was waiting on the
            // lock.
            const bool derrubou = derrubaAoEsperar([&] { p.B_OK->click(); });
            // Rolling back releases the lock once the test is done with it.
            admin->rollback();
            EXPECT_TRUE(derrubou) << "the supplier never waited on the material";
            // At least two values drawn means both item rows of 105 were written before the cut.
            EXPECT_GE(numerosUsados(linhas), antes + 2) << "its item rows were not written yet";
            // The participant row and its item rows were rolled back together, so only 101 is
            // left.
            EXPECT_EQ(participantes(numero), QStringLiteral("101:1:2"));
            EXPECT_FALSE(d.FLoading) << "the cover went with the failure";
            ASSERT_TRUE(p.isVisible()) << "the dialog stays for another try";
            // The same choice on the restored connection now succeeds, and 105 joins exactly once.
            seleciona(p.DBGrid2, {105});
            p.B_OK->click();
        });
        EXPECT_FALSE(d.FInserindoFornecedor);
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_2"))->text(), nomeFornecedor(105));
    });
    EXPECT_EQ(participantes(numero), QStringLiteral("101:1:2,105:2:2"));
    // The lost connection is the only error reported in the whole test.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
        << errors.first().toStdString();
}

// Searching binds the value typed: the digits of a tax number, a name in
// capitals; a title click orders the list by that column.
TEST_F(Participantes, SearchesBindTheValueAndTitlesOrderTheList)
{
    const qlonglong numero = processo({{101}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            // The combo index is set from the participant SQL field enum, so the combo's order
            // follows that enum.
            p.ComboBox3->setCurrentIndex(psql::Cnpj);
            p.ComboBox4->setCurrentText(QStringLiteral("="));
            // The formatted number is reduced to its digits before it is bound, so "=" finds
            // supplier 105.
            p.Word_Search2->setText(QStringLiteral("55.666.777/0001-88"));
            p.btnPesquisar2->click();
            EXPECT_EQ(codigos(p.Q_Todos), QStringList{QStringLiteral("105")});

            p.ComboBox3->setCurrentIndex(psql::RazaoSocial);
            p.ComboBox4->setCurrentText(QStringLiteral("Iniciado"));
            // The quote goes in as part of the bound value: the search finds nothing and reports
            // no error.
            p.Word_Search2->setText(QStringLiteral("el'étrica"));
            p.btnPesquisar2->click();
            EXPECT_TRUE(codigos(p.Q_Todos).isEmpty()) << "a quote is searched, not run";
            // Lowercase input with "Iniciado" still finds ELÉTRICA (107), and pressing Return runs
            // the search just as the button does.
            p.Word_Search2->setText(QStringLiteral("elétrica"));
            QTest::keyClick(p.Word_Search2, Qt::Key_Return);
            EXPECT_EQ(codigos(p.Q_Todos), QStringList{QStringLiteral("107")});

            p.ComboBox3->setCurrentIndex(psql::Fornecedor);
            p.ComboBox4->setCurrentText(QStringLiteral(">="));
            // Text compared with the numeric code matches nothing and raises no error.
            p.Word_Search2->setText(QStringLiteral("abc"));
            p.btnPesquisar2->click();
            EXPECT_TRUE(codigos(p.Q_Todos).isEmpty()) << "no code is a text";
            // ">= 116" keeps 116, 117 and 119, listed by company name because that is the default
            // order.
            p.Word_Search2->setText(QStringLiteral("116"));
            p.btnPesquisar2->click();
            EXPECT_EQ(codigos(p.Q_Todos), (QStringList{QStringLiteral("116"), QStringLiteral("119"),
                                                       QStringLiteral("117")}))
                << "by company name: " << codigos(p.Q_Todos).join(u',').toStdString();
            // A click on the code column's title sorts the list by code and keeps the current
            // filter.
            emit p.DBGrid2->view()->horizontalHeader()->sectionClicked(0);
            EXPECT_EQ(codigos(p.Q_Todos), (QStringList{QStringLiteral("116"), QStringLiteral("117"),
                                                       QStringLiteral("119")}))
                << "ordered by code, the search kept";
            p.B_Cancela->click();
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(participantes(numero), QStringLiteral("101:1:2"));
}

// A supplier with a valid proposal elsewhere joins with its terms and
// payment-term rows; one with a contract for the item in view joins with the
// contract's terms and its price on that item.
TEST_F(Participantes, ANewParticipantBringsItsLastProposalOrItsContract)
{
    // Supplier 117 quoted in another process, valid until tomorrow.
    const qlonglong outro = processo({{117}});
    // Gives 117's proposal in the other process its own terms and one payment-term row, valid one
    // more day, so that the new participant can take them over.
    executa(QStringLiteral(
        "update korva_mat.cotacao_compra_fornecedor set codigo_moeda = 2, desconto = 5, tipo_desconto = 'V',"
        " tipo_frete = 'F', valor_frete = 30, prazo_entrega = 12, id_condicao_pagamento_compra = 4,"
        " sequencial_local_entrega = 3, data_validade = current_date + 1"
        " where codigo_fornecedor = 117 and id_cotacao_compra = %1;"
        "insert into korva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)"
        " select id_cotacao_compra_fornecedor, 4 from korva_mat.cotacao_compra_fornecedor"
        " where codigo_fornecedor = 117 and id_cotacao_compra = %1")
                .arg(idCotacao(outro)));
    // A second process with 102 as its participant; 101 and 117 join it through the dialog.
    const qlonglong numero = processo({{102}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // The item in view when the dialog opens is the one whose contract price the new
        // participant takes.
        EXPECT_EQ(d.Q_Material.field(QStringLiteral("codigo_material")).asInteger(), 1001) << "the item in view";
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            // 101 is picked from the suggested list; 117 is picked next from the other list.
            seleciona(p.DBGrid1, {101});
            p.B_OK->click();
        });
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            seleciona(p.DBGrid2, {117});
            // Return on the grid adds the selection just as OK does.
            QTest::keyClick(p.DBGrid2->view(), Qt::Key_Return);
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    const qlonglong id = idCotacao(numero);
    // One line per participant: position, currency, discount and its type, freight type and value,
    // delivery days, place, payment condition, days of validity left, and then the payment-term
    // ids, which concat_ws leaves out when there are none.
    auto termos = [&](int fornecedor) {
        return texto(QStringLiteral(
                         "select concat_ws(' ', ordem, codigo_moeda, trim_scale(desconto), tipo_desconto, tipo_frete,"
                         " trim_scale(valor_frete), prazo_entrega, sequencial_local_entrega,"
                         " id_condicao_pagamento_compra, data_validade - current_date,"
                         " (select string_agg(id_condicao_pagamento_compra::text, ',')"
                         "    from korva_mat.cotacao_compra_forma_pagar fp"
                         "   where fp.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor))"
                         "  from korva_mat.cotacao_compra_fornecedor f"
                         " where id_cotacao_compra = %1 and codigo_fornecedor = %2")
                         .arg(id)
                         .arg(fornecedor));
    };
    // 101 joins at position 2 with the terms its contract supplies, and with no payment-term rows,
    // so the line has no last field.
    EXPECT_EQ(termos(101), QStringLiteral("2 1 0 P C 0 7 1 7 365"));
    // 117 joins at position 3 with its earlier proposal's values as set above, the same validity
    // date (one day left), and the payment-term row 4 copied over.
    EXPECT_EQ(termos(117), QStringLiteral("3 2 5 V F 30 12 3 4 1 4"));
    // For 101, item 1001 points to a contract item and carries that item's price 2.35; item 1002
    // has no contract and a price of 0.
    EXPECT_EQ(texto(QStringLiteral("select string_agg(m.codigo_material || ':' || coalesce(m.id_contrato_fornecedor_item::text, '-')"
                                   " || ':' || coalesce(trim_scale(m.valor_unitario)::text, '-'), ',' order by m.codigo_material)"
                                   "  from korva_mat.cotacao_compra_material m"
                                   "  join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                   " where f.id_cotacao_compra = %1 and f.codigo_fornecedor = 101")
                        .arg(id)),
              QStringLiteral("1001:1:2.35,1002:-:0"));
}

// With the BRC rule and a tracked item, a supplier without homologation is refused by name of the rule.
TEST_F(Participantes, WithTheBrcRuleASupplierWithoutHomologationIsRefused)
{
    // Turns the BRC rule on for company 1; TearDown turns it off again.
    executa(QStringLiteral("update korva_mat.parametro_materiais set utiliza_normativa_brc = 1 where codigo_empresa = 1"));
    const qlonglong numero = processo({{101}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            // 112 is taken from the suggested list, and with the rule on it is refused by name.
            seleciona(p.DBGrid1, {112});
            dialogs.expect(BoxKind::Error, DialogResult::Ok,
                           QStringLiteral("ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."));
            p.B_OK->click();
            EXPECT_TRUE(p.isVisible());
            p.B_Cancela->click();
        });
    });
    EXPECT_TRUE(dialogs.allAnswered());
    // The refusal leaves the participants as they were.
    EXPECT_EQ(participantes(numero), QStringLiteral("101:1:2"));
}

// Another buyer adds a supplier while the dialog is open: the same supplier
// picked here changes nothing, the next one takes the position after.
TEST_F(Participantes, ASupplierAddedMeanwhileByAnotherBuyerIsNotAddedTwice)
{
    const qlonglong numero = processo({{101}});
    const qlonglong id = idCotacao(numero);
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        comDialogo(d, [&](TF_CotacaoCompraDetalheParticipante &p) {
            // A separate named connection acts as the second buyer; what it inserts through the
            // package function can be seen by the window's own session.
            db::Database outro(QStringLiteral("outro_comprador"));
            outro.setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
            outro.open();
            outro.exec(QStringLiteral("select pkg_cotacao_compra_fornecedor.insere_fornecedor($1, 105)"), {id});
            // The dialog's lists were loaded before that insert, so 105 can still be chosen here.
            seleciona(p.DBGrid2, {105, 107});
            p.B_OK->click();
        });
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // 105 keeps the position the other buyer gave it, and 107 takes the next one, 3.
    EXPECT_EQ(participantes(numero), QStringLiteral("101:1:2,105:2:2,107:3:2"));
}

// ---- contact data -------------------------------------------------------------------------------

// The contact window writes the entity and each of its roles (this supplier
// is also the group's carrier) in one save; the column shows the new salesman.
TEST_F(Participantes, ContactDataReachEveryRoleOfTheEntity)
{
    // Participant 115, whose entity 1015 is also a carrier, sits at position 2.
    const qlonglong numero = processo({{101}, {115}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        bool viu = false;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *c = qobject_cast<TF_CotacaoCompraDetalheFornecedor *>(w);
            ASSERT_NE(c, nullptr);
            viu = true;
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Detalhes Participante"));
            // Company name is read-only, and the button for a new record is hidden in this window.
            EXPECT_FALSE(c->edtRazaoSocial->isEnabled());
            EXPECT_FALSE(c->B_Novo->isVisible());
            EXPECT_EQ(c->edtFone->maxLength(), 15);
            // Each field is focused, its text selected, and the new value typed over it, as a user
            // would do.
            for (auto [edit, valor] : {std::pair{c->edtFone, "(47) 3433-1234"}, std::pair{c->edtFax, "(47) 3433-5678"},
                                       std::pair{c->edtEmail, "Novo@RapidoSul.com.br"},
                                       std::pair{c->edtVendedor, "joao silva"}}) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(valor));
            }
            // Focus moves back to the phone field so that the last field typed has lost focus
            // before the save.
            c->edtFone->setFocus();
            c->B_Grava->click();
            EXPECT_FALSE(c->isVisible());
        });
        // Clicking the participant's name label opens its contact window.
        QTest::mouseClick(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_2")), Qt::LeftButton);
        EXPECT_TRUE(viu);
        // The salesman is saved in capitals and shown together with the phone.
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtVendedorFornecedor_2"))->text(),
                  QStringLiteral("JOAO SILVA - (47) 3433-1234"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // The e-mail is saved in lowercase, and phone and fax reach the entity, the supplier and the
    // carrier, while the carrier's name is left unchanged.
    EXPECT_EQ(texto(QStringLiteral("select concat_ws('|', e.fone, e.fax, e.e_mail, f.fone, f.fax, f.e_mail, f.nome_vendedor,"
                                   " t.telefone, t.fax, t.razao_social)"
                                   "  from korva_ven.entidade e join korva_mat.fornecedor f using (id_entidade)"
                                   "  join korva_ven.transportadora t using (id_entidade) where e.id_entidade = 1015")),
              QStringLiteral("(47) 3433-1234|(47) 3433-5678|novo@rapidosul.com.br|(47) 3433-1234|(47) 3433-5678|"
                             "novo@rapidosul.com.br|JOAO SILVA|(47) 3433-1234|(47) 3433-5678|"
                             "TRANSPORTES E COMÉRCIO RÁPIDO SUL LTDA"));
}

// Another user changed the supplier's phone while the window was open: the
// save is refused and writes nothing; leaving asks nothing.
TEST_F(Participantes, ContactDataChangedMeanwhileAreNotOverwritten)
{
    const qlonglong numero = processo({{113}});
    // Entity, supplier and client phones before the window opens; entity 1013 is both supplier and
    // client.
    const QString antes = texto(QStringLiteral("select concat_ws('|', e.fone, f.fone, c.fone) from korva_ven.entidade e"
                                               " join korva_mat.fornecedor f using (id_entidade)"
                                               " join korva_fin.cliente c using (id_entidade) where e.id_entidade = 1013"));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        korva::test::whenModalShown([&](QWidget *w) {
            auto *c = qobject_cast<TF_CotacaoCompraDetalheFornecedor *>(w);
            ASSERT_NE(c, nullptr);
            // Changes the supplier's phone in the database after the window has read it, so the
            // window now holds data that is out of date.
            executa(QStringLiteral("update korva_mat.fornecedor set fone = '(41) 0000-0000' where codigo_fornecedor = 113"));
            c->edtFax->setFocus();
            // An edit to the fax is what the refused save would have written.
            QTest::keyClicks(c->edtFax, QStringLiteral("123"));
            c->edtFone->setFocus();
            dialogs.expect(BoxKind::Error, DialogResult::Ok,
                           QStringLiteral("Os dados deste fornecedor foram alterados por outro usuário depois que esta "
                                          "janela os leu. Feche a janela e abra-a novamente para ver os dados atuais."));
            c->B_Grava->click();
            EXPECT_TRUE(c->isVisible());
            // Leaving does not ask about the unsaved fax.
            c->B_Sair->click();
            EXPECT_FALSE(c->isVisible()) << "closing asks nothing";
        });
        QTest::mouseClick(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_1")), Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // Entity and client keep their phones, the supplier keeps the other user's phone, and the fax
    // stays null.
    EXPECT_EQ(texto(QStringLiteral("select concat_ws('|', e.fone, f.fone, c.fone, coalesce(e.fax, '-'))"
                                   " from korva_ven.entidade e join korva_mat.fornecedor f using (id_entidade)"
                                   " join korva_fin.cliente c using (id_entidade) where e.id_entidade = 1013")),
              antes.section(u'|', 0, 0) + QStringLiteral("|(41) 0000-0000|") + antes.section(u'|', 2, 2)
                  + QStringLiteral("|-"));
}

// ---- invitations -----------------------------------------------------------------------------

struct Email
{
    // One queued notification: subject, message, recipient, and the table and key it refers to,
    // with its attachments as file name and content.
    QString assunto, mensagem, destinatario, tabela;
    qlonglong chave = 0;
    std::vector<std::pair<QString, QByteArray>> anexos;
};

class Convites : public Participantes
{
protected:
    // Reads the whole notification queue in id order, loading the attachments of each notification
    // in their own id order.
    std::vector<Email> fila()
    {
        std::vector<Email> r;
        // Read through the admin connection, apart from the window's session.
        db::Query q(admin.get());
        q.setSql(QStringLiteral("select id_notificacao, assunto, mensagem, destinatario, tabela, chave"
                                "  from korva.notificacao order by id_notificacao"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // Columns 1 to 5 fill the struct; column 0, the notification id, is used only to fetch
            // its attachments.
            Email e{q.field(1).asString(), q.field(2).asString(), q.field(3).asString(), q.field(4).asString(),
                    q.field(5).asInteger(), {}};
            db::Query a(admin.get());
            a.setSql(QStringLiteral("select nome_arquivo, anexo from korva.notificacao_anexo"
                                    " where id_notificacao = :id order by id_notificacao_anexo"));
            a.setParam(QStringLiteral("id"), q.field(0).value());
            a.open();
            for (a.first(); !a.eof(); a.next())
                e.anexos.emplace_back(a.field(0).asString(), a.field(1).value().toByteArray());
            r.push_back(e);
        }
        return r;
    }

    // The participant's proposal-sent flag: 0 before the invitation, 1 once it has been sent.
    qlonglong enviou(qlonglong numero, int fornecedor)
    {
        return scalar(QStringLiteral("select enviou_proposta from korva_mat.cotacao_compra_fornecedor"
                                     " where id_cotacao_compra = %1 and codigo_fornecedor = %2")
                          .arg(idCotacao(numero))
                          .arg(fornecedor));
    }

    // Runs `acao` in the notification window the next click opens; `envia`
    // queues what it shows (with a message that shows every variable).
    void naNotificacao(std::function<void(TF_Notify &)> acao, bool envia = true)
    {
        // The callback runs later, during a click, so it captures by value; `this` gives it access
        // to the expected dialogs.
        korva::test::whenModalShown([this, acao, envia](QWidget *w) {
            auto *n = qobject_cast<TF_Notify *>(w);
            ASSERT_NE(n, nullptr);
            acao(*n);
            // Closing with B_Sair leaves the queue untouched.
            if (!envia) {
                n->B_Sair->click();
                return;
            }
            // The message puts every variable between '|' separators, so `section(u'|', n, n)`
            // picks the nth variable; index 3 is the link.
            n->edtAssunto->setText(QStringLiteral("Processo <NUMERO_PROCESSO>"));
            n->meMensagens->setPlainText(QStringLiteral(
                "<RAZAO_SOCIAL_FORNECEDOR>|<NOME_VENDEDOR>|<LISTA_ANEXO>|<LINK_COTACAO>|<NOME_COMPRADOR>|"
                "<RAZAO_SOCIAL_EMPRESA>|<NUMERO_ORDEM_COMPRA>"));
            // The send first asks for confirmation and then reports success; both boxes are
            // expected in this order.
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja Enviar as Notificações?"));
            dialogs.expect(BoxKind::Information, DialogResult::Ok, QStringLiteral("Notificações Geradas com Sucesso!"));
            n->btnEnviar->click();
        });
    }

    // Writes the PDF to a temporary folder and runs the external pdftotext tool with output to
    // stdout ("-"). It waits up to 30 s and collapses whitespace so that substring checks work;
    // the folder is removed when the function returns.
    static QString textoPdf(const QByteArray &pdf)
    {
        QTemporaryDir pasta;
        QFile f(pasta.filePath(QStringLiteral("p.pdf")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {f.fileName(), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};

// The printed form shows in the preview; the participant then counts as
// invited and its supplier as one that receives printed forms.
TEST_F(Convites, APrintedProposalInvitesTheParticipant)
{
    // The last field of the participant sets the send format; with "I" the button reads "Imprimir
    // Proposta", as checked below.
    const qlonglong numero = processo({{101, 0, 0, 0, "C", "I"}});
    // The supplier starts with 'E', so finding 'F' at the end shows that printing recorded the
    // printed form.
    executa(QStringLiteral("update korva_mat.fornecedor set forma_envio_cotacao = 'E' where codigo_fornecedor = 101"));
    QStringList paginas;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        korva::test::whenModalShown([&](QWidget *w) {
            auto *preview = qobject_cast<TF_Preview *>(w);
            ASSERT_NE(preview, nullptr);
            // The preview builds the report asynchronously; the page texts are read only once it
            // reports that it has run, waiting at most 10 s.
            EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->Executed; }, 10000));
            paginas = preview->pageTexts(0);
            preview->close();
        });
        auto *enviar = componente<QAbstractButton>(d, QStringLiteral("btnEnviarProposta_1"));
        EXPECT_EQ(enviar->text(), QStringLiteral("Imprimir Proposta"));
        enviar->click();
        // Once invited, the participant's icon shows that it is open for prices.
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("imgFornecedor_1"))->toolTip(),
                  QStringLiteral("Liberado para digitação de preços"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    const QString pagina = paginas.join(u' ');
    EXPECT_TRUE(pagina.contains(QStringLiteral("FARINHA"))) << pagina.toStdString();
    EXPECT_EQ(enviou(numero, 101), 1);
    EXPECT_EQ(texto(QStringLiteral("select forma_envio_cotacao from korva_mat.fornecedor where codigo_fornecedor = 101")),
              QStringLiteral("F"));
}

// By e-mail the form goes attached, as PDF or as a spreadsheet, with every
// variable filled in; the participant is invited only when its e-mail was
// queued, and the file does not outlive the send.
TEST_F(Convites, AnEmailedProposalCarriesTheFormAndInvitesOnlyWhenQueued)
{
    // The participant is set to go by e-mail.
    const qlonglong numero = processo({{101, 0, 0, 0, "C", "E"}});
    QString caminho;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto *enviar = componente<QAbstractButton>(d, QStringLiteral("btnEnviarProposta_1"));
        // Cancelled: nothing queued, not invited.
        naNotificacao([&](TF_Notify &n) {
            ASSERT_EQ(n.listaAnexos.size(), 1u);
            caminho = n.listaAnexos[0].caminhoArquivo;
            EXPECT_TRUE(QFile::exists(caminho));
            EXPECT_EQ(n.listaAnexos[0].nomeArquivo, QStringLiteral("COTACAO.PDF"));
        }, false);
        enviar->click();
        EXPECT_FALSE(caminho.isEmpty());
        // The temporary file was removed with the send even though nothing was queued.
        EXPECT_FALSE(QFile::exists(caminho)) << "the folder of the send went with it";
        EXPECT_EQ(enviou(numero, 101), 0);

        // Sent with the default PDF format; the flag is set only now.
        naNotificacao([](TF_Notify &) {});
        enviar->click();
        EXPECT_EQ(enviou(numero, 101), 1);

        // Format index 1 turns the attachment into a spreadsheet.
        componente<QComboBox>(d, QStringLiteral("cmbFormatoAnexo_1"))->setCurrentIndex(1);
        naNotificacao([](TF_Notify &n) {
            ASSERT_EQ(n.listaAnexos.size(), 1u);
            EXPECT_EQ(n.listaAnexos[0].nomeArquivo, QStringLiteral("COTACAO.xlsx"));
        });
        enviar->click();
    });
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    const std::vector<Email> emails = fila();
    // Two e-mails: the cancelled attempt queued nothing.
    ASSERT_EQ(emails.size(), 2u);
    const Email &pdf = emails[0];
    EXPECT_EQ(pdf.tabela, QStringLiteral("KORVA_MAT.PROCESSO_COMPRA"));
    EXPECT_EQ(pdf.chave, 1001) << "the supplier's entity";
    // The process-number variable in the subject is filled in.
    EXPECT_EQ(pdf.assunto, QStringLiteral("Processo 2026/%1").arg(numero));
    // The order-number variable comes out empty, so the message ends on the separator.
    EXPECT_EQ(pdf.mensagem, QStringLiteral("MOINHO PARANÁ|MARCOS ANTÔNIO|COTACAO.PDF|"
                                           "https://fornecedores.korvaalimentos.com.br|ANA PAULA DE SOUZA|"
                                           "KORVA ALIMENTOS S.A.|"));
    ASSERT_EQ(pdf.anexos.size(), 1u);
    EXPECT_EQ(pdf.anexos[0].first, QStringLiteral("COTACAO.PDF"));
    // A PDF file starts with "%PDF".
    ASSERT_TRUE(pdf.anexos[0].second.startsWith("%PDF"));
    EXPECT_TRUE(textoPdf(pdf.anexos[0].second).contains(QStringLiteral("FARINHA")));
    ASSERT_EQ(emails[1].anexos.size(), 1u);
    EXPECT_EQ(emails[1].anexos[0].first, QStringLiteral("COTACAO.xlsx"));
    // An XLSX file is a ZIP archive and starts with "PK".
    EXPECT_TRUE(emails[1].anexos[0].second.startsWith("PK")) << "an Office Open XML workbook";
}

// A web participant gets its own link from the link service: the service
// asked for its key, the link in the e-mail, no file attached.
TEST_F(Convites, AWebInvitationCarriesTheParticipantsOwnLink)
{
    // A local link service; its requests are recorded in `pedidos`.
    linktest::ServicoLink servico;
    // The service credentials are given through the environment and unset after the window closes,
    // so that later tests do not inherit them.
    qputenv("KORVA_WEBLINK_USER", "korva_link");
    qputenv("KORVA_WEBLINK_PASSWORD", "s3nh@");
    // The company's link address points at the local service; TearDown puts back the usual one.
    executa(QStringLiteral("update korva_mat.parametro_materiais set url_criptografia_cotacao = '%1' where codigo_empresa = 1")
                .arg(servico.endereco()));
    const qlonglong numero = processo({{101, 0, 0, 0, "C", "W"}});
    // The participant id that the link request has to carry.
    const qlonglong participante = scalar(QStringLiteral("select id_cotacao_compra_fornecedor from"
                                                         " korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1")
                                              .arg(idCotacao(numero)));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        naNotificacao([](TF_Notify &n) { EXPECT_TRUE(n.listaAnexos.empty()); });
        componente<QAbstractButton>(d, QStringLiteral("btnEnviarProposta_1"))->click();
    });
    qunsetenv("KORVA_WEBLINK_USER");
    qunsetenv("KORVA_WEBLINK_PASSWORD");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // One request only, asking for the link of this participant's own id.
    ASSERT_EQ(servico.pedidos.size(), 1);
    EXPECT_TRUE(servico.pedidos[0].startsWith("GET /link/" + QByteArray::number(participante) + " "));
    const std::vector<Email> emails = fila();
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_TRUE(emails[0].anexos.empty());
    // The link variable holds the link the service returned, not the configured address.
    EXPECT_EQ(emails[0].mensagem.section(u'|', 3, 3),
              QStringLiteral("https://fornecedores.korvaalimentos.com.br/cotacao?token=abc"));
    EXPECT_EQ(enviou(numero, 101), 1);
}

// "Enviar Convites" writes to the open proposals that go by e-mail or web,
// and marks nobody; with nobody left it says so.
TEST_F(Convites, InvitationsToAllSkipPrintedAndClosedProposals)
{
    // 101 goes printed and 102 by e-mail; 104 also goes by e-mail but differs in its second field,
    // and the test's name counts it among the closed proposals.
    const qlonglong numero = processo({{101, 0, 0, 0, "C", "I"}, {102, 0, 0, 0, "C", "E"}, {104, 1, 0, 0, "C", "E"}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        QList<qlonglong> destinatarios;
        naNotificacao([&](TF_Notify &n) {
            // Collects the entity of each recipient the window was given.
            for (const auto &e : n.ListaEntidades)
                destinatarios << e->idEntidade;
            EXPECT_TRUE(n.listaAnexos.empty());
        });
        d.b_EnviarConvite->click();
        // Only 102's entity is invited: the printed proposal and the closed one are skipped.
        EXPECT_EQ(destinatarios, QList<qlonglong>{1002});

        // Index 0 moves 102 to a format that "Enviar Convites" does not take, so nobody is left
        // and the warning is shown.
        componente<QComboBox>(d, QStringLiteral("ComboProposta_2"))->setCurrentIndex(0);
        dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                       QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."));
        d.b_EnviarConvite->click();
    });
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // The first send queued exactly one e-mail, keyed on 102's entity.
    ASSERT_EQ(fila().size(), 1u);
    EXPECT_EQ(fila()[0].chave, 1002);
    // Invitations to all do not set the proposal-sent flag.
    EXPECT_EQ(enviou(numero, 102), 0);
}

} // namespace
