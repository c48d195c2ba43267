// Adding purchase requests to a quotation and taking them out, through the
// quotation window opened from the list: the dialog's buttons pressed, its
// questions answered, and what the database holds afterwards.

#include "detalhe_fixture.h"

#include "quotation/U_CotacaoCompraDetalheSolicitacao.h"

#include "modal.h"
#include "screenshot.h"

#include "framework/QueryModel.h"
#include "db/decimal.h"
#include "framework/filter/C_FiltroGlobal.h"
#include "requests/AnexosSolicitacao.h"
#include "requests/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include <QCheckBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;

// Extends the quotation-window fixture with helpers that build processes, bind requests directly
// in the database, and drive the request dialog opened from the window.
class SolicitacoesCotacao : public DetalheCotacao
{
protected:
    void SetUp() override
    {
        // The base set-up runs first. Then every request, batch and contract with a number or id
        // of 900 or more is removed, which clears what tests here insert. The BRC rule is switched
        // off for every company in parametro_materiais.
        DetalheCotacao::SetUp();
        executa(QStringLiteral(
            "delete from korva_mat.solicitacao_compra where numero_solicitacao >= 900;"
            "delete from korva_mat.solicitacao_lote where id_solicitacao_lote >= 900;"
            "delete from korva_mat.contrato_fornecedor_item where id_contrato_fornecedor_item >= 900;"
            "delete from korva_mat.contrato_fornecedor where id_contrato_fornecedor >= 900;"
            "update korva_mat.parametro_materiais set utiliza_normativa_brc = 0;"));
    }

