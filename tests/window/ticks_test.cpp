// What the timer's work and other listings leave for the user to read: the map's minute
// and fast-forward ticks, with their redraws and next-pass searches, the jump to the
// next rise and the other listings run between a listing and its next page or
// printout, and between opening a menu and choosing its item. The listing, its pages
// and its printout stay the ones asked for; the day listed is the one named; a pass
// under way at midnight keeps its own maximum; the readouts show one moment; and no
// minute of the map clock is lost or counted twice.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "defaults.h"
#include "listingrows.h"
#include "listingtest.h"
#include "listwidgets.h"
#include "selector.h"

namespace viewring {
namespace {

class Ticks : public ListingTest {
protected:
    // The window shown and active, so that its shortcut keys reach it.
    Display& shown() { return showactive(begin()); }
    QAction* item(const char* name) { return d->menuBar()->findChild<QAction*>(name); }

    // One second on, the computer's clock.
    void nextsecond() {
        if (++clock.second < 60) return;
        clock.second = 0;
        if (++clock.minute < 60) return;
        clock.minute = 0;
        clock = addhours(clock, 1);
    }
    // The first tick of the next minute of the computer's clock: the map clock gains a
    // minute, the map is redrawn and the next-pass caption searched again.
    void minutetick() {
        clock.second = 59;
        nextsecond();
        d->timer1_timer();
    }
    // The window shown at 11:59:57; About opened with Ctrl+V inside the redraw's yield
    // and left open for eight seconds while the timer ticks on, so that the ticks of the
    // first seconds of 12:00 come while the redraw still waits. Returns the boxes shown.
    int missaminute() {
        clock = {2018, 1, 21, 11, 59, 57};
        Display& w = shown();
        int boxes = 0;
        w.showmessage = [this, &boxes](MsgIcon, const QString&, const QString&) {
            ++boxes;
            for (int s = 0; s < 8; ++s) {
                nextsecond();
                d->timer1_timer();
            }
        };
        w.engine.mapopts.drawn = 0;
        QTimer::singleShot(0, &w, [&] { QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier); });
        w.timer1_timer();
        w.showmessage = [](MsgIcon, const QString&, const QString&) {};
        return boxes;
    }
    // A tick in fast forward (the button clicked first): the map redrawn, five minutes on.
    void fasttick() {
        if (!d->onoff[4]->isChecked()) QTest::mouseClick(d->onoff[4], Qt::LeftButton);
        clock.second = 30;
        d->timer1_timer();
    }
};

std::vector<std::string> ephemeris(const Engine& e) {
    const EphTable& t = e.ephtable;
    return {t.ephline.begin() + 1, t.ephline.begin() + 1 + std::clamp<int>(t.ephcount, 0, kMaxLines)};
}

// The lines printed on the ephemeris panel's page, without its four empty lines.
std::vector<std::string> page(const Display& w) {
    return {w.ephemtext.begin() + std::min<size_t>(4, w.ephemtext.size()), w.ephemtext.end()};
}

// Today's complete ephemeris (Ctrl+C), then the map ticks: in real time at the next
// minute, or in fast forward. "Next page" shows the listing's second page, and Print
// prints the listing's lines under its date.
TEST_F(Ticks, TheEphemerisKeepsItsLinesForNextPageAndPrint) {
    const std::pair<const char*, std::function<void()>> ticks[] = {
        {"minute", [this] { minutetick(); }}, {"fast forward", [this] { fasttick(); }}};
    for (const auto& [what, tick] : ticks) {
        SCOPED_TRACE(what);
        clock = {2018, 1, 21, 11, 59, 30};
        Display& w = shown();
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(w.Ephem->isVisible());
        const std::vector<std::string> listed = ephemeris(w.engine);
        ASSERT_GT(listed.size(), 21u) << "the day's ephemeris runs over one page";
        EXPECT_EQ(page(w), std::vector<std::string>(listed.begin(), listed.begin() + 21));

        tick();
        QTest::mouseClick(w.nextpage, Qt::LeftButton);
        EXPECT_EQ(page(w), std::vector<std::string>(listed.begin() + 21,
                                                    listed.begin() + std::min<size_t>(42, listed.size())));
        tick();
        item("m_print")->trigger();
        ASSERT_EQ(printed->texts.size(), 1u);
        const std::vector<std::string>& doc = printed->texts.back();
        ASSERT_GE(doc.size(), 9u);
        EXPECT_EQ(doc[3], "         Sunday, January 21, 2018");
        // The header's eight lines, the ephemeris lines at column 18, the double rule.
        std::vector<std::string> lines;
        for (size_t i = 8; i + 1 < doc.size(); ++i) lines.push_back(doc[i].substr(17));
        EXPECT_EQ(lines, listed);
        d.reset();
    }
}

// Tomorrow's ephemeris (Ctrl+T), then today's pass list from the "Passlist" button,
// which leaves the ephemeris panel open under it: "Next page" shows the ephemeris's
// second page. Every other listing, its printout and the 7-day file leave the
// ephemeris's lines, page and orbit numbering as they were too.
TEST_F(Ticks, OtherListingsLeaveTheEphemerisAsItWas) {
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    Display& w = shown();
    QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);  // Show all Satellites
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    const std::vector<std::string> listed = ephemeris(w.engine);
    ASSERT_GT(listed.size(), 42u) << "tomorrow's ephemeris runs over two pages";

