/*
 * Runs a statement with named parameters, keeps its result in m_store and offers it as a
 * navigable, editable row list. m_rows maps each visible position to a server row (base) and, once
 * touched, to an EditRow in m_edits; untouched rows have edit -1 and inserted ones base -1. edit
 * and insert fill m_buffer; post moves it into the EditRow and either writes it at once through
 * applyRow (m_update or onUpdateRecord) or, with cached updates, queues the edit index in
 * m_pending for applyUpdates, commitUpdates or cancelUpdates. Observers hear resets, row and state
 * changes through notify, and onCalcFields fills calculated fields against a record set in m_peek.
 */
#include "query.h"

#include "error.h"
#include "sqltext.h"
#include "updatesql.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace db {

namespace {

// The whole text must be consumed: "12a" or an out-of-range number gives false.
bool parseInt(const char *p, int len, long long &out)
{
    auto r = std::from_chars(p, p + len, out);
    return r.ec == std::errc() && r.ptr == p + len;
}

// Returns -1 as soon as a character is not an ASCII digit.
int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Server dates: the sessions speak ISO ("2026-12-31"); no other form is guessed at.
QDate parseServerDate(const char *p, int len)
{
    // Needs ten characters with dashes at positions 4 and 7; anything else gives an invalid date,
    // which readBase turns into null.
    if (len >= 10 && p[4] == '-' && p[7] == '-')
        return QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    return {};
}

// "2026-12-31 08:30:00", with fractions of a second and a zone offset when
// the column has them; the offset is the session's own and is left aside.
QDateTime parseServerDateTime(const char *p, int len)
{
    QDate d = parseServerDate(p, len);
    if (!d.isValid())
        return {};
    int h = 0, m = 0, s = 0, ms = 0;
    // Text shorter than 19 characters with a valid date gives midnight.
    if (len >= 19) {
        h = digits(p + 11, 2);
        m = digits(p + 14, 2);
        s = digits(p + 17, 2);
        if (len > 20 && p[19] == '.') {
            // Fraction digits weigh 100, 10, 1 and then 0 ms: ".5" gives 500, ".123456" gives 123.
            int scale = 100;
            for (int i = 20; i < len && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10)
                ms += (p[i] - '0') * scale;
        }
    }
    return QDateTime(d, QTime(h, m, s, ms));
}

[[noreturn]] void stateError(const QString &what)
{
    throw Error(what, sqlstate::invalidState);
}

} // namespace

Query::Query(Database *db) : m_db(db) { init(); }

Query::Query(const QString &databaseName) : m_db(Database::find(databaseName)) { init(); }

// Query(databaseName) can find no database; m_db then stays null and open and execSql throw
// notConnected.
void Query::init()
{
    if (m_db)
        m_db->attach(this);
}

Query::~Query()
{
    // Views let go while the query is still whole.
    const auto observers = std::exchange(m_observers, {});
    for (QueryObserver *o : observers) {
        std::erase(o->m_watched, this);
        o->queryDestroyed(*this);
    }
    if (m_db)
        m_db->detach(this);
}

void Query::setDatabase(Database *db)
{
    if (db == m_db)
        return;
    // Closing first keeps a result of the old database from living on under the new one.
    close();
    if (m_db)
        m_db->detach(this);
    m_db = db;
    if (m_db)
        m_db->attach(this);
}

void Query::fire(const Handler &h)
{
    if (h)
        h(*this);
}

template <typename F> void Query::notify(F f)
{
    // The list is copied because handlers may add or remove observers while it runs.
    if (!m_batchedRows.empty())
        flushBatchedRows(); // the rows changed before this news, told first
    const auto observers = m_observers;
    for (QueryObserver *o : observers) {
        // An observer that a handler before it removed hears no more.
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            f(*o);
    }
}

void Query::flushBatchedRows()
{
    // Emptying m_batchedRows before notifying stops notify from flushing the same rows again.
    const std::vector<int> rows = std::exchange(m_batchedRows, {});
    for (const int row : rows)
        notify([row](QueryObserver &o) { o.rowChanged(row); });
}

Query::FieldBatch::~FieldBatch()
{
    // Only the outermost batch does the work; calculated fields are refreshed before the row news
    // so observers read fresh values.
    if (--m_query.m_batchDepth > 0)
        return;
    if (m_query.m_calcStale)
        m_query.refreshCurrentCalc();
    if (!m_query.m_batchedRows.empty())
        m_query.flushBatchedRows();
}

void Query::addObserver(QueryObserver *o)
{
    // A second add is ignored; both sides' lists are kept in step.
    if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
        return;
    m_observers.push_back(o);
    o->m_watched.push_back(this);
}

void Query::removeObserver(QueryObserver *o)
{
    std::erase(m_observers, o);
    std::erase(o->m_watched, this);
}

QueryObserver::~QueryObserver()
{
    // A copy, since removeObserver erases from m_watched.
    const auto watched = m_watched;
    for (Query *q : watched)
        q->removeObserver(this);
}

