// The purchase request record: the save rules in their order, the initial
// approval, a stale screen, and the figures of a material.

#include "fixture.h"

#include "requests/SolicitacaoCompra.h"

#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/decimal.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::solicitacao::SolicitacaoCompra;

// Helpers for every test below. They build rows through the record's own query
// Q_Solicitacao_Compra, so the record's save rules run as they would from the windows.
class RegrasSolicitacao : public korva::test::SolicitacoesTeste
{
protected:
    // The list of every request of company 1, opened as the list window does.
    void abre(SolicitacaoCompra &r)
    {
        db::Query &q = r.Q_Solicitacao_Compra;
        // Each status parameter set to "S" admits requests in that state, so a row saved or seeded
        // in any of the five states can later be found with locate.
        q.setParam(QStringLiteral("CODIGO_EMPRESA"), 1);
        for (const char *p : {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
            q.setParam(QString::fromLatin1(p), QStringLiteral("S"));
        q.open();
    }

    // A new request of material `m`, filled as the detail window would.
    void nova(SolicitacaoCompra &r, int m, int tipo = 1)
    {
        db::Query &q = r.Q_Solicitacao_Compra;
        // The insert leaves the row in Insert state, and the tests below check that a refused save
        // keeps it there.
        q.insert();
        q.field(QStringLiteral("ano_solicitacao")).setValue(2026);
        // The number comes from the database sequence, so each new request has its own number and
        // a refused save can be checked by counting rows under that number.
        q.field(QStringLiteral("numero_solicitacao"))
            .setValue(scalar(QStringLiteral("select nextval('korva_mat.sq_solicitacao_compra')")));
        q.field(QStringLiteral("codigo_empresa")).setValue(1);
        q.field(QStringLiteral("tipo")).setValue(tipo);
        q.field(QStringLiteral("forma")).setValue(1);
        q.field(QStringLiteral("data")).setValue(QDate::currentDate());
        q.field(QStringLiteral("codigo_material")).setValue(m);
        q.field(QStringLiteral("quantidade")).setValue(10);
        q.field(QStringLiteral("codigo_almoxarifado")).setValue(1);
        q.field(QStringLiteral("codigo_funcionario")).setValue(1);
        // Cost object 100 and account 3.1.01 are the defaults; single cases replace them to break
        // rules 11 and 13.
        q.field(QStringLiteral("codigo_objeto_custo_orcamento")).setValue(100);
        q.field(QStringLiteral("codigo_empenho")).setValue(QStringLiteral("3.1.01"));
        q.field(QStringLiteral("previsao_entrega")).setValue(QDate::currentDate().addDays(20));
        q.field(QStringLiteral("prioridade")).setValue(0);
    }

    // Posts and writes the row in one transaction, as the detail window's save.
    void grava(SolicitacaoCompra &r)
    {
        db::Query &q = r.Q_Solicitacao_Compra;
        // The guard wraps post and applyUpdates. When a rule throws, the guard leaves scope
        // without commit; the stale-screen test checks that no transaction stays open afterwards.
        db::TransactionGuard tx(*q.database());
        q.post();
        q.applyUpdates();
        tx.commit();
        // Reached only after tx.commit() succeeds, so a throw from any earlier step skips it.
        q.commitUpdates();
    }

    // Reads one column of a saved request straight from the table by its number. nome is pasted
    // into the select list, so it may be an expression such as data_aprovacao::text or
    // quantidade::integer.
    QVariant coluna(qlonglong numero, const char *nome)
    {
        return scalar(QStringLiteral("select %1 from korva_mat.solicitacao_compra where numero_solicitacao = $1")
                          .arg(QLatin1String(nome)),
                      {numero});
    }
};

// Every rule that refuses, in the order the rules run: each shows its own
// message, nothing is written and the row stays in edit with what was typed.
TEST_F(RegrasSolicitacao, EachRuleRefusesWithItsMessageAndKeepsTheRowInEdit)
{
    // One refusing rule per case: the material it needs, changes to the typed row, optional
    // installation settings, and the box kind and exact text that must appear.
    struct Caso
    {
        const char *nome;
        korva::test::MaterialTeste material;
        std::function<void(db::Query &)> ajusta; // the request's own values
        std::function<void()> prepara;            // settings of the installation
        BoxKind caixa;
        QString mensagem;
    };
    // A default material passes the material check (the "comprável" case of the next test shows
    // this), and each case copies it and breaks one thing.
    korva::test::MaterialTeste base;
    // Copies base, gives the copy its own code and applies the optional tweak f; an empty f leaves
    // the copy equal to base apart from the code.
    auto comMaterial = [&base](int codigo, std::function<void(korva::test::MaterialTeste &)> f) {
        korva::test::MaterialTeste m = base;
        m.codigo = codigo;
        if (f)
            f(m);
        return m;
    };
    // ajusta is called without a check, so a case that changes nothing on the row passes this
    // no-op instead of an empty function.
    const auto nada = [](db::Query &) {};
    // Case names begin with the number of the rule, in the order the rules run. Each case uses its
    // own material code, so no two cases share a material row.
    const std::vector<Caso> casos = {
        {"1 sem almoxarifado", comMaterial(9101, {}),
         [](db::Query &q) { q.field(QStringLiteral("codigo_almoxarifado")).clear(); }, {}, BoxKind::Error,
         QStringLiteral("ATENÇÃO: O almoxarifado 0 não pertence a empresa 1, ou não pertence ao material "
                        "9101! Por favor, verifique! ")},
        {"1 estoque desativado", comMaterial(9102, [](auto &m) { m.estoqueAtivo = false; }), nada, {},
         BoxKind::Error,
         QStringLiteral("Operação não permitida! Almoxarifado 1 desativado para o Material 9102! Verifique "
                        "o cadastro de Materiais!")},
        {"2 bloqueado", comMaterial(9103, [](auto &m) { m.bloqueado = true; }), nada, {}, BoxKind::Error,
         QStringLiteral("Não é possível realizar esta operação com um material bloqueado !")},
        {"3 baixa: material de aplicação direta em estoque",
         comMaterial(9104, [](auto &m) { m.aplicacaoDireta = 1; }), nada,
         [this] { configura(QStringLiteral("utiliza_baixa_solicit_compra"), 1); }, BoxKind::Information,
         QStringLiteral("Material não pertence ao almoxarifado informado, verifique!")},
        {"5 sem unidade default", comMaterial(9105, [](auto &m) { m.unidadeDefault = false; }), nada, {},
         BoxKind::Error, QStringLiteral("ATENÇÃO: Este material não possui uma unidade conversão default !")},
        {"6 não liberado", comMaterial(9106, [](auto &m) { m.liberado = false; }), nada, {}, BoxKind::Error,
         QStringLiteral("ATENÇÃO: Este material não está liberado para compra.\nPor favor entre em contato "
                        "com o Departamento de Compras.")},
        {"7 identificação não comprável", comMaterial(9107, [](auto &m) { m.identificacao = 3; }), nada, {},
         BoxKind::Error,
         QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
                        "compra ! ")},
        {"8 grupo inativo", comMaterial(9108, [](auto &m) { m.grupo = 2; }), nada, {}, BoxKind::Error,
         QStringLiteral("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n"
                        "(FAMILIA = 90 - TESTE; GRUPO = 2 - GRUPO INATIVO)")},
        {"11 objeto de custo alheio", comMaterial(9111, {}),
         [](db::Query &q) {
             // Type 2 with cost object 400, one the current user may not use according to the
             // expected text, trips rule 11.
             q.field(QStringLiteral("tipo")).setValue(2);
             q.field(QStringLiteral("codigo_objeto_custo_orcamento")).setValue(400);
         },
         {}, BoxKind::Error,
         QStringLiteral("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !")},
        {"12 quantidade zero", comMaterial(9112, {}),
         [](db::Query &q) { q.field(QStringLiteral("quantidade")).setValue(0); }, {}, BoxKind::Error,
         QStringLiteral("A quantidade deve ser maior ZERO !")},
        {"13 objeto de custo fora do rateio da conta", comMaterial(9113, {}),
         [](db::Query &q) {
             // Together with the unified chart setting, cost object 300 on account 3.1.01 is
             // expected to fail the apportionment check of rule 13.
             q.field(QStringLiteral("tipo")).setValue(2);
             q.field(QStringLiteral("codigo_objeto_custo_orcamento")).setValue(300);
         },
         [this] { configura(QStringLiteral("plano_contas_unificado"), 1); }, BoxKind::Error,
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ")},
        {"13 conta que não é folha", comMaterial(9114, {}),
         [](db::Query &q) {
             // Account 3.1 sits above 3.1.01 and is not a leaf. The prepara step inserts it, so
             // the refusal comes from its level and not from its absence.
             q.field(QStringLiteral("tipo")).setValue(2);
             q.field(QStringLiteral("codigo_empenho")).setValue(QStringLiteral("3.1"));
         },
         [this] {
             configura(QStringLiteral("plano_contas_unificado"), 1);
             // on conflict do nothing keeps the insert harmless when the row already exists from
             // an earlier case or run.
             admin->exec(QStringLiteral("insert into korva_ger.empenho (codigo_empenho, descricao, ativo,"
                                        " tipo_empenho_financeiro) values ('3.1', 'DESPESAS', 1, 1)"
                                        " on conflict do nothing"));
         },
         BoxKind::Error,
         QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                        "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ")},
    };
    // Each case builds a fresh SolicitacaoCompra, so no dataset state carries over from the
    // previous case.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The case's material is written before the settings and the row, so the save reads it.
        material(c.material);
        if (c.prepara)
            c.prepara();
        SolicitacaoCompra r;
        abre(r);
        nova(r, c.material.codigo);
        // Adjustments run after nova and replace its defaults.
        c.ajusta(r.Q_Solicitacao_Compra);
        // Number and quantity are captured before the save, to show afterwards that the row kept
        // what was typed and that nothing was written under its number.
        const QVariant numero = r.Q_Solicitacao_Compra.field(QStringLiteral("numero_solicitacao")).value();
        const QVariant quantidade = r.Q_Solicitacao_Compra.field(QStringLiteral("quantidade")).value();
        // The rule's box is scripted before the save and answered Ok. The save must then end in
        // SilentAbort rather than in another error.
        dialogs.expect(c.caixa, DialogResult::Ok, c.mensagem);
        EXPECT_THROW(grava(r), korva::SilentAbort);
        // The refused post leaves the row in Insert, so the user can correct it and save again.
        EXPECT_EQ(r.Q_Solicitacao_Compra.state(), db::DataSetState::Insert);
        EXPECT_EQ(r.Q_Solicitacao_Compra.field(QStringLiteral("quantidade")).value(), quantidade);
        EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra"
                                       " where numero_solicitacao = $1"),
                        {numero}),
                  0);
        // allAnswered shows the scripted box actually appeared, which catches a save refused
        // without it.
        EXPECT_TRUE(dialogs.allAnswered());
        // Undoes settings changed by prepara before the next case. EXPECT failures do not leave
        // the loop, so this line is reached even when a case fails.
        restauraConfiguracao();
    }
}

