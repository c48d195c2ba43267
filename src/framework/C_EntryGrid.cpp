/*
 * Implements the two generations of list window and the helpers they share. Both build the same
 * toolbar and pop-up menu from an ItemBarra table through montaBarra. Both read insert, update and
 * delete rights when shown, and print the first grid they were given through printList and
 * listingColumns. TF_EntryGrid2 works on a query that a derived window points MainTable to. It
 * remembers that query's starting SQL for the filter and for AtualizaValueFields, and sorts by
 * rewriting the ORDER BY. TF_EntryGrid5 owns its query, with cached updates, and as an observer of
 * it re-enables its buttons whenever rows or state change.
 */
#include "C_EntryGrid.h"

#include "filter/C_FiltroGlobal.h"
#include "filter/C_FiltroGlobal2.h"

#include "db/database.h"
#include "db/error.h"
#include "db/sqltext.h"
#include "SqlMarcado.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QStyle>

using korva::guarded;

namespace korva {

std::vector<ListingColumn> listingColumns(const DataGrid &grid)
{
    std::vector<ListingColumn> columns;
    const db::Query *q = grid.query();
    const auto &gridColumns = grid.model()->columns();
    for (int i = 0; i < int(gridColumns.size()); ++i) {
        const GridColumn &c = gridColumns[size_t(i)];
        ListingColumn l;
        l.fieldName = c.fieldName;
        // A grid without a query, or a column whose field is not in it, falls back to the column's
        // own caption or its field name.
        const db::Field *f = q ? q->findField(c.fieldName) : nullptr;
        // For a column with no caption over field NOME labelled "Nome", the caption is "Nome";
        // without that label it is "NOME".
        l.caption = !c.caption.isEmpty() ? c.caption
                    : (f && !f->displayLabel.isEmpty() ? f->displayLabel : c.fieldName);
        // A width of zero or less means the grid fixed none, so the view's current width of that
        // column is used.
        l.width = c.width > 0 ? c.width : grid.view()->columnWidth(i);
        l.displayFormat = c.displayFormat;
        // Alignment goes to both the cell and the title only when the grid set one; otherwise the
        // ListingColumn defaults stay.
        if (c.alignment) {
            l.alignment = c.alignment;
            l.titleAlignment = c.alignment;
        }
        // Hidden columns are still listed and carry their visibility.
        l.visible = c.visible;
        columns.push_back(l);
    }
    return columns;
}

} // namespace korva

namespace {

// The listing of the first grid the window set: its data grid, else its table
// view, else its banded view. A window that set none prints nothing.
void printList(QWidget *window, bool generation5, korva::DataGrid *grid, korva::DataGrid *tv,
               korva::DataGrid *band, const QString &title)
{
    // Data grid first, then table view, then banded view.
    korva::DataGrid *g = grid ? grid : (tv ? tv : band);
    if (!g)
        return;
    using report::ListingSource;
    // Generation 2 always prints as a plain grid; generation 5 names which of its three kinds g
    // is, tested in the same order g was picked.
    const ListingSource source = !generation5 ? ListingSource::Grid2
                                 : grid       ? ListingSource::Grid5
                                 : tv         ? ListingSource::TableView5
                                              : ListingSource::BandedView5;
    report::ShowListing(window, source, g->query(), korva::listingColumns(*g), title);
}

} // namespace

// ---- the list bases' toolbar ----------------------------------------------------

