// The devices a laid-out report goes to: any painter (screen, printer, PDF) and
// the spreadsheet file.
#include "Report.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace report {

namespace {

// A4 with zero margins whatever the device; only the orientation follows the document. PDF and
// printer both use it, so their pages are laid out the same way.
QPageLayout pageLayoutOf(const Document &doc)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

// An out-of-range index paints nothing. Ops are drawn in stored order, so a later op covers an
// earlier one; save/restore leaves the caller's transform, pen and brush as they were.
void Document::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    // A point of the report must keep its size in units whatever the device's
    // resolution: the painter's transform does the scaling.
    const qreal dpiFactor = unitsPerInch / std::max(1, painter.device()->logicalDpiY());
    // Built once per page; a text holding %N gets the total, so "Página 2 de %N" prints as "Página
    // 2 de 5" in a five-page report.
    const QString count = QString::number(pageCount());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageOp &op : pages[size_t(index)].ops) {
        switch (op.kind) {
        case PageOp::Text: {
            // A copy, so the stored op keeps its own size for the next device.
            QFont f = op.font;
            f.setPointSizeF(op.font.pointSizeF() * dpiFactor);
            painter.setFont(f);
            painter.setPen(op.color);
            QString text = op.text;
            if (op.pageCountPending)
                text.replace(QStringLiteral("%N"), count);
            painter.drawText(op.rect, op.flags, text);
            break;
        }
        case PageOp::Image:
            painter.drawImage(op.rect, op.image);
            break;
        case PageOp::Line:
            // Each shape and line op sets its own pen, and text sets its pen from op.color, so no
            // op depends on the pen left by the one before.
            painter.setPen(op.pen);
            painter.drawLine(op.line);
            break;
        case PageOp::Rectangle:
        case PageOp::RoundRectangle:
        case PageOp::Ellipse:
            painter.setPen(op.pen);
            painter.setBrush(op.brush);
            if (op.kind == PageOp::Rectangle)
                painter.drawRect(op.rect);
            else if (op.kind == PageOp::RoundRectangle)
                painter.drawRoundedRect(op.rect, 6, 6);
            else
                painter.drawEllipse(op.rect);
            // The brush is cleared so an op drawn after a shape is not filled with that shape's
            // brush.
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

// The image is pageSize times scale pixels, and the painter is scaled by the same factor so
// paintPage keeps drawing in page units. Example: a page of 595 by 842 at scale 2 gives an image
// of 1190 by 1684. The white fill gives a blank page for an out-of-range index.
QImage Document::pageImage(int index, qreal scale) const
{
    QImage img((pageSize * scale).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(scale, scale);
    paintPage(p, index);
    return img;
}

// The page's texts in drawing order, with %N already replaced; an out-of-range index gives an
// empty list.
QStringList Document::pageTexts(int index) const
{
    QStringList out;
    if (index < 0 || index >= pageCount())
        return out;
    for (const PageOp &op : pages[size_t(index)].ops)
        if (op.kind == PageOp::Text) {
            QString t = op.text;
            if (op.pageCountPending)
                t.replace(QStringLiteral("%N"), QString::number(pageCount()));
            out << t;
        }
    return out;
}

void Document::writePdf(const QString &fileName) const
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(pageLayoutOf(*this));
    // The output resolution; scale below converts report units to it, so a higher value sharpens
    // the PDF without moving anything on the page.
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KORVA - Sistemas Corporativos"));
    QPainter p;
    if (!p.begin(&writer))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(fileName).toStdString());
    const qreal scale = writer.resolution() / unitsPerInch;
    // Runs at least once, so a document with no pages still gives a one-page, empty PDF instead of
    // a file with no page.
    for (int i = 0; i < std::max(1, pageCount()); ++i) {
        if (i > 0)
            writer.newPage();
        p.save();
        p.scale(scale, scale);
        paintPage(p, i);
        p.restore();
    }
    p.end();
    // The file is checked again after painting ends, so a PDF that was not written still ends in
    // the exception.
    if (!QFileInfo(fileName).isFile())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(fileName).toStdString());
}

// from and to are the printer's 1-based range; 0 means no range was chosen, so the whole document
// prints. Example: 3 to 99 on a five-page report prints pages 3 to 5; a range starting past the
// last page prints nothing.
void Document::print(QPrinter &printer, int copies) const
{
    // Full page puts the origin at the paper's edge, matching the zero margins of the layout.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(*this));
    printer.setCopyCount(std::max(1, copies));
    int from = printer.fromPage(), to = printer.toPage();
    if (from <= 0)
        from = 1;
    if (to <= 0 || to > pageCount())
        to = pageCount();
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error("Não foi possível iniciar a impressão.");
    const qreal scale = printer.resolution() / unitsPerInch;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        p.save();
        p.scale(scale, scale);
        // Converts the 1-based page number to paintPage's 0-based index.
        paintPage(p, i - 1);
        p.restore();
    }
    p.end();
}

// ---- spreadsheet -------------------------------------------------------------