void QueryPointer::reset(Query *query)
{
    if (query == m_query)
        return;
    if (m_query)
        m_query->removeObserver(this);
    m_query = query;
    if (m_query)
        m_query->addObserver(this);
}

// ---- statement -------------------------------------------------------------

void Query::setSql(const QString &sql)
{
    if (isOpen())
        close();
    m_sql = sql;
    // Parameters follow the new text's names; one whose name matches an old one, ignoring case,
    // keeps its type and value, so values set before setSql survive.
    ParsedSql parsed = parseParameters(sql);
    std::vector<Param> params;
    params.reserve(size_t(parsed.names.size()));
    for (const QString &name : parsed.names) {
        Param p(name);
        if (Param *old = findParam(name)) {
            p.type = old->type;
            p.m_value = old->m_value;
        }
        params.push_back(std::move(p));
    }
    m_params = std::move(params);
    m_parsedText = std::move(parsed.text);
    m_paramOrder = std::move(parsed.names);
}

// The pointer points into m_params and is good only until the next setSql.
Param *Query::findParam(const QString &name)
{
    for (Param &p : m_params) {
        if (p.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Param &Query::param(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name), sqlstate::parameterNotFound, m_sql);
}

// ---- opening ---------------------------------------------------------------

void Query::open()
{
    // An open query keeps its result: new parameter values take effect only after close.
    if (isOpen())
        return;
    if (!m_db)
        throw Error(QStringLiteral("Consulta sem conexão."), sqlstate::notConnected, m_sql);
    fire(beforeOpen);
    std::vector<QVariant> values;
    values.reserve(m_params.size());
    // Typed parameters are converted first, so a bad value throws invalidValue before anything is
    // fetched.
    for (const Param &p : m_params)
        values.push_back(p.type == FieldType::Unknown ? p.value() : convertValue(p.value(), p.type, p.name()));
    buildFields(m_db->fetch(m_parsedText, values, m_store));
    const int n = m_store.rowCount();
    m_rows.clear();
    m_rows.reserve(size_t(n));
    // Every row starts as its server row with no edit entry.
    for (int i = 0; i < n; ++i)
        m_rows.push_back({i, -1});
    m_edits.clear();
    m_pending.clear();
    // On an empty result the current row is -1 and both bof and eof are true.
    m_cur = n > 0 ? 0 : -1;
    m_bof = true;
    m_eof = n == 0;
    m_modified = false;
    setState(DataSetState::Browse);
    refreshCurrentCalc();
    notify([](QueryObserver &o) { o.queryReset(); });
    fire(afterOpen);
    fire(afterScroll);
}

// Fields are reused by name, ignoring case, so their settings, handlers and references held
// elsewhere survive a reopen; a calculated field with a column's name gives way to a new data
// field.
void Query::buildFields(const std::vector<ColumnInfo> &info)
{
    const int columns = int(info.size());
    std::vector<std::unique_ptr<Field>> fields;
    fields.reserve(size_t(columns) + m_fields.size());
    auto takeExisting = [this](const QString &name) -> std::unique_ptr<Field> {
        for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
            if (*it && (*it)->m_name.compare(name, Qt::CaseInsensitive) == 0) {
                auto f = std::move(*it);
                m_fields.erase(it);
                return f;
            }
        }
        return nullptr;
    };
    for (int c = 0; c < columns; ++c) {
        const QString &name = info[size_t(c)].name;
        const FieldType type = fieldTypeOfOid(info[size_t(c)].oid);
        auto f = takeExisting(name);
        if (!f || f->m_calculated)
            f.reset(new Field(this, name, type, 0, false));
        f->m_type = type;
        f->m_column = c;
        fields.push_back(std::move(f));
    }
    // Calculated fields follow the columns; fields of an earlier statement that
    // this one lacks are dropped.
    for (auto &f : m_fields) {
        if (f && f->m_calculated)
            fields.push_back(std::move(f));
    }
    m_fields = std::move(fields);
    // Indexes are set only once the final order is known; data fields keep their column number in
    // m_column.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_index = int(i);
    m_calc.assign(m_fields.size(), QVariant());
}

void Query::close()
{
    if (!isOpen())
        return;
    fire(beforeClose);
    // Waiting on a lost commit is dropped with the changes it covered.
    forgetDoubt();
    m_store.reset(0);
    m_rows.clear();
    m_edits.clear();
    m_pending.clear();
    m_buffer.clear();
    m_bufferBlobModified.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_modified = false;
    setState(DataSetState::Inactive);
    notify([](QueryObserver &o) { o.queryReset(); });
    fire(afterClose);
}

void Query::reopenKeepingRow()
{
    // When the update object names key fields and every key value of the current row is non-null,
    // the row is found again by key after reopening; otherwise the same position is used.
    const QStringList keys = m_update ? m_update->keyFields(*this) : QStringList();
    QVariantList key;
    bool keyKnown = !keys.isEmpty() && m_cur >= 0;
    for (const QString &name : keys) {
        const QVariant v = field(name).value();
        keyKnown = keyKnown && !v.isNull();
        key << v;
    }
    const int row = m_cur;
    close();
    open();
    if (keyKnown) {
        locate(keys, key);
        return;
    }
    // Row 0 is skipped because open already lands there.
    if (row > 0 && row < recordCount())
        moveTo(row);
}

