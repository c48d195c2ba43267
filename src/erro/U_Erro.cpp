/*
 * Shows errors in a frameless modal dialog and handles the accounting-inconsistency case.
 * Translate, reached through handler(), ignores SilentAbort and turns the exception into text with
 * textoDoErro. A text containing "CTB_ONLINE" goes to contabilizacaoInconsistente; any other goes
 * to showMessage. showMessage keeps the raw text for the technical copy and displays the wording
 * that the server function pkg_erro.mensagem_erro answers, through mensagemUsuario. showModal
 * decides how both this dialog and the inconsistency window are shown.
 * TF_ProcessarContabilizacaoInconsistencia lists korva_fis.inconsistencia_contabilizacao in a
 * read-only grid and prints it with a report built in code.
 */
#include "U_Erro.h"

#include "db/database.h"
#include "db/error.h"
#include "db/format.h"
#include "report/TF_Preview.h"
#include "session/U_KORVA.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// Points at one dialog instance. That instance's destructor resets it to null.
TF_Erro *F_Erro = nullptr;

// With no frame, the border and background come from paintEvent.
TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setModal(true);
    resize(460, 190);

    Image1 = new QLabel(this); // the background is painted; the label names the picture
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(40, 40));
    Image2->setAlignment(Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("background: transparent;"));
    // A custom policy, so a right-click opens PopupMenu1 (connected below) instead of the editor's
    // own menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Not auto-default: Return and Enter reach keyPressEvent and the Fechar1 shortcut.
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setMinimumWidth(90);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // The action is added to the dialog itself, so Return fires it within the window even while
    // the menu is closed.
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);

    auto *body = new QHBoxLayout;
    body->addWidget(Image2);
    body->addWidget(Memo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 12);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);

    // The button and the Fechar menu item both close through SpeedButton1Click.
    connect(SpeedButton1, &QPushButton::clicked, this,
            korva::guarded([this](bool) { SpeedButton1Click(); }));
    connect(Fechar1, &QAction::triggered, this,
            korva::guarded([this](bool) { SpeedButton1Click(); }));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            korva::guarded([this](bool) { Copiarinformaestcnicas1Click(); }));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });

    // The default shows a dialog with exec. When showModal is empty, showMessage and
    // contabilizacaoInconsistente set up their windows but show nothing.
    showModal = [](QDialog &w) { return w.exec(); };
}

TF_Erro::~TF_Erro()
{
    // Clears the global only when it points at this instance, so another live dialog stays
    // registered.
    if (F_Erro == this)
        F_Erro = nullptr;
}

void TF_Erro::paintEvent(QPaintEvent *)
{
    // The background picture: a soft band with a thin border.
    QPainter p(this);
    // A vertical gradient from top to bottom. The rectangle is shrunk by one so the border line
    // falls inside the widget.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(250, 250, 252));
    g.setColorAt(1, QColor(226, 232, 242));
    p.fillRect(rect(), g);
    p.setPen(QColor(120, 130, 150));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Mensagem"));
        SpeedButton1->setText(tr("&OK"));
        Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
        Fechar1->setText(tr("Fechar"));
    }
    QDialog::changeEvent(event);
}