    // A pending process of `empresa` without requests, with these participants.
    qlonglong processoVazio(const std::vector<int> &fornecedores, int empresa = 1)
    {
        // A counter for the whole test run, starting at 960000, so each call gets a fresh process
        // number (first 960001).
        static qlonglong next = 960000;
        const qlonglong numero = ++next;
        // A pending ("D") process opened today for the given company, with delivery place 1 and
        // description TESTE.
        admin->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                                   " data_abertura, situacao, codigo_usuario, codigo_empresa,"
                                   " sequencial_local_entrega, descricao)"
                                   " values (2026, $1, current_date, 'D', 'ana_souza', $2, 1, 'TESTE')"),
                    {numero, empresa});
        // scalar returns the id produced by the returning clause. The participants below are
        // attached to that id.
        const qlonglong id = scalar(QStringLiteral("insert into korva_mat.cotacao_compra (ano_processo,"
                                                   " numero_processo) values (2026, %1)"
                                                   " returning id_cotacao_compra").arg(numero));
        int ordem = 0;
        // Participants get positions 1, 2, … in the order given. All are open, with freight "C"
        // and a delivery time of 10.
        for (int f : fornecedores)
            admin->exec(QStringLiteral("insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra,"
                                       " codigo_fornecedor, ordem, encerrada, tipo_frete, prazo_entrega)"
                                       " values ($1, $2, $3, 0, 'C', 10)"),
                        {id, f, ++ordem});
        return numero;
    }

    // Binds requests to the process as another buyer would have.
    void vincula(qlonglong numero, const QString &solicitacoes)
    {
        // Calls the package's binding procedure once for each number in the list, on the quotation
        // of the given process. The text goes verbatim into an array literal, so it must be
        // comma-separated numbers such as "13,14". The match is on the process number alone,
        // without the year.
        executa(QStringLiteral("select pkg_cotacao_compra_material.incluir_solicitacao(c.id_cotacao_compra, 2026, n)"
                               "  from korva_mat.cotacao_compra c, unnest(array[%1]::numeric[]) n"
                               " where c.numero_processo = %2")
                    .arg(solicitacoes)
                    .arg(numero));
    }

    // A new approved request of the demo's kind.
    void novaSolicitacao(int numero, int empresa, int material, int tipo, int custo, double quantidade = 10,
                         const char *lote = "null")
    {
        // QString::arg fills the lowest-numbered marker first, so the chained calls map numero→%1,
        // empresa→%2, material→%3, tipo→%4, custo→%5, quantidade→%6 and lote→%7, whatever their
        // order in the SQL. The unit of measure comes from the material. The default lote "null"
        // leaves the request outside any batch.
        executa(QStringLiteral("insert into korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                               " codigo_empresa, tipo, forma, origem, codigo_material, quantidade,"
                               " codigo_unidade_medida, codigo_funcionario, codigo_objeto_custo_orcamento,"
                               " aprovado, data_aprovacao, id_solicitacao_lote)"
                               " select 2026, %1, %2, %4, 1, 'P', m.codigo_material, %6, m.codigo_unidade_medida,"
                               " 2, %5, 'S', current_date, %7 from korva_mat.material m where m.codigo_material = %3")
                    .arg(numero).arg(empresa).arg(material).arg(tipo).arg(custo).arg(quantidade)
                    .arg(QLatin1String(lote)));
    }

    QString processoDa(int solicitacao)
    {
        // Gives the process number as text, or "-" when the request is unbound. Only the request
        // number is matched, not the year.
        return texto(QStringLiteral("select coalesce(numero_processo::text, '-') from korva_mat.solicitacao_compra"
                                    " where numero_solicitacao = %1").arg(solicitacao));
    }

    // Materials of the quotation's item rows with their participant count, "1001:2,1002:2".
    QString itens(qlonglong numero)
    {
        // "1005:2" means material 1005 has item rows for two participants. With no item rows at
        // all, the result is the empty string.
        return texto(QStringLiteral("select coalesce(string_agg(x, ',' order by x), '') from ("
                                    " select m.codigo_material || ':' || count(*) x"
                                    "   from korva_mat.cotacao_compra_material m"
                                    "   join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    "   join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                    "  where c.numero_processo = %1 group by m.codigo_material) t")
                         .arg(numero));
    }

    // Presses "Incluir Solicitação" on the window; `acao` runs in the dialog,
    // which is left with "&Sair" afterwards.
    void adiciona(TF_CotacaoCompraDetalhe &d, const std::function<void(TF_CotacaoCompraDetalheSolicitacao &)> &acao)
    {
        // viu makes the test fail if the click never brought up a modal. The callback checks that
        // the modal is the request dialog, runs acao in it, and closes it with B_Cancela if acao
        // left it open.
        bool viu = false;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *dlg = qobject_cast<TF_CotacaoCompraDetalheSolicitacao *>(w);
            ASSERT_NE(dlg, nullptr) << "the dialog did not come up";
            viu = true;
            acao(*dlg);
            if (dlg->isVisible())
                dlg->B_Cancela->click();
        });
        // The click returns only once the dialog has closed, which acao or the callback did.
        d.b_AdicionaSolicitacao->click();
        EXPECT_TRUE(viu);
    }

    // Selects the request rows of these numbers (on the tab shown).
    static void seleciona(TF_CotacaoCompraDetalheSolicitacao &dlg, std::initializer_list<int> numeros)
    {
        // Scans every row of the pending list for the given request number and selects the
        // matching grid row. Rows in the selection flag add to the current selection, so several
        // numbers end up selected together. A number with no row fails with its number.
        db::Query &q = dlg.Q_Solicitacao_Pendente;
        auto *sel = dlg.DBGrid1->view()->selectionModel();
        for (int n : numeros) {
            bool achou = false;
            for (int r = 0; r < q.recordCount(); ++r)
                if (korva::sameValue(q.valueAt(r, q.field(QStringLiteral("numero_solicitacao")).index()),
                                     QVariant(n))) {
                    sel->select(dlg.DBGrid1->model()->index(r, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    achou = true;
                }
            EXPECT_TRUE(achou) << "request " << n << " is not listed";
        }
    }

    // Goes to the master row of the family and group, or of the batch.
    static void mestre(TF_CotacaoCompraDetalheSolicitacao &dlg, int aba, const QVariant &a, const QVariant &b = {})
    {
        // Tab 0 locates the family and group pair. Any other tab locates the batch by
        // id_solicitacao_lote. Both look in Q_Familia_Grupo. AbreSolicitacoes then refills the
        // pending list for the row found. A failed locate ends only this helper, through the
        // assertion.
        dlg.PageControl1->setCurrentIndex(aba);
        const bool achou =
            aba == 0 ? dlg.Q_Familia_Grupo.locate({QStringLiteral("codigo_familia"), QStringLiteral("codigo_grupo")},
                                                  {a, b})
                     : dlg.Q_Familia_Grupo.locate({QStringLiteral("id_solicitacao_lote")}, {a});
        ASSERT_TRUE(achou);
        dlg.AbreSolicitacoes();
    }
};

// ---- adding ----------------------------------------------------------------------------------------

// Requests go into the process with their items for every participant; rows
// of one batch bind the batch once, after its question for each row.
TEST_F(SolicitacoesCotacao, AddingSingleRequestsAndABatchMakesTheirItemsOnce)
{
    // Two participants, 102 and 105, so every item the requests make must appear twice (":2" in
    // itens).
    const qlonglong numero = processoVazio({102, 105});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            EXPECT_EQ(dlg.empresaSelecionada(), 1);
            // Pressing OK with nothing selected only warns. The rest of the dialog stays as it is.
            dialogs.expect(BoxKind::Warning, DialogResult::Ok, QStringLiteral("Selecione pelo menos uma Solicitação"));
            dlg.B_OK->click();

            // Request 3 belongs to family 1, group 2.
            mestre(dlg, 0, 1, 2); // sugar: family 1, group 2
            seleciona(dlg, {3});
            // With KORVA_SCREENSHOT_DIR set, the dialog is saved there as it stands.
            korva::test::salvaTela(dlg, QStringLiteral("adiciona_solicitacao_pt"));
            // After OK, the bound request leaves the pending list while the rest of its group
            // stays listed.
            dlg.B_OK->click();
            db::Query &pendentes = dlg.Q_Solicitacao_Pendente;
            EXPECT_GT(pendentes.recordCount(), 0) << "the other requests of the group stay listed";
            EXPECT_FALSE(pendentes.locate({QStringLiteral("numero_solicitacao")}, {3})) << "it left the list";

            // The batch tab, batch 1, with two of its rows selected.
            mestre(dlg, 1, 1);
            seleciona(dlg, {13, 14});
            const QString pergunta = QStringLiteral(
                "Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas "
                "individualmente. Ao confirmar, todas as Solicitações relacionadas ao Lote serão incluídas! Deseja "
                "continuar?");
            // The batch question is expected once for each selected row, so two answers are queued
            // for rows 13 and 14.
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta);
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta);
            dlg.B_OK->click();
            EXPECT_TRUE(dialogs.allAnswered());
            EXPECT_TRUE(dlg.Q_Familia_Grupo.isEmpty()) << "the batch has nothing pending any more";
        });
        // Three items: one from request 3 and the materials bound through the batch.
        EXPECT_EQ(d.Q_Material.recordCount(), 3) << "the window shows the new items";
    });
    for (int s : {3, 13, 14})
        EXPECT_EQ(processoDa(s), QString::number(numero)) << s;
    // Each material has a row for both participants.
    EXPECT_EQ(itens(numero), QStringLiteral("1005:2,1012:2,1017:2"));
    // The quantity is stored with four decimals. Request 3's item reads 3000.0000.
    EXPECT_EQ(texto(QStringLiteral("select quantidade::text from korva_mat.cotacao_compra_material"
                                   " where codigo_material = 1005 limit 1")),
              QStringLiteral("3000.0000"));
}

