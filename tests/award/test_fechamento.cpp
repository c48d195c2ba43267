// The closing window driven as a buyer drives it, on orders the stored
// routines generated: moving an instalment's due date within the company's
// tolerance (and to a working day), choosing its payment data, releasing the
// orders for approval with instalments that must match each order's total,
// and undoing the closing while it still can be undone. The rules without a
// database (tolerance, payment data, the tab's order) are checked alone.

#include "quotation/desk/FechamentoCotacao.h"
#include "award/U_CotacaoCompraDetalheFechamento.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "modal.h"
#include "session/U_KORVA.h"

#include "compra.h"
#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// Declared in the global namespace, QString's own, so argument-dependent lookup lets googletest
// print QString values quoted in failure messages instead of as raw bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::award::DadosPagamento;
using korva::award::ToleranciaPrazo;
using korva::awardtest::Compra;
using korva::awardtest::executa;
using korva::awardtest::Oferta;
using korva::awardtest::valor;

// The parse result is dereferenced without a check, so it is given only the literal decimals of
// these tests.
db::Decimal dec(const char *s) { return *db::Decimal::parse(std::string_view(s)); }

// ---- rules without a database --------------------------------------------------------

TEST(ToleranciaPrazo, DaysOrAShareOfTheAverageTermBoundTheDeviation)
{
    // Each case is a tolerance kind and value, an average term in days, a deviation in days and
    // whether it must be accepted.
    const struct
    {
        const char *tipo;
        const char *valor;
        const char *media;
        long long desvio;
        bool aceita;
    } casos[] = {
        {"D", "5", "30", 5, true},   // exactly the tolerance
        {"D", "5", "30", 6, false},  // one day more
        {"D", "5", "30", -5, true},  // earlier counts the same
        {"D", "5", "30", -6, false},
        {"P", "10", "30", 3, true},  // 10 % of 30 days = 3
        {"P", "10", "30", 4, false},
        {"P", "10", "45", 4, true},  // 4.5 days: 4 fits, 5 does not
        {"P", "10", "45", 5, false},
        {"", "10", "30", 3, true},   // anything but 'D' is a percentage
        {"", "10", "30", 4, false},
        {"D", "0", "30", 0, true},   // no tolerance: only the standard date
        {"D", "0", "30", 1, false},
    };
    // A case such as {"P", "10", "45", 4}: 10 % of 45 is 4.5 days, so a deviation of 4 is accepted
    // and 5 refused; the trace names the case on failure.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.valor + " media " + c.media + " desvio " + std::to_string(c.desvio));
        const ToleranciaPrazo t{QString::fromLatin1(c.tipo), dec(c.valor)};
        EXPECT_EQ(t.aceita(c.desvio, dec(c.media)), c.aceita);
    }
}

TEST(DadosPagamento, ACreditNeedsTheAccountOrThePixKeyABankSlipNothing)
{
    const struct
    {
        DadosPagamento d;
        bool incompleto;
    } casos[] = {
        {{"C", "1", "", "", "341", "0123", "45678", "9"}, false},
        {{"C", "1", "", "", "341", "0123", "45678", " "}, true}, // the digit is blank
        {{"C", "1", "", "", "", "0123", "45678", "9"}, true},
        {{"C", "2", "", "", "341", "", "45678", "9"}, true},
        {{"C", "3", "01", "11222333000144", "", "", "", ""}, false}, // PIX with its key
        {{"C", "3", "01", "  ", "", "", "", ""}, true},             // PIX without the key
        {{"C", "3", "05", "", "", "", "", ""}, false},              // a random key is not kept here
        {{"B", "", "", "", "", "", "", ""}, false},                 // bank slip
    };
    // The index is the trace, so a failure names which row of the table broke.
    int i = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(korva::award::dadosPagamentoIncompletos(c.d), c.incompleto);
    }
}

