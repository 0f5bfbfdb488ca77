// The timer loop: the minute of the map clock, run modes and carries, the rise and set
// alerts, the station cross, the next-pass caption and the guard against a redraw
// inside a redraw.
#include <QAction>
#include <QRegularExpression>
#include <QTimer>

#include "windowtest.h"

namespace viewring {
namespace {

using Loop = WindowTest;

TEST_F(Loop, TicksInSecondsZeroToThreeAdvanceTheClockOnce) {
    putsample();
    Display& w = start();
    auto& mc = w.engine.mapclock;
    ASSERT_EQ(mc.clockhour * 60 + mc.clockmin, 11 * 60 + 59);
    for (int s = 0; s <= 3; ++s) {
        clock = {2018, 1, 21, 12, 0, s};
        w.timer1_timer();
        EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, 12 * 60) << "second " << s;
    }
    EXPECT_EQ(w.Label2->text(), "12:00:03");
    clock = {2018, 1, 21, 12, 0, 4};
    w.timer1_timer();
    EXPECT_EQ(mc.minlatch, 0);
    clock = {2018, 1, 21, 12, 1, 2};
    w.timer1_timer();
    EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, 12 * 60 + 1);
}

// Started or reset within seconds 0 to 3 of a minute, the map clock shows that minute
// and the ticks of the same seconds do not advance it again.
TEST_F(Loop, AResetInSecondsZeroToThreeCountsAsThatMinutesAdvance) {
    putsample();
    auto& clockat = clock;
    for (int s : {0, 2, 3}) {
        SCOPED_TRACE(s);
        clockat = {2018, 1, 21, 12, 0, s};
        Display& w = start();
        auto& mc = w.engine.mapclock;
        for (int t = s; t <= 3; ++t) {
            clockat.second = t;
            w.timer1_timer();
            EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, 12 * 60);
        }
        clockat = {2018, 1, 21, 12, 5, 1};
        w.Reset_Click();
        clockat.second = 2;
        w.timer1_timer();
        EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, 12 * 60 + 5);
        clockat = {2018, 1, 21, 12, 5, 30};
        w.timer1_timer();
        clockat = {2018, 1, 21, 12, 6, 0};
        w.timer1_timer();
        EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, 12 * 60 + 6);
    }
}

// Where the local date differs from the UT date, the activation's redraw right after
// start-up places the satellites at the map clock's UT date and time, as the ticks do.
TEST_F(Loop, TheFirstRedrawPlacesTheSatellitesAtTheClocksUtDate) {
    struct Case {
        const char* lon;  // station longitude, east positive: gives the zone
        LocalTime local;
        int utday, uthour;
    } cases[] = {
        {"30.", {2018, 1, 21, 1, 0, 30}, 20, 23},   // UT+2 at 01:00 local
        {"-75.", {2018, 1, 20, 21, 0, 30}, 21, 2},  // UT-5 at 21:00 local
    };
    putsample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        putstation("52.4", c.lon);
        clock = c.local;
        Display& w = start();
        auto& e = w.engine;
        ASSERT_EQ(e.mapclock.clockmday, c.utday);
        ASSERT_EQ(e.mapclock.clockhour, c.uthour);
        const int16_t lon = w.plotlon, lat = w.plotlat;
        const int32_t orbit = w.iorbit;
        e.initsat(e.quickslots.cursat);
        e.calctime.calcday = round32(e.daynum(2018, 1, c.utday));
        e.calctime.dayfrac = Engine::dayfracat(c.uthour, 0);
        e.satpos();
        e.lookangles();
        EXPECT_EQ(orbit, round32(e.satstate.orbitno));
        EXPECT_EQ(lon, round16(e.satstate.satlon));
        EXPECT_EQ(lat, round16(e.satstate.satlat));
    }
}