// The link dies while a request is bound: the request was already moved
// into the process when the check of its material, held by another session,
// stopped the item rows. The request stays pending and unbound, no item is
// made, and chosen again on the restored connection it is bound once.
TEST_F(SolicitacoesCotacao, ALinkLostWhileARequestIsBoundBindsNothing)
{
    const qlonglong numero = processoVazio({102, 105});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            mestre(dlg, 0, 1, 2); // sugar: family 1, group 2
            seleciona(dlg, {3});
            // The admin connection locks material 1005's row in its own transaction, so binding
            // request 3 has to wait on it.
            admin->startTransaction();
            admin->exec(QStringLiteral("select 1 from korva_mat.material where codigo_material = 1005 for update"));
            // The expectation below reads derrubou as "the link went down while the binding waited
            // on the locked material".
            const bool derrubou = derrubaAoEsperar([&] { dlg.B_OK->click(); });
            // Rolling back releases the lock before the state is checked and before the retry.
            admin->rollback();
            EXPECT_TRUE(derrubou) << "the binding never waited on the material";
            // Nothing of the failed attempt remains: the request is unbound and no item row
            // exists.
            EXPECT_EQ(processoDa(3), QStringLiteral("-"));
            EXPECT_EQ(itens(numero), QString());
            ASSERT_TRUE(dlg.isVisible()) << "the dialog stays for another try";

            // The same request is picked again on the restored connection.
            mestre(dlg, 0, 1, 2);
            seleciona(dlg, {3});
            dlg.B_OK->click();
        });
        EXPECT_EQ(d.Q_Material.recordCount(), 1) << "the window shows the new item";
    });
    EXPECT_EQ(processoDa(3), QString::number(numero));
    EXPECT_EQ(itens(numero), QStringLiteral("1005:2"));
    // Exactly one error was recorded, and it is the lost-connection message. The retry added none.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
        << errors.first().toStdString();
}

