/*
 * Shows a laid-out report in a modal dialog with page navigation, zoom, printing and a context
 * menu, and sends a Report to its chosen device. PageViewer is a scroll area whose canvas paints
 * the current page of a borrowed Document, scaled by the zoom mode. TF_Preview keeps the Report
 * and the Document rendered from it. Rendering waits until the page box takes focus while the
 * dialog is shown, and the Executed flag stops a second render and keeps navigation and printing
 * idle until the first. The page box filters keys, so paging and scrolling work while focus stays
 * in it.
 */
#include "TF_Preview.h"

#include "NumEdit.h"
#include "session/exceptions.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {
constexpr int pageGap = 12;   // grey border around the page, pixels
constexpr int scrollStep = 20; // pixels an arrow key scrolls
} // namespace

// Fills the canvas with grey. When a document and a current page exist, it adds a dark shadow
// offset 3 pixels, a white sheet and the page, scaled from report units to pixels.
class PageViewer::Canvas : public QWidget
{
public:
    explicit Canvas(PageViewer *viewer) : QWidget(viewer), m_viewer(viewer) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const Document *doc = m_viewer->document();
        // Page 0 means no document or no pages, so only the grey is painted.
        if (!doc || m_viewer->currentPage() < 1)
            return;
        const qreal s = m_viewer->scale();
        const QRectF page(pageGap, pageGap, doc->pageSize.width() * s, doc->pageSize.height() * s);
        p.fillRect(page.translated(3, 3), QColor(0x40, 0x40, 0x40));
        p.fillRect(page, Qt::white);
        // Translating before scaling puts the page origin in pixels and leaves the page's own
        // coordinates in report units.
        p.translate(page.topLeft());
        p.scale(s, s);
        doc->paintPage(p, m_viewer->currentPage() - 1);
    }

private:
    PageViewer *m_viewer;
};

PageViewer::PageViewer(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new Canvas(this))
{
    setObjectName(QStringLiteral("ppViewer1"));
    setWidget(m_canvas);
    // The canvas keeps the size relayout gives it, so scroll bars appear when the scaled page is
    // larger than the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setSingleStep(scrollStep);
    horizontalScrollBar()->setSingleStep(scrollStep);
    // Neither the viewer nor the tool buttons take focus, so keys stay in the page box, whose
    // filter scrolls this viewer.
    setFocusPolicy(Qt::NoFocus);
}

// Resetting the page to 0 makes gotoPage(1) count as a change, so pageChanged and the status are
// sent even when the last document was also on page 1.
void PageViewer::setDocument(const Document *doc)
{
    m_doc = doc;
    m_page = 0;
    relayout();
    gotoPage(1);
}

// Clamps to 1..pageCount; for example, 15 with 12 pages shows page 12. Signals are sent only when
// the page actually changes.
void PageViewer::gotoPage(int page)
{
    if (pageCount() == 0) {
        m_page = 0;
        m_canvas->update();
        emit statusChanged(tr("O relatório não tem páginas."));
        return;
    }
    page = std::clamp(page, 1, pageCount());
    const bool changed = page != m_page;
    m_page = page;
    m_canvas->update();
    if (changed) {
        emit pageChanged(m_page);
        emit statusChanged(tr("Página %1 de %2").arg(m_page).arg(pageCount()));
    }
}

void PageViewer::setZoom(ZoomMode mode, int percentage)
{
    m_mode = mode;
    m_percentage = percentage;
    relayout();
}

void PageViewer::relayout()
{
    // A fixed size is used without a document so the canvas can still be sized.
    const QSizeF pageSize = m_doc ? m_doc->pageSize : QSizeF(794, 1123);
    // The available room is the viewport less the gap on both sides and the shadow. Example: a
    // 700-pixel-wide viewport leaves 672, so PageWidth on a 794-unit page gives a scale of about
    // 0.846.
    const QSize room = viewport()->size() - QSize(2 * pageGap + 4, 2 * pageGap + 4);
    switch (m_mode) {
    case ZoomMode::PageWidth:
        // The 0.05 floor keeps the scale positive when the viewport is smaller than the border and
        // room goes negative.
        m_scale = std::max(0.05, room.width() / pageSize.width());
        break;
    case ZoomMode::WholePage:
        m_scale = std::max(0.05, std::min(room.width() / pageSize.width(),
                                          room.height() / pageSize.height()));
        break;
    case ZoomMode::Percentage:
        m_scale = m_percentage / 100.0;
        break;
    }
    m_canvas->resize(int(pageSize.width() * m_scale) + 2 * pageGap + 4,
                     int(pageSize.height() * m_scale) + 2 * pageGap + 4);
    m_canvas->update();
}

// Percentage zoom does not depend on the viewport, so only the fit modes are recomputed.
void PageViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (m_mode != ZoomMode::Percentage)
        relayout();
}

