// A printout saved as a PDF file in place of a printer takes the first name of its
// second that nothing stands under: a file of the user's, a folder or a link planted
// under a name is left as it was, and the file a link leads to is not written.
#include <QPrinterInfo>
#include <filesystem>

#include "qtprinter.h"
#include "windowtest.h"

namespace viewring {
namespace {

using PdfName = WindowTest;

TEST_F(PdfName, APrintoutTakesTheFirstFreeNameAndReplacesNothing) {
    namespace fs = std::filesystem;
    std::vector<std::string> told;
    QtPrinter p([&](const std::string& t) { told.push_back(t); });
    p.defaultprinter = [] { return QPrinterInfo(); };
    p.now = [] { return QDateTime(QDate(2018, 1, 21), QTime(11, 59, 30)); };
    const std::string stem = "Printout 2018-01-21 11-59-30";
    put("victim", "someone else's");
    fs::create_symlink("victim", stem + ".pdf");
    put(stem + " (2).pdf", "mine");
    fs::create_directory(stem + " (3).pdf");
    fs::create_symlink("not yet made", stem + " (4).pdf");
    Listing doc;
    doc.text("Hello");
    doc.endline();
    std::string why;
    ASSERT_TRUE(p.printdoc(doc.lines, &why)) << why;
    EXPECT_EQ(get(stem + " (5).pdf").substr(0, 5), "%PDF-");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(stem + " (5).pdf"), std::string::npos);
    EXPECT_EQ(get("victim"), "someone else's");
    EXPECT_EQ(get(stem + " (2).pdf"), "mine");
    EXPECT_TRUE(fs::is_directory(stem + " (3).pdf"));
    EXPECT_FALSE(fs::exists("not yet made"));
}

}  // namespace
}  // namespace viewring