long long Query::execSql()
{
    if (!m_db)
        throw Error(QStringLiteral("Consulta sem conexão."), sqlstate::notConnected, m_sql);
    std::vector<QVariant> values;
    values.reserve(m_params.size());
    for (const Param &p : m_params)
        values.push_back(p.type == FieldType::Unknown ? p.value() : convertValue(p.value(), p.type, p.name()));
    ResultPtr r = m_db->exec(m_parsedText, values);
    const char *n = PQcmdTuples(r.get());
    // PQcmdTuples gives an empty text for commands with no row count; that counts as 0.
    return (n && *n) ? QByteArray(n).toLongLong() : 0;
}

Field *Query::findField(const QString &name) const
{
    for (const auto &f : m_fields) {
        if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field &Query::field(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name), sqlstate::fieldNotFound, m_sql);
}

Field &Query::addCalculatedField(const QString &name, FieldType type)
{
    // A name already in use returns that field, even one that is not calculated.
    if (Field *f = findField(name))
        return *f;
    m_fields.emplace_back(new Field(this, name, type, int(m_fields.size()), true));
    m_calc.resize(m_fields.size());
    // The buffer grows only while editing, when it is not empty, so every per-field vector keeps
    // one slot per field.
    if (!m_buffer.empty())
        m_buffer.resize(m_fields.size());
    for (EditRow &e : m_edits) {
        e.values.resize(m_fields.size());
        e.old.resize(m_fields.size());
    }
    return *m_fields.back();
}

void Query::requireOpen(const char *what) const
{
    if (!isOpen())
        stateError(QStringLiteral("Não é possível %1: a consulta está fechada.").arg(QString::fromUtf8(what)));
}

// ---- reading ---------------------------------------------------------------

Query::Record Query::recordOf(int row) const
{
    // An out-of-range row gives a default Record.
    Record r;
    if (row < 0 || row >= int(m_rows.size()))
        return r;
    const RowRef &ref = m_rows[size_t(row)];
    r.base = ref.base;
    // Rows with an edit entry read values and old values from it; others read the server row
    // through base.
    if (ref.edit >= 0) {
        r.values = &m_edits[size_t(ref.edit)].values;
        r.old = &m_edits[size_t(ref.edit)].old;
    }
    return r;
}

Query::Record Query::activeRecord() const
{
    // m_peek wins over everything: computeCalc and applyRow set it so fields read the row being
    // calculated or written, not the current one.
    if (m_peek)
        return *m_peek;
    Record r = recordOf(m_cur);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        r.values = &m_buffer;
    r.calc = &m_calc;
    return r;
}

const char *Query::baseText(int base, const Field &f, int *len) const
{
    return m_store.value(base, f.m_column, len);
}

QVariant Query::readBase(int base, const Field &f) const
{
    // Calculated fields (column -1), rows outside the store and SQL null all read as null.
    if (base < 0 || f.m_column < 0 || base >= m_store.rowCount())
        return QVariant();
    int len = 0;
    const char *p = baseText(base, f, &len);
    if (!p)
        return QVariant();
    switch (f.m_type) {
    case FieldType::Integer: {
        long long v = 0;
        if (parseInt(p, len, v))
            return QVariant::fromValue<qlonglong>(v);
        return QVariant();
    }
    case FieldType::Numeric: {
        auto d = Decimal::parse(std::string_view(p, size_t(len)));
        return d ? QVariant::fromValue(*d) : QVariant();
    }
    case FieldType::Float: {
        double x = 0;
        // A text from_chars cannot read leaves 0.
        std::from_chars(p, p + len, x);
        return x;
    }
    case FieldType::Boolean:
        // Only a text starting with 't' reads as true.
        return p[0] == 't';
    case FieldType::Date: {
        const QDate d = parseServerDate(p, len);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = parseServerDateTime(p, len);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Blob: {
        size_t n = 0;
        const std::string escaped(p, size_t(len)); // libpq wants it terminated
        // PQunescapeBytea's buffer is copied into the QByteArray, then freed with PQfreemem.
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(escaped.c_str()), &n);
        QByteArray bytes(reinterpret_cast<const char *>(raw), qsizetype(n));
        PQfreemem(raw);
        return bytes;
    }
    case FieldType::Text:
    case FieldType::Unknown:
        break;
    }
    return QString::fromUtf8(p, len);
}

