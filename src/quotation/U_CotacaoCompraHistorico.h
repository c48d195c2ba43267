#pragma once

// "Histórico de Alterações Efetuadas": the change history of one quotation,
// newest first.

#include "framework/C_Form5.h"
#include "framework/DataGrid.h"

#include "db/query.h"

class TF_CotacaoCompraHistorico : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraHistorico(QWidget *parent = nullptr);
    ~TF_CotacaoCompraHistorico() override;
    QSize sizeHint() const override { return {680, 360}; }

    // Parameter :id_cotacao_compra.
    db::Query Q_Historico{QStringLiteral("Data_Base")};
    korva::DataGrid *cxGridHistorico;

protected:
    void retranslateUi() override;
};
