/*
 * Keeps the host's permission and logo callbacks in function-local statics, built on first use,
 * and calls them through permitted() and logo(), which fall back to allowing and to a null image
 * when a callback is unset or throws.
 */
#include "Hooks.h"

#include <utility>

namespace report {

namespace {
PermissionHook &permissionHook()
{
    static PermissionHook hook;
    return hook;
}
LogoHook &logoHook()
{
    static LogoHook hook;
    return hook;
}
} // namespace

void setPermissionHook(PermissionHook hook) { permissionHook() = std::move(hook); }
void setLogoHook(LogoHook hook) { logoHook() = std::move(hook); }

bool permitted(const QString &action, const QString &form)
{
    if (!permissionHook())
        return true;
    try {
        return permissionHook()(action, form);
    } catch (...) {
        return true;
    }
}

QImage logo()
{
    if (!logoHook())
        return {};
    try {
        return logoHook()();
    } catch (...) {
        return {};
    }
}

} // namespace report
