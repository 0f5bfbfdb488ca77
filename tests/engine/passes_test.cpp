// Pass search: the day scan, the scan from a given time, the best passes of a day and
// the ephemeris lines.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "satfixture.h"
#include "testhost.h"

namespace viewring {
namespace {

// Minutes since midnight of an "hh:mm" text.
int minutes(const std::string& t) { return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2)); }

// "hh:mm" of an hour and minute.
std::string hourtext(int h, int m) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", h % 100, m % 100);
    return text;
}

struct PassList {
    std::vector<std::string> aos, los;
    std::vector<int> maxel;
    bool operator==(const PassList&) const = default;
};

PassList passlist(const Engine& e) {
    PassList l;
    for (int p = 1; p <= e.passtable.passcount; ++p) {
        l.aos.push_back(e.passtable.aostext[p]);
        l.los.push_back(e.passtable.lostext[p]);
        l.maxel.push_back(e.passtable.maxel[p]);
    }
    return l;
}

// The position and the look angles of two states are the same, bit for bit.
void samelook(const SatState& a, const SatState& b) {
    EXPECT_EQ(a.satx, b.satx);
    EXPECT_EQ(a.elevation, b.elevation);
    EXPECT_EQ(a.azimuth, b.azimuth);
    EXPECT_EQ(a.satlat, b.satlat);
    EXPECT_EQ(a.satlon, b.satlon);
    EXPECT_EQ(a.satrange, b.satrange);
}

// A weather satellite over the default station, on a day just after its epoch.
class WeatherDay : public testing::Test {
protected:
    TestHost host;
    Engine e{host};

    void SetUp() override {
        putstation(e, 52.4, -2, 80);
        putset(e, 1, kWeather);
        e.initsat(1);
        setdate(2018, 1, 22);
    }

    void setdate(int y, int m, int d) {
        e.calctime.lyear = static_cast<int16_t>(y);
        e.calctime.lmonth = static_cast<int16_t>(m);
        e.calctime.lday = static_cast<int16_t>(d);
        e.calctime.calcday = static_cast<int32_t>(e.daynum(y, m, d));
    }

    PassList dayscan() {
        e.passtable.passcount = 0;
        int16_t hour = 0;
        e.daypasses(hour);
        EXPECT_EQ(hour, 24);
        return passlist(e);
    }
};

TEST_F(WeatherDay, DayScanFindsWholePasses) {
    PassList l = dayscan();
    ASSERT_GE(l.aos.size(), 4u);
    int lines = 0;
    for (size_t k = 0; k < l.aos.size(); ++k) {
        int aos = minutes(l.aos[k]), los = minutes(l.los[k]);
        EXPECT_LE(aos, los);
        if (k > 0) {
            EXPECT_GT(aos, minutes(l.los[k - 1]) + 1);  // passes are apart
        }
        EXPECT_GE(l.maxel[k], 1);
        EXPECT_LE(l.maxel[k], 90);
        lines += los - aos + 1;  // one line a minute while visible
    }
    EXPECT_EQ(e.ephtable.ephcount, lines);
    EXPECT_EQ(e.passtable.viscount, lines);
    EXPECT_EQ(e.calctime.curmin, 60);
}

TEST_F(WeatherDay, ScansLeaveTheLastStepsLookAngles) {
    // After a scan satstate holds the look angles of its last step (23:59), all of them.
    auto laststep = [&] {
        Engine fresh(host);
        fresh.observer = e.observer;
        fresh.keptable = e.keptable;
        fresh.initsat(1);
        fresh.calctime.calcday = e.calctime.calcday;
        fresh.calctime.dayfrac = (59.0f / 60.0f + 23.0f) / 24.0f;
        fresh.satpos();
        fresh.lookangles();
        return fresh.satstate;
    };
    auto same = [](const SatState& a, const SatState& b) {
        samelook(a, b);
        EXPECT_EQ(a.rangerate, b.rangerate);
    };
    const SatState expected = laststep();
    const int32_t expected_day = e.calctime.calcday;
    ASSERT_LE(expected.elevation, 0);  // not visible: no ephemeris line rounded its values
    dayscan();
    same(e.satstate, expected);
    e.bestpasses();
    same(e.satstate, expected);
    // A scan from a given time in UT ends on the next day's date, but its last step,
    // and so satstate, is still 23:59 of the scanned day.
    int16_t hour = 20, minute = 0;
    e.passesfrom(hour, minute);
    EXPECT_EQ(e.calctime.calcday, expected_day + 1);
    same(e.satstate, expected);
}

