/*
 * Runs the attachments page of a purchase-request detail window: a grid over Q_Anexos lists the
 * current request's attachment rows, and buttons and menu actions add, delete or view files.
 * Q_Anexos keeps cached updates through Upd_Anexos, and gravaAlteracao applies and commits each
 * posted edit at once. A change to the send flag is posted by postaLogo on a later pass of the
 * event loop. Adding inserts the file by direct SQL and then reopens the list through abre.
 * Viewing fetches the content by id and writes it below a private temporary folder, under a name
 * made by NomeArquivoSeguro. escolheArquivo and abreArquivo are replaceable hooks that default to
 * a file dialog and the desktop opener.
 */
#include "AnexosSolicitacao.h"

#include "SolicitacaoCompra.h"
#include "U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "framework/DataGrid.h"
#include "framework/Dialogs.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/decimal.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace korva::solicitacao {

namespace {

// abre fills both named parameters from the request's row. Ordering by id lets the reopen in
// adiciona select the row with the largest id with last().
const QString anexosSql = QStringLiteral(
    "SELECT a.id_solicitacao_compra_anexos, a.ano_solicitacao, a.numero_solicitacao, a.nome_arquivo,\n"
    "       a.observacao, a.enviar_fornecedor, a.usuario, a.data\n"
    "  FROM korva_mat.solicitacao_compra_anexos a\n"
    " WHERE a.ano_solicitacao    = :ano_solicitacao\n"
    "   AND a.numero_solicitacao = :numero_solicitacao\n"
    " ORDER BY a.id_solicitacao_compra_anexos");

// The content travels as base64 text and the server decodes it. enviar_fornecedor starts at 1 on
// every insert, and $1 to $7 bind in the order of the list in adiciona.
const QString insereSql = QStringLiteral(
    "INSERT INTO korva_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,\n"
    "       numero_solicitacao, anexo, enviar_fornecedor, nome_arquivo, usuario, data)\n"
    "VALUES ($1, $2, $3, decode($4, 'base64'), 1, $5, $6, $7)");

// The per-company size limit, read in adiciona as megabytes.
const QString limiteSql = QStringLiteral(
    "SELECT tamanho_maximo_anexo FROM korva_mat.parametro_materiais WHERE codigo_empresa = $1");

// The server encodes the bytes as base64 so they come back as text; visualiza decodes them.
const QString conteudoSql = QStringLiteral(
    "SELECT encode(anexo, 'base64') FROM korva_mat.solicitacao_compra_anexos"
    " WHERE id_solicitacao_compra_anexos = $1");

// Gives one cell as UTF-8 text, or an empty string both when the row is missing and when the value
// is SQL NULL.
QString texto(const db::ResultPtr &r, int row = 0, int col = 0)
{
    return PQntuples(r.get()) > row && !PQgetisnull(r.get(), row, col)
               ? QString::fromUtf8(PQgetvalue(r.get(), row, col))
               : QString();
}

} // namespace

// Keeps only the last path component, counting backslashes as separators too: "C:\docs\a.pdf"
// gives "a.pdf" and "../x" gives "x". NUL characters are removed.
QString NomeArquivoSeguro(const QString &nomeArmazenado)
{
    QString nome = nomeArmazenado;
    nome.replace(u'\\', u'/');
    nome = nome.section(u'/', -1).trimmed();
    nome.remove(QChar(0));
    // Names that mean nothing, or would point at the folder itself or its parent, become "anexo".
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("anexo");
    // A file name takes at most 255 bytes: a longer one (a name of 255
    // letters with accents) keeps its extension and loses the end of its stem,
    // never half a letter.
    constexpr qsizetype maxBytes = 255;
    if (nome.toUtf8().size() > maxBytes) {
        const qsizetype ponto = nome.lastIndexOf(u'.');
        // An extension is kept only if the dot is not the first character and the extension has at
        // most 16 characters, dot included; ".bashrc" therefore counts as all stem.
        const QString extensao = ponto > 0 && nome.size() - ponto <= 16 ? nome.mid(ponto) : QString();
        QString radical = nome.left(nome.size() - extensao.size());
        // Example: a 300-byte name ending in ".pdf" keeps a stem of at most 251 bytes.
        const qsizetype cabe = maxBytes - extensao.toUtf8().size();
        while (radical.toUtf8().size() > cabe)
            radical.chop(radical.back().isLowSurrogate() && radical.size() > 1 ? 2 : 1);
        // A stem that becomes only spaces falls back to "anexo", with the extension kept.
        nome = radical.trimmed().isEmpty() ? QStringLiteral("anexo") + extensao : radical + extensao;
    }
    return nome;
}