TEST(OrdemDaAba, TheTabTextNamesYearAndNumber)
{
    // The tab text "year/number" becomes two integers; a missing number or an empty text gives
    // valida false.
    const auto o = korva::award::ordemDaAba(QStringLiteral("2026/1234"));
    EXPECT_TRUE(o.valida);
    EXPECT_EQ(o.ano, 2026);
    EXPECT_EQ(o.numero, 1234);
    EXPECT_FALSE(korva::award::ordemDaAba(QStringLiteral("2026/")).valida);
    EXPECT_FALSE(korva::award::ordemDaAba(QString()).valida);
}

// ---- the window ------------------------------------------------------------------------

// A change of the shared test database that is undone when the test ends.
class Desfaz
{
public:
    // Runs `faz` at once and `desfaz` in the destructor, so the shared database is restored even
    // when an ASSERT leaves the test early.
    Desfaz(PGconn *c, const QString &faz, const QString &desfaz) : m_c(c), m_desfaz(desfaz) { executa(c, faz); }
    ~Desfaz() { executa(m_c, m_desfaz); }

private:
    PGconn *m_c;
    QString m_desfaz;
};

class Fechamento : public korva::test::WindowTest
{
protected:
    // The window's session runs as the buyer, the same user the stored routines are called with.
    QString user() const override { return QStringLiteral("ana_souza"); }

    // Each test starts from a purchase whose winners are decided and whose two orders, one per
    // supplier, are generated but not yet released.
    void SetUp() override
    {
        WindowTest::SetUp();
        compra = std::make_unique<Compra>();
        // The mill sells the flour on 30/60 days, the wholesaler the corn meal on 30.
        compra->participante(101, QStringLiteral("E"), {{1001, QStringLiteral("100"), QStringLiteral("2.57")}},
                             QStringLiteral("4"));
        compra->participante(113, QStringLiteral("I"), {{1002, QStringLiteral("10"), QStringLiteral("3.333")}});
        compra->solicitacao(1001, QStringLiteral("100"));
        compra->solicitacao(1002, QStringLiteral("10"));
        ana = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
        executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(%1, current_date, 'N')").arg(compra->id));
        executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(%1, %2)").arg(compra->ano, compra->numero));
    }

    // The window is destroyed first, then the buyer's connection, then the purchase, and only then
    // the base fixture.
    void TearDown() override
    {
        janela.reset();
        PQfinish(ana);
        compra.reset();
        WindowTest::TearDown();
    }

    // Every check query runs on the purchase's admin connection.
    QString sql(const QString &texto) { return valor(compra->admin(), texto); }

    // Orders read "year/number" joined by "; " in number order; after an undo the test expects
    // this to be empty.
    QString ordens()
    {
        return sql(QStringLiteral("SELECT string_agg(ano_ordem_compra || '/' || numero_ordem_compra, '; '"
                                  " ORDER BY numero_ordem_compra) FROM korva_mat.ordem_compra"
                                  " WHERE ano_processo = %1 AND numero_processo = %2")
                       .arg(compra->ano, compra->numero));
    }

    // Each call builds a fresh window, replacing and deleting any earlier one, and passes the
    // process and its order list split back on "; ".
    TF_CotacaoCompraDetalheFechamento &abre()
    {
        janela = std::make_unique<TF_CotacaoCompraDetalheFechamento>();
        janela->anoProcesso = compra->ano.toLongLong();
        janela->numeroProcesso = compra->numero.toLongLong();
        janela->processoCompra = compra->processo();
        janela->setOrdens(ordens().split(QStringLiteral("; ")));
        janela->show();
        QApplication::setActiveWindow(janela.get());
        return *janela;
    }

    // The mill's instalments as stored: "dd/mm/yyyy=value" by due date.
    QString parcelas(int fornecedor = 101)
    {
        // Instalments of supplier 101 by default, e.g. "05/10/2026=128.50 04/11/2026=128.50",
        // ordered by due date.
        return sql(QStringLiteral("SELECT string_agg(to_char(data_vencimento, 'DD/MM/YYYY') || '=' || valor_parcela,"
                                  " ' ' ORDER BY data_vencimento) FROM korva_mat.pagamento_compra"
                                  " WHERE ano_processo = %1 AND numero_processo = %2 AND codigo_fornecedor = %3")
                       .arg(compra->ano, compra->numero)
                       .arg(fornecedor));
    }

