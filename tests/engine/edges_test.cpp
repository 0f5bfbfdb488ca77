// Orbits at the edges of the model, loaded through the element-file loader: circular
// and nearly parabolic orbits, half a revolution and seventeen revolutions a day, a
// geostationary and a decaying set, epochs in 1956, 1957 and 2000. No value that is not
// a number reaches a position, a look angle, a pass table, an ephemeris line, a best
// pass or a map pixel, and every scan ends in bounded time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "tempdir.h"
#include "testhost.h"

namespace viewring {
namespace {

// Whether a text holds a number the formatter could not write ("NaN", "Inf", "nan").
bool notanumber(const std::string& s) {
    const std::string u = upper(s);
    return u.find("NAN") != std::string::npos || u.find("INF") != std::string::npos;
}

struct Edges : ::testing::Test {
    TempDir dir;
    TestHost host;
    Engine e{host};
    Edges() {
        e.cfgfile = dir.file("Viewrng.cfg");
        e.initconst();
        e.makezonenames();
        e.station.sload = 1;  // the geostationary set is no weather satellite
        e.kepfile = TEST_DATA_DIR "/edges.tle";
        e.readkeps();
    }

    // The satellite's position and look angles at a time are all numbers in their ranges.
    void expectposition(int32_t day, int hour) {
        e.calctime.calcday = day;
        e.calctime.dayfrac = Engine::dayfracat(hour, 0);
        e.satpos();
        e.lookangles();
        const SatState& s = e.satstate;
        for (double v : {s.tsince, s.meananom, s.orbitno, s.satradius, s.satx, s.saty, s.satz,
                         s.velx, s.vely, s.velz, s.satrange, s.rangerate, s.gha})
            EXPECT_TRUE(std::isfinite(v)) << "day " << day << " hour " << hour;
        EXPECT_GE(s.elevation, -90);
        EXPECT_LE(s.elevation, 90);
        EXPECT_GE(s.azimuth, 0);
        EXPECT_LE(s.azimuth, 359);
        EXPECT_GE(s.satlat, -90);
        EXPECT_LE(s.satlat, 90);
        EXPECT_GE(s.satlon, 0);
        EXPECT_LE(s.satlon, 359);
        const std::optional<double> x = e.mapx(round16(s.satlon));
        if (x) {
            EXPECT_TRUE(std::isfinite(*x));
        }
        EXPECT_TRUE(std::isfinite(Engine::mapy(round16(s.satlat))));
    }