namespace {

// Owns the workbook: close() hands back its result and clears book, so the destructor only closes
// a workbook left open when fail() threw.
struct Workbook
{
    lxw_workbook *book = nullptr;
    // workbook_new gives null when the workbook cannot be created; writeXlsx checks it before
    // anything else.
    explicit Workbook(const QByteArray &file) : book(workbook_new(file.constData())) {}
    ~Workbook()
    {
        if (book)
            workbook_close(book); // on an error path: frees without caring for the result
    }
    lxw_error close()
    {
        lxw_error e = workbook_close(book);
        book = nullptr;
        return e;
    }
};

lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds go into fractional seconds: 10:15:30.250 becomes second 30.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

void Document::writeXlsx(const QString &fileName) const
{
    const auto fail = [&fileName]() {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(fileName).toStdString());
    };
    Workbook wb(QFile::encodeName(fileName));
    if (!wb.book)
        fail();
    // Sheet names are at most 31 characters and may not contain these seven; each is replaced by a
    // space, so "A/B" becomes "A B". An empty result passes null, and the library picks a default
    // name.
    QString sheetName = title.left(31);
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        sheetName.replace(bad, u' ');
    sheetName = sheetName.trimmed();
    lxw_worksheet *sheet = workbook_add_worksheet(
        wb.book, sheetName.isEmpty() ? nullptr : sheetName.toUtf8().constData());
    // When the named sheet is refused, the sheet is added again under the default name.
    if (!sheet)
        sheet = workbook_add_worksheet(wb.book, nullptr);

    // The report's columns: every left edge a cell starts at, in order.
    std::map<qint64, qreal> columns; // rounded left edge -> widest cell
    // Cells are grouped by rounded left edge, so cells at 99.6 and 100.4 both fall into column
    // 100, whose width is that of its widest cell.
    for (const SheetRow &row : sheetRows)
        for (const SheetCell &c : row.cells) {
            qreal &w = columns[qRound64(c.x)];
            w = std::max(w, c.width);
        }
    std::map<qint64, lxw_col_t> columnIndex;
    lxw_col_t next = 0;
    // The map runs in ascending x, so columns are numbered left to right. A width of 140 gives 20
    // characters; anything under 28 gives the minimum of 4.
    for (const auto &[x, width] : columns) {
        columnIndex[x] = next;
        // A character of the default spreadsheet font is about 7 pixels wide.
        worksheet_set_column(sheet, next, next, std::max(4.0, width / 7.0), nullptr);
        ++next;
    }

    // Formats are cached by key, such as "#,##0.00|1|2", so identical cells share one format
    // object created in the workbook.
    std::map<QString, lxw_format *> formats; // by number format, boldness, alignment
    auto formatFor = [&](const SheetCell &c) -> lxw_format * {
        const QString key = c.numberFormat + u'|' + QString::number(c.bold)
                            + u'|' + QString::number(int(c.alignment));
        auto it = formats.find(key);
        if (it != formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(wb.book);
        if (!c.numberFormat.isEmpty())
            format_set_num_format(f, c.numberFormat.toUtf8().constData());
        if (c.bold)
            format_set_bold(f);
        // Right is tested before centre; any other alignment keeps the default.
        if (c.alignment & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (c.alignment & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        formats[key] = f;
        return f;
    };

    lxw_row_t r = 0;
    // The title, when there is one, takes row 0 and pushes the data down one row.
    if (!title.isEmpty()) {
        lxw_format *bold = workbook_add_format(wb.book);
        format_set_bold(bold);
        worksheet_write_string(sheet, r++, 0, title.toUtf8().constData(), bold);
    }
    for (const SheetRow &row : sheetRows) {
        for (const SheetCell &c : row.cells) {
            // Every x was entered while building the columns, so this lookup always finds an
            // existing index.
            const lxw_col_t col = columnIndex[qRound64(c.x)];
            lxw_format *f = formatFor(c);
            lxw_error e = LXW_NO_ERROR;
            // Integers and doubles are written as numbers and dates as date-times (a QDate at
            // midnight); every other type is written as its string form.
            switch (c.value.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::Double:
                e = worksheet_write_number(sheet, r, col, c.value.toDouble(), f);
                break;
            case QMetaType::QDate: {
                lxw_datetime dt = toLxw(c.value.toDate().startOfDay());
                e = worksheet_write_datetime(sheet, r, col, &dt, f);
                break;
            }
            case QMetaType::QDateTime: {
                lxw_datetime dt = toLxw(c.value.toDateTime());
                e = worksheet_write_datetime(sheet, r, col, &dt, f);
                break;
            }
            default:
                e = worksheet_write_string(sheet, r, col, c.value.toString().toUtf8().constData(), f);
                break;
            }
            // The first failed write ends the export; the Workbook destructor then closes the
            // partial file.
            if (e != LXW_NO_ERROR)
                fail();
        }
        ++r;
    }
    // The file is written when the workbook is closed, so an error here still means no usable
    // spreadsheet.
    if (wb.close() != LXW_NO_ERROR)
        fail();
}

} // namespace report
