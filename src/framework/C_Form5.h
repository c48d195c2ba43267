#pragma once

// Second generation of plain windows: a single window with a close button,
// and the consultation window with locate, details, print and chart buttons
// over a grid sorted by clicking its titles.

#include "C_Global_Form.h"

class TF_Global_Form5 : public korva::FormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
};

class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    QPushButton *B_Sair;
    QAction *Sair1;

protected:
    void retranslateUi() override;
};

class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    QPushButton *B_Localiza;
    QPushButton *b_detalhe;
    QPushButton *b_imprime;
    QPushButton *b_grafico;

    // Title click of a grid: reorders its query by the column's field.
    void CliqueTitulo(korva::DataGrid *grid, int column);
    // Wires a grid's title clicks to CliqueTitulo.
    void ligaCliqueTitulo(korva::DataGrid *grid);

protected:
    void retranslateUi() override;
};