TEST_F(WeatherDay, EquatorCrossingBeforeEachPass) {
    // Each pass records the sub-point longitude of the last step before its AOS whose
    // latitude changed sign to 0 or north, found here by stepping the day minute by
    // minute with the full look angles from a previous latitude of -1.
    dayscan();
    const int32_t day = e.calctime.calcday;
    auto sign = [](double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); };
    std::vector<int> crossings;  // the longitude recorded at each AOS
    double prevlat = -1;
    int crosslon = 0;
    bool visible = false;
    for (int m = 0; m < 24 * 60; ++m) {
        stepto(e, day, m / 60, m % 60);
        const SatState& s = e.satstate;
        if (sign(s.satlat) != sign(prevlat) && s.satlat >= 0) crosslon = static_cast<int>(s.satlon);
        if (s.elevation > 0 && !visible) crossings.push_back(crosslon);
        visible = s.elevation > 0;
        prevlat = s.satlat;
    }
    ASSERT_EQ(static_cast<int>(crossings.size()), e.passtable.passcount);
    std::set<int> distinct;
    for (int p = 1; p <= e.passtable.passcount; ++p) {
        EXPECT_EQ(e.passtable.eqx[p], crossings[p - 1]) << "pass " << p;
        distinct.insert(crossings[p - 1]);
    }
    EXPECT_GE(distinct.size(), 3u);  // the passes follow different turns
}

TEST_F(WeatherDay, ScanFromAGivenTimeInUt) {
    PassList whole = dayscan();
    e.passtable.passcount = 0;
    int16_t hour = 10, minute = 30;
    e.passesfrom(hour, minute);
    PassList later = passlist(e);

    // The passes after 10:30 are the day scan's, and the next day is set for the caller.
    PassList expected;
    for (size_t k = 0; k < whole.aos.size(); ++k) {
        if (minutes(whole.los[k]) < 10 * 60 + 30) continue;
        expected.aos.push_back(whole.aos[k]);
        expected.los.push_back(whole.los[k]);
        expected.maxel.push_back(whole.maxel[k]);
    }
    ASSERT_FALSE(expected.aos.empty());
    if (minutes(expected.aos[0]) < 10 * 60 + 30) {  // in progress at the start time
        expected.aos[0] = "10:30";
        later.maxel[0] = expected.maxel[0] = 0;
    }
    EXPECT_EQ(later, expected);
    EXPECT_EQ(hour, 24);
    EXPECT_EQ(e.calctime.lday, 23);
    EXPECT_EQ(e.calctime.calcday, e.daynum(2018, 1, 23));
}

TEST_F(WeatherDay, ScanFromAGivenTimeInLocalZones) {
    // Either side of UT the scan from local midnight covers the same local day, in the
    // same time texts, as the day scan, and leaves the date alone.
    for (int zone : {13, 6, 22, 0}) {
        e.station.uselocal = 1;
        e.zoneset.zone = static_cast<int16_t>(zone);
        e.zoneset.dst = zone == 6 ? 1 : 0;
        setdate(2018, 1, 22);
        PassList whole = dayscan();
        e.passtable.passcount = 0;
        int16_t hour = 0, minute = 0;
        e.passesfrom(hour, minute);
        SCOPED_TRACE(testing::Message() << "zone " << zone);
        EXPECT_EQ(passlist(e), whole);
        EXPECT_EQ(hour, 24);
        EXPECT_EQ(e.calctime.calcday, e.daynum(2018, 1, 22));
        for (size_t k = 0; k < whole.aos.size(); ++k) {
            EXPECT_GE(minutes(whole.aos[k]), 0);
            EXPECT_LT(minutes(whole.los[k]), 24 * 60);
            if (k > 0) {
                EXPECT_GT(minutes(whole.aos[k]), minutes(whole.los[k - 1]));
            }
        }
    }
}

