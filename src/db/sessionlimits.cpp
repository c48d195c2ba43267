/*
 * Turns session limits into libpq keepalive and timeout connection keywords, and reads those
 * limits from installation settings written in seconds.
 */
#include "sessionlimits.h"

#include <cmath>

namespace db {

QString SessionLimits::connectionKeywords() const
{
    // Keepalives are always on; tcp_user_timeout is passed in milliseconds, the others in seconds.
    return QStringLiteral("keepalives=1 keepalives_idle=%1 keepalives_interval=%2 keepalives_count=%3"
                          " tcp_user_timeout=%4 connect_timeout=%5")
        .arg(keepalivesIdleS)
        .arg(keepalivesIntervalS)
        .arg(keepalivesCount)
        .arg(tcpUserTimeoutMs)
        .arg(connectTimeoutS);
}

SessionLimits SessionLimits::fromSettings(const std::function<QString(const QString &)> &setting)
{
    SessionLimits limits;
    // Seconds as the installation writes them; `scale` turns them into the
    // unit the field holds.
    auto read = [&setting](const char *name, int &field, int scale) {
        const QString text = setting(QLatin1String(name)).trimmed();
        // A missing or blank setting leaves the default in place.
        if (text.isEmpty())
            return;
        bool ok = false;
        // A decimal comma is accepted, so "1,5" reads as 1.5 seconds, stored as 1500 in a
        // millisecond field.
        const double seconds = QString(text).replace(u',', u'.').toDouble(&ok);
        // Unparsable, non-finite, negative values, or values whose scaled result reaches 2e9, keep
        // the default instead of overflowing int.
        if (ok && std::isfinite(seconds) && seconds >= 0 && seconds * scale < 2e9)
            field = int(std::lround(seconds * scale));
    };
    read("KORVA_LOCK_TIMEOUT", limits.lockTimeoutMs, 1000);
    read("KORVA_STATEMENT_TIMEOUT", limits.statementTimeoutMs, 1000);
    read("KORVA_CONNECT_TIMEOUT", limits.connectTimeoutS, 1);
    read("KORVA_KEEPALIVES_IDLE", limits.keepalivesIdleS, 1);
    read("KORVA_KEEPALIVES_INTERVAL", limits.keepalivesIntervalS, 1);
    read("KORVA_KEEPALIVES_COUNT", limits.keepalivesCount, 1);
    read("KORVA_TCP_USER_TIMEOUT", limits.tcpUserTimeoutMs, 1000);
    read("KORVA_ANSWER_GRACE", limits.answerGraceMs, 1000);
    return limits;
}

} // namespace db
