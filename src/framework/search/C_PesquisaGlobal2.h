#pragma once

// Search on a chosen column with a chosen operator over the caller's
// statement, wrapped so that the search condition and the order live between
// marker lines and replace each other instead of piling up.

#include "C_PesquisaBase.h"

class TF_PesquisaGlobal2 : public TF_PesquisaColuna
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QPushButton *B_Pesquisa;

    // The value of column `resultField` (1-based) of the chosen row; null on cancel.
    // `defaultOperator` and `defaultField` are 1-based positions in the lists.
    QVariant Open(const QString &sql, int resultField, pgStyle style = pgWordSearch,
                  int defaultOperator = 1, int defaultField = 1);

protected:
    void Pesquisa() override;
    void FormShow() override;
    void retranslateUi() override;

private:
    bool m_painel = false;
};
