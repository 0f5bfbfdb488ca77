// The pass lists on screen: rows byte for byte, the listed day, the inclination check,
// heights, the sorted lists by time and the day table, and what Print will print.
#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "listingrows.h"
#include "listwidgets.h"
#include "listingtest.h"

namespace viewring {
namespace {

using PassLists = ListingTest;

TEST_F(PassLists, CurrentSatellitesDayRowByRow) {
    Display& w = begin();
    w.m_1_Click(1);
    const std::vector<std::string> want = {
        "      NOAA 1 [-]  ( Sun, January 21, 2018 )",
        "    AOS      LOS      Eqx    Maximum  Duration",
        "     (UT)     (UT)   (deg.W) Elevation   (min)",
        "",
        "   07:16    07:16      132\xB0\xA0\xA0       01\xB0           0",
        "   09:04    09:22      160\xB0\xA0\xA0       24\xB0          18",
        "   10:56    11:16      189\xB0\xA0\xA0       82\xB0          20",
        "   12:50    13:08      217\xB0\xA0\xA0       31\xB0          18",
        "   14:42    14:56      247\xB0\xA0\xA0       14\xB0          14",
        "   16:32    16:44      275\xB0\xA0\xA0       11\xB0          12",
        "   18:20    18:36      303\xB0\xA0\xA0       22\xB0          16",
        "   20:08    20:28      333\xB0\xA0\xA0       57\xB0          20",
        "   22:02    22:22      360\xB0\xA0\xA0       44\xB0          20",
        std::string(62, '-'),
    };
    EXPECT_EQ(listrows(w.aos_los), want);
    EXPECT_FALSE(w.aos_los->isHidden());
    EXPECT_EQ(w.engine.passtable.passcount, 9);
    EXPECT_EQ(w.aos_los->geometry(), QRect(5600 / 15, 660 / 15, 5480 / 15, 14 * 320 / 15));
    EXPECT_EQ(w.engine.mapopts.printwhat, 1);
    EXPECT_TRUE(w.m_print->isEnabled());

    // Passes below the minimum elevation are neither listed nor counted.
    w.engine.station.minel = 12;
    w.m_1_Click(1);
    auto rows = listrows(w.aos_los);
    ASSERT_EQ(rows.size(), 4u + 7 + 1);
    EXPECT_EQ(rows[4], want[5]);
    EXPECT_EQ(rows[8], want[10]);
    EXPECT_EQ(w.engine.passtable.passcount, 7);

    // A day without listed passes: title, headers, empty row and hyphens, 1600 high.
    w.engine.station.minel = 90;
    w.m_1_Click(1);
    EXPECT_EQ(listrows(w.aos_los), std::vector<std::string>({want[0], want[1], want[2], "", want[13]}));
    EXPECT_EQ(w.engine.passtable.passcount, 0);
    EXPECT_EQ(w.aos_los->height(), 1600 / 15);

    w.AOS_LOS_Click();
    EXPECT_TRUE(w.aos_los->isHidden());
    EXPECT_EQ(w.engine.mapopts.printwhat, 0);
    EXPECT_FALSE(w.m_print->isEnabled());

    // The "Passlist" button above the map lists today's passes again.
    auto* passlist = w.findChild<QPushButton*>("Toolbar8");
    ASSERT_NE(passlist, nullptr);
    EXPECT_EQ(passlist->text(), "Passlist");
    w.engine.station.minel = 1;
    passlist->click();
    EXPECT_FALSE(w.aos_los->isHidden());
    EXPECT_EQ(listrows(w.aos_los), want);
    EXPECT_EQ(w.engine.mapopts.printwhat, 1);
}

TEST_F(PassLists, DaysByIndexAndByTheTimeBar) {
    Display& w = begin();
    auto& mc = w.engine.mapclock;
    struct Case {
        int16_t index, clockday, dayoff;
        const char* title;
    } cases[] = {
        {0, 21, 0, "Sat, January 20, 2018"}, {1, 21, 1, "Sun, January 21, 2018"},
        {2, 21, 2, "Mon, January 22, 2018"}, {3, 21, 1, "Sun, January 21, 2018"},
        {3, 31, 11, "Wed, January 31, 2018"},
    };
    for (const Case& c : cases) {
        mc.clockmday = c.clockday;
        w.m_aos_Click();
        w.m_1_Click(c.index);
        EXPECT_EQ(w.engine.mapopts.dayoff, c.dayoff) << c.index;
        EXPECT_NE(listrows(w.aos_los)[0].find(c.title), std::string::npos) << c.title;
    }
}

TEST_F(PassLists, OnlyPolarOrbitersAreListed) {
    Display& w = begin();
    float& incl = w.engine.keptable.satincl[w.engine.quickslots.cursat + 1];
    incl = 29.9f;
    w.m_1_Click(1);
    w.m_4_Click(1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QString::fromUtf8("Can't Do !  -  Orbital Inclination < 30\u00b0"));
    EXPECT_EQ(shown[1].title, QString::fromUtf8("Can't Do !  -  Orbital Inclination < 50\u00b0"));
    EXPECT_EQ(shown[0].text, "This is not a Polar Orbiting satellite\r\n\r\nA.O.S. predictions cannot be made.");
    EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(w.aos_los->isHidden());
    EXPECT_TRUE(w.aos_los2->isHidden());
    EXPECT_EQ(w.engine.mapopts.printwhat, 5);  // a refused list by time still prints

    incl = 30.0f;
    w.m_1_Click(1);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(w.aos_los->isHidden());
}

TEST_F(PassLists, TitlesAreCentredOnFortyEightCharacters) {
    Display& w = begin();
    const LocalTime may1{2018, 5, 1, 12, 0, 0};  // "Tue, May 1, 2018"
    struct Case {
        const char* name;
        size_t blanks;
    } cases[] = {{"ABC", 12}, {"ABCDE", 10}, {"A VERY LONG SATELLITE NAME OF 29", 0}};
    for (const Case& c : cases) {
        w.engine.keptable.satname[2] = c.name;
        std::vector<std::string> rows;
        daylist(rows, w.engine, 1, may1);
        std::string title = std::string(c.name) + "  ( Tue, May 1, 2018 )";
        EXPECT_EQ(rows[0], std::string(c.blanks, ' ') + title) << c.name;
    }
}

TEST_F(PassLists, ListByTimeMergesSatellitesInAosOrder) {
    Display& w = begin();
    twin(w, 2, "AAAA");
    twin(w, 3, "METEOR-M 2 LONGNAME");
    w.engine.keptable.satmm[4] += 0.3;  // a different orbit
    select(w, {1, 3, 2});
    w.m_4_Click(1);
    auto rows = listrows(w.aos_los2);
    ASSERT_GE(rows.size(), 18u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    // The twins rise in the same minute and stand together, by the rest of the row.
    EXPECT_EQ(rows[0], "  A.O.S. = 07:16   00 min    elev = 01\xB0   S   AAAA");
    EXPECT_EQ(rows[1], "  A.O.S. = 07:16   00 min    elev = 01\xB0   S   NOAA 1 [-]");
    EXPECT_EQ(w.aos_los2->height(), (rows.size() < 34 ? int(rows.size()) * 200 : 8780) / 15);

    auto table = listrows(w.aos_los3);
    EXPECT_EQ(table.size(), rows.size());
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    bool longname = false;
    for (const std::string& r : table) {
        ASSERT_EQ(r.size(), 45u) << r;
        longname |= r.substr(8, 12) == "METEOR-M 2 L";
    }
    EXPECT_TRUE(longname);
    auto twins = std::find(table.begin(), table.end(), "09:04S  AAAA          09:04  09:22  18    24\xB0");
    ASSERT_NE(twins, table.end());
    EXPECT_EQ(twins[1], "09:04S  NOAA 1 [-]    09:04  09:22  18    24\xB0");
    EXPECT_EQ(w.engine.mapopts.printwhat, 5);

    // No satellite selected: an empty list of no height, and Print still on.
    select(w, {});
    w.m_4_Click(1);
    EXPECT_EQ(w.aos_los2->count(), 0);
    EXPECT_EQ(w.aos_los2->height(), 0);
    EXPECT_TRUE(w.m_print->isEnabled());
    w.aos_los2_Click();
    EXPECT_TRUE(w.aos_los2->isHidden());
    EXPECT_FALSE(w.m_print->isEnabled());
}

// A satellite of a long name on a day of long names: every row of the three lists on
// screen can be read whole, scrolled sideways where it is wider than its box.
TEST_F(PassLists, EveryRowOfEveryListCanBeReadWhole) {
    clock = {2018, 9, 26, 12, 0, 0};  // "Wednesday, September 26, 2018"
    Display& w = begin();
    w.show();
    twin(w, 2, "SATELLITE OF A NAME SO LONG IT RUNS ON AND ON");
    select(w, {2, 1});
    w.engine.quickslots.cursat = 2;
    for (auto [list, command] : {std::pair{w.aos_los, &Display::m_1_Click},
                                 {w.aos_los, &Display::m_3_Click}, {w.aos_los2, &Display::m_4_Click}}) {
        (w.*command)(1);
        ASSERT_GT(list->count(), 4);
        EXPECT_EQ(unreadable(list), std::vector<std::string>{});
    }
}

TEST_F(PassLists, AllSelectedSatellitesOneBlockEach) {
    Display& w = begin();
    select(w, {1, 2});
    w.m_all_Click();
    EXPECT_EQ(w.engine.mapopts.printwhat, 4);
    EXPECT_TRUE(w.m_print->isEnabled());
    w.m_3_Click(1);
    auto rows = listrows(w.aos_los);
    std::vector<size_t> titles;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].find("  ( Sun, January 21, 2018 )") != std::string::npos) titles.push_back(i);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(rows[titles[1]].find("NOAA 2"), std::string::npos);
    EXPECT_EQ(rows[titles[1] - 2], std::string(62, '-'));
    EXPECT_EQ(rows[titles[1] - 1], " ");
    EXPECT_EQ(rows.back(), " ");
    // 9000 twips high, but for the window's bottom edge: it stands 660 twips down a
    // window 9450 twips high.
    EXPECT_EQ(w.aos_los->height(), (9450 - 660) / 15);
}

// The all-satellite lists yield after each satellite; a list asked for meanwhile is
// not started inside them.
TEST_F(PassLists, ListsAreNotStartedInsideAListsYield) {
    Display& w = begin();
    select(w, {1, 2});
    int inside = 0;
    QTimer::singleShot(0, &w, [&] {
        ++inside;
        w.m_3_Click(1);
        w.m_sevenday_Click(0);
    });
    w.m_4_Click(1);
    EXPECT_EQ(inside, 1);
    EXPECT_TRUE(w.aos_los->isHidden());
    EXPECT_TRUE(printed->docs.empty());
    EXPECT_EQ(listrows(w.aos_los3).size(), listrows(w.aos_los2).size());
    w.m_3_Click(1);  // afterwards it runs
    EXPECT_FALSE(w.aos_los->isHidden());
}

TEST_F(PassLists, DurationsAcrossMidnightAndBeyondNinetyNineMinutes) {
    EXPECT_EQ(mindiff("23:58", "00:03"), -1435);
    EXPECT_EQ(passminutes("23:58", "00:03"), 5);
    Display& w = begin();
    auto& t = w.engine.passtable;
    t.aostext[15] = "10:00", t.lostext[15] = "11:45", t.maxel[15] = 20;
    // The fifteenth pass has no N/S code: a blank keeps the columns.
    EXPECT_EQ(daytablerow(w.engine, 1, 15, 3), "10:00   NOAA 1 [-]    10:00  11:45   105    20\xB0");
}

}  // namespace
}  // namespace viewring
