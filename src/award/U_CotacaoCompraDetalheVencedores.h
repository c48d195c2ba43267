#pragma once

// "Vencedores": the participants of one item who offered a quantity, by
// position, with the quantity each is to supply and whether it wins. The
// buyer marks the winners and splits the quantity among them; nothing is
// written here. The quotation window reads the rows after OK and writes
// them, with the winners and the buyer's justification, in one transaction.

#include "quotation/desk/Apuracao.h"

#include "framework/C_Global_Form.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/query.h"

#include <vector>

class QLabel;
class QPushButton;

class TF_CotacaoCompraDetalheVencedores : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheVencedores(QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheVencedores() override;
    QSize sizeHint() const override { return {520, 300}; }

    // ---- state set by the opener and by OK
    int vencedor = 0;   // adding or removing winners needs a justification
    int quantidade = 0; // a quantity above the requested one needs a justification
    QString vencedores_anteriores;
    QString vencedores_atuais;

    // The item's participant rows (:id_cotacao_compra, :codigo_material), kept in memory.
    db::Query Q_Vencedores{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Vencedores;
    korva::DataGrid *cxGrid;
    QLabel *lblMaterial;
    QPushButton *B_OK;
    QPushButton *B_Cancelar;

    // Lists the participants of `codigoMaterial` in the quotation.
    void abre(const QVariant &idCotacaoCompra, const QVariant &codigoMaterial, const QString &nomeMaterial);
    // The rows as the buyer left them.
    std::vector<korva::award::LinhaVencedor> linhas() const;

    // OK: each quantity a number not below zero, each winner's above it.
    void B_OKClick();

protected:
    void retranslateUi() override;

private:
    QString m_nomeMaterial;
    std::vector<db::Decimal> m_lidas; // each row's quantity as read
};
