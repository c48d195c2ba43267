#pragma once

// Free search: the caller's statement may use the parameter :WordSearch, which
// the search panel fills with the typed text as a LIKE pattern (content,
// beginning or end). Open answers one column of the chosen row; GetResults
// answers any other column of it.

#include "C_PesquisaBase.h"

class TF_PesquisaGlobal : public TF_PesquisaBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;     // 1-based column answered by Open
    bool WordSearch = false; // show the search panel
    QVariantList Results;    // every column of the chosen row

    QLineEdit *Word_Search;
    QLabel *Label1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QPushButton *B_Pesquisa;
    QAction *Localizar1;

    // The value of column ResultField of the chosen row; null on cancel.
    QVariant Open();
    // Column `column` (1-based) of the row chosen by the last Open.
    QVariant GetResults(int column) const;

    // Title click: orders by the column, ascending then descending.
    void OrdenaPesquisa(int column);

protected:
    void Pesquisa() override;
    void CliqueTitulo(int column) override { OrdenaPesquisa(column); }
    void FormShow() override;
    void retranslateUi() override;

private:
    void bindWordSearch();
};
