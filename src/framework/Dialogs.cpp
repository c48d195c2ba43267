/*
 * Sends every box through one replaceable DialogProvider. The Qt provider builds modal QMessageBox
 * and QInputDialog boxes. ScriptedDialogs answers from a queue, checks each box against it and
 * records every box asked. The free functions fill a BoxRequest and hand it to whichever provider
 * is current; with none installed, one static Qt provider answers.
 */
#include "Dialogs.h"

#include "session/exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace korva {

namespace {

// The boxes' own words, in the user's language.
QString tr(const char *text)
{
    return QCoreApplication::translate("korva::Dialogs", text);
}

// Input has no default title; the input box uses the caller's title as it is.
QString defaultTitle(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information:
        return tr("Informação");
    case BoxKind::Warning:
        return tr("Atenção");
    case BoxKind::Error:
        return tr("Erro");
    case BoxKind::Confirmation:
        return tr("Confirmação");
    case BoxKind::Input:
        return QString();
    }
    return QString();
}

// Kind names used only in the scripted provider's mismatch reasons; unlike titles, these are not
// translated.
QString kindName(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information:
        return QStringLiteral("informação");
    case BoxKind::Warning:
        return QStringLiteral("aviso");
    case BoxKind::Error:
        return QStringLiteral("erro");
    case BoxKind::Confirmation:
        return QStringLiteral("confirmação");
    case BoxKind::Input:
        return QStringLiteral("entrada");
    }
    return QString();
}

QtDialogProvider &qtProvider()
{
    static QtDialogProvider p;
    return p;
}

// Returns a reference to the stored pointer so setDialogProvider can swap it in place.
DialogProvider *&current()
{
    static DialogProvider *p = nullptr;
    return p;
}

