/*
 * Shows the approved purchase orders of one purchase process in a grid where the buyer ticks
 * orders and picks a send format, then sends them. Each order to e-mail gets its rendered PDF and
 * the request attachments, written into private temporary folders, and is queued through a hidden
 * notification window. Orders to print are marked sent together and then shown in the preview.
 * Q_Fornecedor is the shared in-memory row set that every step reads by row index. FormShow must
 * run before sending, because it loads the company, the process text and the attachment query that
 * the e-mail path uses.
 */
#include "U_CotacaoCompraEnviarOrdemCompra.h"

#include "EnvioOrdemCompraSql.h"

#include "framework/Dialogs.h"
#include "notify/U_Notify.h"
#include "requests/AnexosSolicitacao.h"
#include "session/U_KORVA.h"
#include "quotation/desk/Recusa.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/decimal.h"
#include "db/error.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>

using korva::notify::TAnexo;
using korva::notify::TEntidade;
using korva::notify::TNotificacoes;

namespace {

// A stored value of 1 means ticked; both handlers compare the field's integer value with 1, so any
// other value counts as not ticked.
const QString kEnviarOrdem = QStringLiteral("enviar_ordem");
const QString kFormaEnvio = QStringLiteral("forma_envio");
// The only send format that means printing; every other one is an e-mail.
const QString kImpresso = QStringLiteral("Impresso");

// Every text read from a row goes through this trim, so a stored "Impresso " still matches
// kImpresso and tag values carry no padding.
QString texto(const QVariant &v) { return korva::notify::textoDoValor(v).trimmed(); }

} // namespace

TF_CotacaoCompraEnviarOrdemCompra::TF_CotacaoCompraEnviarOrdemCompra(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"));
    // Queues the e-mails; never shown.
    F_Notify = new TF_Notify(this);
    F_Notify->hide();

    Q_Fornecedor.setSql(korva::envio::sql::fornecedores);
    // Cached updates keep the buyer's edits in the query itself; registraEnviada relies on this to
    // change the "enviada" column on screen only.
    Q_Fornecedor.setCachedUpdates(true);
    // afterOpen runs on each open, so the handlers are put on the freshly created fields. Posting
    // on every change means valueAt, which reads stored rows, already sees a new tick or format
    // without the buyer leaving the row.
    Q_Fornecedor.afterOpen = [](db::Query &q) {
        // A tick or a send format chosen in the grid is kept at once.
        for (const QString &campo : {kEnviarOrdem, kFormaEnvio})
            if (db::Field *f = q.findField(campo))
                f->onChange = [&q](db::Field &) { q.post(); };
    };
    DS_Fornecedor = new korva::DataSource(this, &Q_Fornecedor);
    // The sender choices are those of the notification window: the default
    // sender of the process first, then the user's own addresses.
    qryRemetente.setSql(F_Notify->Q_Remetente.sql());
    qryDadosEmail.setSql(korva::envio::sql::dadosEmail);
    qryAnexos.setSql(korva::envio::sql::anexos);

    b_Enviar = addSpeedButton(QStringLiteral("b_Enviar"), {}, {}, QStyle::SP_DialogOkButton);
    b_SelecionarTodos = addSpeedButton(QStringLiteral("b_SelecionarTodos"), {}, {}, QStyle::SP_DialogYesButton);
    Enviar1 = addMenuItem(QStringLiteral("Enviar1"), {}, QKeySequence(Qt::CTRL | Qt::Key_E), b_Enviar);
    SelecionarTodos1 = addMenuItem(QStringLiteral("SelecionarTodos1"), {}, QKeySequence(Qt::CTRL | Qt::Key_L),
                                   b_SelecionarTodos);
    // The close button stays last on the toolbar.
    if (auto *bar = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(B_Sair);
        bar->insertWidget(bar->count() - 1, B_Sair);
    }
    connect(b_Enviar, &QPushButton::clicked, this, korva::guarded([this](bool) { b_EnviarClick(); }));
    connect(b_SelecionarTodos, &QPushButton::clicked, this,
            korva::guarded([this](bool) { b_SelecionarTodosClick(); }));

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(8, 8, 8, 8);
    // retranslateUi, called at the end of the constructor, writes to m_lblRemetente, so the row
    // builder must have set it by then.
    cmbRemetente = TF_Notify::criaLinhaRemetente(clientArea(), layout, m_lblRemetente);

    cxGrid = new korva::DataGrid(clientArea(), QStringLiteral("cxGrid"));
    cxGrid->setQuery(&Q_Fornecedor);
    {
        const struct
        {
            const char *nome;
            const char *campo;
            int largura;
            korva::ColumnKind tipo;
        } colunas[] = {
            {"cxGridCODIGO_FORNECEDOR", "codigo_fornecedor", 70, korva::ColumnKind::Text},
            {"cxGridRAZAO_SOCIAL_FORNECEDOR", "razao_social_fornecedor", 300, korva::ColumnKind::Text},
            {"cxGridFORMA_ENVIO", "forma_envio", 110, korva::ColumnKind::DropDown},
            {"cxGridENVIAR_ORDEM", "enviar_ordem", 60, korva::ColumnKind::CheckBox},
        };
        for (const auto &c : colunas) {
            korva::GridColumn col;
            col.name = QString::fromLatin1(c.nome);
            col.fieldName = QString::fromLatin1(c.campo);
            col.width = c.largura;
            col.kind = c.tipo;
            // Only the code and name columns are read-only; the format drop-down and the tick box
            // stay editable.
            col.readOnly = c.tipo == korva::ColumnKind::Text;
            if (c.tipo == korva::ColumnKind::DropDown)
                col.itemValues = {kImpresso, QStringLiteral("E-Mail"), QStringLiteral("Web")};
            if (c.tipo == korva::ColumnKind::CheckBox)
                col.alignment = Qt::AlignCenter;
            cxGrid->addColumn(col);
        }
    }
    cxGrid->applyColumns();
    cxGrid->view()->verticalHeader()->setVisible(false);
    // The supplier name takes whatever width the three fixed columns leave.
    cxGrid->view()->horizontalHeader()->setSectionResizeMode(
        cxGrid->model()->columnOfField(QStringLiteral("razao_social_fornecedor")), QHeaderView::Stretch);
    layout->addWidget(cxGrid, 1);

    OnShow = [this] { FormShow(); };
    // The call is qualified so it runs this class's texts once every widget above exists.
    TF_CotacaoCompraEnviarOrdemCompra::retranslateUi();
    resize(sizeHint());
}