    // Opens the editor on the current instalment, types a due date and presses OK;
    // `depois` runs while the editor is still up (it stays up when refused).
    void alteraVencimento(const QString &data, std::function<void(QWidget *)> depois = {})
    {
        // Registered before B_AlteraServico is clicked, because that click opens the editor
        // modally and only returns once it closes.
        bool viu = false;
        korva::test::whenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TF_CotacaoCompraDetalheFechamentoCondicao *>(w);
            ASSERT_NE(editor, nullptr);
            viu = true;
            // Typed over the date, as a buyer types it.
            editor->edtVencimento->setFocus();
            editor->edtVencimento->selectAll();
            // Slashes are stripped before typing, so "05/09/2026" is typed as "05092026".
            QTest::keyClicks(editor->edtVencimento, QString(data).remove(u'/'));
            editor->B_OK->click();
            // `depois` receives nullptr when OK closed the editor, and the editor itself when the
            // save was refused.
            if (depois)
                depois(editor->isVisible() ? editor : nullptr);
        });
        janela->B_AlteraServico->click();
        // False means no modal editor appeared at all.
        EXPECT_TRUE(viu);
    }

    // The standard due date of the mill's first instalment, moved by `dias`.
    QString padraoMais(int dias)
    {
        // The earliest stored due date plus `dias`; 6 is one day beyond a 5-day tolerance, 5
        // exactly on it.
        return sql(QStringLiteral("SELECT to_char(min(data_vencimento) + %1, 'DD/MM/YYYY') FROM"
                                  " korva_mat.pagamento_compra WHERE ano_processo = %2 AND numero_processo = %3"
                                  " AND codigo_fornecedor = 101")
                       .arg(dias)
                       .arg(compra->ano, compra->numero));
    }

    // Created in SetUp and reset in TearDown after the window.
    std::unique_ptr<Compra> compra;
    // Set by abre; reset in TearDown before the connection closes.
    std::unique_ptr<TF_CotacaoCompraDetalheFechamento> janela;
    PGconn *ana = nullptr;
};

TEST_F(Fechamento, OneTabPerOrderShowsItsSupplierLinesAmountsAndInstalments)
{
    TF_CotacaoCompraDetalheFechamento &w = abre();
    // One tab per generated order: the mill's first, the wholesaler's second.
    ASSERT_EQ(w.tabOC->count(), 2);
    EXPECT_EQ(w.tabOC->currentIndex(), 0);
    EXPECT_EQ(w.Q_OrdemCompra.field(QStringLiteral("fornecedor")).asString().left(6), QStringLiteral("101 - "));
    EXPECT_EQ(w.Q_Materiais.recordCount(), 1);
    // 100 × 2.57 and two instalments of half.
    EXPECT_EQ(w.Q_OrdemCompra.field(QStringLiteral("total_ordem")).displayText(), QStringLiteral("257,00"));
    EXPECT_EQ(w.Q_CondicaoPagamento.recordCount(), 2);
    // The average term of 30 and 60 days is 45.
    EXPECT_EQ(w.Q_CondicaoPagamento.field(QStringLiteral("MEDIA")).asDecimal(), dec("45"));
    w.tabOC->setCurrentIndex(1);
    EXPECT_EQ(w.Q_OrdemCompra.field(QStringLiteral("fornecedor")).asString().left(6), QStringLiteral("113 - "));
    // 10 × 3.333 = 33.33 on one instalment.
    EXPECT_EQ(w.Q_OrdemCompra.field(QStringLiteral("total_ordem")).displayText(), QStringLiteral("33,33"));
    EXPECT_TRUE(w.btnEnviarParaAprovacao->isEnabled());
    EXPECT_TRUE(w.B_AlteraServico->isEnabled());
    EXPECT_TRUE(w.btnDesfazerFechamento->isEnabled());
}

