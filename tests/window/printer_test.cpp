// The printer on Qt print support: each printout made through it as a PDF file (the
// figures looked at), pages that break when full, and a missing printer.
#include <QPrinterInfo>
#include <QRegularExpression>

#include "qtprinter.h"
#include "windowtest.h"

namespace viewring {
namespace {

using PrinterTest = WindowTest;

int pages(const std::string& pdf) {
    return int(QString::fromLatin1(pdf.data(), qsizetype(pdf.size()))
                   .count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST_F(PrinterTest, EachPrintoutAsAPdf) {
    putsample();
    Display& w = start();
    auto& q = w.engine.quickslots;
    q.showsats = {1, 2, 3};
    q.satselected = {1, 1, 1};
    // Shows a listing and prints it (or, with print false, the command prints itself).
    auto topdf = [&](const char* name, const std::function<void()>& show, bool print = true) {
        auto p = std::make_unique<QtPrinter>();
        p->pdffile = std::string(SCREENSHOT_DIR) + "/" + name + ".pdf";
        std::string file = p->pdffile;
        w.printer = std::move(p);
        w.m_aos_Click();
        show();
        if (print) w.m_print_Click();
        std::string pdf = get(file);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-") << name;
        return pages(pdf);
    };
    EXPECT_EQ(topdf("print-passlist", [&] { w.m_1_Click(1); }), 1);
    EXPECT_GE(topdf("print-ephemeris", [&] { w.m_eph_Click(); w.m_2_Click(1); }), 2);
    EXPECT_EQ(topdf("print-elements", [&] { w.m_showkeps_Click(); }), 1);
    EXPECT_EQ(topdf("print-grid", [&] { w.m_all_Click(); }), 1);
    EXPECT_EQ(topdf("print-daytable", [&] { w.m_4_Click(1); }), 1);
    EXPECT_GE(topdf("print-sevenday", [&] { w.m_sevenday_Click(0); }, false), 2);
    EXPECT_TRUE(shown.empty());
}

// The printer holds its font size from one document to the next: a printout that sets
// none prints at the size the last one left (the day tables leave 9 points).
TEST_F(PrinterTest, APrintoutWithoutASizeKeepsTheSizeTheLastOneLeft) {
    QtPrinter p;
    p.pdffile = "size.pdf";
    Listing plain, nine;
    plain.text("Elements");
    plain.endline();
    nine.fontsize(9);
    nine.text("Day table");
    nine.endline();
    std::string why;
    struct Case {
        const Listing& doc;
        double size;  // held afterwards
    } cases[] = {{plain, 10}, {nine, 9}, {plain, 9}};
    for (const Case& c : cases) {
        ASSERT_TRUE(p.printdoc(c.doc.lines, &why)) << why;
        EXPECT_EQ(p.defaultsize, c.size);
    }
}

TEST_F(PrinterTest, WithoutAPrinterTheDocumentIsSavedAndNamed) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up here";
    std::vector<std::string> told;
    QtPrinter p([&](const std::string& t) { told.push_back(t); });
    Listing doc;
    doc.text("Hello").tab(20).text("world");
    doc.endline();
    std::string why;
    ASSERT_TRUE(p.printdoc(doc.lines, &why)) << why;
    ASSERT_EQ(told.size(), 1u);
    QStringList pdfs = QDir().entryList({"Printout *.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_NE(told[0].find(pdfs[0].toStdString()), std::string::npos);
    EXPECT_EQ(pages(get(pdfs[0].toStdString())), 1);

    // A second printout at once is saved beside the first, not over it.
    ASSERT_TRUE(p.printdoc(doc.lines, &why)) << why;
    EXPECT_EQ(QDir().entryList({"Printout *.pdf"}).size(), 2);
    ASSERT_EQ(told.size(), 2u);

    // A file that cannot be written is reported, not told as saved.
    p.pdffile = "no such folder/x.pdf";
    EXPECT_FALSE(p.printdoc(doc.lines, &why));
    EXPECT_NE(why.find("no such folder/x.pdf"), std::string::npos);
    EXPECT_EQ(told.size(), 2u);
}

}  // namespace
}  // namespace viewring
