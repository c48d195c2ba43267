// The report engine over a real query: listings and their page rules, the PDF
// and spreadsheet devices read back with outside tools, system data, the logo.
#include "report/Hooks.h"
#include "report/TF_Listagem.h"
#include "report/TF_Preview.h"

#include "db/database.h"
#include "db/query.h"

#include "testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace report;

namespace {

// 150 materials in three groups: a listing of them fills three portrait pages.
class ReportTest : public ::testing::Test
{
protected:
    // Runs once for the suite: recreates tr_material over its own libpq connection, so every test
    // reads the same 150 rows.
    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        // For each g in 1..150: preco is g × 1234.5 (g = 2 gives 2469), grupo is (g − 1) / 50 + 1
        // (g = 50 gives Grupo 1, g = 51 Grupo 2), and only row 2 has an observacao, 60 × "palavra
        // " = 480 characters.
        PGresult *r = PQexec(c,
            "drop table if exists tr_material;"
            "create table tr_material (codigo integer primary key, nome text not null,"
            " preco numeric(14,2), cadastro date, grupo text, observacao text);"
            "insert into tr_material"
            " select g, 'Material ' || lpad(g::text, 3, '0'), g * 1234.5, date '2026-01-01' + g,"
            "  'Grupo ' || ((g - 1) / 50 + 1), case when g = 2 then repeat('palavra ', 60) end"
            " from generate_series(1, 150) g;");
        // EXPECT, not ASSERT, so a failure shows the server's message and the connection is still
        // closed.
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
        // Frees the result and closes the setup connection.
        PQclear(r);
        PQfinish(c);
    }

    void SetUp() override
    {
        // Each test opens its own connection from the shared conninfo.
        database.setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        database.open();
        query.setSql(QStringLiteral("select codigo, nome, preco, cadastro, grupo, observacao"
                                    " from tr_material where codigo <= :ate order by codigo"));
        // ate bounds codigo; 150 takes every row, and tests lower it and reopen.
        query.setParam(QStringLiteral("ate"), 150);
        query.open();
        // The PDF shows this format with thousands separators and two decimals: 2469 prints as
        // "2.469,00".
        query.field(QStringLiteral("preco")).displayFormat = QStringLiteral(",0.00");
        // All output files go in this folder, which is deleted with the fixture.
        ASSERT_TRUE(dir.isValid());
    }

    // Gives the cell and the title the same alignment.
    static ListingColumn column(const char *field, const char *caption, int width,
                                Qt::Alignment align = Qt::AlignLeft)
    {
        ListingColumn c;
        c.fieldName = QString::fromUtf8(field);
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.alignment = c.titleAlignment = align;
        return c;
    }

    // Four columns 60 + 250 + 120 + 90 = 520 wide, which the listings print in portrait.
    static std::vector<ListingColumn> materialColumns()
    {
        return {column("codigo", "Código", 60, Qt::AlignRight), column("nome", "Descrição", 250),
                column("preco", "Preço", 120, Qt::AlignRight), column("cadastro", "Cadastro", 90)};
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Waits up to 30 seconds and expects exit code 0; on failure it reports and still returns
    // whatever the program wrote.
    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Returns -1 when the tool prints no Pages line.
    static int pdfPages(const QString &file)
    {
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // The same page for -f and -l limits the text to that page; -layout keeps a row on one line so
    // the regexes can match across columns; "-" writes to standard output.
    static QString pdfPageText(const QString &file, int page)
    {
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                 QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), file, QStringLiteral("-")});
    }

    // Members are destroyed in reverse order, so query goes before the database it points to.
    db::Database database{QStringLiteral("Data_Base_Report")};
    db::Query query{&database};
    QTemporaryDir dir;
};

// ---- listing rules ------------------------------------------------------------

struct ListingCase
{
    const char *name;
    // Chooses the listing class and which of its build methods runs.
    ListingSource source;
    std::vector<int> widths;      // one column of `nome` per width...
    std::vector<bool> visible;    // ...visible or hidden
    bool landscape;
    // Expected count both of detail DataTexts and of header Labels.
    int printedColumns;
};

