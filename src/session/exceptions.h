#pragma once

// Errors are exceptions. An action that only wants to stop after telling the
// user raises a silent abort; everything else that reaches the event loop goes
// to the installed handler (the error window, once the host synchronised).
// No exception may cross Qt's event loop: every slot, event handler and timer
// of the module runs under `guarded` (or catches itself).

#include <exception>
#include <functional>
#include <utility>

namespace korva {

// Stops the current action without a message.
struct SilentAbort : std::exception
{
    const char *what() const noexcept override { return "Operação interrompida."; }
};

[[noreturn]] inline void Abort() { throw SilentAbort(); }

using ExceptionHandler = std::function<void(const std::exception_ptr &)>;

// The handler of exceptions that reached the event loop; returns the previous one.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);
// Swallows a silent abort; hands anything else to the handler (or logs it when
// none is installed). Never throws.
void handleException(const std::exception_ptr &error) noexcept;

// Wraps a slot so that no exception escapes into the event loop.
template <typename F> auto guarded(F f)
{
    return [f = std::move(f)](auto &&...args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (...) {
            handleException(std::current_exception());
        }
    };
}

// Runs `f` now under the same rule.
template <typename F> void runGuarded(F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        handleException(std::current_exception());
    }
}

} // namespace korva
