/*
 * Builds the base dialog every window derives from: a toolbar strip over a client area, a pop-up
 * menu whose actions click toolbar buttons, sizing and centring on first show, and Enter handling
 * for the whole window. The constructor installs the window as an event filter on the application,
 * so eventFilter sees every key press before the focused control does; the destructor removes the
 * filter. Reordering a grid by its title goes through comando and aplicaComando, which remember
 * for each query the statement last built, so later changes start from that statement instead of
 * re-reading the SQL text.
 */
#include "C_Global_Form.h"

#include "db/database.h"
#include "db/query.h"
#include "session/exceptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace korva {

FormBase::FormBase(QWidget *parent) : QDialog(parent)
{
    // Adds minimise and maximise buttons to the dialog's title bar.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    auto *tbl = new QVBoxLayout(Panel_ToolBar);
    tbl->setContentsMargins(0, 0, 0, 0);
    tbl->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto *top = new QHBoxLayout(Panel_TopToolBar);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(2);
    ToolBar1 = new QWidget(Panel_TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    // The stretch keeps the buttons packed to the left; addSpeedButton inserts before it, so it
    // must stay the last item of this layout.
    bar->addStretch(1);
    top->addWidget(ToolBar1, 1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    tbl->addWidget(Panel_TopToolBar);
    tbl->addWidget(Bevel_Panel);
    outer->addWidget(Panel_ToolBar);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Panel_Client"));
    // Stretch factor 1 gives the client area all the height the toolbar does not use.
    outer->addWidget(m_client, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A menu with no items is not shown, so a window that adds none shows nothing on right click.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!PopupMenu1->actions().isEmpty())
            PopupMenu1->popup(mapToGlobal(p));
    });

    // The window sees keys before its controls.
    qApp->installEventFilter(this);
}

FormBase::~FormBase()
{
    qApp->removeEventFilter(this);
}

QPushButton *FormBase::addSpeedButton(const QString &name, const QString &caption,
                                      const QString &hint, int iconHint)
{
    auto *b = new QPushButton(caption, ToolBar1);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    // Neither default nor autoDefault, so Enter can never press this button.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setProperty("speedButton", true);
    b->setMinimumWidth(78);
    // iconHint is a QStyle::StandardPixmap value; the default -1 means no icon.
    if (iconHint >= 0)
        b->setIcon(style()->standardIcon(QStyle::StandardPixmap(iconHint)));
    auto *bar = static_cast<QHBoxLayout *>(ToolBar1->layout());
    // count() - 1 is the stretch's index, so buttons appear in the order they were added: with two
    // buttons and the stretch, count is 3 and the new button goes to index 2.
    bar->insertWidget(bar->count() - 1, b); // before the stretch
    return b;
}

QAction *FormBase::addMenuItem(const QString &name, const QString &caption,
                               const QKeySequence &shortcut, QPushButton *button, QMenu *menu)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    (menu ? menu : PopupMenu1)->addAction(a);
    // PopupMenu1's items are also added to the window, so their shortcuts work while the menu is
    // closed; items of another menu are not added.
    if (!menu || menu == PopupMenu1) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // shortcuts work anywhere in the window
    }
    if (button) {
        // QPointer makes the lambda do nothing once the button is deleted; a disabled button is
        // not clicked, so its shortcut does nothing while the button is disabled.
        QPointer<QPushButton> b = button;
        connect(a, &QAction::triggered, this, [b] {
            if (b && b->isEnabled())
                b->click();
        });
    }
    return a;
}

QPushButton *FormBase::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

QAction *FormBase::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

DataGrid *FormBase::gridOf(QWidget *w)
{
    // Walks up the parents, so a cell editor inside the grid's view also counts as being in the
    // grid.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *g = qobject_cast<DataGrid *>(p))
            return g;
    return nullptr;
}

bool FormBase::isMemo(QWidget *w)
{
    return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

SqlMarcado FormBase::comando(const db::Query &query, SqlMarcado (*le)(const QString &)) const
{
    const auto it = m_comandos.find(&query);
    // The saved statement is reused only while the query's SQL still equals the text aplicaComando
    // set; if the SQL was changed elsewhere, `le` parses the current text.
    if (it != m_comandos.end() && it->second.texto == query.sql())
        return it->second.comando;
    return le(query.sql());
}

void FormBase::aplicaComando(db::Query &query, const SqlMarcado &comando)
{
    const QString texto = comando.texto();
    query.close();
    query.setSql(texto);
    // Keyed by the query's address; the saved text is what comando compares against later.
    m_comandos[&query] = {comando, texto};
}

void FormBase::ordenaPorTitulo5(DataGrid *grid, int column)
{
    db::Query *d = grid ? grid->query() : nullptr;
    db::Field *f = grid ? grid->model()->fieldOf(column) : nullptr;
    // A click on a column with no query or no field behind it does nothing.
    if (!d || !f)
        return;
    // The cursor is restored when the function returns, also when open throws.
    WaitCursor wait;
    SqlMarcado c = comando(*d, &SqlMarcado::deMarcadores);
    c.ordem = SqlMarcado::ordemTitulo(c.ordem, camposOrdenacao(*grid, column), false);
    aplicaComando(*d, c);
    // aplicaComando closed the query; reopening runs the reordered statement.
    d->open();
}

void FormBase::processPendingEvents()
{
    QCoreApplication::processEvents();
}

void FormBase::showEvent(QShowEvent *event)
{
    // Only on the first show, so a window the user moved or resized keeps its place when it is
    // hidden and shown again.
    if (!m_centred) {
        m_centred = true;
        // The size the window asked for (its own, or what its layout needs),
        // within the screen: no cap at a part of the screen, so a wide list
        // uses the width a 1366-pixel screen has.
        QSize wanted = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
        // Each dimension becomes at least the layout's minimum: 400x200 wanted with a 500x150
        // minimum gives 500x200.
        wanted = wanted.expandedTo(minimumSizeHint());
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect avail = s->availableGeometry();
            resize(std::min(wanted.width(), avail.width()),
                   std::min(wanted.height(), avail.height()));
            move(avail.center() - QPoint(width() / 2, height() / 2));
        } else {
            resize(wanted);
        }
    }
    QDialog::showEvent(event);
    if (OnShow) {
        // The handler runs from a copy, so it stays alive if it reassigns OnShow itself.
        auto handler = OnShow;
        try {
            handler();
        } catch (...) {
            // A window whose show handler failed (its rights could not be
            // read, its query would not open) is not shown.
            handleException(std::current_exception());
            // Queued, so the hide runs from the event loop after the show has finished.
            QMetaObject::invokeMethod(
                this, [this] { hide(); }, Qt::QueuedConnection);
        }
    }
}

