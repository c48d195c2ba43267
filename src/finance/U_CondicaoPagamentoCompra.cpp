/*
 * Builds the list window of the purchase payment terms. MainTable reads the terms of one group,
 * Q_Grupo fills the group box, and the detail window created in the constructor edits MainTable's
 * current row. FormShow opens the global terms and loads the box. Picking an entry reopens
 * MainTable for that supplier. Localiza reloads both the box and the list, keeping the chosen
 * group while it still exists. New, change and delete hand MainTable to the detail window.
 */
#include "U_CondicaoPagamentoCompra.h"

#include "CondicaoPagamentoCompraSql.h"
#include "U_CondicaoPagamentoCompraDetalhe.h"

#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using korva::guarded;
namespace fin = korva::financeiro;

TF_CondicaoPagamentoCompra::TF_CondicaoPagamentoCompra(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_CondicaoPagamentoCompra"));
    MainTable.setSql(fin::condicoesSql);
    // Group 0 selects the global terms: condicoesSql turns a null supplier code into 0 before
    // comparing it.
    MainTable.setParam(QStringLiteral("codigo_grupo"), 0);
    UPD_MainTable.insertSql = fin::condicaoInsertSql;
    UPD_MainTable.modifySql = fin::condicaoModifySql;
    UPD_MainTable.deleteSql = fin::condicaoDeleteSql;
    MainTable.afterOpen = [](db::Query &q) {
        if (db::Field *f = q.findField(QStringLiteral("desconto")))
            f->displayFormat = QStringLiteral(",0.00");
    };
    // A new term is global until the user names a supplier, whatever group is shown.
    MainTable.onNewRecord = [](db::Query &q) {
        // The key is set as soon as the row is created, before the detail window shows it. This
        // lets its instalments refer to the term from the start.
        q.field(QStringLiteral("id_condicao_pagamento_compra"))
            .setValue(korva::ProximoSequencial(QStringLiteral("korva_mat.sq_condicao_pagamento_compra")));
        q.field(QStringLiteral("desconto")).setValue(0);
    };
    Q_Grupo.setSql(fin::gruposSql);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    auto *topo = new QHBoxLayout;
    lblGrupo = new QLabel(clientArea());
    cmbGrupo = new QComboBox(clientArea());
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setMinimumWidth(360);
    lblGrupo->setBuddy(cmbGrupo);
    // activated is emitted only when the user picks an entry. So the setCurrentIndex calls in
    // carregaGrupos do not reopen the list by themselves.
    connect(cmbGrupo, &QComboBox::activated, this, guarded([this](int) { cmbGrupoCloseUp(); }));
    topo->addWidget(lblGrupo);
    topo->addWidget(cmbGrupo);
    topo->addStretch(1);
    layout->addLayout(topo);

    DBGrid1 = new korva::DataGrid(clientArea(), QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&MainTable);
    const struct
    {
        const char *campo;
        int largura;
    } colunas[] = {{"id_condicao_pagamento_compra", 80}, {"descricao", 440}, {"desconto", 110}};
    for (const auto &c : colunas) {
        korva::GridColumn col;
        col.name = QStringLiteral("DBGrid1") + QString::fromLatin1(c.campo).toUpper();
        col.fieldName = QString::fromLatin1(c.campo);
        col.width = c.largura;
        DBGrid1->addColumn(col);
    }
    // The same format is set on the grid column, as well as on the field in afterOpen.
    DBGrid1->columnByField(QStringLiteral("desconto"))->displayFormat = QStringLiteral(",0.00");
    // The list is only read here. Terms are changed in the detail window, which double-click or
    // B_Altera opens.
    DBGrid1->setReadOnly(true);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->verticalHeader()->setVisible(false);
    ligaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    layout->addWidget(DBGrid1, 1);
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
            guarded([this](const QModelIndex &) {
                // Double-click goes through B_Altera only when that button is enabled and visible,
                // so it cannot get round a locked toolbar.
                if (B_Altera->isEnabled() && B_Altera->isVisible())
                    B_Altera->click();
            }));

    F_CondicaoPagamentoCompraDetalhe = new TF_CondicaoPagamentoCompraDetalhe(this);
    TF_CondicaoPagamentoCompra::retranslateUi();
    resize(sizeHint());
}

TF_CondicaoPagamentoCompra::~TF_CondicaoPagamentoCompra()
{
    // The detail window goes first: its widgets are bound to this window's DS_MainTable, and its
    // constructor set MainTable's beforePost to a handler that points at it. The grid is then
    // detached before the table closes.
    delete F_CondicaoPagamentoCompraDetalhe;
    F_CondicaoPagamentoCompraDetalhe = nullptr;
    DBGrid1->setQuery(nullptr);
    MainTable.close();
}