// Days mode, 5 days: exactly the tolerance is saved (on a working day), one
// day more is refused with the editor left open on the typed date.
TEST_F(Fechamento, AnInstalmentMovesByTheToleranceAndNoFurther)
{
    // Both statements set days mode with 5 days, the value the other tests restore.
    Desfaz parametro(compra->admin(),
                     QStringLiteral("UPDATE korva_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'D',"
                                    " valor_tolerancia_prazo_pagto = 5 WHERE codigo_empresa = 1"),
                     QStringLiteral("UPDATE korva_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'D',"
                                    " valor_tolerancia_prazo_pagto = 5 WHERE codigo_empresa = 1"));
    abre();
    const QString antes = parcelas();
    // One day past the tolerance, so the warning queued next must be raised and the save refused.
    const QString longe = padraoMais(6);
    // Expected dialogs and their answers are queued before the action that raises them.
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
                                  "parametrizado (5 dias) nos parâmetros de Compra."));
    QString digitada;
    // The editor must still be open after the refusal, and its field must still hold the date that
    // was typed.
    alteraVencimento(longe, [&](QWidget *editor) {
        ASSERT_NE(editor, nullptr) << "the refused save closed the editor";
        digitada = static_cast<TF_CotacaoCompraDetalheFechamentoCondicao *>(editor)->edtVencimento->text();
    });
    EXPECT_EQ(digitada, longe);
    // Nothing was written: the instalments read the same as before the attempt.
    EXPECT_EQ(parcelas(), antes);

    // Exactly on the tolerance, so this save goes through with no dialog.
    const QString limite = padraoMais(5);
    alteraVencimento(limite);
    EXPECT_TRUE(dialogs.allAnswered());
    // The database's own working-day shift gives the stored date; contains() is used because the
    // mill has two instalments.
    const QString esperado = sql(QStringLiteral("SELECT to_char(pkg_financeiro.vencimento_prorrogado(1,"
                                                " to_date('%1', 'DD/MM/YYYY')), 'DD/MM/YYYY')")
                                     .arg(limite));
    EXPECT_TRUE(parcelas().contains(esperado + u'=')) << parcelas().toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Percentage mode: 10 % of the average term; the flour's instalments
// average 45 days (30 and 60), the corn meal's 30, so 3 days there.
TEST_F(Fechamento, InPercentageModeTheLimitIsAShareOfTheAverageTerm)
{
    // Percentage mode at 10 %; the restore puts back days mode with 5.
    Desfaz parametro(compra->admin(),
                     QStringLiteral("UPDATE korva_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'P',"
                                    " valor_tolerancia_prazo_pagto = 10 WHERE codigo_empresa = 1"),
                     QStringLiteral("UPDATE korva_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'D',"
                                    " valor_tolerancia_prazo_pagto = 5 WHERE codigo_empresa = 1"));
    TF_CotacaoCompraDetalheFechamento &w = abre();
    // Tab 1 is the wholesaler: one instalment, 30 days average, so 10 % allows 3 days.
    w.tabOC->setCurrentIndex(1);
    const QString padrao = sql(QStringLiteral("SELECT to_char(data_vencimento, 'DD/MM/YYYY') FROM"
                                              " korva_mat.pagamento_compra WHERE ano_processo = %1"
                                              " AND numero_processo = %2 AND codigo_fornecedor = 113")
                                   .arg(compra->ano, compra->numero));
    const QDate d = QDate::fromString(padrao, QStringLiteral("dd/MM/yyyy"));
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
                                  "parametrizado (10 %) nos parâmetros de Compra."));
    // Four days earlier exceeds the 3 allowed; the refused editor is cancelled so the next attempt
    // starts clean.
    alteraVencimento(d.addDays(-4).toString(QStringLiteral("dd/MM/yyyy")), [](QWidget *editor) {
        ASSERT_NE(editor, nullptr);
        static_cast<TF_CotacaoCompraDetalheFechamentoCondicao *>(editor)->B_Cancela->click();
    });
    // Three days earlier is exactly the limit and is saved.
    alteraVencimento(d.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(dialogs.allAnswered());
    const QString esperado = sql(QStringLiteral("SELECT to_char(pkg_financeiro.vencimento_prorrogado(1,"
                                                " to_date('%1', 'DD/MM/YYYY') - 3), 'DD/MM/YYYY')")
                                     .arg(padrao));
    // A single instalment, so the whole stored text must match, with its amount unchanged.
    EXPECT_EQ(parcelas(113), esperado + QStringLiteral("=33.33"));
}

