#include "database.h"

#include "decimal.h"
#include "error.h"
#include "query.h"
#include "sqltext.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QScopedValueRollback>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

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

QString libpqMessage(PGconn *conn) { return QString::fromUtf8(PQerrorMessage(conn)).trimmed(); }

const QString commitSql = QStringLiteral("COMMIT");

// What the buyer is told about the action that met the loss.
const QString actionStopped =
    QStringLiteral("A conexão com o banco de dados foi perdida e a operação em andamento não foi concluída.");
const QString nothingRecorded = QStringLiteral(
    "A conexão com o banco de dados foi perdida antes da confirmação da gravação: nada foi gravado.");
const QString lostCommitNotRecorded =
    QStringLiteral("A conexão com o banco de dados foi perdida durante a confirmação da gravação, "
                   "que não chegou a ser registrada: nada foi gravado.");
// Server errors after which the session is gone, whatever state the link
// shows yet: the connection exceptions, and a session ended by the
// administrator, a crash or a shutdown in progress.
bool endsTheSession(const char *state)
{
    return state && (qstrncmp(state, "08", 2) == 0 || qstrcmp(state, "57P01") == 0 || qstrcmp(state, "57P02") == 0
                     || qstrcmp(state, "57P03") == 0);
}

const QString abortedTransaction =
    QStringLiteral("A gravação foi desfeita por um erro anterior na mesma transação: nada foi gravado.");

} // namespace

QByteArray toServerText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toLatin1();
    }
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
    // The limits' keywords come first: the installation's own string may override them.
    QString info = m_limits.connectionKeywords() + u' ' + param(QStringLiteral("CONNINFO"));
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
        const QString why = conn ? libpqMessage(conn.get()) : QString();
        throw Error(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(why),
                    sqlstate::notConnected);
    }
    PQsetClientEncoding(conn.get(), "UTF8");
    m_owned = std::move(conn);
    m_conn = m_owned.get();
    ++m_generation;
    try {
        applySessionSettings();
        if (afterConnect)
            afterConnect(*this);
    } catch (...) {
        close();
        throw;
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
    ++m_generation;
}

void Database::close()
{
    closeDatasets();
    m_conn = nullptr;
    m_owned.reset();
    m_appliedInTx.clear();
    m_sessionRows.clear();
    m_doubts.clear(); // the datasets that waited were closed with the handle
}

void Database::keepForSession(const QString &key, const QString &sql, const std::vector<QVariant> &values)
{
    m_sessionRows.push_back({key, parseParameters(sql).text, values});
}

void Database::forgetForSession(const QString &key)
{
    std::erase_if(m_sessionRows, [&key](const KeptStatement &k) { return k.key == key; });
}

void Database::applySessionSettings()
{
    // Dates travel in ISO form whatever the server's default; the reader
    // takes no other form.
    exec(QStringLiteral("select set_config('lock_timeout', $1, false),"
                        " set_config('statement_timeout', $2, false),"
                        " set_config('datestyle', 'ISO, DMY', false)"),
         {QString::number(m_limits.lockTimeoutMs), QString::number(m_limits.statementTimeoutMs)});
}

void Database::ensureIsoDates(PGconn *conn)
{
    // Somebody else on the host's session may have changed the style; the
    // server reports every change, so looking costs nothing.
    const char *style = PQparameterStatus(conn, "DateStyle");
    if (style && qstrncmp(style, "ISO", 3) == 0)
        return;
    exec(QStringLiteral("select set_config('datestyle', 'ISO, DMY', false)"));
}

// ---- transactions ------------------------------------------------------------

bool Database::isLinkUp() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }

