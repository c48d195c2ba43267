#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A database failure: the server's message, its SQLSTATE and the statement that
// failed. Client-side failures of the layer itself carry a SQLSTATE of our own
// class "KV" (see the constants below).
class Error : public std::runtime_error
{
public:
    Error(QString message, QString sqlState = {}, QString statement = {}, QString detail = {});

    const QString &message() const { return m_message; }
    const QString &sqlState() const { return m_sqlState; }
    const QString &statement() const { return m_statement; }
    const QString &detail() const { return m_detail; }
    // The constraint a server error names (unique key, foreign key, check), or empty.
    const QString &constraintName() const { return m_constraintName; }
    void setConstraintName(QString name) { m_constraintName = std::move(name); }
    // The server's hint line; the desk's routines put there the variable part
    // of a refusal's sentence.
    const QString &hint() const { return m_hint; }
    void setHint(QString hint) { m_hint = std::move(hint); }

    bool isConnectionLost() const { return m_sqlState.startsWith(QLatin1String("08")); }
    bool isUniqueViolation() const { return m_sqlState == QLatin1String("23505"); }
    bool isForeignKeyViolation() const { return m_sqlState == QLatin1String("23503"); }

private:
    QString m_message;
    QString m_sqlState;
    QString m_statement;
    QString m_detail;
    QString m_constraintName;
    QString m_hint;
};

namespace sqlstate {
inline constexpr const char *connectionLost = "08006";
inline constexpr const char *notConnected = "08003";
inline constexpr const char *invalidState = "KV001";     // operation not allowed in the dataset's state
inline constexpr const char *fieldNotFound = "KV002";
inline constexpr const char *parameterNotFound = "KV003";
inline constexpr const char *updateFailed = "KV004";     // update statement touched no row (stale screen)
inline constexpr const char *invalidValue = "KV005";
inline constexpr const char *invalidIdentifier = "KV006";
inline constexpr const char *handleHeld = "KV007";
inline constexpr const char *commitInDoubt = "KV008";      // the answer to COMMIT was lost: recorded or not, unknown
inline constexpr const char *transactionAborted = "KV009"; // an earlier failure undid the transaction: nothing recorded
inline constexpr const char *transactionLost = "KV010";    // the transaction a guard began is gone from the server
inline constexpr const char *reconnected = "KV011";        // the connection was lost and restored; the action stopped
} // namespace sqlstate

} // namespace db
