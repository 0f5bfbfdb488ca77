// The orbit model: loading a set, propagation, and the look angles from the station.
#include <gtest/gtest.h>

#include <cmath>

#include "satfixture.h"
#include "testhost.h"

namespace viewring {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(Initsat, StepAndSemiMajorAxis) {
    struct Case {
        const char* what;
        int object;  // -1 the moon, 0 the sun (built-in rows), 1 a satellite of mean motion mm
        double mm;
        int stepmin;
        double a0, tolerance;  // km
    } cases[] = {
        {"above 14 a day", 1, 14.2, 1, 7203.5, 1},
        {"exactly 14 a day", 1, 14.0, 2, 7271.9, 1},
        {"13.5 a day", 1, 13.5, 2, 7450.4, 1},
        {"one a day", 1, 1.0, 15, 42241, 1},
        {"the moon", -1, 0, 383, 383200, 200},
        {"the sun", 0, 0, 5114, 2.16e6, 0.01e6},
    };
    for (const auto& c : cases) {
        TestHost host;
        Engine e(host);
        e.moonkep();
        e.sunkep();
        TestSet t = kWeather;
        t.mm = c.mm;
        t.ecc = 0;
        putset(e, 1, t);
        e.initsat(static_cast<int16_t>(c.object));
        EXPECT_EQ(e.orbit.stepmin, c.stepmin) << c.what;
        EXPECT_NEAR(e.orbit.a0, c.a0, c.tolerance) << c.what;
    }
}

TEST(Initsat, SingleValuesKeptAndConverted) {
    TestHost host;
    Engine e(host);
    putset(e, 1, kWeather);
    e.initsat(1);
    EXPECT_EQ(e.orbit.objname, "NOAA 18");
    EXPECT_EQ(e.orbit.ecc, 0.0014f);
    // The single value 99.1 converted in double precision, not the decimal 99.1.
    EXPECT_EQ(e.orbit.incl, static_cast<double>(99.1f) * e.consts.pi / 180);
    EXPECT_EQ(e.orbit.epdaynum, e.daynum(2018, 1, 0) + 20);
    EXPECT_DOUBLE_EQ(e.orbit.epday, 0.5);
    EXPECT_DOUBLE_EQ(e.orbit.refdays, 0.5 + (e.daynum(2018, 1, 20) - 726482));
}

TEST(Initsat, FaultsStopTheLoadWhereTheyOccur) {
    TestHost host;
    Engine e(host);
    putset(e, 1, kWeather);
    e.initsat(1);
    const Orbit loaded = e.orbit;

    // Mean motion 0, or one whose step leaves 16 bits: the element values change,
    // everything derived from the mean motion stays the previous object's.
    for (double mm : {0.0, 0.0004}) {
        TestSet t = kWeather;
        t.name = "BROKEN";
        t.mm = mm;
        putset(e, 2, t);
        e.initsat(2);
        EXPECT_EQ(e.orbit.objname, "BROKEN");
        EXPECT_EQ(e.orbit.mmotion, mm);
        EXPECT_EQ(e.orbit.stepmin, loaded.stepmin);
        EXPECT_EQ(e.orbit.a0, loaded.a0);
        EXPECT_EQ(e.orbit.ghaepoch, loaded.ghaepoch);
    }

    // An index outside the table loads nothing.
    e.initsat(1);
    for (int n : {-2, 501, 32767, -32768}) {
        e.initsat(static_cast<int16_t>(n));
        EXPECT_EQ(e.orbit.objname, "NOAA 18");
        EXPECT_EQ(e.orbit.a0, loaded.a0);
    }
}

TEST(AngleFunctions, LimitsAndQuadrants) {
    EXPECT_DOUBLE_EQ(Engine::arcsin(1), kPi / 2);
    EXPECT_DOUBLE_EQ(Engine::arcsin(-1), -kPi / 2);
    EXPECT_DOUBLE_EQ(Engine::arccos(1), 0);
    EXPECT_DOUBLE_EQ(Engine::arccos(-1), kPi);
    EXPECT_DOUBLE_EQ(Engine::arccos(0), kPi / 2);
    EXPECT_DOUBLE_EQ(Engine::arcsin(1 + 2e-16), kPi / 2);  // a rounding step past 1

    struct Case {
        double y, x, angle;
    } cases[] = {
        {0, 0, 0},           {1, 0, kPi / 2},          {-1, 0, 3 * kPi / 2},
        {0, -1, kPi},        {1, 1, kPi / 4},          {-1, -1, 5 * kPi / 4},
        {-1e-9, 1, 2 * kPi - 1e-9}, {-1e-300, 1, 0},
    };
    for (const auto& c : cases) {
        double a = Engine::atn2(c.y, c.x);
        EXPECT_NEAR(a, c.angle, 1e-15) << c.y << "," << c.x;
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 2 * kPi);
    }