void TF_Erro::showEvent(QShowEvent *event)
{
    // Centred on the first show only; later shows keep wherever the dialog was moved. Without a
    // screen of its own, the primary screen is used.
    if (!m_centred) {
        m_centred = true;
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
    // Focus is set after the base handler, so the OK button holds it once the dialog is visible.
    SpeedButton1->setFocus();
}

void TF_Erro::keyPressEvent(QKeyEvent *event)
{
    // Both the main Return and the keypad Enter accept. Other keys, Escape among them, get
    // QDialog's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

QString TF_Erro::informacoesTecnicas() const
{
    // The copied text is a header, the shown (translated) message, a blank line, a second header,
    // then the raw text.
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                       QString(), QStringLiteral("****** Mensagem Técnica ******"),
                       sMensagemTecnica}
        .join(QLatin1Char('\n'));
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(informacoesTecnicas());
}

QString TF_Erro::textoDoErro(const std::exception_ptr &error)
{
    // Rethrowing lets the catch clauses pick the error by its type.
    try {
        std::rethrow_exception(error);
    } catch (const db::Error &e) {
        // Server errors as the database client prints them, so the
        // translation finds the code, the message and the detail line.
        // The layer's own failures and a lost link carry the sentence the
        // buyer reads already; what libpq said stays in their detail.
        if (e.sqlState().isEmpty() || e.sqlState().startsWith(QLatin1String("KV")) || e.isConnectionLost())
            return e.message();
        QString text =
            QStringLiteral("ERROR:  ") + e.sqlState() + QStringLiteral(":  ") + e.message();
        if (!e.detail().isEmpty())
            text += QStringLiteral("\nDETAIL:  ") + e.detail();
        return text;
    } catch (const std::exception &e) {
        // The what() text is read as UTF-8.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

QString TF_Erro::mensagemUsuario(const QString &raw, const QString &sqlState, const QString &constraintName)
{
    try {
        // The translation uses the connection named "Data_Base".
        db::Database *database = db::Database::find(QStringLiteral("Data_Base"));
        // Nothing to ask a server whose link is down: the text is shown as it is.
        if (!database || !database->isLinkUp())
            return raw;
        db::Query q(database);
        q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1, :2, :3) mensagem"));
        q.setParam(QStringLiteral("1"), raw);
        // An empty state or constraint goes to the server as null, not as an empty text.
        q.setParam(QStringLiteral("2"), sqlState.isEmpty() ? QVariant() : QVariant(sqlState));
        q.setParam(QStringLiteral("3"), constraintName.isEmpty() ? QVariant() : QVariant(constraintName));
        q.open();
        const QString text = q.field(QStringLiteral("mensagem")).asString();
        // An empty answer falls back to the raw text.
        return text.isEmpty() ? raw : text;
    } catch (...) {
        // Without a translation the user still sees what happened.
        return raw;
    }
}

void TF_Erro::showMessage(const QString &raw, const std::exception_ptr &error)
{
    // Stored before translating, so the technical copy holds the original even when the display is
    // replaced.
    sMensagemTecnica = raw;
    QString sqlState, constraintName;
    // A null error, or one that is not a db::Error, leaves the state and constraint empty, and the
    // translation gets nulls for them.
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const db::Error &e) {
            sqlState = e.sqlState();
            constraintName = e.constraintName();
        } catch (...) {
        }
    }
    Memo1->setPlainText(mensagemUsuario(raw, sqlState, constraintName));
    // The text is set either way; the dialog is shown only when showModal is set.
    if (showModal)
        showModal(*this);
}

void TF_Erro::Translate(QObject *, const std::exception_ptr &error)
{
    // SilentAbort shows nothing. Every other type falls through to be displayed.
    try {
        std::rethrow_exception(error);
    } catch (const korva::SilentAbort &) {
        return;
    } catch (...) {
    }
    const QString raw = textoDoErro(error);
    try {
        // "CTB_ONLINE" anywhere in the raw text leads to the accounting path instead of this
        // dialog.
        if (raw.contains(QLatin1String("CTB_ONLINE")))
            contabilizacaoInconsistente();
        else
            showMessage(raw, error);
    } catch (...) {
        // The accounting road failed after clearing: its own failure is shown.
        try {
            // A failure of either path is shown as plain text with no exception, so no state
            // reaches the translation. If that also throws, the original raw text is only logged.
            showMessage(textoDoErro(std::current_exception()));
        } catch (...) {
            qWarning().noquote() << "Erro:" << raw;
        }
    }
}

korva::ExceptionHandler TF_Erro::handler()
{
    // The handler captures this, so it must not be called after the dialog is destroyed.
    return [this](const std::exception_ptr &error) { Translate(nullptr, error); };
}

