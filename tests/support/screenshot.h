#pragma once

// Pictures of windows for a person to look at: saved into the folder the
// environment variable KORVA_SCREENSHOT_DIR names (made when missing), and
// not at all when it is not set.

#include <QImage>
#include <QString>

class QWidget;

namespace korva::test {

// Whether pictures were asked for (work done only for a picture can be skipped).
bool telasPedidas();

// Saves the picture as `nome` in that folder; a name without a suffix gets
// ".png". Answers whether a file was written (false also when none was asked).
bool salvaTela(const QImage &tela, const QString &nome);
bool salvaTela(QWidget &janela, const QString &nome);

} // namespace korva::test