TF_CotacaoCompraEnviarOrdemCompra::~TF_CotacaoCompraEnviarOrdemCompra()
{
    // Child widgets are deleted by the QWidget destructor after the members, Q_Fornecedor
    // included, are gone. Detaching the grid and the data source first keeps them from pointing at
    // a destroyed query.
    cxGrid->setQuery(nullptr);
    DS_Fornecedor->setDataSet(nullptr);
}

void TF_CotacaoCompraEnviarOrdemCompra::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Enviar Orden(s) de Compra"));
    b_Enviar->setText(tr("&Enviar"));
    b_Enviar->setToolTip(tr("Enviar a(s) orden(s) de compra"));
    Enviar1->setText(tr("&Enviar"));
    b_SelecionarTodos->setText(tr("Se&lecionar Todos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar todos os fornecedores"));
    SelecionarTodos1->setText(tr("Se&lecionar Todos"));
    m_lblRemetente->setText(tr("Remetente"));
    korva::QueryModel *m = cxGrid->model();
    // Captions are matched by field name, not position, so reordering the column table above needs
    // no change here.
    const std::pair<const char *, QString> titulos[] = {{"codigo_fornecedor", tr("Código")},
                                                        {"razao_social_fornecedor", tr("Fornecedor")},
                                                        {"forma_envio", tr("Formato Envio")},
                                                        {"enviar_ordem", tr("Enviar")}};
    for (const auto &[campo, titulo] : titulos)
        m->column(m->columnOfField(QString::fromLatin1(campo))).caption = titulo;
    m->column(m->columnOfField(kFormaEnvio)).items = {tr("Impresso"), tr("E-Mail"), tr("Web")};
    // Signalled over every column so the header repaints all captions after a language change.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

// ---------------------------------------------------------------- opening

