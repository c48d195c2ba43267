/*
 * Turns a Report into a Document. Items record drawing operations on a Page and supply spreadsheet
 * cells; bands hold items; sections hold header, detail and footer bands, groups and sub-sections
 * that run over a dataset. render calls prepare() and the beforePrint callback, then a Layout that
 * walks the title, the main section and the summary top-down, opening a page when a body band
 * would pass the page footer. Each page starts with the page and column headers and ends with the
 * page footer pinned to the bottom margin, and body bands also add rows to the document's sheet.
 */
#include "Report.h"

#include "db/format.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Text is measured on a 96-dpi image so that one font point keeps the same size
// in units on every device.
const QPaintDevice *measuringDevice()
{
    // One static image serves every measurement.
    static const QImage image(4, 4, QImage::Format_RGB32);
    return &image;
}

QFont defaultFont()
{
    // Every item starts with this font: 8-point Arial, falling back to any sans-serif face.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8);
    return f;
}

constexpr qreal textPadding = 2; // units between a text and the edges of its box

int textFlags(const TextItem &item)
{
    // The item's alignment bits, plus word wrap when asked.
    int flags = int(item.alignment);
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

Item::Item()
    : font(defaultFont())
{}

// ---- text items ------------------------------------------------------------

qreal TextItem::heightNeeded(const PrintContext &ctx) const
{
    // Fixed items, and stretching items with no text, keep their design height.
    if (!stretch)
        return rect.height();
    const QString content = text(ctx);
    if (content.isEmpty())
        return rect.height();
    const QFontMetricsF fm(font, const_cast<QPaintDevice *>(measuringDevice()));
    // The text is measured in the item's width less the padding on both sides (at least 1 unit)
    // and a box 1e6 units tall, so nothing is clipped. The vertical alignment bits are dropped
    // from the flags, and the result is never below the design height and is rounded up.
    const QRectF box(0, 0, std::max<qreal>(1, rect.width() - 2 * textPadding), 1e6);
    const QRectF needed = fm.boundingRect(box, textFlags(*this) & ~Qt::AlignVertical_Mask, content);
    return std::max(rect.height(), std::ceil(needed.height()));
}

void TextItem::record(Page &page, QPointF origin, const PrintContext &ctx) const
{
    // A stretching item's rect grows to the measured height before anything is recorded.
    QRectF r = rect.translated(origin);
    if (stretch)
        r.setHeight(heightNeeded(ctx));
    // A box is recorded only for an opaque or a framed item; a transparent frame gets no brush and
    // an unframed fill no pen.
    if (!transparent || frame) {
        PageOp box;
        box.kind = PageOp::Rectangle;
        box.rect = r;
        box.pen = frame ? QPen(Qt::black, 1) : QPen(Qt::NoPen);
        box.brush = transparent ? QBrush(Qt::NoBrush) : QBrush(background);
        page.ops.push_back(box);
    }
    PageOp op;
    op.kind = PageOp::Text;
    // Padding is applied horizontally only; an empty text records no text op, just the box if any.
    op.rect = r.adjusted(textPadding, 0, -textPadding, 0);
    op.text = text(ctx);
    op.font = font;
    op.color = color;
    op.flags = textFlags(*this);
    if (!op.text.isEmpty())
        page.ops.push_back(op);
}

// Position and width come from the design rect, and only the horizontal alignment is kept; the
// value is the display text.
SheetCell TextItem::sheetCell(const PrintContext &ctx) const
{
    SheetCell c;
    c.x = rect.left();
    c.width = rect.width();
    c.value = text(ctx);
    c.bold = font.bold();
    c.alignment = alignment & Qt::AlignHorizontal_Mask;
    return c;
}

db::Field *DataText::field(const PrintContext &ctx) const
{
    // The item's own dataset wins over the report's; a closed or empty dataset gives no field and
    // so an empty text.
    db::Query *q = dataset ? dataset : ctx.report.dataset();
    if (!q || !q->isOpen() || q->isEmpty())
        return nullptr;
    return q->findField(fieldName);
}

QString DataText::text(const PrintContext &ctx) const
{
    const db::Field *f = field(ctx);
    if (!f)
        return {};
    // The item's display format, when set, overrides the field's.
    return db::Field::displayText(f->value(), f->type(),
                                  displayFormat.isEmpty() ? f->displayFormat : displayFormat);
}

namespace {

// A display format of the "#,##0.00" family as the spreadsheet writes it.
QString sheetNumberFormat(const QString &displayFormat, db::FieldType type)
{
    // Only the section before the first ';' is read: decimals count the '0' and '#' after the
    // point, and a ',' anywhere asks for thousands. "#,##0.00;-#,##0.00" gives "#,##0.00", "0.###"
    // gives "0.000". An empty section gives "0" for integers and no format for other types.
    const QString section = displayFormat.section(u';', 0, 0);
    if (section.isEmpty())
        return type == db::FieldType::Integer ? QStringLiteral("0") : QString();
    int decimals = 0;
    const qsizetype point = section.indexOf(u'.');
    if (point >= 0)
        for (qsizetype i = point + 1; i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i)
            ++decimals;
    QString out = section.contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        out += u'.' + QString(decimals, u'0');
    return out;
}

} // namespace

SheetCell DataText::sheetCell(const PrintContext &ctx) const
{
    SheetCell c = TextItem::sheetCell(ctx);
    const db::Field *f = field(ctx);
    // A null field, or none, leaves the display-text cell from TextItem.
    if (!f || f->isNull())
        return c;
    const QString format = displayFormat.isEmpty() ? f->displayFormat : displayFormat;
    switch (f->type()) {
    case db::FieldType::Integer:
        c.value = f->asInteger();
        c.numberFormat = sheetNumberFormat(format, f->type());
        break;
    case db::FieldType::Numeric:
    case db::FieldType::Float:
        // The spreadsheet keeps numbers as doubles; the cell shows the report's decimals.
        c.value = f->type() == db::FieldType::Numeric ? f->asDecimal().toDouble() : f->asFloat();
        c.numberFormat = sheetNumberFormat(format, f->type());
        break;
    case db::FieldType::Date:
        c.value = f->asDate();
        c.numberFormat = QStringLiteral("dd/mm/yyyy");
        break;
    case db::FieldType::DateTime:
        c.value = f->asDateTime();
        c.numberFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
        break;
    // Other field types keep the display text.
    default:
        break;
    }
    return c;
}

QString SysData::text(const PrintContext &ctx) const
{
    switch (kind) {
    case SysDataKind::DateTime:
        // The prefix goes before every kind. A page count is written as the "%N" placeholder; "of
        // count" gives, for page 3, "3 de %N".
        return prefix + db::formatDateTime(ctx.printedAt,
                                           format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format);
    case SysDataKind::Date:
        return prefix + db::formatDate(ctx.printedAt.date(), format);
    case SysDataKind::Time:
        return prefix + ctx.printedAt.time().toString(format.isEmpty() ? QStringLiteral("HH:mm:ss") : format);
    case SysDataKind::PageNumber:
        return prefix + QString::number(ctx.pageNumber);
    case SysDataKind::PageCount:
        return prefix + QStringLiteral("%N");
    case SysDataKind::PageNumberOfCount:
        return prefix + QString::number(ctx.pageNumber) + QStringLiteral(" de %N");
    }
    return {};
}

void SysData::record(Page &page, QPointF origin, const PrintContext &ctx) const
{
    // Only the text ops this item adds are flagged, not its box, so the placeholder can be filled
    // once the page count is known.
    const size_t before = page.ops.size();
    TextItem::record(page, origin, ctx);
    if (kind == SysDataKind::PageCount || kind == SysDataKind::PageNumberOfCount)
        for (size_t i = before; i < page.ops.size(); ++i)
            page.ops[i].pageCountPending = page.ops[i].kind == PageOp::Text;
}

void Picture::record(Page &page, QPointF origin, const PrintContext &) const
{
    // A null image records nothing.
    if (image.isNull())
        return;
    QRectF target = rect.translated(origin);
    // The image is scaled to fit inside the rect keeping its ratio, at the top-left or centred:
    // 200x100 into 100x100 becomes 100x50, offset 25 down when centred. Otherwise it fills the
    // rect.
    if (keepAspect) {
        QSizeF s = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        QPointF topLeft = target.topLeft();
        if (center)
            topLeft += QPointF((target.width() - s.width()) / 2, (target.height() - s.height()) / 2);
        target = QRectF(topLeft, s);
    }
    PageOp op;
    op.kind = PageOp::Image;
    op.rect = target;
    op.image = image;
    page.ops.push_back(op);
}

void Line::record(Page &page, QPointF origin, const PrintContext &) const
{
    const QRectF r = rect.translated(origin);
    PageOp op;
    op.kind = PageOp::Line;
    op.pen = pen;
    // A horizontal line runs along the top edge, a vertical one along the left edge, a diagonal
    // from top-left to bottom-right.
    switch (direction) {
    case Horizontal:
        op.line = QLineF(r.topLeft(), r.topRight());
        break;
    case Vertical:
        op.line = QLineF(r.topLeft(), r.bottomLeft());
        break;
    case Diagonal:
        op.line = QLineF(r.topLeft(), r.bottomRight());
        break;
    }
    page.ops.push_back(op);
}

void Shape::record(Page &page, QPointF origin, const PrintContext &) const
{
    PageOp op;
    // Any kind other than Rectangle or RoundRectangle records an ellipse.
    op.kind = kind == Rectangle ? PageOp::Rectangle
                                : kind == RoundRectangle ? PageOp::RoundRectangle : PageOp::Ellipse;
    op.rect = rect.translated(origin);
    op.pen = pen;
    op.brush = brush;
    page.ops.push_back(op);
}

// ---- bands and sections ----------------------------------------------------

Label &Band::addLabel(const QString &name, const QString &caption, const QRectF &rect)
{
    Label &l = add<Label>(name, rect);
    l.caption = caption;
    return l;
}

DataText &Band::addDataText(const QString &name, const QString &fieldName, const QRectF &rect)
{
    DataText &t = add<DataText>(name, rect);
    t.fieldName = fieldName;
    return t;
}

void Band::remove(const Item *item)
{
    // The band owns its items, so the removed one is destroyed; a pointer not held by the band
    // changes nothing.
    std::erase_if(m_items, [item](const std::unique_ptr<Item> &p) { return p.get() == item; });
}

Item *Band::find(const QString &name) const
{
    // Names match case-insensitively; the first match wins.
    for (const auto &item : m_items)
        if (item->name.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

Band &Section::header()
{
    // Each section band is created unnamed on first request.
    if (!m_header)
        m_header = std::make_unique<Band>(BandType::SectionHeader, QString());
    return *m_header;
}

Band &Section::detail()
{
    if (!m_detail)
        m_detail = std::make_unique<Band>(BandType::Detail, QString());
    return *m_detail;
}

Band &Section::footer()
{
    if (!m_footer)
        m_footer = std::make_unique<Band>(BandType::SectionFooter, QString());
    return *m_footer;
}

Section::Group &Section::addGroup(const QString &name, const QString &fieldName)
{
    auto g = std::make_unique<Group>();
    g->name = name;
    g->fieldName = fieldName;
    g->header = std::make_unique<Band>(BandType::GroupHeader, name + QStringLiteral("Header"));
    g->footer = std::make_unique<Band>(BandType::GroupFooter, name + QStringLiteral("Footer"));
    // Height 0 lets a group band take the height of its items, as bandHeight uses the larger of
    // the two.
    g->header->height = 0;
    g->footer->height = 0;
    // Groups nest in the order added: the first is outermost, breaking every group inside it.
    m_groups.push_back(std::move(g));
    return *m_groups.back();
}

Section &Section::addSubSection(db::Query *dataset)
{
    m_sub.push_back(std::make_unique<Section>(dataset));
    return *m_sub.back();
}

// ---- report ------------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

QSizeF Report::pageSize() const
{
    // A4 converted to report units; landscape swaps width and height.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch) * unitsPerInch;
    return orientation == Orientation::Portrait ? a4 : a4.transposed();
}

qreal Report::bandWidth() const
{
    return pageSize().width() - margins.left() - margins.right();
}

Band &Report::band(BandType type)
{
    // Page-level bands are created on first request with fixed names; body bands come from the
    // main section.
    auto make = [](std::unique_ptr<Band> &slot, BandType t, const char *name) -> Band & {
        if (!slot)
            slot = std::make_unique<Band>(t, QString::fromLatin1(name));
        return *slot;
    };
    switch (type) {
    case BandType::Title:
        return make(m_title, type, "Title");
    case BandType::PageHeader:
        return make(m_pageHeader, type, "PageHeader");
    case BandType::ColumnHeader:
        return make(m_columnHeader, type, "ColumnHeader");
    case BandType::Summary:
        return make(m_summary, type, "Summary");
    case BandType::PageFooter:
        return make(m_pageFooter, type, "PageFooter");
    case BandType::Detail:
        return m_main.detail();
    case BandType::SectionHeader:
        return m_main.header();
    case BandType::SectionFooter:
        return m_main.footer();
    case BandType::GroupHeader:
    case BandType::GroupFooter:
        break;
    }
    // Group bands are reached only through their group, so asking for one throws.
    throw std::logic_error("group bands belong to their group");
}

Band *Report::findBand(BandType type) const
{
    // Unlike band(), nothing is created; unset bands and group types give null.
    switch (type) {
    case BandType::Title:
        return m_title.get();
    case BandType::PageHeader:
        return m_pageHeader.get();
    case BandType::ColumnHeader:
        return m_columnHeader.get();
    case BandType::Summary:
        return m_summary.get();
    case BandType::PageFooter:
        return m_pageFooter.get();
    case BandType::Detail:
        return m_main.findDetail();
    case BandType::SectionHeader:
        return m_main.findHeader();
    case BandType::SectionFooter:
        return m_main.findFooter();
    default:
        return nullptr;
    }
}

namespace {
Item *findIn(const Section &s, const QString &name)
{
    // Search order: section bands, then group bands in order, then sub-sections depth-first; the
    // first match wins.
    for (Band *b : {s.findHeader(), s.findDetail(), s.findFooter()})
        if (b)
            if (Item *i = b->find(name))
                return i;
    auto &self = const_cast<Section &>(s);
    for (auto &g : self.groups())
        for (Band *b : {g->header.get(), g->footer.get()})
            if (Item *i = b->find(name))
                return i;
    for (auto &sub : self.subSections())
        if (Item *i = findIn(*sub, name))
            return i;
    return nullptr;
}
} // namespace

Item *Report::findItem(const QString &name) const
{
    // Page-level bands are searched before the body sections.
    for (const auto *slot : {&m_title, &m_pageHeader, &m_columnHeader, &m_summary, &m_pageFooter})
        if (*slot)
            if (Item *i = (*slot)->find(name))
                return i;
    return findIn(m_main, name);
}

// ---- layout ------------------------------------------------------------------

class Report::Layout
{
public:
    // The page number starts at 0 and startPage raises it, so the first page is 1. The page footer
    // is looked up once for the whole run.
    Layout(Report &r, const QDateTime &printedAt)
        : m_report(r), m_ctx{r, 0, printedAt}
    {
        m_doc.pageSize = r.pageSize();
        m_doc.orientation = r.orientation;
        m_doc.title = r.title;
        m_footer = r.findBand(BandType::PageFooter);
    }

    Document run()
    {
        // A page is opened before anything, so even an empty report has one; the last endPage
        // prints the final footer.
        startPage();
        if (Band *t = m_report.findBand(BandType::Title))
            printBand(*t);
        runSection(m_report.m_main);
        if (Band *s = m_report.findBand(BandType::Summary))
            printBand(*s);
        endPage();
        return std::move(m_doc);
    }

private:
    qreal bottomLimit() const
    {
        // Body bands must end above the bottom margin and, when shown, the footer's design height.
        qreal limit = m_doc.pageSize.height() - m_report.margins.bottom();
        if (m_footer && m_footer->visible)
            limit -= m_footer->height;
        return limit;
    }

    void startPage()
    {
        m_doc.pages.emplace_back();
        ++m_ctx.pageNumber;
        m_y = m_report.margins.top();
        // Page and column headers are placed without flow, so they never break a page; the body
        // starts where they end.
        if (Band *h = m_report.findBand(BandType::PageHeader))
            printBand(*h, false);
        if (Band *c = m_report.findBand(BandType::ColumnHeader))
            printBand(*c, false);
        m_bodyTop = m_y;
    }

    void endPage()
    {
        if (m_footer) {
            // The footer's callbacks run at every page end; it is drawn at its design height,
            // ending at the bottom margin.
            if (m_footer->beforePrint)
                m_footer->beforePrint(*m_footer);
            if (m_footer->visible) {
                const QPointF origin(m_report.margins.left(),
                                     m_doc.pageSize.height() - m_report.margins.bottom() - m_footer->height);
                recordItems(*m_footer, origin);
            }
            if (m_footer->afterPrint)
                m_footer->afterPrint(*m_footer);
        }
    }

    void newPage()
    {
        endPage();
        startPage();
    }

    qreal bandHeight(const Band &b) const
    {
        // Worked case: a band of height 20 with an item at top 5 that needs 30 takes 35.
        qreal h = b.height;
        for (const auto &item : b.items())
            if (item->visible)
                h = std::max(h, item->rect.top() + item->heightNeeded(m_ctx));
        return h;
    }

    void recordItems(const Band &b, QPointF origin)
    {
        Page &page = m_doc.pages.back();
        for (const auto &item : b.items())
            if (item->visible)
                item->record(page, origin, m_ctx);
    }

    void exportRow(const Band &b)
    {
        if (!b.exportToSheet)
            return;
        // Items of one band standing at different heights become rows of their own.
        std::vector<std::pair<qreal, SheetCell>> cells;
        for (const auto &item : b.items()) {
            if (!item->visible || !item->exportToSheet)
                continue;
            SheetCell c = item->sheetCell(m_ctx);
            if (!c.value.isValid() || (c.value.typeId() == QMetaType::QString && c.value.toString().isEmpty()))
                continue;
            // Tops are bucketed by a quarter, so items a unit or two apart share a row: tops 0 and
            // 1 give 0, top 10 gives 3.
            cells.emplace_back(std::round(item->rect.top() / 4), c);
        }
        // Cells sort by row bucket, then left to right; each new bucket opens a sheet row, and a
        // band with no cells adds none.
        std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
            return a.first < b.first || (a.first == b.first && a.second.x < b.second.x);
        });
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i == 0 || cells[i].first != cells[i - 1].first)
                m_doc.sheetRows.emplace_back();
            m_doc.sheetRows.back().cells.push_back(cells[i].second);
        }
    }

    // `flow`: a body band that may move to the next page; page bands are placed as they come.
    void printBand(Band &b, bool flow = true)
    {
        // beforePrint may hide the band; a hidden band still gets afterPrint and takes no space.
        if (b.beforePrint)
            b.beforePrint(b);
        if (!b.visible) {
            if (b.afterPrint)
                b.afterPrint(b);
            return;
        }
        const qreal h = bandHeight(b);
        // A band taller than the page prints anyway rather than turning pages forever.
        if (flow && m_y + h > bottomLimit() && m_y > m_bodyTop)
            newPage();
        recordItems(b, QPointF(m_report.margins.left(), m_y));
        m_y += h;
        // Flowing bands go to the sheet; of the page-placed bands only the column header does, and
        // only the first time it prints.
        if (flow || b.type() == BandType::ColumnHeader) {
            if (b.type() != BandType::ColumnHeader || !m_columnHeaderExported)
                exportRow(b);
            if (b.type() == BandType::ColumnHeader)
                m_columnHeaderExported = true;
        }
        if (b.afterPrint)
            b.afterPrint(b);
    }

    static QVariant groupKey(const Section::Group &g, const db::Query &q)
    {
        // A custom key wins; otherwise the field's value, or an invalid QVariant when the field is
        // missing.
        if (g.key)
            return g.key();
        if (const db::Field *f = q.findField(g.fieldName))
            return f->value();
        return {};
    }

    void runSection(Section &s)
    {
        db::Query *q = s.dataset;
        // Without a dataset each band prints once, with the sub-sections between detail and
        // footer.
        if (!q) {
            if (Band *h = s.findHeader())
                printBand(*h);
            if (Band *d = s.findDetail())
                printBand(*d);
            for (auto &sub : s.subSections())
                runSection(*sub);
            if (Band *f = s.findFooter())
                printBand(*f);
            return;
        }
        const bool hasRows = q->isOpen() && !q->isEmpty();
        // A closed or empty dataset prints at most the section header; no groups and no footer.
        if (!hasRows) {
            if (s.printHeaderWhenEmpty)
                if (Band *h = s.findHeader())
                    printBand(*h);
            return;
        }
        // The dataset's position is saved here and restored after the footer.
        const db::Bookmark saved = q->bookmark();
        if (Band *h = s.findHeader())
            printBand(*h);
        auto &groups = s.groups();
        std::vector<QVariant> keys(groups.size());
        bool firstRow = true;
        for (q->first(); !q->eof(); q->next()) {
            // changed ends as the outermost group whose key differs, or every group on the first
            // row; once set, all inner groups count as changed. Keys (A,1) then (A,2) give 1;
            // (A,2) then (B,2) give 0, so both groups break.
            size_t changed = groups.size();
            for (size_t g = 0; g < groups.size(); ++g) {
                const QVariant k = groupKey(*groups[g], *q);
                if (firstRow || changed < groups.size() || k != keys[g]) {
                    if (changed == groups.size())
                        changed = g;
                }
                keys[g] = k;
            }
            if (!firstRow && changed < groups.size()) {
                // The footers of the groups that ended print with the previous row current.
                q->prior();
                for (size_t g = groups.size(); g-- > changed;)
                    printBand(*groups[g]->footer);
                q->next();
            }
            for (size_t g = changed; g < groups.size(); ++g) {
                // A group that starts a new page does not do so before the first row.
                if (groups[g]->startNewPage && !firstRow)
                    newPage();
                printBand(*groups[g]->header);
            }
            firstRow = false;
            if (Band *d = s.findDetail())
                printBand(*d);
            for (auto &sub : s.subSections())
                runSection(*sub);
            // Stopping on the last row instead of stepping past it leaves that row current for the
            // closing footers.
            if (q->currentRow() == q->recordCount() - 1)
                break;
        }
        // Every group closes innermost first, then the section footer prints.
        for (size_t g = groups.size(); g-- > 0;)
            printBand(*groups[g]->footer);
        if (Band *f = s.findFooter())
            printBand(*f);
        q->gotoBookmark(saved);
    }

    Report &m_report;
    PrintContext m_ctx;
    Document m_doc;
    Band *m_footer = nullptr;
    // The top, in units, where the next band goes on the current page.
    qreal m_y = 0;
    // Where the body begins on the current page, below the page and column headers.
    qreal m_bodyTop = 0;
    bool m_columnHeaderExported = false;
};

Document Report::render(const QDateTime &printedAt)
{
    // Each call prepares the report, runs its beforePrint callback and lays it out afresh;
    // printedAt feeds every date and time item.
    prepare();
    if (beforePrint)
        beforePrint(*this);
    return Layout(*this, printedAt).run();
}

} // namespace report