namespace korva {

// One button of a list's toolbar with the menu item that clicks it.
struct ItemBarra
{
    const char *botao;
    QStyle::StandardPixmap icone; // NoIcon: none
    const char *menu;             // nullptr: no menu item
    QKeySequence atalho;
    std::function<void()> acao; // empty: the button does nothing of its own
    // Where the created button is stored; every entry must give one, since montaBarra writes
    // through it without a check.
    QPushButton **ponteiroBotao;
    // Where the menu item is stored; may be null, and is not used when menu is null.
    QAction **ponteiroMenu;
};
// -1 is no StandardPixmap value, so it marks an item without icon.
constexpr auto NoIcon = QStyle::StandardPixmap(-1);

// Builds the toolbar and the pop-up menu from the table, in its order.
void montaBarra(FormBase &janela, const std::vector<ItemBarra> &itens)
{
    for (const ItemBarra &i : itens) {
        QPushButton *b = janela.addSpeedButton(QString::fromLatin1(i.botao), {}, {},
                                               i.icone == NoIcon ? -1 : int(i.icone));
        *i.ponteiroBotao = b;
        if (i.menu) {
            QAction *a = janela.addMenuItem(QString::fromLatin1(i.menu), {}, i.atalho, b);
            if (i.ponteiroMenu)
                *i.ponteiroMenu = a;
        }
        // acao is captured by copy, so the temporary table the constructors pass may be gone after
        // montaBarra returns; items without an action get no connection.
        if (i.acao)
            QObject::connect(b, &QPushButton::clicked, &janela,
                             guarded([acao = i.acao](bool) { acao(); }));
    }
}

} // namespace korva

// ---- TF_EntryGrid2 ----------------------------------------------------------

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : korva::FormBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    // Sets a global flag, not a member, each time a list window is built.
    korva::AuditoriaLiberada = true;
    setEnterRule(korva::EnterRule::AlwaysNext);
    korva::montaBarra(
        *this,
        {{"B_Novo", QStyle::SP_FileIcon, "Novo1", QKeySequence(Qt::Key_Insert),
          [this] { B_NovoClick(); }, &B_Novo, &Novo1},
         {"B_Altera", QStyle::SP_FileDialogDetailedView, "Altera1",
          QKeySequence(Qt::ALT | Qt::Key_Return), [this] { B_AlteraClick(); }, &B_Altera, &Altera1},
         {"B_Exclui", QStyle::SP_TrashIcon, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete),
          [this] { B_ExcluiClick(); }, &B_Exclui, &Exclui1},
         {"B_Filtro", QStyle::SP_FileDialogContentsView, "Filtro1",
          QKeySequence(Qt::CTRL | Qt::Key_F), [this] { B_FiltroClick(); }, &B_Filtro, &Filtro1},
         {"B_Print", QStyle::SP_DialogSaveButton, "Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P),
          [this] { B_PrintClick(); }, &B_Print, &Imprime1},
         {"B_Sair", QStyle::SP_DialogCloseButton, "Sair1", QKeySequence(Qt::ALT | Qt::Key_F4),
          [this] { close(); }, &B_Sair, &Sair1}});
    // Printing stays off until a derived window enables it; FormShow does not touch it in this
    // generation.
    B_Print->setEnabled(false);
    // A menu item with no button behind it and no handler here.
    Permisses1 = addMenuItem(QStringLiteral("Permisses1"), {}, {}, nullptr);
    // FormShow runs through the OnShow hook instead of here, so it sees the MainTable and grids a
    // derived constructor set.
    OnShow = [this] { FormShow(); };
    // Called with its class name so the texts of exactly this class are set on the buttons just
    // made.
    TF_EntryGrid2::retranslateUi();
    resize(760, 480);
}

// m_main is only set in FormShow, so a window never shown closes nothing.
TF_EntryGrid2::~TF_EntryGrid2()
{
    // The derived window's query may be gone already; only a live one is closed.
    if (m_main && m_main.get() == MainTable)
        MainTable->close();
}

void TF_EntryGrid2::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    // Without update rights the change button only views the row; NO_Update is still false at
    // construction, so FormShow relabels it once rights are read.
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    // The menu item copies the button's text, so it follows the Altera or Visualiza choice.
    Altera1->setText(B_Altera->text());
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
    Permisses1->setText(tr("Permissões"));
}

void TF_EntryGrid2::SetMaintableFiltro(db::Query *query)
{
    // FormShow reads this query's SQL, so it is set before the window is shown.
    MainTableFiltro = query;
}