// Each refusal stops the action with its sentence and binds nothing.
TEST_F(SolicitacoesCotacao, RefusalsBindNothing)
{
    // Four approved requests of company 2 on cost object 400, against which the cases below are
    // checked.
    novaSolicitacao(901, 2, 1018, 2, 400);     // direct application, cost object with a rule
    novaSolicitacao(902, 2, 1019, 1, 400);     // stock, family 3 group 1 without a rule
    novaSolicitacao(903, 2, 1035, 1, 400);     // stock, family 4 group 1: other levels
    novaSolicitacao(904, 2, 1011, 1, 400);     // stock, family 2 group 1: the same levels
    struct Caso
    {
        const char *nome;
        int empresa;
        bool brc;
        QString jaNoProcesso; // requests bound first
        int solicitacao;
        QString mensagem;     // empty: accepted
    };
    const QString rastreado = QStringLiteral(
        "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor "
        "verifique.");
    const QString naoRastreado = QStringLiteral(
        "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor "
        "verifique.");
    const Caso casos[] = {
        {"untracked into tracked items", 1, true, QStringLiteral("1"), 7, rastreado},
        {"tracked into untracked items", 1, true, QStringLiteral("7"), 3, naoRastreado},
        {"tracked into an empty quotation", 1, true, QString(), 3, QString()},
        {"direct application with stock", 2, false, QStringLiteral("15"), 901,
         QStringLiteral("Não é permitido misturar solicitações de compras de \"Aplicação Direta\" e \"Estoque\"  no "
                        "memso processo de compras")},
        {"a family without a rule, even first", 2, false, QString(), 902,
         QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de "
                        "Alçada de compras tipo \"Estoque\" para a Família: 3 - MANUTENÇÃO e o Grupo: 1 - "
                        "ROLAMENTOS")},
        {"rules that differ", 2, false, QStringLiteral("15"), 903,
         QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para a "
                        "Família 4 - %1 e Grupo 1 - %2 diverge da regra dos ítens já incluídos!")},
        {"the same rules", 2, false, QStringLiteral("15"), 904, QString()},
    };
    // Each case sets the BRC rule for company 1 and builds a fresh process with participant 101
    // for the case's company. If the case names requests to be there first, they are bound
    // directly.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("update korva_mat.parametro_materiais set utiliza_normativa_brc = %1"
                               " where codigo_empresa = 1").arg(c.brc ? 1 : 0));
        const qlonglong numero = processoVazio({101}, c.empresa);
        if (!c.jaNoProcesso.isEmpty())
            vincula(numero, c.jaNoProcesso);
        QString esperada = c.mensagem;
        // The expected text for differing rules names family 4 and group 1 as the database holds
        // them. Their names fill %1 and %2.
        if (esperada.contains(QLatin1String("%1")))
            esperada = esperada.arg(texto(QStringLiteral("select nome from korva_mat.familia where codigo_familia = 4")),
                                    texto(QStringLiteral("select nome from korva_mat.grupo where codigo_familia = 4"
                                                         " and codigo_grupo = 1")));
        // The missing-rule message is rebuilt from a template with the names of family 3 and group
        // 1 read from the database, so the comparison follows whatever names are stored.
        if (esperada.contains(QStringLiteral("MANUTENÇÃO")))
            esperada = QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque não "
                                      "possui Regras de Alçada de compras tipo \"Estoque\" para a Família: 3 - %1 e o "
                                      "Grupo: 1 - %2")
                           .arg(texto(QStringLiteral("select nome from korva_mat.familia where codigo_familia = 3")),
                                texto(QStringLiteral("select nome from korva_mat.grupo where codigo_familia = 3"
                                                     " and codigo_grupo = 1")));
        detalhe(
            numero,
            [&](TF_CotacaoCompraDetalhe &d) {
                adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
                    dlg.DBLookupComboBox1->setCurrentIndex(dlg.DBLookupComboBox1->findData(0));
                    dlg.AbreListas();
                    // The request's family and group are read from its material, so the dialog can
                    // go to the master row that lists it.
                    const QVariant familia = texto(QStringLiteral("select m.codigo_familia::text from"
                                                                  " korva_mat.solicitacao_compra s join"
                                                                  " korva_mat.material m using (codigo_material)"
                                                                  " where numero_solicitacao = %1")
                                                       .arg(c.solicitacao)).toInt();
                    const QVariant grupo = texto(QStringLiteral("select m.codigo_grupo::text from"
                                                                " korva_mat.solicitacao_compra s join"
                                                                " korva_mat.material m using (codigo_material)"
                                                                " where numero_solicitacao = %1")
                                                     .arg(c.solicitacao)).toInt();
                    mestre(dlg, 0, familia, grupo);
                    seleciona(dlg, {c.solicitacao});
                    // The expected box is queued only for refusals: an error box when BRC is on, a
                    // warning otherwise. Accepted cases expect no box at all.
                    if (!esperada.isEmpty())
                        dialogs.expect(c.brc ? BoxKind::Error : BoxKind::Warning, DialogResult::Ok, esperada);
                    dlg.B_OK->click();
                    EXPECT_TRUE(dialogs.allAnswered());
                });
            },
            true, c.empresa);
        // An accepted request ends up bound to this process. A refused one stays unbound ("-").
        EXPECT_EQ(processoDa(c.solicitacao), esperada.isEmpty() ? QString::number(numero) : QStringLiteral("-"));
        // Unbinds every request of this process, so the next case can bind them again from
        // scratch.
        executa(QStringLiteral("update korva_mat.solicitacao_compra set ano_processo = null, numero_processo = null"
                               " where numero_processo = %1").arg(numero));
    }
}

// Suppliers with a contract in force for the material join as participants;
// more than the places left and none joins, with the warning.
TEST_F(SolicitacoesCotacao, ContractSuppliersJoinUnlessThereAreMoreThanThePlaces)
{
    // The process starts with participant 102 only.
    const qlonglong numero = processoVazio({102});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            mestre(dlg, 0, 1, 1);
            seleciona(dlg, {1});
            // Request 1's material has a supplier with a contract in force, so OK announces that
            // the supplier will join.
            dialogs.expect(BoxKind::Information, DialogResult::Ok,
                           QStringLiteral("Existe fornecedor com contrato para esse material. Será incluso "
                                          "automaticamente."));
            dlg.B_OK->click();
            EXPECT_TRUE(dialogs.allAnswered());
        });
        // The window now counts two participants.
        EXPECT_EQ(d.TotalFornecedores(), 2);
    });
    // Supplier 101 joined at position 2, and its item row is linked to contract item 1. The
    // original participant 102 keeps an item with no contract item.
    EXPECT_EQ(texto(QStringLiteral("select string_agg(f.codigo_fornecedor || ':' || f.ordem || ':' ||"
                                   " coalesce(m.id_contrato_fornecedor_item::text, '-'), ',' order by f.ordem)"
                                   "  from korva_mat.cotacao_compra_fornecedor f"
                                   "  join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                   "  join korva_mat.cotacao_compra_material m using (id_cotacao_compra_fornecedor)"
                                   " where c.numero_processo = %1").arg(numero)),
              QStringLiteral("102:1:-,101:2:1"));

    // Six suppliers hold contracts for sugar: more than 5 places.
    for (int i = 0; i < 6; ++i)
        executa(QStringLiteral("insert into korva_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor,"
                               " codigo_empresa, data_validade, situacao) values (%1, %2, 1, current_date + 30, 'A');"
                               "insert into korva_mat.contrato_fornecedor_item (id_contrato_fornecedor_item,"
                               " id_contrato_fornecedor, codigo_material, valor_unitario) values (%1, %1, 1005, 3)")
                    .arg(900 + i)
                    .arg(101 + i));
    // Six more contracts (ids 900 to 905, suppliers 101 to 106) now cover material 1005. A process
    // with no participants has five places, so none of the suppliers joins and the buyer is
    // warned. The request itself is still bound.
    const qlonglong outro = processoVazio({});
    detalhe(outro, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            mestre(dlg, 0, 1, 2);
            seleciona(dlg, {3});
            dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                           QStringLiteral("Não é possivel adicionar todos os fornecedores com contrato "
                                          "automaticamente, pois ultrapassa o limite máximo de 5 fornecedores na "
                                          "cotação. Por favor, adicione manualmente!"));
            dlg.B_OK->click();
            EXPECT_TRUE(dialogs.allAnswered());
        });
    });
    EXPECT_EQ(processoDa(3), QString::number(outro));
    // Not a single participant was added to the new process.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.cotacao_compra_fornecedor f join"
                                   " korva_mat.cotacao_compra c using (id_cotacao_compra) where c.numero_processo = $1"),
                    {outro}),
              0);
}

