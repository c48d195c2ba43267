/*
 * Base for the dialogs that edit one row of a query (MainTable), in two generations, 2 and 5,
 * which differ in keys, in when field exit handlers run and in how locked buttons come back. A
 * list opens the dialog through NovoRegistro, AlteraRegistro or ConsultaRegistro: each sets
 * MainTable, puts the row in insert or edit where needed and shows the window modally. Grava posts
 * and applies the cached changes inside one transaction and clears the cache only after it
 * succeeds. Closing goes through CloseQuery, and a view-only mode locks the controls, keeping
 * their states in SavedObjects so the next opening can put them back.
 */
#include "C_DetailGrid.h"

#include "Dialogs.h"

#include "db/database.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <QDebug>

namespace korva {

// The generation is fixed here; among other things it picks Return (5) or Alt+Return (others) for
// Modifica1.
DetailGridBase::DetailGridBase(int generation, QWidget *parent)
    : FormBase(parent), m_generation(generation)
{
    setEnterRule(EnterRule::GridsAndMemos);
    B_Novo = addSpeedButton(QStringLiteral("B_Novo"), {}, {}, QStyle::SP_FileIcon);
    B_Grava = addSpeedButton(QStringLiteral("B_Grava"), {}, {}, QStyle::SP_DialogSaveButton);
    B_Sair = addSpeedButton(QStringLiteral("B_Sair"), {}, {}, QStyle::SP_DialogCloseButton);
    Novo1 = addMenuItem(QStringLiteral("Novo1"), {}, QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = addMenuItem(QStringLiteral("Grava1"), {}, QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    Sair1 = addMenuItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::Key_Escape), B_Sair);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = addMenuItem(QStringLiteral("Adiciona1"), {}, QKeySequence(Qt::Key_Insert), nullptr,
                            PopupMenu2);
    Modifica1 = addMenuItem(QStringLiteral("Modifica1"), {},
                            generation == 5 ? QKeySequence(Qt::Key_Return)
                                            : QKeySequence(Qt::ALT | Qt::Key_Return),
                            nullptr, PopupMenu2);
    Exclui1 = addMenuItem(QStringLiteral("Exclui1"), {}, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                          nullptr, PopupMenu2);

    // Novo: save the current row, insert a new one, then run the show handler so the derived
    // window prepares the row. OnShow is copied before the call so the call still works if the
    // handler replaces it.
    connect(B_Novo, &QPushButton::clicked, this, guarded([this](bool) {
                if (m_generation == 5)
                    ExecutaOnExit();
                Grava();
                Novo();
                // The derived window prepares the new row in its show handler.
                if (OnShow) {
                    auto handler = OnShow;
                    handler();
                }
            }));
    // If Grava throws, accept is never reached and the window stays open on the row.
    connect(B_Grava, &QPushButton::clicked, this, guarded([this](bool) {
                if (m_generation == 5)
                    ExecutaOnExit();
                Grava();
                accept();
            }));
    connect(B_Sair, &QPushButton::clicked, this, guarded([this](bool) { close(); }));

    // Empty defaults, so the callbacks can be called without a null check; OnShow defaults to this
    // window's FormShow.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
    OnShow = [this] { FormShow(); };
    resize(640, 420);
}

DetailGridBase::~DetailGridBase() = default;

// The property marks the widget for popupMenu2Action; a right click opens the second menu at the
// clicked point, mapped to screen coordinates.
void DetailGridBase::attachPopupMenu2(QWidget *widget)
{
    widget->setProperty("korvaPopupMenu2", true);
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint &p) { PopupMenu2->popup(widget->mapToGlobal(p)); });
}

