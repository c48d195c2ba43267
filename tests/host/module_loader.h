#pragma once

// The module as korva-erp loads it: the library opened at run time, its three
// exports looked up by name, the windows found among the top-level widgets.

#include "host/exports.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <dlfcn.h>

namespace hosttest {

struct Module
{
    void *handle = nullptr;
    DBSyncFn dbSync = nullptr;
    Ex_F_CotacaoCompraFn open = nullptr;
    LibExitFn libExit = nullptr;
};

inline Module load()
{
    Module m;
    m.handle = dlopen(KORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!m.handle)
        return m;
    m.dbSync = reinterpret_cast<DBSyncFn>(dlsym(m.handle, "DBSync"));
    m.open = reinterpret_cast<Ex_F_CotacaoCompraFn>(dlsym(m.handle, "Ex_F_CotacaoCompra"));
    m.libExit = reinterpret_cast<LibExitFn>(dlsym(m.handle, "LibExit"));
    return m;
}

inline QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace hosttest