// A request another buyer bound after the list was read is told, and moves
// nowhere; a batch of which one request is taken binds none of its requests.
TEST_F(SolicitacoesCotacao, ARequestAnotherBuyerBoundMeanwhileIsToldAndNotMoved)
{
    const qlonglong numero = processoVazio({102});
    // A second process plays the other buyer's, with its own participant.
    const qlonglong doOutro = processoVazio({105});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            mestre(dlg, 0, 1, 2);
            seleciona(dlg, {3});
            // Binds request 3 to the other process after the dialog listed it, through the test's
            // own connection.
            vincula(doOutro, QStringLiteral("3")); // the other buyer, on another connection
            // The warning names the process that took the request. The trailing space is part of
            // the expected text.
            dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                           QStringLiteral("A Solicitação de Compra 2026/3 já foi incluída no Processo de Compra "
                                          "2026/%1 por outro usuário! Nenhuma solicitação foi incluída. Por favor, "
                                          "atualize sua tela! ")
                               .arg(doOutro));
            dlg.B_OK->click();
            EXPECT_TRUE(dialogs.allAnswered());

            // Batch 1 on its tab: row 13 is selected, then the other buyer takes row 14 of the
            // same batch.
            mestre(dlg, 1, 1);
            seleciona(dlg, {13});
            vincula(doOutro, QStringLiteral("14"));
            // The batch question is answered yes, then the warning follows. Neither expectation
            // checks the text.
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
            dialogs.expect(BoxKind::Warning, DialogResult::Ok);
            dlg.B_OK->click();
            EXPECT_TRUE(dialogs.allAnswered());
        });
    });
    EXPECT_EQ(processoDa(3), QString::number(doOutro));
    // Because 14 was taken, 13 stays unbound as well, and no item row is made in this process.
    EXPECT_EQ(processoDa(13), QStringLiteral("-")) << "the batch binds whole or not at all";
    EXPECT_EQ(itens(numero), QString());
}

// ---- looking before adding ------------------------------------------------------------------------

