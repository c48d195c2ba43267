#pragma once

// "Condições Pagamento": the purchase payment terms, global or of one
// supplier, chosen by the group box above the list. A term and its
// instalments are edited in the detail window, which edits the list's
// current row in place.

#include "framework/C_EntryGrid.h"
#include "framework/DataGrid.h"

#include "db/query.h"

class QComboBox;
class QLabel;
class QWidget;

class TF_CondicaoPagamentoCompraDetalhe;

class TF_CondicaoPagamentoCompra : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TF_CondicaoPagamentoCompra(QWidget *parent = nullptr);
    ~TF_CondicaoPagamentoCompra() override;
    QSize sizeHint() const override { return {720, 480}; }

    // "Globais" (key 0) and the suppliers that own terms.
    db::Query Q_Grupo{QStringLiteral("Data_Base")};
    QComboBox *cmbGrupo;
    korva::DataGrid *DBGrid1;
    TF_CondicaoPagamentoCompraDetalhe *F_CondicaoPagamentoCompraDetalhe;

    // The group chosen in the box: 0 for the global terms, else a supplier code.
    qlonglong grupoSelecionado() const;
    // The list of the chosen group, read again.
    void cmbGrupoCloseUp();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void carregaGrupos(qlonglong manter);
    void abreLista(qlonglong grupo);
    QLabel *lblGrupo;
};

namespace korva {
// Shows the payment terms modally over `parent` and frees them when closed:
// what the quotation window's "Cadastrar Condições de Pagamento" does.
void AbreCondicaoPagamentoCompra(QWidget *parent);
} // namespace korva