void TF_CotacaoCompraEnviarOrdemCompra::FormShow()
{
    TF_Single_Form5::FormShow();
    // The opener may already have opened the query with its process parameters; it is opened here
    // only when it has not been.
    if (!Q_Fornecedor.isOpen())
        Q_Fornecedor.open();

    // Process 2 is the same notification process that montaNotificacao sets on every e-mail, so
    // the sender list and the queued mail agree.
    TF_Notify::carregaRemetentes(qryRemetente, 2, cmbRemetente);

    // The process key is taken from Q_Fornecedor's own parameters, so the company lookup and the
    // attachments follow the rows shown.
    const QVariant ano = Q_Fornecedor.param(QStringLiteral("ano_processo")).value();
    const QVariant numero = Q_Fornecedor.param(QStringLiteral("numero_processo")).value();
    db::Query processo(Q_Fornecedor.database());
    processo.setSql(korva::envio::sql::empresaProcesso);
    processo.setParam(QStringLiteral("ano_processo"), ano);
    processo.setParam(QStringLiteral("numero_processo"), numero);
    processo.open();
    // When the process is not found, the company code becomes a null QVariant and the process text
    // becomes empty; later queries receive those values.
    m_codigoEmpresa = processo.isEmpty() ? QVariant() : processo.field(0).value();
    m_processoCompra = processo.isEmpty() ? QString() : processo.field(1).asString();

    // The query is closed before rebinding, so each show reads the attachments of the current
    // process.
    qryAnexos.close();
    qryAnexos.setParam(QStringLiteral("ano_processo"), ano);
    qryAnexos.setParam(QStringLiteral("numero_processo"), numero);
    qryAnexos.open();
}

void TF_CotacaoCompraEnviarOrdemCompra::hideEvent(QHideEvent *event)
{
    // The attachments are let go while the window is hidden; FormShow reads them again on the next
    // show.
    qryAnexos.close();
    TF_Single_Form5::hideEvent(event);
}

QString TF_CotacaoCompraEnviarOrdemCompra::pastaTemporaria() const
{
    return m_pasta && m_pasta->isValid() ? m_pasta->path() : QString();
}

// ---------------------------------------------------------------- rows

TF_CotacaoCompraEnviarOrdemCompra::Ordem TF_CotacaoCompraEnviarOrdemCompra::ordem(int row) const
{
    // The value is read straight from the stored row, so building an Ordem never moves the current
    // record the grid shows.
    const auto em = [&](const char *campo) {
        return Q_Fornecedor.valueAt(row, Q_Fornecedor.field(QString::fromLatin1(campo)).index());
    };
    Ordem o;
    o.row = row;
    o.ano = db::integerOf(em("ano_ordem_compra"));
    o.numero = db::integerOf(em("numero_ordem_compra"));
    o.texto = texto(em("ordem_compra_fornecedor"));
    o.idEntidade = db::integerOf(em("id_entidade"));
    o.razaoSocial = texto(em("razao_social_fornecedor"));
    o.nomeVendedor = texto(em("nome_vendedor"));
    // Kept as read so marcaEnviada can pass it to the server as its third argument.
    o.enviada = int(db::integerOf(em("enviada")));
    return o;
}

std::optional<TF_CotacaoCompraEnviarOrdemCompra::Ordem>
TF_CotacaoCompraEnviarOrdemCompra::ordemDe(qlonglong ano, qlonglong numero) const
{
    // This is a linear scan that returns the first row with that year and number, or nothing when
    // the order is not on this screen.
    for (int row = 0; row < Q_Fornecedor.recordCount(); ++row) {
        const Ordem o = ordem(row);
        if (o.ano == ano && o.numero == numero)
            return o;
    }
    return std::nullopt;
}

void TF_CotacaoCompraEnviarOrdemCompra::b_SelecionarTodosClick()
{
    // Any open edit is posted first, so the loop sees the buyer's latest ticks.
    Q_Fornecedor.checkBrowseMode();
    const int voltar = Q_Fornecedor.currentRow();
    const int campo = Q_Fornecedor.field(kEnviarOrdem).index();
    for (int row = 0; row < Q_Fornecedor.recordCount(); ++row) {
        // Rows already ticked are left alone; the button only adds ticks and never clears one.
        if (db::integerOf(Q_Fornecedor.valueAt(row, campo)) == 1)
            continue;
        // Editing needs the row to be current; the field's onChange posts at once, so moving to
        // the next row never meets an open edit.
        Q_Fornecedor.moveTo(row);
        Q_Fornecedor.edit();
        Q_Fornecedor.field(kEnviarOrdem).setValue(1); // posted at once
    }
    // currentRow is taken as negative when there is no current row; only a real row is returned
    // to.
    if (voltar >= 0)
        Q_Fornecedor.moveTo(voltar);
}

