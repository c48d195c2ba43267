/*
 * Builds the TF_Erro error window, keeps it in the global F_Erro and installs its handler for
 * exceptions.
 */
#include "shared_windows.h"

#include "Dialogs.h"
#include "erro/U_Erro.h"
#include "exceptions.h"

#include <QCoreApplication>

namespace korva::module {

QWidget *createErrorWindow()
{
    F_Erro = new TF_Erro();
    return F_Erro;
}

void installErrorHandler(QWidget *errorWindow)
{
    // A null window, or one that is not a TF_Erro, installs an empty handler.
    auto *window = qobject_cast<TF_Erro *>(errorWindow);
    korva::setExceptionHandler(window ? window->handler() : korva::ExceptionHandler());
}

void showClockWarning()
{
    korva::Aviso(QCoreApplication::translate(
        "korva::module", "Data/hora do servidor é muito diferente do computador local."));
}

} // namespace korva::module