void TF_EntryGrid2::FormShow()
{
    // Without a separate filter query the filter works on MainTable itself.
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sql();
    processPendingEvents();
    const korva::AccessRights r = korva::readAccessRights();
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
    // Without update rights B_Altera stays enabled and only changes label, so rows can still be
    // viewed.
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    Altera1->setText(B_Altera->text());
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) {
        // m_main tracks MainTable so the destructor can tell whether it still exists.
        m_main.reset(MainTable);
        if (!MainTable->isOpen())
            MainTable->open();
    }
}

void TF_EntryGrid2::B_FiltroClick()
{
    korva::filtro::B_FiltroClick(*this);
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    // The filter remembers the condition once the statement changed with it.
    korva::filtro::AplicaFiltro(*this, Condicao);
}

void TF_EntryGrid2::B_PrintClick()
{
    printList(this, false, Grid, cxGridTV, cxGridBandTV,
              tr("Listagem ") + windowTitle());
}

void TF_EntryGrid2::sortByTitle(korva::DataGrid *grid, int column, bool toggle)
{
    // Does nothing when the grid is null, has no query, or the clicked column has no field.
    db::Query *d = grid ? grid->query() : nullptr;
    db::Field *f = grid ? grid->model()->fieldOf(column) : nullptr;
    if (!d || !f)
        return;
    korva::WaitCursor wait;
    const QStringList campos = korva::camposOrdenacao(*grid, column);
    // The order changes; the condition a filter put there stays as it is.
    korva::SqlMarcado c = comando(*d, &korva::SqlMarcado::paraOrdenacao);
    c.ordem = korva::SqlMarcado::ordemTitulo(c.ordem, campos, toggle);
    aplicaComando(*d, c);
    // Reopening runs the new statement, so the grid reloads in the new order.
    d->open();
    // Only the filter's query records the order; for fields NOME and CODIGO it becomes
    // "NOME","CODIGO", each name in double quotes.
    if (d == MainTableFiltro)
    {
        QStringList entre;
        for (const QString &c : campos)
            entre << QLatin1Char('"') + c + QLatin1Char('"');
        ULTIMO_ORDER_BY_Filtro = entre.join(QLatin1Char(','));
    }
}

void TF_EntryGrid2::OnCliqueTitulo(korva::DataGrid *grid, int column)
{
    sortByTitle(grid, column, true);
}

void TF_EntryGrid2::OrdenaPorColuna(korva::DataGrid *grid, int column)
{
    sortByTitle(grid, column, false);
}