// "&Detalhe Solicitação" shows the current request in the request window as
// it is stored, and nothing in it can be typed or saved: not by the fields,
// not by the save and new keys; closing asks nothing and changes nothing.
TEST_F(SolicitacoesCotacao, TheRequestDetailShowsTheRequestAndTakesNothing)
{
    // The request's whole row as text, compared at the end to prove that nothing in it changed.
    const QString antes = texto(QStringLiteral("select row(s.*)::text from korva_mat.solicitacao_compra s"
                                               " where numero_solicitacao = 5"));
    const qlonglong numero = processoVazio({102});
    bool viu = false;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            // Family 2, group 1 lists request 5, which is made current before the detail is
            // opened.
            mestre(dlg, 0, 2, 1); // flexible packaging: bags (request 5) and stretch film
            ASSERT_TRUE(dlg.Q_Solicitacao_Pendente.locate({QStringLiteral("numero_solicitacao")}, {5}));
            korva::test::whenModalShown([&](QWidget *w) {
                auto *det = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
                ASSERT_NE(det, nullptr) << "the request window did not come up";
                viu = true;
                // Activates the window and lets events run, so the key clicks below reach it.
                QApplication::setActiveWindow(det);
                QApplication::processEvents();
                // The selected request as stored.
                EXPECT_EQ(det->DBEdit7->text(), QStringLiteral("5"));
                EXPECT_EQ(det->DBEdit8->text(), QStringLiteral("2026"));
                EXPECT_EQ(det->DBEdit2->text(), QStringLiteral("1011"));
                EXPECT_EQ(det->Label16->text(), QStringLiteral("SACO PLÁSTICO PEBD 30X40 CM"));
                EXPECT_EQ(det->DBEdit5->text(), QStringLiteral("PLÁSTICOS SUL"));
                EXPECT_EQ(det->DBMemo2->toPlainText(), QStringLiteral("CONFERIR ESPESSURA NO RECEBIMENTO."));
                EXPECT_FALSE(det->Label8->text().isEmpty()) << "the company's name";

                // Typing changes nothing; the remarks can be read, not changed.
                for (QLineEdit *e : std::initializer_list<QLineEdit *>{det->DBEdit3, det->DBEdit5, det->DBEdit13,
                                                                       det->DBEdit1, det->AdrockDBDateTimeEdit2}) {
                    // One "9" is typed into each field. The text must stay as it was.
                    const QString era = e->text();
                    e->setFocus();
                    QTest::keyClicks(e, QStringLiteral("9"));
                    EXPECT_EQ(e->text(), era) << e->objectName().toStdString();
                }
                for (QPlainTextEdit *m : std::initializer_list<QPlainTextEdit *>{det->DBMemo1, det->DBMemo2}) {
                    // The remarks stay enabled so they can be read and scrolled, but they are
                    // read-only.
                    EXPECT_TRUE(m->isEnabled() && m->isReadOnly()) << m->objectName().toStdString();
                    const QString era = m->toPlainText();
                    QTest::keyClicks(m, QStringLiteral("x"));
                    EXPECT_EQ(m->toPlainText(), era);
                }
                EXPECT_FALSE(det->DBCheckBox1->isEnabled());
                EXPECT_FALSE(det->AdrockDBRadioGroup1->isEnabled());
                for (QPushButton *b : {det->SpeedButton6, det->B_Almoxarifado, det->b_usuario, det->b_Empresa})
                    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
                EXPECT_FALSE(det->B_Grava->isVisible());
                EXPECT_FALSE(det->B_Novo->isVisible());
                EXPECT_TRUE(det->B_Sair->isEnabled());

                // The attachments are listed and can be viewed, not added or removed.
                ASSERT_NE(det->Anexos, nullptr);
                // Request 5 has two attachments, listed in the embedded attachment panel.
                EXPECT_EQ(det->Anexos->Q_Anexos.recordCount(), 2);
                EXPECT_TRUE(det->Anexos->B_VisualizaAnexo->isEnabled());
                EXPECT_FALSE(det->Anexos->B_AdicionaAnexo->isEnabled());
                EXPECT_FALSE(det->Anexos->B_ExcluiAnexo->isEnabled());

                korva::test::salvaTela(*det, QStringLiteral("detalhe_solicitacao_pt"));
                // The keys of the hidden buttons neither save nor start a new request.
                QTest::keyClick(det, Qt::Key_S, Qt::ControlModifier);
                QTest::keyClick(det, Qt::Key_Insert);
                QApplication::processEvents();
                EXPECT_TRUE(det->isVisible()) << "a save closed the window";
                EXPECT_EQ(det->DBEdit7->text(), QStringLiteral("5")) << "a new request was started";
                // The window's keys do reach it: Escape leaves.
                QTest::keyClick(det, Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_FALSE(det->isVisible());
            });
            dlg.BtnDetalhe->click();
            // No dialog box was asked on the way in or out.
            EXPECT_TRUE(dialogs.asked().empty()) << "nothing is asked on the way in or out";
            EXPECT_TRUE(dlg.Q_Solicitacao_Pendente.locate({QStringLiteral("numero_solicitacao")}, {5}))
                << "the request is still pending in the list";
        });
    });
    EXPECT_TRUE(viu);
    // The stored row is unchanged.
    EXPECT_EQ(texto(QStringLiteral("select row(s.*)::text from korva_mat.solicitacao_compra s"
                                   " where numero_solicitacao = 5")),
              antes);
}