// Gives the second menu's action whose shortcut exactly matches the key, but only when the widget
// belongs to this window and it or one of its ancestors carries the mark. Ins in a marked grid
// gives Adiciona1; elsewhere it gives null, and the window's Novo1 handles Ins.
QAction *DetailGridBase::popupMenu2Action(QObject *watched, QKeyEvent *key) const
{
    if (!watched->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(watched);
    if (w->window() != this)
        return nullptr;
    bool inside = false;
    for (QWidget *p = w; p && !inside; p = p->parentWidget())
        inside = p->property("korvaPopupMenu2").toBool();
    if (!inside)
        return nullptr;
    const QKeySequence pressed(key->keyCombination());
    for (QAction *a : PopupMenu2->actions())
        if (!a->shortcut().isEmpty() && a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return a;
    return nullptr;
}

bool DetailGridBase::eventFilter(QObject *watched, QEvent *event)
{
    // In the control that carries the second menu its keys win over the
    // window's own (Ins adds a line there, it does not save and start a row).
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAction *a = popupMenu2Action(watched, key)) {
            // Accepting the override stops the window's shortcut from firing, so the key comes
            // back as a KeyPress. That KeyPress triggers the action, and it is swallowed even when
            // the action is disabled.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (a->isEnabled())
                runGuarded([a] { a->trigger(); });
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Only these three flags are kept; NO_Update later decides view-only mode and whether CloseQuery
// asks anything.
void DetailGridBase::readRights()
{
    const AccessRights r = readAccessRights();
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
}

// Generation 2 ignores a failure to focus the first field; generation 5 passes it on.
void DetailGridBase::FormShow()
{
    if (!FirstTabField)
        return;
    try {
        if (FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus();
    } catch (...) {
        // Not being able to focus the first field is no reason to stop.
        if (m_generation == 5)
            throw;
    }
}

void DetailGridBase::showEvent(QShowEvent *event)
{
    // The second generation starts in the control the window focused while
    // it was being built, unless it named another one.
    if (m_generation == 5 && !FirstTabField && !m_shownOnce)
        FirstTabField = focusWidget();
    // Makes the focused-control capture above happen only on the first showing.
    m_shownOnce = true;
    FormBase::showEvent(event);
    // SaveObjectsNow is set by AlteraRegistro when the user has no update rights.
    if (SaveObjectsNow)
        runGuarded([this] { enterViewOnlyMode(); });
}

bool DetailGridBase::event(QEvent *event)
{
    // Checked again on activation, since the flag may be set while the window is already shown.
    if (event->type() == QEvent::WindowActivate && SaveObjectsNow)
        runGuarded([this] { enterViewOnlyMode(); });
    return FormBase::event(event);
}

// Undoes enterViewOnlyMode. Slot 0 holds the show handler it took away, which comes back only if
// none was set since; slots 1..SavedObjectsCount hold the controls.
void DetailGridBase::restoreSavedObjects()
{
    if (SavedObjectsCount == 0)
        return;
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i <= SavedObjectsCount && i <= MaxSavedObjects; ++i) {
        TSavedObject &s = SavedObjects[size_t(i)];
        // Entries with no object are skipped, but their slots are still cleared below.
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == QLatin1String("QPushButton"))
            static_cast<QWidget *>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("QAction"))
            static_cast<QAction *>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("korva::DataGrid"))
            static_cast<DataGrid *>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
        s = TSavedObject();
    }
    SavedObjects[0] = TSavedObject();
    SavedObjectsCount = 0;
}

// Locks every speed button, named action and grid, except the ones named B_Sair and Sair1 so the
// user can still leave. OnShow is cleared so that a later Novo does not run the show handler.
void DetailGridBase::enterViewOnlyMode()
{
    SaveObjectsNow = false;
    // States still saved from an earlier viewing go back first, so that what is
    // saved now is the window's real state and not the disabled one.
    restoreSavedObjects();
    if (!isVisible())
        show();
    SavedObjects[0].OnShow = OnShow;
    SavedObjects[0].SavedObject = this;
    OnShow = nullptr;
    int count = 0;
    bool overflow = false;
    const auto all = findChildren<QObject *>();
    for (QObject *o : all) {
        QString cls;
        if (auto *b = qobject_cast<QPushButton *>(o); b && b->property("speedButton").toBool()) {
            if (b->objectName() == QLatin1String("B_Sair"))
                continue;
            cls = QStringLiteral("QPushButton");
        } else if (auto *a = qobject_cast<QAction *>(o);
                   a && !a->isSeparator() && !a->objectName().isEmpty()) {
            if (a->objectName() == QLatin1String("Sair1"))
                continue;
            cls = QStringLiteral("QAction");
        } else if (qobject_cast<DataGrid *>(o)) {
            cls = QStringLiteral("korva::DataGrid");
        } else {
            continue;
        }
        // Slots run from 1 to MaxSavedObjects, since slot 0 is taken by the window itself.
        if (count < MaxSavedObjects) {
            TSavedObject &s = SavedObjects[size_t(++count)];
            s.SavedObject = o;
            s.SavedClass = cls;
            if (cls == QLatin1String("QAction"))
                s.Enabled = static_cast<QAction *>(o)->isEnabled();
            else if (cls == QLatin1String("QPushButton"))
                s.Enabled = static_cast<QWidget *>(o)->isEnabled();
            else
                s.ReadOnly = static_cast<DataGrid *>(o)->isReadOnly();
        } else {
            // The table is full: the control is still locked, but its state
            // cannot be kept, so it stays locked after the viewing.
            overflow = true;
        }
        if (cls == QLatin1String("QAction"))
            static_cast<QAction *>(o)->setEnabled(false);
        else if (cls == QLatin1String("QPushButton"))
            static_cast<QWidget *>(o)->setEnabled(false);
        else
            static_cast<DataGrid *>(o)->setReadOnly(true);
    }
    SavedObjectsCount = count;
    if (overflow)
        qWarning() << "Modo de consulta: mais de" << MaxSavedObjects << "controles em"
                   << objectName();
}