void TF_EntryGrid2::ligaCliqueTitulo(korva::DataGrid *grid)
{
    // Replaces any earlier title-click handler of the grid; the grid pointer is kept for later
    // clicks.
    grid->onTitleClick = [this, grid](int column) { OnCliqueTitulo(grid, column); };
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    // Without an open query holding a row there is nothing to refresh, and the call returns
    // quietly.
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    // The column name is checked before it is pasted into the SQL text below.
    const QString key = db::checkedIdentifier(pChaveUnica, false);
    // The refresh marks the row's values as stored; other pending changes
    // would be marked too without being written, so they must not exist.
    if (MainTable->updatesPending())
        throw db::Error(
            QStringLiteral(
                "Há alterações pendentes: grave ou cancele antes de atualizar o registro."),
            db::sqlstate::invalidState);
    // The reread runs through a separate query on the Data_Base connection.
    db::Query q(db::Database::find(QStringLiteral("Data_Base")));
    // With key ID and a starting statement select * from T, the text is SELECT * FROM ( select *
    // from T ) X WHERE ID = :pChaveUnica, so the row is read under the same conditions the list
    // uses.
    q.setSql(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro +
             QStringLiteral("\n ) X\n WHERE ") + key + QStringLiteral(" = :pChaveUnica"));
    // pChaveUnica, matched without regard to case, gets the current row's key; every other
    // parameter takes type and value from MainTable's parameter of that name, and one without a
    // match stays unset.
    for (db::Param &p : q.params()) {
        if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const db::Field &kf = MainTable->field(key);
            p.setValue(kf.value());
        } else if (db::Param *src = MainTable->findParam(p.name())) {
            p.type = src->type;
            p.setValue(src->value());
        }
    }
    q.open();
    // No row found: MainTable is left as it was, without error.
    if (q.isEmpty())
        return;
    db::UpdateSql *upd = MainTable->updateObject();
    const QString savedModify = upd ? upd->modifySql : QString();
    auto savedHandler = MainTable->onUpdateRecord;
    // The row's new values come from the database itself: nothing is written back.
    if (upd)
        upd->modifySql = QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY");
    else
        MainTable->onUpdateRecord = [](db::Query &, db::UpdateKind) { return true; };
    // Puts back both the statement and the handler; it runs on success and on failure alike.
    auto restore = [&] {
        if (upd)
            upd->modifySql = savedModify;
        MainTable->onUpdateRecord = savedHandler;
    };
    try {
        MainTable->edit();
        for (const auto &f : MainTable->fields()) {
            // Calculated fields are skipped, and fields the reread lacks keep their value.
            if (f->isCalculated())
                continue;
            db::Field *src = q.findField(f->name());
            if (!src)
                continue;
            f->setValueFromProgram(src->value());
        }
        // With cached updates the edit is applied in its own transaction and then marked stored by
        // commitUpdates, which is why no other change may be pending.
        if (MainTable->cachedUpdates()) {
            db::TransactionGuard tx(*MainTable->database());
            MainTable->applyUpdates();
            tx.commit();
            MainTable->commitUpdates();
        } else {
            MainTable->post();
        }
    } catch (...) {
        // Any failure drops the edit and restores the update path before the error propagates.
        MainTable->cancel();
        restore();
        throw;
    }
    restore();
}

// ---- TF_EntryGrid5 ----------------------------------------------------------

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : korva::FormBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    korva::AuditoriaLiberada = true;
    setEnterRule(korva::EnterRule::GridColumns);
    // MainTable belongs to the window and works with cached updates through UPD_MainTable, so
    // edits reach the database only when applied.
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    DS_MainTable = new korva::DataSource(this, &MainTable);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    // Filter criteria kept between filter runs: rows live only here.
    Q_Criterio_Filtro2.setSql(QStringLiteral("select rpad(' ',2) conector,\n"
                                             "       rpad(' ',30) campo,\n"
                                             "       rpad(' ',15) operador,\n"
                                             "       rpad(' ',40) valor1,\n"
                                             "       rpad(' ',40) valor2\n"
                                             "  from dual\n"
                                             "where 1 = 0"));
    Q_Criterio_Filtro2.setCachedUpdates(true);
    // The handler answers true for every row, so applying these updates writes nothing; the SELECT
    // returns no rows and only fixes the columns' shape.
    Q_Criterio_Filtro2.onUpdateRecord = [](db::Query &, db::UpdateKind) { return true; };

    // Same table as generation 2, plus B_Localiza with no menu item and B_Pesquisa_Principal with
    // no icon, menu item or action of its own.
    korva::montaBarra(
        *this,
        {{"B_Novo", QStyle::SP_FileIcon, "Novo1", QKeySequence(Qt::Key_Insert),
          [this] { B_NovoClick(); }, &B_Novo, &Novo1},
         {"B_Altera", QStyle::SP_FileDialogDetailedView, "Altera1",
          QKeySequence(Qt::ALT | Qt::Key_Return), [this] { B_AlteraClick(); }, &B_Altera, &Altera1},
         {"B_Exclui", QStyle::SP_TrashIcon, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete),
          [this] { B_ExcluiClick(); }, &B_Exclui, &Exclui1},
         {"B_Filtro", QStyle::SP_FileDialogContentsView, "Filtro1",
          QKeySequence(Qt::CTRL | Qt::Key_F), [this] { B_FiltroClick(); }, &B_Filtro, &Filtro1},
         {"B_Localiza", QStyle::SP_FileDialogInfoView, nullptr, {}, [this] { B_LocalizaClick(); },
          &B_Localiza, nullptr},
         {"B_Pesquisa_Principal", korva::NoIcon, nullptr, {}, {}, &B_Pesquisa_Principal, nullptr},
         {"B_Print", QStyle::SP_DialogSaveButton, "Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P),
          [this] { B_PrintClick(); }, &B_Print, &Imprime1},
         {"B_Sair", QStyle::SP_DialogCloseButton, "Sair1", QKeySequence(Qt::ALT | Qt::Key_F4),
          [this] { close(); }, &B_Sair, &Sair1}});
    // The search button is built hidden; a derived window may show and connect it.
    B_Pesquisa_Principal->setVisible(false);
    B_Print->setEnabled(false);
    OnShow = [this] { FormShow(); };
    // As observer of MainTable, every reset, inserted or removed row and state change reruns
    // Ativa_Desativa_Botoes.
    MainTable.addObserver(this);
    TF_EntryGrid5::retranslateUi();
    resize(760, 480);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Closing on the way out needs no buttons set.
    MainTable.removeObserver(this);
    MainTable.close();
}

