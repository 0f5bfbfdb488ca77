// The ephemeris and elements panels: the element rows of the built-in set, paging of
// the ephemeris, its header and the no-pass message, and what each panel leaves for
// the Print command.
#include <QAction>
#include <QPushButton>

#include "listingrows.h"
#include "windowtest.h"

namespace viewring {
namespace {

using Panels = WindowTest;

// The built-in set (no element file): NOAA 17 of June 2003.
TEST_F(Panels, ElementsPanelShowsTheBuiltInSetRowByRow) {
    Display& w = start();
    ASSERT_EQ(w.engine.keptable.satname[w.engine.quickslots.cursat + 1], "NOAA 17");
    w.m_showkeps_Click();
    EXPECT_FALSE(w.Elements->isHidden());
    EXPECT_EQ(w.kepname->text(), "NOAA 17");
    const std::vector<std::string> want = {
        "",
        "",
        " Designation       27453",
        " Epoch             3156.41801487",
        " Drag              0.00000252",
        " Revolutions       4916",
        " Inclination       98.7412\xB0",
        " R.A.A.N.          226.9776\xB0",
        " Eccentricity      0.0012616",
        " Arg of Perigee    51.8552\xB0",
        " Mean Anomaly      308.3759\xB0",
        " Mean Motion       14.23358604",
        " Semi major axis   7192 km",
        "",
        " Element set dated June 5",
    };
    EXPECT_EQ(w.elementstext, want);
    EXPECT_EQ(w.engine.mapopts.printwhat, 3);
    EXPECT_TRUE(w.m_print->isEnabled());

    // A whole number keeps its point.
    w.engine.keptable.satincl[w.engine.quickslots.cursat + 1] = 98;
    w.m_showkeps_Click();
    EXPECT_EQ(w.elementstext[6], " Inclination       98.\xB0");

    // An unreadable mean motion gives no semi-major axis.
    w.engine.keptable.satmm[w.engine.quickslots.cursat + 1] = 0;
    w.m_showkeps_Click();
    EXPECT_EQ(w.elementstext[12], " Semi major axis   ");
}

TEST_F(Panels, EpochDatesCountInACommonYear) {
    struct Case {
        double day;
        const char* date;
    } cases[] = {{1.5, "January 1"}, {59, "February 28"}, {60.5, "March 1"},
                 {156.41801487, "June 5"}, {366, "January 1"}};
    for (const Case& c : cases) EXPECT_EQ(epochdate(c.day), c.date) << c.day;
}

// A click on the panel's title closes it and keeps it printable; a click on the panel
// itself withdraws it from printing.
TEST_F(Panels, ClosingTheElementsPanelByItsTitleKeepsItPrintable) {
    Display& w = start();
    w.show();
    w.m_showkeps_Click();
    QTest::mouseClick(w.kepname, Qt::LeftButton);
    EXPECT_TRUE(w.Elements->isHidden());
    EXPECT_EQ(w.engine.mapopts.printwhat, 3);
    EXPECT_TRUE(w.m_print->isEnabled());
    w.m_showkeps_Click();
    QTest::mouseClick(w.Elementssurface, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_TRUE(w.Elements->isHidden());
    EXPECT_EQ(w.engine.mapopts.printwhat, 0);
    EXPECT_FALSE(w.m_print->isEnabled());
}

// Shows the day's ephemeris, then pages through the first n of its lines.
std::vector<std::vector<std::string>> pages(Display& w, int16_t n) {
    std::vector<std::vector<std::string>> out;
    w.engine.ephtable.ephcount = n;
    w.engine.ephtable.ephpos = 0;
    for (int i = 0; i < 10 && !w.Ephem->isHidden(); ++i) {
        w.nextpage_Click();
        if (!w.Ephem->isHidden()) out.push_back(w.ephemtext);
    }
    return out;
}

TEST_F(Panels, EphemerisPagesHoldTwentyOneLinesUnderFourEmptyOnes) {
    putsample();
    Display& w = start();
    w.m_eph_Click();
    EXPECT_EQ(w.engine.mapopts.printwhat, 2);
    EXPECT_TRUE(w.m_print->isEnabled());
    w.m_2_Click(1);
    EXPECT_FALSE(w.Ephem->isHidden());
    EXPECT_TRUE(w.msg1->isHidden());
    EXPECT_EQ(w.Header->text().toStdString(),
              "  Orbit   (UT)     MA    Range  EL  AZ    RR   ALT   Slat  Slon");
    EXPECT_EQ(w.Label3->text().toStdString(), w.engine.orbit.objname);
    const EphTable& t = w.engine.ephtable;
    ASSERT_GE(t.ephcount, 45);
    ASSERT_EQ(w.ephemtext.size(), 25u);
    EXPECT_EQ(w.ephemtext[4], t.ephline[1]);
    EXPECT_EQ(w.ephemtext[24], t.ephline[21]);

    auto p = pages(w, 45);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].size(), 25u);
    EXPECT_EQ(p[1][4], t.ephline[22]);
    EXPECT_EQ(p[1][24], t.ephline[42]);
    EXPECT_EQ(p[2].size(), 7u);
    EXPECT_EQ(p[2][6], t.ephline[45]);
    EXPECT_TRUE(w.Ephem->isHidden());  // the fourth "Next page" closed it
    EXPECT_EQ(w.engine.mapopts.printwhat, 0);
    EXPECT_FALSE(w.m_print->isEnabled());