    TestHost host;
    Engine e(host);
    EXPECT_EQ(e.consts.pi, kPi);
    EXPECT_EQ(Engine::intdeg(e.torad(-0.2)), -1);
    EXPECT_EQ(Engine::intdeg(e.torad(51.9)), 51);
    EXPECT_EQ(Engine::intdeg(e.consts.pi), 180);
    EXPECT_EQ(roundoff(2.5), 3);
    EXPECT_EQ(roundoff(-2.5), -2);
}

// A station on the equator at longitude 0 and an object placed at a given elevation
// and azimuth from it.
class LookFixture : public testing::Test {
protected:
    TestHost host;
    Engine e{host};

    void SetUp() override {
        putstation(e, 0, 0, 0);
        putset(e, 1, kWeather);
        e.initsat(1);
    }

    void place(double eldeg, double azdeg, double dist) {
        const Observer& o = e.observer;
        double el = eldeg * kPi / 180, az = azdeg * kPi / 180;
        double u = std::sin(el), n = std::cos(el) * std::cos(az), east = std::cos(el) * std::sin(az);
        SatState& s = e.satstate;
        s.satx = o.obsx + dist * (u * o.upx + n * o.northx + east * o.eastx);
        s.saty = o.obsy + dist * (u * o.upy + n * o.northy + east * o.easty);
        s.satz = o.obsz + dist * (u * o.upz + n * o.northz + east * o.eastz);
        s.satradius = std::sqrt(s.satx * s.satx + s.saty * s.saty + s.satz * s.satz);
        s.velx = s.vely = s.velz = 0;
    }
};

TEST_F(LookFixture, FlooredElevationAndAzimuth) {
    struct Case {
        double el, az;
        int elevation, azimuth;
    } cases[] = {
        {0.5, 10.5, 0, 10},   {-0.5, 200.5, -1, 200}, {1.2, 90.5, 1, 90},
        {45.5, 359.5, 45, 359}, {-30.2, 180.2, -31, 180}, {89.99, 0.3, 89, 0},
    };
    for (const auto& c : cases) {
        place(c.el, c.az, 1500);
        e.lookangles();
        EXPECT_EQ(e.satstate.elevation, c.elevation) << c.el << " " << c.az;
        EXPECT_EQ(e.satstate.azimuth, c.azimuth) << c.el << " " << c.az;
        EXPECT_NEAR(e.satstate.satrange, 1500, 1e-6);
    }

    place(90, 0, 1000);  // straight overhead
    e.lookangles();
    EXPECT_GE(e.satstate.elevation, 89);
    EXPECT_LE(e.satstate.elevation, 90);
    EXPECT_GE(e.satstate.azimuth, 0);
    EXPECT_LE(e.satstate.azimuth, 359);
}

TEST_F(LookFixture, SubPoint) {
    struct Case {
        double x, y, z;
        int lon, lat;
    } cases[] = {
        {7000, -0.01, 0, 359, 0},  {7000, 0.01, 0, 0, 0},     {0, -7000, 0, 270, 0},
        {-7000, 0, -1, 180, -1},   {0, 0, 7000, 0, 90},       {1, 0, -7000, 0, -90},
        {5000, 5000, 5000, 45, 35},
    };
    for (const auto& c : cases) {
        SatState& s = e.satstate;
        s.satx = c.x, s.saty = c.y, s.satz = c.z;
        s.satradius = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        e.lookangles();
        EXPECT_EQ(s.satlon, c.lon) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(s.satlat, c.lat) << c.x << "," << c.y << "," << c.z;
    }
}