QVariant Query::fieldValue(const Field &f) const
{
    // The common case first: browsing rows as the server sent them.
    if (!m_peek && m_state == DataSetState::Browse && !f.m_calculated && m_cur >= 0) {
        const RowRef &ref = m_rows[size_t(m_cur)];
        if (ref.edit < 0)
            return readBase(ref.base, f);
    }
    if (f.m_calculated) {
        // Inside the calculation handler a calculated field reads the vector being filled, so the
        // handler sees what it set earlier.
        if (m_state == DataSetState::CalcFields && m_calcTarget)
            return (*m_calcTarget)[size_t(f.m_index)];
        if (m_calcStale) // written in a batch since they were worked out
            const_cast<Query *>(this)->refreshCurrentCalc();
        const Record r = activeRecord();
        return r.calc && size_t(f.m_index) < r.calc->size() ? (*r.calc)[size_t(f.m_index)] : QVariant();
    }
    const Record r = activeRecord();
    if (r.values)
        return (*r.values)[size_t(f.m_index)];
    return readBase(r.base, f);
}

QVariant Query::fieldOldValue(const Field &f) const
{
    // A calculated field has no old value; its current one is returned.
    if (f.m_calculated)
        return fieldValue(f);
    const Record r = activeRecord();
    if (r.old)
        return (*r.old)[size_t(f.m_index)];
    // An untouched row's old value is its server value.
    return readBase(r.base, f);
}

bool Query::blobModified(int fieldIndex) const
{
    // While editing, the buffer's flags count; otherwise those of the posted edit row.
    if (isEditing())
        return size_t(fieldIndex) < m_bufferBlobModified.size() && m_bufferBlobModified[size_t(fieldIndex)];
    if (m_cur < 0 || m_rows.empty())
        return false;
    const int e = m_rows[size_t(m_cur)].edit;
    return e >= 0 && size_t(fieldIndex) < m_edits[size_t(e)].blobModified.size()
           && m_edits[size_t(e)].blobModified[size_t(fieldIndex)];
}

std::vector<QVariant> Query::rowValues(int row) const
{
    std::vector<QVariant> values(m_fields.size());
    const Record r = recordOf(row);
    for (const auto &f : m_fields) {
        if (f->m_calculated)
            continue;
        // Calculated fields are left null here.
        values[size_t(f->m_index)] = r.values ? (*r.values)[size_t(f->m_index)] : readBase(r.base, *f);
    }
    return values;
}

QVariant Query::valueAt(int row, int fieldIndex) const
{
    // The current row goes through fieldValue so the buffer and cached calculations count.
    if (row == m_cur)
        return fieldValue(*m_fields.at(size_t(fieldIndex)));
    if (row < 0 || row >= int(m_rows.size()))
        return QVariant();
    const Field &f = *m_fields.at(size_t(fieldIndex));
    Record r = recordOf(row);
    if (f.m_calculated) {
        std::vector<QVariant> calc;
        // Other rows run onCalcFields afresh on every call.
        const_cast<Query *>(this)->computeCalc(r, calc);
        return calc[size_t(fieldIndex)];
    }
    return r.values ? (*r.values)[size_t(fieldIndex)] : readBase(r.base, f);
}

UpdateStatus Query::updateStatusAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return UpdateStatus::Unmodified;
    const int e = m_rows[size_t(row)].edit;
    return e < 0 ? UpdateStatus::Unmodified : m_edits[size_t(e)].status;
}

UpdateStatus Query::updateStatus() const { return updateStatusAt(m_cur); }

// out always ends with one null-filled slot per field; with no handler or no calculated field it
// stays all null.
void Query::computeCalc(const Record &r, std::vector<QVariant> &out)
{
    out.assign(m_fields.size(), QVariant());
    if (!onCalcFields)
        return;
    bool anyCalc = std::any_of(m_fields.begin(), m_fields.end(), [](const auto &f) { return f->m_calculated; });
    if (!anyCalc)
        return;
    const Record *savedPeek = m_peek;
    const DataSetState savedState = m_state;
    auto *savedTarget = m_calcTarget;
    Record local = r;
    local.calc = &out;
    m_peek = &local;
    // The state is set directly, not through setState, so observers never hear CalcFields; saving
    // and restoring on both paths keeps nested calls whole.
    m_state = DataSetState::CalcFields;
    m_calcTarget = &out;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_peek = savedPeek;
        m_state = savedState;
        m_calcTarget = savedTarget;
        throw;
    }
    m_peek = savedPeek;
    m_state = savedState;
    m_calcTarget = savedTarget;
}

void Query::refreshCurrentCalc()
{
    // In edit or insert state the calculation reads the buffer.
    m_calcStale = false;
    if (m_cur < 0 || !onCalcFields) {
        m_calc.assign(m_fields.size(), QVariant());
        return;
    }
    Record r = recordOf(m_cur);
    if (isEditing())
        r.values = &m_buffer;
    std::vector<QVariant> out;
    computeCalc(r, out);
    m_calc = std::move(out);
}

// ---- navigation ------------------------------------------------------------

void Query::scrollTo(int row, bool force)
{
    // A pending edit is posted or cancelled first, and a failing post throws before the row
    // changes; force lets first and last fire the scroll handlers even when already there.
    checkBrowseMode();
    if (row == m_cur && !force)
        return;
    fire(beforeScroll);
    m_cur = row;
    refreshCurrentCalc();
    notify([row](QueryObserver &o) { o.currentRowChanged(row); });
    fire(afterScroll);
}