// gtest calls this to name a parameter in failure messages.
void PrintTo(const ListingCase &c, std::ostream *os) { *os << c.name; }

class ListingRules : public ReportTest, public ::testing::WithParamInterface<ListingCase>
{};

TEST_P(ListingRules, ColumnsOrientationAndFooter)
{
    const ListingCase &c = GetParam();
    std::vector<ListingColumn> cols;
    for (size_t i = 0; i < c.widths.size(); ++i) {
        // Every column shows nome; only width and visibility vary.
        ListingColumn col = column("nome", "", c.widths[i]);
        col.caption = QStringLiteral("Coluna %1").arg(i + 1);
        // Entries missing from visible count as visible, so {} means all visible.
        col.visible = i < c.visible.size() ? c.visible[i] : true;
        cols.push_back(col);
    }
    std::unique_ptr<TF_Relatorio_Default> r;
    Band *header = nullptr;
    Band *detail = nullptr;
    if (c.source == ListingSource::Grid2) {
        auto l = std::make_unique<TF_Listagem>();
        l->CriaRelatorio(&query, cols);
        header = l->ColumnHeaderBand1;
        detail = l->DetailBand1;
        r = std::move(l);
    } else {
        auto l = std::make_unique<TF_Listagem5>();
        if (c.source == ListingSource::Grid5)
            l->CriaRelatorio(&query, cols);
        else if (c.source == ListingSource::TableView5)
            l->CriaRelatorio_2(&query, cols);
        else
            l->CriaRelatorio_3(&query, cols);
        header = l->ColumnHeaderBand1;
        detail = l->DetailBand1;
        r = std::move(l);
    }
    // Reference values taken from a fresh default report in portrait.
    const qreal portraitWidth = TF_Relatorio_Default().bandWidth();
    const qreal footerLeft = TF_Relatorio_Default().QRSysData2->rect.left();

    EXPECT_EQ(r->orientation == Orientation::Landscape, c.landscape) << c.name;
    int texts = 0;
    for (const auto &item : detail->items()) {
        // Each detail item must be a DataText and end within the band width.
        ASSERT_NE(dynamic_cast<DataText *>(item.get()), nullptr);
        EXPECT_LE(item->rect.right(), r->bandWidth()) << c.name;
        ++texts;
    }
    EXPECT_EQ(texts, c.printedColumns) << c.name;
    int labels = 0;
    for (const auto &item : header->items())
        labels += dynamic_cast<Label *>(item.get()) ? 1 : 0;
    EXPECT_EQ(labels, c.printedColumns) << c.name;
    // In landscape the footer's QRSysData2 is expected 328 further right; portrait leaves it where
    // the default puts it.
    EXPECT_DOUBLE_EQ(r->QRSysData2->rect.left(), footerLeft + (c.landscape ? 328 : 0)) << c.name;
    if (c.landscape) {
        EXPECT_GT(r->bandWidth(), portraitWidth + 320);
        // Every footer item still lies on the page.
        EXPECT_LE(r->QRSysData2->rect.right(), r->bandWidth() + 1);
    }
}

