#pragma once

// "Compra de Suprimentos": the purchase processes of one company opened within
// a period, filtered by purchase state, one row per process. Every process has
// exactly one quotation, so the current row here is the current quotation of
// every other window of the quotation desk.

#include "framework/C_EntryGrid.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/query.h"
#include "db/updatesql.h"

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;

class TF_CotacaoCompraDetalhe;

class TF_CotacaoCompra : public TF_EntryGrid2
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);
    ~TF_CotacaoCompra() override;
    QSize sizeHint() const override;

    // ---- data
    db::Query Q_Maintable{QStringLiteral("Data_Base")};
    db::UpdateSql Upd_Maintable;
    korva::DataSource *DS_Maintable;
    db::Query Q_Empresa{QStringLiteral("Data_Base")};
    korva::DataSource *DSEmpresa;
    db::Query Q_Parametros{QStringLiteral("Data_Base")};
    // The last supplier web link built by LinkCotacaoWebFornecedor.
    QString URLcriptografado;
    // How long the web link service may take to answer.
    int webLinkTimeoutMs = 30000;

    // ---- controls
    QComboBox *DBLookupComboBox1;
    QDateEdit *cxDateEdit1;
    QDateEdit *cxDateEdit2;
    QCheckBox *ckbPendente, *ckbLiberadoAprovacao, *ckbAprovado, *ckbReprovado,
        *ckbAguardandoRecebimento, *ckbRecebidas, *ckbBaixadas;
    korva::DataGrid *DTVMaintable;
    QPushButton *B_Localiza, *b_EnviarOrdemCompra, *b_HistoricoProrrogacao;
    QAction *Localiza1, *EnviarOC1, *HistricoProrrogao1;

    // The detail window, created with the list and kept for its lifetime.
    TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe;

    // ---- operations other windows use
    // Refresh: the ticked states into helper key 99, reopen, back to the current row.
    void B_LocalizaClick();
    // Asks the web link service for the participant's token and builds the
    // supplier's web address into URLcriptografado. Throws the web error.
    void LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra);
    // The company chosen in the filter (null before the companies are read).
    QVariant empresaSelecionada() const;

    // After a new process was saved by someone else's transaction (the detail
    // window's save): reads the key of its quotation into the current row.
    void AtribuiIdCotacao();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void b_EnviarOrdemCompraClick();
    void b_HistoricoProrrogacaoClick();

    // The state codes each check box puts under helper key 99, in table order.
    struct FiltroSituacao
    {
        QCheckBox *caixa;
        std::vector<int> codigos;
    };
    std::vector<FiltroSituacao> filtrosSituacao() const;

    static constexpr int ChaveSituacao = 99;

    // The state labels as the database writes them, codes 1 to 9 in order,
    // and as the user reads them.
    static const QStringList &rotulosSituacao();
    QStringList rotulosSituacaoTraduzidos() const;

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterPanel(QWidget *panel);
    void buildGrid();
    void carregaEmpresas();
    void reabreLista();
    void ajustaLarguras();

    void Q_MaintableBeforeOpen(db::Query &q);
    void Q_MaintableAfterInsert(db::Query &q);
    void Q_MaintableAfterPost(db::Query &q);
    void Q_MaintableAfterScroll(db::Query &q);
    // Writes a cached process row together with its quotation: the insert of a
    // process creates its quotation row, the delete of a process removes the
    // quotation's history, participants and the quotation row first.
    bool Q_MaintableUpdateRecord(db::Query &q, db::UpdateKind kind);
    void DTVMaintableQTDE_GRIDCustomDrawCell(int row, const korva::GridColumn &column,
                                             korva::CellStyle &style);

    QLabel *lblEmpresa, *lblPeriodo, *lblAte;
    QGroupBox *gbSituacao;
};