void Query::first()
{
    requireOpen("ir ao primeiro registro");
    scrollTo(m_rows.empty() ? -1 : 0, true);
    m_bof = true;
    m_eof = m_rows.empty();
}

void Query::last()
{
    requireOpen("ir ao último registro");
    scrollTo(int(m_rows.size()) - 1, true);
    m_eof = true;
    m_bof = m_rows.empty();
}

void Query::next()
{
    requireOpen("avançar");
    checkBrowseMode();
    if (m_cur + 1 < int(m_rows.size())) {
        scrollTo(m_cur + 1);
        m_bof = m_eof = false;
    } else {
        // At the last row next only sets eof: no scroll happens and no handler fires.
        m_eof = true;
    }
}

void Query::prior()
{
    requireOpen("voltar");
    checkBrowseMode();
    if (m_cur > 0) {
        scrollTo(m_cur - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

void Query::moveTo(int row)
{
    requireOpen("posicionar");
    if (m_rows.empty())
        return;
    // On three rows moveTo(10) lands on row 2, yet bof and eof are cleared even at the ends.
    row = std::clamp(row, 0, int(m_rows.size()) - 1);
    scrollTo(row);
    m_bof = m_eof = false;
}

void Query::moveBy(int delta)
{
    requireOpen("posicionar");
    if (m_rows.empty())
        return;
    // On three rows at row 1, moveBy(5) targets 6, moveTo clamps to 2 and eof is then set.
    const int target = m_cur + delta;
    moveTo(target);
    if (target >= int(m_rows.size()))
        m_eof = true;
    if (target < 0)
        m_bof = true;
}

bool Query::locate(const QStringList &fieldNames, const QVariantList &values, bool caseInsensitive,
                   bool partialKey)
{
    requireOpen("localizar");
    checkBrowseMode();
    std::vector<const Field *> fields;
    std::vector<QVariant> wanted;
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        const Field &f = field(fieldNames[i]);
        fields.push_back(&f);
        const QVariant v = i < values.size() ? values[i] : QVariant();
        // Wanted values are converted to each field's type first, text kept as string; missing
        // values count as null.
        wanted.push_back(f.m_type == FieldType::Text ? (v.isNull() ? QVariant() : QVariant(v.toString()))
                                                      : convertValue(v, f.m_type, f.m_name));
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const QVariant have = valueAt(row, fields[k]->m_index);
            const QVariant &want = wanted[k];
            // Null matches only null; text compares case-sensitively unless asked, and partialKey
            // makes it a prefix match.
            if (want.isNull() || have.isNull()) {
                match = want.isNull() && have.isNull();
            } else if (fields[k]->m_type == FieldType::Text) {
                match = partialKey ? have.toString().startsWith(want.toString(), cs)
                                   : have.toString().compare(want.toString(), cs) == 0;
            } else if (fields[k]->m_type == FieldType::Numeric) {
                // Numeric values compare as Decimal.
                match = have.value<Decimal>() == want.value<Decimal>();
            } else {
                match = have == want;
            }
        }
        if (match) {
            scrollTo(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    // Search runs from row 0 and stops at the first match; no match leaves the position as it was.
    return false;
}

// Server rows use their base index; rows without one use a negative number from their edit index:
// edit 0 gives -1, edit 3 gives -4.
Bookmark Query::bookmarkOf(const RowRef &r) const { return r.base >= 0 ? Bookmark(r.base) : -Bookmark(r.edit) - 1; }

Bookmark Query::bookmark() const
{
    if (m_cur < 0 || m_cur >= int(m_rows.size()))
        return noBookmark;
    return bookmarkOf(m_rows[size_t(m_cur)]);
}

bool Query::bookmarkValid(Bookmark b) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const RowRef &r) { return bookmarkOf(r) == b; });
}

bool Query::gotoBookmark(Bookmark b)
{
    requireOpen("ir ao marcador");
    if (b == noBookmark)
        return false;
    // Rows read from the server usually still sit at their own position.
    int row = -1;
    // A row at its own index needs no search; otherwise every row is scanned.
    if (b >= 0 && b < Bookmark(m_rows.size()) && bookmarkOf(m_rows[size_t(b)]) == b)
        row = int(b);
    for (int i = 0; row < 0 && i < int(m_rows.size()); ++i) {
        if (bookmarkOf(m_rows[size_t(i)]) == b)
            row = i;
    }
    if (row < 0)
        return false;
    scrollTo(row);
    m_bof = m_eof = false;
    return true;
}

// ---- editing ---------------------------------------------------------------

void Query::setState(DataSetState s)
{
    // Observers hear only real changes of state.
    if (m_state == s)
        return;
    m_state = s;
    notify([](QueryObserver &o) { o.stateChanged(); });
}

// Edit rows are only appended, never taken out until open or close clears them, so edit indexes
// stored in m_rows and m_pending stay valid.
int Query::ensureEditRow(int row)
{
    RowRef &ref = m_rows[size_t(row)];
    if (ref.edit < 0) {
        EditRow e;
        e.values = rowValues(row);
        e.old = e.values;
        e.blobModified.assign(m_fields.size(), 0);
        e.base = ref.base;
        m_edits.push_back(std::move(e));
        ref.edit = int(m_edits.size()) - 1;
    }
    return ref.edit;
}

void Query::addPending(int editIndex)
{
    EditRow &e = m_edits[size_t(editIndex)];
    // The pending flag keeps one queue entry per edit row.
    if (!e.pending) {
        e.pending = true;
        m_pending.push_back(editIndex);
    }
}

void Query::edit()
{
    requireOpen("editar");
    if (isEditing())
        return;
    checkNotInDoubt();
    // Editing an empty query becomes an insert.
    if (m_rows.empty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    m_buffer = rowValues(m_cur);
    const int e = m_rows[size_t(m_cur)].edit;
    // Blob flags of an earlier posted edit carry into the buffer.
    m_bufferBlobModified = e >= 0 ? m_edits[size_t(e)].blobModified : std::vector<char>(m_fields.size(), 0);
    m_bufferBlobModified.resize(m_fields.size());
    m_modified = false;
    setState(DataSetState::Edit);
    refreshCurrentCalc();
    fire(afterEdit);
}

void Query::insert()
{
    requireOpen("incluir");
    checkNotInDoubt();
    checkBrowseMode();
    // insert places the new row before the current one; append puts it after the last.
    insertRowAt(m_cur < 0 ? 0 : m_cur);
}

void Query::append()
{
    requireOpen("incluir");
    checkNotInDoubt();
    checkBrowseMode();
    insertRowAt(int(m_rows.size()));
}

void Query::insertRowAt(int pos)
{
    fire(beforeInsert);
    EditRow e;
    e.values.assign(m_fields.size(), QVariant());
    e.old = e.values;
    e.blobModified.assign(m_fields.size(), 0);
    e.status = UpdateStatus::Unmodified; // becomes Inserted when posted
    m_edits.push_back(std::move(e));
    // Observers hear before and after the row enters m_rows, so views can take it in.
    notify([pos](QueryObserver &o) { o.rowAboutToBeInserted(pos); });
    m_rows.insert(m_rows.begin() + pos, RowRef{-1, int(m_edits.size()) - 1});
    m_cur = pos;
    m_bof = m_eof = false;
    notify([pos](QueryObserver &o) { o.rowInserted(pos); });
    m_buffer.assign(m_fields.size(), QVariant());
    m_bufferBlobModified.assign(m_fields.size(), 0);
    setState(DataSetState::Insert);
    fire(onNewRecord);
    // Values the new row is born with are not the user's changes.
    m_modified = false;
    refreshCurrentCalc();
    notify([pos](QueryObserver &o) {
        o.rowChanged(pos);
        o.currentRowChanged(pos);
    });
    fire(afterInsert);
    fire(afterScroll);
}

void Query::setFieldValue(Field &f, const QVariant &v, bool evenReadOnly)
{
    if (f.m_calculated) {
        if (m_state != DataSetState::CalcFields || !m_calcTarget)
            stateError(QStringLiteral("O campo calculado '%1' só é preenchido no cálculo.").arg(f.m_name));
        (*m_calcTarget)[size_t(f.m_index)] = convertValue(v, f.m_type, f.m_name);
        return;
    }
    if (!isEditing())
        stateError(QStringLiteral("A consulta não está em edição ou inclusão (campo '%1').").arg(f.m_name));
    if (f.readOnly && !evenReadOnly)
        stateError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(f.m_name));
    // Conversion can throw before the buffer changes.
    m_buffer[size_t(f.m_index)] = convertValue(v, f.m_type, f.m_name);
    if (f.m_type == FieldType::Blob)
        m_bufferBlobModified[size_t(f.m_index)] = 1;
    m_modified = true;
    const int row = m_cur;
    // In a batch the row is queued once and calculations are marked stale; outside one, observers
    // hear at once. onChange runs either way.
    if (m_batchDepth > 0) {
        m_calcStale = true; // worked out when read, or when the batch ends
        if (std::find(m_batchedRows.begin(), m_batchedRows.end(), row) == m_batchedRows.end())
            m_batchedRows.push_back(row);
    } else {
        refreshCurrentCalc();
        notify([row](QueryObserver &o) { o.rowChanged(row); });
    }
    if (f.onChange)
        f.onChange(f);
}

void Query::post()
{
    requireOpen("gravar");
    if (!isEditing())
        return;
    // Required fields are checked after beforePost, so that handler can still fill them; a failure
    // throws and leaves edit state.
    fire(beforePost);
    for (const auto &f : m_fields) {
        if (f->required && !f->m_calculated) {
            const QVariant &v = m_buffer[size_t(f->m_index)];
            if (!v.isValid() || v.isNull())
                throw Error(QStringLiteral("O campo '%1' deve ser preenchido.")
                                .arg(f->displayLabel.isEmpty() ? f->m_name : f->displayLabel),
                            sqlstate::invalidValue);
        }
    }
    const bool inserting = m_state == DataSetState::Insert;
    const int e = ensureEditRow(m_cur);
    EditRow &row = m_edits[size_t(e)];
    // A copy to restore the edit row if writing fails.
    EditRow saved = row;
    row.values = m_buffer;
    for (size_t i = 0; i < row.blobModified.size() && i < m_bufferBlobModified.size(); ++i)
        row.blobModified[i] = row.blobModified[i] || m_bufferBlobModified[i];
    // A row inserted and then edited again stays Inserted, so cached updates still insert it.
    if (inserting)
        row.status = UpdateStatus::Inserted;
    else if (row.status == UpdateStatus::Unmodified)
        row.status = UpdateStatus::Modified;
    if (m_cached) {
        addPending(e);
    } else {
        // With neither m_update nor onUpdateRecord the values stay only in the query.
        if (m_update || onUpdateRecord) {
            try {
                applyRow(row, inserting ? UpdateKind::Insert : UpdateKind::Modify);
            } catch (...) {
                m_edits[size_t(e)] = std::move(saved); // stays in edit with the typed values
                throw;
            }
        }
        EditRow &done = m_edits[size_t(e)];
        done.old = done.values;
        done.status = UpdateStatus::Unmodified;
        std::fill(done.blobModified.begin(), done.blobModified.end(), 0);
    }
    m_buffer.clear();
    m_bufferBlobModified.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    refreshCurrentCalc();
    const int cur = m_cur;
    notify([cur](QueryObserver &o) { o.rowChanged(cur); });
    fire(afterPost);
}

void Query::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    const bool inserting = m_state == DataSetState::Insert;
    m_buffer.clear();
    m_bufferBlobModified.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    // A cancelled insert leaves m_rows; its EditRow stays in m_edits with nothing pointing to it.
    if (inserting) {
        const int pos = m_cur;
        notify([pos](QueryObserver &o) { o.rowAboutToBeRemoved(pos); });
        m_rows.erase(m_rows.begin() + pos);
        if (m_cur >= int(m_rows.size()))
            m_cur = int(m_rows.size()) - 1;
        m_eof = m_rows.empty();
        notify([pos](QueryObserver &o) { o.rowRemoved(pos); });
        const int cur = m_cur;
        notify([cur](QueryObserver &o) { o.currentRowChanged(cur); });
    } else {
        const int cur = m_cur;
        notify([cur](QueryObserver &o) { o.rowChanged(cur); });
    }
    refreshCurrentCalc();
    fire(afterCancel);
}

