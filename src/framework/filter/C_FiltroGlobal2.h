#pragma once

// Filter of the second-generation list windows: criterion rows (connector,
// field, operator, values) that become the WHERE block between the list
// statement's markers, each typed value written as a literal of its field's
// type. The statement is tested before the list gets it.

#include "C_Global_Form.h"
#include "FiltroSql.h"

#include "db/query.h"

#include <QVariant>

#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class TF_EntryGrid5;

class TF_FiltroGlobal2 : public TF_Global_Form, private db::QueryObserver
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // The criterion rows: conector, campo, operador, valor1, valor2 (kept only here).
    db::Query Q_Criterio;
    QString CampoDefault;
    QVariantList ParametersValues;
    bool OK = false;

    QWidget *DBCtrlGrid1;
    QWidget *DBNavigator1;
    QToolButton *nbInsert, *nbDelete;
    QPushButton *B_OK, *B_Cancela;
    static constexpr int linhasVisiveis = 8;

    // Runs the filter on the list's query; the outcome is in OK.
    void Filtro(db::Query &query);

    // The rows of the table, trimmed.
    QList<korva::filtro::Criterio> criterios() const;
    // Adds a row as the navigator's insert button does; answers its index.
    int novaLinha();
    // Writes one column of a row as the row's controls do.
    void setValor(int row, const QString &column, const QString &value);

    // The widgets of row `row` (for the list windows' tests and the key handling).
    QComboBox *conector(int row) const;
    QComboBox *campo(int row) const;
    QComboBox *operador(int row) const;
    QLineEdit *valor1(int row) const;
    QLineEdit *valor2(int row) const;

    // Opens the criterion table on the module's connection.
    void abreCriterios();

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queryReset() override { reconstroi(); }
    void rowInserted(int) override { reconstroi(); }
    void rowRemoved(int) override { reconstroi(); }
    void rowChanged(int row) override { atualizaLinha(row); }
    void currentRowChanged(int) override { destacaAtual(); }
    void atualizaLinha(int row);
    void reconstroi();
    void destacaAtual();
    void travaValores(int row);
    void aplica(db::Query &query, const korva::SqlMarcado &base, korva::FormBase &dono);

    // One criterion row of the grid: its frame and the controls in it.
    struct LinhaCriterio
    {
        QFrame *quadro;
        QComboBox *conector; // DBComboBox3
        QComboBox *campo;    // DBComboBox1
        QComboBox *operador; // DBComboBox2
        QLineEdit *valor1;   // DBEdit1
        QLineEdit *valor2;   // DBEdit2
    };
    LinhaCriterio criaLinha(int row);
    const LinhaCriterio *linha(int row) const;
    int linhaDe(const QWidget *controle) const;

    QStringList m_campos;
    QScrollArea *m_scroll;
    QWidget *m_linhas;
    QVBoxLayout *m_linhasLayout;
    std::vector<LinhaCriterio> m_rows;
    QList<class QLabel *> m_labels;
    bool m_rebuilding = false;
};

class TFilter : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TFilter(QWidget *parent = nullptr);
    QPushButton *B_OK, *B_Cancela;

protected:
    void retranslateUi() override;
};

namespace korva::filtro {
// The list window's filter button: runs the dialog over the remembered rows
// and keeps the rows for the next run when the list changed.
void B_FiltroClick(TF_EntryGrid5 &window);
// Copies the criterion rows of one table into another, by position.
void CopiaCriterios(db::Query &origem, db::Query &destino);
} // namespace korva::filtro