TEST_F(LookFixture, NothingChangesWithoutACurrentSatellite) {
    struct Case {
        int cursat, nsats;
    } cases[] = {{0, 5}, {6, 5}, {1, 0}, {-1, 3}};
    for (const auto& c : cases) {
        place(30.5, 120.5, 2000);
        e.satstate.elevation = -77;
        e.satstate.azimuth = -78;
        e.satstate.satlon = -79;
        e.satstate.satrange = -80;
        e.quickslots.cursat = static_cast<int16_t>(c.cursat);
        e.keptable.nsats = static_cast<int16_t>(c.nsats);
        e.lookangles();
        EXPECT_EQ(e.satstate.elevation, -77);
        EXPECT_EQ(e.satstate.azimuth, -78);
        EXPECT_EQ(e.satstate.satlon, -79);
        EXPECT_EQ(e.satstate.satrange, -80);
    }
    // With a current satellite the look angles of whatever object is loaded are taken.
    e.quickslots.cursat = 1;
    e.keptable.nsats = 1;
    e.lookangles();
    EXPECT_EQ(e.satstate.elevation, 30);
}

class WeatherFixture : public testing::Test {
protected:
    TestHost host;
    Engine e{host};
    int32_t epochday = 0;

    void SetUp() override {
        putstation(e, 52.4, -2, 80);
        putset(e, 1, kWeather);
        e.initsat(1);
        epochday = static_cast<int32_t>(e.daynum(2018, 1, 20));
    }
};

TEST_F(WeatherFixture, OrbitIsAKeplerEllipse) {
    // Without drag: radius between perigee and apogee, the position's length equal to
    // the radius, and the inertial speed as the energy of the ellipse requires (with
    // the gm that the axis and the mean motion imply: the exponent 1/3 is a single
    // value, which makes the axis a little long).
    const double a = e.orbit.a0, ecc = e.orbit.ecc, n0 = e.orbit.n0;
    const double gm = n0 * n0 * a * a * a;
    EXPECT_NEAR(gm / e.consts.gm, 1 + 8e-7, 1e-7);
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        stepto(e, epochday + 3, minute / 60, minute % 60);
        const SatState& s = e.satstate;
        double r = std::sqrt(s.satx * s.satx + s.saty * s.saty + s.satz * s.satz);
        double v2 = s.velx * s.velx + s.vely * s.vely + s.velz * s.velz;
        EXPECT_NEAR(r, s.satradius, 1e-6);
        EXPECT_GE(r, a * (1 - ecc) - 1e-6);
        EXPECT_LE(r, a * (1 + ecc) + 1e-6);
        EXPECT_NEAR(v2, gm * (2 / r - 1 / a), 1e-6);
        EXPECT_GE(s.meananom, 0);
        EXPECT_LT(s.meananom, 2 * kPi);
    }
}

TEST_F(WeatherFixture, RangeRateIsTheSlopeOfTheRange) {
    // A range rate is the rate of change of the slant range over half a minute either
    // side, station rotation included.
    auto rangeat = [&](int day, double minutes) {
        e.calctime.calcday = day;
        e.calctime.dayfrac = static_cast<float>(minutes / 1440);
        e.satpos();
        e.lookangles();
        return e.satstate.satrange;
    };
    for (double minutes : {100.0, 400.0, 733.0, 1200.0}) {
        double before = rangeat(epochday + 1, minutes - 0.5);
        double after = rangeat(epochday + 1, minutes + 0.5);
        rangeat(epochday + 1, minutes);
        EXPECT_NEAR(e.satstate.rangerate, (after - before) / 60, 0.02) << minutes;
    }
}

TEST_F(WeatherFixture, HighestLatitudeFollowsTheInclination) {
    double highest = -90, lowest = 90;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        stepto(e, epochday, minute / 60, minute % 60);
        highest = std::max(highest, e.satstate.satlat);
        lowest = std::min(lowest, e.satstate.satlat);
    }
    EXPECT_EQ(highest, 80);  // 180 - 99.1 = 80.9, sampled once a minute
    EXPECT_EQ(lowest, -81);
}

