#pragma once

// What the shared search dialogs have in common: caption "Pesquisa ", the
// toolbar with OK and Cancel (and a hidden Tabela), a read-only grid over the
// dialog's own query on "Data_Base", and the keys: Enter chooses the current
// row (or searches, in the search panel), Esc cancels, F3 searches. The
// dialogs are created once when the library loads and reused by every window.

#include "C_Global_Form.h"
#include "DataControls.h"
#include "DataGrid.h"
#include "PesquisaSql.h"

#include "db/query.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;

enum pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaBase : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_PesquisaBase(QWidget *parent = nullptr);
    ~TF_PesquisaBase() override;

    db::Query Query;
    korva::DataSource *DataSource1;
    korva::DataGrid *DBGrid1;
    QWidget *Panel1; // the search panel, above the grid
    QPushButton *B_OK, *B_Cancela, *B_Tabela;
    QAction *OK1, *Cancela1, *Pesquisar1;

    // Whether the dialog was closed with OK (the last Open).
    bool escolheu() const { return m_ok; }

protected:
    // The search of the dialog's panel.
    virtual void Pesquisa() = 0;
    // The grid's title click.
    virtual void CliqueTitulo(int column) = 0;
    // Whether Enter in this control searches instead of choosing the row.
    virtual bool noPainel(QWidget *w) const;

    // Puts the query on the module's connection (the dialogs exist before it does).
    void ligaConexao();
    // Shows the dialog modally; true when closed with OK.
    bool executa();
    // The dialog's statement as base, condition and order.
    korva::SqlMarcado comandoAtual() const;
    // Gives the query the statement built from `comando` and reopens it; with
    // `restaura`, a statement the server refuses gives way to the previous one
    // (rows and all) before the error travels on.
    void trocaComando(const korva::SqlMarcado &comando, bool restaura = true);
    // After every open: hook of the dialogs (hiding columns).
    virtual void aposAbrir() {}

    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QVBoxLayout *m_clientLayout;

private:
    bool m_ok = false;
};

// The search panel of generations 2 and 5 and of the multi-selection dialog:
// column, operator, value and the three case options.
class TF_PesquisaColuna : public TF_PesquisaBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaColuna(const QStringList &operadores, QWidget *parent = nullptr);

    QComboBox *ComboBox1; // column
    QComboBox *ComboBox2; // operator
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    QPushButton *botaoPesquisa() const { return m_botao; }

    korva::pesquisa::Caixa caixa() const;

protected:
    // The search button of the panel: created by the generation.
    void setBotaoPesquisa(QPushButton *b);
    // Puts the search's condition (and the extra conditions, each on a line of
    // its own) in place of the previous one and reopens; false when there is
    // no column to search.
    bool pesquisaColuna(const QStringList &linhasExtras = {});
    // Fills the column list with the query's field names and picks the defaults (1-based).
    void preencheColunas(const QVariant &campoDefault, const QVariant &operadorDefault);
    void CliqueTitulo(int column) override;
    bool noPainel(QWidget *w) const override;
    void retranslateUi() override;

    QHBoxLayout *m_panelLayout;

private:
    QPushButton *m_botao = nullptr;
};

// The module's shared search dialog of kind D, created when the library
// loads; a window used without the module (a test, another program) gets one
// of its own, kept in `propria` and owned by `dono`.
template <typename D> D &DialogoPesquisa(QWidget *dono, QPointer<D> &propria)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != propria.data() && w->metaObject() == &D::staticMetaObject)
            return *static_cast<D *>(w);
    if (!propria)
        propria = new D(dono);
    return *propria;
}