TEST_F(Loop, RunModesStepTheClockWithItsCarries) {
    struct Case {
        int16_t runmode;
        int16_t year, month, day, hour, minute;  // before the tick
        int16_t eyear, emonth, eday, ehour, eminute;
    } cases[] = {
        {4, 2017, 12, 31, 23, 58, 2018, 1, 1, 0, 0},
        {1, 2016, 3, 1, 0, 0, 2016, 2, 29, 23, 59},
        {1, 2017, 5, 1, 0, 0, 2017, 4, 30, 23, 59},
        {4, 2018, 1, 21, 10, 58, 2018, 1, 21, 11, 0},
        {0, 2018, 1, 21, 10, 2, 2018, 1, 21, 9, 59},
        {3, 2018, 1, 21, 10, 2, 2018, 1, 21, 10, 3},
        {2, 2018, 1, 21, 10, 2, 2018, 1, 21, 10, 2},
    };
    putsample();
    Display& w = start();
    auto& mc = w.engine.mapclock;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.runmode << " from " << c.year << "-"
                                        << c.month << "-" << c.day << " " << c.hour << ":" << c.minute);
        mc.clockyear = c.year, mc.clockmonth = c.month, mc.clockmday = c.day;
        mc.clockhour = c.hour, mc.clockmin = c.minute;
        w.engine.showclock();
        w.OnOff_Click(c.runmode);
        w.timer1_timer();
        EXPECT_EQ(mc.clockyear, c.eyear);
        EXPECT_EQ(mc.clockmonth, c.emonth);
        EXPECT_EQ(mc.clockmday, c.eday);
        EXPECT_EQ(mc.clockhour, c.ehour);
        EXPECT_EQ(mc.clockmin, c.eminute);
    }
}

TEST_F(Loop, RealTimeRedrawsOnlyWhenAsked) {
    putsample();
    Display& w = start();
    w.timer1_timer();
    EXPECT_EQ(w.engine.mapopts.drawn, 1);
    w.Map->canvas.Cls();
    QImage clear = w.Map->canvas.image();
    w.timer1_timer();
    EXPECT_EQ(w.Map->canvas.image(), clear);  // nothing changed: no redraw
    w.m_sun_Click();
    w.timer1_timer();
    EXPECT_NE(w.Map->canvas.image(), clear);
}

TEST_F(Loop, AlertsSoundWhenTheCurrentSatelliteRisesOrSets) {
    struct Case {
        int16_t alerton, prevelev;
        double elevation;
        std::vector<std::string> sounds;
    } cases[] = {
        {1, -1, 0, {"open alert.wav", "prev", "play"}},
        {1, -99, 12, {"open alert.wav", "prev", "play"}},
        {1, 1, -1, {"open fin.wav", "prev", "play"}},
        {1, 0, -1, {}},
        {1, 5, 3, {}},
        {2, -1, 5, {}},
        {0, 1, -1, {}},
    };
    putsample();
    Display& w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alerton << ": " << c.prevelev << " -> " << c.elevation);
        sound->log.clear();
        w.engine.mapopts.alerton = c.alerton;
        w.engine.mapopts.prevelev = c.prevelev;
        w.curelev = c.elevation;
        w.mapupdate(w.engine.observer.obslat, w.engine.observer.obslon);
        EXPECT_EQ(sound->log, c.sounds);
        EXPECT_EQ(w.engine.mapopts.prevelev, int16_t(c.elevation));
    }
}

// Start-up sounds no alert of its own: the activation's redraw finds no elevation of
// an earlier redraw. The first tick sounds the rise alert when the current satellite is
// up at the map clock time, and nothing when it is down.
TEST_F(Loop, StartUpSoundsTheRiseAlertOnlyWhenTheSatelliteIsUp) {
    putsample();
    int up = -1, down = -1;  // minutes of 21 January 2018 (UT, the station's zone)
    {
        Engine& e = start().engine;
        e.initsat(e.quickslots.cursat);
        e.calctime.calcday = round32(e.daynum(2018, 1, 21));
        for (int m = 0; m < 1440 && (up < 0 || down < 0); ++m) {
            e.calctime.dayfrac = Engine::dayfracat(m / 60, m % 60);
            e.satpos();
            e.lookangles();
            (e.satstate.elevation >= 0 ? up : down) = m;
        }
        ASSERT_GE(up, 0);
        ASSERT_GE(down, 0);
    }
    const std::vector<std::string> rise = {"open alert.wav", "prev", "play"};
    for (auto [minute, sounds] : {std::pair{down, std::vector<std::string>{}}, {up, rise}}) {
        SCOPED_TRACE(minute);
        clock = {2018, 1, 21, minute / 60, minute % 60, 30};
        start();
        EXPECT_TRUE(sound->log.empty());
        d->timer1_timer();
        EXPECT_EQ(sound->log, sounds);
    }
}

