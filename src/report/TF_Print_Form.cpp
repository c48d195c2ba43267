/*
 * Builds the base parameter window: a toolbar with preview, print and close buttons above an empty
 * content widget, plus a printer and a print dialog that the window owns. The preview and print
 * buttons run the derived window's handlers through runChildHandler. That method first drops the
 * focus so pending edits land, then uses BotaoClicado to refuse a second run while one is still
 * going. Each time the window is shown, both buttons follow report::permitted, and every item view
 * then present gets this window as an event filter. In a grid, Enter moves between columns;
 * elsewhere it moves to the next field unless a button has the focus.
 */
#include "TF_Print_Form.h"

#include "Hooks.h"
#include "session/exceptions.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes one toolbar entry: a tool button with its object name, tooltip and a standard icon from
// the toolbar's style, with the text beside the icon.
QToolButton *button(QToolBar *bar, const char *name, const QString &text, const QString &hint,
                    QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(b);
    return b;
}

} // namespace

TF_Print_Form::TF_Print_Form(QWidget *parent)
    : QDialog(parent)
    , Printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    // Clears only the maximize hint; every other title-bar flag stays as it was.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    B_Visualiza = button(bar, "B_Visualiza", tr("&Visualiza"),
                         tr("Exibe o relatório no vídeo"), QStyle::SP_FileDialogContentsView);
    B_Imprime = button(bar, "B_Imprime", tr("&Imprime"), tr("Imprime o relatório"),
                       QStyle::SP_FileDialogDetailedView);
    B_Sair = button(bar, "B_Sair", tr("&Sair"), tr("Fecha a tela"),
                    QStyle::SP_DialogCloseButton);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Conteudo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_content, 1);

    // The dialog works on Printer, so settings chosen in it (see B_ConfiguraClick) stay in Printer
    // for later printing.
    PrintDialog1 = new QPrintDialog(Printer, this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);

    // The menu's items only show the keys; the buttons do the work.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(tr("&Visualiza"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    PopupMenu1->addAction(tr("&Imprime"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addAction(tr("&Sair"))->setShortcut(QKeySequence(Qt::Key_Escape));

    connect(B_Visualiza, &QToolButton::clicked, this, [this] { B_VisualizaClick(); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { close(); });
}

TF_Print_Form::~TF_Print_Form()
{
    // Printer is not a QObject child, so it must be freed here; the dialog that refers to it is
    // deleted first.
    delete PrintDialog1;
    delete Printer;
}

void TF_Print_Form::runChildHandler(const std::function<void()> &handler)
{
    korva::runGuarded([&] {
        // A pending edit reaches its field before the report reads it.
        if (QWidget *w = focusWidget())
            w->clearFocus();
        // A click that arrives while a handler is still running (for instance from a nested event
        // loop) stops here, before the reset guard exists, so the running call's flag stays set.
        if (BotaoClicado)
            korva::Abort();
        BotaoClicado = true;
        // The guard clears BotaoClicado when this scope ends, whether the handler returns or
        // throws, so one failed run never locks both buttons.
        struct Clear
        {
            bool &flag;
            ~Clear() { flag = false; }
        } clear{BotaoClicado};
        // With an empty handler, the flag is only set and cleared.
        if (handler)
            handler();
    });
}

void TF_Print_Form::B_VisualizaClick() { runChildHandler(EventoVisualizaFilho); }
void TF_Print_Form::B_ImprimeClick() { runChildHandler(EventoImprimeFilho); }

void TF_Print_Form::B_ConfiguraClick()
{
    // The result of exec is ignored; accepted settings simply remain in Printer.
    PrintDialog1->exec();
}

void TF_Print_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Printing is never refused for want of an answer (see report::permitted).
    const bool allowed = report::permitted(QStringLiteral("print"), objectName());
    B_Visualiza->setEnabled(allowed);
    B_Imprime->setEnabled(allowed);
    // Filters are installed on the views that exist at each show; installing again on the same
    // view does not duplicate the filter in Qt.
    for (QWidget *w : findChildren<QAbstractItemView *>())
        w->installEventFilter(this);
}

void TF_Print_Form::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next field, as in every parameter window of the system.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // On a button, Enter keeps the dialog's default handling, so the focused button can still
        // be triggered.
        if (!qobject_cast<QAbstractButton *>(focusWidget())) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool TF_Print_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        // Only Enter on an item view that has a model is handled here; other keys and other
        // objects go to the base filter.
        if (view && view->model() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // In a grid Enter goes to the next column, back to the first after the last.
            const QModelIndex cur = view->currentIndex();
            const int columns = view->model()->columnCount(cur.parent());
            if (cur.isValid() && columns > 0)
                view->setCurrentIndex(cur.sibling(cur.row(), (cur.column() + 1) % columns));
            // Enter is consumed even without a valid current index, so the view itself never
            // receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
