#pragma once

// "Fechamento Cotação de Compra": the purchase orders a closed purchase
// generated, one tab per order, each with its supplier, its approved lines,
// its amounts and its supplier's instalments. While the purchase is pending
// the buyer may move an instalment's due date within the company's
// tolerance (and choose its payment data), then release every order of the
// process for approval; while no order was approved, sent or received the
// closing may be undone, which deletes the orders.
//
// The quotation window opens it after closing the purchase:
//     TF_CotacaoCompraDetalheFechamento janela(this);
//     janela.anoProcesso = ano; janela.numeroProcesso = numero;
//     janela.processoCompra = "2026/15";
//     janela.setOrdens({"2026/41", "2026/42"});
//     janela.exec();
//     if (janela.resultado() == TF_CotacaoCompraDetalheFechamento::Resultado::Desfeito) ...
// No transaction stays open while it waits for the buyer: each action is
// one transaction that checks, under the quotation's lock, what it changes.

#include "quotation/desk/FechamentoCotacao.h"
#include "quotation/desk/MesaCotacao.h"

#include "framework/C_Form5.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/query.h"
#include "db/updatesql.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class QLabel;
class QTabBar;
class QToolButton;
class TF_CotacaoCompraDetalheFechamentoCondicao;
class TF_PesquisaGlobal;

class TF_CotacaoCompraDetalheFechamento : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFechamento(QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheFechamento() override;
    QSize sizeHint() const override { return {980, 640}; }

    // ---- inputs
    QVariant anoProcesso, numeroProcesso;
    QString processoCompra; // "2026/15", for the audit entry
    // One tab per order, "year/number".
    void setOrdens(const QStringList &ordens);
    QStringList ordens() const;

    // What the buyer did before the window closed.
    enum class Resultado { Nenhum, Liberado, Desfeito };
    Resultado resultado() const { return m_resultado; }

    // ---- data
    db::Query Q_OrdemCompra{QStringLiteral("Data_Base")};
    db::Query Q_Materiais{QStringLiteral("Data_Base")};
    db::Query Q_CondicaoPagamento{QStringLiteral("Data_Base")};
    db::UpdateSql Upd_CondicaoPagamento;
    db::Query Q_Parametros{QStringLiteral("Data_Base")};
    korva::DataSource *DS_OrdemCompra, *DS_Materiais, *DS_CondicaoPagamento;

    // ---- controls
    QPushButton *btnEnviarParaAprovacao, *btnDesfazerFechamento;
    QToolButton *B_AlteraServico;
    QTabBar *tabOC;
    korva::DataGrid *cxGridMateriais, *cxGridCondicao;
    // The instalment editor, made with the window.
    TF_CotacaoCompraDetalheFechamentoCondicao *F_Condicao;

    // The due date of the instalment being edited when its editor opened.
    QDate vDataOld;

    // ---- handlers
    void atualizaDados(int indice);
    void tabOCChange(int indice);
    void B_AlteraServicoClick();
    void btnEnviarParaAprovacaoClick();
    void btnDesfazerFechamentoClick();
    // The instalment editor's save: the tolerance, the working day, then the
    // write, under the quotation's lock. Refusals stop with a silent abort.
    void gravaParcela();
    // The installment editor's payment data search.
    void SpB_FormaPagamentoClick();

    // The company's parameters this window follows.
    korva::award::ToleranciaPrazo tolerancia() const;
    bool validaPagamento() const; // each instalment carries a payment form and bank data

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void criaCabecalho(QWidget *pai);
    void criaGrades(QWidget *pai);
    QVariant valorOrdem(const char *campo) const;
    db::Decimal decimalOrdem(const char *campo) const;
    // Locks the process's quotation for a write on its instalments (refused
    // when it has no orders any more) and tells, read after the lock,
    // whether the orders were released meanwhile.
    bool ordensLiberadas(db::Database &d);
    // The desk engine over this process: its release and undo.
    korva::desk::MesaCotacao mesa() const;
    TF_PesquisaGlobal &pesquisa();

    Resultado m_resultado = Resultado::Nenhum;
    QPointer<TF_PesquisaGlobal> m_pesquisa;
    std::vector<std::pair<QLabel *, const char *>> m_rotulos;
    QLabel *lblPagamento;
};

// The editor of one instalment: due date and value, and, where the company
// asks for it, the payment form with its bank data chosen from the
// supplier's preferences. OK saves through the closing window; a refused
// save keeps the editor open with what was typed.
class TF_CotacaoCompraDetalheFechamentoCondicao : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFechamentoCondicao(TF_CotacaoCompraDetalheFechamento *fechamento);
    QSize sizeHint() const override { return {520, 300}; }

    korva::DBDateEdit *edtVencimento;
    korva::DBEdit *edtValor;
    korva::DBEdit *edtFormaPagamento;
    QToolButton *SpB_FormaPagamento;
    korva::DBMemo *memDadosPagamento;
    QPushButton *B_OK, *B_Cancela;

    // Shows the payment fields only when the company validates payments.
    void mostraPagamento(bool mostrar);

protected:
    void retranslateUi() override;
    void reject() override;

private:
    void B_OKClick();
    TF_CotacaoCompraDetalheFechamento *m_fechamento;
    QLabel *lblVencimento, *lblValor, *lblFormaPagamento, *lblDadosPagamento;
};
