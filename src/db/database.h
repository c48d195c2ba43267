#pragma once

#include "result.h"
#include "sessionlimits.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>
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
//
// A connection found lost is reset at once (an adopted one too: the host gave
// it to us), the session is prepared again, the open datasets without unsaved
// edits are read again and those with edits keep them; the action that met
// the loss stops with a message that says so. The next action works.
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
    // PORT, DATABASE NAME, USER NAME, PASSWORD), applies the session settings
    // and then runs afterConnect.
    void open();
    // Takes a foreign handle without owning it; afterConnect does not run and
    // the session is left as it is until applySessionSettings.
    void adopt(PGconn *handle);
    // Forgets the handle: an own connection is closed, an adopted one is left open.
    void close();
    // A handle is held (it may be on a link found broken).
    bool isConnected() const { return m_conn != nullptr; }
    // A handle is held and its link was working when last used.
    bool isLinkUp() const;
    bool ownsHandle() const { return m_owned != nullptr; }
    PGconn *handle() const { return m_conn; }
    // Grows each time the connection changes: a handle taken, a lost one reset.
    quint64 generation() const { return m_generation; }

    std::function<void(Database &)> afterConnect;
    // Runs after a lost connection was reset and the session settings applied
    // (after afterConnect, for an own connection): whatever else the session
    // held that the module relies on (company, program, role).
    std::function<void(Database &)> afterReconnect;

    // Lock and statement timeouts and connection keywords of this connection.
    const SessionLimits &limits() const { return m_limits; }
    void setLimits(const SessionLimits &limits) { m_limits = limits; }
    // Lock and statement timeouts and ISO dates on the session.
    void applySessionSettings();

    // Rows the module keeps in per-session scratch tables (value lists for
    // long IN conditions) die with the session: the statements that wrote
    // them, kept under a key, write them again after a lost connection was
    // reset, before the datasets are read again. ":name" parameters take
    // `values` in the order the names first appear.
    void keepForSession(const QString &key, const QString &sql, const std::vector<QVariant> &values);
    void forgetForSession(const QString &key);

    // Transactions start only when none is active.
    bool inTransaction() const;
    void startTransaction();
    // Commits the open transaction; nothing when none is open. Raises when the
    // transaction was undone by an earlier failure (it is rolled back then),
    // when the server refuses the commit, when the connection is lost before
    // COMMIT is sent (nothing recorded), and, with its own SQLSTATE, when the
    // answer to COMMIT is lost and the transaction's fate cannot be learnt.
    void commit();
    void rollback();

    // A commit whose answer was lost and whose fate is not known yet: the
    // datasets it wrote keep their changes and refuse new ones until then.
    bool hasCommitInDoubt() const { return !m_doubts.empty(); }
    // Asks the server what became of it. True once the fate is known (the
    // datasets' changes then become their rows' own, or stay to be saved
    // again); false while it cannot be told.
    bool settleCommitInDoubt();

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
    friend class TransactionGuard;
    enum class Fate { Committed, RolledBack, Unknown };
    struct Doubt
    {
        QString xid; // the lost commit's transaction id
        int backendPid = 0;
        std::vector<Query *> datasets; // waiting for its fate
    };
    struct Settled
    {
        QString xid;
        Fate fate;
    };
    struct KeptStatement
    {
        QString key;
        QString sql; // with $n parameters
        std::vector<QVariant> values;
    };
    struct Recovery
    {
        bool reconnected = false;
        QString failure;   // why the reset or the session set-up failed
        int keptRows = 0;  // unsaved rows left on screen
        int reread = 0;    // datasets read again
        int unreadable = 0;
        std::vector<Settled> settled; // lost commits whose fate was learnt now
        Fate fateOf(const QString &xid) const;
    };

    void attach(Query *q);
    void detach(Query *q);
    void noteApplied(Query *q);
    PGconn *checkedHandle(const QString &statement);
    [[noreturn]] void throwFromResult(const PGresult *r, const QString &statement);
    ResultPtr checkResult(PGresult *r, const QString &statement);
    // The sent statement's result, as a synchronous call answers it.
    PGresult *lastResult(PGconn *conn);
    // Waits until a result can be read, no longer than the limits allow
    // without a byte from the server; past them the link is given up.
    void awaitAnswer(PGconn *conn);
    void ensureIsoDates(PGconn *conn);

    // What to do when the connection is found gone: the one place of that policy.
    [[noreturn]] void connectionLost(const QString &statement, const QString &why);
    Recovery reconnect();
    QString recoveryMessage(const QString &lead, const Recovery &r) const;
    Fate fateOf(const Doubt &doubt);
    // Learns what it can of the lost commits and lets their datasets go on.
    std::vector<Settled> settleKnown();
    void forgetDataset(Query *q);

    QString m_name;
    QStringList m_params;
    PGconn *m_conn = nullptr;
    ConnPtr m_owned;
    std::vector<Query *> m_datasets;
    SessionLimits m_limits;
    quint64 m_generation = 0;
    bool m_recovering = false;
    QString m_lossLead; // first sentence of the message of a loss met now
    // Transactions begun through startTransaction are numbered; the last one
    // committed through commit() is remembered, so a guard can tell its own
    // transaction committed by a routine inside from one that vanished.
    quint64 m_txSerial = 0;
    quint64 m_committedSerial = 0;
    int m_savepoints = 0;
    std::vector<Query *> m_appliedInTx; // datasets that applied changes in the open transaction
    std::vector<KeptStatement> m_sessionRows;
    std::vector<Doubt> m_doubts;
};

// Starts a transaction when none is active and owns it then: commit() commits it,
// destruction without commit rolls it back. When a transaction was already
// active, the guard works inside a savepoint of it: commit() keeps its work in
// the outer transaction, destruction without commit undoes only its own work,
// and the owner of the outer transaction commits or rolls back.
// commit() raises when the transaction it began no longer exists on the
// server (the connection was lost, or someone rolled it back): nothing of it
// was recorded, and saying nothing would tell the buyer it was.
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
    // True when the transaction (or savepoint) this guard began is still open
    // on the server; false when it was committed through this layer; raises
    // when it is gone otherwise.
    bool stillOpen() const;

    Database &m_db;
    bool m_owner = false;
    bool m_done = false;
    QString m_savepoint;
    quint64 m_serial = 0;
    quint64 m_generation = 0;
};

// The one way to run work in a transaction: `work` runs in a transaction of
// its own when none is active (committed when it returns), or inside a
// savepoint of the caller's transaction (kept there for the caller to commit).
// When `work` throws, only what this call began is undone and the exception
// goes on unchanged; the caller's earlier work stays as it was.
template <typename Work> decltype(auto) inTransaction(Database &db, Work &&work)
{
    TransactionGuard tx(db);
    if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
        work();
        tx.commit();
    } else {
        decltype(auto) result = work();
        tx.commit();
        return result;
    }
}

// Text form of a value as it is sent to the server (ISO dates, decimal point).
QByteArray toServerText(const QVariant &value);

} // namespace db
