// The seven- and fourteen-day listings: the files byte for byte, the station line's
// two layouts, the printer listing as one document, and a file that cannot be written.
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QMenuBar>

#include "listwidgets.h"
#include "listingtest.h"

namespace viewring {
namespace {

// Fixture for the day listings: each test starts a window, optionally selects satellites, picks a
// listing by its number and checks the file written, the printed text or the messages shown.
class DayListings : public ListingTest {
protected:
    // Starts the window and selects the given satellite numbers; an empty list means none is
    // selected.
    Display& begin(std::vector<int16_t> sats) {
        Display& w = ListingTest::begin();
        select(w, sats);
        return w;
    }
    // The block of a day without rows.
    static std::string emptyblock(const std::string& date) {
        // Every block ends in "\r\n\r\n\r\n", which the tests below use to cut the first day's
        // block from a file; the first rule carries eight trailing blanks, the second none.
        return "\r\n " + date +
               "\r\n Location : Birmingham       lat : 52.4   lon : -2.\r\n\r\n"
               " N/S Satellite     A.O.S. L.O.S.  Dur.  Elevation\r\n " +
               std::string(47, '=') + std::string(8, ' ') + "\r\n " + std::string(47, '=') +
               "\r\n\r\n\r\n";
    }
};

TEST_F(DayListings, SevenDayFileWithoutSatellites) {
    Display& w = begin({});
    // Listing number 3 writes the seven-day file.
    w.m_sevenday_Click(3);
    std::string want;
    // The seven days run from Sunday, January 21, 2018 through Saturday, January 27, 2018, each
    // with no rows.
    for (const char* date : {"Sunday, January 21, 2018", "Monday, January 22, 2018",
                             "Tuesday, January 23, 2018", "Wednesday, January 24, 2018",
                             "Thursday, January 25, 2018", "Friday, January 26, 2018",
                             "Saturday, January 27, 2018"})
        want += emptyblock(date);
    EXPECT_EQ(get("7_day.txt"), want);
    // A successful save shows no message.
    EXPECT_TRUE(shown.empty());
}

// A station file whose quoted latitude runs across two lines: the station line of each
// day block stays one line of the file, the line end a blank.
TEST_F(DayListings, AStationTextFromAFileBreaksNoLine) {
    // The quoted latitude holds a CR LF; the expected line shows each of those two characters as a
    // blank, giving "52  4".
    putstation("\"52\r\n4\"", "-2.");
    Display& w = begin({});
    // The menu action named m_sevenday_3 leads to the same listing as m_sevenday_Click(3).
    w.menuBar()->findChild<QAction*>("m_sevenday_3")->trigger();
    const std::string file = get("7_day.txt");
    // The +6 keeps the block's closing "\r\n\r\n\r\n".
    const std::string block = file.substr(0, file.find("\r\n\r\n\r\n") + 6);
    EXPECT_EQ(block.substr(0, block.find(" N/S")),
              "\r\n Sunday, January 21, 2018\r\n Location : Birmingham       lat : 52  4   lon : -2.\r\n\r\n");
}

TEST_F(DayListings, SevenDayFileWithThreeSatellites) {
    Display& w = begin({1, 2, 3});
    w.m_sevenday_Click(3);
    std::string file = get("7_day.txt");
    std::string first = file.substr(0, file.find("\r\n\r\n\r\n") + 6);
    std::vector<std::string> lines;
    // Splits at each CR LF; any text after the last one is dropped. lines[0] is empty because the
    // block opens with CR LF.
    for (size_t at = 0, end; (end = first.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(first.substr(at, end - at));
    ASSERT_GT(lines.size(), 9u);
    EXPECT_EQ(lines[1], " Sunday, January 21, 2018");
    // The first passes of the day, by AOS time; columns under the header's words.
    EXPECT_EQ(lines[4], " N/S Satellite     A.O.S. L.O.S.  Dur.  Elevation");
    EXPECT_EQ(lines[6], "  S  NOAA 3 [-]    00:46  00:50   04    02\xB0");
    EXPECT_EQ(lines[7], "  S  NOAA 2 [-]    01:06  01:18   12    08\xB0");
    // i + 3 stops before the closing rule and the two empty lines after it; AOS "HH:MM" strings
    // sort in the same order as the times they show.
    for (size_t i = 6; i + 3 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 43u) << lines[i];
        EXPECT_LE(lines[i].substr(19, 5), lines[i + 1].substr(19, 5));
    }
    // The block ends "rule\r\n\r\n\r\n", so the rule is the third line from the end.
    EXPECT_EQ(lines[lines.size() - 3], " " + std::string(47, '='));
    EXPECT_NE(file.find(" Saturday, January 27, 2018\r\n"), std::string::npos);
    EXPECT_EQ(file.find(" Sunday, January 28, 2018"), std::string::npos);
}

TEST_F(DayListings, LocationsOfSeventeenAndEighteenCharacters) {
    Display& w = begin({});
    w.engine.station.location = "ABCDEFGHIJKLMNOPQ";
    w.m_sevenday_Click(3);
    // " Location : " takes 12 characters, so a 17-character name ends at column 29, where "lat"
    // starts; an 18-character name pushes "lat" onto the next line after 29 blanks.
    EXPECT_NE(get("7_day.txt").find("\r\n Location : ABCDEFGHIJKLMNOPQlat : 52.4   lon : -2.\r\n"),
              std::string::npos);
    w.engine.station.location = "ABCDEFGHIJKLMNOPQR";
    w.m_sevenday_Click(3);
    EXPECT_NE(get("7_day.txt").find("\r\n Location : ABCDEFGHIJKLMNOPQR\r\n" + std::string(29, ' ') +
                                    "lat : 52.4   lon : -2.\r\n"),
              std::string::npos);
}

TEST_F(DayListings, FourteenDaysAndTheSeparator) {
    Display& w = begin({});
    // Number 2 writes no file and prints nothing.
    w.m_sevenday_Click(2);
    EXPECT_FALSE(QFile::exists("7_day.txt"));
    EXPECT_TRUE(printed->docs.empty());
    w.m_sevenday_Click(4);
    std::string file = get("14_day.txt");
    // Fourteen days run from January 21 to February 3, so the file ends with that day's empty
    // block.
    EXPECT_EQ(file.substr(file.size() - emptyblock("Saturday, February 3, 2018").size()),
              emptyblock("Saturday, February 3, 2018"));
}

TEST_F(DayListings, PrinterListingIsOneDocument) {
    Display& w = begin({1, 2});
    // Number 1 prints all fourteen days as one document, with dates in the short month form and no
    // file left behind.
    w.m_sevenday_Click(1);
    ASSERT_EQ(printed->texts.size(), 1u);
    int titles = 0;
    for (const std::string& l : printed->texts[0])
        titles += l.find("Location : Birmingham") != std::string::npos;
    EXPECT_EQ(titles, 14);
    EXPECT_EQ(printed->texts[0][1].substr(0, 22), " Sunday, Jan 21, 2018 ");
    EXPECT_TRUE(w.splash->isHidden());
    EXPECT_FALSE(QFile::exists("14_day.txt"));
}

TEST_F(DayListings, AFileThatCannotBeWrittenIsReported) {
    Display& w = begin({1});
    // The folder makes the write fail; the test expects exactly one message naming the file and
    // expects the folder to be left as it was.
    QDir().mkdir("7_day.txt");  // a folder in the file's place
    w.m_sevenday_Click(3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.indexOf("7_day.txt"), -1);
    EXPECT_TRUE(QFileInfo("7_day.txt").isDir());
}

}  // namespace
}  // namespace viewring
