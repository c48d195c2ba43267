#pragma once

#include "TF_Relatorio_Default.h"

#include <QString>

#include <vector>

class QWidget;

// One column of the grid a listing is made from, as the grid shows it.
struct ListingColumn
{
    QString fieldName;
    QString caption;            // the column's title; empty: the field's label or name
    int width = 64;             // pixels on screen = report units
    QString displayFormat;      // empty: the field's
    Qt::Alignment alignment = Qt::AlignLeft;      // the column's (generation 2)
    Qt::Alignment titleAlignment = Qt::AlignLeft; // the title's (generation 2)
    bool visible = true;
};

// Run-time listing of whatever a list window's grid shows: one title and one data
// text per column, in column order, on the common layout. A column that does not
// fit a portrait page turns the page to landscape; columns that do not fit even
// then are left out.
class TF_Listagem : public TF_Relatorio_Default
{
public:
    TF_Listagem();
    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;

    // From a generation-2 grid: visible columns only; the titles and texts take the
    // grid's alignments.
    void CriaRelatorio(db::Query *dataset, const std::vector<ListingColumn> &columns);
};

class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    TF_Listagem5();
    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;

    // From a data grid: every column; numbers right-aligned.
    void CriaRelatorio(db::Query *dataset, const std::vector<ListingColumn> &columns);
    // From a table view: every column; texts, numbers and dates right-aligned.
    void CriaRelatorio_2(db::Query *dataset, const std::vector<ListingColumn> &columns);
    // From a banded table view: visible columns only, aligned as the table view.
    void CriaRelatorio_3(db::Query *dataset, const std::vector<ListingColumn> &columns);
};

namespace report {

enum class ListingSource { Grid2, Grid5, TableView5, BandedView5 };

// The print button of a list window: the listing built from the grid's columns,
// titled `title` as given ("Listagem " and the window's caption, in the user's
// language), shown in the preview (modal).
void ShowListing(QWidget *parent, ListingSource source, db::Query *dataset,
                 const std::vector<ListingColumn> &columns, const QString &title);

} // namespace report