AnexosSolicitacao::AnexosSolicitacao(TF_Detalhe_Solicitacao_Compra2_Novo *detalhe, QWidget *pagina)
    : QObject(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("Anexos"));
    Q_Anexos.setSql(anexosSql);
    Upd_Anexos.modifySql = QStringLiteral(
        "update korva_mat.solicitacao_compra_anexos\n"
        "   set OBSERVACAO = :OBSERVACAO, ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR\n"
        " where ID_SOLICITACAO_COMPRA_ANEXOS = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS");
    Upd_Anexos.deleteSql = QStringLiteral(
        "delete from korva_mat.solicitacao_compra_anexos\n"
        " where ID_SOLICITACAO_COMPRA_ANEXOS = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS");
    // Edits stay in the query until applyUpdates runs Upd_Anexos's statements; the modify
    // statement writes only observacao and enviar_fornecedor.
    Q_Anexos.setCachedUpdates(true);
    Q_Anexos.setUpdateObject(&Upd_Anexos);
    Q_Anexos.afterPost = [this](db::Query &q) { gravaAlteracao(q); };
    // Attaching the handler in afterOpen gives each opening of the query the handler on the field
    // it has at that time.
    Q_Anexos.afterOpen = [this](db::Query &q) {
        // Each click of the send flag is written at once.
        if (db::Field *f = q.findField(QStringLiteral("enviar_fornecedor")))
            f->onChange = [this](db::Field &) { postaLogo(); };
    };

    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    auto *barra = new QHBoxLayout;
    auto botao = [pagina, barra](const char *name, QStyle::StandardPixmap icone) {
        auto *b = new QPushButton(pagina);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(pagina->style()->standardIcon(icone));
        // The buttons never take the focus, so the grid keeps its current cell when one is
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("speedButton", true);
        barra->addWidget(b);
        return b;
    };
    B_AdicionaAnexo = botao("B_AdicionaAnexo", QStyle::SP_FileDialogNewFolder);
    B_ExcluiAnexo = botao("B_ExcluiAnexo", QStyle::SP_TrashIcon);
    B_VisualizaAnexo = botao("B_VisualizaAnexo", QStyle::SP_FileDialogContentsView);
    barra->addStretch(1);
    v->addLayout(barra);

    cxGrid5 = new korva::DataGrid(pagina, QStringLiteral("cxGrid5"));
    cxGrid5->setQuery(&Q_Anexos);
    m_grade = cxGrid5;
    auto coluna = [this](const char *field, int width, bool readOnly) -> korva::GridColumn & {
        korva::GridColumn c;
        c.name = QStringLiteral("cxGrid5") + QString::fromLatin1(field).toUpper();
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        c.readOnly = readOnly;
        // The returned reference is changed right away for the flag and date columns; applyColumns
        // then pushes the kind and the format to the grid.
        return cxGrid5->model()->column(cxGrid5->addColumn(c));
    };
    coluna("observacao", 300, false);
    coluna("nome_arquivo", 220, true);
    auto &envia = coluna("enviar_fornecedor", 120, false);
    envia.kind = korva::ColumnKind::CheckBox;
    coluna("usuario", 100, true);
    auto &data = coluna("data", 130, true);
    data.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    cxGrid5->applyColumns();
    cxGrid5->view()->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(cxGrid5, 1);

    detalhe->attachPopupMenu2(cxGrid5);
    // The shared detail menu has no modify action on this page.
    detalhe->Modifica1->setVisible(false);
    VisualizaAnexo1 = new QAction(this);
    VisualizaAnexo1->setObjectName(QStringLiteral("VisualizaAnexo1"));
    detalhe->PopupMenu2->addAction(VisualizaAnexo1);

    // The defaults here can be replaced, for instance to choose or open a file without any user
    // interface.
    escolheArquivo = [this] { return QFileDialog::getOpenFileName(m_detalhe); };
    abreArquivo = [](const QString &caminho) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    };

    connect(B_AdicionaAnexo, &QPushButton::clicked, this, korva::guarded([this](bool) { adiciona(); }));
    connect(B_ExcluiAnexo, &QPushButton::clicked, this, korva::guarded([this](bool) { exclui(); }));
    connect(B_VisualizaAnexo, &QPushButton::clicked, this, korva::guarded([this](bool) { visualiza(); }));
    // The shared menu's add and delete actions do nothing while the matching button is disabled.
    connect(detalhe->Adiciona1, &QAction::triggered, this, korva::guarded([this](bool) {
                if (B_AdicionaAnexo->isEnabled())
                    adiciona();
            }));
    connect(detalhe->Exclui1, &QAction::triggered, this, korva::guarded([this](bool) {
                if (B_ExcluiAnexo->isEnabled())
                    exclui();
            }));
    connect(VisualizaAnexo1, &QAction::triggered, this, korva::guarded([this](bool) { visualiza(); }));
    retranslateUi();
}