TEST_F(WeatherFixture, TimesBeforeTheEpoch) {
    stepto(e, epochday - 3, 5, 0);
    EXPECT_EQ(e.satstate.tsince, -3 + (static_cast<double>(5.0f / 24) - 0.5));
    EXPECT_LT(e.satstate.orbitno, 60000 - 40);
    EXPECT_EQ(e.satstate.orbitno, std::floor(e.satstate.orbitno));
    EXPECT_GE(e.satstate.meananom, 0);

    // The orbit number goes up by one at each perigee passage.
    stepto(e, epochday, 12, 0);
    EXPECT_EQ(e.satstate.orbitno, 60000);
    stepto(e, epochday + 1, 12, 0);
    EXPECT_EQ(e.satstate.orbitno, 60014);
}

TEST(Satpos, KeplerIterationAlwaysEnds) {
    TestHost host;
    Engine e(host);
    for (float ecc : {0.97f, 0.98f, 0.995f, 0.9999999f}) {
        TestSet t = kWeather;
        t.ecc = ecc;
        t.mm = 2.0;
        putset(e, 1, t);
        e.initsat(1);
        for (int minute = 0; minute < 720; minute += 3) {
            stepto(e, e.orbit.epdaynum, minute / 60, minute % 60);
            const double r = e.satstate.satradius;
            EXPECT_GE(r, e.orbit.a0 * (1 - ecc) * (1 - 1e-6)) << ecc << " " << minute;
            EXPECT_LE(r, e.orbit.a0 * (1 + ecc) * (1 + 1e-6)) << ecc << " " << minute;
        }
    }
}

// A first derivative of -0.75 revolutions a day squared at one revolution a day shrinks
// the orbit to nothing a day before the epoch: the object stands at the earth's centre
// and its sub-point is given as 0, 0, not as a latitude that is no number.
TEST(Satpos, AnOrbitShrunkToTheEarthsCentreStaysANumber) {
    TestHost host;
    Engine e(host);
    e.quickslots.cursat = 1;
    TestSet t = kWeather;
    t.mm = 1.0;
    t.drag = -0.75f;
    t.day = 20.0;
    putset(e, 1, t);
    e.initsat(1);
    ASSERT_EQ(e.orbit.dragcoef, 0.5);
    stepto(e, int32_t(e.orbit.epdaynum) - 1, 0, 0);
    const SatState& st = e.satstate;
    EXPECT_EQ(st.satradius, 0);
    EXPECT_EQ(st.satlat, 0);
    EXPECT_EQ(st.satlon, 0);
    EXPECT_EQ(st.elevation, -90);
}

TEST(Satpos, TheSunOverTheSeasons) {
    // The sun's set gives its direction: the sub-solar point at 12:00 UT lies near the
    // prime meridian, at the declination of the season.
    struct Case {
        int month, day;
        int latlow, lathigh;
    } cases[] = {{3, 20, -1, 0}, {6, 21, 23, 23}, {9, 23, -1, 0}, {12, 21, -24, -24}};
    for (const auto& c : cases) {
        TestHost host;
        Engine e(host);
        putstation(e, 52.4, -2, 80);
        e.sunkep();
        putset(e, 1, kWeather);
        e.initsat(0);
        stepto(e, static_cast<int32_t>(e.daynum(2018, c.month, c.day)), 12, 0);
        const SatState& s = e.satstate;
        SCOPED_TRACE(testing::Message() << "month " << c.month);
        EXPECT_GE(s.satlat, c.latlow);
        EXPECT_LE(s.satlat, c.lathigh);
        EXPECT_TRUE(s.satlon >= 355 || s.satlon <= 4) << s.satlon;
        EXPECT_NEAR(s.elevation, 90 - 52.4 + (c.latlow + c.lathigh) / 2.0, 2.5);
        EXPECT_TRUE(s.azimuth >= 175 && s.azimuth <= 185) << s.azimuth;
    }
}

}  // namespace
}  // namespace viewring
