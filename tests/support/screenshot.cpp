/*
 * Saves window pictures into the folder that KORVA_SCREENSHOT_DIR names, making it when missing.
 * Both overloads reread that variable, so with it unset nothing is grabbed or written.
 */
#include "screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace korva::test {

namespace {

QString pasta() { return qEnvironmentVariable("KORVA_SCREENSHOT_DIR"); }

} // namespace

bool telasPedidas() { return !pasta().isEmpty(); }

bool salvaTela(const QImage &tela, const QString &nome)
{
    const QString dir = pasta();
    if (dir.isEmpty())
        return false;
    QDir().mkpath(dir);
    const QString arquivo = QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".png") : nome;
    return tela.save(QDir(dir).filePath(arquivo));
}

bool salvaTela(QWidget &janela, const QString &nome)
{
    // The short-circuit skips grabbing the widget when no pictures were asked for.
    return telasPedidas() && salvaTela(janela.grab().toImage(), nome);
}

} // namespace korva::test