void FormBase::changeEvent(QEvent *event)
{
    // LanguageChange arrives when a translator is installed, so captions follow the new language.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

bool FormBase::handleEnter(QWidget *focus)
{
    if (m_enterRule == EnterRule::Ignore)
        return false;
    DataGrid *grid = gridOf(focus);
    // Under GridColumns and GridsAndMemos, Enter in a grid moves to the grid's next column and is
    // consumed.
    if (grid && m_enterRule != EnterRule::AlwaysNext) {
        grid->moveToNextColumn();
        return true;
    }
    if (m_enterRule == EnterRule::GridsAndMemos && isMemo(focus))
        return false;
    // Focusing the view ends the cell's editing before the focus moves on.
    if (grid && grid->view()->isEditingCell())
        grid->view()->setFocus(); // closes the cell editor, keeping what was typed
    focusNextChild();
    return true;
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses for every widget in the application pass through here; the checks below keep
    // only plain Enter aimed at this window.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *k = static_cast<QKeyEvent *>(event);
        // Only the keypad modifier is allowed, so keypad Enter counts but Shift+Enter does not;
        // the focus test handles the key once, not again when it propagates to parents.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && w->window() == this &&
            (w == QApplication::focusWidget() || w == focusWidget() || w == this)) {
            bool handled = false;
            runGuarded([&] { handled = handleEnter(w); });
            if (handled)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // Esc closes only where a menu item says so; Enter never presses a default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        // Ignoring the key passes it to the parent instead of letting QDialog reject the dialog or
        // press a default button.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- hooks and helpers ------------------------------------------------------

AccessRights readAccessRights()
{
    db::Database *database = db::Database::find(QStringLiteral("Data_Base"));
    db::Query q(database);
    q.setSql(QStringLiteral("SELECT COALESCE(pkg_korva.get_no_insert(), 0) no_insert,"
                            " COALESCE(pkg_korva.get_no_update(), 0) no_update,"
                            " COALESCE(pkg_korva.get_no_delete(), 0) no_delete"));
    q.open();
    AccessRights r;
    // A flag is set only when the value is exactly 1; COALESCE turns a null into 0, which means
    // allowed.
    r.noInsert = q.field(QStringLiteral("no_insert")).asInteger() == 1;
    r.noUpdate = q.field(QStringLiteral("no_update")).asInteger() == 1;
    r.noDelete = q.field(QStringLiteral("no_delete")).asInteger() == 1;
    return r;
}

QStringList camposOrdenacao(const DataGrid &grid, int column)
{
    const GridColumn &c = grid.model()->column(column);
    // A column's own sort fields win; otherwise its field's name; an empty list when it has no
    // field.
    if (!c.sortFields.isEmpty())
        return c.sortFields;
    const db::Field *f = grid.model()->fieldOf(column);
    return f ? QStringList{f->name()} : QStringList{};
}

WaitCursor::WaitCursor()
{
    // Override cursors stack, so with nested WaitCursor objects the normal cursor returns only
    // after the outermost one ends.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace korva

// ---- TF_Global_Form, TF_Single_Form ------------------------------------------

TF_Global_Form::TF_Global_Form(QWidget *parent) : korva::FormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form"));
}

TF_Single_Form::TF_Single_Form(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Single_Form"));
    // Enter moves between a grid's columns, and between the other controls.
    setEnterRule(korva::EnterRule::GridColumns);
    B_Sair = addSpeedButton(QStringLiteral("B_Sair"), {}, {}, QStyle::SP_DialogCloseButton);
    // Esc triggers Sair1, which clicks B_Sair, so Esc closes the window only while B_Sair is
    // enabled.
    Sair1 = addMenuItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::Key_Escape), B_Sair);
    connect(B_Sair, &QPushButton::clicked, this, korva::guarded([this](bool) { close(); }));
    // Fills the captions now; later language changes reach retranslateUi through changeEvent.
    retranslateUi();
    processPendingEvents();
}

void TF_Single_Form::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Cerra la pantalla"));
    Sair1->setText(tr("&Salir"));
}
