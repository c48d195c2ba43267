#pragma once

// "Detalhes Condição Pagamento": one payment term (the current row of the
// list's query) and its instalments. Each instalment reaches the database
// as soon as it is posted; the window can only be left, or a new term
// started, when the instalments of the term add up to exactly 100 percent
// (or when it has none).

#include "framework/C_DetailGrid.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/decimal.h"
#include "db/query.h"
#include "db/updatesql.h"

#include <QPointer>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class TF_CondicaoPagamentoCompra;
class TF_PesquisaGlobal5;

class TF_CondicaoPagamentoCompraDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_CondicaoPagamentoCompraDetalhe(TF_CondicaoPagamentoCompra *lista);
    ~TF_CondicaoPagamentoCompraDetalhe() override;
    QSize sizeHint() const override { return {760, 460}; }

    // ---- data
    db::Query Q_PagamentoItem{QStringLiteral("Data_Base")};
    db::UpdateSql Upd_PagamentoItem;
    korva::DataSource *DS_PagamentoItem;
    db::Query Q_Percentual{QStringLiteral("Data_Base")};

    // ---- controls
    korva::DBText *txtCodigo;
    korva::DBEdit *edtDescricao;
    korva::DBEdit *edtDesconto;
    korva::DBEdit *edtFornecedor;
    QPushButton *SpB_Fornecedor;
    korva::DBText *txtRazaoSocial;
    QGroupBox *gbParcelas;
    korva::DataGrid *cxGridParcelas;
    QPushButton *B_IncluiParcela, *B_ExcluiParcela;

    // ---- operations
    void SpB_FornecedorClick();
    // Leaving the supplier code: the supplier's name, or a refusal.
    void edtFornecedorExit();
    // The search of payment methods from the cell's ellipsis button.
    void SpB_FormaPagamentoClick();
    void B_IncluiParcelaClick();
    void B_ExcluiParcelaClick();
    // Grava puts the term in edit first, so that "&Grava" always saves.
    void Grava() override;

    // The sum of the term's instalments as stored; nothing when it has none.
    std::optional<db::Decimal> SomaPercentual();
    // Posts the instalment being edited and tells whether the term's
    // instalments close at exactly 100 percent (or there are none); when they
    // do not, says so and keeps the term in edit.
    bool ParcelasFecham();

    static QString IDS_Fornecedor_Inativo();

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    db::Query &termo() const;
    QVariant chaveTermo() const;
    void B_NovoClick();
    void aplicaFormaPagamento();
    void ajustaColunaData(bool editavel);
    void colunaDataDaLinha();
    void gravaParcela(db::Query &q);
    // Runs `mudanca` and writes the instalments' pending changes in one
    // transaction; on failure `seFalhar` puts the grid right (a stale screen
    // reads the instalments again instead).
    void aplicaParcelas(const std::function<void()> &mudanca, const std::function<void()> &seFalhar);
    void verificaAdiantamento(db::Query &q);
    void preparaParcela(db::Query &q);
    void gravaTermoAntesDaParcela();
    void verificaEntidadeFornecedor(const QVariant &codigo);
    TF_PesquisaGlobal5 &pesquisa();

    TF_CondicaoPagamentoCompra *m_lista;
    QLabel *lblCodigo, *lblDescricao, *lblDesconto, *lblPercento, *lblFornecedor;
    QPointer<TF_PesquisaGlobal5> m_pesquisaPropria;
    bool m_aplicandoForma = false;
};
