// The request detail window driven as a requester does: fields left with a
// refused value give the focus back and stop what caused the exit (a click
// on "&Grava" included); an approved request opens locked; the figures and
// the pending-requests window.

#include "fixture.h"

#include "requests/AnexosSolicitacao.h"
#include "requests/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/U_SolicitacoesPendentes.h"
#include "requests/U_Solicitacao_Compra2_Novo.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal2.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QFile>

#include "modal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using korva::test::whenModalShown;
using korva::test::whenShown;

using korva::BoxKind;
using korva::DialogResult;

// Opens the request list over the seeded database; each test reaches the detail window through the
// list's F_Detalhe_Solicitacao_Compra2_Novo member and drives it from inside a whenShown callback.
class JanelaSolicitacao : public korva::test::SolicitacoesTeste
{
protected:
    void SetUp() override
    {
        // Base SetUp first, so the administrator connection and seed rows exist before the list
        // opens and runs its query.
        SolicitacoesTeste::SetUp();
        lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        lista->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The list is destroyed before the base TearDown restores settings and drops the
        // administrator connection.
        lista.reset();
        SolicitacoesTeste::TearDown();
    }

    // Types `texto` into `edit` and leaves it for `proximo`, as the user does.
    static void digitaESai(QLineEdit *edit, const QString &texto, QWidget *proximo)
    {
        // Focus is given first and events processed so the field's enter handling runs before any
        // typing; selectAll makes typed text replace the old value.
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, texto);
        // Moving the focus away fires the field's exit check; processing events lets it and any
        // box it raises finish before returning.
        proximo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    bool localiza(qlonglong numero)
    {
        db::Query &q = lista->Q_Solicitacao_Compra;
        // Reopening picks up rows the administrator connection wrote after the list opened; locate
        // then makes the wanted request current and answers false when it is absent.
        q.close();
        q.open();
        QApplication::processEvents(); // the grid settles on its first row first
        return q.locate({QStringLiteral("numero_solicitacao")}, {numero});
    }

    std::unique_ptr<TF_Solicitacao_Compra2_Novo> lista;
};

