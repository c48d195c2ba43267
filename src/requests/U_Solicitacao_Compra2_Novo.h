#pragma once

// "Solicitação de Compra": the purchase requests of the user's companies by
// status. Requests are created, changed and deleted through the request
// detail window, which edits this list's current row; where the installation
// uses it, requests are written off and the write-off reversed.

#include "SolicitacaoCompra.h"

#include "framework/C_EntryGrid.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/query.h"

#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TF_Detalhe_Solicitacao_Compra2_Novo;

class TF_Solicitacao_Compra2_Novo : public TF_EntryGrid2
{
    Q_OBJECT
public:
    explicit TF_Solicitacao_Compra2_Novo(QWidget *parent = nullptr);
    ~TF_Solicitacao_Compra2_Novo() override;
    QSize sizeHint() const override { return {1280, 640}; }

    // ---- data
    korva::solicitacao::SolicitacaoCompra registro;
    db::Query &Q_Solicitacao_Compra;
    korva::DataSource *DS_Solicitacao_Compra;
    db::Query Q_Empresa{QStringLiteral("Data_Base")};

    // 'N' while a request is being created, 'A' while one is changed.
    QString situacao = QStringLiteral("A");
    // Write-off in use (read when shown).
    bool utilizaBaixa = false;
    // Unified chart of accounts: the account column is an accounting account.
    bool planoContasUnificado = false;

    // ---- controls
    QWidget *Panel_Filtro;
    QComboBox *DBLookupComboBox1; // company, "<Todos>" = 0
    QCheckBox *ckAguardando, *ckAprovadas, *ckNaoAprovadas, *ckEmCompra, *ckCompradas, *ckBaixadas;
    QComboBox *Combo_Tipo;        // "Baixar", "Cancelar"
    QLineEdit *Edit_Solicitacao;  // the write-off list
    QLabel *lblTipo, *lblSolicitacoes;
    korva::DataGrid *DBGrid1 = nullptr;
    QPushButton *b_legenda, *b_baixar, *b_LimparSolicitacoes, *b_executa;
    QAction *ExecutarConsulta1;

    TF_Detalhe_Solicitacao_Compra2_Novo *F_Detalhe_Solicitacao_Compra2_Novo;

    // The company chosen in the box (0 = all).
    qlonglong empresaSelecionada() const;
    // Runs the list with the company and the status boxes.
    void b_executaClick();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_FiltroClick() override;
    void b_legendaClick();
    void b_baixarClick();
    void b_LimparSolicitacoesClick();
    // Ctrl+A on the list: the current request joins the write-off list.
    void AdicionaSolicitacaoBaixa();
    // The typed or collected write-off list as numbers; refuses anything else.
    static std::vector<qlonglong> NumerosSolicitacoes(const QString &lista, bool *ok);

    // Text colour of a row (the legend's colours, in order of precedence).
    QColor corLinha(int row) const;

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterPanel(QWidget *panel);
    void buildGrid();
    void carregaEmpresas();
    void aplicaParametros(db::Query &q);
    void novaLinha(db::Query &q);
    void aoMudarLinha();
    QLabel *lblEmpresa;
    QGroupBox *gbSituacao;
};

// "Legenda": what each row colour of the request list means.
class TF_Solicitacao_Compra2_Novo_Legenda : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Solicitacao_Compra2_Novo_Legenda(QWidget *parent = nullptr);
    struct Item
    {
        QColor cor;
        QString texto;
    };
    static std::vector<Item> itens();

protected:
    void retranslateUi() override;

private:
    std::vector<QLabel *> m_textos;
};
