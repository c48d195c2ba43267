/*
 * Builds listings at run time from a grid's columns and shows them in the preview. The two listing
 * classes share two helpers: setUpBands prepares the column-header and detail bands, and build
 * creates one title and one data text per column. The classes differ only in which columns they
 * take and in the alignment rule passed to build as a lambda. build places columns left to right
 * by width, turns the page to landscape the first time a column overflows, and drops columns that
 * still overflow.
 */
#include "TF_Listagem.h"

#include "TF_Preview.h"

using namespace report;

namespace {

constexpr qreal landscapeShift = 328; // the width A4 gains when turned, less a unit
constexpr qreal headerHeight = 18;
constexpr qreal detailHeight = 16;

using AlignRule = std::function<std::pair<Qt::Alignment, Qt::Alignment>(const ListingColumn &,
                                                                        db::FieldType)>;

// Stores the bands' addresses in the caller's member pointers, which are passed by reference for
// that reason; build relies on them being set.
void setUpBands(TF_Relatorio_Default &r, Band *&header, Band *&detail)
{
    header = &r.band(BandType::ColumnHeader);
    header->name = QStringLiteral("ColumnHeaderBand1");
    // Titles sit at y 2 to 20 and the rule at 20, so a height of 22 leaves 2 units of margin above
    // and below.
    header->height = headerHeight + 4;
    detail = &r.band(BandType::Detail);
    detail->name = QStringLiteral("DetailBand1");
    detail->height = detailHeight;
}

// The page turned: the header's title and rules follow the wider band.
void widenHeaderAndFooter(TF_Relatorio_Default &r)
{
    const qreal width = r.bandWidth();
    r.QRLabel1->rect.setRight(width);
    for (Band *b : {r.QRBand2, r.QRBand4})
        for (const auto &item : b->items())
            if (auto *line = dynamic_cast<Line *>(item.get()))
                line->rect.setWidth(width);
}

// With a null dataset only the dataset is attached and no column items are made. n counts only the
// columns taken, so item names stay consecutive (QRLabelCol1, QRLabelCol2, ...) when invisible
// columns are skipped.
void build(TF_Relatorio_Default &r, Band &header, Band &detail, db::Query *dataset,
           const std::vector<ListingColumn> &columns, bool visibleOnly, const AlignRule &align)
{
    r.setDataset(dataset);
    if (!dataset)
        return;
    qreal left = 0;
    int n = 0;
    for (const ListingColumn &col : columns) {
        if (visibleOnly && !col.visible)
            continue;
        ++n;
        // A column whose field is not in the dataset still gets items; its caption may stay empty
        // and the alignment rule sees type Unknown.
        const db::Field *field = dataset->findField(col.fieldName);
        QString caption = col.caption;
        if (caption.isEmpty() && field)
            caption = field->displayLabel.isEmpty() ? field->name() : field->displayLabel;
        const qreal width = col.width;

        Label &label = header.addLabel(QStringLiteral("QRLabelCol%1").arg(n), caption,
                                       QRectF(left, 2, width, headerHeight));
        label.font.setBold(true);
        label.transparent = true;
        DataText &text = detail.addDataText(QStringLiteral("QRDBText%1").arg(n), col.fieldName,
                                            QRectF(left, 0, width, detailHeight));
        text.dataset = dataset;
        text.displayFormat = col.displayFormat;

        const auto [titleAlign, textAlign] = align(col, field ? field->type() : db::FieldType::Unknown);
        // The rules return horizontal flags only, so vertical centring is added here without a
        // clash.
        label.alignment = titleAlign | Qt::AlignVCenter;
        text.alignment = textAlign | Qt::AlignVCenter;

        const qreal right = left + width;
        // Example: with a band of, say, 700 units and three columns of 300, the third ends at 900
        // and turns the page. The test applies only in portrait, so the page turns at most once.
        if (right > r.bandWidth() && r.orientation == Orientation::Portrait) {
            r.orientation = Orientation::Landscape;
            r.MoveRodape(landscapeShift);
            widenHeaderAndFooter(r);
        }
        // Tested again against the wider band; a column still past the edge loses both items. left
        // keeps growing, so every later column is dropped as well.
        if (right > r.bandWidth()) {
            header.remove(&label);
            detail.remove(&text);
        }
        left = right;
    }
    // A rule under the column titles.
    auto &rule = header.add<Line>(QStringLiteral("QRShapeCol"),
                                  QRectF(0, headerHeight + 2, std::min(left, r.bandWidth()), 0));
    // The rule spans the columns laid out, capped at the band width when columns were dropped.
    rule.pen = QPen(Qt::black, 0.75);
}

bool rightAlignedInDataGrid(db::FieldType t)
{
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Numeric;
}

// Unlike the data-grid rule, this one also right-aligns Text, Date and DateTime fields.
bool rightAlignedInTableView(db::FieldType t)
{
    return rightAlignedInDataGrid(t) || t == db::FieldType::Text || t == db::FieldType::Date
           || t == db::FieldType::DateTime;
}

// Example: AlignRight | AlignTop gives AlignRight, and AlignTop alone gives AlignLeft.
Qt::Alignment horizontal(Qt::Alignment a)
{
    a &= Qt::AlignHorizontal_Mask;
    return a ? a : Qt::AlignLeft;
}

} // namespace