TEST_F(WeatherDay, PassVisibleAtTheFirstStep) {
    PassList whole = dayscan();
    ASSERT_GE(whole.aos.size(), 2u);
    // Start in the middle of the second pass: it is taken from the start time.
    int mid = (minutes(whole.aos[1]) + minutes(whole.los[1])) / 2;
    int16_t hour = static_cast<int16_t>(mid / 60), minute = static_cast<int16_t>(mid % 60);
    e.passtable.passcount = 90;  // the previous elevation as the scan starts
    e.passtable.maxel.fill(-5);
    const std::string start = e.timetext(hour, minute);
    e.passesfrom(hour, minute);
    EXPECT_EQ(e.passtable.aostext[1], start);
    EXPECT_EQ(e.passtable.lostext[1], whole.los[1]);
    EXPECT_EQ(e.passtable.maxel[1], -5);  // it only falls from there: never above 90
    EXPECT_EQ(e.passtable.maxel[2], whole.maxel[2]);
}

TEST_F(WeatherDay, BestPassesOfTheDay) {
    PassList whole = dayscan();
    e.monthly.bestcount = 4;
    e.monthly.showelev = 1;
    e.monthly.shownscode = 1;
    e.passtable.passcount = 0;
    e.bestpasses();
    int previous = -1;
    int filled = 0;
    for (int j = 1; j <= 4; ++j) {
        const std::string& b = e.monthly.bestpass[j];
        if (b.empty()) continue;
        ++filled;
        ASSERT_EQ(b.size(), 11u) << b;
        EXPECT_TRUE(b[5] == 'N' || b[5] == 'S') << b;
        EXPECT_EQ(b.substr(6, 1), " ");
        EXPECT_EQ(b.substr(9), "\xB0 ");
        EXPECT_GT(minutes(b), previous);
        previous = minutes(b);
        // Each is an AOS of the day scan (same one-minute steps) with its maximum.
        bool found = false;
        for (size_t k = 0; k < whole.aos.size(); ++k)
            found |= whole.aos[k] == b.substr(0, 5) && whole.maxel[k] == std::stoi(b.substr(7, 2));
        EXPECT_TRUE(found) << b;
    }
    EXPECT_EQ(filled, std::min<int>(4, static_cast<int>(whole.aos.size())));
    EXPECT_EQ(e.monthly.bestpass[0], "");
    EXPECT_EQ(e.monthly.bestpass[5], "");
}