// A due date typed on a weekend or a holiday is saved on the next working
// day of the company (Curitiba: 7 September national, 8 September the city's).
TEST_F(Fechamento, ADueDateOnAWeekendOrAHolidayMovesToTheNextWorkingDay)
{
    // A tolerance of 9999 keeps every typed date within range, so only the working-day shift
    // decides what is stored.
    Desfaz parametro(compra->admin(),
                     QStringLiteral("UPDATE korva_mat.parametro_materiais SET valor_tolerancia_prazo_pagto = 9999"
                                    " WHERE codigo_empresa = 1"),
                     QStringLiteral("UPDATE korva_mat.parametro_materiais SET valor_tolerancia_prazo_pagto = 5"
                                    " WHERE codigo_empresa = 1"));
    TF_CotacaoCompraDetalheFechamento &w = abre();
    w.tabOC->setCurrentIndex(1); // one instalment
    const struct
    {
        const char *digitada;
        const char *gravada;
    } casos[] = {
        {"05/09/2026", "09/09/2026"}, // Saturday, then Monday and Tuesday are holidays
        {"07/09/2026", "09/09/2026"}, // a holiday
        {"04/09/2026", "04/09/2026"}, // the Friday before the holidays stays
        {"19/12/2026", "21/12/2026"}, // Saturday
    };
    // Each case retypes the same single instalment, and the stored date is read back after each
    // one.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitada);
        alteraVencimento(QString::fromLatin1(c.digitada));
        EXPECT_EQ(parcelas(113), QString::fromLatin1(c.gravada) + QStringLiteral("=33.33"));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Fechamento, ReleaseIsRefusedWhileAnOrdersInstalmentsMissItsTotalByACent)
{
    // The wholesaler's only instalment one cent over its order's 33.33.
    executa(compra->admin(), QStringLiteral("UPDATE korva_mat.pagamento_compra SET valor_parcela = 33.34"
                                            " WHERE ano_processo = %1 AND numero_processo = %2"
                                            " AND codigo_fornecedor = 113")
                                 .arg(compra->ano, compra->numero));
    TF_CotacaoCompraDetalheFechamento &w = abre();
    // The order as "year/number", the form the warning names it in.
    const QString ordem113 = compra->ano + u'/' + compra->ordemDe(113);
    // The confirmation is answered Yes, then the warning must report 33,34 against 33,33.
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da "
                                  "compra, total das parcelas (33,34), total da compra (33,33).")
                       .arg(ordem113));
    w.btnEnviarParaAprovacao->click();
    EXPECT_TRUE(dialogs.allAnswered());
    // The window moves to the tab of the order whose totals differ.
    EXPECT_EQ(w.tabOC->currentIndex(), 1); // the order at fault is shown
    // The process keeps situation "D" after the refused release.
    EXPECT_EQ(sql(QStringLiteral("SELECT situacao FROM korva_mat.processo_compra WHERE ano_processo = %1"
                                 " AND numero_processo = %2")
                      .arg(compra->ano, compra->numero)),
              QStringLiteral("D"));

    // Corrected to the cent, the release goes through and the window closes.
    executa(compra->admin(), QStringLiteral("UPDATE korva_mat.pagamento_compra SET valor_parcela = 33.33"
                                            " WHERE ano_processo = %1 AND numero_processo = %2"
                                            " AND codigo_fornecedor = 113")
                                 .arg(compra->ano, compra->numero));
    // Once the totals match, only the confirmation appears.
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
    w.btnEnviarParaAprovacao->click();
    EXPECT_TRUE(dialogs.allAnswered());
    // The release closes the window and leaves the process in situation "E".
    EXPECT_EQ(w.resultado(), TF_CotacaoCompraDetalheFechamento::Resultado::Liberado);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sql(QStringLiteral("SELECT situacao FROM korva_mat.processo_compra WHERE ano_processo = %1"
                                 " AND numero_processo = %2")
                      .arg(compra->ano, compra->numero)),
              QStringLiteral("E"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Fechamento, UndoDeletesEveryOrderAndWritesOneAuditEntryNamingThem)
{
    // Audited as in the program, where the list window came first.
    const bool auditava = korva::AuditoriaLiberada;
    // The global is forced on and the local struct puts the old value back on scope exit, even
    // when an ASSERT returns early.
    korva::AuditoriaLiberada = true;
    struct Volta
    {
        bool v;
        ~Volta() { korva::AuditoriaLiberada = v; }
    } volta{auditava};
    const QString tinha = ordens();
    // The log count before the undo, so exactly one new row can be checked.
    const QString antes = sql(QStringLiteral("SELECT count(*) FROM korva.log_korva"));
    TF_CotacaoCompraDetalheFechamento &w = abre();
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes,
                   QStringLiteral("Este processo, cancelará as ordens de compra que foram liberadas para aprovação, "
                                  "deseja continuar ?"));
    w.btnDesfazerFechamento->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(w.resultado(), TF_CotacaoCompraDetalheFechamento::Resultado::Desfeito);
    // Undo removes every order of the process, and with them the mill's instalments.
    EXPECT_EQ(ordens(), QString());
    EXPECT_EQ(parcelas(), QString());
    // The note holds the process and the order list as it read before the undo, separated by a
    // carriage return.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM korva.log_korva WHERE observacao = '%1'")
                      .arg(QStringLiteral("Reaberto a cotaçao do Processo de Compra: %1.\rExcluída as ordens de compra: %2")
                               .arg(compra->processo(), tinha))),
              QStringLiteral("1"));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM korva.log_korva")).toInt(), antes.toInt() + 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Once an order is approved the closing can no longer be undone: the button
