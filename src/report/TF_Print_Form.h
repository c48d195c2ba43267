#pragma once

#include <QDialog>

#include <functional>

class QPrintDialog;
class QPrinter;
class QToolButton;
class QMenu;

// Base of the windows that collect a report's parameters and then preview or
// print it. The derived window puts its own handlers in EventoVisualizaFilho and
// EventoImprimeFilho; the buttons run them through a guard that ignores a second
// click while one is still running.
class TF_Print_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget *parent = nullptr);
    ~TF_Print_Form() override;

    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Sair;
    QPrinter *Printer;
    QPrintDialog *PrintDialog1;
    QMenu *PopupMenu1;

    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool BotaoClicado = false;

    // The wrappers the buttons run.
    void B_VisualizaClick();
    void B_ImprimeClick();
    // For derived windows that add a printer set-up button.
    void B_ConfiguraClick();

    // Where the derived window's own controls go (below the toolbar).
    QWidget *Conteudo() const { return m_content; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runChildHandler(const std::function<void()> &handler);
    QWidget *m_content;
};