void TF_EntryGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(B_Altera->text());
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::FormShow()
{
    // The criteria query is opened when it is not open yet, and closed only when the window
    // closes.
    if (!Q_Criterio_Filtro2.isOpen())
        Q_Criterio_Filtro2.open();
    processPendingEvents();
    const korva::AccessRights r = korva::readAccessRights();
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    Altera1->setText(B_Altera->text());
    // MainTable opens only when a derived window gave it SQL; otherwise it stays closed and the
    // buttons that need a row stay off.
    if (!MainTable.isOpen() && !MainTable.sql().isEmpty())
        MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Inserting depends only on rights, not on rows.
    B_Novo->setEnabled(!NO_Insert);
    // A closed query counts as having no row.
    const bool hasRow = MainTable.isOpen() && !MainTable.isEmpty();
    // Hidden buttons keep their state: a derived window that hides one does not want it back.
    if (hasRow) {
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(true);
        if (!B_Print->isHidden())
            B_Print->setEnabled(true);
        // With a row, a hidden B_Exclui is disabled rather than left as it was.
        if (!B_Exclui->isHidden())
            B_Exclui->setEnabled(!NO_Delete);
        else
            B_Exclui->setEnabled(false);
    } else {
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(false);
        if (!B_Exclui->isHidden())
            B_Exclui->setEnabled(false);
        if (!B_Print->isHidden())
            B_Print->setEnabled(false);
    }
    // Menu items mirror the buttons after these rules, Imprime1 included.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    // The base decides whether the close goes ahead; the criteria query is closed only then, so a
    // refused close keeps the criteria rows.
    korva::FormBase::closeEvent(event);
    if (event->isAccepted())
        Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::B_FiltroClick()
{
    korva::filtro::B_FiltroClick(*this);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Leaving the control being edited posts what was typed in it.
    if (QWidget *w = focusWidget())
        w->clearFocus();
}

// Defined here so the translation tools file the text under this class.
QString TF_EntryGrid5::IDS_0() const
{
    return tr("Listagem ");
}

void TF_EntryGrid5::B_PrintClick()
{
    // Passing true lets the listing source follow which of the three grids was set.
    printList(this, true, Grid, cxGridTV, cxGridBandTV,
              IDS_0() + windowTitle());
}

void TF_EntryGrid5::CliqueTitulo(korva::DataGrid *grid, int column)
{
    // Sorting is left to ordenaPorTitulo5; unlike generation 2, no filter order is recorded here.
    ordenaPorTitulo5(grid, column);
}

void TF_EntryGrid5::ligaCliqueTitulo(korva::DataGrid *grid)
{
    // Replaces any earlier title-click handler of the grid.
    grid->onTitleClick = [this, grid](int column) { CliqueTitulo(grid, column); };
}