// The material's own rules: one check for the material field and the save.
// It names the first rule the material breaks, and a family or group whose
// name holds a place marker ("50%3") is named as it is.
TEST_F(RegrasSolicitacao, TheMaterialCheckNamesTheFirstRuleTheMaterialBreaks)
{
    // Family 91 and its inactive group have % markers in their names. Material 9126 in that group
    // shows the message prints the names unchanged instead of filling them in as arguments.
    admin->execScript(QStringLiteral(
        "insert into korva_mat.familia (codigo_familia, nome) values (91, '50%3') on conflict do nothing;"
        "insert into korva_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, codigo_empenho, conta_contabil)"
        "  values (91, 2, 'GRUPO %1', 0, '3.1.01', 4) on conflict do nothing;"
        "insert into korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,"
        "  codigo_unidade_medida, codigo_almoxarifado, codigo_identificacao, aplicacao_direta, data_visto,"
        "  lead_time, estoque_minimo, estoque_maximo)"
        "  values (9126, 'MATERIAL 9126', 91, 2, 'UN', 1, 1, 0, date '2026-01-01', 10, 1, 2)"
        "  on conflict do nothing;"
        "insert into korva_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo,"
        "  ativo) values (9126, 1, 100, 900, 1) on conflict do nothing;"));
    const QString bloqueado = QStringLiteral("Não é possível realizar esta operação com um material bloqueado !");
    const QString naoCompravel = QStringLiteral(
        "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ");
    const QString grupoInativo =
        QStringLiteral("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n");
    // Cases follow the check's precedence. A blocked material is reported as blocked even when it
    // is also not purchasable, and a non-purchasable one is reported as such even in an inactive
    // group.
    const struct
    {
        const char *nome;
        int codigo;
        std::optional<korva::test::MaterialTeste> material; // none: written above, or no such material
        QString mensagem;                                    // empty: it passes
    } casos[] = {
        {"comprável", 9120, korva::test::MaterialTeste{.codigo = 9120}, {}},
        {"inexistente", 9999120, std::nullopt, {}},
        {"bloqueado", 9121, korva::test::MaterialTeste{.codigo = 9121, .bloqueado = true}, bloqueado},
        {"bloqueado e não comprável", 9122,
         korva::test::MaterialTeste{.codigo = 9122, .identificacao = 3, .bloqueado = true}, bloqueado},
        {"não comprável num grupo inativo", 9123,
         korva::test::MaterialTeste{.codigo = 9123, .grupo = 2, .identificacao = 3}, naoCompravel},
        {"grupo inativo", 9124, korva::test::MaterialTeste{.codigo = 9124, .grupo = 2},
         grupoInativo + QStringLiteral("(FAMILIA = 90 - TESTE; GRUPO = 2 - GRUPO INATIVO)")},
        {"família com marcador no nome", 9126, std::nullopt,
         grupoInativo + QStringLiteral("(FAMILIA = 91 - 50%3; GRUPO = 2 - GRUPO %1)")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Material 9999120 is never written and 9126 comes from the script above, so both skip the
        // fixture's material step.
        if (c.material)
            material(*c.material);
        // An empty message means the check must pass, and that includes the unknown code. The save
        // is tried only for the cases that refuse.
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(SolicitacaoCompra::verificaMaterial(c.codigo));
            continue;
        }
        dialogs.expect(BoxKind::Error, DialogResult::Ok, c.mensagem);
        // verificaMaterial is static, so the check runs without a record or an open list.
        EXPECT_THROW(SolicitacaoCompra::verificaMaterial(c.codigo), korva::SilentAbort);
        EXPECT_TRUE(dialogs.allAnswered());

        // The save refuses the same material with the same words.
        SolicitacaoCompra r;
        // The same material through a full save must raise the identical box with the same text.
        abre(r);
        nova(r, c.codigo);
        dialogs.expect(BoxKind::Error, DialogResult::Ok, c.mensagem);
        EXPECT_THROW(grava(r), korva::SilentAbort);
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

// An employee without a cost object of his own cannot bear an account that
// needs one; with one, it becomes the request's.
TEST_F(RegrasSolicitacao, AnAccountWithCostCentreTakesTheUsersOwnCostObject)
{
    // With the unified chart of accounts, a type 2 request's account needs a cost object.
    configura(QStringLiteral("plano_contas_unificado"), 1);
    material({.codigo = 9120});
    {
        SolicitacaoCompra r;
        abre(r);
        // Type 2 comes from nova's third argument. With the cost object cleared, the save must
        // supply it.
        nova(r, 9120, 2);
        r.Q_Solicitacao_Compra.field(QStringLiteral("codigo_objeto_custo_orcamento")).clear();
        grava(r);
        const QVariant numero = r.Q_Solicitacao_Compra.field(QStringLiteral("numero_solicitacao")).value();
        // The number field holds a db::Decimal, converted to a whole number for the lookup. The
        // saved cost object is employee 1's own, 100.
        EXPECT_EQ(coluna(numero.value<db::Decimal>().toLongLong(), "codigo_objeto_custo_orcamento"),
                  QStringLiteral("100"));
    }
    // With employee 1's cost object removed, the same request must be refused.
    admin->exec(QStringLiteral("update korva_rh.funcionario set codigo_objeto_custo = null"
                               " where codigo_funcionario = 1"));
    SolicitacaoCompra r;
    abre(r);
    nova(r, 9120, 2);
    r.Q_Solicitacao_Compra.field(QStringLiteral("codigo_objeto_custo_orcamento")).clear();
    dialogs.expect(BoxKind::Error, DialogResult::Ok,
                   QStringLiteral("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"));
    EXPECT_THROW(grava(r), korva::SilentAbort);
    EXPECT_EQ(r.Q_Solicitacao_Compra.state(), db::DataSetState::Insert);
    // Puts employee 1's cost object back to 100 for the tests that follow. EXPECT failures above
    // do not skip this line.
    admin->exec(QStringLiteral("update korva_rh.funcionario set codigo_objeto_custo = 100"
                               " where codigo_funcionario = 1"));
}

// The identification decides the initial approval; a stock request is
// charged to the group's account and the warehouse's cost object; the unit
// is the material's default one.
TEST_F(RegrasSolicitacao, ApprovalAccountCostObjectAndUnitAreSetWhenSaved)
{
    struct Caso
    {
        int material;
        int identificacao;
        QString aprovado;
        bool comData;
    };
    // Identification 1 saves as approved "S" with today's approval date; identification 2 saves as
    // "P" with no date.
    const Caso casos[] = {{9130, 1, QStringLiteral("S"), true}, {9131, 2, QStringLiteral("P"), false}};
    // Today's date is read from the database as text, so both sides of the data_aprovacao::text
    // comparison come from the server's clock and use the same format.
    const QString hoje = scalar(QStringLiteral("select current_date::text")).toString();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.material);
        material({.codigo = c.material, .identificacao = c.identificacao});
        SolicitacaoCompra r;
        abre(r);
        nova(r, c.material);
        // Whatever was typed, a stock request takes the group's and the warehouse's.
        r.Q_Solicitacao_Compra.field(QStringLiteral("codigo_empenho")).setValue(QStringLiteral("3.1.02"));
        // Account 3.1.02 and cost object 300 are typed only to show that the save replaces them.
        r.Q_Solicitacao_Compra.field(QStringLiteral("codigo_objeto_custo_orcamento")).setValue(300);
        grava(r);
        const qlonglong numero =
            r.Q_Solicitacao_Compra.field(QStringLiteral("numero_solicitacao")).asInteger();
        EXPECT_EQ(coluna(numero, "aprovado"), c.aprovado);
        // A null data_aprovacao reads back as an invalid QVariant, hence the empty QVariant in the
        // pending case.
        EXPECT_EQ(coluna(numero, "data_aprovacao::text"), c.comData ? QVariant(hoje) : QVariant());
        EXPECT_EQ(coluna(numero, "codigo_empenho"), QStringLiteral("1.1.04.01"));
        EXPECT_EQ(coluna(numero, "codigo_objeto_custo_orcamento"), QStringLiteral("200"));
        EXPECT_EQ(coluna(numero, "codigo_objeto_custo"), QStringLiteral("200"));
        EXPECT_EQ(coluna(numero, "codigo_unidade_medida"), QStringLiteral("UN"));
    }

    // With stock accounts per group and company, the company's stock account.
    configura(QStringLiteral("utiliza_grupo_contas"), 1);
    // With the per-group setting on, group 1 of family 90 gets stock account 5 for company 1, and
    // a fresh material 9132 is saved under it.
    admin->exec(QStringLiteral("insert into korva_mat.grupo_conta_contabil (codigo_familia, codigo_grupo,"
                               " codigo_empresa, conta_estoque) values (90, 1, 1, 5) on conflict do nothing"));
    material({.codigo = 9132});
    SolicitacaoCompra r;
    abre(r);
    nova(r, 9132);
    grava(r);
    EXPECT_EQ(coluna(r.Q_Solicitacao_Compra.field(QStringLiteral("numero_solicitacao")).asInteger(),
                     "codigo_empenho"),
              QStringLiteral("1.1.04.02"));
}