// Three columns of 200 (600) fit portrait, four (800) turn landscape, and six print only five.
// Grid2 and the banded view skip the hidden column, leaving 600 in portrait, while Grid5 and the
// table view print all four and turn. Test names use the index because the descriptions hold
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ListingRules,
    ::testing::Values(
        ListingCase{"fits portrait", ListingSource::Grid5, {200, 200, 200}, {}, false, 3},
        ListingCase{"a fourth wide column turns landscape", ListingSource::Grid5, {200, 200, 200, 200}, {}, true, 4},
        ListingCase{"columns beyond landscape are dropped", ListingSource::Grid5,
                    {200, 200, 200, 200, 200, 200}, {}, true, 5},
        ListingCase{"generation 2 skips hidden columns", ListingSource::Grid2,
                    {200, 200, 200, 200}, {true, false, true, true}, false, 3},
        ListingCase{"generation 5 data grid prints hidden columns", ListingSource::Grid5,
                    {200, 200, 200, 200}, {true, false, true, true}, true, 4},
        ListingCase{"generation 5 table view prints hidden columns", ListingSource::TableView5,
                    {200, 200, 200, 200}, {true, false, true, true}, true, 4},
        ListingCase{"banded view skips hidden columns", ListingSource::BandedView5,
                    {200, 200, 200, 200}, {true, false, true, true}, false, 3}),
    [](const ::testing::TestParamInfo<ListingCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(ReportTest, ListingAlignmentsFollowGenerationAndFieldType)
{
    const auto cols = materialColumns();
    // The mask drops vertical flags, so only horizontal alignment is compared.
    auto alignOf = [](Band *b, int n) {
        return b->items().at(size_t(n))->alignment & Qt::AlignHorizontal_Mask;
    };
    TF_Listagem g2;
    g2.CriaRelatorio(&query, cols);
    EXPECT_EQ(alignOf(g2.DetailBand1, 0), Qt::AlignRight); // the grid's own alignment
    EXPECT_EQ(alignOf(g2.DetailBand1, 1), Qt::AlignLeft);

    TF_Listagem5 grid;
    grid.CriaRelatorio(&query, cols);
    EXPECT_EQ(alignOf(grid.DetailBand1, 1), Qt::AlignLeft);  // text
    EXPECT_EQ(alignOf(grid.DetailBand1, 2), Qt::AlignRight); // numeric
    EXPECT_EQ(alignOf(grid.ColumnHeaderBand1, 2), Qt::AlignRight);
    EXPECT_EQ(alignOf(grid.DetailBand1, 3), Qt::AlignLeft);  // date

    TF_Listagem5 view;
    view.CriaRelatorio_2(&query, cols);
    // CriaRelatorio_2 aligns text and date cells right although their columns were given left.
    EXPECT_EQ(alignOf(view.DetailBand1, 1), Qt::AlignRight); // text, in a table view
    EXPECT_EQ(alignOf(view.DetailBand1, 3), Qt::AlignRight); // date
}

TEST_F(ReportTest, ListingWithoutDatasetBuildsNothing)
{
    TF_Listagem5 r;
    // Without a dataset no detail item is built, and render still gives one page.
    r.CriaRelatorio(nullptr, materialColumns());
    EXPECT_TRUE(r.DetailBand1->items().empty());
    const Document doc = r.render();
    EXPECT_EQ(doc.pageCount(), 1);
}

TEST_F(ReportTest, ListingOfAListWindowIsPreviewedWithTheTitleItWasGiven)
{
    QString title;
    int pages = 0;
    // ShowListing blocks in a modal preview; this timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        // Closes the modal window even when an ASSERT leaves early, so ShowListing returns.
        struct Closer
        {
            QWidget *w;
            ~Closer() { w->close(); }
        } closer{modal};
        // qobject_cast gives null if the modal window is not a TF_Preview.
        auto *preview = qobject_cast<TF_Preview *>(modal);
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview->Executed; }, 5000));
        // Read while the window is still open.
        title = preview->document().title;
        pages = preview->document().pageCount();
    });
    report::ShowListing(nullptr, ListingSource::TableView5, &query, materialColumns(),
                        QStringLiteral("Listagem Materiais"));
    EXPECT_EQ(title, "Listagem Materiais"); // the word once: the list window adds it
    // All 150 rows fill three pages.
    EXPECT_EQ(pages, 3);
}

// ---- devices --------------------------------------------------------------------

