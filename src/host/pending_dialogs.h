#pragma once

// Shared windows created at load time. The search dialogs are plain hidden
// dialogs with their names until the search windows are built; they already
// own their place in the start-up order and in LibExit.

#include <QDialog>

class QWidget;

#define KORVA_SHARED_DIALOG(Name)                                                                  \
    class Name : public QDialog                                                                    \
    {                                                                                              \
    public:                                                                                        \
        Name() { setObjectName(QStringLiteral(#Name).mid(1)); }                                    \
    };

KORVA_SHARED_DIALOG(TF_PesquisaGlobal)
KORVA_SHARED_DIALOG(TF_PesquisaGlobal2)
KORVA_SHARED_DIALOG(TF_PesquisaGlobal5)
KORVA_SHARED_DIALOG(TF_PesquisaGlobal5Report)

#undef KORVA_SHARED_DIALOG

namespace korva::module {
// The error window, hidden until an error reaches it.
QWidget *createErrorWindow();
// Makes the error window the handler of every exception that reaches the event loop.
void installErrorHandler(QWidget *errorWindow);
// "Data/hora do servidor é muito diferente do computador local."
void showClockWarning();
} // namespace korva::module
