#include "exceptions.h"

#include "db/error.h"

#include <QDebug>

namespace korva {

namespace {
ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}
} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    return std::exchange(installed(), std::move(handler));
}

void handleException(const std::exception_ptr &error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
        return;
    } catch (...) {
    }
    try {
        if (installed()) {
            installed()(error);
            return;
        }
    } catch (...) {
        // The handler itself failed (the error window could not translate):
        // fall through to the log below rather than into the event loop.
    }
    try {
        std::rethrow_exception(error);
    } catch (const db::Error &e) {
        qWarning().noquote() << "Erro:" << e.message() << e.sqlState();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Erro:" << e.what();
    } catch (...) {
        qWarning() << "Erro desconhecido.";
    }
}

} // namespace korva
