#pragma once

// "Adiciona Participante na Cotação de Compra": the buyer picks suppliers
// from two lists, those suggested by the materials of the process and all
// the others, and each picked supplier becomes a participant of the
// quotation, one after the other, each in its own transaction. A supplier
// the database refuses (blocked, inactive, without the BRC homologation the
// items need) stops the walk with its message; those added before it stay,
// and the dialog stays open for another choice.

#include "framework/filter/C_FiltroGlobal2.h"
#include "framework/DataGrid.h"

#include "db/query.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TF_CotacaoCompraDetalhe;

class TF_CotacaoCompraDetalheParticipante : public TFilter
{
    Q_OBJECT
public:
    // The participants go into the quotation `detalhe` shows.
    explicit TF_CotacaoCompraDetalheParticipante(TF_CotacaoCompraDetalhe *detalhe);
    ~TF_CotacaoCompraDetalheParticipante() override;
    QSize sizeHint() const override { return {860, 640}; }

    // ---- inputs, set before the dialog is shown
    QVariant anoProcesso, numeroProcesso, idCotacaoCompra;

    // ---- data
    db::Query Q_Sugerido{QStringLiteral("Data_Base")};
    db::Query Q_Todos{QStringLiteral("Data_Base")};

    // ---- controls
    QGroupBox *GroupBox1, *GroupBox2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QLineEdit *Word_Search1, *Word_Search2;
    QPushButton *btnPesquisar1, *btnPesquisar2;
    korva::DataGrid *DBGrid1, *DBGrid2;

    // ---- operations
    static QString Predicado(const QString &operador, const QString &valor);
    // The digits of a text ("12.345.678/0001-90" → "12345678000190").
    static QString RetiraString(const QString &texto);
    // Reopens a list with the search of its panel.
    void PesquisaSugeridos();
    void PesquisaTodos();
    // Makes the suppliers selected in the list with the focus participants.
    void B_OKClick();

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Lista
    {
        db::Query *query;
        korva::DataGrid *grade;
        QComboBox *coluna;
        QComboBox *operador;
        QLineEdit *valor;
        bool sugeridos;
        QString condicao; // the search in force
        QString ordem;    // the column title it is ordered by
    };
    QGroupBox *criaPainel(const QString &nome, Lista &l, QPushButton *&pesquisar, const QString &sufixo);
    void abre(Lista &l);
    void pesquisa(Lista &l);
    void ordena(Lista &l, int coluna);
    Lista &listaComFoco();

    TF_CotacaoCompraDetalhe *m_detalhe;
    Lista m_sugeridos, m_todos;
};