    QTest::mouseClick(w.Toolbar8, Qt::LeftButton);
    ASSERT_TRUE(w.aos_los->isVisible());
    ASSERT_TRUE(w.Ephem->isVisible());
    QTest::mouseClick(w.nextpage, Qt::LeftButton);
    EXPECT_EQ(page(w), std::vector<std::string>(listed.begin() + 21, listed.begin() + 42));

    const EphTable kept = w.engine.ephtable;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F5, {}}, {Qt::Key_F8, {}}, {Qt::Key_F7, Qt::ControlModifier},
        {Qt::Key_F6, Qt::ShiftModifier}, {Qt::Key_F7, Qt::ShiftModifier}};
    for (const auto& [k, m] : keys) {
        SCOPED_TRACE(QKeySequence(int(k) | int(m)).toString().toStdString());
        QTest::keyClick(&w, k, m);
        item("m_print")->trigger();
        const EphTable& now = w.engine.ephtable;
        EXPECT_EQ(ephemeris(w.engine), listed);
        EXPECT_EQ(now.ephpos, kept.ephpos);
        EXPECT_EQ(now.lastorbit, kept.lastorbit);
    }
    item("m_sevenday_3")->trigger();
    EXPECT_EQ(ephemeris(w.engine), listed);
}

// Tomorrow's list by time (Shift+F7), yesterday's pass list (F5), then a list by time
// refused (the current satellite no polar orbiter), which leaves Print on the list by
// time: Print prints tomorrow's table under tomorrow's date.
TEST_F(Ticks, APrintoutAfterARefusedListNamesTheDayOfItsTable) {
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    Display& w = shown();
    QTest::keyClick(&w, Qt::Key_F7, Qt::ShiftModifier);
    item("m_print")->trigger();
    const std::vector<std::string> tomorrow = printed->texts.back();
    ASSERT_GT(tomorrow.size(), 5u) << "tomorrow has passes";
    ASSERT_EQ(tomorrow[1].substr(0, 25), " Monday, January 22, 2018");
    doubleclick(w.QuickSat[1]);
    ASSERT_EQ(w.engine.quickslots.cursat, 2);
    QTest::keyClick(&w, Qt::Key_F5);
    w.engine.keptable.satincl[2 + 1] = 29.9f;
    QTest::keyClick(&w, Qt::Key_F6, Qt::ShiftModifier);
    const std::vector<Shown>& boxes = WindowTest::shown;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title.toStdString(), "Can't Do !  -  Orbital Inclination < 50\u00b0");
    EXPECT_EQ(w.engine.mapopts.printwhat, 5);
    item("m_print")->trigger();
    EXPECT_EQ(printed->texts.back(), tomorrow);
}