void TF_CondicaoPagamentoCompra::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Condições Pagamento"));
    lblGrupo->setText(tr("Grupo"));
    const std::pair<const char *, QString> titulos[] = {
        {"id_condicao_pagamento_compra", tr("Código")},
        {"descricao", tr("Descrição")},
        {"desconto", tr("Desconto(%)")}};
    for (const auto &[campo, titulo] : titulos)
        DBGrid1->columnByField(QString::fromLatin1(campo))->caption = titulo;
    korva::QueryModel *m = DBGrid1->model();
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    // The first entry of the group box is a text of the window.
    if (cmbGrupo->count() > 0 && cmbGrupo->itemData(0).toLongLong() == 0)
        cmbGrupo->setItemText(0, tr("Globais"));
}

void TF_CondicaoPagamentoCompra::FormShow()
{
    // The window starts with the global terms.
    MainTable.close();
    MainTable.setParam(QStringLiteral("codigo_grupo"), 0);
    TF_EntryGrid5::FormShow();
    // Selects the global entry, to match the list just opened with group 0.
    carregaGrupos(0);
}

qlonglong TF_CondicaoPagamentoCompra::grupoSelecionado() const
{
    // An empty box (index -1) counts as the global group.
    return cmbGrupo->currentIndex() >= 0 ? cmbGrupo->currentData().toLongLong() : 0;
}

void TF_CondicaoPagamentoCompra::carregaGrupos(qlonglong manter)
{
    Q_Grupo.close();
    // The global entry's text is passed in as a parameter, so the box shows it in the current
    // language.
    Q_Grupo.setParam(QStringLiteral("globais"), tr("Globais"));
    Q_Grupo.open();
    cmbGrupo->clear();
    const int chave = Q_Grupo.field(QStringLiteral("codigo_grupo")).index();
    const int descricao = Q_Grupo.field(QStringLiteral("descricao_grupo")).index();
    // The numeric group key comes back as a db::Decimal; for example, supplier 1234 becomes item
    // data 1234 as a qlonglong, which findData and grupoSelecionado then compare and return.
    for (int r = 0; r < Q_Grupo.recordCount(); ++r)
        cmbGrupo->addItem(Q_Grupo.valueAt(r, descricao).toString(),
                          Q_Grupo.valueAt(r, chave).value<db::Decimal>().toLongLong());
    const int i = cmbGrupo->findData(manter);
    // If the kept group is gone, for example a supplier whose last term was deleted, the box falls
    // back to entry 0. That entry is "Globais", which gruposSql sorts first by ordem 0.
    cmbGrupo->setCurrentIndex(i >= 0 ? i : 0);
}

void TF_CondicaoPagamentoCompra::abreLista(qlonglong grupo)
{
    MainTable.close();
    MainTable.setParam(QStringLiteral("codigo_grupo"), grupo);
    MainTable.open();
}

void TF_CondicaoPagamentoCompra::cmbGrupoCloseUp()
{
    abreLista(grupoSelecionado());
}

void TF_CondicaoPagamentoCompra::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Suppliers that gained or lost terms appear in or leave the box; a
    // supplier that has none left gives way to the global terms.
    carregaGrupos(grupoSelecionado());
    // The list is reopened after the box is reloaded, because carregaGrupos may have moved the
    // selection to the global entry.
    abreLista(grupoSelecionado());
}

void TF_CondicaoPagamentoCompra::B_NovoClick()
{
    // Opened here so a term can be added even when the list has not been read yet.
    if (!MainTable.isOpen())
        MainTable.open();
    try {
        F_CondicaoPagamentoCompraDetalhe->NovoRegistro(MainTable);
    } catch (...) {
        // A new row that could not even get its key is no row.
        if (MainTable.isEditing())
            MainTable.cancel();
        // Rethrown after the cleanup, so the handler that guards the button still reports the
        // error.
        throw;
    }
}

void TF_CondicaoPagamentoCompra::B_AlteraClick()
{
    // With no current row there is nothing for the detail window to edit or delete.
    if (!MainTable.isOpen() || MainTable.isEmpty())
        return;
    F_CondicaoPagamentoCompraDetalhe->AlteraRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_ExcluiClick()
{
    if (!MainTable.isOpen() || MainTable.isEmpty())
        return;
    F_CondicaoPagamentoCompraDetalhe->ExcluiRegistro(MainTable);
}

namespace korva {

void AbreCondicaoPagamentoCompra(QWidget *parent)
{
    // The window lives on the stack: exec returns once it is closed, and leaving the function
    // destroys it and its detail window.
    TF_CondicaoPagamentoCompra janela(parent);
    janela.exec();
}

} // namespace korva