bool Database::inTransaction() const
{
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
        return false;
    const auto s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction()
{
    if (inTransaction())
        return;
    // A link found dead before BEGIN cost nothing of this transaction: after
    // the reset it starts on the new link, and the buyer's press is not
    // spent on reconnecting. What the reset had to say (a lost commit now
    // settled, data that could not be read again) still stops the action.
    if (m_conn && !m_recovering && m_doubts.empty()) {
        // A session the server ended has said so by now: its last words,
        // then the end of the link, each met by one read.
        for (int read = 0; read < 2 && PQstatus(m_conn) == CONNECTION_OK
                           && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
             ++read)
            PQconsumeInput(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK) {
            const QString why = libpqMessage(m_conn);
            const Recovery r = reconnect();
            if (!r.reconnected)
                throw Error(QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser restabelecida."),
                            sqlstate::connectionLost, QStringLiteral("BEGIN"), why + u'\n' + r.failure);
            if (!r.settled.empty() || r.unreadable > 0)
                throw Error(recoveryMessage(actionStopped, r), sqlstate::reconnected, QStringLiteral("BEGIN"), why);
        }
    }
    exec(QStringLiteral("BEGIN"));
    ++m_txSerial;
    m_appliedInTx.clear();
}

void Database::rollback()
{
    m_appliedInTx.clear();
    // A transaction that died with its connection has nothing left to undo.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
        return;
    const auto s = PQtransactionStatus(m_conn);
    if (s == PQTRANS_INTRANS || s == PQTRANS_INERROR)
        exec(QStringLiteral("ROLLBACK"));
}

void Database::commit()
{
    QScopedValueRollback lead(m_lossLead, nothingRecorded);
    PGconn *conn = checkedHandle(commitSql);
    // A server that ended the session has already said so: reading it now
    // tells a dead session (nothing recorded) from an answer lost later.
    PQconsumeInput(conn);
    if (PQstatus(conn) != CONNECTION_OK)
        connectionLost(commitSql, libpqMessage(conn));
    switch (PQtransactionStatus(conn)) {
    case PQTRANS_IDLE:
        return;
    case PQTRANS_INTRANS:
        break;
    case PQTRANS_INERROR:
        // COMMIT would answer ROLLBACK and report success.
        m_appliedInTx.clear();
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (const Error &) {
        }
        throw Error(abortedTransaction, sqlstate::transactionAborted, commitSql);
    default:
        throw Error(QStringLiteral("A conexão está ocupada com outro comando."), sqlstate::invalidState,
                    commitSql);
    }

    // The transaction's id: should the answer to COMMIT be lost, the server
    // can still tell what became of it. None when the transaction wrote nothing.
    QString xid;
    {
        ResultPtr r = exec(QStringLiteral("select pg_current_xact_id_if_assigned()::text"));
        if (!PQgetisnull(r.get(), 0, 0))
            xid = QString::fromLatin1(PQgetvalue(r.get(), 0, 0));
    }
    const int backendPid = PQbackendPID(conn);
    if (!PQsendQuery(conn, "COMMIT")) {
        // COMMIT did not leave whole: the server never ran it.
        if (PQstatus(conn) != CONNECTION_OK)
            connectionLost(commitSql, libpqMessage(conn));
        throw Error(libpqMessage(conn), {}, commitSql);
    }
    bool committed = false;
    ResultPtr failure;
    for (;;) {
        // A COMMIT that goes unanswered past the limits is in doubt, as one
        // whose answer was lost: the server is asked once a new link is up.
        awaitAnswer(conn);
        PGresult *raw = PQgetResult(conn);
        if (!raw)
            break;
        ResultPtr r(raw);
        if (PQresultStatus(raw) == PGRES_COMMAND_OK)
            committed = qstrcmp(PQcmdStatus(raw), "COMMIT") == 0;
        else if (!failure)
            failure = std::move(r);
    }
    if (committed) {
        // Recorded. A link that broke just after is repaired by the next action.
        m_committedSerial = m_txSerial;
        m_appliedInTx.clear();
        return;
    }
    if (PQstatus(conn) == CONNECTION_OK) {
        // The server answered: the transaction is over and nothing of it stays.
        m_appliedInTx.clear();
        if (failure)
            throwFromResult(failure.get(), commitSql);
        throw Error(abortedTransaction, sqlstate::transactionAborted, commitSql);
    }

    // The answer to COMMIT was lost on the way.
    const QString why = libpqMessage(conn);
    if (xid.isEmpty()) {
        // The transaction wrote nothing: recorded or not, nothing is lost.
        m_committedSerial = m_txSerial;
        m_appliedInTx.clear();
        reconnect();
        return;
    }
    for (Query *q : m_appliedInTx)
        q->m_commitInDoubt = true;
    m_doubts.push_back({xid, backendPid, std::exchange(m_appliedInTx, {})});
    Recovery r = reconnect();
    const Fate fate = r.fateOf(xid);
    if (fate == Fate::Committed) {
        m_committedSerial = m_txSerial;
        return;
    }
    // The message speaks of this commit in its first sentence.
    std::erase_if(r.settled, [&xid](const Settled &s) { return s.xid == xid; });
    if (fate == Fate::RolledBack)
        throw Error(recoveryMessage(lostCommitNotRecorded, r), sqlstate::reconnected, commitSql, why);
    QString message = QStringLiteral(
        "A conexão com o banco de dados foi perdida durante a confirmação da gravação e não foi possível "
        "saber se ela foi registrada. As alterações continuam na tela e serão conferidas com o banco de "
        "dados assim que a conexão permitir; até lá não podem ser gravadas de novo nem alteradas.");
    message += r.reconnected ? QStringLiteral(" A conexão foi restabelecida.")
                             : QStringLiteral(" A conexão ainda não foi restabelecida.");
    throw Error(message, sqlstate::commitInDoubt, commitSql, why + u'\n' + r.failure);
}

void Database::noteApplied(Query *q)
{
    if (std::find(m_appliedInTx.begin(), m_appliedInTx.end(), q) == m_appliedInTx.end())
        m_appliedInTx.push_back(q);
}

Database::Fate Database::Recovery::fateOf(const QString &xid) const
{
    for (const Settled &s : settled)
        if (s.xid == xid)
            return s.fate;
    return Fate::Unknown;
}

Database::Fate Database::fateOf(const Doubt &doubt)
{
    auto status = [&] {
        ResultPtr r = exec(QStringLiteral("select pg_xact_status($1::xid8)"), {doubt.xid});
        return PQgetisnull(r.get(), 0, 0) ? QByteArray() : QByteArray(PQgetvalue(r.get(), 0, 0));
    };
    QByteArray s = status();
    if (s == "in progress") {
        // The old session still holds the transaction: it is finishing the
        // COMMIT, or waiting for one that never reached it. Ending it settles
        // the question either way; a session of another role stays untouched.
        const QString xid32 = QString::number(doubt.xid.toULongLong() & 0xffffffffULL);
        const QString end = QStringLiteral(
            "select pg_terminate_backend(a.pid) from pg_stat_activity a"
            " where a.pid = $1 and a.backend_xid::text = $2 and pg_has_role(a.usesysid, 'MEMBER')");
        try {
            if (inTransaction()) {
                exec(QStringLiteral("SAVEPOINT korva_destino_gravacao"));
                try {
                    exec(end, {doubt.backendPid, xid32});
                } catch (const Error &) {
                    exec(QStringLiteral("ROLLBACK TO SAVEPOINT korva_destino_gravacao"));
                }
                exec(QStringLiteral("RELEASE SAVEPOINT korva_destino_gravacao"));
            } else {
                exec(end, {doubt.backendPid, xid32});
            }
        } catch (const Error &) {
        }
        for (int i = 0; i < 60 && s == "in progress"; ++i) {
            QThread::msleep(50);
            s = status();
        }
    }
    if (s == "committed")
        return Fate::Committed;
    if (s == "aborted")
        return Fate::RolledBack;
    return Fate::Unknown;
}

std::vector<Database::Settled> Database::settleKnown()
{
    std::vector<Settled> settled;
    for (size_t i = 0; i < m_doubts.size();) {
        const Fate fate = fateOf(m_doubts[i]);
        if (fate == Fate::Unknown) {
            ++i;
            continue;
        }
        const Doubt doubt = std::move(m_doubts[i]);
        m_doubts.erase(m_doubts.begin() + qsizetype(i));
        settled.push_back({doubt.xid, fate});
        // A recorded commit makes the changes the rows' own; one that was not
        // leaves them to be saved again.
        for (Query *q : doubt.datasets) {
            q->m_commitInDoubt = false;
            if (fate == Fate::Committed)
                q->commitUpdates();
        }
    }
    return settled;
}

void Database::forgetDataset(Query *q)
{
    for (Doubt &d : m_doubts)
        std::erase(d.datasets, q);
    // A lost commit nobody waits for any more is no longer a question.
    std::erase_if(m_doubts, [](const Doubt &d) { return d.datasets.empty(); });
}

bool Database::settleCommitInDoubt()
{
    if (!hasCommitInDoubt())
        return true;
    if (!m_conn)
        return false;
    if (PQstatus(m_conn) != CONNECTION_OK) {
        reconnect(); // settles what it can
        return !hasCommitInDoubt();
    }
    try {
        settleKnown();
    } catch (const Error &) {
        // A connection lost meanwhile was reset, which settles what it can.
    }
    return !hasCommitInDoubt();
}

// ---- a lost connection -----------------------------------------------------------

void Database::connectionLost(const QString &statement, const QString &why)
{
    if (m_recovering)
        throw Error(QStringLiteral("A conexão com o banco de dados foi perdida."), sqlstate::connectionLost,
                    statement, why);
    const QString lead = m_lossLead.isEmpty() ? actionStopped : m_lossLead;
    const Recovery r = reconnect();
    if (!r.reconnected)
        throw Error(QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser restabelecida."),
                    sqlstate::connectionLost, statement, why + u'\n' + r.failure);
    throw Error(recoveryMessage(lead, r), sqlstate::reconnected, statement, why);
}

Database::Recovery Database::reconnect()
{
    Recovery r;
    if (!m_conn) {
        r.failure = QStringLiteral("sem conexão");
        return r;
    }
    QScopedValueRollback recovering(m_recovering, true);
    PQreset(m_conn);
    ++m_generation;
    m_appliedInTx.clear();
    m_savepoints = 0;
    if (PQstatus(m_conn) != CONNECTION_OK) {
        r.failure = libpqMessage(m_conn);
        return r;
    }
    PQsetClientEncoding(m_conn, "UTF8");
    try {
        applySessionSettings();
        if (m_owned && afterConnect)
            afterConnect(*this);
        if (afterReconnect)
            afterReconnect(*this);
    } catch (const Error &e) {
        r.failure = e.message();
        return r;
    } catch (const std::exception &e) {
        r.failure = QString::fromUtf8(e.what());
        return r;
    }
    r.reconnected = true;
    for (const KeptStatement &k : m_sessionRows) {
        try {
            exec(k.sql, k.values);
        } catch (const Error &) {
            ++r.unreadable; // the datasets that read these rows may come out short
        }
    }
    try {
        r.settled = settleKnown();
    } catch (const Error &) {
    }
    // Datasets with unsaved work keep it on screen; the others are read again,
    // back on the row they showed.
    const std::vector<Query *> open = m_datasets;
    for (Query *q : open) {
        if (std::find(m_datasets.begin(), m_datasets.end(), q) == m_datasets.end() || !q->isOpen())
            continue;
        const int unsaved = q->unsavedRowCount();
        if (unsaved > 0 || q->commitInDoubt()) {
            r.keptRows += std::max(unsaved, 1);
            continue;
        }
        if (q->state() != DataSetState::Browse)
            continue;
        try {
            q->reopenKeepingRow();
            ++r.reread;
        } catch (...) {
            ++r.unreadable;
        }
    }
    return r;
}

QString Database::recoveryMessage(const QString &lead, const Recovery &r) const
{
    QString m = lead + QStringLiteral(" A conexão foi restabelecida.");
    for (const Settled &s : r.settled)
        m += s.fate == Fate::Committed
                 ? QStringLiteral(" A gravação anterior, que estava sem confirmação, foi registrada.")
                 : QStringLiteral(" A gravação anterior, que estava sem confirmação, não foi registrada "
                                  "e pode ser feita novamente.");
    if (r.keptRows > 0)
        m += QStringLiteral(" As alterações ainda não gravadas (%1 registro(s)) continuam na tela: "
                            "confira e grave novamente.")
                 .arg(r.keptRows);
    else
        m += QStringLiteral(" Nenhuma alteração pendente se perdeu.");
    if (r.reread > 0)
        m += QStringLiteral(" Os dados abertos foram lidos novamente.");
    if (r.unreadable > 0)
        m += QStringLiteral(" %1 consulta(s) não puderam ser lidas novamente: atualize a tela.").arg(r.unreadable);
    if (hasCommitInDoubt())
        m += QStringLiteral(" Ainda não foi possível saber se a gravação anterior foi registrada: ela não "
                            "pode ser repetida até que isso se confirme.");
    return m;
}

// ---- statements ------------------------------------------------------------------

PGconn *Database::checkedHandle(const QString &statement)
{
    if (!m_conn)
        throw Error(QStringLiteral("A conexão \"%1\" não está aberta.").arg(m_name), sqlstate::notConnected,
                    statement);
    if (PQstatus(m_conn) != CONNECTION_OK)
        connectionLost(statement, libpqMessage(m_conn));
    return m_conn;
}

void Database::throwFromResult(const PGresult *r, const QString &statement)
{
    if (PQstatus(m_conn) != CONNECTION_OK || (r && endsTheSession(PQresultErrorField(r, PG_DIAG_SQLSTATE)))) {
        QString why = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : QString();
        if (why.isEmpty())
            why = libpqMessage(m_conn);
        connectionLost(statement, why);
    }
    if (!r)
        throw Error(libpqMessage(m_conn), {}, statement);
    auto field = [r](int code) { return QString::fromUtf8(PQresultErrorField(r, code)); };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    Error error(message, field(PG_DIAG_SQLSTATE), statement, field(PG_DIAG_MESSAGE_DETAIL));
    error.setConstraintName(field(PG_DIAG_CONSTRAINT_NAME));
    error.setHint(field(PG_DIAG_MESSAGE_HINT));
    throw error;
}

ResultPtr Database::checkResult(PGresult *raw, const QString &statement)
{
    ResultPtr r(raw);
    const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throwFromResult(r.get(), statement);
    return r;
}

namespace {

// PostgreSQL type of a value whose type the layer knows for certain; 0 lets
// the server infer it from where the parameter stands (texts, whole numbers
// and flags, which the schema keeps in numeric columns).
Oid serverType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray: return 17;   // bytea
    case QMetaType::QDate: return 1082;      // date
    case QMetaType::QDateTime: return 1114;  // timestamp
    default: break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return 1700; // numeric
    return 0;
}

// Parameter values in the shape libpq takes them: text, except blobs in binary.
struct BoundValues
{
    BoundValues(const std::vector<QVariant> &values, const QString &statement)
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
            types[i] = serverType(v);
            if (v.typeId() == QMetaType::QByteArray) {
                storage[i] = v.toByteArray();
                formats[i] = 1;
            } else {
                storage[i] = toServerText(v);
                // Text travels up to its first NUL: the rest would be cut without a word.
                if (storage[i].contains('\0'))
                    refuseNul(v.toString(), statement);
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
    const BoundValues b(values, sql);
    PGconn *conn = checkedHandle(sql);
    const QByteArray text = sql.toUtf8();
    if (!PQsendQueryParams(conn, text.constData(), b.count(), b.types.data(), b.data.data(), b.lengths.data(),
                           b.formats.data(), 0))
        throwFromResult(nullptr, sql);
    return checkResult(lastResult(conn), sql);
}

PGresult *Database::lastResult(PGconn *conn)
{
    // As a synchronous call answers: the last result, or the first failure.
    PGresult *kept = nullptr;
    for (;;) {
        awaitAnswer(conn);
        PGresult *r = PQgetResult(conn);
        if (!r)
            return kept;
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(r);
            continue;
        }
        PQclear(kept);
        kept = r;
    }
}

void Database::awaitAnswer(PGconn *conn)
{
    const int limitMs = m_limits.answerTimeoutMs();
    if (limitMs <= 0 || !PQisBusy(conn))
        return;
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::milliseconds(limitMs);
    auto deadline = Clock::now() + limit;
    while (PQisBusy(conn)) {
        const long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            // The link is given up: libpq finds it closed on its next read
            // and answers the statement with the loss, handled as any other.
            ::shutdown(PQsocket(conn), SHUT_RDWR);
            PQconsumeInput(conn);
            return;
        }
        pollfd p{PQsocket(conn), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::min<long long>(left, INT_MAX)));
        if (ready < 0 && errno != EINTR)
            return; // PQgetResult tells what went wrong
        if (ready > 0) {
            if (!PQconsumeInput(conn))
                return;
            deadline = Clock::now() + limit; // the server is answering
        }
    }
}

