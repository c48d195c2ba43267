/*
 * Builds a table widget over a QueryModel that keeps the view's current row and the query's
 * current row in step, with a painted band header above it and a footer row below it that follow
 * the horizontal header's section positions. A private delegate picks each cell's editor from the
 * column's kind and writes back only text that differs from the cell. Query row moves reach the
 * view through syncFromQuery, and view row moves reach the query through viewCurrentChanged. The
 * m_syncing flag keeps each of the two from re-entering the other. applyColumns runs after columns
 * or the query change, so visibility and widths reach the view.
 */
#include "DataGrid.h"

#include "session/exceptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QHelpEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace korva {

namespace {

// A line edit with the "..." button of an ellipsis column.
class EllipsisEditor : public QWidget
{
public:
    // The edit and the button sit with no margins or spacing so the pair fills the cell. The
    // button never takes focus, and the widget hands its focus to the edit, so typing always lands
    // in the text. A click runs pressed, wrapped by guarded.
    EllipsisEditor(QWidget *parent, std::function<void()> pressed) : QWidget(parent)
    {
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setFrame(false);
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("EllipsisButton"));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(edit);
        l->addWidget(b);
        setFocusProxy(edit);
        QObject::connect(b, &QToolButton::clicked, this, guarded([pressed](bool) { pressed(); }));
    }
    // Left public so the delegate can read and set the text directly.
    QLineEdit *edit;
};

// Chooses editors by column kind and writes back only changed values. It keeps the grid to look
// columns up through the grid's model.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The column's kind decides the editor: a combo box filled with its items, the line edit
        // with a button, or the base class's editor for every other kind.
        const GridColumn &c = m_grid->model()->column(index.column());
        if (c.kind == ColumnKind::DropDown) {
            auto *cb = new QComboBox(parent);
            cb->addItems(c.items);
            return cb;
        }
        if (c.kind == ColumnKind::Ellipsis) {
            // The grid pointer and column are captured by value, so a button press emits
            // ellipsisClicked and then calls onEllipsisClick, when set, with the column being
            // edited.
            const int column = index.column();
            DataGrid *grid = m_grid;
            return new EllipsisEditor(parent, [grid, column] {
                emit grid->ellipsisClicked(column);
                if (grid->onEllipsisClick)
                    grid->onEllipsisClick(column);
            });
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            cb->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        // EllipsisEditor declares no Q_OBJECT, so dynamic_cast rather than qobject_cast tells it
        // apart from other editors.
        if (auto *e = dynamic_cast<EllipsisEditor *>(editor)) {
            e->edit->setText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // A cell whose window colours its text (a state in red, green, yellow)
    // keeps that colour on the current row, over a light selection.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            return;
        const QVariant fg = index.data(Qt::ForegroundRole);
        // A cell with no ForegroundRole value keeps the standard selection look.
        if (!fg.canConvert<QBrush>())
            return;
        // Blends the highlight one part colour to three parts white. A highlight of (0, 120, 215)
        // becomes ((0+765)/4, (120+765)/4, (215+765)/4) = (191, 221, 245).
        const QColor h = option->palette.color(QPalette::Highlight);
        const QColor claro((h.red() + 3 * 255) / 4, (h.green() + 3 * 255) / 4,
                           (h.blue() + 3 * 255) / 4);
        option->palette.setColor(QPalette::Highlight, claro);
        // Selected text takes the cell's own foreground colour, so a state colour stays readable
        // on the lightened background.
        option->palette.setColor(QPalette::HighlightedText, fg.value<QBrush>().color());
        option->backgroundBrush = claro;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            // The combo box follows the same rule as the line edits below: it writes only when the
            // chosen text differs from the cell.
            if (cb->currentText() != index.data(Qt::EditRole).toString())
                model->setData(index, cb->currentText(), Qt::EditRole);
            return;
        }
        QString text;
        if (auto *e = dynamic_cast<EllipsisEditor *>(editor))
            text = e->edit->text();
        else if (auto *le = qobject_cast<QLineEdit *>(editor))
            text = le->text();
        else {
            // Any other editor is written by the base class, without the changed-text check.
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // An untouched cell leaves the row as it is (no edit state for nothing).
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }

private:
    DataGrid *m_grid;
};

} // namespace

// Footer row: texts under their columns, following widths and scrolling.
class GridFooter : public QWidget
{
public:
    explicit GridFooter(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("Footer"));
        // One font line plus 8 pixels, the same as the band header and the rows. A fixed height
        // stops the layout from stretching it.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().mid().color());
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().windowText().color());
        QTableView *v = m_grid->view();
        QHeaderView *h = v->horizontalHeader();
        // Where column zero starts inside the footer: the view's frame plus the row header when it
        // is shown. This lines footer texts up with the table's cells.
        const int x0 =
            v->frameWidth() + (v->verticalHeader()->isVisible() ? v->verticalHeader()->width() : 0);
        for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
            if (v->isColumnHidden(c))
                continue;
            const QString t = m_grid->model()->footerText(c);
            if (t.isEmpty())
                continue;
            // sectionViewportPosition already accounts for horizontal scrolling, so footers move
            // with their columns. There are 3 pixels of inset on each side. A column at viewport
            // position 100 with width 80 and x0 of 15 gives a rect starting at 118 that is 74
            // wide, right-aligned.
            QRect r(x0 + h->sectionViewportPosition(c) + 3, 1, h->sectionSize(c) - 6, height() - 2);
            p.drawText(r, Qt::AlignVCenter | Qt::AlignRight, t);
        }
    }

