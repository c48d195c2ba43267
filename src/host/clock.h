#pragma once

#include <QDateTime>

namespace korva::module {

// The clock check of a modal opening: true when the workstation's clock lies
// more than three hours from the server's; exactly three hours is accepted.
inline bool clockTooFar(const QDateTime &server, const QDateTime &local)
{
    constexpr qint64 limit = 3 * 3600;
    return server.addSecs(-limit) > local || server.addSecs(limit) < local;
}

} // namespace korva::module