AnexosSolicitacao::~AnexosSolicitacao()
{
    // The grid may be gone already with its page.
    if (m_grade)
        m_grade->setQuery(nullptr);
    Q_Anexos.close();
}

void AnexosSolicitacao::retranslateUi()
{
    B_AdicionaAnexo->setToolTip(tr("Adiciona Anexo"));
    B_ExcluiAnexo->setToolTip(tr("Exclui Anexo"));
    B_VisualizaAnexo->setToolTip(tr("Visualizar Anexo"));
    VisualizaAnexo1->setText(tr("Visualiza Anexo"));
    korva::QueryModel *m = cxGrid5->model();
    const std::pair<const char *, QString> titulos[] = {
        {"observacao", tr("Descrição")},   {"nome_arquivo", tr("Nome Arquivo")},
        {"enviar_fornecedor", tr("Envia p/ Fornecedor")}, {"usuario", tr("Usuário")},
        {"data", tr("Data")}};
    for (const auto &[campo, titulo] : titulos)
        if (const int c = m->columnOfField(QString::fromLatin1(campo)); c >= 0)
            m->column(c).caption = titulo;
    // Emitted over every column so the view repaints all captions after a language change.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

void AnexosSolicitacao::abre()
{
    // Without an open request row, both parameters are NULL. An equality with NULL is never true
    // in SQL, so the list opens empty.
    db::Query *linha = m_detalhe->MainTable;
    Q_Anexos.close();
    Q_Anexos.setParam(QStringLiteral("ano_solicitacao"),
                      linha && linha->isOpen() ? linha->field(QStringLiteral("ano_solicitacao")).value() : QVariant());
    Q_Anexos.setParam(QStringLiteral("numero_solicitacao"),
                      linha && linha->isOpen() ? linha->field(QStringLiteral("numero_solicitacao")).value()
                                               : QVariant());
    Q_Anexos.open();
}

void AnexosSolicitacao::gravaAlteracao(db::Query &q)
{
    // A changed description or flag is written by its id at once.
    if (!q.updatesPending())
        return;
    // The cache is committed only after the transaction returns. If applyUpdates throws, the
    // cached change stays pending.
    db::inTransaction(*q.database(), [&q] { q.applyUpdates(); });
    q.commitUpdates();
}

void AnexosSolicitacao::postaLogo()
{
    // m_postando folds several flag changes in one pass into a single deferred post, which runs
    // outside the field's own change handler.
    if (m_postando)
        return;
    m_postando = true;
    QTimer::singleShot(0, this, [this] {
        m_postando = false;
        // The post runs inside korva::runGuarded, because the timer callback has no caller to pass
        // an exception to.
        korva::runGuarded([this] {
            if (Q_Anexos.isOpen() && Q_Anexos.isEditing())
                Q_Anexos.post();
        });
    });
}

// The immediate form of postaLogo, with no deferral or folding.
void AnexosSolicitacao::postaPendente()
{
    if (Q_Anexos.isOpen() && Q_Anexos.isEditing())
        Q_Anexos.post();
}

void AnexosSolicitacao::adiciona()
{
    db::Query *linha = m_detalhe->MainTable;
    if (!linha || !linha->isOpen())
        return;
    // 1. The request exists before its attachment.
    if (linha->isEditing()) {
        // Saving first gives the request its stored key for the insert; edit then puts the row
        // back into editing.
        m_detalhe->Grava();
        linha->edit();
    }
    // The destructor runs on every exit, including a cancelled dialog, a rejected size or an
    // exception. It reopens the list and puts the row with the largest id into editing.
    struct Reabre
    {
        AnexosSolicitacao *a;
        ~Reabre()
        {
            korva::runGuarded([this] {
                a->abre();
                if (!a->Q_Anexos.isEmpty()) {
                    a->Q_Anexos.last();
                    a->Q_Anexos.edit();
                }
            });
        }
    } reabre{this};

    // 2. The file.
    const QString caminho = escolheArquivo ? escolheArquivo() : QString();
    // A cancelled dialog gives an empty path; a folder or a path that no longer exists is ignored
    // as well.
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile())
        return;
    QFile arquivo(caminho);
    db::Database &d = *linha->database();
    const QVariant empresa = linha->field(QStringLiteral("codigo_empresa")).value();
    const QString limite = texto(d.exec(limiteSql, {empresa}));
    if (!limite.isEmpty()) {
        // Example: a limit of "2.5" gives 2621440 bytes, and a file of 3000000 bytes is reported
        // as 2.86 MB. An empty limit skips the check, while "0" or a non-number rejects any
        // non-empty file.
        const qint64 maximo = qint64(limite.toDouble() * 1024 * 1024);
        if (arquivo.size() > maximo) {
            korva::Erro(tr("O arquivo \"%1\" tem %2 MB e passa do limite de %3 MB por anexo dos "
                           "parâmetros de compra. Nada foi anexado.")
                            .arg(QFileInfo(caminho).fileName())
                            .arg(QString::number(double(arquivo.size()) / (1024.0 * 1024.0), 'f', 2))
                            .arg(limite),
                        m_detalhe);
            return;
        }
    }
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(tr("Não foi possível ler o arquivo \"%1\": %2")
                                     .arg(caminho, arquivo.errorString())
                                     .toStdString());
    // The whole file is held in memory, and its base64 copy is about a third larger.
    const QByteArray conteudo = arquivo.readAll();

    // 3. The row, with the whole file.
    db::inTransaction(d, [&] {
        // The id is drawn inside the same transaction as the insert.
        const qlonglong id = korva::ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS"));
        // Only the file's name is stored, never its folder, together with the current user and the
        // server's date.
        d.exec(insereSql, {id, linha->field(QStringLiteral("ano_solicitacao")).value(),
                           linha->field(QStringLiteral("numero_solicitacao")).value(),
                           QString::fromLatin1(conteudo.toBase64()), QFileInfo(caminho).fileName(),
                           korva::UsuarioAtual(), korva::DataServidor()});
    });
}

