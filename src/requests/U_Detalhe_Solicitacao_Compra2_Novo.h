#pragma once

// "Detalhe Solicitação de Compra": one purchase request, new or changed, as
// the current row of the request list's query. The fields are checked when
// the user leaves them; the request's rules run when the row is posted.

#include "SolicitacaoCompra.h"

#include "framework/C_DetailGrid.h"
#include "framework/DataControls.h"

#include "db/query.h"

#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QTabWidget;
class TF_Solicitacao_Compra2_Novo;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;

namespace korva::solicitacao {
class AnexosSolicitacao;
}

class TF_Detalhe_Solicitacao_Compra2_Novo : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Solicitacao_Compra2_Novo(TF_Solicitacao_Compra2_Novo *lista);
    ~TF_Detalhe_Solicitacao_Compra2_Novo() override;

    // ---- controls (names as the business knows them)
    QTabWidget *PageControl1;
    QWidget *TabGeral, *TabAnexos;
    korva::DBDateEdit *AdrockDBDateTimeEdit1; // DATA
    korva::DBEdit *DBEdit7, *DBEdit8;         // number, year
    korva::DBRadioGroup *AdrockDBRadioGroup1; // TIPO
    korva::DBEdit *DBEdit1;                   // company
    QPushButton *b_Empresa;
    QLabel *Label8;
    korva::DBEdit *DBEdit2;                   // material
    QPushButton *SpeedButton6;
    QLabel *Label16;                          // material name
    korva::DBText *txtFamilia, *txtGrupo, *txtUnidade;
    korva::DBEdit *DBEdit3;                   // quantity
    korva::DBEdit *DBEdit5;                   // brand
    korva::DBDateEdit *AdrockDBDateTimeEdit2; // PREVISAO_ENTREGA
    korva::DBCheckBox *DBCheckBox1;           // PRIORIDADE
    korva::DBMemo *DBMemo1, *DBMemo2;         // remarks, internal use
    korva::DBEdit *DBEdit11;                  // requester
    QPushButton *b_usuario;
    QLabel *Label21;
    korva::DBEdit *DBEdit13;                  // warehouse
    QPushButton *B_Almoxarifado;
    QLabel *lblAlmoxarifado;
    korva::DBEdit *edtOrdemServico;
    QPushButton *btnOrdemServico;
    QLabel *txtOrdemServico;
    QGroupBox *gbClassificacao;               // "Classificação Consumo"
    korva::DBEdit *DBEdit12;                  // cost object
    QPushButton *SpeedButton4;
    QLabel *Label17, *lblObjetoCusto;
    korva::DBEdit *DBEdit14;                  // account
    QPushButton *SpeedButton5;
    QLabel *Label18, *lblEmpenho;
    // Figure panels.
    QGroupBox *gbEstoque, *gbConsumo, *gbPendencias;
    QLabel *stEstoqueInicial, *stEstoqueMinimo, *stEstoqueMaximo, *stConsumoAtual,
        *stConsumoAnterior, *stConsumoTrimestral, *stSolicitacoesPendentes, *stOrdensPendentes,
        *stPrecoUltimaCompra;
    QPushButton *B_SolicitacoesPendentes;
    // Attachments tab.
    korva::solicitacao::AnexosSolicitacao *Anexos = nullptr;

    // Read when shown.
    bool planoContasUnificado = false;
    korva::solicitacao::Configuracao config;

    // ---- operations
    // Creates a request for a known material and shows it modally.
    int CriaSolicitacao(db::Query &MTable, const QVariant &CodigoMaterial, const QVariant &Quantidade,
                        const QVariant &CodigoObjetoCusto, const QVariant &CodigoSolicitante);
    void HabilitaEdicao(bool habilitar);
    void VerificaPermissaoEmpenho();
    void VerificaTipoAplicacao();
    // Refreshes the nine figures of the row's material.
    void AtualizaIndicadores(const QString &codigoMaterial);
    void B_SolicitacoesPendentesClick();

    // Exit checks of the fields; each refusal gives the focus back and stops
    // with a silent abort.
    void DBEdit2Exit();  // material
    void DBEdit13Exit(); // warehouse
    void DBEdit12Exit(); // cost object
    void DBEdit14Exit(); // account
    void DBEdit1Exit();  // company
    void DBEdit11Exit(); // requester
    void edtOrdemServicoExit();

    void B_GravaClick();
    void B_NovoClick();
    void Grava() override;

    // Searches.
    void SpeedButton6Click();
    void B_AlmoxarifadoClick();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void b_usuarioClick();
    void b_EmpresaClick();
    void btnOrdemServicoClick();

    korva::solicitacao::SolicitacaoCompra &registro() const;
    bool classificacaoVisivel() const;

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void montaGeral(QWidget *page);
    QWidget *montaIndicadores(QWidget *parent);
    QPushButton *botaoPesquisa(const QString &name, QWidget *parent);
    void ligaCodigo(korva::DBEdit *edit, QPushButton *pesquisa, void (TF_Detalhe_Solicitacao_Compra2_Novo::*saida)());
    db::Query &linha() const;
    QVariant valor(const char *campo) const;
    void define(const char *campo, const QVariant &v);
    void preparaNovaSolicitacao(bool numeroSoSeVazio);
    void AtualizaClassificacao();
    void AdrockDBRadioGroup1Click();
    void aplicaEstadoObjetoCusto(const korva::solicitacao::EstadoObjetoCusto &estado);
    // A code or quantity that is no number (in `somente`, or in any field).
    void verificaCodigosDigitados(korva::DBEdit *somente = nullptr);
    void limpaRotulos();
    void verificaContaESolicitante();
    // Runs `f`; when it refuses, `campo` gets the focus back before the refusal goes on.
    template <typename F> void refocando(QWidget *campo, F f);
    TF_PesquisaGlobal &pesquisa();
    TF_PesquisaGlobal2 &pesquisa2();

    TF_Solicitacao_Compra2_Novo *m_lista;
    QLabel *lblData, *lblSolicitacao, *lblEmpresa, *lblMaterial, *lblFamilia, *lblGrupo, *lblUnidade,
        *lblQtde, *lblMarca, *lblPrevisao, *lblObservacao, *lblUsoInterno, *lblSolicitante,
        *lblAlmox, *lblOrdemServico;
    std::array<QLabel *, 9> m_rotulosIndicadores{};
    QPointer<TF_PesquisaGlobal> m_pesquisa;
    QPointer<TF_PesquisaGlobal2> m_pesquisa2;
    // The material whose lead time set the delivery forecast of the new row.
    QVariant m_materialDaPrevisao;
};
