// The printed listings: each printout's lines as a fixed-pitch page shows them, the
// day words, empty tables, the two-column day table, and a printer that fails.
#include <QAction>
#include <QFrame>

#include "listingrows.h"
#include "listwidgets.h"
#include "listingtest.h"

namespace viewring {
namespace {

// Fixture over ListingTest whose printed recorder keeps one text vector per document; every check
// after m_print_Click reads the printout that click made through last().
class Printouts : public ListingTest {
protected:
    // Needs at least one document printed first, since back() on an empty texts has no element to
    // return.
    const std::vector<std::string>& last() { return printed->texts.back(); }
};

// One rule of 36 underscores: the pass list and the elements end with one, the ephemeris with two
// side by side.
const std::string kRule(36, '_');

TEST_F(Printouts, PassListPrintsEveryPassOfTheDay) {
    Display& w = begin();
    w.m_1_Click(1);
    w.engine.station.minel = 12;  // the printout lists the passes below it too
    w.m_print_Click();
    ASSERT_EQ(printed->texts.size(), 1u);
    const std::vector<std::string> want = {
        "",
        "                   NOAA 1 [-]",
        "",
        "                   Sunday, January 21, 2018  [ today ]",
        "",
        "                    AOS      LOS      Eqx    Max  Duration",
        "                    (UT)     (UT)   (deg.W) Elev.  (min)",
        "",
        "                   07:16    07:16     132\xB0    1\xB0      0",
        "                   09:04    09:22     160\xB0   24\xB0     18",
    };
    // Eight header lines (blank, title, blank, date, blank, two column heads, blank), nine pass
    // lines and the closing rule make 18; only the first ten are compared in full.
    ASSERT_EQ(last().size(), 8u + 9 + 1);
    EXPECT_EQ(std::vector<std::string>(last().begin(), last().begin() + 10), want);
    // The rule carries the same 19-space indent as every other pass-list line.
    EXPECT_EQ(last().back(), std::string(19, ' ') + kRule);
    // Bold and underline title, as the document's items say.
    const PrintLine& title = printed->docs.back()[1];
    EXPECT_EQ(title.items[0].kind, PrintItem::Kind::Bold);
    EXPECT_EQ(title.items[1].kind, PrintItem::Kind::Underline);
    EXPECT_EQ(w.engine.mapopts.printwhat, 1);  // it can be printed again
    EXPECT_TRUE(w.m_print->isEnabled());
}

// The printed date is the listing day plus dayoff minus 1, so dayoff 5 gives January 25 and -2
// gives January 18; only 0, 1, 2 and 3 get words in the brackets.
TEST_F(Printouts, DayWordsByDayOffset) {
    Display& w = begin();
    w.m_1_Click(1);
    struct Case {
        int16_t dayoff;
        const char* line;
    } cases[] = {{0, "Saturday, January 20, 2018  [ yesterday ]"},
                 {1, "Sunday, January 21, 2018  [ today ]"},
                 {2, "Monday, January 22, 2018  [ tomorrow ]"},
                 {3, "Tuesday, January 23, 2018  [User select]"},
                 {5, "Thursday, January 25, 2018  []"},
                 {-2, "Thursday, January 18, 2018  []"}};
    for (const Case& c : cases) {
        w.engine.mapopts.dayoff = c.dayoff;
        w.m_print_Click();
        EXPECT_EQ(last()[3], std::string(19, ' ') + c.line);
        w.engine.mapopts.printwhat = 4;
        w.m_print_Click();
        EXPECT_EQ(last()[1], std::string(19, ' ') + c.line);
        // Puts printwhat back to the pass list so the next case's first click prints that again.
        w.engine.mapopts.printwhat = 1;
    }
}

TEST_F(Printouts, EphemerisPrintsTheLinesShownAndEndsTheListing) {
    Display& w = begin();
    w.m_eph_Click();
    w.m_2_Click(1);
    const EphTable& t = w.engine.ephtable;
    w.m_print_Click();
    const auto& p = last();
    // Eight header lines, one line per ephemeris entry and the double rule.
    ASSERT_EQ(p.size(), 8u + t.ephcount + 1);
    EXPECT_EQ(p[1], "         NOAA 1 [-]");
    EXPECT_EQ(p[3], "         Sunday, January 21, 2018");
    EXPECT_EQ(p[5], "         Orbit   Time     MA   Range  EL   AZ    RR   ALT   Slat  Slon");
    EXPECT_EQ(p[6], "                  (UT)           km    \xB0    \xB0          km     \xB0 (deg.W)");
    // p[8] holds ephline[1], so ephemeris lines are counted from 1, and each is indented 17 spaces
    // against the header's 9.
    EXPECT_EQ(p[8], std::string(17, ' ') + t.ephline[1]);
    EXPECT_EQ(p.back(), std::string(9, ' ') + kRule + kRule);
    // Printing the ephemeris ends the listing: the panel hides, printwhat drops to 0 and printing
    // is disabled, unlike the pass list.
    EXPECT_TRUE(w.Ephem->isHidden());
    EXPECT_EQ(w.engine.mapopts.printwhat, 0);
    EXPECT_FALSE(w.m_print->isEnabled());

    // An ephemeris without lines: the header and the double rule.
    w.engine.ephtable.ephcount = 0;
    // printwhat is set again by hand because the print above cleared it; with no entries, 8 header
    // lines plus the rule give 9.
    w.engine.mapopts.printwhat = 2;
    w.m_print_Click();
    EXPECT_EQ(last().size(), 9u);
}

TEST_F(Printouts, ElementsOfTheBuiltInSet) {
    Display& w = start();
    w.m_showkeps_Click();
    w.m_print_Click();
    const std::vector<std::string> want = {
        "",
        "                   NOAA 17",
        "",
        "                   Keplerian elements at June 5",
        "",
        "                   Designation         27453",
        "                   Epoch               3156.41801487",
        "                   Drag                0.00000252",
        "                   Revolutions         4916",
        "                   Inclination         98.7412\xB0",
        "                   R.A.A.N.            226.9776\xB0",
        "                   Eccentricity        0.0012616",
        "                   Arg of Perigee      51.8552\xB0",
        "                   Mean Anomaly        308.3759\xB0",
        "                   Mean Motion         14.23358604",
        "                   Semi major axis     7192 km",
        "                   " + kRule,
    };
    // The whole elements printout is compared: 16 lines plus the rule, all indented 19 spaces.
    EXPECT_EQ(last(), want);
}

TEST_F(Printouts, GridOfAllSelectedSatellites) {
    Display& w = begin();
    auto& q = w.engine.quickslots;
    q.showsats = {2, 0, 1};
    q.satselected = {0, 0, 1};  // only button 2: NOAA 1
    w.engine.station.minel = 12;
    w.m_all_Click();
    w.m_print_Click();
    const auto& p = last();
    ASSERT_EQ(p.size(), 3u + 2 + 4 + 10);  // empty lines for buttons 0 and 1, the block, 10 more
    // The grid opens with a FontSize item, so the size it sets holds for the whole document.
    EXPECT_EQ(printed->docs.back()[0].items[0].kind, PrintItem::Kind::FontSize);
    // Passes 1 (01 deg) and 6 (11 deg) are below the minimum: their columns stay empty.
    EXPECT_EQ(p[5], " NOAA 1 [-]    (UT)                   09:04  10:56  12:50  14:42         18:20  20:08  22:02");
    EXPECT_EQ(p[6], "              Duration (min)             18     20     18     14            16     20     20");
    EXPECT_EQ(p[7], "              Deg.W                      160\xB0   189\xB0   217\xB0   247\xB0          303\xB0   333\xB0   360\xB0");
    EXPECT_EQ(p[8], "              Elevation                  24\xB0    82\xB0    31\xB0    14\xB0           22\xB0    57\xB0    44\xB0");

    // No button selected: the date line between empty lines, then twelve empty lines.
    q.satselected.fill(0);
    w.m_print_Click();
    ASSERT_EQ(last().size(), 15u);
    for (size_t i : {0u, 2u, 3u, 14u}) EXPECT_EQ(last()[i], "");
}

TEST_F(Printouts, DayTableInTwoColumns) {
    Display& w = begin();
    // Row i gets hour 1i and satellite i, so i = 0 yields "10:00N  SAT 0 ... 30°", and each row
    // can be found by its number.
    auto table = [](int n) {
        std::vector<std::string> t;
        for (int i = 0; i < n; ++i)
            t.push_back("1" + std::to_string(i) + ":00N  SAT " + std::to_string(i) + "         1" +
                        std::to_string(i) + ":00  1" + std::to_string(i) + ":12  12    3" +
                        std::to_string(i) + "\xB0");
        return t;
    };
    Listing two, six;
    printday(two, w.engine, "Title", table(2));
    printday(six, w.engine, "Title", table(6));
    auto a = textlines(two.lines), b = textlines(six.lines);
    EXPECT_EQ(a[1], " Title                         Location : Birmingham       lat : 52.4   lon : -2.");
    EXPECT_EQ(a[3], " N/S Satellite        AOS LOS Dur Elev          N/S Satellite        AOS LOS Dur Elev");
    ASSERT_EQ(a.size(), 5u + 2);
    EXPECT_EQ(a[5], "  N  SAT 0              10:00  10:12  12    30\xB0" + std::string(26, ' '));
    // Six entries: (6 + 1) / 2 = 3.5 rounds to 4 rows, so the left column holds SAT 0 to 3 and the
    // right column SAT 4 and 5 in rows 0 and 1.
    ASSERT_EQ(b.size(), 5u + 4);
    EXPECT_EQ(b[5].substr(53), "N  SAT 4              14:00  14:12  12    34\xB0");
    EXPECT_EQ(b[6].substr(53), "N  SAT 5              15:00  15:12  12    35\xB0");
    EXPECT_EQ(b[7].size(), 73u);  // rows 2 and 3 have empty right halves
    EXPECT_EQ(b[8].substr(2, 8), "N  SAT 3");
    // Rows: (n + 1) / 2 brought to the nearest whole number, a half to the even one.
    const size_t rows[] = {0, 1, 2, 2, 2, 3, 4, 4, 4};
    for (int n = 0; n <= 8; ++n) {
        Listing d;
        printday(d, w.engine, "Title", table(n));
        EXPECT_EQ(textlines(d.lines).size(), 5u + rows[n]) << n;
    }

    // An empty table prints the header only and leaves bold and underline off.
    Listing none;
    printday(none, w.engine, "Title", {});
    EXPECT_EQ(textlines(none.lines).size(), 5u);
    // -1 marks "never set", and the loop keeps the last value seen, so the checks below need the
    // final Bold and Underline items to hold 0.
    int bold = -1, underline = -1;
    for (const PrintLine& l : none.lines)
        for (const PrintItem& it : l.items) {
            if (it.kind == PrintItem::Kind::Bold) bold = it.n;
            if (it.kind == PrintItem::Kind::Underline) underline = it.n;
        }
    EXPECT_EQ(bold, 0);
    EXPECT_EQ(underline, 0);

    // The list by time prints its day table under the listing day.
    w.m_4_Click(1);
    w.m_print_Click();
    EXPECT_EQ(last()[1].substr(0, 25), " Sunday, January 21, 2018");
    // The on-screen list applies the same rounding, (count + 1) / 2 through round16, to get its
    // rows.
    EXPECT_EQ(last().size(), 5u + size_t(round16((w.aos_los3->count() + 1) / 2.0)));
}

TEST_F(Printouts, NothingToPrintAndAFailingPrinter) {
    Display& w = begin();
    // With printwhat 0 the printer still gets one document, and that document is empty; no message
    // is shown.
    w.engine.mapopts.printwhat = 0;
    w.m_print_Click();
    ASSERT_EQ(printed->docs.size(), 1u);
    EXPECT_TRUE(printed->docs[0].empty());
    EXPECT_TRUE(shown.empty());

    // A failing printer's reason, passed back in why, reaches the user as exactly one message.
    printed->fail = true;
    w.m_showkeps_Click();
    w.m_print_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.indexOf("out of paper"), -1);
}

}  // namespace
}  // namespace viewring