TEST(Pickbest, RulesOfTheBestPasses) {
    struct Case {
        const char* what;
        int bestcount;
        std::vector<int> maxel;
        std::vector<int> chosen;  // pass numbers in bestpass 1..
    } cases[] = {
        {"a pass equal to the one after next drops out", 4, {12, 30, 12, 45, 30}, {2, 3, 4, 5}},
        {"six a day drops nothing", 6, {12, 30, 12, 45, 30}, {1, 2, 3, 4, 5}},
        {"threshold ties: the earliest", 4, {20, 50, 35, 50, 10, 40}, {1, 3, 4, 6}},
        {"higher passes after the ties still count", 6, {10, 20, 30, 20, 20, 40, 20, 50},
         {2, 3, 4, 5, 6, 8}},
        {"duplicates dropped to 0 come last", 4, {30, 30, 30, 30, 30}, {1, 2, 4, 5}},
        {"fewer passes than wanted", 4, {7, 9}, {1, 2}},
        {"no pass", 4, {}, {}},
    };
    for (const auto& c : cases) {
        TestHost host;
        Engine e(host);
        e.monthly.bestcount = static_cast<int16_t>(c.bestcount);
        e.monthly.bestpass.fill("old");
        const int n = static_cast<int>(c.maxel.size());
        for (int i = 1; i <= n; ++i) {
            e.passtable.maxel[i] = static_cast<int16_t>(c.maxel[i - 1]);
            e.passtable.aostext[i] = hourtext(i, 0);
        }
        e.pickbest(static_cast<int16_t>(n));
        std::vector<std::string> expected(9);
        for (size_t j = 0; j < c.chosen.size(); ++j)
            expected[j + 1] = hourtext(c.chosen[j], 0);
        EXPECT_EQ(std::vector<std::string>(e.monthly.bestpass.begin(), e.monthly.bestpass.end()),
                  expected)
            << c.what;
    }
}

TEST(Pickbest, ElevationsAppended) {
    TestHost host;
    Engine e(host);
    e.monthly.bestcount = 4;
    e.monthly.showelev = 1;
    const int elevations[] = {12, 30, 12, 45, 30};
    for (int i = 1; i <= 5; ++i) {
        e.passtable.maxel[i] = static_cast<int16_t>(elevations[i - 1]);
        e.passtable.aostext[i] = hourtext(10 + i, 5) + "S";
    }
    e.pickbest(5);
    EXPECT_EQ(e.monthly.bestpass[1], "12:05S 30\xB0 ");
    EXPECT_EQ(e.monthly.bestpass[2], "13:05S 12\xB0 ");
    EXPECT_EQ(e.monthly.bestpass[4], "15:05S 30\xB0 ");
    EXPECT_EQ(e.passtable.aostext[1], "11:05S 00\xB0 ");  // dropped to 0 as a duplicate
}

// A geostationary satellite over longitude 0, seen from the default station all day.
TEST(DayScan, GeostationaryIsOnePassAllDay) {
    TestHost host;
    Engine e(host);
    putstation(e, 52.4, -2, 80);
    TestSet geo{"GEO", 2018, 20.0, 0, 0, 0, 0, 0, e.consts.earthrate / (2 * e.consts.pi)};
    putset(e, 1, geo);
    e.initsat(1);
    geo.ma = static_cast<float>(std::fmod(e.orbit.ghaepoch, 2 * e.consts.pi) * 180 / e.consts.pi);
    putset(e, 1, geo);
    e.initsat(1);
    ASSERT_EQ(e.orbit.stepmin, 14);
    e.calctime.calcday = static_cast<int32_t>(e.daynum(2018, 1, 21));

    struct Case {
        int startelev, maxel;
    } cases[] = {{0, 30}, {99, -5}};
    for (const auto& c : cases) {
        e.passtable.passcount = static_cast<int16_t>(c.startelev);
        e.passtable.maxel.fill(-5);
        e.passtable.viscount = 0;
        int16_t hour = 0;
        e.daypasses(hour);
        EXPECT_EQ(e.passtable.passcount, 1);
        EXPECT_EQ(e.passtable.aostext[1], "00:00");
        EXPECT_EQ(e.passtable.lostext[1], "23:56");
        EXPECT_NEAR(e.passtable.maxel[1], c.maxel, c.maxel > 0 ? 1 : 0);
        EXPECT_EQ(e.ephtable.ephcount, 24 * 5);
        EXPECT_EQ(e.passtable.viscount, 24 * 5);
        EXPECT_EQ(e.passtable.nscode[1], "N");
    }

    // The scan ends on its last step, 23:56, visible: the calculation time and the whole
    // of satstate are that step's, with the phase and the rounded range rate of its line.
    TestHost freshhost;
    Engine fresh(freshhost);
    fresh.observer = e.observer;
    fresh.keptable = e.keptable;
    fresh.initsat(1);
    stepto(fresh, e.calctime.calcday, 23, 56);
    EXPECT_EQ(e.calctime.dayfrac, (56.0f / 60.0f + 23.0f) / 24.0f);  // single precision
    EXPECT_EQ(e.calctime.curmin, 70);
    const SatState& s = e.satstate;
    const SatState& f = fresh.satstate;
    samelook(s, f);
    EXPECT_EQ(s.meananom, Int(f.meananom * 128 / e.consts.pi));
    EXPECT_EQ(s.rangerate, roundoff(f.rangerate * 10) / 10);

    // A day with one pass and four wanted: that pass alone.
    e.monthly.bestcount = 4;
    e.bestpasses();
    EXPECT_EQ(e.monthly.bestpass[1], "00:00");
    EXPECT_EQ(e.monthly.bestpass[2], "");
}

