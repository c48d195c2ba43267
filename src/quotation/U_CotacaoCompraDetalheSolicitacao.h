#pragma once

// "Adiciona Solicitação na Cotação de Compra": the pending purchase requests
// by material family and group or by request batch. The chosen requests go
// into the quotation's purchase process and their materials become (or add
// to) its items, after the BRC tracking rule and, where the company uses
// them, the approval rules; suppliers with a contract in force for a
// material join as participants.

#include "framework/DataControls.h"
#include "framework/DataGrid.h"
#include "framework/filter/C_FiltroGlobal2.h"

#include "db/query.h"

#include <QString>
#include <QVariant>

#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TF_CotacaoCompraDetalhe;

class TF_CotacaoCompraDetalheSolicitacao : public TFilter
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheSolicitacao(TF_CotacaoCompraDetalhe *detalhe);
    ~TF_CotacaoCompraDetalheSolicitacao() override;
    QSize sizeHint() const override { return {1180, 640}; }

    // ---- input: the company chosen first (the quotation list's)
    QVariant CodigoEmpresa;

    // ---- data
    db::Query Q_Empresa{QStringLiteral("Data_Base")};
    db::Query Q_Familia_Grupo{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Familia_Grupo;
    db::Query Q_Solicitacao_Pendente{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Solicitacao_Pendente;

    // ---- controls
    QComboBox *DBLookupComboBox1;
    QCheckBox *cbEstoque, *cbAplicacaoDireta, *cbItensSemContrato, *cbItensComContrato;
    QTabWidget *PageControl1;
    korva::DataGrid *DBGridFamilia, *DBGridLote; // the master list on each tab
    QGroupBox *gbSolicitacoes;
    korva::DataGrid *DBGrid1;
    QPushButton *BtnDetalhe, *b_UltimaCompra, *B_Filtro;

    // ---- the filter's memory while the dialog lives
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

    // The company in the box (0 = all).
    qlonglong empresaSelecionada() const;
    // Reopens the master list and the requests of its first row.
    void AbreListas();
    // Reopens the requests of the master's current row.
    void AbreSolicitacoes();
    // Reopens both lists and goes back to the master row shown (when it
    // still has pending requests).
    void ReabreNoMesmoMestre();
    // The selected request rows, in list order.
    std::vector<int> linhasSelecionadas() const;

    // "&Adicionar": binds the selected requests.
    void B_OKClick();
    void BtnDetalheClick();
    void b_UltimaCompraClick();
    void B_FiltroClick();

    // Text colour of a request row: urgent red, with a contract blue.
    QColor corLinha(int row) const;

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    struct Linha
    {
        QVariant empresa, ano, numero, material, lote, familia, grupo, custo;
        int tipo = 1;
        qlonglong tipoBrc = 0;
    };
    Linha linha(int row) const;
    void verificaBrc(const Linha &l);
    // False when an approval rule refuses the request (the warning shown).
    bool verificaAlcadas(const Linha &l, const QVariant &empresaProcesso);
    void incluiFornecedoresContrato(const Linha &l);
    QVariant campoDetalhe(const char *nome) const;
    void mudouContrato();
    // The company, type and contract boxes as parameters of a request list.
    void aplicaEscolhas(db::Query &q) const;
    // "family-group" of the pending requests the filter leaves.
    QString paresFiltrados();

    TF_CotacaoCompraDetalhe *m_detalhe;
    QLabel *lblEmpresa;
    QGroupBox *gbTipo, *gbContrato;
    QWidget *tabFamilia, *tabLote;
    // The request filter has criteria: the master lists only the families
    // and groups of the requests it leaves.
    bool m_filtrado = false;
};