std::vector<ColumnInfo> Database::fetch(const QString &sql, const std::vector<QVariant> &values, RowStore &store)
{
    const BoundValues b(values, sql);
    PGconn *conn = checkedHandle(sql);
    ensureIsoDates(conn);
    const QByteArray text = sql.toUtf8();
    if (!PQsendQueryParams(conn, text.constData(), b.count(), b.types.data(), b.data.data(), b.lengths.data(),
                           b.formats.data(), 0))
        throwFromResult(nullptr, sql);
    // Row by row: the server's text goes straight into the packed store and
    // each row's result is freed at once, so no second copy of the rows exists.
    PQsetSingleRowMode(conn);
    std::vector<ColumnInfo> columns;
    bool described = false;
    ResultPtr failure;
    for (;;) {
        awaitAnswer(conn);
        PGresult *raw = PQgetResult(conn);
        if (!raw)
            break;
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
    for (;;) {
        awaitAnswer(conn);
        PGresult *raw = PQgetResult(conn);
        if (!raw)
            break;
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

void Database::detach(Query *q)
{
    std::erase(m_datasets, q);
    std::erase(m_appliedInTx, q);
    forgetDataset(q);
}

// ---- TransactionGuard --------------------------------------------------------------

TransactionGuard::TransactionGuard(Database &db) : m_db(db)
{
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_owner = true;
    } else {
        // Inside somebody else's transaction: a failure here undoes only this
        // guard's work and leaves the outer transaction usable.
        m_savepoint = QStringLiteral("korva_guarda_%1").arg(++m_db.m_savepoints);
        m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    m_serial = m_db.m_txSerial;
    m_generation = m_db.generation();
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    try {
        rollback();
    } catch (...) {
        // The connection is gone: the server has already dropped the transaction.
    }
}

bool TransactionGuard::stillOpen() const
{
    // A link found broken now is the commit's to report: nothing was recorded.
    if (m_db.handle() && PQstatus(m_db.handle()) != CONNECTION_OK && m_db.generation() == m_generation)
        return true;
    if (m_db.generation() != m_generation)
        throw Error(QStringLiteral("A conexão com o banco de dados caiu durante a transação: nada do que ela "
                                   "fez foi gravado."),
                    sqlstate::transactionLost, commitSql);
    if (m_db.inTransaction() && m_db.m_txSerial == m_serial)
        return true;
    // Committed through this layer by a routine it called: the work is recorded.
    if (m_db.m_committedSerial == m_serial)
        return false;
    throw Error(QStringLiteral("A transação foi encerrada sem ser confirmada: nada do que ela fez foi gravado."),
                sqlstate::transactionLost, commitSql);
}

void TransactionGuard::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (!stillOpen())
        return;
    if (m_owner)
        m_db.commit();
    else
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
}

void TransactionGuard::rollback()
{
    if (m_done)
        return;
    m_done = true;
    // Whatever this guard began and is still there goes back; a transaction
    // that is gone already took the work with it.
    if (m_db.generation() != m_generation || !m_db.inTransaction() || m_db.m_txSerial != m_serial)
        return;
    if (m_owner) {
        m_db.rollback();
    } else {
        m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}

} // namespace db