// ---------------------------------------------------------------- sending

void TF_CotacaoCompraEnviarOrdemCompra::b_EnviarClick()
{
    Q_Fornecedor.checkBrowseMode();
    // Both helper-table keys are emptied first, so orders from an earlier press never reach this
    // report.
    korva::LimpaClausulaIn(ChaveImpressas);
    korva::LimpaClausulaIn(ChaveEmail);
    std::vector<Ordem> porEmail;
    int marcadas = 0;
    const int enviar = Q_Fornecedor.field(kEnviarOrdem).index();
    const int forma = Q_Fornecedor.field(kFormaEnvio).index();
    for (int row = 0; row < Q_Fornecedor.recordCount(); ++row) {
        if (db::integerOf(Q_Fornecedor.valueAt(row, enviar)) != 1)
            continue;
        ++marcadas;
        const Ordem o = ordem(row);
        // Any format other than kImpresso, including "Web" or an empty one, goes to the e-mail
        // list.
        if (texto(Q_Fornecedor.valueAt(row, forma)) == kImpresso) {
            korva::InsereClausulaIn(ChaveImpressas, o.texto);
        } else {
            korva::InsereClausulaIn(ChaveEmail, o.texto);
            porEmail.push_back(o);
        }
    }
    // AvisoAborta stops the whole press, so with nothing ticked neither e-mail nor printing runs.
    if (marcadas == 0)
        korva::AvisoAborta(tr("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"),
                           this);

    // One confirmation covers every e-mail order. Declining skips all e-mails, but imprime still
    // runs for the orders marked to print.
    if (!porEmail.empty()
        && korva::ConfirmaSim(tr("Deseja enviar o E-Mail para todos os fornecedores selecionados ?"), this)) {
        for (const Ordem &o : porEmail)
            enviaPorEmail(o);
    }
    imprime();
}

korva::notify::TEntidade TF_CotacaoCompraEnviarOrdemCompra::entidadeComTags(const Ordem &o)
{
    db::Query empresa(Q_Fornecedor.database());
    empresa.setSql(korva::envio::sql::dadosEmpresa);
    empresa.setParam(QStringLiteral("codigo_empresa"), m_codigoEmpresa);
    empresa.open();
    // Each company tag becomes an empty string when the company row is missing.
    const auto daEmpresa = [&](const char *campo) { return empresa.isEmpty() ? QString() : texto(db::valueOf(empresa, QString::fromLatin1(campo))); };

    TEntidade entidade(o.idEntidade);
    // The attachment-list tag names only the order PDF, not the request files.
    entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), arquivoOrdemCompra());
    entidade.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), m_processoCompra);
    entidade.adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), o.texto);
    entidade.adicionarTag(QStringLiteral("<LINK_COTACAO>"), daEmpresa("link_cotacao_web"));
    entidade.adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), daEmpresa("nome_comprador"));
    entidade.adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), daEmpresa("e_mail_comprador"));
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), daEmpresa("razao_social_empresa"));
    entidade.adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), daEmpresa("endereco_empresa"));
    entidade.adicionarTag(QStringLiteral("<FONE_EMPRESA>"), daEmpresa("fone_empresa"));
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), o.razaoSocial);
    entidade.adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), o.nomeVendedor);
    return entidade;
}