TF_Listagem::TF_Listagem()
{
    setUpBands(*this, ColumnHeaderBand1, DetailBand1);
}

void TF_Listagem::CriaRelatorio(db::Query *dataset, const std::vector<ListingColumn> &columns)
{
    // true: only visible columns are taken, with each column's own title and text alignments.
    build(*this, *ColumnHeaderBand1, *DetailBand1, dataset, columns, true,
          [](const ListingColumn &c, db::FieldType) {
              return std::pair{horizontal(c.titleAlignment), horizontal(c.alignment)};
          });
}

TF_Listagem5::TF_Listagem5()
{
    setUpBands(*this, ColumnHeaderBand1, DetailBand1);
}

void TF_Listagem5::CriaRelatorio(db::Query *dataset, const std::vector<ListingColumn> &columns)
{
    // false: every column is taken, invisible ones included.
    build(*this, *ColumnHeaderBand1, *DetailBand1, dataset, columns, false,
          [](const ListingColumn &, db::FieldType t) {
              const Qt::Alignment a = rightAlignedInDataGrid(t) ? Qt::AlignRight : Qt::AlignLeft;
              return std::pair{a, a};
          });
}

void TF_Listagem5::CriaRelatorio_2(db::Query *dataset, const std::vector<ListingColumn> &columns)
{
    build(*this, *ColumnHeaderBand1, *DetailBand1, dataset, columns, false,
          [](const ListingColumn &, db::FieldType t) {
              const Qt::Alignment a = rightAlignedInTableView(t) ? Qt::AlignRight : Qt::AlignLeft;
              return std::pair{a, a};
          });
}

void TF_Listagem5::CriaRelatorio_3(db::Query *dataset, const std::vector<ListingColumn> &columns)
{
    build(*this, *ColumnHeaderBand1, *DetailBand1, dataset, columns, true,
          [](const ListingColumn &, db::FieldType t) {
              const Qt::Alignment a = rightAlignedInTableView(t) ? Qt::AlignRight : Qt::AlignLeft;
              return std::pair{a, a};
          });
}

namespace report {

// BandedView5 is the remaining case of the else chain and reaches CriaRelatorio_3. The report is
// owned here, and Execute runs the dialog modally, so the report outlives the preview.
void ShowListing(QWidget *parent, ListingSource source, db::Query *dataset,
                 const std::vector<ListingColumn> &columns, const QString &title)
{
    std::unique_ptr<TF_Relatorio_Default> r;
    if (source == ListingSource::Grid2) {
        auto l = std::make_unique<TF_Listagem>();
        l->CriaRelatorio(dataset, columns);
        l->setTitle(title);
        r = std::move(l);
    } else {
        auto l = std::make_unique<TF_Listagem5>();
        if (source == ListingSource::Grid5)
            l->CriaRelatorio(dataset, columns);
        else if (source == ListingSource::TableView5)
            l->CriaRelatorio_2(dataset, columns);
        else
            l->CriaRelatorio_3(dataset, columns);
        l->setTitle(title);
        r = std::move(l);
    }
    TF_Preview preview(parent);
    preview.Execute(*r);
}

} // namespace report