// A new request for a material with pending requests asks first; "No" keeps
// it unsaved in edit, "Yes" saves it; changing an existing one never asks.
TEST_F(RegrasSolicitacao, PendingRequestsAskBeforeANewRequestOnly)
{
    material({.codigo = 9140});
    // An existing pending request of 5 units for 9140. Its number is kept so it can be edited
    // later.
    const qlonglong pendente = solicitacao(9140, 5);
    const QString pergunta = QStringLiteral("Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                                            "material. Realmente deseja continuar? ");
    SolicitacaoCompra r;
    abre(r);
    nova(r, 9140);
    // The first save meets the pending-requests question answered No. That aborts the save and
    // leaves the row in Insert.
    dialogs.expect(BoxKind::Confirmation, DialogResult::No, pergunta);
    EXPECT_THROW(grava(r), korva::SilentAbort);
    EXPECT_EQ(r.Q_Solicitacao_Compra.state(), db::DataSetState::Insert);
    // Saving the same row again asks again. Yes lets it through, which gives two rows for the
    // material.
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta);
    grava(r);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.solicitacao_compra where codigo_material = 9140")),
              2);

    // If locate fails on the list as it stands, the list is reopened and searched once more before
    // the test gives up.
    ASSERT_TRUE(r.Q_Solicitacao_Compra.locate({QStringLiteral("numero_solicitacao")}, {pendente}) ||
                (r.Q_Solicitacao_Compra.close(), r.Q_Solicitacao_Compra.open(),
                 r.Q_Solicitacao_Compra.locate({QStringLiteral("numero_solicitacao")}, {pendente})));
    // Editing the existing row and saving it must not ask: no box is scripted before this save.
    r.Q_Solicitacao_Compra.edit();
    r.Q_Solicitacao_Compra.field(QStringLiteral("quantidade")).setValue(6);
    grava(r); // no question
    EXPECT_EQ(coluna(pendente, "quantidade::integer"), QStringLiteral("6"));
}