korva::notify::TNotificacoes TF_CotacaoCompraEnviarOrdemCompra::montaNotificacao(const Ordem &o)
{
    // The query is closed before its parameters are rebound, so each order reads its own e-mail
    // data.
    qryDadosEmail.close();
    qryDadosEmail.setParam(QStringLiteral("codigo_empresa"), m_codigoEmpresa);
    qryDadosEmail.setParam(QStringLiteral("id_entidade"), o.idEntidade);
    qryDadosEmail.setParam(QStringLiteral("ano_processo"), Q_Fornecedor.param(QStringLiteral("ano_processo")).value());
    qryDadosEmail.setParam(QStringLiteral("numero_processo"),
                           Q_Fornecedor.param(QStringLiteral("numero_processo")).value());
    qryDadosEmail.setParam(QStringLiteral("ano_ordem_compra"), o.ano);
    qryDadosEmail.setParam(QStringLiteral("numero_ordem_compra"), o.numero);
    qryDadosEmail.open();
    // When no e-mail data exists, a second query tells why. A null first field means the auto text
    // is missing; a false second field means there is no notification process; otherwise a general
    // message is shown. Each AvisoAborta stops, so only the first reason that applies is shown.
    if (qryDadosEmail.isEmpty()) {
        db::Query motivo(Q_Fornecedor.database());
        motivo.setSql(korva::envio::sql::motivoSemDadosEmail);
        motivo.setParam(QStringLiteral("codigo_empresa"), m_codigoEmpresa);
        motivo.open();
        if (motivo.field(0).isNull())
            korva::AvisoAborta(tr("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos "
                                  "Parâmetros Materiais. Por favor verifique."),
                               this);
        if (!motivo.field(1).value().toBool())
            korva::AvisoAborta(tr("ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor "
                                  "verifique."),
                               this);
        korva::AvisoAborta(tr("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros "
                              "no Cadastro de Empresa."),
                           this);
    }
    const QString remetente = cmbRemetente->currentText().trimmed();
    if (remetente.isEmpty())
        korva::AvisoAborta(tr("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por "
                              "favor verifique."),
                           this);
    // A zero or negative auto-text id is treated as not configured.
    if (db::integerOf(db::valueOf(qryDadosEmail, u"ID_AUTO_TEXTO_ORDEM_COMPRA")) <= 0)
        korva::AvisoAborta(tr("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros "
                              "Materiais. Por favor verifique."),
                           this);

    db::Query emails(Q_Fornecedor.database());
    emails.setSql(korva::envio::sql::emailsCompras);
    emails.setParam(QStringLiteral("id_entidade"), o.idEntidade);
    emails.open();

    TNotificacoes n;
    // The key and table tie the queued notification to this order's row.
    n.chave = db::integerOf(db::valueOf(qryDadosEmail, u"ID_ORDEM_COMPRA"));
    n.tabela = QStringLiteral("KORVA_MAT.ORDEM_COMPRA");
    n.remetente = remetente;
    // Only the first address the query returns is used.
    n.destinatario = emails.isEmpty() ? QString() : texto(emails.field(0).value());
    // Subject and body are taken untrimmed, unlike the other texts, so their layout is kept as
    // stored.
    n.assunto = korva::notify::textoDoValor(db::valueOf(qryDadosEmail, u"ASSUNTO"));
    n.mensagem = korva::notify::textoDoValor(db::valueOf(qryDadosEmail, u"MENSAGEM"));
    n.nome = texto(db::valueOf(qryDadosEmail, u"RAZAO_SOCIAL"));
    n.codigoEmpresa = int(db::integerOf(db::valueOf(qryDadosEmail, u"CODIGO_EMPRESA")));
    n.idProcesso = 2;
    n.Entidade = std::make_shared<TEntidade>(entidadeComTags(o));
    return n;
}

