// The payment terms windows driven as a buyer drives them: the list by
// group, a term's instalments typed into the grid, the 100 percent rule when
// leaving, the advance-payment rule, the supplier's checks, the searches,
// deleting, two buyers on one term, and the quotation window's way in.

#include "fixture.h"

#include "db/error.h"
#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "report/TF_Preview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using korva::BoxKind;
using korva::DialogResult;

// Box texts the scripted dialog service must match exactly; the trailing space of
// fornecedorInativo is part of the expected text.
const QString somaIncompleta = QStringLiteral("Soma do percentual das parcelas não atingiu 100%");
const QString fornecedorInativo = QStringLiteral(
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString fornecedorInexistente = QStringLiteral("Fornecedor inexistente ou inativo!");

class Condicoes : public korva::test::CondicoesTeste
{
protected:
    // Opens the detail window for a new term (or the current one) and runs
    // `acao` in it; answers whether the action ran.
    bool novoTermo(std::function<void()> acao)
    {
        bool rodou = false;
        // The action runs while the detail window is up modally. The click below returns only
        // after the window closes, so rodou is false only if the window never appeared.
        korva::test::whenShown(detalhe(), [&] {
            rodou = true;
            acao();
        });
        lista->B_Novo->click();
        return rodou;
    }
    bool alteraTermo(qlonglong id, std::function<void()> acao)
    {
        // localiza re-reads the list first, so a term written through admin can be found.
        if (!localiza(id)) {
            ADD_FAILURE() << "term " << id << " not in the list";
            return false;
        }
        bool rodou = false;
        korva::test::whenShown(detalhe(), [&] {
            rodou = true;
            acao();
        });
        lista->B_Altera->click();
        return rodou;
    }
    qlonglong chave() const
    {
        // For a new term the key is already filled while the term is being inserted, before it is
        // stored.
        return termo().field(QStringLiteral("id_condicao_pagamento_compra")).asInteger();
    }
    QString somaNoBanco(qlonglong id)
    {
        // Read through the admin connection, so it counts only what the window's connection has
        // committed. The coalesce and the numeric(7,2) cast give text such as "100.00", or "0.00"
        // when there are no instalments.
        return escalar(QStringLiteral("select coalesce(sum(percentual_pagamento), 0)::numeric(7,2)"
                                      "  from korva_mat.condicao_pagamento_compra_item"
                                      " where id_condicao_pagamento_compra = $1"),
                       {id})
            .toString();
    }
    QModelIndex celula(const char *campo) const
    {
        korva::QueryModel *m = detalhe().cxGridParcelas->model();
        // The cell of campo on the instalment that is current now, not on a fixed row.
        return m->index(parcelas().currentRow(), m->columnOfField(QString::fromLatin1(campo)));
    }
    // A supplier of our own; `ativa` is its entity's flag.
    void fornecedor(int codigo, int ativa)
    {
        // The entity id is code + 8100, so 901 becomes 9001, inside the range SetUp deletes. The
        // supplier itself is always situacao 'A'; only the entity's ativa varies.
        admin->exec(QStringLiteral("insert into korva_ven.entidade (id_entidade, codigo_entidade, nome,"
                                   " tipo_pessoa, ativa) values ($1, $1, $2, 'J', $3)"),
                    {codigo + 8100, QStringLiteral("ENTIDADE %1").arg(codigo), ativa});
        admin->exec(QStringLiteral("insert into korva_mat.fornecedor (codigo_fornecedor, id_entidade,"
                                   " razao_social, situacao) values ($1, $2, $3, 'A')"),
                    {codigo, codigo + 8100, QStringLiteral("FORNECEDOR %1").arg(codigo)});
    }
};

TEST_F(Condicoes, ListOpensOnTheGlobalTermsAndFollowsTheGroup)
{
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Condições Pagamento"));
    // Globais first, then one entry per supplier that has terms in the demo data.
    ASSERT_EQ(lista->cmbGrupo->count(), 4) << "Globais and the three suppliers with terms";
    EXPECT_EQ(lista->cmbGrupo->currentText(), QStringLiteral("Globais"));
    EXPECT_EQ(lista->grupoSelecionado(), 0);
    // The six demo global terms, and every one must have a null supplier.
    EXPECT_EQ(termo().recordCount(), 6);
    for (int r = 0; r < termo().recordCount(); ++r)
        EXPECT_TRUE(termo().valueAt(r, termo().field(QStringLiteral("codigo_fornecedor")).index()).isNull());

    korva::QueryModel *m = lista->DBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Desconto(%)"));
    ASSERT_TRUE(localiza(6));
    // The discount column shows a comma decimal, so 1.5 appears as "1,50".
    EXPECT_EQ(m->index(termo().currentRow(), 2).data().toString(), QStringLiteral("1,50"));
    korva::test::salvaTela(*lista, QStringLiteral("condicoes_lista"));

    // A double click on a term opens its detail: its header and its
    // instalments as the grid shows them.
    bool abriu = false;
    korva::test::whenShown(detalhe(), [&] {
        abriu = true;
        TF_CondicaoPagamentoCompraDetalhe &d = detalhe();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes Condição Pagamento"));
        EXPECT_EQ(d.edtDescricao->text(), QStringLiteral("ANTECIPADO 50% + 30 DIAS"));
        EXPECT_EQ(d.edtDesconto->text(), QStringLiteral("1,50"));
        korva::QueryModel *p = d.cxGridParcelas->model();
        ASSERT_EQ(p->rowCount(), 2);
        const int percentual = p->columnOfField(QStringLiteral("percentual_pagamento"));
        const int adiantamento = p->columnOfField(QStringLiteral("gerar_adiantamento"));
        EXPECT_EQ(p->index(0, percentual).data().toString(), QStringLiteral("50,00%"));
        EXPECT_EQ(p->index(0, p->columnOfField(QStringLiteral("descricao_forma_pagamento"))).data().toString(),
                  QStringLiteral("ANTECIPADO"));
        EXPECT_EQ(p->index(0, adiantamento).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(p->index(1, adiantamento).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_EQ(p->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Forma Pagamento"));
        korva::test::salvaTela(d, QStringLiteral("condicoes_detalhe"));
        d.B_Sair->click();
        // Leaving must be silent here: the term is unchanged and its instalments sum to 100.
        EXPECT_FALSE(d.isVisible()) << "an unchanged term that closes at 100 percent leaves without a word";
    });
    QAbstractItemView *v = lista->DBGrid1->view();
    const QRect linha = v->visualRect(m->index(termo().currentRow(), 1));
    // The press that starts a double click, then the double click itself.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_TRUE(abriu);

    // The item data is the supplier code. setCurrentIndex alone does not emit activated in Qt, so
    // the test emits it to make the list reload for the group.
    const int moinho = lista->cmbGrupo->findData(101);
    ASSERT_GE(moinho, 0);
    lista->cmbGrupo->setCurrentIndex(moinho);
    emit lista->cmbGrupo->activated(moinho);
    ASSERT_EQ(termo().recordCount(), 1);
    EXPECT_EQ(termo().field(QStringLiteral("descricao")).asString(), QStringLiteral("28/60 DIAS - MOINHO PARANÁ"));
    EXPECT_EQ(termo().field(QStringLiteral("razao_social_fornecedor")).asString(),
              lista->cmbGrupo->currentText());
    EXPECT_TRUE(lista->B_Altera->isEnabled());
}

TEST_F(Condicoes, ImprimePrintsTheListOfTheGroup)
{
    bool mostrou = false;
    korva::test::whenModalShown([&](QWidget *w) {
        auto *preview = qobject_cast<TF_Preview *>(w);
        ASSERT_NE(preview, nullptr);
        mostrou = true;
        // The report is laid out as the window comes up.
        EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->Executed; }, 10000));
        EXPECT_EQ(preview->documentTitle(), QStringLiteral("Listagem Condições Pagamento"));
        const QStringList textos = preview->pageTexts(0);
        for (const char *texto : {"Código", "Descrição", "Desconto(%)", "30/60/90 DIAS", "1,50"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto << " in " << textos.join(u'|').toStdString();
        preview->close();
    });
    ASSERT_TRUE(lista->B_Print->isEnabled());
    lista->B_Print->click();
    EXPECT_TRUE(mostrou);
}

TEST_F(Condicoes, InstalmentsMustAddUpToExactlyOneHundred)
{
    // Percentages are typed with comma decimals, and the stored sums are compared as server text
    // with dots. 33.3333 + 33.3333 + 33.3334 adds to exactly 100. 49.99 stops at 99.99 and 60 + 50
    // reaches 110. Only an exact 100, or no instalments at all, lets the window close.
    const struct
    {
        const char *caso;
        std::vector<std::pair<QString, QString>> parcelas;
        bool fecha;
        const char *soma;
    } casos[] = {
        {"50 + 50", {{"3", "50"}, {"5", "50"}}, true, "100.00"},
        {"50 + 49,99", {{"3", "50"}, {"5", "49,99"}}, false, "99.99"},
        {"no instalments", {}, true, "0.00"},
        {"thirds to four places", {{"3", "33,3333"}, {"5", "33,3333"}, {"6", "33,3334"}}, true, "100.00"},
        {"60 + 50", {{"3", "60"}, {"5", "50"}}, false, "110.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        qlonglong id = 0;
        bool aberta = true;
        ASSERT_TRUE(novoTermo([&] {
            digitaESai(detalhe().edtDescricao, QString::fromLatin1(c.caso), detalhe().edtDesconto);
            for (const auto &[forma, percentual] : c.parcelas)
                incluiParcela(forma, percentual);
            // The refusal box must be scripted before the click, and allAnswered then checks it
            // came.
            if (!c.fecha)
                dialogs.expect(BoxKind::Error, DialogResult::Ok, somaIncompleta);
            detalhe().B_Grava->click();
            id = chave();
            aberta = detalhe().isVisible();
            EXPECT_TRUE(dialogs.allAnswered());
            if (aberta) {
                EXPECT_TRUE(termo().isEditing()) << "the term stays open for changes";
            }
        }));
        // The window stays open exactly when the sum is refused. Either way, the description and
        // the instalments typed are already stored, so 99.99 and 110.00 appear in the database
        // too.
        EXPECT_EQ(aberta, !c.fecha);
        EXPECT_EQ(escalar(QStringLiteral("select descricao from korva_mat.condicao_pagamento_compra"
                                         " where id_condicao_pagamento_compra = $1"),
                          {id}),
                  QString::fromLatin1(c.caso));
        EXPECT_EQ(somaNoBanco(id), QString::fromLatin1(c.soma));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    }
}

TEST_F(Condicoes, EachInstalmentIsStoredWhenPostedAndNoTransactionWaitsForTheBuyer)
{
    ASSERT_TRUE(novoTermo([&] {
        digitaESai(detalhe().edtDescricao, QStringLiteral("GRAVADA A CADA PARCELA"), detalhe().edtDesconto);
        incluiParcela(QStringLiteral("3"), QStringLiteral("50"));
        // The term's key is already known while the first instalment is still being typed.
        const qlonglong id = chave();
        // Typed but not posted yet: nobody else sees it.
        EXPECT_EQ(somaNoBanco(id), QStringLiteral("0.00"));
        EXPECT_EQ(parcelas().state(), db::DataSetState::Insert);
        EXPECT_FALSE(database->inTransaction());
        incluiParcela(QStringLiteral("5"), QStringLiteral("40"));
        // The first was posted by moving on: another connection reads it.
        EXPECT_EQ(somaNoBanco(id), QStringLiteral("50.00"));
        EXPECT_FALSE(database->inTransaction());
        // After posting, the first row has no cached change left to apply later.
        EXPECT_EQ(parcelas().updateStatusAt(0), db::UpdateStatus::Unmodified) << "nothing left in the cache";
        dialogs.expect(BoxKind::Error, DialogResult::Ok, somaIncompleta);
        detalhe().B_Sair->click();
        EXPECT_TRUE(detalhe().isVisible());
        // 50 + 40: the instalment being typed is posted even though leaving is refused.
        EXPECT_EQ(somaNoBanco(id), QStringLiteral("90.00")) << "leaving posts the instalment being typed";
        EXPECT_FALSE(database->inTransaction());
    }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A new term receives its key on insert and shows it in txtCodigo before it is stored. Adding the
// first instalment stores the term and moves it to Edit. The new instalment is tied to the key and
// starts at 0 percent.
TEST_F(Condicoes, ANewTermIsStoredBeforeItsFirstInstalment)
{
    qlonglong id = 0;
    ASSERT_TRUE(novoTermo([&] {
        EXPECT_EQ(termo().state(), db::DataSetState::Insert);
        digitaESai(detalhe().edtDescricao, QStringLiteral("PRIMEIRA PARCELA"), detalhe().edtDesconto);
        id = chave();
        EXPECT_EQ(detalhe().txtCodigo->text(), QString::number(id));
        EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.condicao_pagamento_compra"
                                       " where id_condicao_pagamento_compra = $1"),
                        {id}),
                  0);
        detalhe().B_IncluiParcela->click();
        EXPECT_EQ(escalar(QStringLiteral("select descricao from korva_mat.condicao_pagamento_compra"
                                         " where id_condicao_pagamento_compra = $1"),
                          {id}),
                  QStringLiteral("PRIMEIRA PARCELA"));
        EXPECT_EQ(termo().state(), db::DataSetState::Edit);
        EXPECT_EQ(parcelas().field(QStringLiteral("id_condicao_pagamento_compra")).asInteger(), id);
        EXPECT_EQ(parcelas().field(QStringLiteral("percentual_pagamento")).asString(), QStringLiteral("0"));
        // Leaving without typing anything in the new instalment: it goes, the term stays.
        detalhe().B_Sair->click();
        // Leaving with only an untouched new instalment drops that row without the 100 percent
        // box; the stored term keeps no instalments.
        EXPECT_FALSE(detalhe().isVisible());
    }));
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.condicao_pagamento_compra"
                                   " where id_condicao_pagamento_compra = $1"),
                    {id}),
              1);
    EXPECT_EQ(somaNoBanco(id), QStringLiteral("0.00"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, AMissingSequenceStopsTheNewRowAndLeavesNothingHalfMade)
{
    // Renames a sequence for the object's lifetime and renames it back in the destructor. The
    // database is restored even if an assertion returns early.
    struct Renomeia
    {
        db::Database &admin;
        const char *de, *para;
        Renomeia(db::Database &a, const char *d, const char *p) : admin(a), de(d), para(p)
        {
            admin.execScript(QStringLiteral("alter sequence korva_mat.%1 rename to %2")
                                 .arg(QLatin1String(de), QLatin1String(para)));
        }
        ~Renomeia()
        {
            admin.execScript(QStringLiteral("alter sequence korva_mat.%1 rename to %2")
                                 .arg(QLatin1String(para), QLatin1String(de)));
        }
    };
    const int antes = termo().recordCount();
    {
        Renomeia sumiu(*admin, "sq_condicao_pagamento_compra", "sq_condicao_pagamento_compra_x");
        // Without the term sequence, B_Novo must report exactly one error. The list must not be
        // left inserting and must gain no row.
        lista->B_Novo->click();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), QStringLiteral("Sequence korva_mat.sq_condicao_pagamento_compra não existe!"));
    EXPECT_FALSE(termo().isEditing());
    EXPECT_EQ(termo().recordCount(), antes);

    const qlonglong id = termoDireto(QStringLiteral("SEM SEQUENCIA"), {}, {{3, "100"}});
    ASSERT_TRUE(alteraTermo(id, [&] {
        Renomeia sumiu(*admin, "sq_condicao_pagamento_compra_i", "sq_condicao_pagamento_compra_i_x");
        detalhe().B_IncluiParcela->click();
        // errors accumulates across the test, so the instalment sequence's error is the second
        // one.
        ASSERT_EQ(errors.size(), 2);
        EXPECT_EQ(errors.last(), QStringLiteral("Sequence korva_mat.sq_condicao_pagamento_compra_i não existe!"));
        EXPECT_FALSE(parcelas().isEditing());
        EXPECT_EQ(parcelas().recordCount(), 1);
    }));
}

TEST_F(Condicoes, ADateOnlyForAMethodThatTakesOne)
{
    ASSERT_TRUE(novoTermo([&] {
        digitaESai(detalhe().edtDescricao, QStringLiteral("DATA FIXA"), detalhe().edtDesconto);
        incluiParcela(QStringLiteral("7"), QStringLiteral("60"));
        korva::QueryModel *m = detalhe().cxGridParcelas->model();
        EXPECT_EQ(parcelas().field(QStringLiteral("descricao_forma_pagamento")).asString(), QStringLiteral("DATA FIXA"));
        ASSERT_TRUE(m->flags(celula("data")) & Qt::ItemIsEditable);
        // Eight digits typed as day, month, year give 15 August 2026.
        digitaCelula(QStringLiteral("data"), QStringLiteral("15082026"));
        EXPECT_EQ(parcelas().field(QStringLiteral("data")).asDate(), QDate(2026, 8, 15));

        // Another method without a date clears the one typed before and locks the column.
        digitaCelula(QStringLiteral("codigo_forma_pagamento"), QStringLiteral("3"));
        EXPECT_TRUE(parcelas().field(QStringLiteral("data")).isNull());
        EXPECT_FALSE(m->flags(celula("data")) & Qt::ItemIsEditable);

        // The column follows the instalment the buyer is on.
        digitaCelula(QStringLiteral("codigo_forma_pagamento"), QStringLiteral("7"));
        digitaCelula(QStringLiteral("data"), QStringLiteral("20092026"));
        // The new instalment uses method 3, so the date column is locked on it. Going back to the
        // first row unlocks the column again, showing the date typed there.
        incluiParcela(QStringLiteral("3"), QStringLiteral("40"));
        EXPECT_FALSE(m->flags(celula("data")) & Qt::ItemIsEditable);
        parcelas().first();
        EXPECT_TRUE(m->flags(celula("data")) & Qt::ItemIsEditable);
        EXPECT_EQ(m->index(0, m->columnOfField(QStringLiteral("data"))).data().toString(),
                  QStringLiteral("20/09/2026"));
        // Supplier 105 is typed before saving. The sum is 60 + 40, so Grava closes.
        digitaESai(detalhe().edtFornecedor, QStringLiteral("105"), detalhe().edtDesconto);
        korva::test::salvaTela(detalhe(), QStringLiteral("condicoes_detalhe_novo"));
        detalhe().B_Grava->click();
        EXPECT_FALSE(detalhe().isVisible());
    }));
    // Ordered by instalment key: the first instalment ends as method 7 with its date, the second
    // as method 3 with none.
    EXPECT_EQ(escalar(QStringLiteral("select string_agg(codigo_forma_pagamento || ':' || coalesce(data::text, '-'),"
                                     " ',' order by id_condicao_pagamento_compra_i)"
                                     "  from korva_mat.condicao_pagamento_compra_item i"
                                     "  join korva_mat.condicao_pagamento_compra c using (id_condicao_pagamento_compra)"
                                     " where c.descricao = 'DATA FIXA'")),
              QStringLiteral("7:2026-09-20,3:-"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, AnUnknownMethodIsNamedAndItsDescriptionCleared)
{
    ASSERT_TRUE(novoTermo([&] {
        digitaESai(detalhe().edtDescricao, QStringLiteral("FORMA INEXISTENTE"), detalhe().edtDesconto);
        incluiParcela(QStringLiteral("3"), QStringLiteral("100"));
        EXPECT_EQ(parcelas().field(QStringLiteral("descricao_forma_pagamento")).asString(), QStringLiteral("30 DIAS"));
        dialogs.expect(BoxKind::Warning, DialogResult::Ok, QStringLiteral("Atenção! Forma de Pagamento não cadatrada!"));
        // An unknown code brings the warning, clears the description, and keeps the code typed.
        digitaCelula(QStringLiteral("codigo_forma_pagamento"), QStringLiteral("99"));
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(parcelas().field(QStringLiteral("descricao_forma_pagamento")).isNull());
        EXPECT_EQ(parcelas().field(QStringLiteral("codigo_forma_pagamento")).asString(), QStringLiteral("99"));
    }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, AdvancePaymentOnlyForCash)
{
    const struct
    {
        const char *forma;
        bool aceita;
    } casos[] = {{"1", true}, {"8", true}, {"3", false}, {"7", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma);
        qlonglong id = 0;
        ASSERT_TRUE(novoTermo([&] {
            digitaESai(detalhe().edtDescricao, QStringLiteral("ADIANTAMENTO %1").arg(QLatin1String(c.forma)),
                       detalhe().edtDesconto);
            incluiParcela(QString::fromLatin1(c.forma), QStringLiteral("100"));
            id = chave();
            if (!c.aceita)
                dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                               QStringLiteral("Atenção! Não é permitido selecionar Gerar Adiantamento em "
                                              "Condição de Pagamento diferente de à vista"));
            // The click on the check box: it posts the instalment at once.
            detalhe().cxGridParcelas->model()->setData(celula("gerar_adiantamento"), Qt::Checked,
                                                       Qt::CheckStateRole);
            EXPECT_TRUE(dialogs.allAnswered());
            EXPECT_EQ(parcelas().isEditing(), !c.aceita) << "a refused instalment stays in edit";
            EXPECT_EQ(parcelas().field(QStringLiteral("gerar_adiantamento")).asInteger(), 1);
        }));
        // string_agg over no rows is NULL. A refused case therefore stores no instalment at all,
        // and escalar answers an invalid QVariant.
        EXPECT_EQ(escalar(QStringLiteral("select string_agg(gerar_adiantamento::text, ',')"
                                         "  from korva_mat.condicao_pagamento_compra_item"
                                         " where id_condicao_pagamento_compra = $1"),
                          {id}),
                  c.aceita ? QVariant(QStringLiteral("1")) : QVariant());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, TheSupplierMustBeActive)
{
    // Supplier 901 of entity 9001, whose ativa flag is 0.
    fornecedor(901, 0); // active supplier, deactivated entity
    const struct
    {
        const char *caso;
        QString digitado;
        QString caixa;          // error box expected, empty: none
        QVariant codigo;        // what the term holds afterwards
        QString razao;
        bool focoFica;
    } casos[] = {
        {"an active supplier", QStringLiteral("101"), {}, 101,
         QStringLiteral("MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA"), false},
        {"zero", QStringLiteral("0"), fornecedorInexistente, {}, {}, false},
        {"an unknown code", QStringLiteral("999"), fornecedorInexistente, {}, {}, false},
        {"an inactive supplier", QStringLiteral("119"), fornecedorInexistente, {}, {}, false},
        {"nothing typed", QString(), {}, {}, {}, false},
        {"an active supplier of a deactivated entity", QStringLiteral("901"), fornecedorInativo, 901,
         QStringLiteral("FORNECEDOR 901"), true},
    };
    ASSERT_TRUE(novoTermo([&] {
        TF_CondicaoPagamentoCompraDetalhe &d = detalhe();
        digitaESai(d.edtDescricao, QStringLiteral("FORNECEDOR INATIVO"), d.edtDesconto);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caso);
            if (!c.caixa.isEmpty())
                dialogs.expect(BoxKind::Error, DialogResult::Ok, c.caixa);
            digitaESai(d.edtFornecedor, c.digitado, d.edtDesconto);
            EXPECT_TRUE(dialogs.allAnswered());
            const db::Field &codigo = termo().field(QStringLiteral("codigo_fornecedor"));
            EXPECT_EQ(codigo.isNull() ? QVariant() : QVariant(codigo.asInteger()), c.codigo);
            EXPECT_EQ(termo().field(QStringLiteral("razao_social_fornecedor")).asString(), c.razao);
            EXPECT_EQ(QApplication::focusWidget() == d.edtFornecedor, c.focoFica);
        }
        // Saving while the deactivated entity's supplier is there: refused at the field.
        dialogs.expect(BoxKind::Error, DialogResult::Ok, fornecedorInativo);
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
    }));
    // The refused save stored nothing under this description.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.condicao_pagamento_compra"
                                   " where descricao = 'FORNECEDOR INATIVO'")),
              0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, ASupplierDeactivatedMeanwhileStopsTheSave)
{
    // Supplier 902 starts with an active entity, 9002, and a term is written for it through admin.
    fornecedor(902, 1);
    const qlonglong id = termoDireto(QStringLiteral("DO FORNECEDOR 902"), 902, {{3, "100"}});
    // Localiza re-reads the group box so that supplier 902, which got its term after the list
    // opened, can be found in it.
    const int grupo = [&] {
        lista->B_Localiza->click();
        return lista->cmbGrupo->findData(902);
    }();
    ASSERT_GE(grupo, 0);
    lista->cmbGrupo->setCurrentIndex(grupo);
    emit lista->cmbGrupo->activated(grupo);
    // Deactivated after the list loaded and before the edit, through the other connection.
    admin->exec(QStringLiteral("update korva_ven.entidade set ativa = 0 where id_entidade = 9002"));
    ASSERT_TRUE(alteraTermo(id, [&] {
        digitaESai(detalhe().edtDescricao, QStringLiteral("NOVO NOME"), detalhe().edtDesconto);
        dialogs.expect(BoxKind::Error, DialogResult::Ok, fornecedorInativo);
        detalhe().B_Grava->click();
        EXPECT_TRUE(detalhe().isVisible());
        EXPECT_TRUE(termo().isEditing()) << "the buyer may still correct the term";
    }));
    // The refused save left the stored description as the admin wrote it.
    EXPECT_EQ(escalar(QStringLiteral("select descricao from korva_mat.condicao_pagamento_compra"
                                     " where id_condicao_pagamento_compra = $1"),
                      {id}),
              QStringLiteral("DO FORNECEDOR 902"));
}

TEST_F(Condicoes, SearchesForTheSupplierAndThePaymentMethod)
{
    ASSERT_TRUE(novoTermo([&] {
        TF_CondicaoPagamentoCompraDetalhe &d = detalhe();
        digitaESai(d.edtDescricao, QStringLiteral("PESQUISAS"), d.edtDesconto);
        bool pesquisou = false;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(w);
            ASSERT_NE(p, nullptr);
            pesquisou = true;
            EXPECT_EQ(p->ComboBox2->currentText(), QStringLiteral("Contendo"));
            EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("Código"));
            // Supplier 119 is inactive and must be missing from the search rows, while 104 must be
            // present and is chosen.
            EXPECT_EQ(p->Query.locate({QStringLiteral("Código")}, {119}), false) << "inactive suppliers are not offered";
            ASSERT_TRUE(p->Query.locate({QStringLiteral("Código")}, {104}));
            p->B_OK->click();
        });
        d.edtFornecedor->setFocus();
        QApplication::processEvents();
        // F3 in the supplier field opens the supplier search; OK in it fills the code and the
        // company name.
        QTest::keyClick(d.edtFornecedor, Qt::Key_F3);
        EXPECT_TRUE(pesquisou);
        EXPECT_EQ(termo().field(QStringLiteral("codigo_fornecedor")).asInteger(), 104);
        EXPECT_EQ(d.txtRazaoSocial->text(), QStringLiteral("PLÁSTICOS SUL EMBALAGENS LTDA"));

        d.B_IncluiParcela->click();
        korva::DataGrid *g = d.cxGridParcelas;
        const QModelIndex forma = celula("codigo_forma_pagamento");
        g->view()->setCurrentIndex(forma);
        g->view()->edit(forma);
        QApplication::processEvents();
        // The button is found by object name among the grid's children; it exists only while the
        // cell editor is open.
        auto *reticencias = g->findChild<QToolButton *>(QStringLiteral("EllipsisButton"));
        ASSERT_NE(reticencias, nullptr);
        pesquisou = false;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(w);
            ASSERT_NE(p, nullptr);
            pesquisou = true;
            EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("Descrição"));
            ASSERT_TRUE(p->Query.locate({QStringLiteral("Código")}, {7}));
            p->B_OK->click();
        });
        reticencias->click();
        EXPECT_TRUE(pesquisou);
        g->view()->setFocus(); // the cell editor closes with what it shows
        QApplication::processEvents();
        // Method 7 is chosen in the search; its description follows and its date column unlocks.
        EXPECT_EQ(parcelas().field(QStringLiteral("codigo_forma_pagamento")).asInteger(), 7);
        EXPECT_EQ(parcelas().field(QStringLiteral("descricao_forma_pagamento")).asString(), QStringLiteral("DATA FIXA"));
        EXPECT_TRUE(g->model()->flags(celula("data")) & Qt::ItemIsEditable);
    }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, DeletingAnInstalmentAsksAndStoresAtOnce)
{
    const qlonglong id = termoDireto(QStringLiteral("EXCLUIR PARCELA"), {}, {{3, "50"}, {5, "50"}});
    ASSERT_TRUE(alteraTermo(id, [&] {
        ASSERT_EQ(parcelas().recordCount(), 2);
        // Answering No leaves both rows, and the stored sum stays 100.
        dialogs.expect(BoxKind::Confirmation, DialogResult::No, QStringLiteral("Deseja excluir registro?"));
        detalhe().B_ExcluiParcela->click();
        EXPECT_EQ(parcelas().recordCount(), 2);
        EXPECT_EQ(somaNoBanco(id), QStringLiteral("100.00"));

        parcelas().last();
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
        // Yes on the last row deletes it and stores the deletion at once, without a transaction
        // left open.
        detalhe().B_ExcluiParcela->click();
        EXPECT_EQ(parcelas().recordCount(), 1);
        EXPECT_EQ(somaNoBanco(id), QStringLiteral("50.00"));
        EXPECT_FALSE(database->inTransaction());

        // Ctrl+Del in the grid is the same command.
        incluiParcela(QStringLiteral("6"), QStringLiteral("50"));
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
        detalhe().cxGridParcelas->view()->setFocus();
        // Ctrl+Del in the grid asks the same question and deletes the instalment of method 6 just
        // added.
        QTest::keyClick(detalhe().cxGridParcelas->view(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(parcelas().recordCount(), 1);

        incluiParcela(QStringLiteral("5"), QStringLiteral("50"));
        detalhe().B_Grava->click();
        EXPECT_FALSE(detalhe().isVisible());
    }));
    // Ordered by instalment key: method 3 remains, then the method 5 added last. The sum 50 + 50
    // lets Grava close.
    EXPECT_EQ(escalar(QStringLiteral("select string_agg(codigo_forma_pagamento::text, ','"
                                     " order by id_condicao_pagamento_compra_i)"
                                     "  from korva_mat.condicao_pagamento_compra_item"
                                     " where id_condicao_pagamento_compra = $1"),
                      {id}),
              QStringLiteral("3,5"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// An instalment the database refuses while a caller's transaction is open
// takes back only its own write: the caller's work and transaction stay.
TEST_F(Condicoes, ARefusedInstalmentInsideACallersTransactionKeepsTheCallersWork)
{
    const qlonglong id = termoDireto(QStringLiteral("PARCELA RECUSADA"), {}, {{3, "50"}, {5, "50"}});
    const QString doChamador = QStringLiteral("select count(*) from korva_mat.condicao_pagamento_compra"
                                              " where descricao = 'DO CHAMADOR'");
    ASSERT_TRUE(alteraTermo(id, [&] {
        // Opens a transaction on the window's connection and inserts the caller's row in it before
        // the instalment is posted.
        db::TransactionGuard chamador(*database);
        database->exec(QStringLiteral("insert into korva_mat.condicao_pagamento_compra (descricao, desconto)"
                                      " values ('DO CHAMADOR', 0)"));
        parcelas().first();
        parcelas().edit();
        parcelas().field(QStringLiteral("percentual_pagamento")).setValue(150); // over 100: refused
        EXPECT_THROW(parcelas().post(), db::Error);
        ASSERT_TRUE(database->inTransaction());
        EXPECT_EQ(count(doChamador), 1);
        chamador.commit();
        // Discards the refused edit and the cache, so leaving does not try to post 150 again. The
        // stored instalments stay at 100.
        parcelas().cancel();
        parcelas().cancelUpdates();
        detalhe().B_Sair->click();
        EXPECT_FALSE(detalhe().isVisible());
    }));
    EXPECT_EQ(escalar(doChamador).toLongLong(), 1);
    EXPECT_EQ(somaNoBanco(id), QStringLiteral("100.00"));
}

TEST_F(Condicoes, NovoLeavesOnlyATermThatClosesAtOneHundred)
{
    qlonglong primeiro = 0;
    ASSERT_TRUE(novoTermo([&] {
        digitaESai(detalhe().edtDescricao, QStringLiteral("ANTES DO NOVO"), detalhe().edtDesconto);
        incluiParcela(QStringLiteral("3"), QStringLiteral("50"));
        primeiro = chave();
        // With 50 percent, Novo is refused with the box and the window stays on the same term.
        dialogs.expect(BoxKind::Error, DialogResult::Ok, somaIncompleta);
        detalhe().B_Novo->click();
        EXPECT_EQ(chave(), primeiro) << "still on the same term";
        EXPECT_EQ(parcelas().recordCount(), 1);

        incluiParcela(QStringLiteral("5"), QStringLiteral("50"));
        detalhe().B_Novo->click();
        // At 100 percent, Novo starts a new term with a new key and no instalments. The first term
        // is stored with its sum of 100.
        EXPECT_EQ(termo().state(), db::DataSetState::Insert);
        EXPECT_NE(chave(), primeiro);
        EXPECT_EQ(parcelas().recordCount(), 0) << "the new term starts without instalments";
    }));
    EXPECT_EQ(somaNoBanco(primeiro), QStringLiteral("100.00"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, TwoBuyersOnOneTerm)
{
    const qlonglong id = termoDireto(QStringLiteral("CONCORRENCIA"), {}, {{3, "50"}, {5, "50"}});
    ASSERT_TRUE(alteraTermo(id, [&] {
        // Another buyer changes the term's discount, which this screen changes
        // too, and moves 10 points between the instalments while this screen
        // shows them as they were.
        admin->execScript(QStringLiteral(
            "begin;"
            "update korva_mat.condicao_pagamento_compra set descricao = 'MUDADA PELO OUTRO', desconto = 7"
            " where descricao = 'CONCORRENCIA';"
            "update korva_mat.condicao_pagamento_compra_item set percentual_pagamento ="
            " case codigo_forma_pagamento when 3 then 40 else 60 end"
            " where id_condicao_pagamento_compra = (select id_condicao_pagamento_compra"
            "   from korva_mat.condicao_pagamento_compra where descricao = 'MUDADA PELO OUTRO');"
            "commit;"));
        // Only the discount is changed; focus leaves to the description field.
        digitaESai(detalhe().edtDesconto, QStringLiteral("2"), detalhe().edtDescricao);
        detalhe().B_Grava->click();
        // The save collides with the other buyer's header change. The error names the conflict and
        // the window stays open.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(QStringLiteral("alterado ou excluído por outro usuário")))
            << errors.first().toStdString();
        EXPECT_TRUE(detalhe().isVisible());

        parcelas().first();
        // The first instalment is changed from 50 to 45 over the other buyer's 40.
        digitaCelula(QStringLiteral("percentual_pagamento"), QStringLiteral("45"));
        detalhe().B_IncluiParcela->click(); // moving on posts the change
        ASSERT_EQ(errors.size(), 2);
        EXPECT_TRUE(errors.last().contains(QStringLiteral("alterado ou excluído por outro usuário")));
        // The screen now shows the instalments as stored.
        ASSERT_EQ(parcelas().recordCount(), 2);
        // After the conflict the grid is re-read, so the first instalment shows the stored 40, not
        // the 45 typed.
        EXPECT_EQ(parcelas().field(QStringLiteral("percentual_pagamento")).asString(), QStringLiteral("40"));
        EXPECT_FALSE(database->inTransaction());

        // An instalment the other buyer deleted meanwhile: deleting it here
        // says so and shows what is left.
        admin->exec(QStringLiteral("delete from korva_mat.condicao_pagamento_compra_item"
                                   " where id_condicao_pagamento_compra = $1 and codigo_forma_pagamento = 3"),
                    {id});
        parcelas().first();
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
        detalhe().B_ExcluiParcela->click();
        ASSERT_EQ(errors.size(), 3);
        EXPECT_TRUE(errors.last().contains(QStringLiteral("alterado ou excluído por outro usuário")));
        // Deleting a row that is already gone reports the conflict and re-reads the grid, leaving
        // the 60 instalment with nothing pending.
        ASSERT_EQ(parcelas().recordCount(), 1);
        EXPECT_EQ(parcelas().field(QStringLiteral("percentual_pagamento")).asString(), QStringLiteral("60"));
        EXPECT_FALSE(parcelas().updatesPending());
    }));
    // The other buyer's header and instalments are what is stored; none of this screen's changes
    // got in.
    EXPECT_EQ(escalar(QStringLiteral("select descricao || ' ' || desconto::numeric(5,2)"
                                     "  from korva_mat.condicao_pagamento_compra"
                                     " where id_condicao_pagamento_compra = $1"),
                      {id}),
              QStringLiteral("MUDADA PELO OUTRO 7.00"));
    EXPECT_EQ(escalar(QStringLiteral("select string_agg(percentual_pagamento::numeric(5,0)::text, ','"
                                     " order by codigo_forma_pagamento)"
                                     "  from korva_mat.condicao_pagamento_compra_item"
                                     " where id_condicao_pagamento_compra = $1"),
                      {id}),
              QStringLiteral("60"));
}

TEST_F(Condicoes, AnInstalmentAnotherBuyerAddedKeepsTheTermOpen)
{
    const qlonglong id = termoDireto(QStringLiteral("DUAS JANELAS"), {}, {{3, "50"}});
    ASSERT_TRUE(alteraTermo(id, [&] {
        incluiParcela(QStringLiteral("5"), QStringLiteral("50"));
        // The other buyer completed the term his own way at the same time.
        admin->exec(QStringLiteral("insert into korva_mat.condicao_pagamento_compra_item"
                                   " (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento)"
                                   " values ($1, 6, 50)"),
                    {id});
        dialogs.expect(BoxKind::Error, DialogResult::Ok, somaIncompleta);
        // Grava adds up what is stored, refuses, and re-reads the grid to three rows.
        detalhe().B_Grava->click();
        EXPECT_TRUE(detalhe().isVisible()) << "150 percent stored, whatever this screen added up";
        EXPECT_EQ(parcelas().recordCount(), 3) << "the grid shows what is stored";
        parcelas().last();
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
        detalhe().B_ExcluiParcela->click();
        // After deleting one 50 percent instalment the stored sum is back at 100, and Grava
        // closes.
        detalhe().B_Grava->click();
        EXPECT_FALSE(detalhe().isVisible());
    }));
    EXPECT_EQ(somaNoBanco(id), QStringLiteral("100.00"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, ATermInUseIsNotDeleted)
{
    const int moinho = lista->cmbGrupo->findData(101);
    lista->cmbGrupo->setCurrentIndex(moinho);
    emit lista->cmbGrupo->activated(moinho);
    // The term of supplier 101's group is in use, so deleting it must fail.
    ASSERT_EQ(termo().recordCount(), 1);
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
    lista->B_Exclui->click();
    ASSERT_EQ(errors.size(), 1);
    // The error window shows it as a sentence, not as the server's text.
    const QString frase = escalar(QStringLiteral("select pkg_erro.mensagem_erro($1)"), {errors.first()}).toString();
    EXPECT_TRUE(frase.startsWith(QStringLiteral("A condição de pagamento está em uso")) ||
                frase.startsWith(QStringLiteral("Não é possível excluir ou alterar este registro")))
        << frase.toStdString();
    // After the failure the row is back in the list, and term 7 keeps both its instalments.
    EXPECT_EQ(termo().recordCount(), 1) << "the row is back in the list";
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.condicao_pagamento_compra_item"
                                   " where id_condicao_pagamento_compra = 7")),
              2);

    // A term nobody uses goes with its instalments.
    const qlonglong id = termoDireto(QStringLiteral("SEM USO"), {}, {{3, "100"}});
    lista->cmbGrupo->setCurrentIndex(0);
    emit lista->cmbGrupo->activated(0);
    ASSERT_TRUE(localiza(id));
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja excluir registro?"));
    lista->B_Exclui->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_mat.condicao_pagamento_compra_item"
                                   " where id_condicao_pagamento_compra = $1"),
                    {id}),
              0);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(Condicoes, ASupplierJoinsTheGroupsOnLocaliza)
{
    const int moinho = lista->cmbGrupo->findData(101);
    lista->cmbGrupo->setCurrentIndex(moinho);
    emit lista->cmbGrupo->activated(moinho);
    ASSERT_TRUE(novoTermo([&] {
        // No supplier is typed, so the term is stored global even while the list shows group 101.
        digitaESai(detalhe().edtDescricao, QStringLiteral("CRIADO NO GRUPO"), detalhe().edtDesconto);
        detalhe().B_Grava->click();
        EXPECT_FALSE(detalhe().isVisible());
    }));
    EXPECT_EQ(escalar(QStringLiteral("select coalesce(codigo_fornecedor::text, 'global')"
                                     "  from korva_mat.condicao_pagamento_compra where descricao = 'CRIADO NO GRUPO'")),
              QStringLiteral("global"));
    ASSERT_TRUE(novoTermo([&] {
        digitaESai(detalhe().edtDescricao, QStringLiteral("DO ATACADÃO"), detalhe().edtDesconto);
        digitaESai(detalhe().edtFornecedor, QStringLiteral("113"), detalhe().edtDesconto);
        detalhe().B_Grava->click();
        EXPECT_FALSE(detalhe().isVisible());
    }));
    // The new supplier 113 enters the group box only when Localiza re-reads it. The selected group
    // 101 stays, with its single term.
    EXPECT_EQ(lista->cmbGrupo->findData(113), -1) << "the box is read again only by Localiza";
    lista->B_Localiza->click();
    EXPECT_GE(lista->cmbGrupo->findData(113), 0);
    EXPECT_EQ(lista->grupoSelecionado(), 101) << "the chosen group stays";
    EXPECT_EQ(termo().recordCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Condicoes, TheQuotationWindowOpensTheListModally)
{
    bool abriu = false;
    korva::test::whenModalShown([&](QWidget *w) {
        auto *janela = qobject_cast<TF_CondicaoPagamentoCompra *>(w);
        ASSERT_NE(janela, nullptr);
        abriu = true;
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Condições Pagamento"));
        EXPECT_EQ(janela->MainTable.recordCount(), 6);
        janela->B_Sair->click();
    });
    QWidget dono;
    // Opens the list modally as a child of dono. The hook checks it shows the six global terms and
    // closes it. Afterwards no list window is left under dono.
    korva::AbreCondicaoPagamentoCompra(&dono);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(dono.findChildren<TF_CondicaoPagamentoCompra *>().size(), 0) << "released when closed";
}

TEST_F(Condicoes, SpeaksSpanishAndEnglish)
{
    const struct
    {
        const char *arquivo, *lista, *detalhe, *globais, *parcelas, *soma;
    } idiomas[] = {
        {":/i18n/finance_es.qm", "Condiciones de Pago", "Detalles de la Condición de Pago", "Globales", "Cuotas",
         "¡La suma de los porcentajes de las cuotas no llegó al 100%!"},
        {":/i18n/finance_en.qm", "Payment Terms", "Payment Term Details", "Global", "Instalments",
         "The instalments' percentages do not add up to 100%"},
    };
    TF_CondicaoPagamentoCompraDetalhe &d = detalhe();
    for (const auto &idioma : idiomas) {
        SCOPED_TRACE(idioma.arquivo);
        // The translation is loaded from resources and installed. processEvents delivers the
        // language change to both windows, the detail one included, although it is not shown.
        QTranslator tradutor;
        ASSERT_TRUE(tradutor.load(QString::fromLatin1(idioma.arquivo)));
        QCoreApplication::installTranslator(&tradutor);
        QCoreApplication::processEvents();
        EXPECT_EQ(lista->windowTitle(), QString::fromUtf8(idioma.lista));
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(idioma.detalhe));
        EXPECT_EQ(d.gbParcelas->title(), QString::fromUtf8(idioma.parcelas));
        EXPECT_EQ(TF_CondicaoPagamentoCompraDetalhe::tr("Soma do percentual das parcelas não atingiu 100%"),
                  QString::fromUtf8(idioma.soma));
        EXPECT_EQ(lista->cmbGrupo->itemText(0), QString::fromUtf8(idioma.globais));
        // Screenshot named from the file's base name, such as finance_es_lista.png.
        korva::test::salvaTela(*lista, QFileInfo(QString::fromLatin1(idioma.arquivo)).baseName() +
                                           QStringLiteral("_lista.png"));
        // Removing the translator must bring the Portuguese texts back, which the checks after the
        // loop confirm.
        QCoreApplication::removeTranslator(&tradutor);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Condições Pagamento"));
    EXPECT_EQ(lista->cmbGrupo->itemText(0), QStringLiteral("Globais"));
}

class CondicoesSemDireito : public Condicoes
{
protected:
    // This buyer lacks the rights to insert and delete payment terms.
    QString user() const override { return QStringLiteral("bruno_lima"); }
};

TEST_F(CondicoesSemDireito, NoInsertNorDeleteForABuyerWithoutTheRights)
{
    // The program of the payment terms, where this buyer may only change terms.
    database->exec(QStringLiteral("select pkg_korva.set_programa(7408)"));
    // A second list window is built after the program is set; the fixture's own list was built
    // before it. Only Altera may stay enabled in it.
    TF_CondicaoPagamentoCompra outra;
    outra.show();
    QApplication::processEvents();
    ASSERT_GT(outra.MainTable.recordCount(), 0);
    EXPECT_FALSE(outra.B_Novo->isEnabled());
    EXPECT_FALSE(outra.B_Exclui->isEnabled());
    EXPECT_FALSE(outra.Exclui1->isEnabled());
    EXPECT_TRUE(outra.B_Altera->isEnabled());
    EXPECT_EQ(outra.B_Altera->text(), QStringLiteral("&Altera"));
}

} // namespace
