#pragma once

// The window every base of the module builds on: the toolbar panel, the
// pop-up menu whose items click the toolbar's buttons, centring on the
// screen, Enter moving between controls (the window sees keys first) and
// retranslation when the language changes.

#include "DataGrid.h"

#include <QDialog>
#include <QPointer>

#include <functional>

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
    EnterRule m_enterRule = EnterRule::Ignore;
    bool m_centred = false;
};

// Printing a list: the report layer installs the runner that builds the
// listing from a grid, titles it and shows its preview.
using ListingRunner = std::function<void(QWidget *window, DataGrid *grid, const QString &title)>;
ListingRunner setListingRunner(ListingRunner runner);
const ListingRunner &listingRunner();

// The access rights of the current user in the program the host started.
struct AccessRights
{
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
AccessRights readAccessRights();

// Hourglass cursor for the life of the object.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Sorting by a column title. Generation 2 toggles ascending/descending and
// wraps an unmarked statement once; generation 5 works line by line.
QString orderByTitleGen2(const QString &sql, const QString &fieldName, bool toggle);
enum class WhereMarkerRule { WhenMissingInText, WhenNoOrderMarker };
QString orderByTitleGen5(const QString &sql, const QString &fieldName, WhereMarkerRule rule);
// Reopens the grid's query ordered by the clicked column (generation 5).
void sortByTitleGen5(DataGrid *grid, int column, WhereMarkerRule rule);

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
