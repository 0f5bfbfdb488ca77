// The time bar: the six spinners with their carries, the search for the previous and
// next rise of the current satellite, and the UT/LOCAL switch.
#include <chrono>

#include "windowtest.h"

namespace viewring {
namespace {

struct Clock {
    int year, month, day, hour, minute;
    bool operator==(const Clock&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Clock& c) {
    return o << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
}

// A minute later or earlier by plain date arithmetic.
Clock addminutes(Clock c, int minutes) {
    LocalTime t{c.year, c.month, c.day, c.hour, c.minute, 0};
    int m = t.hour * 60 + t.minute + minutes;
    int days = m >= 0 ? m / 1440 : -((1439 - m) / 1440);
    m -= days * 1440;
    t = adddays(t, days);
    return {t.year, t.month, t.day, m / 60, m % 60};
}

class TimeBar : public WindowTest {
protected:
    Display& startsample() {
        putsample();
        putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
        return start();
    }
    void set(const Clock& c) {
        auto& mc = d->engine.mapclock;
        mc.clockyear = int16_t(c.year);
        mc.clockmonth = int16_t(c.month);
        mc.clockmday = int16_t(c.day);
        mc.clockhour = int16_t(c.hour);
        mc.clockmin = int16_t(c.minute);
        mc.clockday = round32(d->engine.daynum(c.year, c.month, c.day));
        d->engine.mapopts.drawn = 1;
    }
    Clock now() {
        const auto& mc = d->engine.mapclock;
        return {mc.clockyear, mc.clockmonth, mc.clockmday, mc.clockhour, mc.clockmin};
    }
    // The current satellite's floored elevation at a UT minute, worked out on its own.
    double elevation(const Clock& c) {
        Engine& e = d->engine;
        e.initsat(e.quickslots.cursat);
        e.calctime.calcday = round32(e.daynum(c.year, c.month, c.day));
        e.calctime.dayfrac = Engine::dayfracat(c.hour, c.minute);
        e.satpos();
        e.lookangles();
        return e.satstate.elevation;
    }
    // The first minute from c on (step +1 or -1) at which the satellite's elevation is
    // positive (up) or negative (down).
    Clock walk(Clock c, int step, bool up) {
        for (int n = 0; n < 3 * 1440; ++n, c = addminutes(c, step)) {
            double el = elevation(c);
            if (up ? el > 0 : el < 0) return c;
        }
        ADD_FAILURE() << "no change within three days";
        return c;
    }
    // The next (step +1) or previous (step -1) AOS by a walk of its own: going forward,
    // the first minute above the horizon after one at or below it; going back, the first
    // minute below it after one at or above it.
    Clock aos(Clock c, int step) {
        double prev = elevation(c);
        for (int n = 0; n < 3 * 1440; ++n) {
            c = addminutes(c, step);
            double el = elevation(c);
            if (step > 0 ? el > 0 && prev <= 0 : el < 0 && prev >= 0) return c;
            prev = el;
        }
        ADD_FAILURE() << "no AOS within three days";
        return c;
    }
    // Sets the clock as the map shows it after a redraw: the current satellite's
    // elevation at the clock's minute left in the engine.
    void settled(const Clock& c) {
        elevation(c);
        set(c);
    }
};

TEST_F(TimeBar, SpinnersStepTheClockAndLandOnRealDates) {
    Display& w = startsample();
    struct Case {
        const char* what;
        int index;
        int step;
        double meanmotion;  // of the current satellite, for the orbit spinner
        Clock from, to;
    } cases[] = {
        {"minute down at the year's first minute", 4, -1, 0, {2019, 1, 1, 0, 0}, {2018, 12, 31, 23, 59}},
        {"minute up at the year's last minute", 4, 1, 0, {2018, 12, 31, 23, 59}, {2019, 1, 1, 0, 0}},
        {"hour down at midnight", 3, -1, 0, {2019, 3, 1, 0, 30}, {2019, 2, 28, 23, 30}},
        {"day up at 31 December", 2, 1, 0, {2019, 12, 31, 10, 0}, {2020, 1, 1, 10, 0}},
        {"day down on the 1st", 2, -1, 0, {2020, 3, 1, 10, 0}, {2020, 2, 29, 10, 0}},
        {"month down at 31 March", 1, -1, 0, {2019, 3, 31, 10, 0}, {2019, 3, 3, 10, 0}},
        {"month down at 31 March of a leap year", 1, -1, 0, {2020, 3, 31, 10, 0}, {2020, 3, 2, 10, 0}},
        {"month up in December", 1, 1, 0, {2019, 12, 15, 10, 0}, {2020, 1, 15, 10, 0}},
        {"month down in January", 1, -1, 0, {2019, 1, 15, 10, 0}, {2018, 12, 15, 10, 0}},
        {"year up at 29 February", 0, 1, 0, {2020, 2, 29, 10, 0}, {2021, 3, 1, 10, 0}},
        {"orbit of 12.4 a day: 1 h 56 min", 5, 1, 12.4, {2019, 5, 5, 10, 0}, {2019, 5, 5, 11, 56}},
        {"orbit of 16.0 a day: 1 h 30 min", 5, 1, 16.0, {2019, 5, 5, 10, 0}, {2019, 5, 5, 11, 30}},
        {"orbit of 14.23 a day back over midnight", 5, -1, 14.23, {2019, 1, 1, 0, 10}, {2018, 12, 31, 22, 29}},
        {"orbit of 0.5 a day: two whole days", 5, 1, 0.5, {2019, 2, 27, 10, 0}, {2019, 3, 1, 10, 0}},
        {"orbit of 0.9 a day: 26 h 40 min into the year", 5, 1, 0.9, {2019, 12, 31, 23, 30}, {2020, 1, 2, 2, 10}},
        {"orbit of 0.9 a day back", 5, -1, 0.9, {2020, 1, 2, 2, 10}, {2019, 12, 31, 23, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.engine.keptable.satmm[w.engine.quickslots.cursat + 1] = c.meanmotion;
        set(c.from);
        if (c.step > 0) w.spin1_UpClick(int16_t(c.index));
        else w.spin1_DownClick(int16_t(c.index));
        EXPECT_EQ(now(), c.to);
        EXPECT_EQ(w.engine.mapclock.clockday, round32(w.engine.daynum(c.to.year, c.to.month, c.to.day)));
        EXPECT_EQ(w.engine.mapopts.drawn, 0);
        EXPECT_EQ(w.Ep[4]->text().toInt(), c.to.minute);  // shown at once
    }
}

TEST_F(TimeBar, TheOrbitSpinnerWithoutAMeanMotionDoesNothing) {
    Display& w = startsample();
    w.engine.keptable.satmm[w.engine.quickslots.cursat + 1] = 0;
    set({2019, 5, 5, 10, 0});
    w.spin1_UpClick(5);
    w.spin1_DownClick(5);
    EXPECT_EQ(now(), (Clock{2019, 5, 5, 10, 0}));
    EXPECT_EQ(w.engine.mapopts.drawn, 1);
}

TEST_F(TimeBar, NextAndPreviousAosLandOnTheRiseOfTheCurrentSatellite) {
    Display& w = startsample();
    // A minute inside a pass of the current satellite.
    Clock up = walk({2018, 1, 21, 12, 0}, 1, true);
    Clock down = walk(up, 1, false);
    Clock inside = addminutes(up, 1);
    ASSERT_GT(elevation(inside), 0);

    struct Case {
        const char* what;
        Clock from;
        int index;
    } cases[] = {
        {"next from inside a pass", inside, 1},
        {"previous from inside a pass", inside, 0},
        {"next from below the horizon", down, 1},
        {"previous from 00:00 on the 1st", {2018, 2, 1, 0, 0}, 0},
        {"next from 23:59 on the last day of the year", {2017, 12, 31, 23, 59}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settled(c.from);
        w.engine.mapopts.prevelev = 5;
        w.getaos_Click(int16_t(c.index));
        Clock expect = aos(c.from, c.index == 1 ? 1 : -1);
        EXPECT_EQ(now(), expect);
        EXPECT_EQ(w.engine.mapopts.prevelev, -99);
        EXPECT_EQ(w.engine.mapopts.drawn, 0);
        EXPECT_EQ(w.engine.calctime.calcday, round32(w.engine.daynum(expect.year, expect.month, expect.day)));
        if (c.index == 1) EXPECT_GT(elevation(expect), 0);
        else EXPECT_LT(elevation(expect), 0);
        EXPECT_EQ(w.plotlat, round16(w.engine.satstate.satlat));
        EXPECT_EQ(w.plotlon, round16(w.engine.satstate.satlon));
    }
}

TEST_F(TimeBar, TheAosSearchFollowsTheCurrentSatelliteWhateverWasComputedLast) {
    // A satellite made current from the satellite list, with the sun the object loaded
    // last and the calculation day on another date: the search is still for the
    // current satellite from the clock's own minute.
    Display& w = startsample();
    Clock from{2018, 1, 21, 12, 0};
    w.engine.quickslots.cursat = 2;
    Clock expect = aos(from, 1);
    w.engine.initsat(0);
    w.engine.satpos();
    w.engine.calctime.calcday += 1;
    w.engine.satstate.elevation = -5;
    set(from);
    w.getaos_Click(1);
    EXPECT_EQ(now(), expect);
}

TEST_F(TimeBar, ASatelliteThatNeverRisesLeavesTheClockWhereItWas) {
    Display& w = startsample();
    // An equatorial orbit a few hundred km up never rises at 52 degrees north.
    int slot = w.engine.quickslots.cursat + 1;
    w.engine.keptable.satincl[slot] = 0;
    w.engine.initsat(w.engine.quickslots.cursat);
    Clock from{2018, 1, 21, 12, 0};
    set(from);
    w.engine.mapopts.prevelev = -7;
    const auto calctime = w.engine.calctime;
    for (int16_t index : {1, 0}) {
        auto t0 = std::chrono::steady_clock::now();
        w.getaos_Click(index);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
        EXPECT_EQ(now(), from);
        EXPECT_EQ(w.engine.mapclock.clockday, round32(w.engine.daynum(2018, 1, 21)));
        EXPECT_EQ(w.engine.calctime.calcday, calctime.calcday);
        EXPECT_EQ(w.engine.mapopts.prevelev, -7);
    }
}

TEST_F(TimeBar, TheUtLabelSwitchesToLocalAndBack) {
    Display& w = startsample();
    w.Epoch_n_Click(6);
    EXPECT_EQ(w.Epoch_n[6]->text(), "LOCAL");
    EXPECT_EQ(w.engine.mapopts.localbar, 1);
    w.Epoch_n_Click(6);
    EXPECT_EQ(w.Epoch_n[6]->text(), "UT/GMT");
    EXPECT_EQ(w.engine.mapopts.localbar, 0);
    w.Epoch_n_Click(3);
    EXPECT_EQ(w.Epoch_n[6]->text(), "UT/GMT");
    EXPECT_EQ(w.engine.mapopts.localbar, 0);
}

}  // namespace
}  // namespace viewring
