#pragma once

// A small band-based report engine. A report is a set of bands (page header and
// footer, title, column header, detail, group headers and footers, summary),
// each holding positioned items (labels, data texts bound to a query's fields,
// growing memos, pictures, lines, shapes, system data). It is laid out once into
// a Document of recorded pages, which is then sent to a device: the screen
// (the preview window), a printer, a PDF file or a spreadsheet file.
//
// Positions and sizes are in report units of 1/96 inch, the unit of a grid
// column's width, so a listing can copy widths from the grid it prints.

#include "db/query.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPen>
#include <QBrush>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

inline constexpr qreal unitsPerInch = 96.0;
inline constexpr qreal mm(qreal millimetres) { return millimetres * unitsPerInch / 25.4; }

enum class Orientation { Portrait, Landscape };
enum class DeviceType { Screen, Printer, PdfFile, ExcelFile };
enum class BandType {
    Title,        // once, at the top of the first page
    PageHeader,   // every page
    ColumnHeader, // every page, below the page header
    SectionHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    SectionFooter,
    Summary,      // once, after the last detail
    PageFooter    // bottom of every page
};

class Report;
class Document;

// ---- the recorded page ----------------------------------------------------------

// What a page shows for the system data known only after the whole report was laid
// out (the page count).
enum class SysDataKind { DateTime, Date, Time, PageNumber, PageCount, PageNumberOfCount };

struct PageOp
{
    enum Kind { Text, Image, Line, Rectangle, RoundRectangle, Ellipse };
    Kind kind = Text;
    QRectF rect;
    QLineF line;
    QString text;
    QFont font;
    QColor color = Qt::black;
    int flags = 0;
    QPen pen;
    QBrush brush;
    QImage image;
    bool pageCountPending = false; // text holds "%N" where the page count goes
};

struct Page
{
    std::vector<PageOp> ops;
};

// One cell of the spreadsheet form of a report.
struct SheetCell
{
    qreal x = 0;      // left edge in report units: cells at the same x share a column
    qreal width = 0;
    QVariant value;   // qlonglong, double, QDate, QDateTime or QString
    QString numberFormat; // spreadsheet format for numbers and dates
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct SheetRow
{
    std::vector<SheetCell> cells;
};

// A laid-out report: its pages, in report units, ready for any device.
class Document
{
public:
    QSizeF pageSize;  // units
    Orientation orientation = Orientation::Portrait;
    QString title;
    std::vector<Page> pages;
    std::vector<SheetRow> sheetRows;

    int pageCount() const { return int(pages.size()); }
    // Paints page `index` (0-based); the painter maps report units to the device.
    void paintPage(QPainter &painter, int index) const;
    // Page `index` as an image at `scale` device pixels per unit, on white.
    QImage pageImage(int index, qreal scale) const;
    // The plain texts of a page, in order (tests and searches).
    QStringList pageTexts(int index) const;

    // Devices. Each throws std::runtime_error with a Portuguese message on failure.
    void writePdf(const QString &fileName) const;
    void writeXlsx(const QString &fileName) const;
    // Pages `fromPage`..`toPage` (1-based; 0 = all) on a printer already set up.
    void print(QPrinter &printer, int copies = 1) const;
};

// ---- items -----------------------------------------------------------------

// What items see while their band is laid out.
struct PrintContext
{
    const Report &report;
    int pageNumber = 1;
    QDateTime printedAt;
};

class Item
{
public:
    virtual ~Item() = default;
    QString name;
    QRectF rect; // inside the band
    bool visible = true;
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool exportToSheet = true;
    int tag = 0; // free for the report's own bookkeeping (a logo loaded once)

    // Height the item needs at the current row; more than rect.height() makes the band grow.
    virtual qreal heightNeeded(const PrintContext &) const { return rect.height(); }
    // Records the item at `origin` (the band's top left on the page).
    virtual void record(Page &page, QPointF origin, const PrintContext &ctx) const = 0;
    // The cell value this item gives the spreadsheet; invalid when none.
    virtual SheetCell sheetCell(const PrintContext &) const { return {}; }

protected:
    Item();
};

// Common ground of the items that print a text.
class TextItem : public Item
{
public:
    bool wordWrap = false;
    bool stretch = false; // a memo: the height grows to hold every line
    bool transparent = true;
    QColor background = Qt::white;
    bool frame = false;

    virtual QString text(const PrintContext &ctx) const = 0;
    qreal heightNeeded(const PrintContext &ctx) const override;
    void record(Page &page, QPointF origin, const PrintContext &ctx) const override;
    SheetCell sheetCell(const PrintContext &ctx) const override;
};

class Label : public TextItem
{
public:
    QString caption;
    QString text(const PrintContext &) const override { return caption; }
};

// A growing multi-line text.
class Memo : public Label
{
public:
    Memo()
    {
        wordWrap = true;
        stretch = true;
    }
};

// The value of a field at the dataset's current row, through a display format
// (the field's own when empty).
class DataText : public TextItem
{
public:
    db::Query *dataset = nullptr; // null: the report's dataset
    QString fieldName;
    QString displayFormat;