// "&Filtro" narrows the pending requests and the families and groups to those
// of the requests left; the contract boxes keep the narrowing; a filter
// without criteria gives both lists back whole.
TEST_F(SolicitacoesCotacao, TheFilterNarrowsTheRequestsAndTheirFamiliesUntilItIsCleared)
{
    const qlonglong numero = processoVazio({102});
    // Decimal values are turned into their integer text, so family and group codes compare as
    // plain "3" rather than as decimals.
    auto str = [](const QVariant &v) {
        return v.metaType() == QMetaType::fromType<db::Decimal>() ? QString::number(v.value<db::Decimal>().toLongLong())
                                                                  : v.toString();
    };
    // The list's family-group pairs as sorted "family-group" strings, such as "3-1".
    auto pares = [str](TF_CotacaoCompraDetalheSolicitacao &dlg) {
        QStringList l;
        db::Query &q = dlg.Q_Familia_Grupo;
        for (int r = 0; r < q.recordCount(); ++r)
            l << QStringLiteral("%1-%2")
                     .arg(str(q.valueAt(r, q.field(QStringLiteral("codigo_familia")).index())),
                          str(q.valueAt(r, q.field(QStringLiteral("codigo_grupo")).index())));
        l.sort();
        return l;
    };
    // The request numbers in the order the pending list holds them.
    auto solicitacoes = [str](TF_CotacaoCompraDetalheSolicitacao &dlg) {
        QStringList l;
        db::Query &q = dlg.Q_Solicitacao_Pendente;
        for (int r = 0; r < q.recordCount(); ++r)
            l << str(q.valueAt(r, q.field(QStringLiteral("numero_solicitacao")).index()));
        return l;
    };
    // Presses "&Filtro" and leaves the criterion in the filter dialog with OK.
    auto filtra = [](TF_CotacaoCompraDetalheSolicitacao &dlg, const QString &criterio) {
        // Types the criterion into the filter's where field and confirms it. An empty criterion
        // clears the filter.
        bool abriu = false;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            ASSERT_NE(f, nullptr) << "the filter did not come up";
            abriu = true;
            f->MemoWhere->setPlainText(criterio);
            f->B_OK->click();
        });
        dlg.B_Filtro->click();
        EXPECT_TRUE(abriu);
    };
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            // The unfiltered pairs, kept for the comparison after the filter is cleared. More than
            // two must exist for the narrowing to show.
            const QStringList todos = pares(dlg);
            ASSERT_GT(todos.size(), 2);

            // The urgent ones: bearings (3-1, direct application) and the 4-1 request.
            filtra(dlg, QStringLiteral("\"prioridade\" = 1"));
            // Only the groups of urgent requests are left in the master list.
            EXPECT_EQ(pares(dlg), (QStringList{QStringLiteral("3-1"), QStringLiteral("4-1")}));
            mestre(dlg, 0, 3, 1);
            EXPECT_EQ(solicitacoes(dlg), QStringList{QStringLiteral("7")});
            mestre(dlg, 0, 4, 1);
            EXPECT_EQ(solicitacoes(dlg), QStringList{QStringLiteral("9")});

            // Another box ticked off and on: still the filtered lists.
            dlg.cbItensComContrato->click();
            dlg.cbItensComContrato->click();
            EXPECT_EQ(pares(dlg).size(), 2);
            EXPECT_EQ(solicitacoes(dlg), QStringList{QStringLiteral("9")}) << "back on the same group";

            // Adding from the filtered list binds the request chosen.
            seleciona(dlg, {9});
            // Binding request 9 removes it from the filtered lists, so group 4-1 drops out when it
            // has no other urgent request.
            dlg.B_OK->click();
            EXPECT_EQ(pares(dlg), QStringList{QStringLiteral("3-1")}) << "its group has nothing else urgent";

            filtra(dlg, QString());
            QStringList restantes = todos;
            // Once the filter is cleared, 4-1 is expected back only if it still has approved,
            // unbound, non-batch requests of company 1. Otherwise it is removed from the expected
            // pairs.
            if (count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra s join korva_mat.material m"
                                     " using (codigo_material) where m.codigo_familia = 4 and m.codigo_grupo = 1"
                                     " and s.numero_processo is null and s.aprovado = 'S' and s.codigo_empresa = 1"
                                     " and s.id_solicitacao_lote is null")) == 0)
                restantes.removeAll(QStringLiteral("4-1"));
            EXPECT_EQ(pares(dlg), restantes);
            mestre(dlg, 0, 1, 1);
            // The cleared filter lists request 1 again in family 1, group 1.
            EXPECT_TRUE(solicitacoes(dlg).contains(QStringLiteral("1"))) << "every request again";
        });
    });
    EXPECT_EQ(processoDa(9), QString::number(numero));
}

// The grid draws an urgent request in red, one with a contract in force in the
// blue of the " Itens Com Contrato" caption, any other in the grid's colour.
TEST_F(SolicitacoesCotacao, UrgentRequestsAreRedAndContractOnesBlue)
{
    // Makes request 2 urgent, so flour has one urgent request under contract and one that is not
    // urgent.
    executa(QStringLiteral("update korva_mat.solicitacao_compra set prioridade = 1 where numero_solicitacao = 2"));
    const qlonglong numero = processoVazio({102});
    struct Caso
    {
        int familia, grupo, solicitacao;
        const char *cor; // empty: the grid's own
    };
    // Expected foreground colours as #rrggbb names. An empty string means the model gives no
    // colour, and the grid draws its own.
    const Caso casos[] = {
        {4, 1, 9, "#ff0000"},  // urgent
        {1, 1, 1, "#0000c8"},  // flour: the mill's contract
        {1, 1, 2, "#ff0000"},  // flour, urgent: red before blue
        {1, 2, 3, ""},         // sugar: neither
    };
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            // The caption's text colour of the contract box, which the blue of a contract request
            // must match exactly.
            const QColor legenda = dlg.cbItensComContrato->palette().color(QPalette::WindowText);
            for (const Caso &c : casos) {
                SCOPED_TRACE(c.solicitacao);
                mestre(dlg, 0, c.familia, c.grupo);
                db::Query &q = dlg.Q_Solicitacao_Pendente;
                ASSERT_TRUE(q.locate({QStringLiteral("numero_solicitacao")}, {c.solicitacao}));
                // Reads the foreground role of column 6 on the request's row. The query's current
                // row and the grid row are taken to be the same index.
                const QVariant cor = dlg.DBGrid1->model()->data(dlg.DBGrid1->model()->index(q.currentRow(), 6),
                                                                Qt::ForegroundRole);
                EXPECT_EQ(cor.isValid() ? cor.value<QBrush>().color().name() : QString(), QLatin1String(c.cor));
                if (QLatin1String(c.cor) == QLatin1String("#0000c8"))
                    EXPECT_EQ(cor.value<QBrush>().color(), legenda) << "the caption's blue";
            }
        });
    });
}

// "Últimas &Compras" says plainly that the purchase history is not there yet.
TEST_F(SolicitacoesCotacao, TheLastPurchasesButtonSaysItIsNotAvailableYet)
{
    const qlonglong numero = processoVazio({102});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        adiciona(d, [&](TF_CotacaoCompraDetalheSolicitacao &dlg) {
            mestre(dlg, 0, 1, 2);
            dialogs.expect(BoxKind::Information, DialogResult::Ok,
                           QStringLiteral("Últimas Compras: esta função ainda não está disponível nesta versão."));
            dlg.b_UltimaCompra->click();
            EXPECT_TRUE(dialogs.allAnswered());
        });
    });
}