void AnexosSolicitacao::exclui()
{
    // Nothing happens on an empty list or on a row without an id.
    if (!Q_Anexos.isOpen() || Q_Anexos.isEmpty()
        || Q_Anexos.field(QStringLiteral("id_solicitacao_compra_anexos")).isNull())
        return;
    if (!korva::ConfirmaSim(tr("Deseja excluir o arquivo?"), m_detalhe))
        return;
    // A pending edit is dropped, so remove acts on the stored row.
    if (Q_Anexos.isEditing())
        Q_Anexos.cancel();
    db::Database &d = *Q_Anexos.database();
    try {
        db::inTransaction(d, [this] {
            Q_Anexos.remove();
            Q_Anexos.applyUpdates();
        });
    } catch (...) {
        // On failure the cached delete is discarded and the error is rethrown; the cache is
        // committed only after the transaction succeeds.
        Q_Anexos.cancelUpdates();
        throw;
    }
    Q_Anexos.commitUpdates();
}

QString AnexosSolicitacao::visualiza()
{
    if (!Q_Anexos.isOpen() || Q_Anexos.isEmpty())
        return {};
    const QVariant id = Q_Anexos.field(QStringLiteral("id_solicitacao_compra_anexos")).value();
    if (db::isNull(id))
        return {};
    // One parent folder per object, created on first use and again if it becomes invalid, readable
    // only by its owner.
    if (!m_pasta || !m_pasta->isValid()) {
        m_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korva-anexos-XXXXXX"));
        if (!m_pasta->isValid())
            throw std::runtime_error(tr("Não foi possível criar a pasta temporária dos anexos.").toStdString());
        QFile::setPermissions(m_pasta->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Every viewing gets a folder of its own: two files of the same name never meet.
    QTemporaryDir vista(m_pasta->path() + QStringLiteral("/XXXXXX"));
    if (!vista.isValid())
        throw std::runtime_error(tr("Não foi possível criar a pasta temporária dos anexos.").toStdString());
    // Each viewing folder must outlive this call so the opened program can read the file. It goes
    // away when m_pasta, which removes its whole tree, is destroyed.
    vista.setAutoRemove(false);
    const QString caminho =
        QDir(vista.path()).filePath(NomeArquivoSeguro(Q_Anexos.field(QStringLiteral("nome_arquivo")).asString()));
    // If no row matches the id, the result is an empty string and an empty file is written.
    const QByteArray conteudo =
        QByteArray::fromBase64(texto(Q_Anexos.database()->exec(conteudoSql, {id})).toLatin1());
    QFile arquivo(caminho);
    // NewOnly refuses an existing file, and a short write is treated as a failure.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly) || arquivo.write(conteudo) != conteudo.size())
        throw std::runtime_error(tr("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(caminho, arquivo.errorString())
                                     .toStdString());
    arquivo.close();
    // The opener's result is ignored; the written path is returned either way.
    if (abreArquivo)
        abreArquivo(caminho);
    return caminho;
}

} // namespace korva::solicitacao
