#pragma once

// Pieces the small dialogs of the windows share.

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

namespace korva {

// A plain text box that keeps no more than `maximo` characters (what its
// column stores: what is typed or pasted beyond is cut); Tab leaves it.
QPlainTextEdit *caixaTextoLimitada(QWidget *pai, const QString &nome, int maximo);

// "B_OK" and "B_Cancelar" side by side at the right of a row; Enter in the
// dialog presses neither (a text box takes it). The captions are the caller's.
QHBoxLayout *botoesOkCancelar(QWidget *pai, QPushButton *&ok, QPushButton *&cancelar);

} // namespace korva