// NOAA 14 over Birmingham on 25 January 2018: tomorrow's ephemeris begins at 00:00 in
// a pass under way. Its first line carries the orbit number, whatever ephemeris or
// listing came before it.
TEST_F(Ticks, AnEphemerisNumbersItsOrbitsAfresh) {
    clock = {2018, 1, 25, 11, 59, 30};
    putstation("52.4", "-2.", 0, 0, "14 0 0 0 0 0 0 0 0 0 0 0");
    Display& w = shown();
    ASSERT_EQ(w.engine.keptable.satname[14 + 1], "NOAA 14 [-]");
    const std::pair<const char*, std::function<void()>> before[] = {
        {"nothing", [] {}},
        {"today's ephemeris", [&] { QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier); }},
        {"tomorrow's ephemeris", [&] { QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier); }},
        {"today's pass list", [&] { QTest::keyClick(&w, Qt::Key_F6); }},
    };
    for (const auto& [what, first] : before) {
        SCOPED_TRACE(what);
        first();
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        ASSERT_GT(page(w).size(), 0u);
        EXPECT_EQ(page(w)[0].substr(0, 13), " 19008  00:00");
    }
}

// "Time-bar Date" lists the date the time bar shows: the map clock's UT date, or the
// local date when the bar shows LOCAL. Neither a redraw while the menu is open (whose
// next-pass search sets the listing date to the day of the next pass) nor the zone of
// the station moves it.
TEST_F(Ticks, TimeBarDateListsTheDateTheTimeBarShows) {
    struct Case {
        const char* what;
        const char* lon;
        LocalTime at;     // the computer's local time
        bool localbar;    // the time bar shows LOCAL
        bool redraw;      // a minute's redraw while the menu is open
        const char* date;
    } cases[] = {
        {"UT station late, no pass left today, redrawn", "-2.", {2018, 1, 21, 23, 50, 30}, false, true,
         "Sun, January 21, 2018"},
        {"150 E in UT, 05:00 local, bar in UT", "150", {2018, 1, 22, 5, 0, 30}, false, false,
         "Sun, January 21, 2018"},
        {"150 E in UT, 05:00 local, bar in local time", "150", {2018, 1, 22, 5, 0, 30}, true, false,
         "Mon, January 22, 2018"},
        {"150 E in UT, 05:00 local, bar in local time, redrawn", "150", {2018, 1, 22, 5, 0, 30}, true,
         true, "Mon, January 22, 2018"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock = c.at;
        putstation("52.4", c.lon);
        Display& w = shown();
        if (c.localbar) QTest::mouseClick(w.Epoch_n[6], Qt::LeftButton);
        ASSERT_EQ(w.Epoch_n[6]->text(), c.localbar ? "LOCAL" : "UT/GMT");
        // The menu opened with the mouse, the map redrawn, then its item chosen.
        auto* menu = w.menuBar()->findChild<QMenu*>("m_aos");
        ASSERT_TRUE(menu);
        QTest::mouseClick(w.menuBar(), Qt::LeftButton, {},
                          w.menuBar()->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        if (c.redraw) {
            const int16_t today = w.engine.calctime.lday;
            minutetick();
            if (c.lon[0] == '-') {
                ASSERT_NE(w.engine.calctime.lday, today) << "the next pass is tomorrow's";
            }
        }
        item("m_1_3")->trigger();
        menu->close();
        ASSERT_TRUE(w.aos_los->isVisible());
        EXPECT_NE(listrows(w.aos_los)[0].find(c.date), std::string::npos) << listrows(w.aos_los)[0];
        d.reset();
    }
}

// On 26 January 2018 NOAA 14 is 5 degrees up at 00:00 UT over Birmingham and setting:
// its first pass's maximum is the elevation of the day's first step. Every listing of
// that day shows 05, whatever scans ran before it (a redraw, another satellite of the
// same listing, a listing of another satellite) left in the pass table.
TEST_F(Ticks, APassUnderWayAtMidnightHasItsOwnMaximum) {
    clock = {2018, 1, 26, 11, 59, 30};
    putstation("52.4", "-2.", 0, 0, "22 14 0 0 0 0 0 0 0 0 0 0");
    Display& w = shown();
    Engine& e = w.engine;
    const int16_t noaa14 = 14, noaa19 = 22;
    ASSERT_EQ(e.keptable.satname[noaa14 + 1], "NOAA 14 [-]");
    ASSERT_EQ(e.keptable.satname[noaa19 + 1], "NOAA 19");
    // The pass's own maximum, walked minute by minute from 00:00 while it is up.
    e.initsat(noaa14);
    e.calctime.calcday = round32(e.daynum(2018, 1, 26));
    int top = -99;
    for (int m = 0;; ++m) {
        e.calctime.dayfrac = Engine::dayfracat(0, m);
        e.satpos();
        e.lookangles();
        if (e.satstate.elevation <= 0) break;
        top = std::max(top, int(e.satstate.elevation));
    }
    ASSERT_EQ(top, 5);

    // NOAA 19 on the first button, NOAA 14 on the second made current; both selected.
    doubleclick(w.QuickSat[1]);
    QTest::mouseClick(w.QuickSat[0], Qt::LeftButton);
    ASSERT_EQ(e.quickslots.cursat, noaa14);
    ASSERT_EQ(e.quickslots.satselected[0], 1);
    ASSERT_EQ(e.quickslots.satselected[1], 1);
    auto before = [&] {
        // A listing of another satellite and a redraw leave their own tables.
        e.passtable.passcount = 29;
        e.passtable.maxel.fill(29);
        minutetick();
        e.passtable.passcount = 29;
        e.passtable.maxel.fill(29);
    };
    auto row = [](const std::vector<std::string>& rows, const std::string& start) {
        for (const std::string& r : rows)
            if (r.find(start) != std::string::npos) return r;
        return std::string();
    };
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
        before();
        QTest::keyClick(&w, k, m);
    };

    key(Qt::Key_F6, {});
    EXPECT_NE(row(listrows(w.aos_los), "   00:00    00:02").find("05\xB0"), std::string::npos);
    before();
    item("m_print")->trigger();
    EXPECT_NE(row(printed->texts.back(), "00:00    00:02").find("  5\xB0"), std::string::npos);

    // All selected satellites: NOAA 19's scan comes just before NOAA 14's.
    key(Qt::Key_F6, Qt::ControlModifier);
    const std::vector<std::string> all = listrows(w.aos_los);
    auto block = std::find_if(all.begin(), all.end(),
                              [](const std::string& r) { return r.find("NOAA 14") != std::string::npos; });
    ASSERT_NE(block, all.end());
    EXPECT_NE(row({block, all.end()}, "   00:00    00:02").find("05\xB0"), std::string::npos);
    before();
    item("m_print")->trigger();
    const std::vector<std::string>& grid = printed->texts.back();
    auto noaa14row = std::find_if(grid.begin(), grid.end(),
                                  [](const std::string& r) { return r.find("NOAA 14") != std::string::npos; });
    ASSERT_NE(noaa14row, grid.end());
    ASSERT_LT(noaa14row + 3, grid.end());
    // The elevation line's column of a pass begins two columns right of its AOS.
    const size_t column = noaa14row->find("00:00");
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(noaa14row[3].substr(column + 2, 4), "  5\xB0") << noaa14row[3];

    key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_NE(row(listrows(w.aos_los2), "A.O.S. = 00:00").find("elev = 05"), std::string::npos);
    before();
    item("m_print")->trigger();
    EXPECT_NE(row(printed->texts.back(), "NOAA 14").find("00:00  00:02  02    05\xB0"), std::string::npos)
        << row(printed->texts.back(), "NOAA 14");

    before();
    item("m_sevenday_3")->trigger();
    const std::string file = get("7_day.txt");
    EXPECT_NE(file.find("NOAA 14 [-]   00:00  00:02   02    05\xB0\r\n"), std::string::npos) << file;

}

// On 29 January 2018 NOAA 16 is 5 degrees up at 00:00 UT over a station on the equator
// at 2 degrees west, and setting; it has five passes that day. The monthly predictions
// of six passes a day from that day list it first, with its own maximum, whatever the
// scans before the compile left.
TEST_F(Ticks, TheMonthlyListingsFirstDayHasItsOwnMaximum) {
    clock = {2018, 1, 29, 11, 59, 30};
    putstation("0", "-2.", 0, 0, "17 0 0 0 0 0 0 0 0 0 0 0");
    Display& w = shown();
    ASSERT_EQ(w.engine.keptable.satname[17 + 1], "NOAA 16 [-]");
    ASSERT_EQ(w.engine.quickslots.cursat, 17);
    minutetick();
    w.engine.passtable.passcount = 29;  // as a listing of another satellite leaves it
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);  // Monthly Lists, Save to File
    ASSERT_TRUE(w.selector);
    QTest::mouseClick(w.selector->E_show[1], Qt::LeftButton);
    QTest::mouseClick(w.selector->passes[1], Qt::LeftButton);
    QTest::mouseClick(w.selector->OKbox[0], Qt::LeftButton);
    const std::string listing = get("NOAA16.TXT");
    const size_t first = listing.find("Jan 29  ");
    ASSERT_NE(first, std::string::npos) << listing;
    EXPECT_EQ(listing.substr(first + 8, 10), "00:00 05\xB0 ") << listing.substr(first, 80);
}