void Query::checkBrowseMode()
{
    if (!isEditing())
        return;
    // Unmodified edits are dropped, modified ones posted, which may throw.
    if (m_modified)
        post();
    else
        cancel();
}

int Query::unsavedRowCount() const
{
    int n = int(m_pending.size());
    if (isEditing() && m_modified && m_cur >= 0) {
        const int e = m_rows[size_t(m_cur)].edit;
        // The row being edited counts once, only if it is not already queued.
        if (e < 0 || !m_edits[size_t(e)].pending)
            ++n;
    }
    return n;
}

void Query::checkNotInDoubt()
{
    if (!m_commitInDoubt)
        return;
    // The flag is read again after settleCommitInDoubt, which may clear it; otherwise
    // commitInDoubt is thrown.
    if (m_db && m_db->settleCommitInDoubt() && !m_commitInDoubt)
        return;
    throw Error(QStringLiteral("A última gravação destes dados ficou sem confirmação do banco de dados (a "
                               "conexão caiu durante a confirmação). Eles não podem ser alterados nem "
                               "gravados de novo até que se saiba se ela foi registrada: tente novamente em "
                               "instantes."),
                sqlstate::commitInDoubt, m_sql);
}

void Query::forgetDoubt()
{
    // Changes dropped from the query no longer wait for the lost commit's fate.
    if (!m_commitInDoubt)
        return;
    m_commitInDoubt = false;
    // The database stops tracking this query as waiting.
    if (m_db)
        m_db->forgetDataset(this);
}

