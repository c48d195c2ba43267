/*
 * Small builders for dialog widgets: a plain text box capped at a character count, and a pair of
 * OK and cancel buttons pushed to the right. Each creates its widgets under the given parent and
 * returns them for the caller to place.
 */
#include "DialogParts.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace korva {

QPlainTextEdit *caixaTextoLimitada(QWidget *pai, const QString &nome, int maximo)
{
    auto *e = new QPlainTextEdit(pai);
    e->setObjectName(nome);
    e->setTabChangesFocus(true);
    // Any change that leaves more than maximo characters cuts the text to its first maximo
    // characters and moves the cursor to the end. Pasting 12 characters into a box of 10 keeps the
    // first 10. Blocking signals keeps setPlainText from re-entering this handler.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, maximo] {
        const QString t = e->toPlainText();
        if (t.size() <= maximo)
            return;
        QSignalBlocker bloqueio(e);
        e->setPlainText(t.left(maximo));
        e->moveCursor(QTextCursor::End);
    });
    return e;
}

QHBoxLayout *botoesOkCancelar(QWidget *pai, QPushButton *&ok, QPushButton *&cancelar)
{
    ok = new QPushButton(pai);
    ok->setObjectName(QStringLiteral("B_OK"));
    ok->setAutoDefault(false);
    cancelar = new QPushButton(pai);
    cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    cancelar->setAutoDefault(false);
    // The layout has no parent; the caller adds it to its own layout.
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    return botoes;
}

} // namespace korva
