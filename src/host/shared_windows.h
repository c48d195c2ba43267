#pragma once

// Shared windows created at load time: the four search dialogs and the error
// window.

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

class QWidget;

namespace korva::module {
// The error window, hidden until an error reaches it.
QWidget *createErrorWindow();
// Makes the error window the handler of every exception that reaches the event loop.
void installErrorHandler(QWidget *errorWindow);
// "Data/hora do servidor é muito diferente do computador local."
void showClockWarning();
} // namespace korva::module