void TF_Erro::contabilizacaoInconsistente()
{
    // A missing connection throws before anything is recorded; Translate then shows that message.
    db::Database *database = db::Database::find(QStringLiteral("Data_Base"));
    if (!database)
        throw db::Error(QStringLiteral("A conexão \"Data_Base\" não existe."),
                        db::sqlstate::notConnected);
    // Inconsistencies are recorded first. Closing and reopening the window's query then reads the
    // fresh rows, and the window is shown only when there are rows and showModal is set.
    database->exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"));
    std::exception_ptr failure;
    try {
        TF_ProcessarContabilizacaoInconsistencia window(parentWidget());
        window.Q_Inconsistencia.close();
        window.Q_Inconsistencia.open();
        if (!window.Q_Inconsistencia.isEmpty() && showModal)
            showModal(window);
    } catch (...) {
        // The failure is kept, not rethrown, so the clearing below still runs.
        failure = std::current_exception();
    }
    {
        // The recorded inconsistencies are cleared whatever became of the list.
        db::TransactionGuard tx(*database);
        database->exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()"));
        database->exec(QStringLiteral("DELETE FROM korva_fis.inconsistencia_contabilizacao"));
        // The commit is reached only when both clearing statements succeed.
        tx.commit();
    }
    // The window's failure surfaces after clearing; Translate then shows it as its own message.
    if (failure)
        std::rethrow_exception(failure);
}

// ---- TF_ProcessarContabilizacaoInconsistencia ---------------------------------