TEST(DayScan, StepGrid) {
    struct Case {
        int object;  // -1 the moon's built-in row, 1 the set below
        TestSet set;
        int step;
    } cases[] = {{-1, kWeather, 383}, {1, {"GPS", 2014, 334.0, 55, 10, 0.01f, 0, 0, 2.1}, 7}};
    for (const auto& c : cases) {
        TestHost host;
        Engine e(host);
        putstation(e, 52.4, -2, 80);
        e.moonkep();
        putset(e, 1, c.set);
        e.initsat(static_cast<int16_t>(c.object));
        ASSERT_EQ(e.orbit.stepmin, c.step);
        e.calctime.calcday = static_cast<int32_t>(e.daynum(2014, 12, 5));
        e.passtable.passcount = 0;
        int16_t hour = 0;
        e.daypasses(hour);
        SCOPED_TRACE(e.orbit.objname);
        ASSERT_GT(e.ephtable.ephcount, 0);
        int previous = -1;
        for (int k = 1; k <= e.ephtable.ephcount; ++k) {
            int m = minutes(e.ephtable.ephline[k].substr(8, 5));
            EXPECT_EQ(m % 60 % c.step, 0) << e.ephtable.ephline[k];
            EXPECT_GT(m, previous);
            previous = m;
        }
    }
}

// An object that rises forty times a day: a station at the earth's centre under a fast
// polar orbit sees it over the northern half of every turn.
TEST(DayScan, TablesNeverOverflow) {
    TestHost host;
    Engine e(host);
    putstation(e, 90, 0, 0);
    e.observer.obsht = -e.consts.earthrad * (1 - e.consts.flat);
    putset(e, 1, {"FAST", 2018, 20.0, 90, 0, 0, 0, 0, 40.0});
    e.initsat(1);
    e.calctime.calcday = static_cast<int32_t>(e.daynum(2018, 1, 20));
    e.passtable.passcount = 0;
    e.passtable.viscount = 0;
    int16_t hour = 0;
    e.daypasses(hour);

    EXPECT_EQ(e.passtable.passcount, 20);
    EXPECT_EQ(e.ephtable.ephcount, 300);
    EXPECT_GT(e.passtable.viscount, 600);
    for (int p = 1; p <= 20; ++p) {
        // Each recorded pass is one half turn of 18 minutes, never stretched by later ones.
        int length = minutes(e.passtable.lostext[p]) - minutes(e.passtable.aostext[p]);
        EXPECT_GE(length, 15) << p;
        EXPECT_LE(length, 18) << p;
    }
    for (int p = 1; p <= 14; ++p) EXPECT_FALSE(e.passtable.nscode[p].empty());
    EXPECT_EQ(e.passtable.aostext[0], "");
    EXPECT_EQ(e.passtable.lostext[0], "");
    EXPECT_FALSE(e.ephtable.ephline[300].empty());

    e.monthly.bestcount = 6;
    e.bestpasses();
    EXPECT_FALSE(e.monthly.bestpass[6].empty());

    // The count of visible steps stops at the top of its 16-bit range.
    e.passtable.viscount = 32700;
    hour = 0;
    e.daypasses(hour);
    EXPECT_EQ(e.passtable.viscount, 32767);
}

