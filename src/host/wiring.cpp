/*
 * Links the list windows to the filter dialogs and the listing report. wireLayers installs the
 * filters and a listing runner; that runner describes the printed grid's columns with
 * listingColumns and picks the report source from the window's class and from which of its grids
 * is printing.
 */
#include "wiring.h"

#include "C_EntryGrid.h"
#include "C_FiltroGlobal2.h"

namespace korva::module {

// The caption falls back from the grid's caption to the field's display label and then to the
// field name. A width of zero or less takes the view's current column width. Alignment goes to
// both value and title only when it is set.
std::vector<ListingColumn> listingColumns(const DataGrid &grid)
{
    std::vector<ListingColumn> columns;
    const db::Query *q = grid.query();
    const auto &gridColumns = grid.model()->columns();
    for (int i = 0; i < int(gridColumns.size()); ++i) {
        const GridColumn &c = gridColumns[size_t(i)];
        ListingColumn l;
        l.fieldName = c.fieldName;
        const db::Field *f = q ? q->findField(c.fieldName) : nullptr;
        l.caption = !c.caption.isEmpty() ? c.caption
                    : (f && !f->displayLabel.isEmpty() ? f->displayLabel : c.fieldName);
        l.width = c.width > 0 ? c.width : grid.view()->columnWidth(i);
        l.displayFormat = c.displayFormat;
        if (c.alignment) {
            l.alignment = c.alignment;
            l.titleAlignment = c.alignment;
        }
        l.visible = c.visible;
        columns.push_back(l);
    }
    return columns;
}

namespace {

// A TF_EntryGrid5 window maps its banded view, its table view or any other grid to the three
// generation-5 sources; every other window is Grid2.
report::ListingSource sourceOf(QWidget *window, DataGrid *grid)
{
    if (auto *list5 = qobject_cast<TF_EntryGrid5 *>(window)) {
        if (grid == list5->cxGridBandTV)
            return report::ListingSource::BandedView5;
        if (grid == list5->cxGridTV)
            return report::ListingSource::TableView5;
        return report::ListingSource::Grid5;
    }
    return report::ListingSource::Grid2;
}

} // namespace

void wireLayers()
{
    // The list windows' filter buttons open the filter dialogs.
    korva::filtro::instalaFiltros();
    // Their print buttons print what the grid shows.
    setListingRunner([](QWidget *window, DataGrid *grid, const QString &title) {
        report::ShowListing(window, sourceOf(window, grid), grid->query(), listingColumns(*grid), title);
    });
}

} // namespace korva::module