namespace {

// The report of the inconsistency list, over the window's own query.
std::unique_ptr<report::Report> criaRelatorio(db::Query &dados, report::Label *&empresa,
                                              report::Label *&periodo)
{
    using namespace report;
    // Builds a page header, a detail band and a page footer over `dados`. `empresa` and `periodo`
    // receive pointers to blank header labels that are filled just before printing.
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Relatorio");
    r->title = QStringLiteral("Relação Inconsistências Contabilização");
    r->setDataset(&dados);
    const qreal width = r->bandWidth();
    QFont negrito;
    negrito.setBold(true);

    Band &cabecalho = r->band(BandType::PageHeader);
    cabecalho.name = QStringLiteral("ppHeaderBand1");
    cabecalho.height = 92;
    auto &titulo = cabecalho.addLabel(QStringLiteral("ppLabel1"), r->title,
                                      QRectF(0, 0, width, 26));
    titulo.font.setPointSizeF(13);
    titulo.font.setBold(true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    cabecalho.addLabel(QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"),
                       QRectF(0, 32, 74, 16)).font = negrito;
    empresa = &cabecalho.addLabel(QStringLiteral("pplbEmpresa"), QString(),
                                  QRectF(78, 32, width - 78, 16));
    cabecalho.addLabel(QStringLiteral("ppLabel3"), QStringLiteral("Período:"),
                       QRectF(0, 50, 74, 16)).font = negrito;
    periodo = &cabecalho.addLabel(QStringLiteral("pplbPeriodo"), QString(),
                                  QRectF(78, 50, width - 78, 16));

    struct Coluna
    {
        const char *titulo;
        const char *campo;
        qreal largura;
    };
    // The description column takes whatever the five fixed columns (386 units together) leave:
    // with a band width of 720 it gets 334.
    const qreal descricao = width - (66 + 64 + 76 + 90 + 90);
    const Coluna colunas[] = {{"Empresa", "codigo_empresa", 66}, {"Espécie", "especie", 64},
                              {"Data", "data", 76},              {"Chave", "chave", 90},
                              {"Documento", "documento", 90},    {"Descrição", "descricao_erro", descricao}};
    Band &detalhe = r->band(BandType::Detail);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.height = 18;
    qreal x = 0;
    for (const Coluna &c : colunas) {
        cabecalho.addLabel(QStringLiteral("ppTitulo_") + QString::fromLatin1(c.campo),
                           QString::fromUtf8(c.titulo), QRectF(x, 72, c.largura - 4, 16))
            .font = negrito;
        // Header titles at y 72 and detail cells share each column's x. Both are 4 units narrower
        // than the slot, leaving a gap between columns.
        const QRectF caixa(x, 1, c.largura - 4, 16);
        // The full error description is printed with a DataMemo whose field is set after it is
        // added; the other columns use plain data text.
        if (QLatin1String(c.campo) == QLatin1String("descricao_erro"))
            detalhe.add<DataMemo>(QStringLiteral("ppDBMemo1"), caixa).fieldName =
                QString::fromLatin1(c.campo);
        else
            detalhe.addDataText(QStringLiteral("ppDB_") + QString::fromLatin1(c.campo),
                                QString::fromLatin1(c.campo), caixa);
        // Columns start at x 0, 66, 130, 206, 296 and 386.
        x += c.largura;
    }
    // The rule at y 90 sits under the column titles, inside the 92-unit header.
    cabecalho.add<Line>(QStringLiteral("ppLine1"), QRectF(0, 90, width, 0));

    Band &rodape = r->band(BandType::PageFooter);
    rodape.name = QStringLiteral("ppFooterBand1");
    rodape.height = 24;
    rodape.add<Line>(QStringLiteral("ppLine2"), QRectF(0, 2, width, 0));
    rodape.addLabel(QStringLiteral("ppLabel4"), QStringLiteral("Korva - Sistemas Corporativos - RB"),
                    QRectF(0, 6, 260, 16));
    rodape.addLabel(QStringLiteral("ppLabel5"), QStringLiteral("Emissão:"), QRectF(290, 6, 54, 16));
    rodape.add<SysData>(QStringLiteral("ppSystemVariable1"), QRectF(346, 6, 130, 16)).kind =
        SysDataKind::DateTime;
    rodape.addLabel(QStringLiteral("ppLabel6"), QStringLiteral("Pag.:"),
                    QRectF(width - 90, 6, 40, 16));
    // The page number is right-aligned against the band's right edge.
    auto &pagina = rodape.add<SysData>(QStringLiteral("ppSystemVariable2"),
                                       QRectF(width - 50, 6, 50, 16));
    pagina.kind = SysDataKind::PageNumber;
    pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    return r;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    B_Imprime = addSpeedButton(QStringLiteral("B_Imprime"), {}, {}, QStyle::SP_DialogSaveButton);
    auto *bar = static_cast<QBoxLayout *>(ToolBar1->layout());
    bar->removeWidget(B_Sair);
    // Moving B_Sair puts it after the new B_Imprime, just before the bar's last item.
    bar->insertWidget(bar->count() - 1, B_Sair);
    connect(B_Imprime, &QPushButton::clicked, this,
            korva::guarded([this](bool) { B_ImprimeClick(); }));

    // The grid shows descricao, the first 250 characters of the error; the report prints the full
    // descricao_erro. Rows are sorted by data, then especie.
    Q_Inconsistencia.setSql(QStringLiteral("select i.*,\n"
                                           "       substr(i.descricao_erro, 1, 250) descricao\n"
                                           "  from korva_fis.inconsistencia_contabilizacao i\n"
                                           "order by i.data,\n"
                                           "         i.especie"));
    cxGrid1 = new korva::DataGrid(clientArea(), QStringLiteral("cxGrid1"));
    auto *l = new QVBoxLayout(clientArea());
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(cxGrid1);
    // Each column is read-only, and its index is returned so it can be adjusted afterwards.
    auto col = [this](const char *field, const QString &caption, int width) {
        korva::GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.caption = caption;
        c.width = width;
        c.readOnly = true;
        return cxGrid1->addColumn(c);
    };
    const int empresa = col("codigo_empresa", tr("Empresa"), 60);
    col("data", tr("Data"), 80);
    col("chave", tr("Chave"), 110);
    col("especie", tr("Espécie"), 70);
    col("documento", tr("Documento"), 90);
    col("descricao", tr("Descrição"), 360);
    korva::GridColumn &e = cxGrid1->model()->column(empresa);
    // The company column's footer counts rows, formatted with "Total:,0".
    e.footer = korva::FooterKind::Count;
    e.footerFormat = QStringLiteral("Total:,0");
    cxGrid1->model()->setReadOnly(true);
    cxGrid1->setQuery(&Q_Inconsistencia);
    // The report reads the same query as the grid, so it prints the rows the grid lists.
    Relatorio = criaRelatorio(Q_Inconsistencia, pplbEmpresa, pplbPeriodo);
    Relatorio->beforePrint = [this](report::Report &) { RelatorioBeforePrint(); };
    resize(820, 420);
    retranslateUi();
    // FormCreate runs last, after the widgets and the report exist.
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // Both ends of the period are the server's current date, so the period covers a single day.
    sEmpresaContabil = korva::NomeEmpresa(korva::EmpresaAtual());
    const QString inicio = db::formatDate(korva::DataServidor().date());
    const QString fim = db::formatDate(korva::DataServidor().date());
    sPeriodoContabil = inicio + QStringLiteral(" a ") + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // The captions are set on every print from the values computed at creation.
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The report goes to the screen device rather than straight to a printer.
    Relatorio->deviceType = report::DeviceType::Screen;
    Relatorio->print(this);
}