private:
    DataGrid *m_grid;
};

// Bands over groups of columns of a banded view.
class GridBandHeader : public QWidget
{
public:
    explicit GridBandHeader(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("BandHeader"));
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        QTableView *v = m_grid->view();
        QHeaderView *h = v->horizontalHeader();
        const int x0 =
            v->frameWidth() + (v->verticalHeader()->isVisible() ? v->verticalHeader()->width() : 0);
        // A column belongs to band b when its band field equals b's index in this list.
        const auto &bands = m_grid->model()->bands;
        for (int b = 0; b < int(bands.size()); ++b) {
            if (!bands[size_t(b)].visible)
                continue;
            // The band spans from the leftmost start to the rightmost end of its visible columns.
            // When it has none, left stays INT_MAX above right at INT_MIN and the band is skipped.
            // Columns at 0–80 and 80–200 give left 0 and right 200.
            int left = INT_MAX, right = INT_MIN;
            for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
                if (v->isColumnHidden(c) || m_grid->model()->column(c).band != b)
                    continue;
                left = std::min(left, h->sectionViewportPosition(c));
                right = std::max(right, h->sectionViewportPosition(c) + h->sectionSize(c));
            }
            if (left > right)
                continue;
            // Taking one off the width keeps the drawn border inside the band's span, so the
            // borders of neighbouring bands do not overlap. The 0–200 example gives a rect 199
            // wide.
            QRect r(x0 + left, 0, right - left - 1, height() - 1);
            p.setPen(palette().mid().color());
            p.drawRect(r);
            p.setPen(palette().buttonText().color());
            p.drawText(r, Qt::AlignCenter, bands[size_t(b)].caption);
        }
    }

private:
    DataGrid *m_grid;
};

DataGridView::DataGridView(DataGrid *grid) : QTableView(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("View"));
}

// Measures each line of the display text with the cell's font (the FontRole font when one is
// given, else the view's). It compares the widest line with the column width less a margin on each
// side. With a 100-pixel column and a margin of 3 there are 94 pixels of room: a 120-pixel line
// returns the whole text, and a 90-pixel line returns empty.
QString DataGridView::cutText(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    // The option carries the view's style state for this cell, so the style can answer its margin
    // for it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.index = index;
    option.rect = visualRect(index);
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics fm(font.canConvert<QFont>() ? font.value<QFont>() : option.font);
    // The style's own margins on both sides of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    const int room = columnWidth(index.column()) - 2 * margin;
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest > room ? text : QString();
}

// Replaces the default cell tooltip with cutText. A cell whose text fits shows no tip and hides
// any open one; a cut cell shows its whole text, kept up while the pointer stays inside the cell's
// rect. The event is always consumed here, so the model's ToolTipRole text is never shown.
bool DataGridView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = cutText(index);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DataGridView::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Enter outside editing moves to the next visible column. With a modifier held,
    // or while a cell is being edited, the base class handles the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState) {
        runGuarded([this] { m_grid->moveToNextColumn(); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Only row changes go to the grid; moving between columns of one row leaves the query where it
    // is.
    if (current.row() != previous.row())
        m_grid->viewCurrentChanged(current);
}

// The view takes the layout's stretch, so the band header and footer keep their fixed heights
// above and below it.
DataGrid::DataGrid(QWidget *parent, const QString &objectName) : QWidget(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    m_model = new QueryModel(this);
    m_bandHeader = new GridBandHeader(this);
    m_view = new DataGridView(this);
    m_footer = new GridFooter(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_bandHeader);
    l->addWidget(m_view, 1);
    l->addWidget(m_footer);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(this));
    // One cell at a time is current and selected. Editing starts on a double-click, on the
    // platform's edit key, or on any typed key.
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->setAlternatingRowColors(true);
    // Rows are one font line plus 8 pixels, matching the footer and band header. The row header is
    // a fixed 14-pixel strip.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->verticalHeader()->setFixedWidth(14);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setStretchLastSection(false);
    setFocusProxy(m_view);

    // A title click emits titleClicked first and then calls onTitleClick, when set, both wrapped
    // by guarded.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guarded([this](int column) {
                emit titleClicked(column);
                if (onTitleClick)
                    onTitleClick(column);
            }));
    connect(m_model, &QueryModel::queryRowChanged, this, [this](int row) { syncFromQuery(row); });
    // After a reset the columns may differ, so visibility and widths are applied again and the
    // current cell goes back to the query's row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        if (query())
            syncFromQuery(query()->currentRow());
    });
    connect(m_model, &QueryModel::footersChanged, m_footer, qOverload<>(&QWidget::update));
    // Resizing a column or scrolling sideways moves the sections, so the band header and footer
    // are repainted to follow them.
    auto refresh = [this] { updateDecorations(); };
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, refresh);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
    updateDecorations();
}

