#pragma once

#include "database.h"
#include "field.h"
#include "result.h"
#include "rowstore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace db {

class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

class Param
{
public:
    const QString &name() const { return m_name; }
    FieldType type = FieldType::Unknown; // Unknown: sent as text, typed by the server
    const QVariant &value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    void setValue(const QVariant &v) { m_value = v; }
    void clear() { m_value = QVariant(); }

private:
    friend class Query;
    explicit Param(QString name) : m_name(std::move(name)) {}
    QString m_name;
    QVariant m_value;
};

// Told about changes of a query's rows, for views that show it. Row
// insertions and removals come in pairs, as a Qt model wants them: "about to"
// while the query still has its old rows, then done. An observer leaves every
// query it watches when it is destroyed, and a query tells its observers when
// it is being destroyed, after which they hear nothing more from it.
class QueryObserver
{
public:
    QueryObserver() = default;
    QueryObserver(const QueryObserver &) = delete;
    QueryObserver &operator=(const QueryObserver &) = delete;
    virtual ~QueryObserver();

    virtual void queryReset() {}                 // opened, closed, reordered
    virtual void rowAboutToBeInserted(int /*row*/) {}
    virtual void rowInserted(int /*row*/) {}
    virtual void rowAboutToBeRemoved(int /*row*/) {}
    virtual void rowRemoved(int /*row*/) {}
    virtual void rowChanged(int /*row*/) {}
    virtual void currentRowChanged(int /*row*/) {}
    virtual void stateChanged() {}
    // The query is being destroyed; it is still whole while this runs.
    virtual void queryDestroyed(Query & /*query*/) {}

private:
    friend class Query;
    std::vector<Query *> m_watched;
};

// A query pointer that becomes null when the query is destroyed.
class QueryPointer : private QueryObserver
{
public:
    explicit QueryPointer(Query *query = nullptr) { reset(query); }
    void reset(Query *query);
    Query *get() const { return m_query; }
    Query *operator->() const { return m_query; }
    explicit operator bool() const { return m_query != nullptr; }

private:
    void queryDestroyed(Query &) override { m_query = nullptr; }
    Query *m_query = nullptr;
};

// Bookmark of a row: stays valid while the query stays open.
using Bookmark = long long;
inline constexpr Bookmark noBookmark = std::numeric_limits<long long>::min();

// A statement with ":name" parameters, its rows, a current row, and an edit
// cycle (browse, edit, insert; post, cancel, delete). With cached updates the
// changes stay in the query until applyUpdates runs the update object's
// statements, so a failed save can be corrected and tried again.
class Query
{
public:
    explicit Query(Database *db = nullptr);
    explicit Query(const QString &databaseName);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Database *database() const { return m_db; }
    void setDatabase(Database *db);

    // ---- statement and parameters
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql); // keeps the values of parameters whose names remain
    std::vector<Param> &params() { return m_params; }
    Param &param(const QString &name);       // throws when the statement has no such parameter
    Param *findParam(const QString &name);
    void setParam(const QString &name, const QVariant &value) { param(name).setValue(value); }

    // ---- opening
    void open();
    void close();
    bool isOpen() const { return m_state != DataSetState::Inactive; }
    void reopen() { close(); open(); }
    // Reads the rows again and goes back to the row that was current (found
    // by the update object's key when it has one, else by its position).
    void reopenKeepingRow();
    // Runs a statement that returns no rows; answers the number of rows affected.
    long long execSql();

    // ---- fields
    const std::vector<std::unique_ptr<Field>> &fields() const { return m_fields; }
    Field *findField(const QString &name) const;
    Field &field(const QString &name) const; // throws when missing
    Field &field(int index) const { return *m_fields.at(size_t(index)); }
    int fieldCount() const { return int(m_fields.size()); }
    // A calculated field, filled by onCalcFields; declare before opening.
    Field &addCalculatedField(const QString &name, FieldType type);

    // ---- rows
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int currentRow() const { return m_cur; } // -1 when empty
    int recNo() const { return m_cur + 1; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    void moveBy(int delta);
    bool locate(const QStringList &fieldNames, const QVariantList &values, bool caseInsensitive = false,
                bool partialKey = false);
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark b);
    bool bookmarkValid(Bookmark b) const;
    // Value of a field at any row, without moving (grids read their rows through this).
    QVariant valueAt(int row, int fieldIndex) const;
    UpdateStatus updateStatusAt(int row) const;

    // ---- editing
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    bool isModified() const { return m_modified; }
    void edit();
    void insert(); // before the current row
    void append(); // after the last row
    void post();
    void cancel();
    void remove(); // deletes the current row
    // Posts when the row was changed, cancels an untouched one.
    void checkBrowseMode();
    // Rows whose changes are not on the server yet, the row being edited included.
    int unsavedRowCount() const;

    // ---- cached updates
    bool cachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool on);
    UpdateSql *updateObject() const { return m_update; }
    void setUpdateObject(UpdateSql *u) { m_update = u; }
    bool updatesPending() const;
    UpdateStatus updateStatus() const; // of the current row
    // Runs the update statements of every pending change, in the order the
    // changes were made. Starts no transaction: the caller's save does, and
    // without one it refuses (half a save must never be committed alone).
    void applyUpdates();
    void commitUpdates(); // after the caller committed: the changes become the rows' own
    void cancelUpdates(); // back to the rows as read
    // The changes went out in a commit whose answer was lost: until the server
    // tells what became of it, the query takes no new changes and saves nothing.
    bool commitInDoubt() const { return m_commitInDoubt; }

    // Handler that applies one row itself; answer true when it did.
    std::function<bool(Query &, UpdateKind)> onUpdateRecord;

    // ---- events
    using Handler = std::function<void(Query &)>;
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, beforeScroll, afterScroll;
    Handler onNewRecord, onCalcFields;

    void addObserver(QueryObserver *o);
    void removeObserver(QueryObserver *o);

    // While one lives, field writes do not tell the observers row by row:
    // each changed row is told once when the last batch ends, or before any
    // other news of the query (a recalculation that writes a dozen columns
    // repaints its row once), and the calculated fields are worked out again
    // when one is read or the batch ends. Batches nest; the query must
    // outlive them.
    class FieldBatch
    {
    public:
        explicit FieldBatch(Query &query) : m_query(query) { ++m_query.m_batchDepth; }
        ~FieldBatch();
        FieldBatch(const FieldBatch &) = delete;
        FieldBatch &operator=(const FieldBatch &) = delete;

    private:
        Query &m_query;
    };