// Any insert or edit left open on the row is cancelled once the modal window returns, whatever its
// result.
void DetailGridBase::afterModal()
{
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

// Order matters: rights first, then the locks of an earlier viewing are lifted, and only then is
// the row inserted and shown.
int DetailGridBase::NovoRegistro(db::Query &query)
{
    readRights();
    restoreSavedObjects();
    MainTable = &query;
    SaveObjectsNow = false;
    Novo();
    const int r = showModal();
    afterModal();
    return r;
}

int DetailGridBase::AlteraRegistro(db::Query &query)
{
    MainTable = &query;
    readRights();
    restoreSavedObjects();
    // With no update rights the row is still put in edit, but the window turns itself view-only on
    // showing.
    SaveObjectsNow = NO_Update;
    Altera();
    const int r = showModal();
    afterModal();
    return r;
}

// Views a row with saving and new-row creation disabled. before[i] holds the state of locked[i].
int DetailGridBase::ConsultaRegistro(db::Query &query)
{
    MainTable = &query;
    QObject *locked[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool before[4];
    for (int i = 0; i < 4; ++i) {
        // B_Grava and B_Novo are widgets, Grava1 and Novo1 actions; qobject_cast tells them apart.
        if (auto *w = qobject_cast<QWidget *>(locked[i])) {
            before[i] = w->isEnabled();
            w->setEnabled(false);
        } else {
            auto *a = static_cast<QAction *>(locked[i]);
            before[i] = a->isEnabled();
            a->setEnabled(false);
        }
    }
    int r = 0;
    try {
        r = showModal();
    } catch (...) {
        afterModal();
        throw;
    }
    for (int i = 0; i < 4; ++i) {
        // Generation 2 re-enables all four; generation 5 puts back the states they had before.
        const bool on = m_generation == 2 ? true : before[i];
        if (auto *w = qobject_cast<QWidget *>(locked[i]))
            w->setEnabled(on);
        else
            static_cast<QAction *>(locked[i])->setEnabled(on);
    }
    afterModal();
    return r;
}

void DetailGridBase::Novo()
{
    if (MainTable)
        MainTable->insert();
}

void DetailGridBase::Altera()
{
    if (MainTable)
        MainTable->edit();
}

void DetailGridBase::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
}

// Generation 2 runs the field exit handler here, while generation 5 runs it in the button handlers
// before calling Grava.
void DetailGridBase::Grava()
{
    if (m_generation == 2)
        ExecutaOnExit();
    if (!MainTable)
        return;
    db::Database *database = MainTable->database();
    // An earlier save of this row lost the answer to its commit: the server
    // is asked first (reconnecting if need be), so that a recorded save is
    // not written twice and one that was not is written now.
    if (MainTable->commitInDoubt())
        database->settleCommitInDoubt();
    try {
        // Post, apply and OnCommit(false) succeed or fail together; OnCommit thus writes dependent
        // data inside the same transaction.
        db::inTransaction(*database, [this] {
            MainTable->post();
            MainTable->applyUpdates();
            if (OnCommit)
                OnCommit(false);
        });
    } catch (...) {
        // Only what this save began went back (its own transaction, or its
        // savepoint inside a caller's), and the row goes back to edit so the
        // user can correct it. A save whose commit lost its answer is the
        // exception: it may be recorded, so the row waits as it was sent
        // until the server tells (the data layer asks at the next save and
        // refuses changes meanwhile).
        if (!MainTable->commitInDoubt()) {
            // A failure to return to edit is dropped, so that the save's own error is the one
            // passed on.
            try {
                Altera();
            } catch (...) {
            }
        }
        throw;
    }
    // The cache is cleared only after the transaction went through; after a failure the changes
    // stay pending for another try.
    MainTable->commitUpdates();
}

// Deletes the current row the same way Grava saves; OnCommit gets true to tell a deletion apart.
// On failure Cancela drops the pending delete.
void DetailGridBase::removeRow(db::Query &query)
{
    MainTable = &query;
    try {
        db::inTransaction(*MainTable->database(), [this] {
            MainTable->remove();
            MainTable->applyUpdates();
            if (OnCommit)
                OnCommit(true);
        });
    } catch (...) {
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

// Runs the focused field's exit handler once, on purpose. The handler is detached while the typed
// value is written and focus is cleared, so losing focus does not run it a second time. Reattach
// puts it back even if it throws.
void DetailGridBase::ExecutaOnExit()
{
    QWidget *w = focusWidget();
    DataAware *da = w ? dataAware(w) : nullptr;
    const bool edit = da && da->isDataAwareEdit();
    std::function<void(QWidget *)> handler;
    if (edit) {
        handler = std::move(da->onExit);
        da->onExit = nullptr;
    }
    struct Reattach
    {
        DataAware *da;
        std::function<void(QWidget *)> &h;
        bool on;
        ~Reattach()
        {
            if (on)
                da->onExit = h;
        }
    } reattach{da, handler, edit};
    if (edit || m_generation == 5) {
        // What was typed goes into the field before the exit handler looks at it.
        if (da)
            da->updateRecord();
        if (w)
            w->clearFocus();
    }
    if (handler)
        handler(w);
    // Focus goes back to the field only if it can still take focus after the handler ran.
    if (w && (edit || m_generation == 5) && w->isEnabled() && w->isVisible() &&
        w->focusPolicy() != Qt::NoFocus)
        w->setFocus();
}

// Closes without asking when there is no table, no update rights, no cached updates, no open table
// or nothing changed. Yes saves; if Grava throws, done's runGuarded keeps mayClose false, so the
// window stays open on the row.
bool DetailGridBase::CloseQuery()
{
    if (m_generation == 5 && MainTable && MainTable->isEditing())
        ExecutaOnExit();
    if (!MainTable || NO_Update || !MainTable->cachedUpdates() || !MainTable->isOpen())
        return true;
    if (!MainTable->updatesPending() && !DataSetAlterado(MainTable))
        return true;
    switch (Confirma(closeQuestion(), ConfirmButtons::YesNoCancel, this)) {
    case DialogResult::Yes:
        Grava();
        return true;
    case DialogResult::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

void DetailGridBase::done(int result)
{
    bool mayClose = false;
    // Any error in CloseQuery, including a failed save, leaves the window open.
    runGuarded([&] { mayClose = CloseQuery(); });
    if (mayClose)
        FormBase::done(result);
}

} // namespace korva

// ---- TF_DetailGrid2 ---------------------------------------------------------

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent) : korva::DetailGridBase(2, parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    // Qualified call, because a virtual call in a constructor would not reach a derived override
    // anyway.
    TF_DetailGrid2::retranslateUi();
}

void TF_DetailGrid2::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Grava e insere um novo registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Grava e fecha a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid2::ExcluiRegistro(db::Query &query)
{
    if (korva::Confirma(deleteQuestion(), korva::ConfirmButtons::YesNo, this) !=
        korva::DialogResult::Yes)
        return;
    removeRow(query);
}

// ---- TF_DetailGrid5 ---------------------------------------------------------

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : korva::DetailGridBase(5, parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    TF_DetailGrid5::retranslateUi();
}

void TF_DetailGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

// With Pergunta false, Retorno stands in for the answer: passing int(DialogResult::Yes) deletes
// without asking, and any other value does nothing.
void TF_DetailGrid5::ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno)
{
    int answer = Retorno;
    if (Pergunta)
        answer = int(korva::Confirma(IDS_0(), korva::ConfirmButtons::YesNo, this));
    if (answer != int(korva::DialogResult::Yes))
        return;
    removeRow(query);
}

void TF_DetailGrid5::CliqueTitulo(korva::DataGrid *grid, int column)
{
    ordenaPorTitulo5(grid, column);
}

// The grid keeps a pointer to this window, so the grid must not outlive it.
void TF_DetailGrid5::ligaCliqueTitulo(korva::DataGrid *grid)
{
    grid->onTitleClick = [this, grid](int column) { CliqueTitulo(grid, column); };
}
