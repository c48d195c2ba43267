#pragma once

#include <QString>

#include <functional>

namespace db {

// How long the module's sessions may wait, and how soon a dead link is
// noticed. Everything runs on the user-interface thread, so every wait must
// end: a row held by another buyer ends in the lock message, a statement that
// runs away ends in the timeout message, a link that stops answering is
// dropped by the operating system instead of freezing the window.
struct SessionLimits
{
    int lockTimeoutMs = 5000;
    int statementTimeoutMs = 30000;
    int connectTimeoutS = 10;
    int keepalivesIdleS = 10;
    int keepalivesIntervalS = 5;
    int keepalivesCount = 3;
    int tcpUserTimeoutMs = 20000;
    // How long past the statement time-out the client still waits for an
    // answer before it gives the link up (a server that keeps the link up
    // but never answers).
    int answerGraceMs = 5000;

    // How long the client waits without a byte from the server; 0: as long
    // as it takes (no statement time-out).
    int answerTimeoutMs() const { return statementTimeoutMs > 0 ? statementTimeoutMs + answerGraceMs : 0; }

    // libpq keywords for a connection string: keepalives, tcp_user_timeout,
    // connect_timeout. Written first, so that keywords the installation puts
    // in its own connection string win.
    QString connectionKeywords() const;

    // The installation's values (seconds, decimals allowed; 0 turns a limit
    // off): KORVA_LOCK_TIMEOUT, KORVA_STATEMENT_TIMEOUT, KORVA_CONNECT_TIMEOUT,
    // KORVA_KEEPALIVES_IDLE, KORVA_KEEPALIVES_INTERVAL, KORVA_KEEPALIVES_COUNT,
    // KORVA_TCP_USER_TIMEOUT, KORVA_ANSWER_GRACE. A missing or unreadable
    // value keeps the default.
    static SessionLimits fromSettings(const std::function<QString(const QString &)> &setting);
};

} // namespace db