// Steps count in the bar's single step, so 10 steps of 20 pixels scroll 200.
void PageViewer::scrollSteps(int steps)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void PageViewer::scrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void PageViewer::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
bool PageViewer::atTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool PageViewer::atBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

} // namespace report

using report::PageViewer;

namespace {

// SP_CustomBase means no icon, and the button shows text only; with an icon and empty text the
// button shows the icon alone.
QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text, const QString &hint,
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(bar->style()->standardIcon(icon));
        b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    bar->addWidget(b);
    return b;
}

} // namespace

TF_Preview::TF_Preview(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 700);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    B_Sair = toolButton(bar, "B_Sair", tr("&Sair"), tr("Fechar a janela"),
                        QStyle::SP_DialogCloseButton);
    B_Imprime = toolButton(bar, "B_Imprime", tr("&Imprime"),
                           tr("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);
    bar->addSeparator();
    B_Primeira = toolButton(bar, "B_Primeira", QString(), tr("Primeira página"),
                            QStyle::SP_MediaSkipBackward);
    B_Anterior = toolButton(bar, "B_Anterior", QString(), tr("Página anterior"),
                            QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(bar);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setFixedWidth(56);
    bar->addWidget(NumEdit1);
    B_Proxima = toolButton(bar, "B_Proxima", QString(), tr("Próxima página"),
                           QStyle::SP_MediaSeekForward);
    B_Ultima = toolButton(bar, "B_Ultima", QString(), tr("Última página"),
                          QStyle::SP_MediaSkipForward);
    bar->addSeparator();
    AdrockComboBox1 = new QComboBox(bar);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    // zoomChosen maps these entries by position, so their order must match its table.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"),
                               tr("Tamanho Normal"), tr("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                               QStringLiteral("100%"), QStringLiteral("150%")});
    bar->addWidget(AdrockComboBox1);

    ppViewer1 = new PageViewer(this);
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setContentsMargins(6, 2, 6, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action is added to the menu and to the dialog, so its window-wide shortcut works while
    // the menu is closed. QWidget::addAction is qualified because this lambda's name hides the
    // member.
    auto addAction = [this](const char *name, const QString &text, const QKeySequence &key,
                            std::function<void()> f) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, korva::guarded([f](bool) { f(); }));
        PopupMenu1->addAction(a);
        QWidget::addAction(a);
    };
    addAction("Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime(); });
    addAction("IrPagina1", tr("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        NumEdit1->selectAll();
    });
    addAction("Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
              [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    addAction("Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { close(); });

    connect(B_Sair, &QToolButton::clicked, this, [this] { close(); });
    connect(B_Imprime, &QToolButton::clicked, this, korva::guarded([this](bool) { Imprime(); }));
    connect(B_Primeira, &QToolButton::clicked, this, [this] { ppViewer1->gotoPage(1); });
    connect(B_Anterior, &QToolButton::clicked, this,
            [this] { ppViewer1->gotoPage(ppViewer1->currentPage() - 1); });
    connect(B_Proxima, &QToolButton::clicked, this,
            [this] { ppViewer1->gotoPage(ppViewer1->currentPage() + 1); });
    connect(B_Ultima, &QToolButton::clicked, this,
            [this] { ppViewer1->gotoPage(ppViewer1->pageCount()); });
    // Keeps the page box showing the page the viewer moved to, whatever caused the move.
    connect(ppViewer1, &PageViewer::pageChanged, this,
            [this](int page) { NumEdit1->setValue(db::Decimal(page)); });
    connect(ppViewer1, &PageViewer::statusChanged, L_Status, &QLabel::setText);
    connect(NumEdit1, &QLineEdit::returnPressed, this, [this] { gotoTypedPage(); });
    connect(NumEdit1, &TNumEdit::exited, this, [this] { gotoTypedPage(); });
    connect(AdrockComboBox1, &QComboBox::activated, this, [this](int i) { zoomChosen(i); });

    // The filter starts the first render on focus and handles the paging keys.
    NumEdit1->installEventFilter(this);
}

TF_Preview::~TF_Preview() = default;

// Stores the report without rendering it; clearing Executed makes the next focus on the page box
// render it.
void TF_Preview::Prepara(report::Report &report)
{
    m_report = &report;
    Executed = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    // The page box is the first control: the report is laid out as it takes the
    // focus when the window comes up.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// exec blocks until the dialog closes, and the dialog keeps a pointer to the report, so the report
// must outlive this call.
void TF_Preview::Execute(report::Report &report)
{
    Prepara(report);
    exec();
}

// Each time the dialog is shown, Executed is cleared so the report is rendered again, and the zoom
// returns to page width, the combo's first entry.
void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->setZoom(PageViewer::ZoomMode::PageWidth);
}

// Executed is set before rendering so a later focus-in does not render again. The viewer points at
// m_doc, which lives as long as the dialog.
void TF_Preview::generate()
{
    if (!m_report)
        return;
    Executed = true;
    L_Status->setText(tr("Gerando o relatório..."));
    m_doc = m_report->render();
    ppViewer1->setDocument(&m_doc);
    NumEdit1->setValue(db::Decimal(ppViewer1->currentPage()));
    NumEdit1->selectAll();
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == NumEdit1) {
        // The isVisible test keeps the focus given in Prepara, while the dialog is still hidden,
        // from starting the render.
        if (event->type() == QEvent::FocusIn && !Executed && isVisible()) {
            korva::runGuarded([this] { generate(); });
        } else if (event->type() == QEvent::KeyPress) {
            // Handled keys are consumed so the page box never sees them; other keys, such as
            // digits, pass through to it.
            if (pageBoxKey(static_cast<QKeyEvent *>(event)))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// PageUp at the top of a page goes to the previous page at its bottom, and PageDown at the bottom
// goes to the next page at its top, so paging runs across pages; elsewhere both scroll 10 steps.
// Home and End change page with Ctrl and scroll within the page without it.
bool TF_Preview::pageBoxKey(QKeyEvent *e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    PageViewer *v = ppViewer1;
    switch (e->key()) {
    case Qt::Key_PageUp:
        if (v->atTop() && v->currentPage() > 1) {
            v->gotoPage(v->currentPage() - 1);
            v->scrollToBottom();
        } else {
            v->scrollSteps(-10);
        }
        return true;
    case Qt::Key_PageDown:
        if (v->atBottom() && v->currentPage() < v->pageCount()) {
            v->gotoPage(v->currentPage() + 1);
            v->scrollToTop();
        } else {
            v->scrollSteps(10);
        }
        return true;
    case Qt::Key_Home:
        if (ctrl)
            v->gotoPage(1);
        else
            v->scrollToTop();
        return true;
    case Qt::Key_End:
        if (ctrl)
            v->gotoPage(v->pageCount());
        else
            v->scrollToBottom();
        return true;
    case Qt::Key_Up:
        v->scrollSteps(-1);
        return true;
    case Qt::Key_Down:
        v->scrollSteps(1);
        return true;
    case Qt::Key_Left:
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value()
                                           - v->horizontalScrollBar()->singleStep());
        return true;
    case Qt::Key_Right:
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value()
                                           + v->horizontalScrollBar()->singleStep());
        return true;
    default:
        return false;
    }
}

void TF_Preview::gotoTypedPage()
{
    if (!Executed)
        return;
    const long long page = NumEdit1->value().toLongLong();
    // The upper bound is at least 1 so the clamp range stays valid with no pages. Example: typing
    // 99 with 12 pages shows page 12, and the box is rewritten with it.
    ppViewer1->gotoPage(int(std::clamp<long long>(page, 1, std::max(1, ppViewer1->pageCount()))));
    NumEdit1->setValue(db::Decimal(ppViewer1->currentPage()));
}

void TF_Preview::zoomChosen(int index)
{
    // Entries 0 and 1 belong to the fit modes and are never read. Index 2, Tamanho Normal, is
    // 100%, and an index outside 0..8 leaves the zoom unchanged.
    static const int percentages[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};
    if (index == 0)
        ppViewer1->setZoom(PageViewer::ZoomMode::PageWidth);
    else if (index == 1)
        ppViewer1->setZoom(PageViewer::ZoomMode::WholePage);
    else if (index > 1 && index < 9)
        ppViewer1->setZoom(PageViewer::ZoomMode::Percentage, percentages[index]);
    // Focus returns to the page box so its paging and scrolling keys work again.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
}

void TF_Preview::Imprime()
{
    if (!Executed || m_doc.pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc.title);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, m_doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Outside a page range, from and to are set to 0, the all-pages value, so an earlier range is
    // not reused.
    if (printer.printRange() != QPrinter::PageRange)
        printer.setFromTo(0, 0);
    m_doc.print(printer, printer.copyCount());
}

// ---- the report's own devices ------------------------------------------------

void report::Report::print(QWidget *parent)
{
    // Screen leaves rendering to the preview; every other device renders here.
    switch (deviceType) {
    case DeviceType::Screen: {
        TF_Preview preview(parent);
        preview.Execute(*this);
        break;
    }
    case DeviceType::Printer: {
        Document doc = render();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(doc.title);
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // The maximum is at least 1 so the dialog's range stays valid for a report with no pages,
        // which this path still offers to print.
        dialog.setMinMax(1, std::max(1, doc.pageCount()));
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (printer.printRange() != QPrinter::PageRange)
            printer.setFromTo(0, 0);
        doc.print(printer, printer.copyCount());
        break;
    }
    // Errors from the file writers are not caught here and reach the caller.
    case DeviceType::PdfFile:
        render().writePdf(textFileName);
        break;
    case DeviceType::ExcelFile:
        render().writeXlsx(textFileName);
        break;
    }
}
