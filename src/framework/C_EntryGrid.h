#pragma once

// List windows: the rows of one query, a toolbar to insert, change, delete,
// filter and print, access rights from the database, and sorting by title.
// Each derived list window creates its detail window once and calls its
// NovoRegistro / AlteraRegistro / ExcluiRegistro from these buttons.

#include "C_Global_Form.h"
#include "DataControls.h"

#include "db/query.h"
#include "db/updatesql.h"
#include "report/TF_Listagem.h"

#include <vector>

namespace korva {
// What a grid shows, as its listing prints it: every column in grid order,
// with the grid's caption (else the field's label), width and format.
std::vector<ListingColumn> listingColumns(const DataGrid &grid);
} // namespace korva

class TF_EntryGrid2 : public korva::FormBase
{
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    db::Query *MainTable = nullptr;
    db::Query *MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    korva::DataGrid *Grid = nullptr;
    korva::DataGrid *cxGridTV = nullptr;
    korva::DataGrid *cxGridBandTV = nullptr;

    QPushButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Print, *B_Sair;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1, *Permisses1;

    void SetMaintableFiltro(db::Query *query);
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    // The filter dialog; AplicaFiltro runs it unseen with a fixed extra condition.
    virtual void B_FiltroClick();
    virtual void AplicaFiltro(const QString &Condicao);

    // Title click of a grid over `dataset`: sorts ascending, then descending.
    void OnCliqueTitulo(korva::DataGrid *grid, int column);
    // The same without toggling: always ascending.
    void OrdenaPorColuna(korva::DataGrid *grid, int column);
    void ligaCliqueTitulo(korva::DataGrid *grid);

    // Reloads the current row of MainTable from the database, by its unique key column.
    void AtualizaValueFields(const QString &pChaveUnica);

    // Handlers of the list's buttons; the bases' do nothing but close.
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    // Prints what the grid shows: "Listagem " and the window's caption.
    Q_INVOKABLE virtual void B_PrintClick();

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void sortByTitle(korva::DataGrid *grid, int column, bool toggle);
    db::QueryPointer m_main; // MainTable, or null once it is destroyed
};

class TF_EntryGrid5 : public korva::FormBase, private db::QueryObserver
{
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    db::Query MainTable{QStringLiteral("Data_Base")};
    db::UpdateSql UPD_MainTable;
    korva::DataSource *DS_MainTable;
    db::Query Q_Criterio_Filtro2{QStringLiteral("Data_Base")};
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    korva::DataGrid *Grid = nullptr;
    korva::DataGrid *cxGridTV = nullptr;
    korva::DataGrid *cxGridBandTV = nullptr;
    QDialog *F_FiltroGlobal2 = nullptr;

    QPushButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Localiza, *B_Pesquisa_Principal,
        *B_Print, *B_Sair;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1;

    QString IDS_0() const;

    virtual void B_FiltroClick();
    virtual void B_LocalizaClick();
    void CliqueTitulo(korva::DataGrid *grid, int column);
    void ligaCliqueTitulo(korva::DataGrid *grid);
    void Ativa_Desativa_Botoes();

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    Q_INVOKABLE virtual void B_PrintClick();

protected:
    void FormShow() override;
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void queryReset() override { Ativa_Desativa_Botoes(); }
    void rowInserted(int) override { Ativa_Desativa_Botoes(); }
    void rowRemoved(int) override { Ativa_Desativa_Botoes(); }
    void stateChanged() override { Ativa_Desativa_Botoes(); }
};
