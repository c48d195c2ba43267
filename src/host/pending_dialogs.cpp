/*
 * Plain versions of the shared windows: a bare QDialog named F_Erro, an exception handler that
 * turns any error into a message for korva::Erro, and the clock warning text.
 */
#include "pending_dialogs.h"

#include "Dialogs.h"
#include "exceptions.h"

#include "db/error.h"

namespace korva::module {

QWidget *createErrorWindow()
{
    auto *w = new QDialog();
    w->setObjectName(QStringLiteral("F_Erro"));
    return w;
}

void installErrorHandler(QWidget *)
{
    korva::setExceptionHandler([](const std::exception_ptr &error) {
        QString text;
        // A db::Error gives its message, another std::exception its what() read as UTF-8, and
        // anything else a fixed text.
        try {
            std::rethrow_exception(error);
        } catch (const db::Error &e) {
            text = e.message();
        } catch (const std::exception &e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
            text = QStringLiteral("Erro desconhecido.");
        }
        korva::Erro(text);
    });
}

void showClockWarning()
{
    korva::Aviso(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
}

} // namespace korva::module