DataGrid::~DataGrid() = default;

void DataGrid::setQuery(db::Query *query)
{
    // The model gets the query before applyColumns runs, so the columns are applied against the
    // new contents; the current cell then moves to the query's row.
    m_model->setQuery(query);
    applyColumns();
    if (query)
        syncFromQuery(query->currentRow());
}

int DataGrid::addColumn(const GridColumn &column)
{
    const int c = m_model->addColumn(column);
    applyColumns();
    return c;
}

GridColumn *DataGrid::columnByField(const QString &fieldName)
{
    const int c = m_model->columnOfField(fieldName);
    // nullptr when no column shows that field; otherwise a pointer to the model's own column
    // entry.
    return c < 0 ? nullptr : &m_model->column(c);
}

GridColumn *DataGrid::columnNamed(const QString &name)
{
    const int c = m_model->columnNamed(name);
    return c < 0 ? nullptr : &m_model->column(c);
}

int DataGrid::addBand(const QString &caption)
{
    // New bands start visible. The returned index is the value a column's band field takes to sit
    // under this band.
    m_model->bands.push_back(GridBand{caption, true});
    updateDecorations();
    return int(m_model->bands.size()) - 1;
}

// A column with no width of its own takes its field's display width in average characters, plus 12
// pixels, capped at 400. With 7-pixel characters, 10 characters give 82 and 60 characters give
// 432, capped to 400. When neither width is set, the view keeps the column's current width.
void DataGrid::applyColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn &col = m_model->column(c);
        m_view->setColumnHidden(c, !col.visible);
        int w = col.width;
        if (w <= 0) {
            const db::Field *f = m_model->fieldOf(c);
            if (f && f->displayWidth > 0)
                w = std::min(400, f->displayWidth * m_view->fontMetrics().averageCharWidth() + 12);
        }
        if (w > 0)
            m_view->setColumnWidth(c, w);
    }
    updateDecorations();
}

// The footer shows only when some column has a footer kind other than None, and the band header
// only when at least one band exists. Both are repainted either way.
void DataGrid::updateDecorations()
{
    bool footers = false;
    for (const GridColumn &c : m_model->columns())
        footers = footers || c.footer != FooterKind::None;
    m_footer->setVisible(footers);
    m_bandHeader->setVisible(!m_model->bands.empty());
    m_footer->update();
    m_bandHeader->update();
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

int DataGrid::currentColumn() const
{
    return m_view->currentIndex().column();
}

int DataGrid::firstVisibleColumn() const
{
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!m_view->isColumnHidden(c))
            return c;
    return -1;
}

// Uses the view's current row, or the query's row when the view has none. It does nothing when
// there is still no row or when the column is negative.
void DataGrid::setCurrentColumn(int column)
{
    int row = m_view->currentIndex().row();
    if (row < 0 && query())
        row = query()->currentRow();
    if (row < 0 || column < 0)
        return;
    m_view->setCurrentIndex(m_model->index(row, column));
}

// Walks at most n columns forward from the current one, wrapping at the end. Four columns with 3
// hidden and current 2 tries 3 and then lands on 0. A current column of -1 starts at 0. When every
// column is hidden, nothing changes.
void DataGrid::moveToNextColumn()
{
    const int n = m_model->columnCount();
    if (n == 0)
        return;
    int c = currentColumn();
    for (int step = 0; step < n; ++step) {
        c = (c + 1) % n; // from the last column back to the first
        if (!m_view->isColumnHidden(c)) {
            setCurrentColumn(c);
            return;
        }
    }
}

// Puts the view's current cell on the query's row, keeping the current column or else taking the
// first visible one (0 if none is visible). A row outside the model clears the current cell. The
// flag stays set during the move, so the currentChanged it causes does not send the row back to
// the query.
void DataGrid::syncFromQuery(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QModelIndex cur = m_view->currentIndex();
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->selectionModel()->clearCurrentIndex();
    } else if (cur.row() != row) {
        int col = cur.isValid() ? cur.column() : firstVisibleColumn();
        if (col < 0)
            col = 0;
        m_view->selectionModel()->setCurrentIndex(m_model->index(row, col),
                                                  QItemSelectionModel::ClearAndSelect);
    }
    m_syncing = false;
}

// Moves the query to the row the user chose. It returns early while syncing, without an open
// query, for an invalid index, or when the query is already on that row. If the query ends on any
// other row, the view is pulled back to it.
void DataGrid::viewCurrentChanged(const QModelIndex &current)
{
    if (m_syncing || !query() || !query()->isOpen() || !current.isValid())
        return;
    if (query()->currentRow() == current.row())
        return;
    m_syncing = true;
    // Leaving a row posts it; a refused post keeps the grid on the row being edited.
    runGuarded([&] { query()->moveTo(current.row()); });
    // Cleared before the check, so the syncFromQuery below is not skipped.
    m_syncing = false;
    if (query()->currentRow() != current.row())
        syncFromQuery(query()->currentRow());
}

} // namespace korva