// A request approved, bound to a purchase process or written off by someone
// else after the screen read it is not changed by the stale screen.
TEST_F(RegrasSolicitacao, AStaleScreenDoesNotOverwriteARequestChangedElsewhere)
{
    struct Caso
    {
        const char *nome;
        QString outraConexao;
    };
    // Each case is a change another connection makes after the screen read the row: approval,
    // binding to process 990500, or write-off.
    const Caso casos[] = {
        {"aprovada", QStringLiteral("update korva_mat.solicitacao_compra set aprovado = 'S',"
                                    " data_aprovacao = current_date where numero_solicitacao = $1")},
        {"em processo", QStringLiteral("update korva_mat.solicitacao_compra set ano_processo = 2026,"
                                       " numero_processo = 990500 where numero_solicitacao = $1")},
        {"baixada", QStringLiteral("update korva_mat.solicitacao_compra set data_baixa = localtimestamp(0),"
                                   " usuario_baixa = 'bruno_lima' where numero_solicitacao = $1")},
    };
    material({.codigo = 9150, .identificacao = 2});
    // Process 990500 is created so the "em processo" update points at a real process.
    admin->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                               " data_abertura, situacao, codigo_usuario, codigo_empresa)"
                               " values (2026, 990500, current_date, 'D', 'ana_souza', 1)"
                               " on conflict do nothing"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new pending request for each case, so every stale edit starts from a 5-unit row that
        // only the other connection touches.
        const qlonglong numero = solicitacao(9150, 5, QStringLiteral("P"));
        SolicitacaoCompra r;
        abre(r);
        ASSERT_TRUE(r.Q_Solicitacao_Compra.locate({QStringLiteral("numero_solicitacao")}, {numero}));
        r.Q_Solicitacao_Compra.edit();
        r.Q_Solicitacao_Compra.field(QStringLiteral("quantidade")).setValue(50);
        // The admin connection changes the row between the screen's read and its save, which makes
        // the screen stale.
        admin->exec(c.outraConexao, {numero});
        dialogs.expect(BoxKind::Error, DialogResult::Ok, SolicitacaoCompra::mensagemTelaDesatualizada());
        db::Database &d = *r.Q_Solicitacao_Compra.database();
        {
            // The guard is left without commit. After applyUpdates throws, the scope ends and no
            // transaction may remain open on the record's database.
            db::TransactionGuard tx(d);
            r.Q_Solicitacao_Compra.post();
            EXPECT_THROW(r.Q_Solicitacao_Compra.applyUpdates(), korva::SilentAbort);
        }
        EXPECT_FALSE(d.inTransaction());
        // The quantity is still 5, so the edit to 50 was not written.
        EXPECT_EQ(coluna(numero, "quantidade::integer"), QStringLiteral("5"));
    }
}

