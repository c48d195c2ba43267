#pragma once

// The window every base of the module builds on: the toolbar panel, the
// pop-up menu whose items click the toolbar's buttons, centring on the
// screen, Enter moving between controls (the window sees keys first) and
// retranslation when the language changes.

#include "DataGrid.h"
#include "SqlMarcado.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace korva {

// What Enter does in the control that has the focus.
enum class EnterRule {
    Ignore,       // the window does not handle keys
    AlwaysNext,   // always the next control, grids included
    GridColumns,  // grids: next column; the rest: next control
    GridsAndMemos // grids: next column; memos keep Enter; the rest: next control
};

class FormBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    // The window's show handler; view-only mode removes it and puts it back.
    std::function<void()> OnShow;

    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QFrame *Bevel_Panel = nullptr;
    QWidget *ToolBar1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // The area below the toolbar where derived windows put their controls.
    QWidget *clientArea() const { return m_client; }

    // A toolbar button that never takes the focus (so the control being
    // edited stays the active one while the button acts).
    QPushButton *addSpeedButton(const QString &name, const QString &caption, const QString &hint,
                                int iconHint = -1);
    // A menu item of `menu` (PopupMenu1 when null) that clicks `button`.
    QAction *addMenuItem(const QString &name, const QString &caption, const QKeySequence &shortcut,
                         QPushButton *button, QMenu *menu = nullptr);
    QPushButton *button(const QString &name) const;
    QAction *menuItem(const QString &name) const;

    EnterRule enterRule() const { return m_enterRule; }

    // Whether a widget is in a data grid, a memo.
    static DataGrid *gridOf(QWidget *w);
    static bool isMemo(QWidget *w);

    // The statement of one of the window's queries as base, condition and
    // order: as this window last built it, or read by `le` from the query's
    // text when that text was set elsewhere since (or never built here).
    SqlMarcado comando(const db::Query &query, SqlMarcado (*le)(const QString &)) const;
    // Closes the query and gives it the statement built from `comando`; the
    // caller opens it.
    void aplicaComando(db::Query &query, const SqlMarcado &comando);
    // Title click of the generation-5 windows: reopens the grid's query
    // ordered by the clicked column, ascending, keeping its condition.
    void ordenaPorTitulo5(DataGrid *grid, int column);

protected:
    void setEnterRule(EnterRule rule) { m_enterRule = rule; }
    // Fills captions and hints in the current language.
    virtual void retranslateUi() {}
    // Runs the show handler (OnShow); FormShow is what bases install there.
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Lets pending window messages be processed (creation and show handlers).
    static void processPendingEvents();

private:
    bool handleEnter(QWidget *focus);
    QWidget *m_client = nullptr;
    struct ComandoGuardado
    {
        SqlMarcado comando;
        QString texto;
    };
    std::map<const db::Query *, ComandoGuardado> m_comandos;
    EnterRule m_enterRule = EnterRule::Ignore;
    bool m_centred = false;
};

// The access rights of the current user in the program the host started.
struct AccessRights
{
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
AccessRights readAccessRights();

// Hourglass cursor for the life of the object.
// The fields a title click on `column` orders by: the column's sort fields,
// else its own field.
QStringList camposOrdenacao(const DataGrid &grid, int column);

class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace korva

class TF_Global_Form : public korva::FormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *parent = nullptr);
};

class TF_Single_Form : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *parent = nullptr);
    QPushButton *B_Sair;
    QAction *Sair1;

protected:
    void retranslateUi() override;
};