TEST_F(ReportTest, PdfOfAThreePageListingHoldsTitleRowsAndFooterOnEveryPage)
{
    TF_Listagem5 r;
    // An empty image makes the report print without a logo.
    r.logoSource = [] { return QImage(); };
    r.CriaRelatorio(&query, materialColumns());
    r.setTitle(QStringLiteral("Listagem Materiais"));
    r.deviceType = DeviceType::PdfFile;
    r.textFileName = path("listagem.pdf");
    // print must leave the cursor on the row it found.
    query.moveTo(41);
    r.print();
    EXPECT_EQ(query.currentRow(), 41) << "the grid's current row stays where it was";

    ASSERT_TRUE(QFile::exists(r.textFileName));
    ASSERT_EQ(pdfPages(r.textFileName), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfPageText(r.textFileName, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Listagem Materiais"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("KORVA - Sistemas Corporativos"))) << page;
        // \b keeps page 1 from matching the "Página: 1" prefix of page 12.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\b").arg(page))))
            << page << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Emissão:"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Descrição"))) << "column titles on page " << page;
    }
    const QString first = pdfPageText(r.textFileName, 1);
    // Row 2: 2 × 1234.5 = 2469 prints as "2.469,00", followed by its cadastro date.
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Material 002\\s+2.469,00\\s+03/01/2026"))))
        << first.toStdString();
    const QString last = pdfPageText(r.textFileName, 3);
    EXPECT_TRUE(last.contains(QStringLiteral("Material 150"))) << last.toStdString();
    // 150 × 1234.5 = 185175, printed as "185.175,00".
    EXPECT_TRUE(last.contains(QStringLiteral("185.175,00")));
    // Row 1 appears only on the first page.
    EXPECT_FALSE(last.contains(QStringLiteral("Material 001")));

    // One image to look at.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), r.textFileName,
                                     QDir::temp().filePath(QStringLiteral("korva_report_listing"))});
}

TEST_F(ReportTest, LandscapeListingPrintsOnATurnedPageWithTheFooterMoved)
{
    TF_Listagem5 r;
    r.logoSource = [] { return QImage(); };
    auto cols = materialColumns();
    // 520 + 200 + 250 = 970 wide, which turns the page.
    cols.push_back(column("grupo", "Grupo", 200));
    cols.push_back(column("nome", "Outra descrição", 250));
    r.CriaRelatorio(&query, cols);
    ASSERT_EQ(r.orientation, Orientation::Landscape);
    r.setTitle(QStringLiteral("Listagem Larga"));
    const QString file = path("larga.pdf");
    // Writes the rendered document directly, without going through deviceType.
    r.render().writePdf(file);
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // Width above height in points shows the page is turned.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 59[45]"))))
        << info.toStdString();
    const QString text = pdfPageText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Outra descrição")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+1\\b"))));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), file,
                                     QDir::temp().filePath(QStringLiteral("korva_report_landscape"))});
}

// Cells of the first sheet, read from the file's XML as a spreadsheet program does.
std::map<QString, QString> readSheet(const QString &file, std::map<QString, QString> *types = nullptr)
{
    // unzip -p writes one entry of the archive to standard output.
    auto unzip = [&](const char *entry) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(entry)});
        p.waitForFinished(30000);
        return p.readAllStandardOutput();
    };
    // Shared strings in file order; a cell of type "s" holds an index into this list.
    QStringList shared;
    QXmlStreamReader s(unzip("xl/sharedStrings.xml"));
    QString current;
    while (!s.atEnd()) {
        s.readNext();
        // A string item may hold several t runs; they are joined into one.
        if (s.isStartElement() && s.name() == u"si")
            current.clear();
        else if (s.isStartElement() && s.name() == u"t")
            current += s.readElementText();
        else if (s.isEndElement() && s.name() == u"si")
            shared << current;
    }
    std::map<QString, QString> cells;
    QXmlStreamReader x(unzip("xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        // Each c element sets the reference and type that its following v value uses.
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            type = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            // Type "s" looks the index up in the shared list, and an out-of-range index gives an
            // empty string; any other type keeps the raw value, such as "1234.5".
            cells[ref] = type == u"s" ? shared.value(v.toInt()) : v;
            if (types)
                (*types)[ref] = type;
        }
    }
    return cells;
}

