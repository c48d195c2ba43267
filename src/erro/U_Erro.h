#pragma once

// The error window: every exception that reaches the event loop ends here.
// The database turns the raw error text into a sentence for the user; the raw
// text is kept for support staff, who copy both from the window's menu.
// Errors of the online accounting check open the list of accounting
// inconsistencies instead.

#include "C_Form5.h"
#include "DataGrid.h"

#include "db/query.h"
#include "report/Report.h"
#include "session/exceptions.h"

#include <QDialog>

#include <exception>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    QLabel *Image1;        // background picture
    QLabel *Image2;        // small icon
    QPlainTextEdit *Memo1; // the user message
    QPushButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The raw message of the last error shown.
    QString sMensagemTecnica;

    // The unhandled-exception handler: shows the error (or the accounting
    // inconsistencies). Never throws.
    void Translate(QObject *sender, const std::exception_ptr &error);
    void Translate(const std::exception_ptr &error) { Translate(nullptr, error); }
    // A handler for korva::setExceptionHandler.
    korva::ExceptionHandler handler();

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    // The clipboard text of the technical information.
    QString informacoesTecnicas() const;

    // The raw text of an error as the database client reports it.
    static QString textoDoErro(const std::exception_ptr &error);
    // The user's sentence for a raw text, told by the error's SQLSTATE and
    // constraint when known; the raw text itself when the translation cannot
    // be had (the connection is gone, for instance).
    static QString mensagemUsuario(const QString &raw, const QString &sqlState = {},
                                   const QString &constraintName = {});

    // Shows the window modally; tests replace how.
    std::function<int(QDialog &window)> showModal;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showMessage(const QString &raw, const std::exception_ptr &error = {});
    void contabilizacaoInconsistente();
    bool m_centred = false;
};

// The list of accounting inconsistencies of the failed operation.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QPushButton *B_Imprime;
    db::Query Q_Inconsistencia{QStringLiteral("Data_Base")};
    korva::DataGrid *cxGrid1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // "Relação Inconsistências Contabilização": company and period in the
    // header, one line per inconsistency with its whole description.
    std::unique_ptr<report::Report> Relatorio;
    report::Label *pplbEmpresa = nullptr;
    report::Label *pplbPeriodo = nullptr;

    void FormCreate();
    // Shows the report in the preview, from which it goes to the printer.
    void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void retranslateUi() override;
};

// The error window of the module, created at library load (nullptr before).
extern TF_Erro *F_Erro;
