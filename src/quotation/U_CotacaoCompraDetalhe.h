#pragma once

// "Detalhes Compra de Suprimentos": the purchase process of the list's current
// row, edited in place, with its quotation: the items on the left, one column
// per participant side by side in the middle (SlotFornecedor), and the state
// of the award in the toolbar. The window is made once with the list and
// reused for every process; participant columns are made the first time a
// position is needed and kept, hidden when a process has fewer participants.

#include "SlotFornecedor.h"
#include "U_PropostaCotacao.h"

#include "framework/C_DetailGrid.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "notify/Notificacoes.h"
#include "quotation/desk/MesaCotacao.h"

#include "db/query.h"

#include <QJsonArray>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class TF_CotacaoCompra;
class TF_Loading;

namespace korva::quotation {
class DicaGrade;
}

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista);
    ~TF_CotacaoCompraDetalhe() override;
    QSize sizeHint() const override { return {1366, 768}; }

    using Slot = korva::quotation::SlotFornecedor;

    // ---- window state
    int FUltimoIndiceFornecedorCriado = 0; // participant columns made so far
    bool FInserindoFornecedor = false;     // a participant is being added
    bool FConsultandoMaterial = false;     // the item dataset is opening
    int FItensRastreados = -1;             // BRC-tracked items, -1 when BRC is not enforced
    int v_permiteAlterar = 0;              // may prolong terms of a closed proposal
    int v_informouJustificativa = 0;
    QVariant oldCondicaoPagamento;
    bool FHintDisplayed = false;
    int FGridRecord = -1; // row and column of the cell the hint is about, in m_gradeDica
    int FItem = -1;
    QTimer *Timer1;       // hides the hint after the hint style's pause
    QPointer<TF_Loading> FLoading; // the wait cover in use, if any

    // ---- datasets
    db::Query Q_Material{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Material;
    db::Query Q_VerificaConversao{QStringLiteral("Data_Base")};
    db::Query Q_Parametros{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Parametros;
    db::Query Q_TotalFornecedores{QStringLiteral("Data_Base")};
    db::Query Q_Dados_Empresa{QStringLiteral("Data_Base")};

    // ---- toolbar
    QPushButton *B_Localiza, *b_EnviarConvite, *b_vencedor, *b_FecharCotacao;

    // ---- header
    korva::DBText *DBText2;  // process
    korva::DBText *DBText3;  // opening date
    korva::DBEdit *DBEdit2;  // description
    korva::DBEdit *DBEdit3 = nullptr; // delivery place code
    QToolButton *b_Local = nullptr;
    korva::DBText *DBText1;  // delivery place description
    QLabel *lbOrdemCompra;
    korva::DBText *DBTxtOrdemCompra;
    korva::DBCheckBox *DBCkB_Redespacho;
    QLabel *lblDestino, *txtDestino;
    korva::DBCheckBox *DBCkB_Contrato;
    QLabel *imgBRCFOOD; // the quotation buys items tracked by the BRC food-safety rule

    // ---- items, participants, ideal value
    korva::DataGrid *cxGridDBTableView5;
    korva::DataGrid *cxGrid5DBTableView1;
    QToolButton *b_AdicionaSolicitacao, *b_ExcluiSolicitacao, *btnAdicionaFornecedor;
    QToolButton *SpeedButton3, *SpeedButton2;
    QScrollArea *ScrollBox1 = nullptr;

    // ---- operations the desk's windows share
    // Participant rows of the process, counted anew on every call.
    int TotalFornecedores(bool AForcaAtualizacao = false);
    QObject *BuscaComponenteFornecedor(const QString &ANome) const;
    // The name from its last "_" on ("_3"); the whole name when it has none.
    static QString SufixoNomeComponente(const QString &ANome);
    // Makes participant column n unless it exists.
    void CriaComponentesFornecedor(int n);
    // Lays the columns side by side; hides them all, or those past the participants.
    void PosicionaPaineisFornecedores(bool esconderTodos);
    // Reopens every participant row and lays the columns out.
    void OpenQueryFornecedor();
    // Builds and opens the item dataset for the present participants.
    void MontarAbrirQueryMaterial();
    void AtualizaDadosMateriais();
    // Saves participant n's row (0: every participant) when it is being edited.
    void AtualizaDadosFornecedor(int AIndiceFornecedor);
    void AtualizaGradesFornecedores();
    // Reopens the list and returns to this process (after requests were added).
    void RelocalizaProcesso();
    // The determination of winners is open when every participant closed its proposal.
    void HabilitaDesabilitaBotaoVencedor();

    // ---- closing
    // Closes the proposal of the participant whose button `Sender` is, or
    // reopens it when it is closed; checked and saved under the quotation's lock.
    void EncerrarCotacao(QObject *Sender);
    // Closes the purchase (the database generates one order per winner) or,
    // once closed, shows its orders again, in the closing window.
    void b_FecharCotacaoClick();
    // ---- the award
    // Determines the winners of every item, or cancels them.
    void b_vencedorClick();
    // Makes the participant of the button the winner of the current item.
    void AlterarVencedor(QObject *Sender);
    // Marks the winners of the current item and splits its quantity among them.
    void AdicionarRemoverVencedor(QObject *Sender);
    // Which item rows win, as the item dataset read them; null before it did.
    QString versaoApuracao() const;

    // Award state of the quotation, read from the database.
    using EstadoPremiacao = korva::desk::EstadoPremiacao;
    // The desk engine over the process on the screen: its reads, checks and writes.
    korva::desk::MesaCotacao mesa() const;
    // Shows a refusal's sentence and stops the action silently; nothing on success.
    void exige(const korva::desk::Resultado &r, QWidget *pai = nullptr);
    // After a write: a screen older than the database is told in a box and
    // stops silently; any other refusal goes on to the error window.
    void exigeEscrita(const korva::desk::Resultado &r, QWidget *pai = nullptr);
    EstadoPremiacao estadoPremiacao() const { return m_estado; }
    // Reads the award state and sets the buttons by it.
    void AplicaEstadoPremiacao();

    // Participant column n, or none while it was never made.
    Slot *slot(int n) const;

    // Reload under the wait cover.
    void B_LocalizaClick();
    // Opens the pending requests to add to the quotation; afterwards the list
    // is reopened on this process.
    void b_AdicionaSolicitacaoClick();
    // Takes the current item's request (or a batch, or one the buyer picks
    // among several) out of the quotation, in one transaction under the
    // quotation's lock; an item nobody asks for any more leaves it.
    void b_ExcluiSolicitacaoClick();
    // Makes the supplier a participant at the next position, with its item
    // rows and payment terms, in one transaction under the quotation's lock
    // (a savepoint inside a caller's transaction); the terms of a contract in
    // force for `codigoMaterial` win over those of its last proposal. Makes
    // the position's column; the caller reopens the rows. A supplier already
    // taking part changes nothing. Returns the position when one was added.
    std::optional<int> InsereFornecedor(const QVariant &codigoMaterial, const QVariant &codigoFornecedor);
    // Asks, then removes the participant with its positions renumbered, in one transaction.
    void ExcluiParticipante(db::Query &DataSet);
    // ---- participants and invitations
    // Saves the process first, then the buyer picks suppliers in the add
    // dialog; the window reloads its participants afterwards, also after an error.
    void IncluiParticipante();
    // The supplier's contact window for the participant of `DataSet`; then the
    // row is read again and its name and salesman shown in the two labels.
    void AlteraParticipante(db::Query &DataSet, QLabel *NomeFornecedor, QLabel *DadosFornecedor);
    // The supplier's preferred way of receiving quotations ('F': printed form).
    void AtualizaTipoEnvioFornecedor(const QString &Tipo, const QVariant &CodigoFornecedor);
    // Hands the recipients (with the file attached for all, when given) to
    // the notification window; answers the entities whose e-mail was queued.
    std::vector<qlonglong> EnviaNotificacoes(const korva::notify::ListaEntidades &lista, const QString &arquivo);
    // The proposal of the participant whose send button `Sender` is: printed,
    // or mailed with the form attached, or mailed with its web link. Marks it
    // invited once the form was printed or its e-mail queued.
    void EnviarProposta(QObject *Sender);
    // One e-mail invitation to every participant with an open proposal that
    // goes by e-mail or the web.
    void b_EnviarConviteClick();
    // The proposal form of the quotation's participants.
    korva::PropostaCotacao &proposta();

    // The send-format choices, one a line.
    QString ItensFormatoEnvio();
    void ExibeTipoEnvioFornecedor(const QString &Tipo, QComboBox *SenderCombo);
    void ComboPropostaClick(QObject *Sender);
    void rdgFretePorContaClick(QObject *Sender);
    // Puts the row in edit and recomputes its proposal total (not saved):
    // from its stored item totals, or from `totalItens` when the caller
    // knows them (the item save answers them).
    void ValorTotalFornecedor(db::Query &DataSet, std::optional<db::Decimal> totalItens = std::nullopt);
    void b_LocalClick();

    // ---- the price grid
    // Recomputes the current item's totals, its ideal value and each
    // participant's percentage above it, as the buyer typed them.
    void RecalculaTotalItem();
    // A quotation with items tracked by the BRC rule takes no untracked item, and the reverse.
    void ValidaMaterialBRC();
    // A changed offered quantity other than the requested one needs the
    // buyer's reason (kept for the save), else goes back.
    void ValidaQuantidadeItem();
    // A price from a supplier contract in force goes back to it.
    void ValidaValorItem();
    // The supplier's BRC homologation in force: its key, 0 when none is, -1 for no supplier.
    int VerificaHologBRCFornecedor(qlonglong codigoFornecedor);
    // Which participant columns may be typed into, by each participant's
    // proposal as the current item shows it.
    void HabilitaDesabilitaGrid(QObject *Sender);
    // The hint over the cell at `pos` of `grid`'s view: the item's data over
    // the items, the distance from the ideal value over a price or total.
    void cxGridForMouseMove(korva::DataGrid *grid, const QPoint &pos);
    void Timer1Timer();
    // The hint on screen, if any.
    korva::quotation::DicaGrade *dica() const { return m_dica; }

    // Saves the process row (a new process with its quotation) in one
    // transaction, then gives a new row the key of its quotation.
    void Grava() override;
    int showModal() override;

protected:
    void FormShow() override;
    void retranslateUi() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void criaCabecalho(QWidget *pai);
    void criaCorpo(QWidget *pai);
    void ligaSlot(Slot &s);
    void ajustaArea();
    void rolaGrades(int valor);
    void carregaQuotacao();
    void estadoCampos(Slot &s);
    void Q_FornecedorAfterOpen(Slot &s);
    void Q_FornecedorBeforePost(Slot &s);
    void Q_FornecedorAfterPost(Slot &s);
    void gravaFornecedor(db::Query &q);
    void Q_MaterialAfterOpen();
    void Q_MaterialBeforePost();
    void Q_MaterialAfterPost();
    // Which columns of position n may be typed into, by its participant's proposal (closed or open).
    void habilitaColunasPosicao(int n, bool editaveis, bool comPrazo);
    // The offers of the current item the buyer changed, as grava_item takes them.
    QJsonArray ofertasAlteradas() const;
    // The current item's save, from its checks to the answer of the routine.
    struct OfertaGravada
    {
        int posicao;
        QVariantMap valores; // the offer's columns as stored
        db::Decimal totalItens;
    };
    // The stored offers grava_item answered, into the current item row.
    void aplicaOfertasGravadas(const std::vector<OfertaGravada> &gravadas);
    // Converted totals, ideal value and percentages of the current row from its totals.
    void recalculaComparacao();
    // Tells which participants' currencies have no rate on the opening date.
    void avisaMoedasSemIndice();
    db::Field *campoPosicao(const char *nome, int n) const;
    int posicaoDoParticipante(const QVariant &idCotacaoCompraFornecedor) const;
    void prazoPagamentoEnter(Slot &s);
    void cxGridExit();
    bool eGradeDeItens(QWidget *w) const;
    void salvaAoFechar();
    void descartaPropostas();
    void DBEdit3Exit();
    // Searches a code for `campo` of `q`, `edicao` focused; true when one was chosen (and written).
    bool escolheCodigo(QWidget *edicao, db::Query &q, const QString &sqlPesquisa, const QString &campo);
    void localEntregaFornecedorClick(Slot &s);
    void localEntregaFornecedorExit(Slot &s);
    void moedaFornecedorClick(Slot &s);
    void moedaFornecedorExit(Slot &s);
    void prazoPagamentoExit(Slot &s);
    void mostraDestino();
    // Every participant with a row closed its proposal.
    bool todasEncerradas() const;
    // The list row shows the purchase state and the orders as they are now
    // (texts for display only: nothing of them is written).
    void mostraNaLista(const QVariant &situacao, const QVariant &ordemCompra);
    // The award: stops with the stale-screen sentence when the winners
    // changed since the item dataset read them.
    void verificaApuracaoLida();
    void apuraVencedor();
    void cancelaApuracaoVencedor();
    // Reopens the items on the same item, and the award state with them.
    void reabreItensApurados();
    // The functions that come with later versions tell so.
    void naoDisponivel(const QString &funcao);
    // An invitation's recipient: the participant's entity with the text
    // variables of an invitation; the web link last when `linkPorUltimo`.
    // Nothing when the participant's web link came back empty.
    std::shared_ptr<korva::notify::TEntidade> destinatarioConvite(Slot &s, bool linkPorUltimo,
                                                                    const QString &anexo = {});
    // The participant's own web link when it is invited through the web page,
    // else the company's link for everybody; nothing when the web link came back empty.
    std::optional<QString> linkCotacao(Slot &s);
    // The participant counts as invited: its row saved so, its picture too.
    void marcaConvidado(Slot &s);
    std::unique_ptr<korva::PropostaCotacao> m_proposta;
    Slot *slotDe(QObject *componente) const;
    QVariant campoMainTable(const char *nome) const;
    QVariant pesquisa(const QString &sql);

    TF_CotacaoCompra *m_lista;
    std::map<int, Slot *> m_slots;
    EstadoPremiacao m_estado = EstadoPremiacao::Coletando;
    int m_posicoesMaterial = 0; // positions the item dataset was built for
    // The item dataset's fields of each position: by the column's name
    // without the position, in lower case, then by the position. Looked up
    // dozens of times in every item save, without building a text.
    struct HashNome
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::vector<db::Field *>, HashNome, std::equal_to<>> m_camposPosicao;
    std::map<int, QString> m_justificativas; // position → the buyer's reason for its quantity
    std::map<int, bool> m_limpaJustificativa; // position → the quantity is the requested one again
    std::vector<OfertaGravada> m_gravadas;
    bool m_aplicandoGravadas = false;
    korva::quotation::DicaGrade *m_dica = nullptr;
    QPointer<QWidget> m_gradeDica; // the grid the hint is about
    QWidget *pnlParticipantes;
    QWidget *pnlEsquerda, *pnlDireita, *pnlRotulos;
    QWidget *espacoEsquerda, *espacoDireita, *espacoDireitaCotacao;
    QLabel *lblItens, *lblValorIdeal;
    QLabel *lblProcesso, *lblAbertura, *lblDescricao, *lblLocalEntrega;
    std::vector<std::pair<QLabel *, const char *>> m_rotulos;
    bool m_rolando = false;
};