TEST_F(ReportTest, SpreadsheetHoldsTitleHeaderAndEveryRowWithNumbersAsNumbers)
{
    TF_Listagem5 r;
    r.logoSource = [] { return QImage(); };
    r.CriaRelatorio(&query, materialColumns());
    r.setTitle(QStringLiteral("Listagem Materiais"));
    r.deviceType = DeviceType::ExcelFile;
    r.textFileName = path("listagem.xlsx");
    r.print();
    ASSERT_TRUE(QFile::exists(r.textFileName));

    // The listing must name the parts every spreadsheet package has.
    const QString entries = run(QStringLiteral("unzip"), {QStringLiteral("-l"), r.textFileName});
    EXPECT_TRUE(entries.contains(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(entries.contains(QStringLiteral("[Content_Types].xml")));

    std::map<QString, QString> types;
    const auto cells = readSheet(r.textFileName, &types);
    EXPECT_EQ(cells.at(QStringLiteral("A1")), "Listagem Materiais");
    EXPECT_EQ(cells.at(QStringLiteral("A2")), "Código");
    EXPECT_EQ(cells.at(QStringLiteral("B2")), "Descrição");
    EXPECT_EQ(cells.at(QStringLiteral("C2")), "Preço");
    // Row 3 is material 1; row 152 material 150: every row once, the header once.
    EXPECT_EQ(cells.at(QStringLiteral("A3")), "1");
    EXPECT_EQ(cells.at(QStringLiteral("B3")), "Material 001");
    // The raw value, not the PDF's display format.
    EXPECT_EQ(cells.at(QStringLiteral("C3")), "1234.5");
    EXPECT_EQ(types.at(QStringLiteral("C3")), ""); // a number, not a text
    EXPECT_EQ(cells.at(QStringLiteral("B152")), "Material 150");
    EXPECT_EQ(cells.count(QStringLiteral("A153")), 0u);
    int headers = 0;
    // Counting cells equal to "Descrição" proves the header is written once, not once per page as
    // in the PDF.
    for (const auto &[ref, value] : cells)
        headers += value == u"Descrição" ? 1 : 0;
    EXPECT_EQ(headers, 1);
    // 2026-01-02 as a spreadsheet date serial.
    EXPECT_EQ(cells.at(QStringLiteral("D3")).toDouble(), 46024.0);
}

TEST_F(ReportTest, FileDevicesReportAnUnwritableFile)
{
    TF_Listagem5 r;
    r.logoSource = [] { return QImage(); };
    r.CriaRelatorio(&query, materialColumns());
    // The missing folders make the file unwritable; both devices must throw runtime_error.
    r.textFileName = path("no/such/folder/x.xlsx");
    r.deviceType = DeviceType::ExcelFile;
    EXPECT_THROW(r.print(), std::runtime_error);
    r.textFileName = path("no/such/folder/x.pdf");
    r.deviceType = DeviceType::PdfFile;
    EXPECT_THROW(r.print(), std::runtime_error);
}

// ---- system data, logo, groups, memos ---------------------------------------------

TEST_F(ReportTest, PageNumberAndPageCountOnEveryPage)
{
    TF_Listagem r;
    r.logoSource = [] { return QImage(); };
    r.CriaRelatorio(&query, materialColumns());
    // A third SysData with prefix "Folha " prints "Folha 1 de 3" and so on.
    auto &of = r.QRBand4->add<SysData>(QStringLiteral("QRSysData3"), QRectF(260, 6, 100, 16));
    of.kind = SysDataKind::PageNumberOfCount;
    of.prefix = QStringLiteral("Folha ");
    // A fixed instant makes the emission stamp predictable: day/month/year and 24-hour time.
    const QDateTime at(QDate(2026, 3, 9), QTime(14, 5, 7));
    const Document doc = r.render(at);
    ASSERT_EQ(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList texts = doc.pageTexts(i);
        EXPECT_TRUE(texts.contains(QStringLiteral("Folha %1 de 3").arg(i + 1))) << texts.join('|').toStdString();
        // The bare page number from the default footer.
        EXPECT_TRUE(texts.contains(QString::number(i + 1)));
        EXPECT_TRUE(texts.contains(QStringLiteral("09/03/2026 14:05:07")));
    }
}

TEST_F(ReportTest, LogoLoadsOnceAndAMissingLogoNeverStopsTheReport)
{
    struct Case
    {
        const char *name;
        std::function<QImage()> source;
        bool expectImage;
    };
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Three sources crossed with two generations: six runs.
    for (const Case &c : {Case{"logo", [&] { return logo; }, true},
                          Case{"no logo", [] { return QImage(); }, false},
                          Case{"failing source", []() -> QImage { throw std::runtime_error("sem logotipo"); },
                               false}}) {
        for (bool generation5 : {false, true}) {
            std::unique_ptr<TF_Relatorio_Default> r;
            if (generation5)
                r = std::make_unique<TF_Relatorio_Default5>();
            else
                r = std::make_unique<TF_Relatorio_Default>();
            int calls = 0;
            // Wraps the source to count how often the report asks for the logo.
            r->logoSource = [&] {
                ++calls;
                return c.source();
            };
            r->setTitle(QStringLiteral("Título"));
            Document doc;
            // The first render must not throw, even with a source that throws.
            ASSERT_NO_THROW(doc = r->render()) << c.name;
            doc = r->render();
            // After two renders the source was asked once, so even a failure is not asked again.
            EXPECT_EQ(calls, 1) << c.name;
            ASSERT_EQ(doc.pageCount(), 1);
            bool image = false;
            for (const PageOp &op : doc.pages[0].ops)
                image = image || op.kind == PageOp::Image;
            EXPECT_EQ(image, c.expectImage) << c.name;
            // Generation 5 prints the header text with a leading space.
            EXPECT_TRUE(doc.pageTexts(0).contains(generation5 ? QStringLiteral(" KORVA - Sistemas Corporativos")
                                                              : QStringLiteral("KORVA - Sistemas Corporativos")));
        }
    }
}

TEST_F(ReportTest, LogoFromTheCompanyWithoutASessionStillPrints)
{
    // No data module exists in this binary: the company logo cannot be read.
    TF_Relatorio_Default r;
    // No logoSource is set and no hook is installed; the default report still prints one page with
    // its default title.
    const Document doc = r.render();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Título do Relatório")));
}

// The host hands the company's logo to the reports through the logo hook;
// without one, or with one that fails, the report prints without a logo.
TEST_F(ReportTest, TheDefaultLogoComesFromTheHostsHook)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const struct
    {
        const char *name;
        report::LogoHook hook;
        bool expectImage;
    } cases[] = {
        {"hook with a logo", [&] { return logo; }, true},
        {"no hook", {}, false},
        {"failing hook", []() -> QImage { throw std::runtime_error("sem logotipo"); }, false},
    };
    // Each case installs the global hook and then builds a fresh report, which reads it.
    for (const auto &c : cases) {
        report::setLogoHook(c.hook);
        TF_Relatorio_Default r;
        const Document doc = r.render();
        bool image = false;
        for (const PageOp &op : doc.pages[0].ops)
            image = image || op.kind == PageOp::Image;
        EXPECT_EQ(image, c.expectImage) << c.name;
    }
    // Clears the hook so later tests do not inherit it.
    report::setLogoHook({});
}

TEST_F(ReportTest, GroupsPrintHeadersBeforeAndFootersAfterTheirRows)
{
    // 60 rows: 50 in Grupo 1, 10 in Grupo 2.
    query.setParam(QStringLiteral("ate"), 60);
    query.reopen();
    Report r;
    r.setDataset(&query);
    // Keyed on grupo: its header prints before and its footer after each run of equal values.
    auto &g = r.addGroup(QStringLiteral("GrupoMaterial"), QStringLiteral("grupo"));
    g.header->height = 16;
    g.header->addDataText(QStringLiteral("cab"), QStringLiteral("grupo"), QRectF(0, 0, 200, 16));
    g.footer->height = 16;
    int rowsInGroup = 0;
    auto &total = g.footer->addLabel(QStringLiteral("tot"), QString(), QRectF(0, 0, 200, 16));
    // The footer label shows the count before printing, and afterPrint resets it for the next
    // group; the detail's afterPrint does the counting.
    g.footer->beforePrint = [&](Band &) { total.caption = QStringLiteral("itens: %1").arg(rowsInGroup); };
    g.footer->afterPrint = [&](Band &) { rowsInGroup = 0; };
    Band &detail = r.band(BandType::Detail);
    detail.height = 12;
    detail.addDataText(QStringLiteral("nome"), QStringLiteral("nome"), QRectF(0, 0, 200, 12));
    detail.afterPrint = [&](Band &) { ++rowsInGroup; };
    r.band(BandType::Summary).addLabel(QStringLiteral("fim"), QStringLiteral("Fim"), QRectF(0, 0, 100, 16));

    const Document doc = r.render();
    QStringList all;
    for (int i = 0; i < doc.pageCount(); ++i)
        all += doc.pageTexts(i);
    // 60 rows, a header and a footer for each of the two groups, and the summary: 65 texts.
    ASSERT_EQ(all.size(), 60 + 2 * 2 + 1);
    EXPECT_EQ(all.first(), "Grupo 1");
    EXPECT_EQ(all.at(1), "Material 001");
    // Index 0 is the group header, so index 50 is row 50 and 51 its footer.
    EXPECT_EQ(all.at(50), "Material 050");
    EXPECT_EQ(all.at(51), "itens: 50");
    EXPECT_EQ(all.at(52), "Grupo 2");
    EXPECT_EQ(all.at(53), "Material 051");
    // Group 2's header at 52, its ten rows at 53–62, its footer at 63.
    EXPECT_EQ(all.at(63), "itens: 10");
    EXPECT_EQ(all.last(), "Fim");
}

TEST_F(ReportTest, MemoGrowsAndPushesTheNextRowDown)
{
    // Three rows; only row 2 has an observacao.
    query.setParam(QStringLiteral("ate"), 3);
    query.reopen();
    Report r;
    r.setDataset(&query);
    Band &detail = r.band(BandType::Detail);
    detail.height = 14;
    detail.addDataText(QStringLiteral("nome"), QStringLiteral("nome"), QRectF(0, 0, 100, 14));
    // Starts at the band's height of 14 and grows with its text.
    auto &memo = detail.add<DataMemo>(QStringLiteral("obs"), QRectF(100, 0, 200, 14));
    memo.fieldName = QStringLiteral("observacao");
    const Document doc = r.render();
    std::map<QString, qreal> top;
    // Only text ops, keyed by text; a repeated text keeps its last top.
    for (const PageOp &op : doc.pages[0].ops)
        if (op.kind == PageOp::Text)
            top[op.text] = op.rect.top();
    const qreal gap12 = top.at(QStringLiteral("Material 002")) - top.at(QStringLiteral("Material 001"));
    const qreal gap23 = top.at(QStringLiteral("Material 003")) - top.at(QStringLiteral("Material 002"));
    // Row 1's memo is empty, so its band keeps the height of 14.
    EXPECT_DOUBLE_EQ(gap12, 14);
    EXPECT_GT(gap23, 14 * 3) << "480 characters in 200 units take several lines";
}

TEST_F(ReportTest, EmptyDatasetPrintsOnePageWithTheLayout)
{
    // No codigo is 0 or less, so the query returns no rows.
    query.setParam(QStringLiteral("ate"), 0);
    query.reopen();
    TF_Listagem5 r;
    r.logoSource = [] { return QImage(); };
    r.CriaRelatorio(&query, materialColumns());
    const Document doc = r.render();
    // The layout still prints once: the column header on a single page.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Descrição")));
}

} // namespace