// The alert compares the current satellite's elevations at two redraws: a listing,
// the ephemeris or a list by time between them, each a day scan that ends at 23:59
// with the satellite elsewhere, sounds nothing while the satellite stays up.
TEST_F(Loop, AListingBetweenTwoRedrawsSoundsNoAlert) {
    putsample();
    int up = -1;  // a minute of 21 January 2018 at which the current satellite is up
    {
        Engine& e = start().engine;
        e.initsat(e.quickslots.cursat);
        e.calctime.calcday = round32(e.daynum(2018, 1, 21));
        for (int m = 600; m < 1380 && up < 0; ++m) {
            e.calctime.dayfrac = Engine::dayfracat(m / 60, m % 60);
            e.satpos();
            e.lookangles();
            if (e.satstate.elevation > 3) up = m;
        }
        ASSERT_GE(up, 0);
    }
    for (const char* key : {"F6", "Ctrl+C", "Shift+F6"}) {
        SCOPED_TRACE(key);
        clock = {2018, 1, 21, up / 60, up % 60, 30};
        Display& w = start();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.timer1_timer();  // the rise alert that the activation armed
        sound->log.clear();
        QTest::keySequence(&w, QKeySequence(key));
        for (int tick = 0; tick < 2; ++tick) {
            w.engine.mapopts.drawn = 0;
            w.timer1_timer();
        }
        EXPECT_TRUE(sound->log.empty()) << sound->log.front();
    }
}

TEST_F(Loop, TheStationCrossAndNameStandAtTheStation) {
    struct Case {
        int mposn, x;
    } cases[] = {{0, 425}, {1, 0}};
    const QRgb yellow = qRgb(255, 255, 0);
    putsample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mposn);
        putstation("0", "0", c.mposn);
        Display& w = start();
        w.engine.mapopts.showcover = 0;
        w.Map->canvas.Cls();
        w.mapupdate(w.engine.observer.obslat, w.engine.observer.obslon);
        const Canvas& m = w.Map->canvas;
        for (auto [dx, dy] : {std::pair{0, 0}, {5, 0}, {0, -5}, {0, 5}})
            EXPECT_EQ(m.pixel(c.x + dx, 291 + dy), yellow) << dx << "," << dy;
        if (c.x >= 5) {
            EXPECT_EQ(m.pixel(c.x - 5, 291), yellow);
        }
        EXPECT_EQ(w.snamex->geometry(), QRect(c.x + 8, 285, 72, w.snamex->height()));
        EXPECT_EQ(w.snamex->text(), "Birmingham");
    }
}

TEST_F(Loop, ReadoutsShowThePreviousRedrawsValues) {
    putsample();
    Display& w = start();
    w.plotlat = -5, w.plotlon = 10, w.ielev = -3, w.iazim = 270, w.irange = 1234, w.iorbit = 4567;
    w.mapupdate(w.engine.observer.obslat, w.engine.observer.obslon);
    int16_t cursat = w.engine.quickslots.cursat;
    const std::string expected[] = {w.engine.keptable.satname[cursat + 1], "4567",
                                    w.engine.keptable.satdesig[cursat + 1], "-5\xB0", " 350\xB0 W",
                                    "-3\xB0", " 270\xB0", " 1234 km"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Labelx[i]->text(), QString::fromLatin1(expected[i])) << i;
}

