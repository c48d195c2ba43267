#pragma once

// Filter of the first-generation list windows: a criterion written with the
// help of operator buttons (the user's own SQL, run with the user's rights and
// tested first), plus an ordering, applied by wrapping the list's statement in
// an outer select. The statement is tested against the database before the
// list gets it.

#include "C_Global_Form.h"

#include "db/field.h"

#include <QVariant>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace db {
class Query;
}

class TF_EntryGrid2;

class TF_FiltroGlobal : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *parent = nullptr);
    ~TF_FiltroGlobal() override;

    struct Parametro
    {
        QVariant valor;
        QString nome;
        db::FieldType tipo = db::FieldType::Unknown;
    };

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString StrWhere;
    QString ResultCommand;
    // ResultCommand as its parts, for the list window to keep.
    korva::SqlMarcado ResultComando;
    db::Query *MTable = nullptr;
    int ParametersCount = 0;
    std::vector<Parametro> ParametersValues;

    QTabWidget *PageControl1;
    QListWidget *ListFieldWhere, *ListFieldOrder, *ListFieldOrderSelect;
    QPlainTextEdit *MemoWhere;
    QPushButton *B_OK, *B_Cancela, *SpeedButton1, *SpeedButton2, *B_adiciona, *B_Remove;
    QPushButton *B_Igual, *B_Diferente, *B_Menor, *B_Maior, *B_MenorIgual, *B_MaiorIgual;
    QPushButton *B_IniciadoPor, *B_Contendo, *B_FinalizadoPor, *B_Periodo;
    QPushButton *B_E, *B_OU, *B_AbreParenteses, *B_FechaParenteses;
    QCheckBox *ckDesc;

    // Runs the filter on `query`: shown (OK answers the new statement, Cancel the
    // query's current one) or, with `Oculto`, at once. A hidden run whose
    // statement fails the test stops silently.
    QString Filtro(db::Query &query, bool Oculto);

    // The ordering as comma text, as the list window remembers it, and back.
    QString ordemTexto() const;
    void setOrdemTexto(const QString &commaText);

    // The OK step: builds and tests the statement; true when it passed.
    bool Confirma(bool mostraErro);

protected:
    void retranslateUi() override;

private:
    QString campoSelecionado() const;
    void acrescenta(const QString &text);
    void comparacao(const QString &op, const QString &caption);
    void padrao(int which, const QString &caption);
    void periodo();
    QString formata(const QString &campo, const QString &valor);
    void adiciona();
    void remove();

    std::array<QLabel *, 4> m_labels{};
    QGroupBox *m_ops = nullptr;
};

namespace korva::filtro {
// The list window's filter button and its hidden twin with an extra condition.
void B_FiltroClick(TF_EntryGrid2 &window);
void AplicaFiltro(TF_EntryGrid2 &window, const QString &Condicao);
} // namespace korva::filtro