private:
    friend class Field;
    friend class Database;
    friend class UpdateSql;

    struct RowRef
    {
        int base; // row of the server's result, -1 for a row inserted here
        int edit; // index in m_edits, -1 while the row was never changed
    };
    struct EditRow
    {
        std::vector<QVariant> values;
        std::vector<QVariant> old;
        std::vector<char> blobModified;
        UpdateStatus status = UpdateStatus::Unmodified;
        int base = -1;
        bool pending = false; // listed in m_pending
    };
    // Where fields read from: an edit row, a base row, or the edit buffer.
    struct Record
    {
        const std::vector<QVariant> *values = nullptr; // edit buffer or edit row values
        const std::vector<QVariant> *old = nullptr;
        const std::vector<QVariant> *calc = nullptr;
        int base = -1;
    };

    void init();
    Record activeRecord() const;
    Record recordOf(int row) const;
    QVariant readBase(int base, const Field &f) const;
    const char *baseText(int base, const Field &f, int *len) const;
    QVariant fieldValue(const Field &f) const;
    QVariant fieldOldValue(const Field &f) const;
    bool blobModified(int fieldIndex) const;
    void setFieldValue(Field &f, const QVariant &v, bool evenReadOnly = false);
    void buildFields(const std::vector<ColumnInfo> &columns);
    void computeCalc(const Record &r, std::vector<QVariant> &out);
    void refreshCurrentCalc();
    void scrollTo(int row, bool force = false);
    void insertRowAt(int pos);
    void setState(DataSetState s);
    void requireOpen(const char *what) const;
    std::vector<QVariant> rowValues(int row) const;
    int ensureEditRow(int row);
    void addPending(int editIndex);
    void applyRow(EditRow &row, UpdateKind kind);
    Bookmark bookmarkOf(const RowRef &r) const;
    void fire(const Handler &h);
    template <typename F> void notify(F f);
    void flushBatchedRows();
    void checkNotInDoubt();
    void forgetDoubt();

    Database *m_db = nullptr;
    QString m_sql;
    QString m_parsedText;
    std::vector<Param> m_params;
    QStringList m_paramOrder;

    RowStore m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<RowRef> m_rows;
    std::vector<EditRow> m_edits;
    std::vector<int> m_pending; // edit rows with changes not yet committed, in order
    int m_cur = -1;
    bool m_eof = true, m_bof = true;

    DataSetState m_state = DataSetState::Inactive;
    std::vector<QVariant> m_buffer; // values of the row being edited or inserted
    bool m_modified = false;
    std::vector<char> m_bufferBlobModified;
    std::vector<QVariant> m_calc;   // calculated values of the current row
    mutable std::vector<QVariant> *m_calcTarget = nullptr;
    mutable const Record *m_peek = nullptr; // row being calculated or applied

    bool m_cached = false;
    bool m_commitInDoubt = false;
    UpdateSql *m_update = nullptr;
    std::vector<QueryObserver *> m_observers;
    int m_batchDepth = 0;
    std::vector<int> m_batchedRows; // rows changed in a batch, not told yet
    bool m_calcStale = false;       // m_calc predates a field written in a batch
};

// The current row's value of a column; null when the query is closed, has no
// rows or no such column (a reading for display and decisions, never a throw).
QVariant valueOf(const Query &q, QStringView column);
qlonglong integerOf(const Query &q, QStringView column);
Decimal decimalOf(const Query &q, QStringView column);
// A field's value as an exact decimal; no field or null is 0.
Decimal decimalOf(const Field *f);

} // namespace db
