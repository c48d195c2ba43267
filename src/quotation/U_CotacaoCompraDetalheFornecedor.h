#pragma once

// "Detalhes Participante": the contact data of a participating supplier
// (phone, fax, e-mail, salesman) as the buyer corrects them from the
// quotation. The data belong to the supplier's business entity: saving
// writes them to the entity and to every role it plays (customer,
// representative, supplier, carrier, employee) in one transaction, after
// checking, under the supplier's lock, that nobody changed them since the
// window read them. Closing without saving asks nothing and keeps nothing.

#include "framework/C_DetailGrid.h"
#include "framework/DataControls.h"

#include "db/query.h"

class QLabel;

class TF_CotacaoCompraDetalheFornecedor : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFornecedor(QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheFornecedor() override;
    QSize sizeHint() const override { return {620, 330}; }

    // The supplier's row; open it for :codigo_fornecedor, then AlteraRegistro.
    db::Query Q_Fornecedor{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Fornecedor;

    korva::DBText *txtCodigo;
    korva::DBText *txtCnpj;
    korva::DBEdit *edtRazaoSocial, *edtNomeFantasia, *edtFone, *edtEmail, *edtVendedor, *edtFax;

    // Posts the row, writes the entity and its roles, commits and closes.
    void Grava() override;

protected:
    void FormShow() override;
    void retranslateUi() override;
    void done(int result) override;

private:
    QList<QLabel *> m_rotulos;
};
