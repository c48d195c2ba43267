#pragma once

// What the report layer asks of the program that hosts it: whether the user
// may use an action of a window (printing), and the current company's logo.
// The host sets both once when it starts; the report layer knows nothing of
// sessions, users or companies. Unset, printing is allowed and reports carry
// no logo.

#include <QImage>
#include <QString>

#include <functional>

namespace report {

using PermissionHook = std::function<bool(const QString &action, const QString &form)>;
using LogoHook = std::function<QImage()>;

void setPermissionHook(PermissionHook hook);
void setLogoHook(LogoHook hook);

// The host's answer; true when no hook is set or the hook fails (printing is
// never refused for want of an answer).
bool permitted(const QString &action, const QString &form);
// The host's logo; a null image when no hook is set or the hook fails.
QImage logo();

} // namespace report