    w.m_2_Click(1);
    EXPECT_EQ(pages(w, 21).size(), 1u);
    EXPECT_TRUE(w.Ephem->isHidden());
}

// The ephemeris lists the current satellite also after "All selected satellites" left
// another one as the engine's working object.
TEST_F(Panels, TheEphemerisIsTheCurrentSatellitesAfterAnAllSatelliteList) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);            // Show all Satellites
    QTest::keyClick(&w, Qt::Key_F6, Qt::ControlModifier);        // all selected, today
    ASSERT_EQ(w.engine.orbit.objname, w.engine.keptable.satname[4]);
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);         // today's ephemeris
    EXPECT_EQ(w.Label3->text().toStdString(), w.engine.keptable.satname[2]);
    const std::vector<std::string> shown = w.ephemtext;
    Engine& e = w.engine;
    e.initsat(1);
    e.ephtable.ephpos = 0;
    int16_t hour = 0;
    e.setcalcdate(w.now());
    e.daypasses(hour);
    ASSERT_GT(e.ephtable.ephcount, 0);
    ASSERT_GT(shown.size(), 4u);
    // The first line, past its orbit column (which depends on the line before it).
    EXPECT_EQ(shown[4].substr(8), e.ephtable.ephline[1].substr(8));
}

TEST_F(Panels, EphemerisDaysAndTheNoPassMessage) {
    putsample();
    Display& w = start();
    auto& e = w.engine;
    const int32_t today = e.calctime.calcday;
    struct Case {
        int16_t index, dayoff, day;
    } cases[] = {{1, 1, 0}, {2, 0, -1}, {3, 2, 1}};
    for (const Case& c : cases) {
        w.m_2_Click(c.index);
        EXPECT_EQ(e.mapopts.dayoff, c.dayoff);
        EXPECT_EQ(e.calctime.calcday, today + c.day);
    }

    // "Today (remaining)" starts at the time bar's hour, read in the listing time base.
    struct Start {
        int16_t uselocal, zone, clockhour;
        const char* first;  // time of the first line: the first pass after 12 h UT
    } starts[] = {{0, 11, 12, "12:50"}, {1, 12, 12, "13:50"}};
    for (const Start& s : starts) {
        e.station.uselocal = s.uselocal;
        e.zoneset.zone = s.zone;
        e.mapclock.clockhour = s.clockhour;
        w.m_2_Click(0);
        ASSERT_GT(e.ephtable.ephcount, 0);
        EXPECT_EQ(e.ephtable.ephline[1].substr(8, 5), s.first);
    }

    // Local times: the scan starts at the local hour of the time bar's UT hour, also
    // where that hour lies on the UT day before (east of UT) or after (west of it); the
    // first line is that of the whole local day at or after that hour.
    struct Local {
        int16_t zone, clockhour;
        const char* from;
    } locals[] = {{13, 23, "01:00"}, {1, 2, "16:00"}};
    e.station.uselocal = 1;
    for (const Local& l : locals) {
        e.zoneset.zone = l.zone;
        w.m_2_Click(1);
        std::string first;
        for (int i = 1; i <= e.ephtable.ephcount && first.empty(); ++i)
            if (e.ephtable.ephline[i].substr(8, 5) >= l.from) first = e.ephtable.ephline[i].substr(8);
        ASSERT_FALSE(first.empty()) << l.zone;
        e.mapclock.clockhour = l.clockhour;
        w.m_2_Click(0);
        EXPECT_TRUE(w.msg1->isHidden()) << l.zone;
        ASSERT_GT(e.ephtable.ephcount, 0) << l.zone;
        EXPECT_EQ(e.ephtable.ephline[1].substr(8), first) << l.zone;
    }

    // After the day's last pass nothing remains: the name and the header without lines,
    // and the message.
    e.station.uselocal = 0;
    e.zoneset.zone = 11;
    e.zoneset.zonelabel = "  (EET) ";
    e.mapclock.clockhour = 23;  // the last pass of the day ends at 22:22
    w.m_2_Click(0);
    EXPECT_FALSE(w.Ephem->isHidden());
    EXPECT_FALSE(w.msg1->isHidden());
    EXPECT_EQ(w.msg1->text().toStdString(), "No more " + e.orbit.objname + " passes today");
    EXPECT_EQ(w.ephemtext.size(), 0u);
    EXPECT_EQ(w.Header->text().toStdString(),
              "  Orbit  (EET)     MA    Range  EL  AZ    RR   ALT   Slat  Slon");
}

}  // namespace
}  // namespace viewring
