#pragma once

// A table model over a db::Query: one model row per query row, read with
// Query::valueAt so painting never moves the cursor. Columns are found by
// field name; their captions, formats, kinds and footers are the grid's
// column settings. Editing a cell moves the query to that row, puts it in
// edit and writes the field, as typing into a data grid does. The query tells
// the model of every change of its rows, and of its own destruction, after
// which the model is empty.

#include "db/query.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace korva {

enum class ColumnKind { Text, CheckBox, DropDown, Ellipsis };
enum class FooterKind { None, Sum, Count, Min, Max };

struct GridColumn
{
    QString name;      // the column's own name ("cxGridTVCodigo"), for lookups by windows
    QString fieldName; // field of the query it shows
    QString caption;   // empty: the field's display label, else its name
    int width = 0;     // pixels; 0: from the field's display width
    bool visible = true;
    bool readOnly = false;
    Qt::Alignment alignment = {}; // empty: numbers right, the rest left
    QString displayFormat;        // empty: the field's
    ColumnKind kind = ColumnKind::Text;
    QVariant checkedValue = 1; // check-box columns
    QVariant uncheckedValue = 0;
    QStringList items;       // drop-down texts
    QVariantList itemValues; // value stored for each text; empty: the text itself
    FooterKind footer = FooterKind::None;
    QString footerFormat; // "Total: ,0", ",0.00"
    int band = -1;        // banded views: index of the band above the column
    QStringList sortFields; // a title click orders by these fields; empty: the column's own
};

struct GridBand
{
    QString caption;
    bool visible = true;
};

// Look of one cell, filled in by a window's style hook.
struct CellStyle
{
    std::optional<QColor> background;
    std::optional<QColor> textColor;
    std::optional<QFont> font;
};

class QueryModel : public QAbstractTableModel, public db::QueryObserver
{
    Q_OBJECT
public:
    explicit QueryModel(QObject *parent = nullptr);
    ~QueryModel() override;

    void setQuery(db::Query *query);
    db::Query *query() const { return m_query; }

    // Columns: when none are added, one per visible field of the query.
    int addColumn(const GridColumn &column);
    void clearColumns();
    const std::vector<GridColumn> &columns() const { return m_columns; }
    // A column to change: its footer is computed again afterwards.
    GridColumn &column(int index)
    {
        m_footerCache.clear();
        return m_columns.at(size_t(index));
    }
    const GridColumn &column(int index) const { return m_columns.at(size_t(index)); }
    int columnOfField(const QString &fieldName) const; // -1 when absent
    int columnNamed(const QString &name) const;
    // The query's field shown in a column; nullptr while closed or unknown.
    db::Field *fieldOf(int column) const;

    std::vector<GridBand> bands;

    // Whole grid read-only (a view-only window, a consultation).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Per-cell look: row of the query, the column's settings, the style to fill.
    using CellStyleHook = std::function<void(int row, const GridColumn &column, CellStyle &style)>;
    void setCellStyleHook(CellStyleHook hook);

    // Footer text of a column ("" when it has none).
    QString footerText(int column) const;
    QVariant footerValue(int column) const; // Decimal for sums, qlonglong for counts

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Writes a value into the field of a cell (moving the query there, entering edit).
    // Throws what the query throws: a refused value, a failed post of the row left.
    void writeCell(int row, int column, const QVariant &value);
    void writeCellText(int row, int column, const QString &text);

signals:
    void queryRowChanged(int row); // the query moved
    void queryStateChanged();
    void footersChanged();

private:
    // The field of a cell, its row current and in edit.
    db::Field &editCell(int row, int column);
    // db::QueryObserver
    void queryReset() override;
    void rowAboutToBeInserted(int row) override;
    void rowInserted(int row) override;
    void rowAboutToBeRemoved(int row) override;
    void rowRemoved(int row) override;
    void rowChanged(int row) override;
    void currentRowChanged(int row) override;
    void stateChanged() override;
    void queryDestroyed(db::Query &query) override;

    void rebuildDefaultColumns();
    void resolveFields();
    QVariant cellValue(int row, int column) const;
    QString cellText(int row, int column) const;

    bool writeData(const QModelIndex &index, const QVariant &value, int role);
    QVariant computeFooter(int column) const;

    db::Query *m_query = nullptr;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndex; // per column; -1 when the field is missing
    bool m_autoColumns = true;
    int m_rowCount = 0;
    bool m_readOnly = false;
    CellStyleHook m_styleHook;
    // Footers add up every row: computed once per change of the rows, not per paint.
    mutable std::vector<std::optional<QVariant>> m_footerCache;
};

// Value of a cell compared with a check-box column's checked value, tolerant of types.
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace korva