QWidget *parentOr(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

DialogResult QtDialogProvider::message(QWidget *parent, const BoxRequest &box)
{
    QMessageBox mb(parentOr(parent));
    mb.setWindowTitle(box.title.isEmpty() ? defaultTitle(box.kind) : box.title);
    mb.setText(box.text);
    switch (box.kind) {
    case BoxKind::Information:
        mb.setIcon(QMessageBox::Information);
        break;
    case BoxKind::Warning:
        mb.setIcon(QMessageBox::Warning);
        break;
    case BoxKind::Error:
        mb.setIcon(QMessageBox::Critical);
        break;
    case BoxKind::Confirmation:
    case BoxKind::Input:
        mb.setIcon(QMessageBox::Question);
        break;
    }
    // Every kind but Confirmation shows a single OK button and returns Ok, however the box is
    // closed.
    if (box.kind != BoxKind::Confirmation) {
        mb.addButton(tr("OK"), QMessageBox::AcceptRole);
        mb.exec();
        return DialogResult::Ok;
    }
    QPushButton *yes = mb.addButton(tr("&Sim"), QMessageBox::YesRole);
    QPushButton *no = mb.addButton(tr("&Não"), QMessageBox::NoRole);
    QPushButton *cancel = nullptr;
    if (box.buttons == ConfirmButtons::YesNoCancel)
        cancel = mb.addButton(tr("&Cancelar"), QMessageBox::RejectRole);
    // Yes is the default button. Escape gives Cancel when that button exists, and No otherwise.
    mb.setDefaultButton(yes);
    mb.setEscapeButton(cancel ? static_cast<QAbstractButton *>(cancel) : no);
    mb.exec();
    if (mb.clickedButton() == yes)
        return DialogResult::Yes;
    if (mb.clickedButton() == no)
        return DialogResult::No;
    // Any other outcome, including no clicked button, counts as Cancel.
    return DialogResult::Cancel;
}

std::optional<QString> QtDialogProvider::input(QWidget *parent, const BoxRequest &box)
{
    QInputDialog d(parentOr(parent));
    d.setWindowTitle(box.title);
    d.setLabelText(box.text);
    d.setTextValue(box.defaultText);
    d.setOkButtonText(tr("OK"));
    d.setCancelButtonText(tr("Cancelar"));
    // A cancel returns nothing, so empty typed text stays distinct from a cancel.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

ScriptedDialogs &ScriptedDialogs::expect(BoxKind kind, DialogResult result, const QString &text)
{
    // Returns *this so expectations chain in the order the boxes are to be asked.
    m_queue.push_back(Answer{kind, text, result, std::nullopt});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(std::optional<QString> typed, const QString &prompt)
{
    // An input answer without text stands for a cancel and carries Cancel as its result.
    m_queue.push_back(Answer{BoxKind::Input, prompt,
                             typed ? DialogResult::Ok : DialogResult::Cancel, std::move(typed)});
    return *this;
}

// Records the box, then compares it with the front answer without removing it. An empty queue, a
// different kind, or an expected text that is set and differs builds a reason, which goes to
// onUnexpected before Abort is called. On a match, the front answer is returned for the caller to
// pop.
const ScriptedDialogs::Answer &ScriptedDialogs::take(const BoxRequest &box)
{
    m_asked.push_back(box);
    QString why;
    if (m_queue.empty()) {
        why = QStringLiteral("Caixa de %1 não esperada: \"%2\"").arg(kindName(box.kind), box.text);
    } else {
        const Answer &a = m_queue.front();
        if (a.kind != box.kind)
            why = QStringLiteral("Esperava caixa de %1, veio %2: \"%3\"")
                      .arg(kindName(a.kind), kindName(box.kind), box.text);
        else if (!a.expectedText.isEmpty() && a.expectedText != box.text)
            why = QStringLiteral("Esperava \"%1\", veio \"%2\"").arg(a.expectedText, box.text);
    }
    if (!why.isEmpty()) {
        if (onUnexpected)
            onUnexpected(why);
        Abort();
    }
    return m_queue.front();
}

DialogResult ScriptedDialogs::message(QWidget *, const BoxRequest &box)
{
    // onShown runs before any matching, so it sees every message box, expected or not. Input boxes
    // never call it.
    if (onShown)
        onShown(box);
    const DialogResult r = take(box).result;
    m_queue.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::input(QWidget *, const BoxRequest &box)
{
    // The text is copied out before pop_front destroys the answer it came from.
    std::optional<QString> r = take(box).inputText;
    m_queue.pop_front();
    return r;
}

DialogProvider &dialogProvider()
{
    DialogProvider *p = current();
    return p ? *p : qtProvider();
}

DialogProvider *setDialogProvider(DialogProvider *provider)
{
    // std::exchange stores the new pointer and hands back the old one, which ScopedDialogProvider
    // restores.
    return std::exchange(current(), provider);
}

void Informacao(const QString &text, QWidget *parent)
{
    // The empty title lets message fall back to the kind's default title.
    dialogProvider().message(parent, BoxRequest{BoxKind::Information, {}, text, {}, {}});
}

void Aviso(const QString &text, QWidget *parent)
{
    dialogProvider().message(parent, BoxRequest{BoxKind::Warning, {}, text, {}, {}});
}

void Erro(const QString &text, QWidget *parent)
{
    dialogProvider().message(parent, BoxRequest{BoxKind::Error, {}, text, {}, {}});
}

DialogResult Confirma(const QString &text, ConfirmButtons buttons, QWidget *parent)
{
    return dialogProvider().message(parent,
                                    BoxRequest{BoxKind::Confirmation, {}, text, buttons, {}});
}

bool ConfirmaSim(const QString &text, QWidget *parent)
{
    // With Yes/No buttons, anything but Yes yields false.
    return Confirma(text, ConfirmButtons::YesNo, parent) == DialogResult::Yes;
}

std::optional<QString> Entrada(const QString &title, const QString &prompt,
                               const QString &defaultText, QWidget *parent)
{
    // The prompt goes in the request's text, which a script's expectedText is matched against.
    return dialogProvider().input(parent,
                                  BoxRequest{BoxKind::Input, title, prompt, {}, defaultText});
}

void AvisoAborta(const QString &text, QWidget *parent)
{
    Aviso(text, parent);
    // Runs only after the warning box has been answered.
    Abort();
}

} // namespace korva