    // The day's pass table, ephemeris lines, passes from noon and best passes.
    void expectlistings(int32_t day) {
        e.calctime.calcday = day;
        int16_t hour = 0;
        e.daypasses(hour);
        const PassTable& t = e.passtable;
        for (int p = 1; p <= t.passcount; ++p) {
            EXPECT_EQ(t.aostext[p].size(), 5u) << t.aostext[p];
            EXPECT_EQ(t.lostext[p].size(), 5u) << t.lostext[p];
            EXPECT_GE(t.maxel[p], 0);
            EXPECT_LE(t.maxel[p], 90);
        }
        for (int l = 1; l <= e.ephtable.ephcount; ++l)
            EXPECT_FALSE(notanumber(e.ephtable.ephline[l])) << e.ephtable.ephline[l];
        hour = 12;
        int16_t minute = 0;
        e.passesfrom(hour, minute);
        e.calctime.calcday = day;
        for (int p = 1; p <= t.passcount; ++p) EXPECT_FALSE(notanumber(t.aostext[p]));
        e.monthly.showelev = 1;
        e.monthly.shownscode = 1;
        e.bestpasses();
        for (const std::string& b : e.monthly.bestpass) EXPECT_FALSE(notanumber(b)) << b;
    }
};

TEST_F(Edges, EveryEdgeSetLoadsAndStaysANumberEverywhere) {
    const KepTable& k = e.keptable;
    ASSERT_EQ(k.nsats, 9);
    const struct {
        const char* name;
        int year;
        double ecc, mm;
    } sets[] = {
        {"NOAA CIRCULAR", 2018, 0, 14.23358604},  {"NOAA ECCENTRIC", 2018, 0.99, 2},
        {"NOAA SLOW", 2018, 0.001, 0.5},          {"NOAA FAST", 2018, 0.0001, 17},
        {"METEOSAT GEO", 2018, 0.0002, 1.00273791}, {"NOAA DECAYED", 2018, 0.001, 16.4},
        {"NOAA 1956", 1956, 0.0012616, 14.23358604}, {"NOAA 1957", 1957, 0.052, 15},
        {"NOAA 2000", 2000, 0.0012616, 14.23358604},
    };
    const int32_t today = round32(e.daynum(2018, 1, 20));
    for (int16_t n = 1; n <= k.nsats; ++n) {
        const auto& want = sets[n - 1];
        SCOPED_TRACE(want.name);
        ASSERT_EQ(k.satname[n + 1], want.name);
        EXPECT_EQ(k.satyear[n + 1], want.year);
        EXPECT_FLOAT_EQ(k.satecc[n + 1], static_cast<float>(want.ecc));
        EXPECT_DOUBLE_EQ(k.satmm[n + 1], want.mm);

        const auto start = std::chrono::steady_clock::now();
        e.quickslots.cursat = n;
        e.initsat(n);
        EXPECT_GE(e.orbit.stepmin, 1);
        EXPECT_TRUE(std::isfinite(e.orbit.a0) && std::isfinite(e.orbit.b0));
        const int32_t epoch = round32(e.orbit.epdaynum);
        // At the epoch, a day later, today and ten years on.
        for (int32_t day : {epoch, epoch + 1, today, today + 3652}) {
            for (int hour : {0, 6, 12, 18}) expectposition(day, hour);
            expectlistings(day);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 10) << "the scans of one set took " << seconds << " s";
    }
}

// The epoch's two-digit year decides the century against the present year: 56 and 57
// lie in the past century, 00 in this one, also while the present year is 2056.
TEST_F(Edges, EpochYearsAtTheCenturyRule) {
    host.clock = {2056, 6, 1, 12, 0, 0};
    e.initconst();
    e.station.sload = 1;
    e.readkeps();
    EXPECT_EQ(e.keptable.satyear[8], 2056);
    EXPECT_EQ(e.keptable.satyear[9], 1957);
    EXPECT_EQ(e.keptable.satyear[10], 2000);
    EXPECT_DOUBLE_EQ(e.keptable.satday[10], 1.5);  // the blank in column 21 read as 0
}

// A station file may hold any 16-bit numbers. Taken as a multiplier of the zone offset, a
// uselocal of 32767 or -32768 with the zone and daylight saving at their limits put the
// start of the listed day up to two thousand million hours away: the product overflowed,
// and the search from a given time scanned for hours to come back to the day. Only 1
// means local times; the scans run their one day in bounded time (the sanitizer build
// checks their arithmetic) and fill no more than their tables.
TEST_F(Edges, StationNumbersAtTheir16BitLimits) {
    e.quickslots.cursat = 1;
    e.initsat(1);
    e.calctime.calcday = round32(e.daynum(2018, 1, 20));
    const auto start = std::chrono::steady_clock::now();
    for (int16_t uselocal : {int16_t(1), int16_t(2), int16_t(32767), int16_t(-32768)}) {
        for (int16_t limit : {int16_t(-32768), int16_t(32767)}) {
            e.station.uselocal = uselocal;
            e.zoneset.zone = limit;
            e.zoneset.dst = limit;
            int16_t hour = 0, minute = 0;
            e.daypasses(hour);
            EXPECT_LE(e.passtable.passcount, 20);
            EXPECT_LE(e.ephtable.ephcount, 300);
            hour = 23;
            e.passesfrom(hour, minute);
            e.bestpasses();
            EXPECT_LE(e.passtable.passcount, 20);
        }
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10);
}

}  // namespace
}  // namespace viewring
