/*
 * Presents a db::Query as a flat Qt table: each model row is a query record read by row number
 * through valueAt, and each column is a GridColumn mapped to a field index by resolveFields. Reads
 * go through fieldOf, cellValue and cellText, which data() turns into the display, edit,
 * check-state, alignment and style roles. Writes go from setData through writeData to editCell,
 * which moves the query's cursor to the row and enters edit before the field receives the value.
 * The query calls the observer methods back; they keep m_rowCount and the column mapping in step
 * and bracket each change in Qt's begin/end notifications. Footer aggregates are cached per column
 * and dropped whenever footersChanged is emitted.
 */
#include "QueryModel.h"

#include "db/decimal.h"
#include "db/error.h"
#include "db/format.h"
#include "session/exceptions.h"

#include <algorithm>

namespace korva {

// Nulls match only each other. When either side is a Decimal, both sides are compared as Decimals,
// with the other side parsed from its text; a text that does not parse makes them unequal. Bools
// compare by truth value, so true matches an int 1 or 2. Everything else compares by string form.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.metaType() == QMetaType::fromType<db::Decimal>() ||
        b.metaType() == QMetaType::fromType<db::Decimal>()) {
        auto dec = [](const QVariant &v) -> std::optional<db::Decimal> {
            if (v.metaType() == QMetaType::fromType<db::Decimal>())
                return v.value<db::Decimal>();
            return db::Decimal::parse(v.toString());
        };
        auto x = dec(a), y = dec(b);
        return x && y && *x == *y;
    }
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    return a.toString() == b.toString();
}

QueryModel::QueryModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Connected first, so every other listener already sees the new totals.
    connect(this, &QueryModel::footersChanged, this, [this] { m_footerCache.clear(); });
}

QueryModel::~QueryModel() = default;

// The reset brackets the observer swap, the row count and the column remap, so views never see
// columns resolved against the old query. A closed query gives zero rows. The footersChanged
// signal after endResetModel clears the footer cache through the constructor's connection.
void QueryModel::setQuery(db::Query *query)
{
    beginResetModel();
    if (m_query)
        m_query->removeObserver(this);
    m_query = query;
    if (m_query)
        m_query->addObserver(this);
    m_rowCount = m_query && m_query->isOpen() ? m_query->recordCount() : 0;
    if (m_autoColumns)
        rebuildDefaultColumns();
    resolveFields();
    endResetModel();
    emit footersChanged();
}

// The first explicit column discards the automatic per-field columns in a reset of its own, so a
// model with three automatic columns ends up holding only the added one, at index 0.
int QueryModel::addColumn(const GridColumn &column)
{
    if (m_autoColumns) {
        beginResetModel();
        m_columns.clear();
        m_autoColumns = false;
        endResetModel();
    }
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns.push_back(column);
    // Resolving inside the insert bracket gives the new column its field index before any view
    // asks for it.
    resolveFields();
    endInsertColumns();
    return at;
}

// Returns to automatic columns: one per visible field of the current query, or none without a
// query.
void QueryModel::clearColumns()
{
    beginResetModel();
    m_columns.clear();
    m_autoColumns = true;
    rebuildDefaultColumns();
    resolveFields();
    endResetModel();
}

// Only fieldName is set, so caption, kind and footer keep the GridColumn defaults. m_fieldIndex is
// left untouched, so callers run resolveFields afterwards.
void QueryModel::rebuildDefaultColumns()
{
    m_columns.clear();
    if (!m_query)
        return;
    for (const auto &f : m_query->fields()) {
        if (!f->visible)
            continue;
        GridColumn c;
        c.fieldName = f->name();
        m_columns.push_back(c);
    }
}

// m_fieldIndex always ends up the same length as m_columns. A column whose field name the query
// cannot find stays at -1, as does every column when there is no query, and fieldOf then returns
// nullptr for it.
void QueryModel::resolveFields()
{
    m_fieldIndex.assign(m_columns.size(), -1);
    if (!m_query)
        return;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (db::Field *f = m_query->findField(m_columns[i].fieldName))
            m_fieldIndex[i] = f->index();
    }
}

// Field names match case-insensitively, while columnNamed matches column names exactly; both
// return the first match.
int QueryModel::columnOfField(const QString &fieldName) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int QueryModel::columnNamed(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return int(i);
    return -1;
}

