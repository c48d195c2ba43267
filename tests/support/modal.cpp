#include "modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace korva::test {

namespace {

constexpr int pauseMs = 10;
constexpr int attempts = 500; // five seconds

// Calls `step` every few milliseconds until it answers true or the attempts
// run out; `expired` then runs once.
void poll(std::function<bool()> step, std::function<void()> expired, int left = attempts)
{
    QTimer::singleShot(pauseMs, [step, expired, left] {
        if (step())
            return;
        if (left > 0)
            poll(step, expired, left - 1);
        else
            expired();
    });
}

void hideIfOpen(QWidget *w)
{
    if (w && w->isVisible())
        w->hide();
}

} // namespace

void whenShown(QDialog &window, std::function<void()> action)
{
    QPointer<QDialog> target(&window);
    poll(
        [target, action] {
            if (!target)
                return true;
            const bool ready = QApplication::activeModalWidget() == target.data()
                               && !target->findChild<QWidget *>(QStringLiteral("F_Loading"));
            if (!ready)
                return false;
            // Focus moves only inside the active window: exit checks and
            // typed cells depend on it.
            QApplication::setActiveWindow(target);
            QApplication::processEvents();
            if (!target)
                return true;
            action();
            hideIfOpen(target);
            return true;
        },
        [target] {
            ADD_FAILURE() << "the window " << (target ? target->objectName().toStdString() : std::string())
                          << " never showed";
        });
}

std::shared_ptr<bool> whenModalShown(std::function<void(QWidget *)> action)
{
    auto active = std::make_shared<bool>(true);
    QPointer<QWidget> before(QApplication::activeModalWidget());
    poll(
        [active, before, action] {
            if (!*active)
                return true;
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == before.data())
                return false;
            *active = false;
            // As the buyer's: the window that came up is the active one, so
            // that focus moves between its fields (and their values reach the
            // record as they are left) however late the system activates it.
            QApplication::setActiveWindow(w);
            action(w);
            hideIfOpen(w);
            return true;
        },
        [active, action] {
            if (!*active)
                return;
            *active = false;
            action(nullptr);
        });
    return active;
}

} // namespace korva::test
