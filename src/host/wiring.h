#pragma once

#include "framework/DataGrid.h"
#include "report/TF_Listagem.h"

#include <vector>

namespace korva::module {

// Connects the layers that know nothing of each other: the list windows'
// filter and print buttons to the filter dialogs and the listing report.
void wireLayers();

// What a grid shows, as its listing prints it: every column in grid order,
// with the grid's caption (else the field's label), width and format.
std::vector<ListingColumn> listingColumns(const DataGrid &grid);

} // namespace korva::module
