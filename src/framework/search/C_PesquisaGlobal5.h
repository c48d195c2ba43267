#pragma once

// Second generation of the column search: an optional order column, a
// "Localizar" button that waits for a value, a search that matching one row
// chooses it at once, and the row identity column ROWID never offered nor shown.

#include "C_PesquisaBase.h"

class TF_PesquisaGlobal5 : public TF_PesquisaColuna
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QPushButton *B_Localiza;

    // As TF_PesquisaGlobal2::Open, with the column the rows start ordered by (may be empty).
    QVariant Open(const QString &sql, int resultField, const QString &orderColumn = {},
                  pgStyle style = pgWordSearch, int defaultOperator = 1, int defaultField = 1);

    // The name of the row identity column the callers select ("ROWID", any case).
    static bool ehRowid(const QString &fieldName);

protected:
    void Pesquisa() override;
    void FormShow() override;
    void aposAbrir() override;
    void retranslateUi() override;
    // The generation-5 rule after a search: one row is the choice, more go to the first.
    void depoisDaPesquisa();
};