// The caption names the first pass from now on: the satellite is above the horizon at
// its AOS and LOS steps, and below at the steps before and after (unless it was up at
// the start already).
TEST_F(Loop, TheNextPassCaptionNamesTheNextRise) {
    putsample();
    clock = {2018, 1, 21, 12, 0, 30};
    Display& w = start();
    w.timer1_timer();
    QString caption = w.next_aos->text();
    int16_t cursat = w.engine.quickslots.cursat;
    QString name = QString::fromLatin1(w.engine.keptable.satname[cursat + 1]).replace("&", "&&");
    QRegularExpression form("^Next " + QRegularExpression::escape(name) +
                            " pass from (\\d\\d):(\\d\\d) to (\\d\\d):(\\d\\d)   \\(UT\\) $");
    auto match = form.match(caption);
    ASSERT_TRUE(match.hasMatch()) << caption.toStdString();
    int aos = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    int los = match.captured(3).toInt() * 60 + match.captured(4).toInt();
    EXPECT_GE(aos, 12 * 60);
    EXPECT_GE(los, aos);

    Engine& e = w.engine;
    e.initsat(cursat);
    int step = e.orbit.stepmin;
    e.calctime.calcday = round32(e.daynum(2018, 1, 21));
    auto elevation = [&](int minute) {
        e.calctime.dayfrac = float(minute / 1440.0);
        e.satpos();
        e.lookangles();
        return e.satstate.elevation;
    };
    EXPECT_GT(elevation(aos), 0);
    if (aos > 12 * 60) {
        EXPECT_LE(elevation(aos - step), 0);
    }
    EXPECT_GT(elevation(los), 0);
    EXPECT_LE(elevation(los + step), 0);
}

// With the tables in UT at a station ten hours east of Greenwich, 14:00 on the
// computer's clock is 04:00 UT: the search starts there, not ten hours later, and the
// calculation day is the UT date of the chosen pass.
TEST_F(Loop, TheNextPassCaptionInUtStartsAtThePresentUtTime) {
    putsample();
    putstation("-33.9", "151.2");
    clock = {2018, 1, 21, 14, 0, 30};
    Display& w = start();
    ASSERT_EQ(w.engine.station.uselocal, 0);
    ASSERT_EQ(w.engine.zoneset.zone, 21);
    std::string text = w.nextpass();
    ASSERT_EQ(text.size(), 22u) << text;
    int aos = std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
    EXPECT_GE(aos, 4 * 60) << text;
    EXPECT_LT(aos, 14 * 60) << text;
    EXPECT_EQ(w.engine.calctime.calcday, round32(w.engine.daynum(2018, 1, 21)));
}

TEST_F(Loop, TheNextPassCaptionOfASatelliteThatNeverRises) {
    // A satellite in a low equatorial orbit is never seen from latitude 80.
    std::string set = "NOAA LOW\r\n"
                      "1 28654U 05018A   18020.89302268  .00000066  00000-0  60937-4 0  9995\r\n"
                      "2 28654   5.0000 345.8453 0014215 106.5234 253.7496 14.12240733658541\r\n";
    put("Default.kep", set);
    putstation("80", "0", 0, 1, "1 0 0 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    double elevation = w.engine.satstate.elevation;
    EXPECT_EQ(w.nextpass(), " to    (UT) ");
    EXPECT_EQ(w.engine.satstate.elevation, elevation);
    w.timer1_timer();
    EXPECT_EQ(w.next_aos->text(), "Next NOAA LOW pass from  to    (UT) ");
}

TEST_F(Loop, ATickInsideARedrawIsDropped) {
    putsample();
    Display& w = start();
    w.OnOff_Click(3);
    auto& mc = w.engine.mapclock;
    int before = mc.clockhour * 60 + mc.clockmin;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        w.timer1_timer();
    });
    w.timer1_timer();
    EXPECT_TRUE(ran);  // it came during the redraw's yield
    EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, before + 1);
}

TEST_F(Loop, RunModeButtonsAndResetCloseTheOverlays) {
    putsample();
    Display& w = start();
    w.KepList->show();
    w.DialogFrame->show();
    w.onoff[0]->click();
    EXPECT_EQ(w.engine.mapopts.runmode, 0);
    EXPECT_FALSE(w.KepList->isVisibleTo(&w));
    EXPECT_FALSE(w.DialogFrame->isVisibleTo(&w));
    w.engine.mapopts.drawn = 1;
    w.Reset_Click();
    EXPECT_EQ(w.engine.mapopts.runmode, 2);
    EXPECT_TRUE(w.onoff[2]->isChecked());
    EXPECT_EQ(w.engine.mapopts.drawn, 0);
}

}  // namespace
}  // namespace viewring