TEST(DayScan, NegativeMeanMotionEnds) {
    // A mean motion below 0 gives a step of 0 or less minutes; the scan steps by one.
    for (double mm : {-14.0, -1.0}) {
        TestHost host;
        Engine e(host);
        putstation(e, 52.4, -2, 80);
        putset(e, 1, {"BACKWARDS", 2018, 20.0, 99, 0, 0, 0, 0, mm});
        e.initsat(1);
        EXPECT_LE(e.orbit.stepmin, 0);
        e.calctime.calcday = static_cast<int32_t>(e.daynum(2018, 1, 20));
        int16_t hour = 0;
        e.daypasses(hour);
        EXPECT_EQ(hour, 24);
        EXPECT_EQ(e.calctime.curmin, 60);
    }
}

TEST(Passline, Columns) {
    TestHost host;
    Engine e(host);
    e.calctime.curmin = 5;
    SatState& s = e.satstate;
    auto set = [&](double orbitno, double meananom, double range, double el, double az,
                   double rate, double height, double lat, double lon) {
        s.orbitno = orbitno, s.meananom = meananom, s.satrange = range, s.elevation = el;
        s.azimuth = az, s.rangerate = rate, s.satradius = e.consts.earthrad + height;
        s.satlat = lat, s.satlon = lon;
    };
    struct Case {
        double orbitno, meananom, range, el, az, rate, height, lat, lon;
        const char* line;
    } cases[] = {
        {12345, e.consts.pi, 1234.5, 5, 123, -3.456, 850.4, -51, 10,
         " 12345  10:05    128    1235   5  123  -3.5   850   -51   350"},
        {12345, 0.01, 2999.49, 45, 7, 0.04, 849.5, 0, 0,
         "        10:05      0    2999  45    7   0.0   850     0   360"},
        {1234567, 6.28, 500, 88, 359, -0.06, 870, 81, 359,
         "234567  10:05    255     500  88  359  -0.1   870    81     1"},
        {-3, 1, 10, 1, 0, 7.25, -1.2, -90, 180,
         "    -3  10:05     40      10   1    0   7.3  -1   -90   180"},
    };
    e.ephtable.lastorbit = -99999;
    int row = 1;
    for (const auto& c : cases) {
        set(c.orbitno, c.meananom, c.range, c.el, c.az, c.rate, c.height, c.lat, c.lon);
        e.passline(static_cast<int16_t>(row), 10);
        EXPECT_EQ(e.ephtable.ephline[row], c.line) << row;
        ++row;
    }
    // The phase and the rounded range rate replace their values.
    EXPECT_EQ(s.meananom, 40);
    EXPECT_EQ(s.rangerate, 7.3);
    EXPECT_EQ(e.ephtable.lastorbit, -3);

    // In local time the hour is shown in the zone.
    e.station.uselocal = 1;
    e.zoneset.zone = 12;
    e.passline(300, 10);
    EXPECT_EQ(e.ephtable.ephline[300].substr(0, 13), "        11:05");
    e.passline(301, 10);  // beyond the table: nothing
}