// is not offered, and a screen that still offered it deletes nothing.
TEST_F(Fechamento, UndoAfterAnOrdersApprovalIsRefusedWithNothingDeleted)
{
    TF_CotacaoCompraDetalheFechamento &w = abre();
    EXPECT_TRUE(w.btnDesfazerFechamento->isEnabled());
    const QString tinha = ordens();
    const QString ordem101 = compra->ano + u'/' + compra->ordemDe(101);
    // Approved after the window was opened, so this window still offers the undo.
    executa(compra->admin(), QStringLiteral("UPDATE korva_mat.ordem_compra SET aprovado = 'S' WHERE ano_processo = %1"
                                            " AND numero_processo = %2 AND codigo_fornecedor = 101")
                                 .arg(compra->ano, compra->numero));
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
    // The refusal comes back as a single error naming the approved order, e.g. "a Ordem de Compra
    // 2026/1234 já foi aprovada".
    w.btnDesfazerFechamento->click(); // the screen read before the approval
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("a Ordem de Compra %1 já foi aprovada").arg(ordem101)))
        << errors.first().toStdString();
    // No result is set, and both the orders and the instalments remain.
    EXPECT_EQ(w.resultado(), TF_CotacaoCompraDetalheFechamento::Resultado::Nenhum);
    EXPECT_EQ(ordens(), tinha);
    EXPECT_NE(parcelas(), QString());

    // A window opened after the approval reads it and does not enable the undo.
    janela.reset();
    TF_CotacaoCompraDetalheFechamento &outra = abre();
    EXPECT_FALSE(outra.btnDesfazerFechamento->isEnabled());
}