TEST_F(JanelaSolicitacao, RefusedFieldsGiveTheFocusBackAndStopTheSave)
{
    // Blocked material for the first case and for the "&Grava" check below.
    material({.codigo = 9201, .bloqueado = true});
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    struct Caso
    {
        const char *nome;
        QLineEdit *campo;
        QString texto;
        std::vector<std::pair<BoxKind, QString>> caixas;
    };
    bool executou = false;
    // The callback runs while the detail window is shown, which happens inside the B_Novo click
    // further down; executou proves it ran.
    whenShown(d, [&] {
        executou = true;
        // "&Novo" starts an insert, so every case below edits a new, unsaved request.
        ASSERT_EQ(lista->Q_Solicitacao_Compra.state(), db::DataSetState::Insert);
        const std::vector<Caso> casos = {
            {"material bloqueado", d.DBEdit2, QStringLiteral("9201"),
             {{BoxKind::Error, QStringLiteral("Não é possível realizar esta operação com um material bloqueado !")}}},
            {"código com letras", d.DBEdit2, QStringLiteral("12a"),
             {{BoxKind::Error, QStringLiteral("\"12a\" não é um código válido. Informe somente números.")}}},
            {"objeto de custo inexistente", d.DBEdit12, QStringLiteral("777"),
             {{BoxKind::Error, QStringLiteral("Objeto de Custo Inexistente !")},
              {BoxKind::Warning, QStringLiteral("Objeto de Custo não esta Ativo!!")}}},
            {"almoxarifado inexistente", d.DBEdit13, QStringLiteral("55"),
             {{BoxKind::Warning, QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!")}}},
            {"quantidade com letras", d.DBEdit3, QStringLiteral("dez"),
             {{BoxKind::Error, QStringLiteral("\"dez\" não é uma quantidade válida.")}}},
        };
        // Each case queues its boxes in order, each answered Ok, types and leaves, then expects
        // them all answered, the focus back in the same field and no logged errors.
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            for (const auto &[kind, text] : c.caixas)
                dialogs.expect(kind, DialogResult::Ok, text);
            digitaESai(c.campo, c.texto, d.DBEdit5);
            EXPECT_TRUE(dialogs.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), c.campo);
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
            // Emptied, the field is left without a word.
            digitaESai(c.campo, QString(), d.DBEdit5);
            EXPECT_TRUE(dialogs.allAnswered());
        }
        // None of the refused codes was kept in the record.
        EXPECT_TRUE(lista->Q_Solicitacao_Compra.field(QStringLiteral("codigo_material")).isNull());

        // "&Grava" while the blocked material is still in its field: refused
        // there, the window stays and nothing is saved.
        d.DBEdit2->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(d.DBEdit2, QStringLiteral("9201"));
        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                       QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"));
        // The click moves the focus off DBEdit2, so its exit check refuses the blocked material
        // before any save; the window, focus and insert state all stay.
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit2);
        EXPECT_EQ(lista->Q_Solicitacao_Compra.state(), db::DataSetState::Insert);
        // Leaving asks whether to save the changed record; answering No discards it, which the
        // count of zero rows confirms after the window closes.
        dialogs.expect(BoxKind::Confirmation, DialogResult::No,
                       QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        d.B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(executou);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra where codigo_material = 9201")),
              0);
}

// The material field refuses with the check every save runs: a material its
// identification keeps from being bought, and one of an inactive group whose
// family's name holds a place marker ("50%3"), named as it is.
TEST_F(JanelaSolicitacao, TheMaterialFieldRefusesWithTheSavesCheck)
{
    // Identification 3 makes this material not buyable.
    material({.codigo = 9211, .identificacao = 3});
    // Family 91 is named '50%3' and its inactive group 'GRUPO %1', so the expected message must
    // show both names unchanged, with no placeholder filled in.
    admin->execScript(QStringLiteral(
        "insert into korva_mat.familia (codigo_familia, nome) values (91, '50%3') on conflict do nothing;"
        "insert into korva_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, codigo_empenho, conta_contabil)"
        "  values (91, 2, 'GRUPO %1', 0, '3.1.01', 4) on conflict do nothing;"
        "insert into korva_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra)"
        "  values ('ana_souza', 91, 2, 1) on conflict do nothing;"
        "insert into korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,"
        "  codigo_unidade_medida, codigo_almoxarifado, codigo_identificacao, aplicacao_direta, data_visto,"
        "  lead_time, estoque_minimo, estoque_maximo)"
        "  values (9212, 'MATERIAL 9212', 91, 2, 'UN', 1, 1, 0, date '2026-01-01', 10, 1, 2)"
        "  on conflict do nothing;"
        "insert into korva_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo,"
        "  ativo) values (9212, 1, 100, 900, 1) on conflict do nothing;"));
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    const struct
    {
        const char *nome;
        QString codigo;
        QString mensagem;
    } casos[] = {
        {"não comprável", QStringLiteral("9211"),
         QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
                        "compra ! ")},
        {"família com marcador no nome", QStringLiteral("9212"),
         QStringLiteral("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n"
                        "(FAMILIA = 91 - 50%3; GRUPO = 2 - GRUPO %1)")},
    };
    bool executou = false;
    whenShown(d, [&] {
        executou = true;
        // One error box per code; after it the focus must be back in the material field, and the
        // field is then cleared for the next case.
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            dialogs.expect(BoxKind::Error, DialogResult::Ok, c.mensagem);
            digitaESai(d.DBEdit2, c.codigo, d.DBEdit5);
            EXPECT_TRUE(dialogs.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), d.DBEdit2);
            digitaESai(d.DBEdit2, QString(), d.DBEdit5);
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        // Cancelling drops the pending insert so nothing is written when the window closes.
        lista->Q_Solicitacao_Compra.cancel();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(executou);
}

TEST_F(JanelaSolicitacao, ANewRequestIsSavedWithItsRulesAndTheDatesAreChecked)
{
    material({.codigo = 9202});
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    qlonglong numero = 0;
    whenShown(d, [&] {
        db::Query &q = lista->Q_Solicitacao_Compra;
        // The request number and the user's employee, 1, are filled when the insert starts, before
        // any typing; the label shows that employee's name.
        numero = q.field(QStringLiteral("numero_solicitacao")).asInteger();
        EXPECT_GT(numero, 0);
        EXPECT_EQ(q.field(QStringLiteral("codigo_funcionario")).asInteger(), 1) << "the user's employee";
        EXPECT_EQ(d.Label21->text(), QStringLiteral("ANA PAULA DE SOUZA"));
        // Warehouse, then material, then quantity, each checked on exit; "12,5" uses a comma
        // decimal and is saved as 12.50.
        digitaESai(d.DBEdit13, QStringLiteral("1"), d.DBEdit5);
        EXPECT_EQ(d.lblAlmoxarifado->text(), QStringLiteral("ALMOXARIFADO CENTRAL - CURITIBA"));
        digitaESai(d.DBEdit2, QStringLiteral("9202"), d.DBEdit3);
        EXPECT_EQ(d.Label16->text(), QStringLiteral("MATERIAL 9202"));
        EXPECT_EQ(d.txtGrupo->text(), QStringLiteral("GRUPO ATIVO"));
        digitaESai(d.DBEdit3, QStringLiteral("12,5"), d.DBEdit5);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();

        // A delivery forecast before the request date: warned, nothing saved.
        q.field(QStringLiteral("previsao_entrega")).setValue(QDate::currentDate().addDays(-3));
        d.AdrockDBDateTimeEdit2->refresh();
        // The warning prints both dates as dd/MM/yyyy; after it the window stays and no row with
        // this number exists.
        dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                       QStringLiteral("A data de solicitação (%1)\nnão pode ser maior do que a\ndata prevista "
                                      "para entrega (%2).")
                           .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy"))));
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra"
                                       " where numero_solicitacao = $1"),
                        {numero}),
                  0);

        // Fifteen days ahead passes the check, so the save goes through and the window closes.
        q.field(QStringLiteral("previsao_entrega")).setValue(QDate::currentDate().addDays(15));
        d.AdrockDBDateTimeEdit2->refresh();
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    lista->B_Novo->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // One formatted string compares five columns at once: quantity 12.50 cast to two decimals,
    // approval "S", and the commitment code, budget cost object and unit the window filled without
    // any typing.
    EXPECT_EQ(scalar(QStringLiteral("select format('%s %s %s %s %s', quantidade::numeric(10,2), aprovado,"
                                    " codigo_empenho, codigo_objeto_custo_orcamento, codigo_unidade_medida)"
                                    " from korva_mat.solicitacao_compra where numero_solicitacao = $1"),
                     {numero}),
              QStringLiteral("12.50 S 1.1.04.01 200 UN"));
}

TEST_F(JanelaSolicitacao, AnApprovedRequestOpensLockedButItsAttachmentsCanBeViewed)
{
    material({.codigo = 9203});
    // An approved request (the default "S") of quantity 3, made current so "&Altera" opens it.
    const qlonglong aprovada = solicitacao(9203, 3);
    ASSERT_TRUE(localiza(aprovada));
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    bool executou = false;
    whenShown(d, [&] {
        executou = true;
        // Every editing control, the material search, saving and adding or removing attachments
        // are disabled for an approved request.
        for (QWidget *w : std::initializer_list<QWidget *>{d.DBEdit2, d.DBEdit3, d.DBEdit13, d.DBEdit12,
                                                           d.DBEdit14, d.DBMemo1, d.DBCheckBox1,
                                                           d.AdrockDBRadioGroup1, d.SpeedButton6, d.B_Grava,
                                                           d.Anexos->B_AdicionaAnexo, d.Anexos->B_ExcluiAnexo})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Leaving, starting a new request and viewing attachments stay available.
        for (QWidget *w : std::initializer_list<QWidget *>{d.B_Sair, d.B_Novo, d.Anexos->B_VisualizaAnexo})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        d.B_Sair->click();
    });
    lista->B_Altera->click();
    EXPECT_TRUE(executou);
    // Closed, the window is open again for the next request.
    EXPECT_TRUE(d.DBEdit2->isEnabled());
    EXPECT_TRUE(d.B_Grava->isEnabled());
}

TEST_F(JanelaSolicitacao, FiguresAndThePendingRequestsWindow)
{
    material({.codigo = 9204});
    // A balance 40 days old of 1234.5, shown below as 1.234,50; minimum 100 and maximum 900 come
    // from the fixture's stock row.
    admin->execScript(QStringLiteral(
        "insert into korva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo,"
        "  quantidade_saida, saldo) values (9204, 1, current_date - 40, 12, 1234.5);"));
    // The request shown is today's; the pending ones are older.
    const qlonglong propria = solicitacao(9204, 2, QStringLiteral("P"));
    // Pending requests: 1500 two days old and 0.5 one day old, summing to 1.500,50; the request
    // shown, of quantity 2, is left out of that sum.
    const qlonglong outra1 = solicitacao(9204, 1500, QStringLiteral("S"), 1, 1, 2);
    const qlonglong outra2 = solicitacao(9204, 0.5, QStringLiteral("P"), 1, 1, 1);
    ASSERT_TRUE(localiza(propria));
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    bool viuJanela = false;
    whenShown(d, [&] {
        EXPECT_EQ(d.stEstoqueInicial->text(), QStringLiteral("1.234,50"));
        EXPECT_EQ(d.stEstoqueMinimo->text(), QStringLiteral("100,00"));
        EXPECT_EQ(d.stEstoqueMaximo->text(), QStringLiteral("900,00"));
        EXPECT_EQ(d.stSolicitacoesPendentes->text(), QStringLiteral("1.500,50"));
        EXPECT_EQ(d.stOrdensPendentes->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(d.B_SolicitacoesPendentes->isVisible());
        // Registered inside the detail callback so it answers the dialog opened by
        // B_SolicitacoesPendentes below.
        whenModalShown([&](QWidget *w) {
            auto *p = qobject_cast<TF_SolicitacoesPendentes *>(w);
            ASSERT_NE(p, nullptr);
            viuJanela = true;
            EXPECT_FALSE(p->B_Localiza->isVisible());
            EXPECT_FALSE(p->b_imprime->isVisible());
            const db::Query &q = p->Q_SolicitacoesPendentes;
            // Two rows: the two older requests, without the one on screen.
            ASSERT_EQ(q.recordCount(), 2) << "the request itself is not listed";
            // Oldest first.
            EXPECT_EQ(texto(q.valueAt(0, q.field(QStringLiteral("numero_solicitacao")).index())),
                      QString::number(outra1));
            EXPECT_EQ(texto(q.valueAt(1, q.field(QStringLiteral("numero_solicitacao")).index())),
                      QString::number(outra2));
            const int coluna = p->cxGrid1->model()->columnOfField(QStringLiteral("quantidade"));
            // The grid footer totals the quantity column: 1500 + 0.5, with a leading space.
            EXPECT_EQ(p->cxGrid1->model()->footerText(coluna), QStringLiteral(" 1.500,50"));
        });
        d.B_SolicitacoesPendentes->click();
        // Closes the detail window so the B_Altera click returns.
        d.B_Sair->click();
    });
    lista->B_Altera->click();
    EXPECT_TRUE(viuJanela);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// What the installation's settings change in the window.
TEST_F(JanelaSolicitacao, SettingsShapeTheWindow)
{
    material({.codigo = 9205});
    // An existing pending request for the case that opens one for editing.
    const qlonglong existente = solicitacao(9205, 1, QStringLiteral("P"));
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    struct Caso
    {
        const char *nome;
        const char *coluna;
        int valor;
        bool nova; // a new request, else the existing one
        std::function<void()> confere;
    };
    // Each case sets one column of the settings table to a value and checks the window opened
    // afresh for a new or an existing request.
    const std::vector<Caso> casos = {
        {"data fixa", "data_solicitacao_compra", 0, true,
         [&] { EXPECT_TRUE(d.AdrockDBDateTimeEdit1->isReadOnly()); }},
        {"data editável", "data_solicitacao_compra", 1, true,
         [&] { EXPECT_FALSE(d.AdrockDBDateTimeEdit1->isReadOnly()); }},
        {"lead time", "utiliza_lead_time", 1, true,
         [&] {
             // The fixture gives every material a lead time of 10, so with the setting on the
             // forecast becomes today plus 10 and its editor is disabled.
             digitaESai(d.DBEdit2, QStringLiteral("9205"), d.DBEdit3);
             EXPECT_EQ(lista->Q_Solicitacao_Compra.field(QStringLiteral("previsao_entrega")).asDate(),
                       QDate::currentDate().addDays(10));
             EXPECT_FALSE(d.AdrockDBDateTimeEdit2->isEnabled());
         }},
        {"sem lead time", "utiliza_lead_time", 0, true,
         [&] {
             digitaESai(d.DBEdit2, QStringLiteral("9205"), d.DBEdit3);
             // With the setting off the forecast stays empty and editable.
             EXPECT_TRUE(lista->Q_Solicitacao_Compra.field(QStringLiteral("previsao_entrega")).isNull());
             EXPECT_TRUE(d.AdrockDBDateTimeEdit2->isEnabled());
             // Typed, the forecast survives the material being checked again.
             lista->Q_Solicitacao_Compra.field(QStringLiteral("previsao_entrega"))
                 .setValue(QDate::currentDate().addDays(5));
             // Running the material exit check again must not overwrite a forecast already set.
             d.DBEdit2Exit();
             EXPECT_EQ(lista->Q_Solicitacao_Compra.field(QStringLiteral("previsao_entrega")).asDate(),
                       QDate::currentDate().addDays(5));
         }},
        {"plano unificado", "plano_contas_unificado", 1, true,
         [&] {
             // The radio group starts at index 0, a stock request, so the classification box is
             // hidden until index 1 is chosen.
             EXPECT_FALSE(d.gbClassificacao->isVisible()) << "a stock request has no classification";
             EXPECT_EQ(d.lblEmpenho->text(), QStringLiteral("Conta Contábil"));
             d.AdrockDBRadioGroup1->setItemIndex(1);
             EXPECT_TRUE(d.gbClassificacao->isVisible());
             EXPECT_TRUE(d.edtOrdemServico->isEnabled());
         }},
        {"sem plano unificado", "plano_contas_unificado", 0, true,
         [&] {
             EXPECT_TRUE(d.gbClassificacao->isVisible());
             EXPECT_EQ(d.lblEmpenho->text(), QStringLiteral("Empenho"));
             EXPECT_FALSE(d.edtOrdemServico->isEnabled());
         }},
        {"replicação, nova", "utiliza_replicacao_dados", 1, true,
         [&] { EXPECT_TRUE(d.DBEdit1->isEnabled()); }},
        {"replicação, alteração", "utiliza_replicacao_dados", 1, false,
         [&] {
             EXPECT_FALSE(d.DBEdit1->isEnabled());
             EXPECT_FALSE(d.b_Empresa->isEnabled());
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Restoring first means only this case's setting differs from the installation's; the last
        // case is put back by TearDown.
        restauraConfiguracao();
        configura(QString::fromLatin1(c.coluna), c.valor);
        bool executou = false;
        if (!c.nova) {
            // Only the editing case needs the existing request to be the current row.
            ASSERT_TRUE(localiza(existente));
        }
        // A new callback per case; cancelling leaves no pending insert or edit for the next one.
        whenShown(d, [&] {
            executou = true;
            c.confere();
            lista->Q_Solicitacao_Compra.cancel();
        });
        (c.nova ? lista->B_Novo : lista->B_Altera)->click();
        EXPECT_TRUE(executou);
    }
    // No box may be left unanswered across all cases.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A direct-application material does not go into a stock request: choosing
// "Estoque" afterwards puts the type back with a warning.
TEST_F(JanelaSolicitacao, ADirectApplicationMaterialKeepsItsType)
{
    // A direct-application material.
    material({.codigo = 9206, .aplicacaoDireta = 1});
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    whenShown(d, [&] {
        // Index 1 is chosen before the material is typed, so the material is accepted without a
        // warning.
        d.AdrockDBRadioGroup1->setItemIndex(1);
        digitaESai(d.DBEdit2, QStringLiteral("9206"), d.DBEdit3);
        EXPECT_EQ(d.Label16->text(), QStringLiteral("MATERIAL 9206"));
        dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                       QStringLiteral("Para o material informado, o tipo de Aplicação deve ser Direta."));
        // Switching back to index 0 warns and puts the group back at index 1, which holds tipo 2,
        // and the classification box stays shown.
        d.AdrockDBRadioGroup1->setItemIndex(0);
        EXPECT_EQ(lista->Q_Solicitacao_Compra.field(QStringLiteral("tipo")).asInteger(), 2);
        EXPECT_EQ(d.AdrockDBRadioGroup1->itemIndex(), 1);
        EXPECT_TRUE(d.gbClassificacao->isVisible());
        lista->Q_Solicitacao_Compra.cancel();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// "&Novo" saves the request and prepares the next one in the same window; an
// attachment added to a request not yet saved saves the request first.
TEST_F(JanelaSolicitacao, NovoSavesAndStartsAnotherAndAnAttachmentSavesItsRequestFirst)
{
    material({.codigo = 9207});
    // A real file in a temporary directory, removed when origem goes out of scope.
    QTemporaryDir origem;
    ASSERT_TRUE(origem.isValid());
    const QString arquivo = origem.filePath(QStringLiteral("cotacao-anterior.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("preço anterior");
    }
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    // Replacing the file chooser with a lambda returning the path lets the add button run without
    // a file dialog.
    d.Anexos->escolheArquivo = [&arquivo] { return arquivo; };
    qlonglong primeira = 0, segunda = 0;
    whenShown(d, [&] {
        db::Query &q = lista->Q_Solicitacao_Compra;
        // Fills warehouse, material, quantity 3 and a forecast nine days ahead, enough for a save
        // to pass; it is used for both requests.
        auto preenche = [&] {
            digitaESai(d.DBEdit13, QStringLiteral("1"), d.DBEdit5);
            digitaESai(d.DBEdit2, QStringLiteral("9207"), d.DBEdit3);
            digitaESai(d.DBEdit3, QStringLiteral("3"), d.DBEdit5);
            q.field(QStringLiteral("previsao_entrega")).setValue(QDate::currentDate().addDays(9));
            d.AdrockDBDateTimeEdit2->refresh();
        };
        primeira = q.field(QStringLiteral("numero_solicitacao")).asInteger();
        preenche();
        // "&Novo" in the detail saves the first request and starts a second in the same window: a
        // new number, insert state, empty material and the type back at index 0.
        d.B_Novo->click();
        EXPECT_TRUE(d.isVisible());
        segunda = q.field(QStringLiteral("numero_solicitacao")).asInteger();
        EXPECT_NE(segunda, primeira);
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        EXPECT_TRUE(q.field(QStringLiteral("codigo_material")).isNull());
        EXPECT_EQ(d.AdrockDBRadioGroup1->itemIndex(), 0);

        // The second one gets an attachment before it was ever saved; the
        // material has a pending request now (the first one).
        preenche();
        // The first request is now pending for the same material, so saving the second asks for
        // confirmation; it is answered Yes.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes,
                       QStringLiteral("Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                                      "material. Realmente deseja continuar? "));
        // The attachments tab is made current before pressing add.
        d.PageControl1->setCurrentIndex(1);
        d.Anexos->B_AdicionaAnexo->click();
        // Adding saves the unsaved request first, which is when the confirmation above appears;
        // the query then returns to edit with one attachment.
        EXPECT_EQ(d.Anexos->Q_Anexos.recordCount(), 1);
        EXPECT_EQ(q.state(), db::DataSetState::Edit) << "back in edit after saving";
        d.B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // Both requests exist, and the attachment row under the second holds the file name without its
    // directory.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra"
                                   " where numero_solicitacao in ($1, $2)"),
                    {primeira, segunda}),
              2);
    EXPECT_EQ(scalar(QStringLiteral("select nome_arquivo from korva_mat.solicitacao_compra_anexos"
                                    " where numero_solicitacao = $1"),
                     {segunda}),
              QStringLiteral("cotacao-anterior.txt"));
}

// The searches offer what the field's check accepts and put the chosen code
// through that check.
TEST_F(JanelaSolicitacao, SearchesFillTheFieldAndRunItsCheck)
{
    // One plain and one blocked material, to see which of them the search offers.
    material({.codigo = 9208});
    material({.codigo = 9209, .bloqueado = true});
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    QStringList oferecidos;
    whenShown(d, [&] {
        whenModalShown([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(w);
            ASSERT_NE(p, nullptr);
            // The first column of every offered row, as text, is collected for the checks after
            // the window closes.
            for (int r = 0; r < p->Query.recordCount(); ++r)
                oferecidos << texto(p->Query.valueAt(r, 0));
            // Choosing 9208 and pressing OK fills the field and runs its exit check, shown by the
            // label taking the material's name.
            ASSERT_TRUE(p->Query.locate({QStringLiteral("Código")}, {9208}));
            p->B_OK->click();
        });
        d.SpeedButton6->click();
        EXPECT_EQ(lista->Q_Solicitacao_Compra.field(QStringLiteral("codigo_material")).asInteger(), 9208);
        EXPECT_EQ(d.Label16->text(), QStringLiteral("MATERIAL 9208"));

        // The warehouses of the company that stock the material.
        whenModalShown([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(w);
            ASSERT_NE(p, nullptr);
            // The fixture stocks materials only in warehouse 1, so exactly one warehouse is
            // offered.
            EXPECT_EQ(p->Query.recordCount(), 1);
            p->B_OK->click();
        });
        d.B_Almoxarifado->click();
        EXPECT_EQ(lista->Q_Solicitacao_Compra.field(QStringLiteral("codigo_almoxarifado")).asInteger(), 1);
        EXPECT_EQ(d.lblAlmoxarifado->text(), QStringLiteral("ALMOXARIFADO CENTRAL - CURITIBA"));
        // Cancelled so the searches leave nothing saved.
        lista->Q_Solicitacao_Compra.cancel();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("9208")));
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("9209"))) << "blocked materials are not offered";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A caller that knows the material opens a new request already filled.
TEST_F(JanelaSolicitacao, CriaSolicitacaoOpensANewRequestForAKnownMaterial)
{
    material({.codigo = 9210});
    TF_Detalhe_Solicitacao_Compra2_Novo &d = *lista->F_Detalhe_Solicitacao_Compra2_Novo;
    bool executou = false;
    whenShown(d, [&] {
        executou = true;
        const db::Query &q = lista->Q_Solicitacao_Compra;
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        EXPECT_EQ(q.field(QStringLiteral("codigo_material")).asInteger(), 9210);
        EXPECT_EQ(q.field(QStringLiteral("quantidade")).asInteger(), 7);
        EXPECT_EQ(q.field(QStringLiteral("codigo_objeto_custo_orcamento")).asInteger(), 500);
        EXPECT_EQ(q.field(QStringLiteral("codigo_funcionario")).asInteger(), 3);
        EXPECT_GT(q.field(QStringLiteral("numero_solicitacao")).asInteger(), 0);
        EXPECT_EQ(d.Label21->text(), QStringLiteral("CARLA MENDES"));
        lista->Q_Solicitacao_Compra.cancel();
    });
    // Material 9210, quantity 7, cost object 500 and employee 3; the call shows the detail window
    // itself, so the callback runs inside it and the label shows employee 3's name.
    d.CriaSolicitacao(lista->Q_Solicitacao_Compra, 9210, 7, 500, 3);
    EXPECT_TRUE(executou);
}

} // namespace