QString TF_CotacaoCompraEnviarOrdemCompra::novaPasta()
{
    // The private root folder is made once and reused by every file of every order while the
    // window lives.
    if (!m_pasta || !m_pasta->isValid()) {
        m_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korva-ordem-compra-XXXXXX"));
        if (!m_pasta->isValid())
            throw std::runtime_error(tr("Não foi possível criar a pasta temporária da ordem de compra.").toStdString());
        // Access is limited to the owner, because the files are supplier documents waiting to be
        // queued.
        QFile::setPermissions(m_pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Every file gets a folder of its own: two files of the same name never meet.
    QTemporaryDir pasta(m_pasta->path() + QStringLiteral("/XXXXXX"));
    if (!pasta.isValid())
        throw std::runtime_error(tr("Não foi possível criar a pasta temporária da ordem de compra.").toStdString());
    // Only the path is returned, so this subfolder must outlive its QTemporaryDir; it goes away
    // with m_pasta, whose removal is recursive.
    pasta.setAutoRemove(false);
    return pasta.path();
}

std::vector<korva::notify::TAnexo> TF_CotacaoCompraEnviarOrdemCompra::anexosDaOrdem(qint64 limite,
                                                                                   QStringList &deixados)
{
    std::vector<TAnexo> anexos;
    const auto anexa = [&](const QString &caminho) {
        TAnexo a;
        a.nomeArquivo = QFileInfo(caminho).fileName();
        a.caminhoArquivo = caminho;
        a.tamanhoArquivo = F_Notify->getTamanhoArquivoFormatado(caminho);
        anexos.push_back(a);
    };

    // The order itself, as Relatorio holds it.
    const QString pdf = QDir(novaPasta()).filePath(arquivoOrdemCompra());
    Relatorio.GravaPdf(pdf);
    // Sizes are compared in bytes. With a 5 MB limit of 5242880 bytes, a 6000000-byte PDF is
    // listed in deixados and not attached.
    if (TF_Notify::TamanhoArquivoBytes(pdf) > limite)
        deixados << tr("Arquivo: ") + arquivoOrdemCompra() + tr(" Processo: ") + m_processoCompra;
    else
        anexa(pdf);

    // The files of the requests, read one by one through the module's connection.
    if (!qryAnexos.isOpen())
        return anexos;
    for (int row = 0; row < qryAnexos.recordCount(); ++row) {
        const auto em = [&](const char *campo) {
            return qryAnexos.valueAt(row, qryAnexos.field(QString::fromLatin1(campo)).index());
        };
        const QString nome = korva::solicitacao::NomeArquivoSeguro(texto(em("nome_arquivo")));
        // The stored size is checked before the content is fetched, so oversized files are never
        // read from the database.
        if (db::integerOf(em("tamanho")) > limite) {
            deixados << tr("Arquivo: ") + nome + tr(" Solicitação: ") + texto(em("ano_solicitacao")) + u'/'
                            + texto(em("numero_solicitacao"));
            continue;
        }
        db::Query conteudo(qryAnexos.database());
        conteudo.setSql(korva::envio::sql::conteudoAnexo);
        conteudo.setParam(QStringLiteral("id_solicitacao_compra_anexos"), em("id_solicitacao_compra_anexos"));
        conteudo.open();
        // A missing content row produces an empty file.
        const QByteArray bytes = conteudo.isEmpty() ? QByteArray() : conteudo.field(0).value().toByteArray();
        const QString caminho = QDir(novaPasta()).filePath(nome);
        QFile arquivo(caminho);
        // NewOnly refuses an existing file; the fresh folder from novaPasta guarantees none
        // exists. A short write counts as a failure too.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly) || arquivo.write(bytes) != bytes.size())
            throw std::runtime_error(
                tr("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, arquivo.errorString()).toStdString());
        arquivo.close();
        anexa(caminho);
    }
    return anexos;
}

void TF_CotacaoCompraEnviarOrdemCompra::enviaPorEmail(const Ordem &o)
{
    TNotificacoes n = montaNotificacao(o);
    // The notification is built first, so its configuration aborts happen before anything is
    // rendered. The report must be opened here, before anexosDaOrdem writes the PDF from it.
    Relatorio.Abre(ChaveEmail, o.numero, o.ano);
    if (!Relatorio.temLinhas()) {
        korva::Aviso(tr("A Ordem de Compra %1 não possui itens aprovados e não foi enviada.").arg(o.texto), this);
        return;
    }
    const int limiteMb = int(db::integerOf(db::valueOf(qryDadosEmail, u"TAMANHO_MAXIMO_ANEXO")));
    // Megabytes become bytes; 10 gives 10485760. A limit of 0 leaves out every non-empty file.
    const qint64 limite = qint64(limiteMb) * 1048576;
    QStringList deixados;
    n.ListaAnexos = anexosDaOrdem(limite, deixados);
    if (!deixados.isEmpty())
        korva::Aviso(tr("ATENÇÃO: Cada arquivo anexado deverá ter no máximo ") + QString::number(limiteMb)
                         + tr(" Mb.") + u'\n' + tr("Os Arquivos abaixo não serão anexados.") + u'\n'
                         + deixados.join(QStringLiteral(", ")),
                     this);
    // A mail that cannot be delivered (no address, a wrong one) is not
    // queued, and its order stays unsent.
    if (const auto falha = korva::notify::falhaDaNotificacao(n)) {
        korva::Aviso(*falha, this);
        return;
    }

    // The order counts as sent only together with its queued e-mail.
    db::Database &database = *Q_Fornecedor.database();
    // If the guard is not committed, its destructor rolls the work back, so any exception below
    // leaves the order unmarked.
    db::TransactionGuard tx(database);
    try {
        marcaEnviada(o);
    } catch (const db::Error &e) {
        // Only refusals that mean the screen is out of date become a warning for this order; every
        // other database error leaves the handler.
        if (!korva::desk::telaDesatualizada(korva::desk::recusaDe(e)))
            throw;
        // The order stays unsent, and the caller's loop goes on with the next e-mail order.
        tx.rollback();
        korva::Aviso(e.message(), this);
        return;
    }
    // The queue's failures are shown once the order's lock is let go.
    QStringList falhas;
    // When queuing fails, the rollback also undoes the mark, so the order is never sent without
    // its mail.
    if (!F_Notify->notificar({n}, falhas)) {
        tx.rollback();
        for (const QString &falha : falhas)
            korva::Erro(falha, this);
        korva::Erro(tr("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."), this);
        return;
    }
    tx.commit();
    // The grid is updated only after the commit, so it never shows as sent an order whose
    // transaction was undone.
    registraEnviada(o);
}

void TF_CotacaoCompraEnviarOrdemCompra::imprime()
{
    // Opened without an order number, the report covers every order under the print key.
    Relatorio.Abre(ChaveImpressas);
    if (!Relatorio.temLinhas())
        return;
    // Printing an order marks it as sent: all the printed ones at once,
    // before the preview shows them.
    std::vector<Ordem> impressas;
    for (const auto &[ano, numero] : Relatorio.ordens()) {
        Ordem o;
        o.ano = ano;
        o.numero = numero;
        o.enviada = 1; // not on this screen: no check of what it read
        // An order found on screen replaces the defaults wholesale, including the "enviada" value
        // this screen read.
        if (const auto daTela = ordemDe(ano, numero))
            o = *daTela;
        impressas.push_back(o);
    }
    {
        // All printed orders share one transaction: one refusal leaves none of them marked.
        db::TransactionGuard tx(*Q_Fornecedor.database());
        try {
            for (const Ordem &o : impressas)
                marcaEnviada(o);
        } catch (const db::Error &e) {
            if (!korva::desk::telaDesatualizada(korva::desk::recusaDe(e)))
                throw;
            tx.rollback();
            // AvisoAborta stops here, so neither the grid update nor the preview runs.
            korva::AvisoAborta(e.message(), this);
        }
        tx.commit();
    }
    for (const Ordem &o : impressas)
        registraEnviada(o);
    // The preview comes last, after the orders are already recorded as sent.
    Relatorio.Visualiza(this);
}

void TF_CotacaoCompraEnviarOrdemCompra::marcaEnviada(const Ordem &o)
{
    // Year, number and the read "enviada" value are bound as $1 to $3 and cast to numeric. A
    // server refusal surfaces as db::Error, which both callers inspect.
    Q_Fornecedor.database()->exec(
        QStringLiteral("select pkg_cotacao_compra.marcar_ordem_enviada($1::numeric, $2::numeric, $3::numeric)"),
        {o.ano, o.numero, o.enviada});
}

void TF_CotacaoCompraEnviarOrdemCompra::registraEnviada(const Ordem &o)
{
    // Orders that are not on this screen, such as printed ones with row -1, have no grid row to
    // update.
    if (o.row < 0 || o.row >= Q_Fornecedor.recordCount())
        return;
    // What this screen knows of the order from now on: sent, by this buyer.
    const int voltar = Q_Fornecedor.currentRow();
    // Edit needs the row current. The change stays in the cached query, and the buyer is returned
    // to the row they were on.
    Q_Fornecedor.moveTo(o.row);
    Q_Fornecedor.edit();
    Q_Fornecedor.field(QStringLiteral("enviada")).setValue(1);
    Q_Fornecedor.post();
    if (voltar >= 0)
        Q_Fornecedor.moveTo(voltar);
}