// The payment data of an instalment come from the supplier's preferences;
// one with the account digit missing is refused and clears the instalment's.
TEST_F(Fechamento, PaymentDataAreTakenOnlyWhenComplete)
{
    // A transfer preference for entity 1001 with no account digit, removed when the test ends.
    Desfaz incompleta(compra->admin(),
                      QStringLiteral("INSERT INTO korva_fin.dados_pagamento_entidade (id_entidade, sequencial,"
                                     " forma_pagamento, forma_lancamento, codigo_banco, agencia, conta, tipo_conta)"
                                     " VALUES (1001, 9, 'CONTA SEM DÍGITO', 'C', '237', '0001', '777', 1)"),
                      QStringLiteral("DELETE FROM korva_fin.dados_pagamento_entidade WHERE id_entidade = 1001"
                                     " AND sequencial = 9"));
    TF_CotacaoCompraDetalheFechamento &w = abre();
    // Each call registers the handler before SpB_FormaPagamento is clicked, since that click opens
    // the search modally; it locates the row by "Forma Pagamento" and confirms with OK.
    auto escolhe = [&](const QString &forma) {
        korva::test::whenModalShown([forma](QWidget *p) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal *>(p);
            ASSERT_NE(pesquisa, nullptr);
            ASSERT_TRUE(pesquisa->Query.locate({QStringLiteral("Forma Pagamento")}, {forma}));
            pesquisa->findChild<QPushButton *>(QStringLiteral("B_OK"))->click();
        });
    };
    bool viu = false;
    korva::test::whenModalShown([&](QWidget *e) {
        auto *editor = qobject_cast<TF_CotacaoCompraDetalheFechamentoCondicao *>(e);
        ASSERT_NE(editor, nullptr);
        viu = true;
        EXPECT_TRUE(editor->SpB_FormaPagamento->isVisibleTo(editor)); // the company validates payments
        escolhe(QStringLiteral("CONTA SEM DÍGITO"));
        // Queued before the click that makes the editor reject the incomplete preference.
        dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                       QStringLiteral("Não é possível utilizar essa Forma de Pagamento porque o Fornecedor 101 está "
                                      "com a Preferência de Pagamento e Dados Bancários incompletos! Por favor, "
                                      "preencha essas informações no Cadastro da Entidade / Fornecedor para "
                                      "prosseguir!"));
        editor->SpB_FormaPagamento->click();
        // The refused choice leaves the instalment's payment form empty.
        EXPECT_TRUE(w.Q_CondicaoPagamento.field(QStringLiteral("FORMA_PAGAMENTO")).isNull());
        escolhe(QStringLiteral("CRÉDITO EM CONTA"));
        editor->SpB_FormaPagamento->click();
        EXPECT_EQ(w.Q_CondicaoPagamento.field(QStringLiteral("FORMA_PAGAMENTO")).asString(),
                  QStringLiteral("CRÉDITO EM CONTA"));
        // OK saves the instalment with the accepted form.
        editor->B_OK->click();
    });
    w.B_AlteraServico->click();
    EXPECT_TRUE(viu);
    EXPECT_TRUE(dialogs.allAnswered());
    // Only the edited instalment has a payment form, and its payment data text is built from the
    // supplier's bank details.
    EXPECT_EQ(sql(QStringLiteral("SELECT forma_pagamento || ' | ' || dados_pagamento FROM korva_mat.pagamento_compra"
                                 " WHERE ano_processo = %1 AND numero_processo = %2 AND codigo_fornecedor = 101"
                                 " AND forma_pagamento IS NOT NULL")
                      .arg(compra->ano, compra->numero)),
              QStringLiteral("CRÉDITO EM CONTA | Banco 341 Ag. 0123-4 C/C 45678-9"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

} // namespace