void Query::remove()
{
    requireOpen("excluir");
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_rows.empty())
        stateError(QStringLiteral("Não há registro para excluir."));
    checkNotInDoubt();
    fire(beforeDelete);
    fire(beforeScroll);
    // Typed but unposted changes are discarded before deleting.
    if (m_state == DataSetState::Edit) {
        m_buffer.clear();
        m_bufferBlobModified.clear();
        m_modified = false;
        setState(DataSetState::Browse);
    }
    const int e = ensureEditRow(m_cur);
    EditRow &row = m_edits[size_t(e)];
    if (m_cached) {
        // The row is kept in m_edits so cancelUpdates can bring it back.
        if (row.status == UpdateStatus::Inserted) {
            // Never reached the server: nothing to undo there.
            row.status = UpdateStatus::Unmodified;
            row.pending = false;
            std::erase(m_pending, e);
        } else {
            row.status = UpdateStatus::Deleted;
            addPending(e);
        }
    } else if (m_update || onUpdateRecord) {
        // Deleted on the server before the row leaves the list; if this throws, the row stays.
        applyRow(row, UpdateKind::Delete);
    }
    const int pos = m_cur;
    notify([pos](QueryObserver &o) { o.rowAboutToBeRemoved(pos); });
    m_rows.erase(m_rows.begin() + pos);
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
    m_bof = m_cur <= 0;
    notify([pos](QueryObserver &o) { o.rowRemoved(pos); });
    refreshCurrentCalc();
    const int cur = m_cur;
    notify([cur](QueryObserver &o) { o.currentRowChanged(cur); });
    fire(afterDelete);
    fire(afterScroll);
}

