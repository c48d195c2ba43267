#pragma once

// "Detalhes Compra de Suprimentos": the purchase process of the list's current
// row, edited in place. For now its header: the process, its opening date, the
// description and the delivery place; the quotation's participants and prices
// join it later.

#include "framework/C_DetailGrid.h"
#include "framework/DataControls.h"

#include "db/query.h"

class QLabel;
class TF_CotacaoCompra;

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista);
    QSize sizeHint() const override { return {640, 200}; }

    db::Query Q_LocalEntrega{QStringLiteral("Data_Base")};

    korva::DBText *txtProcesso;
    korva::DBText *txtAbertura;
    korva::DBEdit *edtDescricao;
    korva::DBLookupCombo *cmbLocalEntrega;

    // Saves the process row (a new process with its quotation) in one
    // transaction, then gives a new row the key of its quotation.
    void Grava() override;

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    TF_CotacaoCompra *m_lista;
    QLabel *lblProcesso, *lblAbertura, *lblDescricao, *lblLocalEntrega;
};
