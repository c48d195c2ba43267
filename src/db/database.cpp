#include "database.h"

#include "decimal.h"
#include "error.h"
#include "query.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace db {

namespace {

QHash<QString, Database *> &registry()
{
    static QHash<QString, Database *> map;
    return map;
}

QString key(const QString &name) { return name.toLower(); }

QString connInfoValue(const QString &v)
{
    QString escaped = v;
    escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + escaped + u'\'';
}

} // namespace

QByteArray toServerText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', 17);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return QByteArray::fromStdString(value.value<Decimal>().toStdString());
    return value.toString().toUtf8();
}

Database::Database(QString name) : m_name(std::move(name))
{
    registry().insert(key(m_name), this);
}

Database::~Database()
{
    for (Query *q : m_datasets)
        q->m_db = nullptr;
    auto it = registry().find(key(m_name));
    if (it != registry().end() && it.value() == this)
        registry().erase(it);
}

Database *Database::find(const QString &name) { return registry().value(key(name), nullptr); }

void Database::setParams(const QStringList &lines)
{
    if (m_conn)
        throw Error(QStringLiteral("Os parâmetros da conexão \"%1\" só podem ser trocados sem conexão ativa.")
                        .arg(m_name),
                    sqlstate::handleHeld);
    m_params = lines;
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::open()
{
    if (m_conn)
        return;
    QString info = param(QStringLiteral("CONNINFO"));
    const std::pair<const char *, const char *> map[] = {{"SERVER NAME", "host"},
                                                         {"PORT", "port"},
                                                         {"DATABASE NAME", "dbname"},
                                                         {"USER NAME", "user"},
                                                         {"PASSWORD", "password"}};
    for (const auto &[from, to] : map) {
        const QString v = param(QLatin1String(from));
        if (!v.isEmpty())
            info += QStringLiteral(" %1=%2").arg(QLatin1String(to), connInfoValue(v));
    }
    ConnPtr conn(PQconnectdb(info.toUtf8().constData()));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        // The server's text names the host and the user, never the password.
        const QString why = conn ? QString::fromUtf8(PQerrorMessage(conn.get())).trimmed() : QString();
        throw Error(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(why),
                    sqlstate::notConnected);
    }
    PQsetClientEncoding(conn.get(), "UTF8");
    m_owned = std::move(conn);
    m_conn = m_owned.get();
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::adopt(PGconn *handle)
{
    if (!handle)
        throw Error(QStringLiteral("Conexão nula recebida."), sqlstate::notConnected);
    if (m_conn == handle)
        return;
    close();
    m_conn = handle;
}

void Database::close()
{
    closeDatasets();
    m_conn = nullptr;
    m_owned.reset();
}

bool Database::inTransaction() const
{
    if (!m_conn)
        return false;
    const auto s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction()
{
    if (!inTransaction())
        exec(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    if (inTransaction())
        exec(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
}

PGconn *Database::checkedHandle(const QString &statement) const
{
    if (!m_conn)
        throw Error(QStringLiteral("A conexão \"%1\" não está aberta.").arg(m_name), sqlstate::notConnected,
                    statement);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw Error(QStringLiteral("A conexão com o banco de dados foi perdida."), sqlstate::connectionLost,
                    statement);
    return m_conn;
}

void Database::throwFromResult(const PGresult *r, const QString &statement) const
{
    if (!r || PQstatus(m_conn) != CONNECTION_OK) {
        QString why = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        throw Error(QStringLiteral("A conexão com o banco de dados foi perdida. %1").arg(why).trimmed(),
                    sqlstate::connectionLost, statement);
    }
    auto field = [r](int code) { return QString::fromUtf8(PQresultErrorField(r, code)); };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    Error error(message, field(PG_DIAG_SQLSTATE), statement, field(PG_DIAG_MESSAGE_DETAIL));
    error.setConstraintName(field(PG_DIAG_CONSTRAINT_NAME));
    throw error;
}

ResultPtr Database::checkResult(PGresult *raw, const QString &statement) const
{
    ResultPtr r(raw);
    const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throwFromResult(r.get(), statement);
    return r;
}

namespace {

// Parameter values in the shape libpq takes them: text, except blobs in binary.
struct BoundValues
{
    explicit BoundValues(const std::vector<QVariant> &values)
    {
        const size_t count = values.size();
        storage.resize(count);
        data.resize(count);
        lengths.resize(count);
        formats.resize(count);
        types.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const QVariant &v = values[i];
            if (!v.isValid() || v.isNull())
                continue;
            if (v.typeId() == QMetaType::QByteArray) {
                storage[i] = v.toByteArray();
                formats[i] = 1;
                types[i] = 17; // bytea
            } else {
                storage[i] = toServerText(v);
            }
            data[i] = storage[i].constData();
            lengths[i] = int(storage[i].size());
        }
    }
    int count() const { return int(data.size()); }

    std::vector<QByteArray> storage;
    std::vector<const char *> data;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
};

} // namespace

ResultPtr Database::exec(const QString &sql, const std::vector<QVariant> &values)
{
    PGconn *conn = checkedHandle(sql);
    const QByteArray text = sql.toUtf8();
    const BoundValues b(values);
    return checkResult(PQexecParams(conn, text.constData(), b.count(), b.types.data(), b.data.data(),
                                    b.lengths.data(), b.formats.data(), 0),
                       sql);
}

std::vector<ColumnInfo> Database::fetch(const QString &sql, const std::vector<QVariant> &values, RowStore &store)
{
    PGconn *conn = checkedHandle(sql);
    const QByteArray text = sql.toUtf8();
    const BoundValues b(values);
    if (!PQsendQueryParams(conn, text.constData(), b.count(), b.types.data(), b.data.data(), b.lengths.data(),
                           b.formats.data(), 0))
        throwFromResult(nullptr, sql);
    // Row by row: the server's text goes straight into the packed store and
    // each row's result is freed at once, so no second copy of the rows exists.
    PQsetSingleRowMode(conn);
    std::vector<ColumnInfo> columns;
    bool described = false;
    ResultPtr failure;
    while (PGresult *raw = PQgetResult(conn)) {
        ResultPtr r(raw);
        const auto status = PQresultStatus(raw);
        if (failure)
            continue; // drain what follows an error
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            if (!described) {
                described = true;
                const int n = PQnfields(raw);
                columns.reserve(size_t(n));
                for (int c = 0; c < n; ++c)
                    columns.push_back({QString::fromUtf8(PQfname(raw, c)), PQftype(raw, c)});
                store.reset(n);
            }
            for (int row = 0, rows = PQntuples(raw); row < rows; ++row)
                store.append(raw, row);
        } else if (status != PGRES_COMMAND_OK) {
            failure = std::move(r);
        }
    }
    if (failure || PQstatus(conn) != CONNECTION_OK) {
        store.reset(0);
        throwFromResult(failure.get(), sql);
    }
    if (!described)
        store.reset(0);
    return columns;
}

void Database::execScript(const QString &sql)
{
    PGconn *conn = checkedHandle(sql);
    if (!PQsendQuery(conn, sql.toUtf8().constData()))
        throwFromResult(nullptr, sql);
    // Every result must be read; the first failure is the one reported.
    ResultPtr failure;
    while (PGresult *raw = PQgetResult(conn)) {
        ResultPtr r(raw);
        const auto status = PQresultStatus(raw);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY && !failure)
            failure = std::move(r);
    }
    if (failure || PQstatus(conn) != CONNECTION_OK)
        throwFromResult(failure.get(), sql);
}

void Database::closeDatasets()
{
    // Closing runs the datasets' handlers, which may attach or detach others.
    const std::vector<Query *> open = m_datasets;
    for (Query *q : open) {
        if (std::find(m_datasets.begin(), m_datasets.end(), q) != m_datasets.end())
            q->close();
    }
}

void Database::attach(Query *q) { m_datasets.push_back(q); }

void Database::detach(Query *q) { std::erase(m_datasets, q); }

TransactionGuard::TransactionGuard(Database &db) : m_db(db)
{
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_owner = true;
    }
}

TransactionGuard::~TransactionGuard()
{
    if (m_owner) {
        try {
            m_db.rollback();
        } catch (...) {
            // The connection is gone: the server has already dropped the transaction.
        }
    }
}

void TransactionGuard::commit()
{
    if (m_owner) {
        m_db.commit();
        m_owner = false;
    }
}

void TransactionGuard::rollback()
{
    if (m_owner) {
        m_owner = false;
        m_db.rollback();
    }
}

} // namespace db
