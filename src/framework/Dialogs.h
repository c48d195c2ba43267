#pragma once

// Message, confirmation and input boxes of the module. Windows never build a
// QMessageBox themselves: they ask this service, which shows real boxes in the
// program and answers from a script in tests, so a test drives every question
// a window asks and notices a question it did not expect.

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korva {

enum class BoxKind { Information, Warning, Error, Confirmation, Input };

// Answers with the values the module's windows compare against (6 = yes).
enum class DialogResult { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class ConfirmButtons { YesNo, YesNoCancel };

// One box as it was asked.
struct BoxRequest
{
    BoxKind kind = BoxKind::Information;
    QString title;
    QString text;
    ConfirmButtons buttons = ConfirmButtons::YesNo;
    QString defaultText; // input boxes
};

// What shows a box and answers it.
class DialogProvider
{
public:
    virtual ~DialogProvider() = default;
    virtual DialogResult message(QWidget *parent, const BoxRequest &box) = 0;
    // Input box: the typed text, or nothing when cancelled.
    virtual std::optional<QString> input(QWidget *parent, const BoxRequest &box) = 0;
};

// Real Qt boxes with Portuguese buttons.
class QtDialogProvider : public DialogProvider
{
public:
    DialogResult message(QWidget *parent, const BoxRequest &box) override;
    std::optional<QString> input(QWidget *parent, const BoxRequest &box) override;
};

// Answers from a queue. Every box asked is checked against the next scripted
// answer: the kind must match and, when the script gave one, the text too. A
// box nobody scripted, or one that does not match, is reported through
// `onUnexpected` (a test turns it into a failure) and stops the action with a
// silent abort, as a user closing the box would not.
class ScriptedDialogs : public DialogProvider
{
public:
    struct Answer
    {
        BoxKind kind;
        QString expectedText; // empty: any text
        DialogResult result = DialogResult::Ok;
        std::optional<QString> inputText; // input boxes; nothing = cancelled
    };

    ScriptedDialogs &expect(BoxKind kind, DialogResult result, const QString &text = {});
    ScriptedDialogs &expectInput(std::optional<QString> typed, const QString &prompt = {});

    DialogResult message(QWidget *parent, const BoxRequest &box) override;
    std::optional<QString> input(QWidget *parent, const BoxRequest &box) override;

    bool allAnswered() const { return m_queue.empty(); }
    int pending() const { return int(m_queue.size()); }
    const std::deque<BoxRequest> &asked() const { return m_asked; }

    std::function<void(const QString &why)> onUnexpected;
    // Runs as each box comes up, before it is answered: what the program
    // holds while a buyer would be reading it.
    std::function<void(const BoxRequest &box)> onShown;

private:
    const Answer &take(const BoxRequest &box);
    std::deque<Answer> m_queue;
    std::deque<BoxRequest> m_asked;
};

// The provider in use; the program's default is QtDialogProvider.
DialogProvider &dialogProvider();
// Installs a provider (not owned) and returns the previous one; nullptr restores the default.
DialogProvider *setDialogProvider(DialogProvider *provider);

// While alive, the given provider answers; the previous one comes back afterwards.
class ScopedDialogProvider
{
public:
    explicit ScopedDialogProvider(DialogProvider *p) : m_previous(setDialogProvider(p)) {}
    ~ScopedDialogProvider() { setDialogProvider(m_previous); }
    ScopedDialogProvider(const ScopedDialogProvider &) = delete;
    ScopedDialogProvider &operator=(const ScopedDialogProvider &) = delete;

private:
    DialogProvider *m_previous;
};

// The boxes windows use. Titles default to the system's name for each kind.
void Informacao(const QString &text, QWidget *parent = nullptr);
void Aviso(const QString &text, QWidget *parent = nullptr);
void Erro(const QString &text, QWidget *parent = nullptr);
DialogResult Confirma(const QString &text, ConfirmButtons buttons = ConfirmButtons::YesNo,
                      QWidget *parent = nullptr);
bool ConfirmaSim(const QString &text, QWidget *parent = nullptr); // Yes/No, true on Yes
std::optional<QString> Entrada(const QString &title, const QString &prompt,
                               const QString &defaultText = {}, QWidget *parent = nullptr);

// Tells the user and stops the action silently: the module's refusal.
[[noreturn]] void AvisoAborta(const QString &text, QWidget *parent = nullptr);

} // namespace korva