// ---- cached updates --------------------------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == m_cached)
        return;
    // Switching is refused while an open query has unwritten changes.
    if (isOpen() && updatesPending())
        stateError(QStringLiteral("Há alterações pendentes na consulta."));
    m_cached = on;
}

bool Query::updatesPending() const
{
    return !m_pending.empty() || (isEditing() && m_modified);
}

void Query::applyRow(EditRow &row, UpdateKind kind)
{
    Record r;
    r.values = &row.values;
    r.old = &row.old;
    r.base = row.base;
    const Record *saved = m_peek;
    // Field reads inside onUpdateRecord or m_update see this row's values and old values;
    // onUpdateRecord returning true means it did the writing.
    m_peek = &r;
    try {
        bool done = onUpdateRecord && onUpdateRecord(*this, kind);
        if (!done) {
            if (!m_update)
                stateError(QStringLiteral("Não há comando de gravação definido para a consulta."));
            m_update->apply(*this, kind);
        }
    } catch (...) {
        m_peek = saved;
        throw;
    }
    m_peek = saved;
}

void Query::applyUpdates()
{
    requireOpen("gravar as alterações");
    checkNotInDoubt();
    checkBrowseMode();
    if (m_pending.empty())
        return;
    // Cached changes are written only inside an open transaction; statuses stay unchanged until
    // commitUpdates, and a failing row throws, leaving later rows unsent.
    if (!m_db || !m_db->inTransaction())
        stateError(QStringLiteral("As alterações só podem ser gravadas dentro de uma transação."));
    m_db->noteApplied(this);
    const std::vector<int> pending = m_pending;
    for (int e : pending) {
        EditRow &row = m_edits[size_t(e)];
        switch (row.status) {
        case UpdateStatus::Modified: applyRow(row, UpdateKind::Modify); break;
        case UpdateStatus::Inserted: applyRow(row, UpdateKind::Insert); break;
        case UpdateStatus::Deleted: applyRow(row, UpdateKind::Delete); break;
        case UpdateStatus::Unmodified: break;
        }
    }
}

void Query::commitUpdates()
{
    // Every queued row's values become its old values and the queue empties.
    for (int e : m_pending) {
        EditRow &row = m_edits[size_t(e)];
        row.old = row.values;
        row.status = UpdateStatus::Unmodified;
        row.pending = false;
        std::fill(row.blobModified.begin(), row.blobModified.end(), 0);
    }
    m_pending.clear();
}

void Query::cancelUpdates()
{
    if (!isOpen())
        return;
    forgetDoubt();
    // The edit in progress is cancelled first; the queue is undone newest first.
    cancel();
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        const int e = *it;
        EditRow &row = m_edits[size_t(e)];
        switch (row.status) {
        case UpdateStatus::Modified:
            row.values = row.old;
            break;
        case UpdateStatus::Inserted:
            std::erase_if(m_rows, [e](const RowRef &r) { return r.edit == e; });
            break;
        case UpdateStatus::Deleted: {
            row.values = row.old;
            // Back to where the server's order had it.
            auto at = std::find_if(m_rows.begin(), m_rows.end(),
                                   [&](const RowRef &r) { return r.base > row.base; });
            m_rows.insert(at, RowRef{row.base, e});
            break;
        }
        case UpdateStatus::Unmodified:
            break;
        }
        row.status = UpdateStatus::Unmodified;
        row.pending = false;
        std::fill(row.blobModified.begin(), row.blobModified.end(), 0);
    }
    m_pending.clear();
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    if (m_cur < 0 && !m_rows.empty())
        m_cur = 0;
    m_eof = m_rows.empty();
    refreshCurrentCalc();
    notify([](QueryObserver &o) { o.queryReset(); });
}

QVariant valueOf(const Query &q, QStringView column)
{
    // Null for a closed or empty query or an unknown column, where field() would throw.
    const Field *f = q.isOpen() && !q.isEmpty() ? q.findField(column.toString()) : nullptr;
    return f ? f->value() : QVariant();
}

qlonglong integerOf(const Query &q, QStringView column) { return integerOf(valueOf(q, column)); }

Decimal decimalOf(const Query &q, QStringView column) { return decimalOf(valueOf(q, column)); }

// A null pointer or a null value gives a default Decimal.
Decimal decimalOf(const Field *f) { return f && !f->isNull() ? f->asDecimal() : Decimal(); }

} // namespace db