// ---- taking requests out ---------------------------------------------------------------------------

TEST_F(SolicitacoesCotacao, RemovingAMaterialsOnlyRequestDeletesItsItem)
{
    // The fixture's processo binds flour (request 1) and corn meal (request 16) for two
    // participants.
    const qlonglong numero = processo({{101}, {102}}); // flour (request 1) and corn meal (16)
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // Material 1002 is made current, so the removal acts on corn meal's request.
        ASSERT_TRUE(d.Q_Material.locate({QStringLiteral("codigo_material")}, {1002}));
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir a solicitação?"));
        d.b_ExcluiSolicitacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(d.Q_Material.recordCount(), 1);
    });
    EXPECT_EQ(processoDa(16), QStringLiteral("-"));
    EXPECT_EQ(processoDa(1), QString::number(numero));
    // Only flour's item remains, still with a row for both participants.
    EXPECT_EQ(itens(numero), QStringLiteral("1001:2"));
}

// Two requests of one material in different groups: the buyer picks one,
// the item stays with the quantity of the other for every participant.
TEST_F(SolicitacoesCotacao, RemovingOneOfTwoRequestsKeepsTheItemWithTheRest)
{
    // Batch 900 of company 1, already closed today.
    executa(QStringLiteral("insert into korva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa,"
                           " data_solicitacao, data_fechamento, usuario_fechamento) values (900, 1, current_date,"
                           " current_date, 'ana_souza')"));
    // Request 905 asks for 500 units of flour (1001) inside batch 900.
    novaSolicitacao(905, 1, 1001, 1, 200, 500, "900");
    const qlonglong numero = processo({{101}, {102}});
    vincula(numero, QStringLiteral("905"));
    // Binding 905 adds its 500 to the flour item, so every participant's row now reads 2500.
    EXPECT_EQ(texto(QStringLiteral("select min(quantidade)::text from korva_mat.cotacao_compra_material"
                                   " where codigo_material = 1001 and id_cotacao_compra_fornecedor in (select"
                                   " id_cotacao_compra_fornecedor from korva_mat.cotacao_compra_fornecedor f join"
                                   " korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                   " where c.numero_processo = %1)").arg(numero)),
              QStringLiteral("2500.0000"));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        ASSERT_TRUE(d.Q_Material.locate({QStringLiteral("codigo_material")}, {1001}));
        // Because one of the item's requests comes from a batch, the removal first asks about
        // removing batch items together.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes,
                       QStringLiteral("Itens de Solicitações originados de Lote são agrupados e não poderão ser "
                                      "excluídos individualmente. Ao confirmar, todos os itens relacionadas ao Lote "
                                      "serão excluídos! Deseja continuar?"));
        // The search dialog offers the item's requests, and the test picks request 1.
        korva::test::whenModalShown([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(w);
            ASSERT_NE(p, nullptr);
            db::Query *q = p->DBGrid1->query();
            ASSERT_TRUE(q->locate({QStringLiteral("Nº Solicitação")}, {1}));
            p->B_OK->click();
        });
        d.b_ExcluiSolicitacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
    });
    EXPECT_EQ(processoDa(1), QStringLiteral("-"));
    EXPECT_EQ(processoDa(905), QString::number(numero));
    // Collects the distinct quantity and purchase quantity pairs over all participants. One
    // "500.0000/500.0000" means every row now holds only request 905's share.
    EXPECT_EQ(texto(QStringLiteral("select string_agg(distinct quantidade::text || '/' || quantidade_compra::text, ',')"
                                   "  from korva_mat.cotacao_compra_material m"
                                   "  join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                   "  join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                   " where c.numero_processo = %1 and m.codigo_material = 1001").arg(numero)),
              QStringLiteral("500.0000/500.0000"));
}

// Once the quotation has a winner its items stay: the removal is refused
// under the quotation's lock, nothing is unbound.
TEST_F(SolicitacoesCotacao, RemovingIsRefusedOnceThereAreWinners)
{
    const qlonglong numero = processo({{101}, {102}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // Another buyer determines the winners while this window is open.
        executa(QStringLiteral("update korva_mat.cotacao_compra_material set vencedor = 1"
                               " where codigo_material = 1002 and id_cotacao_compra_fornecedor ="
                               " (select min(id_cotacao_compra_fornecedor) from korva_mat.cotacao_compra_fornecedor"
                               " where id_cotacao_compra = %1)").arg(idCotacao(numero)));
        ASSERT_TRUE(d.Q_Material.locate({QStringLiteral("codigo_material")}, {1002}));
        // The confirmation is answered yes. Only then is the refusal shown.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
        dialogs.expect(BoxKind::Information, DialogResult::Ok,
                       QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"));
        d.b_ExcluiSolicitacao->click();
        EXPECT_TRUE(dialogs.allAnswered());
    });
    // Request 16 stays bound, and both items keep their rows for both participants.
    EXPECT_EQ(processoDa(16), QString::number(numero));
    EXPECT_EQ(itens(numero), QStringLiteral("1001:2,1002:2"));
}

} // namespace
