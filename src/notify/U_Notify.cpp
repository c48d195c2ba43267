/*
 * A window that turns a caller's list of entities into queued e-mail notifications.
 * gerenciarNotificacoes comes first: it stores the process, table and company, reopens the empty
 * recipients' set, loads the senders, and adds one ticked row per entity with the addresses of the
 * process's type. The user then edits ticks and addresses, the subject, the message and the
 * attachments, all kept in members. btnEnviarClick builds one TNotificacoes per ticked row from
 * that state, validates them all and registers the typed addresses. It then queues each
 * notification in its own transaction with its attachments, collecting failures instead of
 * stopping.
 */
#include "U_Notify.h"

#include "NotificacoesSql.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"
#include "db/field.h"
#include "db/sqltext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace korva::notify;

namespace {

// Field names of the recipients' set, shared by the grid columns, the captions and the loops that
// read rows by index.
const QString kSelecionado = QStringLiteral("SELECIONADO");
const QString kIdEntidade = QStringLiteral("ID_ENTIDADE");
const QString kCodigoCliente = QStringLiteral("CODIGO_CLIENTE");
const QString kRazaoSocial = QStringLiteral("RAZAO_SOCIAL");
const QString kEmail = QStringLiteral("EMAIL");

// A failure of one attachment: the notification it belongs to is not queued.
struct FalhaAnexo : std::runtime_error
{
    // The text is kept as a QString so notificar can report it under the attachment heading
    // without going through what().
    explicit FalhaAnexo(const QString &texto) : std::runtime_error(texto.toStdString()), texto(texto) {}
    QString texto;
};

// Picks the readable text of an exception: the database error's message, an attachment failure's
// own text, or else what() read as UTF-8.
QString textoDoErro(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message();
    if (const auto *a = dynamic_cast<const FalhaAnexo *>(&e))
        return a->texto;
    return QString::fromUtf8(e.what());
}

// The types an address of the address button may have: all but the
// process's own (which the recipients already carry).
QString sqlEmailsDaEntidade(qlonglong codigoEntidade, int idProcesso)
{
    const QString tipo = tipoEmailDoProcesso(idProcesso);
    return sql::emailsDaEntidadeSql.arg(db::quoteLiteral(codigoEntidade),
                                        db::quoteText(tipo.isEmpty() ? QStringLiteral("TODOS") : tipo));
}

} // namespace

