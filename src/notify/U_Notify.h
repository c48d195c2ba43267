#pragma once

// "Notificação": the window that composes the e-mails of the module and
// queues them in korva.notificacao for the mail sender. Callers either show
// it (the buyer picks the sender, ticks recipients, edits addresses, subject,
// message and attachments, and sends) or call notificar directly with
// notifications they built themselves.

#include "Notificacoes.h"

#include "framework/C_Form5.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/query.h"

#include <QPointer>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class TF_PesquisaGlobal5;

class TF_Notify : public TF_Single_Form5
{
    Q_OBJECT
public:
    using TAnexo = korva::notify::TAnexo;
    using TNotificacoes = korva::notify::TNotificacoes;
    using ListaNotificacoes = korva::notify::ListaNotificacoes;

    explicit TF_Notify(QWidget *parent = nullptr);
    ~TF_Notify() override;

    // The sender row ("Remetente" and its list) of a window that sends mail,
    // added to `layout`; `rotulo` gets the label, to be named in each language.
    static QComboBox *criaLinhaRemetente(QWidget *pai, QBoxLayout *layout, QLabel *&rotulo);
    // The senders of notification process `idProcesso` for the current user,
    // read with `q` (Q_Remetente's statement), into `lista`; the first is chosen.
    static void carregaRemetentes(db::Query &q, int idProcesso, QComboBox *lista);
    QSize sizeHint() const override { return {820, 700}; }

    // ---- state
    int idProcesso = 0;
    int codigoEmpresa = 0;
    QString vTabela;
    std::vector<TAnexo> listaAnexos;  // the window's attachments, by file name
    korva::notify::ListaEntidades ListaEntidades; // the caller's recipients
    ListaNotificacoes listaNotificacoes; // exists during one send
    // The recipients whose e-mail reached the queue since the window was
    // prepared: what a caller may count as sent.
    std::vector<qlonglong> entidadesNotificadas;

    // ---- data
    db::Query Q_Remetente{QStringLiteral("Data_Base")};
    db::Query Q_Destinatario{QStringLiteral("Data_Base")}; // in memory, never written back
    korva::DataSource *DS_Destinatario;

    // ---- controls
    QComboBox *cmbRemetente;
    QGroupBox *grpDestinatarios;
    korva::DataGrid *cxGridDestinatario;
    QPushButton *btnEmailDestinatario, *btnSelecionarTodos, *btnDesmarcarTodos, *btnInverterSelecao;
    QLineEdit *edtAssunto;
    QPushButton *btnSelecionarAssunto;
    QPlainTextEdit *meMensagens;
    QWidget *pnlAnexo;
    QPushButton *btnAnexarArquivo, *btnRemoverAnexo;
    QTreeWidget *lvAnexos;
    QPushButton *btnEnviar;
    QAction *Enviar1;

    // ---- operations
    // Prepares the window for a notification process, the caller's table and
    // company, and its recipients; the attachment panel shows only when asked.
    void gerenciarNotificacoes(int idTipoProcesso, const QString &tabela, const korva::notify::ListaEntidades &lista,
                               int vCodigoEmpresa, bool vExibiListaAnexos);
    // Keeps a copy of the attachment for that entity (0: every recipient);
    // false, after a warning, when a file of that name is already attached.
    bool adicionarAnexo(const TAnexo &anexo, qlonglong idEntidade);
    void removerAnexo(const QString &arquivo);
    QString getTamanhoArquivoFormatado(const QString &caminho) const;
    static qint64 TamanhoArquivoBytes(const QString &arquivo);
    static QString SubstituiVariavelMensagem(const korva::notify::Tags &tags, const QString &mensagemOriginal);
    // Warns about the first notification that may not go and answers false.
    bool validarListaDeEmail(const ListaNotificacoes &pListaNotificacoes);
    // Queues every notification, each with its attachments as one unit; each
    // one that fails is reported. True when all were queued.
    bool notificar(const ListaNotificacoes &pListaNotificacoes);
    // The same, collecting the failure messages in `falhas` instead of
    // showing them: for a caller that queues inside its own transaction and
    // must not keep a box open while it holds locks.
    bool notificar(const ListaNotificacoes &pListaNotificacoes, QStringList &falhas);
    void alimentarGridDestinatario(const korva::notify::ListaEntidades &lista);
    void alimentarListaNotificacoes();

    // ---- handlers of the buttons
    void btnEnviarClick();
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void btnEmailDestinatarioClick();
    void btnSelecionarAssuntoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick(QTreeWidgetItem *item);

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    // One queued notification with its attachments; throws what went wrong.
    void enfileira(const TNotificacoes &n);
    // New addresses typed for an entity become its registered addresses.
    void registraNovosEmails(const ListaNotificacoes &lista);
    void mostraAnexos();
    bool algumSelecionado() const;
    void marcaTodos(int (*regra)(int atual));
    TF_PesquisaGlobal5 &pesquisa();

    QPointer<TF_PesquisaGlobal5> m_pesquisaPropria;
    QLabel *m_lblRemetente, *m_lblAssunto, *m_lblMensagem, *m_lblAnexo;
};
