// The list windows' filter and print buttons reach the filter dialogs and the
// listing report once the module wired its layers.

#include "host/wiring.h"

#include "C_EntryGrid.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(Wiring, ListButtonsReachTheirDialogs)
{
    module::wireLayers();
    EXPECT_TRUE(bool(TF_EntryGrid2::filterRunner));
    EXPECT_TRUE(bool(TF_EntryGrid5::filterRunner));
    EXPECT_TRUE(bool(listingRunner()));
}

TEST(Wiring, ListingPrintsTheGridsColumnsAsShown)
{
    DataGrid grid;
    GridColumn codigo;
    codigo.fieldName = QStringLiteral("codigo");
    codigo.caption = QStringLiteral("Código");
    codigo.width = 80;
    codigo.alignment = Qt::AlignRight;
    GridColumn oculto;
    oculto.fieldName = QStringLiteral("cor");
    oculto.visible = false;
    oculto.width = 10;
    GridColumn valor;
    valor.fieldName = QStringLiteral("valor");
    valor.caption = QStringLiteral("Valor");
    valor.width = 120;
    valor.displayFormat = QStringLiteral(",0.00");
    grid.addColumn(codigo);
    grid.addColumn(oculto);
    grid.addColumn(valor);

    const auto columns = module::listingColumns(grid);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].caption, QStringLiteral("Código"));
    EXPECT_EQ(columns[0].width, 80);
    EXPECT_EQ(columns[0].alignment, Qt::AlignRight);
    EXPECT_FALSE(columns[1].visible); // the listing decides by generation whether to print it
    EXPECT_EQ(columns[1].caption, QStringLiteral("cor")); // no caption, no field: its name
    EXPECT_EQ(columns[2].displayFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(columns[2].width, 120);
}
