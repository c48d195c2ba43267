#pragma once

// Driving modal windows from a test: the test arranges what to do with a
// window before the click that opens it, since the window's own event loop
// runs until it closes. A window the action leaves open is hidden afterwards,
// so a test never hangs in that loop.

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace korva::test {

// Runs `action` once `window` is the modal window and has finished loading
// (no wait cover "F_Loading" over it); fails the test if it never shows.
void whenShown(QDialog &window, std::function<void()> action);

// Runs `action` with the next modal window that comes up over the one
// showing now (nullptr when none came up within a few seconds). Setting the
// returned flag to false stops the wait: nothing runs any more.
std::shared_ptr<bool> whenModalShown(std::function<void(QWidget *)> action);

} // namespace korva::test