    db::Field *field(const PrintContext &ctx) const;
    QString text(const PrintContext &ctx) const override;
    SheetCell sheetCell(const PrintContext &ctx) const override;
};

class DataMemo : public DataText
{
public:
    DataMemo()
    {
        wordWrap = true;
        stretch = true;
    }
};

// Print date and time, page number, page count. `prefix` goes before the value.
class SysData : public TextItem
{
public:
    SysDataKind kind = SysDataKind::DateTime;
    QString prefix;
    QString format; // date-time format, "dd/mm/yyyy hh:nn:ss" when empty
    QString text(const PrintContext &ctx) const override;
    void record(Page &page, QPointF origin, const PrintContext &ctx) const override;
    SheetCell sheetCell(const PrintContext &) const override { return {}; }
};

class Picture : public Item
{
public:
    QImage image;
    bool keepAspect = true;
    bool center = true;
    void record(Page &page, QPointF origin, const PrintContext &ctx) const override;
};

// A line across the item's rectangle: its top edge, left edge, or a diagonal.
class Line : public Item
{
public:
    enum Direction { Horizontal, Vertical, Diagonal };
    Direction direction = Horizontal;
    QPen pen = QPen(Qt::black, 1);
    void record(Page &page, QPointF origin, const PrintContext &ctx) const override;
};

class Shape : public Item
{
public:
    enum Kind { Rectangle, RoundRectangle, Ellipse };
    Kind kind = Rectangle;
    QPen pen = QPen(Qt::black, 1);
    QBrush brush = Qt::NoBrush;
    void record(Page &page, QPointF origin, const PrintContext &ctx) const override;
};

// ---- bands and sections ----------------------------------------------------

class Band
{
public:
    Band(BandType type, QString name) : name(std::move(name)), m_type(type) {}
    BandType type() const { return m_type; }
    QString name;
    qreal height = 20;
    bool visible = true;
    bool exportToSheet = true;
    // Before the band is laid out for the current row (may hide items, set texts,
    // change the height) and after it was.
    std::function<void(Band &)> beforePrint;
    std::function<void(Band &)> afterPrint;

    template <typename T> T &add(const QString &name, const QRectF &rect)
    {
        auto item = std::make_unique<T>();
        item->name = name;
        item->rect = rect;
        T &ref = *item;
        m_items.push_back(std::move(item));
        return ref;
    }
    Label &addLabel(const QString &name, const QString &caption, const QRectF &rect);
    DataText &addDataText(const QString &name, const QString &fieldName, const QRectF &rect);
    void remove(const Item *item);
    Item *find(const QString &name) const;
    template <typename T> T *find(const QString &name) const { return dynamic_cast<T *>(find(name)); }
    const std::vector<std::unique_ptr<Item>> &items() const { return m_items; }

private:
    BandType m_type;
    std::vector<std::unique_ptr<Item>> m_items;
};

// Rows of one dataset with their group bands; sub-sections print after each
// detail (the lines of a master row).
class Section
{
public:
    explicit Section(db::Query *dataset = nullptr) : dataset(dataset) {}
    db::Query *dataset; // null: the detail prints once

    struct Group
    {
        QString name;
        QString fieldName;              // the group changes when this field changes
        std::function<QVariant()> key;  // or when this value changes
        std::unique_ptr<Band> header;
        std::unique_ptr<Band> footer;
        bool startNewPage = false;
    };

    Band &header(); // printed before the first row
    Band &detail();
    Band &footer(); // printed after the last row
    Band *findHeader() const { return m_header.get(); }
    Band *findDetail() const { return m_detail.get(); }
    Band *findFooter() const { return m_footer.get(); }
    Group &addGroup(const QString &name, const QString &fieldName);
    std::vector<std::unique_ptr<Group>> &groups() { return m_groups; }
    Section &addSubSection(db::Query *dataset);
    std::vector<std::unique_ptr<Section>> &subSections() { return m_sub; }
    bool printHeaderWhenEmpty = false;

private:
    std::unique_ptr<Band> m_header, m_detail, m_footer;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::vector<std::unique_ptr<Section>> m_sub;
};

// ---- the report ------------------------------------------------------------

class Report
{
public:
    Report();
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name;
    QString title; // the document's title (spreadsheet's first row, window captions)
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins = QMarginsF(mm(10), mm(10), mm(10), mm(10));

    DeviceType deviceType = DeviceType::Screen;
    QString textFileName; // PDF or spreadsheet file of the file devices

    db::Query *dataset() const { return m_main.dataset; }
    void setDataset(db::Query *q) { m_main.dataset = q; }

    // A4 in units, turned for the orientation.
    QSizeF pageSize() const;
    // Width between the margins: the width of every band.
    qreal bandWidth() const;

    Band &band(BandType type); // report-level bands and the main detail; created on first use
    Band *findBand(BandType type) const;
    Section &mainSection() { return m_main; }
    Section::Group &addGroup(const QString &name, const QString &fieldName)
    {
        return m_main.addGroup(name, fieldName);
    }
    // An item of any band by name.
    Item *findItem(const QString &name) const;
    template <typename T> T *findItem(const QString &name) const
    {
        return dynamic_cast<T *>(findItem(name));
    }

    // Called once before the report is laid out (loading a logo, opening data).
    std::function<void(Report &)> beforePrint;

    // Lays the report out into pages; the datasets' current rows are restored.
    Document render(const QDateTime &printedAt = QDateTime::currentDateTime());
    // Sends the report to its device: the preview window for the screen, the
    // print dialog for the printer, the file named by textFileName otherwise.
    void print(QWidget *parent = nullptr);

protected:
    virtual void prepare() {}

private:
    class Layout;
    Section m_main;
    std::unique_ptr<Band> m_title, m_pageHeader, m_columnHeader, m_summary, m_pageFooter;
};

} // namespace report