// "Next AOS" (the "." key on the map) moves the clock to the next rise; the next
// redraw's readouts all show that moment: position, elevation, azimuth, range and
// orbit, as the satellite computed there gives them.
TEST_F(Ticks, ReadoutsAfterTheNextRiseShowTheRise) {
    Display& w = shown();
    Engine& e = w.engine;
    w.Map->setFocus();
    QTest::keyClick(w.Map, '.');
    const MapClock& mc = e.mapclock;
    e.initsat(e.quickslots.cursat);
    e.calctime.calcday = round32(e.daynum(mc.clockyear, mc.clockmonth, mc.clockmday));
    e.calctime.dayfrac = Engine::dayfracat(mc.clockhour, mc.clockmin);
    e.satpos();
    e.lookangles();
    const SatState rise = e.satstate;
    ASSERT_GT(rise.elevation, 0);
    clock.second = 40;
    w.timer1_timer();
    auto deg = [](double v) { return numtext(round16(v)) + "\xB0"; };
    EXPECT_EQ(w.Labelx[1]->text().toStdString(), std::to_string(round32(rise.orbitno)));
    EXPECT_EQ(w.Labelx[3]->text().toLatin1().toStdString(), deg(rise.satlat));
    EXPECT_EQ(w.Labelx[4]->text().toLatin1().toStdString(), deg(360 - rise.satlon) + " W");
    EXPECT_EQ(w.Labelx[5]->text().toLatin1().toStdString(), deg(rise.elevation));
    EXPECT_EQ(w.Labelx[6]->text().toLatin1().toStdString(), deg(rise.azimuth));
    EXPECT_EQ(w.Labelx[7]->text().toLatin1().toStdString(), numtext(round32(rise.satrange)) + " km");
}