// The nine figures of a material on a small fixture, computed by hand:
// stock movements in two warehouses of company 1 and one of company 2,
// requests in every state, and orders approved, rejected and written off.
TEST_F(RegrasSolicitacao, TheNineFiguresOfAMaterial)
{
    material({.codigo = 9160});
    // Warehouses 2 and 3 join warehouse 1. Stock rows cover the last three months and the current
    // one, and the outflow of 1000 in warehouse 3 must stay out of company 1's figures.
    admin->execScript(QStringLiteral(
        "insert into korva_mat.estoque (codigo_material, codigo_almoxarifado, ativo) values"
        "  (9160, 2, 1), (9160, 3, 1);"
        "insert into korva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo,"
        "  quantidade_saida, saldo) values"
        "  (9160, 1, date_trunc('month', current_date)::date - interval '3 months' + interval '4 days', 30, 500),"
        "  (9160, 1, date_trunc('month', current_date)::date - interval '2 months' + interval '9 days', 60, 440),"
        "  (9160, 1, date_trunc('month', current_date)::date - interval '1 month' + interval '1 day', 90, 350),"
        "  (9160, 1, date_trunc('month', current_date)::date - interval '1 month' + interval '14 days', 15, 335),"
        "  (9160, 1, date_trunc('month', current_date)::date, 5, 330),"
        "  (9160, 2, date_trunc('month', current_date)::date - interval '1 month' + interval '2 days', 10, 40),"
        "  (9160, 3, date_trunc('month', current_date)::date - interval '1 month' + interval '3 days', 1000, 9);"
        "insert into korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, situacao,"
        "  codigo_usuario, codigo_empresa) values (2026, 990601, current_date, 'D', 'ana_souza', 1),"
        "  (2026, 990602, current_date, 'D', 'ana_souza', 1);"
        // Orders: approved and partly received; rejected; written off; another
        // company; the latest price; the order of process 990601; and an order
        // whose own number is 990602 but that belongs to no process.
        "insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_fornecedor,"
        "  codigo_empresa, data_emissao, aprovado, data_baixa, ano_processo, numero_processo) values"
        "  (2026, 990701, 101, 1, current_date - 10, 'S', null, null, null),"
        "  (2026, 990702, 101, 1, current_date - 1, 'N', null, null, null),"
        "  (2026, 990703, 101, 1, current_date - 12, 'S', current_date, null, null),"
        "  (2026, 990704, 101, 2, current_date - 2, 'S', null, null, null),"
        "  (2026, 990705, 101, 1, current_date - 3, 'S', null, null, null),"
        "  (2026, 990706, 101, 1, current_date - 20, null, null, 2026, 990601),"
        "  (2026, 990602, 101, 1, current_date - 30, 'S', null, null, null);"
        "insert into korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material,"
        "  quantidade, quantidade_recebida, valor_unitario) values"
        "  (2026, 990701, 9160, 50, 20, 12.5),"
        "  (2026, 990702, 9160, 99, 0, 99),"
        "  (2026, 990703, 9160, 40, 0, 10),"
        "  (2026, 990704, 9160, 60, 0, 10),"
        "  (2026, 990705, 9160, 1, 1, 13.75),"
        "  (2026, 990706, 9160, 7, 0, 11);"));
    // Request a is today's; the others are older, but for one dated tomorrow.
    const qlonglong a = solicitacao(9160, 12, QStringLiteral("S"));
    solicitacao(9160, 8, QStringLiteral("P"), 1, 1, 1);          // awaiting approval: pending
    solicitacao(9160, 100, QStringLiteral("N"), 1, 1, 1);        // not approved
    solicitacao(9160, 50, QStringLiteral("S"), 2, 3, 1);         // other company
    solicitacao(9160, 3, QStringLiteral("S"), 1, 2, 1);          // other warehouse
    const qlonglong futura = solicitacao(9160, 66, QStringLiteral("S"));
    // comOrdem is bound below to process 990601, which has order 990706, and is left out. semOrdem
    // goes to 990602, which no order belongs to, and still counts.
    const qlonglong comOrdem = solicitacao(9160, 7, QStringLiteral("S"), 1, 1, 1);
    const qlonglong semOrdem = solicitacao(9160, 4, QStringLiteral("S"), 1, 1, 1);
    // noItem is bound to a purchase item below and is left out.
    const qlonglong noItem = solicitacao(9160, 9, QStringLiteral("S"), 1, 1, 1);
    const qlonglong baixada = solicitacao(9160, 5, QStringLiteral("S"), 1, 1, 1);
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set data = localtimestamp(0) + interval '1 day'"
                               " where numero_solicitacao = $1"),
                {futura});
    // Binds both requests in one statement, choosing each one's process by its number.
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set ano_processo = 2026, numero_processo ="
                               " case numero_solicitacao when $1 then 990601 else 990602 end"
                               " where numero_solicitacao in ($1, $2)"),
                {comOrdem, semOrdem});
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set id_item_compra = 1"
                               " where numero_solicitacao = $1"),
                {noItem});
    admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set data_baixa = localtimestamp(0),"
                               " usuario_baixa = 'ana_souza' where numero_solicitacao = $1"),
                {baixada});

    SolicitacaoCompra r;
    abre(r);
    r.Q_Solicitacao_Compra.close();
    r.Q_Solicitacao_Compra.setParam(QStringLiteral("EM_COMPRA"), QStringLiteral("S"));
    r.Q_Solicitacao_Compra.open();
    // Locates request a, the row the figures are read for.
    ASSERT_TRUE(r.Q_Solicitacao_Compra.locate({QStringLiteral("numero_solicitacao")}, {a}));
    // Request a itself is left out; b (8), the request of process 990602,
    // which has no order (4), and the written-off one (5) remain.
    const korva::solicitacao::Indicadores ind = korva::solicitacao::Indicadores::le(r.Q_Solicitacao_Compra);
    // By the fixture: 330 is warehouse 1's current-month balance and 5 its current outflow. 115 is
    // last month's outflow of warehouses 1 and 2 (90 + 15 + 10), and 68,33 is (30 + 60 + 115) / 3.
    // 17 is 8 + 4 + 5. 37 is 50 − 20 from 990701 plus 7 from 990706. 13,75 is the price of 990705,
    // the latest approved order of company 1.
    const std::array<QString, 9> esperado = {
        QStringLiteral("330,00"), QStringLiteral("100,00"), QStringLiteral("900,00"),
        QStringLiteral("5,00"),   QStringLiteral("115,00"), QStringLiteral("68,33"),
        QStringLiteral("17,00"),  QStringLiteral("37,00"),  QStringLiteral("13,75")};
    // Each failure names its column from colunas(), so a mismatch shows which figure differs.
    for (size_t i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(ind.textos[i], esperado[i]) << korva::solicitacao::Indicadores::colunas()[i];
    EXPECT_TRUE(ind.temSolicitacoesPendentes());

    // With write-off in use every such request counts, a itself included and
    // the written-off one as 0: 12 + 8 + 7 + 4.
    configura(QStringLiteral("utiliza_baixa_solicit_compra"), 1);
    // Only the seventh figure is checked, since it is the one the setting changes.
    EXPECT_EQ(korva::solicitacao::Indicadores::le(r.Q_Solicitacao_Compra).textos[6], QStringLiteral("31,00"));

    // A row without material shows zeros and no pending-requests button.
    r.Q_Solicitacao_Compra.insert();
    const korva::solicitacao::Indicadores vazio = korva::solicitacao::Indicadores::le(r.Q_Solicitacao_Compra);
    for (const QString &t : vazio.textos)
        EXPECT_EQ(t, QStringLiteral("0.00"));
    EXPECT_FALSE(vazio.temSolicitacoesPendentes());
    // Cancel drops the empty insert, leaving the list as it was.
    r.Q_Solicitacao_Compra.cancel();
}

} // namespace