TF_Notify::TF_Notify(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Notify"));

    btnEnviar = addSpeedButton(QStringLiteral("btnEnviar"), {}, {}, QStyle::SP_DialogOkButton);
    Enviar1 = addMenuItem(QStringLiteral("Enviar1"), {}, QKeySequence(Qt::CTRL | Qt::Key_E), btnEnviar);
    // The close button stays last on the toolbar.
    auto *bar = static_cast<QBoxLayout *>(ToolBar1->layout());
    bar->removeWidget(B_Sair);
    bar->insertWidget(bar->count() - 1, B_Sair);

    Q_Remetente.setSql(sql::remetentesSql);

    // The recipients: a set of the window's own, opened empty and filled from
    // the caller's entities; nothing is ever written back from it.
    Q_Destinatario.setSql(sql::destinatariosSql);
    Q_Destinatario.setCachedUpdates(true);
    Q_Destinatario.afterOpen = [](db::Query &q) {
        // A tick is posted at once, as the grid's check box is clicked.
        q.field(kSelecionado).onChange = [&q](db::Field &) { q.post(); };
    };
    DS_Destinatario = new korva::DataSource(this, &Q_Destinatario);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(8, 8, 8, 8);

    cmbRemetente = criaLinhaRemetente(clientArea(), layout, m_lblRemetente);

    grpDestinatarios = new QGroupBox(clientArea());
    grpDestinatarios->setObjectName(QStringLiteral("grpDestinatarios"));
    auto *grpLayout = new QHBoxLayout(grpDestinatarios);
    cxGridDestinatario = new korva::DataGrid(grpDestinatarios, QStringLiteral("cxGridDestinatario"));
    cxGridDestinatario->setQuery(&Q_Destinatario);
    {
        korva::GridColumn tick;
        tick.name = QStringLiteral("cxGridDestinatarioSELECIONADO");
        tick.fieldName = kSelecionado;
        tick.kind = korva::ColumnKind::CheckBox;
        tick.width = 28;
        cxGridDestinatario->addColumn(tick);
        // These columns follow the tick: code and name are read-only, and only the address can be
        // edited.
        const struct
        {
            const char *nome;
            const QString &campo;
            int largura;
            bool soLeitura;
        } colunas[] = {{"cxGridDestinatarioCODIGO_CLIENTE", kCodigoCliente, 70, true},
                       {"cxGridDestinatarioRAZAO_SOCIAL", kRazaoSocial, 230, true},
                       {"cxGridDestinatarioEMAIL", kEmail, 300, false}};
        for (const auto &c : colunas) {
            korva::GridColumn col;
            col.name = QString::fromLatin1(c.nome);
            col.fieldName = c.campo;
            col.width = c.largura;
            col.readOnly = c.soLeitura;
            cxGridDestinatario->addColumn(col);
        }
    }
    cxGridDestinatario->applyColumns();
    cxGridDestinatario->view()->verticalHeader()->setVisible(false);
    cxGridDestinatario->view()->horizontalHeader()->setStretchLastSection(true);
    grpLayout->addWidget(cxGridDestinatario, 1);
    auto *botoes = new QVBoxLayout;
    // Auto-default is turned off so none of these buttons becomes the one that Enter presses.
    auto novoBotao = [this](QWidget *pai, const char *nome) {
        auto *b = new QPushButton(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    btnEmailDestinatario = novoBotao(grpDestinatarios, "btnEmailDestinatario");
    btnEmailDestinatario->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnSelecionarTodos = novoBotao(grpDestinatarios, "btnSelecionarTodos");
    btnDesmarcarTodos = novoBotao(grpDestinatarios, "btnDesmarcarTodos");
    btnInverterSelecao = novoBotao(grpDestinatarios, "btnInverterSelecao");
    for (QPushButton *b : {btnEmailDestinatario, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    grpLayout->addLayout(botoes);
    layout->addWidget(grpDestinatarios, 1);

    auto *linhaAssunto = new QHBoxLayout;
    m_lblAssunto = new QLabel(clientArea());
    edtAssunto = new QLineEdit(clientArea());
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    m_lblAssunto->setBuddy(edtAssunto);
    btnSelecionarAssunto = novoBotao(clientArea(), "btnSelecionarAssunto");
    linhaAssunto->addWidget(m_lblAssunto);
    linhaAssunto->addWidget(edtAssunto, 1);
    linhaAssunto->addWidget(btnSelecionarAssunto);
    layout->addLayout(linhaAssunto);

    m_lblMensagem = new QLabel(clientArea());
    meMensagens = new QPlainTextEdit(clientArea());
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    m_lblMensagem->setBuddy(meMensagens);
    layout->addWidget(m_lblMensagem);
    layout->addWidget(meMensagens);

    pnlAnexo = new QWidget(clientArea());
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *anexoLayout = new QGridLayout(pnlAnexo);
    anexoLayout->setContentsMargins(0, 0, 0, 0);
    m_lblAnexo = new QLabel(pnlAnexo);
    btnAnexarArquivo = novoBotao(pnlAnexo, "btnAnexarArquivo");
    btnRemoverAnexo = novoBotao(pnlAnexo, "btnRemoverAnexo");
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setColumnCount(2);
    lvAnexos->setColumnWidth(0, 420);
    lvAnexos->setMaximumHeight(110);
    anexoLayout->addWidget(m_lblAnexo, 0, 0);
    anexoLayout->addWidget(btnAnexarArquivo, 0, 1);
    anexoLayout->addWidget(btnRemoverAnexo, 0, 2);
    anexoLayout->addWidget(lvAnexos, 1, 0, 1, 3);
    anexoLayout->setColumnStretch(0, 1);
    layout->addWidget(pnlAnexo);

    // Each click handler is wrapped by korva::guarded, and the checked flag of clicked is dropped.
    auto liga = [this](QPushButton *b, void (TF_Notify::*handler)()) {
        connect(b, &QPushButton::clicked, this, korva::guarded([this, handler](bool) { (this->*handler)(); }));
    };
    liga(btnEnviar, &TF_Notify::btnEnviarClick);
    liga(btnSelecionarTodos, &TF_Notify::btnSelecionarTodosClick);
    liga(btnDesmarcarTodos, &TF_Notify::btnDesmarcarTodosClick);
    liga(btnInverterSelecao, &TF_Notify::btnInverterSelecaoClick);
    liga(btnEmailDestinatario, &TF_Notify::btnEmailDestinatarioClick);
    liga(btnSelecionarAssunto, &TF_Notify::btnSelecionarAssuntoClick);
    liga(btnAnexarArquivo, &TF_Notify::btnAnexarArquivoClick);
    liga(btnRemoverAnexo, &TF_Notify::btnRemoverAnexoClick);
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this,
            korva::guarded([this](QTreeWidgetItem *item, int) { lvAnexosDblClick(item); }));

    // FormShow redraws the attachment list each time the window is shown.
    OnShow = [this] { FormShow(); };
    TF_Notify::retranslateUi();
    resize(sizeHint());
}

TF_Notify::~TF_Notify()
{
    // The grid and the data source are children deleted by the base class after the member query
    // is already destroyed, so they are detached from it here first.
    cxGridDestinatario->setQuery(nullptr);
    DS_Destinatario->setDataSet(nullptr);
}

QComboBox *TF_Notify::criaLinhaRemetente(QWidget *pai, QBoxLayout *layout, QLabel *&rotulo)
{
    auto *linha = new QHBoxLayout;
    rotulo = new QLabel(pai);
    auto *lista = new QComboBox(pai);
    lista->setObjectName(QStringLiteral("cmbRemetente"));
    lista->setMinimumWidth(320);
    rotulo->setBuddy(lista);
    linha->addWidget(rotulo);
    linha->addWidget(lista, 1);
    layout->addLayout(linha);
    return lista;
}

void TF_Notify::carregaRemetentes(db::Query &q, int idProcesso, QComboBox *lista)
{
    // Runs the senders' query with the process and the trimmed user name, copies column 0 of each
    // row trimmed, and closes the query again. The query orders the process's default sender
    // first, so index 0 selects it. With no rows the index is -1, the sender text is empty, and
    // falhaDaNotificacao refuses the send.
    q.close();
    q.setParam(QStringLiteral("id_processo"), idProcesso);
    q.setParam(QStringLiteral("usuario"), korva::UsuarioAtual().trimmed());
    q.open();
    lista->clear();
    for (int row = 0; row < q.recordCount(); ++row)
        lista->addItem(korva::notify::textoDoValor(q.valueAt(row, 0)).trimmed());
    q.close();
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

void TF_Notify::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Notificação"));
    btnEnviar->setText(tr("&Enviar"));
    btnEnviar->setToolTip(tr("Enviar Notificação"));
    Enviar1->setText(tr("&Enviar"));
    m_lblRemetente->setText(tr("Remetente"));
    grpDestinatarios->setTitle(tr("Destinatários"));
    btnEmailDestinatario->setToolTip(tr("Adicionar um e-mail cadastrado da entidade"));
    btnSelecionarTodos->setText(tr("Selecionar Todos"));
    btnDesmarcarTodos->setText(tr("Desmarcar Todos"));
    btnInverterSelecao->setText(tr("Inverter Seleção"));
    m_lblAssunto->setText(tr("Assunto"));
    btnSelecionarAssunto->setText(tr("Selecionar o Assunto"));
    m_lblMensagem->setText(tr("Mensagem"));
    m_lblAnexo->setText(tr("Anexo"));
    btnAnexarArquivo->setText(tr("Anexar Arquivo"));
    btnRemoverAnexo->setText(tr("Remover Anexo"));
    lvAnexos->setHeaderLabels({tr("Arquivo"), tr("Tamanho")});
    // Captions are set on the model columns by field name; headerDataChanged over every column
    // then makes the view reread them.
    korva::QueryModel *m = cxGridDestinatario->model();
    const std::pair<const QString &, QString> titulos[] = {{kSelecionado, QStringLiteral(" ")},
                                                           {kCodigoCliente, tr("Código")},
                                                           {kRazaoSocial, tr("Razão Social")},
                                                           {kEmail, tr("e-mail")}};
    for (const auto &[campo, titulo] : titulos)
        m->column(m->columnOfField(campo)).caption = titulo;
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

// ---------------------------------------------------------------- preparing

void TF_Notify::gerenciarNotificacoes(int idTipoProcesso, const QString &tabela,
                                      const korva::notify::ListaEntidades &lista, int vCodigoEmpresa,
                                      bool vExibiListaAnexos)
{
    // This is the entry point a caller uses before showing the window. Each call resets the
    // process, table, company and the list of notified entities.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    entidadesNotificadas.clear();
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The message box grows to take the place of the hidden attachment panel.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    Q_Destinatario.close();
    // The recipients' query matches no row, so reopening leaves the grid empty before it is
    // refilled.
    Q_Destinatario.open();

    carregaRemetentes(Q_Remetente, idProcesso, cmbRemetente);

    alimentarGridDestinatario(lista);
    ListaEntidades = lista;
}

void TF_Notify::alimentarGridDestinatario(const korva::notify::ListaEntidades &lista)
{
    const QString tipo = tipoEmailDoProcesso(idProcesso);
    db::Query entidade(QStringLiteral("Data_Base"));
    entidade.setSql(sql::emailsDaEntidadeIdSql);
    for (const auto &ent : lista) {
        if (!ent)
            continue;
        entidade.close();
        entidade.setParam(QStringLiteral("id_entidade"), ent->idEntidade);
        entidade.open();
        for (entidade.first(); !entidade.eof(); entidade.next()) {
            const QString endereco = entidade.field(QStringLiteral("email")).asString();
            const bool doTipo = !tipo.isEmpty() && entidade.field(QStringLiteral("tipo_mail")).asString() == tipo;
            if (entidade.recNo() == 1) {
                Q_Destinatario.append();
                Q_Destinatario.field(kIdEntidade).setValue(entidade.field(QStringLiteral("id_entidade")).value());
                Q_Destinatario.field(kCodigoCliente)
                    .setValue(entidade.field(QStringLiteral("codigo_entidade")).value());
                Q_Destinatario.field(kRazaoSocial).setValue(entidade.field(QStringLiteral("nome")).value());
                Q_Destinatario.field(kEmail).setValue(doTipo ? endereco : QString());
                Q_Destinatario.field(kSelecionado).setValue(1); // posts the row
            } else if (doTipo) {
                const QString atual = Q_Destinatario.field(kEmail).asString();
                Q_Destinatario.edit();
                Q_Destinatario.field(kEmail).setValue(atual.trimmed().isEmpty() ? endereco
                                                                                : atual + u';' + endereco);
                Q_Destinatario.post();
            }
        }
    }
    entidade.close();
    // Leaves the grid on the first recipient, which is the row the address button acts on until
    // the user moves.
    Q_Destinatario.first();
}

void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    mostraAnexos();
}

// ---------------------------------------------------------------- recipients

bool TF_Notify::algumSelecionado() const
{
    // Reads the stored values of every row, so the answer does not depend on the current row. A
    // closed set has no recipients.
    if (!Q_Destinatario.isOpen())
        return false;
    const int campo = Q_Destinatario.field(kSelecionado).index();
    for (int row = 0; row < Q_Destinatario.recordCount(); ++row)
        if (Q_Destinatario.valueAt(row, campo).toInt() == 1)
            return true;
    return false;
}

void TF_Notify::marcaTodos(int (*regra)(int atual))
{
    // Finishes a pending edit first, then changes only the rows whose tick differs from the rule's
    // result; each change is posted by the tick's onChange hook. Example with the invert rule:
    // ticks 1,0,1 become 0,1,0 in three edits. The current row is restored afterwards.
    Q_Destinatario.checkBrowseMode();
    const int voltar = Q_Destinatario.currentRow();
    const int campo = Q_Destinatario.field(kSelecionado).index();
    for (int row = 0; row < Q_Destinatario.recordCount(); ++row) {
        const int atual = Q_Destinatario.valueAt(row, campo).toInt();
        const int novo = regra(atual);
        if (novo == atual)
            continue;
        Q_Destinatario.moveTo(row);
        Q_Destinatario.edit();
        Q_Destinatario.field(kSelecionado).setValue(novo); // posted at once
    }
    if (voltar >= 0)
        Q_Destinatario.moveTo(voltar);
}

void TF_Notify::btnSelecionarTodosClick()
{
    marcaTodos([](int) { return 1; });
}

void TF_Notify::btnDesmarcarTodosClick()
{
    marcaTodos([](int) { return 0; });
}

void TF_Notify::btnInverterSelecaoClick()
{
    marcaTodos([](int atual) { return atual == 1 ? 0 : 1; });
}

TF_PesquisaGlobal5 &TF_Notify::pesquisa()
{
    return DialogoPesquisa(this, m_pesquisaPropria);
}

void TF_Notify::btnEmailDestinatarioClick()
{
    // Finishes a pending edit of the address before the row's code is read. The button acts on the
    // current row: it looks up the entity's other addresses by its code and appends the chosen
    // one, joined with ";" unless the row's address was blank.
    Q_Destinatario.checkBrowseMode();
    if (Q_Destinatario.isEmpty())
        return;
    const qlonglong codigo = Q_Destinatario.field(kCodigoCliente).asInteger();
    const QVariant escolhido =
        pesquisa().Open(sqlEmailsDaEntidade(codigo, idProcesso), 1, {}, pgWordSearch, 2, 2);
    if (db::isNull(escolhido))
        return;
    const QString endereco = escolhido.toString();
    const QString atual = Q_Destinatario.field(kEmail).asString();
    Q_Destinatario.edit();
    Q_Destinatario.field(kEmail).setValue(atual.trimmed().isEmpty() ? endereco : atual + u';' + endereco);
    Q_Destinatario.post();
}

void TF_Notify::btnSelecionarAssuntoClick()
{
    // The subject is replaced by the chosen text's subject, while its message is appended as a new
    // paragraph after what is already typed. Both are fetched by the chosen code, and the
    // condition from autoTextoDoProcesso keeps the lookup to the current process.
    const QString consulta = sql::autoTextosSql.arg(db::quoteLiteral(idProcesso));
    const QVariant escolhido = pesquisa().Open(consulta, 1, {}, pgWordSearch, 2, 2);
    if (db::isNull(escolhido))
        return;
    const QString codigo = textoDoValor(escolhido);
    const QString doProcesso = sql::autoTextoDoProcesso.arg(idProcesso);
    const QString tabela = QStringLiteral("korva.auto_texto");
    const QString chave = QStringLiteral("id_auto_texto");
    edtAssunto->setText(
        textoDoValor(korva::BuscaValor(tabela, QStringLiteral("assunto"), chave, codigo, doProcesso)));
    const QString mensagem =
        textoDoValor(korva::BuscaValor(tabela, QStringLiteral("mensagem"), chave, codigo, doProcesso));
    meMensagens->appendPlainText(mensagem);
}

// ---------------------------------------------------------------- attachments

bool TF_Notify::adicionarAnexo(const TAnexo &anexo, qlonglong idEntidade)
{
    // Names are compared without letter case and without folder, so a file with the same name from
    // another folder is refused too. idEntidade 0 marks an attachment for every recipient. The
    // function returns false only after showing the warning.
    for (const TAnexo &a : listaAnexos) {
        if (a.nomeArquivo.compare(anexo.nomeArquivo, Qt::CaseInsensitive) == 0) {
            korva::Aviso(tr("ATENÇÃO: O Arquivo \" %1\" já foi anexado. Por favor verifique.")
                             .arg(anexo.nomeArquivo),
                         this);
            return false;
        }
    }
    TAnexo copia = anexo;
    copia.idEntidade = idEntidade;
    listaAnexos.push_back(copia);
    mostraAnexos();
    return true;
}

void TF_Notify::removerAnexo(const QString &arquivo)
{
    // Removes by exact name. adicionarAnexo admits no two names that differ only in case, so at
    // most one entry goes.
    std::erase_if(listaAnexos, [&](const TAnexo &a) { return a.nomeArquivo == arquivo; });
    mostraAnexos();
}

void TF_Notify::mostraAnexos()
{
    // The list is rebuilt from listaAnexos, and the full path rides in the user-role data of
    // column 0 for the double click.
    lvAnexos->clear();
    for (const TAnexo &a : listaAnexos) {
        auto *item = new QTreeWidgetItem(lvAnexos, {a.nomeArquivo, a.tamanhoArquivo});
        item->setData(0, Qt::UserRole, a.caminhoArquivo);
    }
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString &caminho) const
{
    // A file that has vanished formats as "0 bytes" instead of a negative size.
    return formataTamanho(std::max<qint64>(TamanhoArquivoBytes(caminho), 0));
}

// Forwards to the free function of the same name, as does SubstituiVariavelMensagem below.
qint64 TF_Notify::TamanhoArquivoBytes(const QString &arquivo) { return korva::notify::TamanhoArquivoBytes(arquivo); }

QString TF_Notify::SubstituiVariavelMensagem(const korva::notify::Tags &tags, const QString &mensagemOriginal)
{
    return korva::notify::SubstituiVariavelMensagem(tags, mensagemOriginal);
}

void TF_Notify::btnAnexarArquivoClick()
{
    const QString caminho = QFileDialog::getOpenFileName(this, tr("Anexar Arquivo"), {},
                                                         tr("Todos os arquivos (*)"), nullptr,
                                                         QFileDialog::DontUseNativeDialog);
    // An empty path means the dialog was cancelled, and a path that is not a regular file is
    // ignored.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    const QFileInfo info(caminho);
    TAnexo anexo;
    anexo.nomeArquivo = info.fileName();
    anexo.caminhoArquivo = info.absoluteFilePath();
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(anexo.caminhoArquivo);
    // Attached for every recipient.
    adicionarAnexo(anexo, 0);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item)
        return;
    removerAnexo(item->text(0));
}

void TF_Notify::lvAnexosDblClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Opens the stored path with the desktop's handler for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(0, Qt::UserRole).toString().trimmed()));
}

// ---------------------------------------------------------------- sending

void TF_Notify::alimentarListaNotificacoes()
{
    // Builds one notification per ticked row. Subject, message, sender and attachments are shared,
    // while the addresses, key and name come from the row. The key is the row's entity id read
    // through its text, so a null id gives 0. The caller's entity with that id supplies the tags;
    // without one, the notification keeps its own empty entity and its placeholders stay as typed.
    listaNotificacoes.clear();
    const int selecionado = Q_Destinatario.field(kSelecionado).index();
    const int idEntidade = Q_Destinatario.field(kIdEntidade).index();
    const int razao = Q_Destinatario.field(kRazaoSocial).index();
    const int email = Q_Destinatario.field(kEmail).index();
    for (int row = 0; row < Q_Destinatario.recordCount(); ++row) {
        if (Q_Destinatario.valueAt(row, selecionado).toInt() != 1)
            continue;
        TNotificacoes n;
        n.assunto = edtAssunto->text();
        n.mensagem = meMensagens->toPlainText();
        n.remetente = cmbRemetente->currentText();
        n.destinatario = textoDoValor(Q_Destinatario.valueAt(row, email));
        n.tabela = vTabela;
        n.chave = textoDoValor(Q_Destinatario.valueAt(row, idEntidade)).toLongLong();
        n.nome = textoDoValor(Q_Destinatario.valueAt(row, razao));
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        n.ListaAnexos = listaAnexos;
        // Later entities with the same id replace earlier ones.
        for (const auto &ent : ListaEntidades)
            if (ent && ent->idEntidade == n.chave)
                n.Entidade = ent;
        listaNotificacoes.push_back(std::move(n));
    }
}

bool TF_Notify::validarListaDeEmail(const ListaNotificacoes &pListaNotificacoes)
{
    // Stops at the first faulty notification, so a single bad address blocks every recipient.
    for (const TNotificacoes &n : pListaNotificacoes) {
        if (const auto falha = falhaDaNotificacao(n)) {
            korva::Aviso(*falha, this);
            return false;
        }
    }
    return true;
}

void TF_Notify::registraNovosEmails(const ListaNotificacoes &lista)
{
    db::Database &database = korva::BancoDados();
    for (const TNotificacoes &n : lista) {
        // Addresses are registered under the process's type, or under 'PE' when the process has
        // none.
        QString tipo = tipoEmailDoProcesso(n.idProcesso);
        if (tipo.isEmpty())
            tipo = QStringLiteral("PE");
        QString enderecos = n.destinatario.trimmed() + u';';
        // Line breaks are dropped before splitting; each address is trimmed, and empty parts are
        // skipped.
        enderecos.remove(u'\r').remove(u'\n');
        for (const QString &parte : enderecos.split(u';')) {
            const QString endereco = parte.trimmed();
            if (endereco.isEmpty())
                continue;
            try {
                // Each address gets its own transaction, so one failing insert leaves the others
                // in place. The statement lowercases the address and skips it when the entity
                // already has it for that type.
                db::inTransaction(database, [&] {
                    database.exec(sql::registraEmailSql, {n.chave, tipo, endereco});
                });
            } catch (const std::exception &) {
                // An address that cannot be registered does not stop the mail.
            }
        }
    }
}

void TF_Notify::enfileira(const TNotificacoes &n)
{
    const std::vector<TAnexo> anexos = n.anexosAplicaveis();
    TEntidade &entidade = *n.Entidade;
    // The tag is changed on the entity object itself, which is shared with the caller's list, so
    // it keeps the attachment names of the last notification handled for that entity.
    if (TTag *lista = entidade.tag(QStringLiteral("<LISTA_ANEXO>"))) {
        QStringList nomes;
        for (const TAnexo &a : anexos)
            nomes << a.nomeArquivo;
        lista->valor = nomes.join(QStringLiteral("; "));
    }
    const QString assunto = korva::notify::SubstituiVariavelMensagem(entidade.ListaTags, n.assunto);
    const QString mensagem = korva::notify::SubstituiVariavelMensagem(entidade.ListaTags, n.mensagem);
    // A line break would end the header it goes into and start another one.
    if (temQuebraDeLinha(assunto) || temQuebraDeLinha(n.destinatario) || temQuebraDeLinha(n.remetente))
        throw db::Error(tr("O assunto, o remetente e os destinatários não podem conter quebras de linha."),
                        db::sqlstate::invalidValue);

    db::Database &database = korva::BancoDados();
    db::inTransaction(database, [&] {
        // The sequence number becomes the notification's key and the parent of every attachment
        // row.
        const qlonglong id = korva::ProximoSequencial(QStringLiteral("KORVA.SQ_NOTIFICACAO"));
        database.exec(sql::insereNotificacaoSql,
                      {id, n.idProcesso, n.remetente, n.destinatario, assunto, mensagem, n.tabela, n.chave,
                       n.codigoEmpresa});
        for (const TAnexo &a : anexos) {
            QFile arquivo(a.caminhoArquivo);
            if (!arquivo.open(QIODevice::ReadOnly))
                throw FalhaAnexo(tr("Não foi possível ler o arquivo \"%1\": %2")
                                     .arg(a.caminhoArquivo, arquivo.errorString()));
            // Each file is read whole into memory and stored as the attachment's content.
            const QByteArray conteudo = arquivo.readAll();
            try {
                database.exec(sql::insereAnexoSql, {id, conteudo, a.nomeArquivo});
            } catch (const db::Error &e) {
                throw FalhaAnexo(e.message());
            }
        }
    });
}

bool TF_Notify::notificar(const ListaNotificacoes &pListaNotificacoes)
{
    QStringList falhas;
    const bool todas = notificar(pListaNotificacoes, falhas);
    // Each failure is shown as a separate error message after the whole list has been tried.
    for (const QString &falha : falhas)
        korva::Erro(falha, this);
    return todas;
}

bool TF_Notify::notificar(const ListaNotificacoes &pListaNotificacoes, QStringList &falhas)
{
    // An empty list reports false. Each notification is tried on its own: a failure is collected
    // as "key - name: text" and the loop goes on. Only queued entities are added to
    // entidadesNotificadas, and SilentAbort alone leaves the loop.
    bool todas = !pListaNotificacoes.empty();
    for (const TNotificacoes &n : pListaNotificacoes) {
        try {
            enfileira(n);
            entidadesNotificadas.push_back(n.chave);
        } catch (const korva::SilentAbort &) {
            throw;
        } catch (const FalhaAnexo &e) {
            todas = false;
            falhas << tr("Erro ao gerar Anexo Notificação. Erro: ")
                          + QStringLiteral("%1 - %2: %3").arg(n.chave).arg(n.nome, e.texto);
        } catch (const std::exception &e) {
            todas = false;
            falhas << tr("Erro ao gerar Notificação. Erro: ")
                          + QStringLiteral("%1 - %2: %3").arg(n.chave).arg(n.nome, textoDoErro(e));
        }
    }
    return todas;
}

void TF_Notify::btnEnviarClick()
{
    // Order of steps: confirm, finish any pending edit, require a tick, then build, validate,
    // register addresses and queue.
    if (!korva::ConfirmaSim(tr("Deseja Enviar as Notificações?"), this))
        return;
    Q_Destinatario.checkBrowseMode();
    if (!algumSelecionado()) {
        korva::Aviso(tr("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."), this);
        return;
    }
    try {
        alimentarListaNotificacoes();
        if (validarListaDeEmail(listaNotificacoes)) {
            registraNovosEmails(listaNotificacoes);
            // The success message appears only when every notification was queued.
            if (notificar(listaNotificacoes))
                korva::Informacao(tr("Notificações Geradas com Sucesso!"), this);
        }
    } catch (const korva::SilentAbort &) {
        // The built list is dropped on every way out, so a later send starts again from the grid.
        listaNotificacoes.clear();
        throw;
    } catch (const std::exception &e) {
        listaNotificacoes.clear();
        korva::Aviso(tr("Erro: ") + textoDoErro(e), this);
        return;
    }
    listaNotificacoes.clear();
    close();
}