// A box opened by a command inside the redraw's yield (About, Ctrl+V) and left open
// past the first seconds of the next minute: the ticks of that minute come while the
// redraw still waits and are dropped, but the minute is counted at the next tick.
TEST_F(Ticks, AMinuteWhoseTicksCameDuringARedrawIsCounted) {
    ASSERT_EQ(missaminute(), 1) << "the box was opened inside the redraw";
    ASSERT_EQ(clock.minute, 0);
    ASSERT_EQ(clock.second, 5);
    Display& w = *d;
    nextsecond();
    w.timer1_timer();
    const MapClock& now = w.engine.mapclock;
    EXPECT_EQ(now.clockhour * 60 + now.clockmin, 12 * 60);
    // The minute counts once: the ticks of the next seconds add nothing.
    nextsecond();
    w.timer1_timer();
    EXPECT_EQ(now.clockhour * 60 + now.clockmin, 12 * 60);
}

// The minute counted so, then the clock set to the present before the next tick: by
// Reset, by R on the map, by the station dialog's Cancel, by the monthly dialog's
// Abort. The present already holds that minute: the clock shows the computer's time
// and the next ticks add nothing.
TEST_F(Ticks, AResetDropsAMinuteRememberedAsMissed) {
    const std::pair<const char*, std::function<void(Display&)>> resets[] = {
        {"Reset", [](Display& w) { QTest::mouseClick(w.reset, Qt::LeftButton); }},
        {"R", [](Display& w) {
             w.Map->setFocus();
             QTest::keyClick(w.Map, 'R');
         }},
        {"station dialog, Cancel", [](Display& w) {
             QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
             ASSERT_TRUE(w.defaults);
             QTest::mouseClick(w.defaults->Exit[1], Qt::LeftButton);
         }},
        {"monthly dialog, Abort", [](Display& w) {
             QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
             ASSERT_TRUE(w.selector);
             QTest::mouseClick(w.selector->OKbox[1], Qt::LeftButton);
         }},
    };
    for (const auto& [what, reset] : resets) {
        SCOPED_TRACE(what);
        ASSERT_EQ(missaminute(), 1);
        Display& w = *d;
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        reset(w);
        const MapClock& mc = w.engine.mapclock;
        for (int tick = 0; tick < 3; ++tick) {
            nextsecond();
            w.timer1_timer();
            EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, 12 * 60) << "tick " << tick;
        }
        d.reset();
    }
}