// The weather satellites of the element file over the default station, on the day after
// their epochs.
TEST(RealData, WeatherSatellitesOverTheDefaultStation) {
    TestHost host;
    Engine e(host);
    putstation(e, 52.4, -2, 80);
    e.station.sload = 0;
    e.kepfile = TEST_DATA_DIR "/weather.tle";
    e.readkeps();
    ASSERT_GT(e.keptable.nsats, 5);
    e.calctime.calcday = static_cast<int32_t>(e.daynum(2018, 1, 21));

    int checked = 0;
    for (const char* name : {"NOAA 15", "NOAA 18", "NOAA 19", "METOP-A", "METOP-B"}) {
        int16_t k = 0;
        for (int i = 1; i <= e.keptable.nsats; ++i)
            if (e.keptable.satname[i + 1].rfind(name, 0) == 0) k = static_cast<int16_t>(i);
        if (k == 0) continue;
        SCOPED_TRACE(name);
        ++checked;
        e.quickslots.cursat = k;
        e.initsat(k);
        e.passtable.passcount = 0;
        int16_t hour = 0;
        e.daypasses(hour);
        PassList l = passlist(e);

        EXPECT_GE(l.aos.size(), 4u);
        EXPECT_LE(l.aos.size(), 10u);
        int highest = 0;
        for (size_t p = 0; p < l.aos.size(); ++p) {
            int length = minutes(l.los[p]) - minutes(l.aos[p]);
            bool clipped = l.aos[p] == "00:00" || l.los[p] == "23:59";
            EXPECT_GE(length, clipped ? 0 : 1) << l.aos[p];
            EXPECT_LE(length, 16) << l.aos[p];
            EXPECT_GE(l.maxel[p], 1);
            EXPECT_LE(l.maxel[p], 90);
            highest = std::max(highest, l.maxel[p]);
        }
        EXPECT_GE(highest, 20);

        // The ephemeris lines of the day's highest pass, column by column.
        size_t best = 0;
        for (size_t p = 0; p < l.aos.size(); ++p)
            if (l.maxel[p] == highest) best = p;
        int first = 1;
        for (size_t p = 0; p < best; ++p) first += minutes(l.los[p]) - minutes(l.aos[p]) + 1;
        int count = minutes(l.los[best]) - minutes(l.aos[best]) + 1;
        double lastrate = -99;
        int peak = 0;
        for (int n = first; n < first + count; ++n) {
            const std::string& line = e.ephtable.ephline[n];
            SCOPED_TRACE(line);
            // The orbit number where it changes, else blanks.
            std::string orbitcol = line.substr(0, 8);
            EXPECT_EQ(orbitcol.substr(6), "  ");
            if (orbitcol != "        ") {
                EXPECT_GT(std::stoi(orbitcol), 1000);
            }
            EXPECT_EQ(minutes(line.substr(8, 5)), minutes(l.aos[best]) + (n - first));
            EXPECT_EQ(line.substr(28, 2), "  ");
            EXPECT_EQ(line.substr(43, 2), "  ");
            std::istringstream rest(line.substr(13));
            int phase, range, elev, azim, height, lat, westlon;
            double rate;
            rest >> phase >> range >> elev >> azim >> rate >> height >> lat >> westlon;
            ASSERT_FALSE(rest.fail());
            EXPECT_TRUE(phase >= 0 && phase <= 255);
            EXPECT_TRUE(range >= 800 && range <= 3500) << range;
            EXPECT_TRUE(elev >= 1 && elev <= 90);
            EXPECT_TRUE(azim >= 0 && azim <= 359);
            EXPECT_TRUE(rate > -8 && rate < 8);
            EXPECT_GE(rate, lastrate);  // approaching, then receding
            lastrate = rate;
            EXPECT_TRUE(height >= 780 && height <= 880) << height;
            EXPECT_TRUE(lat >= 20 && lat <= 85) << lat;
            EXPECT_TRUE(westlon >= 290 || westlon <= 70) << westlon;
            peak = std::max(peak, elev);
        }
        EXPECT_EQ(peak, highest);
        EXPECT_NE(e.ephtable.ephline[1].substr(0, 8), "        ");  // the day's first line
        EXPECT_LT(std::stod(e.ephtable.ephline[first].substr(37, 6)), 0);
        EXPECT_GT(lastrate, 0);
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace viewring
