#pragma once

#include "result.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {

class Query;
class RowStore;

struct ColumnInfo
{
    QString name;
    unsigned oid;
};

// One database connection known by name ("Data_Base"). It either opens its own
// connection from its parameter list or adopts a native handle that belongs to
// somebody else (the host program): releasing an adopted handle leaves it open.
class Database
{
public:
    explicit Database(QString name = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The registered connection of that name, without regard to case; nullptr when none.
    static Database *find(const QString &name);

    const QString &name() const { return m_name; }

    // Parameter lines "NAME=VALUE". Replaceable only while no handle is held.
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &lines);
    // Value of the parameter NAME (case-insensitive), or a null string.
    QString param(const QString &name) const;

    // Opens a connection of its own from the parameters (CONNINFO, or SERVER NAME,
    // PORT, DATABASE NAME, USER NAME, PASSWORD) and then runs afterConnect.
    void open();
    // Takes a foreign handle without owning it; afterConnect does not run.
    void adopt(PGconn *handle);
    // Forgets the handle: an own connection is closed, an adopted one is left open.
    void close();
    bool isConnected() const { return m_conn != nullptr; }
    bool ownsHandle() const { return m_owned != nullptr; }
    PGconn *handle() const { return m_conn; }

    std::function<void(Database &)> afterConnect;

    // Transactions start only when none is active.
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

    // Runs a statement with positional text values ($1..$n); throws db::Error.
    ResultPtr exec(const QString &sql, const std::vector<QVariant> &values = {});
    // Runs a query and packs its rows into `store`; answers the columns.
    std::vector<ColumnInfo> fetch(const QString &sql, const std::vector<QVariant> &values, RowStore &store);
    // Runs one or more statements without parameters (simple-query protocol).
    void execScript(const QString &sql);

    // Datasets on this connection, closed together when the handle changes hands.
    void closeDatasets();
    const std::vector<Query *> &datasets() const { return m_datasets; }

private:
    friend class Query;
    void attach(Query *q);
    void detach(Query *q);
    PGconn *checkedHandle(const QString &statement) const;
    [[noreturn]] void throwFromResult(const PGresult *r, const QString &statement) const;
    ResultPtr checkResult(PGresult *r, const QString &statement) const;

    QString m_name;
    QStringList m_params;
    PGconn *m_conn = nullptr;
    ConnPtr m_owned;
    std::vector<Query *> m_datasets;
};

// Starts a transaction when none is active and owns it then: commit() commits it,
// destruction without commit rolls it back. When a transaction was already
// active, the guard neither commits nor rolls back: the owner of that one does.
class TransactionGuard
{
public:
    explicit TransactionGuard(Database &db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    bool ownsTransaction() const { return m_owner; }
    void commit();
    void rollback();

private:
    Database &m_db;
    bool m_owner = false;
};

// Text form of a value as it is sent to the server (ISO dates, decimal point).
QByteArray toServerText(const QVariant &value);

} // namespace db