// A listing that does not change what Print prints (the 7-day listing to a file) leaves
// the printout of the list shown before as it was: the list by time, the ephemeris.
TEST_F(Ticks, TheSevenDayListingLeavesTheShownListingsPrintout) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> listings[] = {{Qt::Key_F6, Qt::ShiftModifier},
                                                                 {Qt::Key_C, Qt::ControlModifier}};
    for (const auto& [k, m] : listings) {
        Display& w = shown();
        QTest::keyClick(&w, k, m);
        item("m_print")->trigger();
        const std::vector<std::string> first = printed->texts.back();
        if (w.engine.mapopts.printwhat == 0) QTest::keyClick(&w, k, m);  // the ephemeris prints once
        item("m_sevenday_3")->trigger();
        minutetick();
        item("m_print")->trigger();
        EXPECT_EQ(printed->texts.back(), first);
        d.reset();
    }
}

// A listing shown before midnight and printed after it prints the day it showed.
TEST_F(Ticks, APrintoutAfterMidnightPrintsTheDayListed) {
    clock = {2018, 1, 21, 23, 59, 30};
    Display& w = shown();
    QTest::keyClick(&w, Qt::Key_F6);
    const std::vector<std::string> rows = listrows(w.aos_los);
    minutetick();
    ASSERT_EQ(clock.day, 22);
    item("m_print")->trigger();
    const std::vector<std::string>& doc = printed->texts.back();
    EXPECT_EQ(doc[3], "                   Sunday, January 21, 2018  [ today ]");
    // Every pass row of the list shown stands in the printout.
    for (size_t i = 4; i + 1 < rows.size(); ++i) {
        const std::string aos = rows[i].substr(3, 5), los = rows[i].substr(12, 5);
        EXPECT_TRUE(std::any_of(doc.begin(), doc.end(), [&](const std::string& l) {
            return l.find(aos + "    " + los) != std::string::npos;
        })) << rows[i];
    }
}

}  // namespace
}  // namespace viewring