db::Field *QueryModel::fieldOf(int column) const
{
    if (!m_query || column < 0 || column >= int(m_fieldIndex.size()) ||
        m_fieldIndex[size_t(column)] < 0)
        return nullptr;
    // Rejects an index resolved earlier that lies beyond the query's current field count.
    if (m_fieldIndex[size_t(column)] >= m_query->fieldCount())
        return nullptr;
    return &m_query->field(m_fieldIndex[size_t(column)]);
}

void QueryModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Read-only can change the flags of every cell, so the whole grid is reported changed; an
    // empty grid emits nothing.
    if (m_rowCount > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
}

void QueryModel::setCellStyleHook(CellStyleHook hook)
{
    m_styleHook = std::move(hook);
    if (m_rowCount > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Reads by row number without moving the query's cursor; a closed query or an unmapped column
// gives a null QVariant.
QVariant QueryModel::cellValue(int row, int column) const
{
    db::Field *f = fieldOf(column);
    if (!f || !m_query->isOpen())
        return QVariant();
    return m_query->valueAt(row, f->index());
}

QString QueryModel::cellText(int row, int column) const
{
    db::Field *f = fieldOf(column);
    if (!f)
        return {};
    const GridColumn &c = m_columns[size_t(column)];
    const QVariant v = cellValue(row, column);
    // Items and itemValues pair by position, and the loop stops at the shorter list. A value with
    // no match falls through to normal formatting.
    if (c.kind == ColumnKind::DropDown && !c.itemValues.isEmpty()) {
        for (int i = 0; i < c.itemValues.size() && i < c.items.size(); ++i)
            if (sameValue(c.itemValues.at(i), v))
                return c.items.at(i);
    }
    // The column's display format wins over the field's whenever it is not empty.
    return db::Field::displayText(v, f->type(),
                                  c.displayFormat.isEmpty() ? f->displayFormat : c.displayFormat);
}

static bool isNumeric(db::FieldType t)
{
    return t == db::FieldType::Integer || t == db::FieldType::Numeric || t == db::FieldType::Float;
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= int(m_columns.size()))
        return QVariant();
    const GridColumn &c = m_columns[size_t(index.column())];
    db::Field *f = fieldOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns show no text, only their check state.
        if (c.kind == ColumnKind::CheckBox)
            return QVariant();
        return cellText(index.row(), index.column());
    case Qt::EditRole: {
        if (!f)
            return QVariant();
        const QVariant v = cellValue(index.row(), index.column());
        // A drop-down's edit value is its shown text, which writeData looks up again in items; a
        // check box gives the raw field value. For other kinds a null edits as an empty string.
        if (c.kind == ColumnKind::CheckBox || c.kind == ColumnKind::DropDown)
            return c.kind == ColumnKind::DropDown ? QVariant(cellText(index.row(), index.column()))
                                                  : v;
        if (v.isNull())
            return QString();
        // Edit text ignores both display formats: numerics, dates and date-times use db's plain
        // forms, and other types use the field's default display text.
        switch (f->type()) {
        case db::FieldType::Numeric:
            return db::plainNumber(v.value<db::Decimal>());
        case db::FieldType::Date:
            return db::formatDate(v.toDate());
        case db::FieldType::DateTime:
            return db::formatDateTime(v.toDateTime());
        default:
            return db::Field::displayText(v, f->type(), QString());
        }
    }
    case Qt::CheckStateRole:
        if (c.kind != ColumnKind::CheckBox)
            return QVariant();
        return sameValue(cellValue(index.row(), index.column()), c.checkedValue) ? Qt::Checked
                                                                                 : Qt::Unchecked;
    // An explicit column alignment wins. Check boxes are centred; numeric fields align right and
    // everything else left, both centred vertically, and an unmapped column aligns left.
    case Qt::TextAlignmentRole:
        if (c.alignment)
            return QVariant::fromValue(c.alignment);
        if (c.kind == ColumnKind::CheckBox)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(
            (f && isNumeric(f->type()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // The hook runs separately for each of the three roles, each time with a fresh CellStyle.
        // A role the hook leaves unset returns null, so the view's default applies.
        if (!m_styleHook)
            return QVariant();
        CellStyle s;
        m_styleHook(index.row(), c, s);
        if (role == Qt::BackgroundRole && s.background)
            return QBrush(*s.background);
        if (role == Qt::ForegroundRole && s.textColor)
            return QBrush(*s.textColor);
        if (role == Qt::FontRole && s.font)
            return *s.font;
        return QVariant();
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &c = m_columns[size_t(index.column())];
    db::Field *f = fieldOf(index.column());
    // A cell is writable only when its column maps to a field and none of the model, the column or
    // the field is read-only. Check-box columns then get the checkable flag instead of the
    // editable one.
    const bool writable = f && !m_readOnly && !c.readOnly && !f->readOnly;
    if (c.kind == ColumnKind::CheckBox) {
        if (writable)
            fl |= Qt::ItemIsUserCheckable;
    } else if (writable) {
        fl |= Qt::ItemIsEditable;
    }
    return fl;
}

// An unmapped column throws before the query is touched. The cursor moves only when the row
// differs, and edit is entered only when not already active, so successive writes to one row share
// a single edit.
db::Field &QueryModel::editCell(int row, int column)
{
    db::Field *f = fieldOf(column);
    if (!f)
        throw db::Error(QStringLiteral("Coluna sem campo."), db::sqlstate::fieldNotFound);
    if (m_query->currentRow() != row)
        m_query->moveTo(row);
    if (!m_query->isEditing())
        m_query->edit();
    return *f;
}

void QueryModel::writeCell(int row, int column, const QVariant &value)
{
    editCell(row, column).setValue(value);
}

void QueryModel::writeCellText(int row, int column, const QString &text)
{
    editCell(row, column).setAsString(text);
}

bool QueryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Called by views from the event loop: a refused value goes to the error
    // handler and the cell keeps the field's value.
    try {
        return writeData(index, value, role);
    } catch (...) {
        handleException(std::current_exception());
        // Re-emitting for the cell makes the view read the field again, replacing the text the
        // editor held.
        emit dataChanged(index, index);
        return false;
    }
}

bool QueryModel::writeData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() is the only gate, so a write refused by any read-only setting returns false without
    // reaching the query.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn &c = m_columns[size_t(index.column())];
    if (role == Qt::CheckStateRole && c.kind == ColumnKind::CheckBox) {
        // Any state other than Checked, PartiallyChecked included, stores the unchecked value.
        const bool on = value.toInt() == Qt::Checked;
        writeCell(index.row(), index.column(), on ? c.checkedValue : c.uncheckedValue);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // Text not found among the items stores a null value, so typing an unlisted word clears the
    // field.
    if (c.kind == ColumnKind::DropDown && !c.itemValues.isEmpty()) {
        const int i = c.items.indexOf(value.toString());
        writeCell(index.row(), index.column(), i >= 0 ? c.itemValues.at(i) : QVariant());
        return true;
    }
    // A check-box column written through the edit role stores the value as given, without mapping
    // it to checked or unchecked values.
    if (c.kind == ColumnKind::CheckBox) {
        writeCell(index.row(), index.column(), value);
        return true;
    }
    // Every other kind goes through the field's own text conversion.
    writeCellText(index.row(), index.column(), value.toString());
    return true;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class. Captions are chosen
    // in order: the column caption, then the field's display label, then the field name.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &c = m_columns[size_t(section)];
    if (role == Qt::DisplayRole) {
        if (!c.caption.isEmpty())
            return c.caption;
        if (db::Field *f = fieldOf(section); f && !f->displayLabel.isEmpty())
            return f->displayLabel;
        return c.fieldName;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant();
}

QVariant QueryModel::footerValue(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return QVariant();
    // The cache is rebuilt lazily. After clear() from footersChanged or column(), its size no
    // longer matches the column count, so every entry starts empty again. A null result is cached
    // too, because the optional holds it.
    if (m_footerCache.size() != m_columns.size())
        m_footerCache.assign(m_columns.size(), std::nullopt);
    std::optional<QVariant> &cached = m_footerCache[size_t(column)];
    if (!cached)
        cached = computeFooter(column);
    return *cached;
}

QVariant QueryModel::computeFooter(int column) const
{
    if (column < 0 || column >= int(m_columns.size()) || !m_query || !m_query->isOpen())
        return QVariant();
    const GridColumn &c = m_columns[size_t(column)];
    if (c.footer == FooterKind::None)
        return QVariant();
    // Count is the query's record count, whatever the column's field holds and whether or not the
    // field is mapped.
    const int rows = m_query->recordCount();
    if (c.footer == FooterKind::Count)
        return qlonglong(rows);
    db::Field *f = fieldOf(column);
    if (!f)
        return QVariant();
    std::optional<db::Decimal> acc;
    for (int r = 0; r < rows; ++r) {
        const QVariant v = m_query->valueAt(r, f->index());
        if (v.isNull())
            continue;
        // Doubles become Decimals through six-decimal text, so 2.75 is read as 2.750000, and a
        // parse failure gives a default Decimal. Non-Decimal values of other types go through
        // toLongLong.
        db::Decimal d;
        if (v.metaType() == QMetaType::fromType<db::Decimal>())
            d = v.value<db::Decimal>();
        else if (v.typeId() == QMetaType::Double)
            d = db::Decimal::parse(QString::number(v.toDouble(), 'f', 6)).value_or(db::Decimal());
        else
            d = db::Decimal(v.toLongLong());
        // The first non-null value seeds the accumulator for every kind; later values add to it or
        // replace it.
        if (!acc)
            acc = d;
        else if (c.footer == FooterKind::Sum)
            *acc += d;
        else if (c.footer == FooterKind::Min && d < *acc)
            acc = d;
        else if (c.footer == FooterKind::Max && d > *acc)
            acc = d;
    }
    // With no non-null rows, Sum gives a default-constructed Decimal and Min or Max give null.
    if (!acc)
        return c.footer == FooterKind::Sum ? QVariant::fromValue(db::Decimal()) : QVariant();
    return QVariant::fromValue(*acc);
}

QString QueryModel::footerText(int column) const
{
    const QVariant v = footerValue(column);
    // A value that db::isNull treats as null shows as empty text. Otherwise the column's footer
    // format is used, or ",0.##" when that format is empty.
    if (db::isNull(v))
        return {};
    const QString &fmt = m_columns[size_t(column)].footerFormat;
    return db::formatNumber(db::decimalOf(v), fmt.isEmpty() ? QStringLiteral(",0.##") : fmt);
}

// ---- query notifications ---------------------------------------------------

void QueryModel::queryReset()
{
    // Runs the same sequence as setQuery but keeps the query it already observes.
    beginResetModel();
    m_rowCount = m_query && m_query->isOpen() ? m_query->recordCount() : 0;
    if (m_autoColumns)
        rebuildDefaultColumns();
    resolveFields();
    endResetModel();
    emit footersChanged();
}

// Must pair with rowInserted, which raises the count by exactly one whatever row it is passed.
void QueryModel::rowAboutToBeInserted(int row) { beginInsertRows({}, row, row); }

void QueryModel::rowInserted(int)
{
    ++m_rowCount;
    endInsertRows();
    emit footersChanged();
}

// Must pair with rowRemoved, which lowers the count by exactly one.
void QueryModel::rowAboutToBeRemoved(int row) { beginRemoveRows({}, row, row); }

void QueryModel::rowRemoved(int)
{
    --m_rowCount;
    endRemoveRows();
    emit footersChanged();
}

// The pointer is dropped without calling removeObserver. Automatic columns rebuild to none, since
// there is no query.
void QueryModel::queryDestroyed(db::Query &)
{
    beginResetModel();
    m_query = nullptr;
    m_rowCount = 0;
    if (m_autoColumns)
        rebuildDefaultColumns();
    resolveFields();
    endResetModel();
    emit footersChanged();
}

void QueryModel::rowChanged(int row)
{
    // Totals are invalidated even when the row lies outside the model or there are no columns.
    if (row >= 0 && row < m_rowCount && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    emit footersChanged();
}

// Cursor moves and state changes are only forwarded as signals; no cells are refreshed.
void QueryModel::currentRowChanged(int row)
{
    emit queryRowChanged(row);
}

void QueryModel::stateChanged()
{
    emit queryStateChanged();
}

} // namespace korva
