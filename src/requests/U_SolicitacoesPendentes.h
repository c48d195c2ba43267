#pragma once

// "Solicitações Pendentes": the other open requests for the material of the
// request being typed, by the rule the pending-requests figure counts.

#include "framework/C_Form5.h"
#include "framework/DataGrid.h"

#include "db/query.h"

#include <QDate>
#include <QVariant>

class TF_SolicitacoesPendentes : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_SolicitacoesPendentes(QWidget *parent = nullptr);
    ~TF_SolicitacoesPendentes() override;
    QSize sizeHint() const override { return {560, 380}; }

    db::Query Q_SolicitacoesPendentes{QStringLiteral("Data_Base")};
    korva::DataGrid *cxGrid1;

    // Binds the six parameters (company and warehouse 0: all) and reopens.
    void atualiza_Grid(const QVariant &p_codigo_material, const QVariant &p_codigo_empresa,
                       const QVariant &p_codigo_almoxarifado, const QDate &p_data_base,
                       const QVariant &p_ano_solicitacao, const QVariant &p_numero_solicitacao);

protected:
    void retranslateUi() override;
};
