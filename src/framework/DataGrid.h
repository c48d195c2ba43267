#pragma once

// The data grid of the module's windows: a table view over a QueryModel whose
// current row is the query's current row in both directions, with an optional
// band header above the column titles and a footer row of sums and counts.

#include "QueryModel.h"

#include <QTableView>
#include <QWidget>

#include <functional>

class QHeaderView;

namespace korva {

class DataGrid;

// The table part of a grid; Enter moves to the next column and wraps.
class DataGridView : public QTableView
{
    Q_OBJECT
public:
    explicit DataGridView(DataGrid *grid);
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }
    // The whole text of a cell whose column is too narrow to show it; empty
    // when it is shown whole. The cell's tooltip.
    QString cutText(const QModelIndex &index) const;

protected:
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    DataGrid *m_grid;
};

class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr, const QString &objectName = {});
    ~DataGrid() override;

    QueryModel *model() const { return m_model; }
    DataGridView *view() const { return m_view; }
    db::Query *query() const { return m_model->query(); }
    void setQuery(db::Query *query);

    int addColumn(const GridColumn &column);
    GridColumn *columnByField(const QString &fieldName);
    GridColumn *columnNamed(const QString &name);
    // Applies visibility and widths of the columns to the view.
    void applyColumns();
    int addBand(const QString &caption);

    bool isReadOnly() const { return m_model->isReadOnly(); }
    void setReadOnly(bool readOnly);

    // Focus and current cell.
    int currentColumn() const;
    void setCurrentColumn(int column);
    // The next visible column of the current row; from the last back to the first.
    void moveToNextColumn();

    // Called on a title click with the column, besides the signal.
    std::function<void(int column)> onTitleClick;
    // Called when the ellipsis button of a cell is pressed.
    std::function<void(int column)> onEllipsisClick;

    QWidget *footer() const { return m_footer; }
    QWidget *bandHeader() const { return m_bandHeader; }

signals:
    void titleClicked(int column);
    void ellipsisClicked(int column);

private:
    friend class DataGridView;
    friend class GridFooter;
    friend class GridBandHeader;
    void syncFromQuery(int row);
    void viewCurrentChanged(const QModelIndex &current);
    void updateDecorations();
    int firstVisibleColumn() const;

    QueryModel *m_model;
    DataGridView *m_view;
    QWidget *m_footer;
    QWidget *m_bandHeader;
    bool m_syncing = false;
};

} // namespace korva
