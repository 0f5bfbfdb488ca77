// Day numbers, the map clock and the zone texts.
#include <gtest/gtest.h>

#include "testhost.h"

namespace viewring {
namespace {

// Each test gets a new host and engine, with the zone name table built before the test body runs.
struct Clock : ::testing::Test {
    TestHost host;
    Engine e{host};
    Clock() { e.makezonenames(); }

    // Writes the UT clock fields directly and derives clockday from daynum of the same date, so
    // clockday always starts consistent with year, month and day before tickminute or showclock
    // reads them.
    void setclock(int y, int mo, int d, int h, int mi) {
        MapClock& c = e.mapclock;
        c.clockyear = static_cast<int16_t>(y);
        c.clockmonth = static_cast<int16_t>(mo);
        c.clockmday = static_cast<int16_t>(d);
        c.clockhour = static_cast<int16_t>(h);
        c.clockmin = static_cast<int16_t>(mi);
        c.clockday = static_cast<int32_t>(e.daynum(y, mo, d));
    }
    // zone is an index where 11 is UT+00, as ZoneNames shows; dst adds one hour; a uselocal of 1
    // asks for local times.
    void setzone(int zone, int dst, int uselocal) {
        e.zoneset.zone = static_cast<int16_t>(zone);
        e.zoneset.dst = static_cast<int16_t>(dst);
        e.station.uselocal = static_cast<int16_t>(uselocal);
    }
    // The five time bar texts in order: year, month, day, hour, minute.
    std::vector<std::string> ep() const { return {host.ep, host.ep + 5}; }
};

TEST(Daynum, KnownDaysAndDaysOutsideTheMonth) {
    TestHost host;
    Engine e(host);
    // Day 0 of a month is the last day of the month before, so 1990-01-00 and 1989-12-31 share
    // 726482. Day 32 carries into the next month.
    EXPECT_EQ(e.daynum(2000, 1, 1), 730135);
    EXPECT_EQ(e.daynum(1990, 1, 0), 726482);
    EXPECT_EQ(e.daynum(1989, 12, 31), 726482);
    EXPECT_EQ(e.daynum(2015, 12, 32), e.daynum(2016, 1, 1));
    EXPECT_EQ(e.daynum(2016, 1, 32), e.daynum(2016, 2, 1));
    EXPECT_EQ(e.daynum(2016, 3, 0), e.daynum(2016, 2, 29));
    // In this count February 29 of 2100 is the day before March 1, matching the 29 days
    // MonthLengths expects for that February.
    EXPECT_EQ(e.daynum(2100, 2, 29), e.daynum(2100, 3, 1) - 1);
    // Months 13 and 14 are read as January and February of the next year.
    EXPECT_EQ(e.daynum(2015, 13, 5), e.daynum(2016, 1, 5));
    EXPECT_EQ(e.daynum(2015, 14, 5), e.daynum(2016, 2, 5));
    // Months outside 1..14 are not carried: 15 runs a day later than March of the next
    // year, and month 0 of 2000 is not December 1999 but a day before it.
    EXPECT_EQ(e.daynum(2015, 15, 5), e.daynum(2016, 3, 5) + 1);
    EXPECT_EQ(e.daynum(2000, 0, 1), 730103);
    EXPECT_EQ(e.daynum(2000, 0, 1), e.daynum(1999, 12, 1) - 1);
    // A negative month still yields a day number; only its fixed value is checked.
    EXPECT_EQ(e.daynum(2001, -1, 1), 730438);
}

// Walks every day from 1901-03-01 to 2099-12-31 with adddays, checking that daynum rises by
// exactly one a day and that daytodate writes the same date back into the map clock.
TEST(Daynum, RoundTripsWithDaytodateFrom1901To2099) {
    TestHost host;
    Engine e(host);
    LocalTime date{1901, 3, 1, 0, 0, 0};
    int32_t n = static_cast<int32_t>(e.daynum(1901, 3, 1));
    for (; date.year < 2100; date = adddays(date, 1), ++n) {
        ASSERT_EQ(e.daynum(date.year, date.month, date.day), n)
            << date.year << "-" << date.month << "-" << date.day;
        e.daytodate(n);
        ASSERT_EQ(e.mapclock.clockyear, date.year) << n;
        ASSERT_EQ(e.mapclock.clockmonth, date.month) << n;
        ASSERT_EQ(e.mapclock.clockmday, date.day) << n;
    }
    // After the loop n must equal the first day of 2100, so no day in the span was skipped or
    // counted twice.
    EXPECT_EQ(n, e.daynum(2100, 1, 1));
}

// Months 1 to 12 give English three-letter abbreviations; any other number gives an empty text.
TEST(Monthname, ThreeLettersOrNothing) {
    EXPECT_EQ(Engine::monthname(1), "Jan");
    EXPECT_EQ(Engine::monthname(9), "Sep");
    EXPECT_EQ(Engine::monthname(12), "Dec");
    EXPECT_EQ(Engine::monthname(0), "");
    EXPECT_EQ(Engine::monthname(13), "");
}

TEST_F(Clock, TickminuteCarriesIntoDaysMonthsAndYears) {
    const struct {
        int from[5];
        int to[5];
    } cases[] = {
        {{2015, 12, 31, 23, 59}, {2016, 1, 1, 0, 0}},
        {{2016, 2, 28, 23, 59}, {2016, 2, 29, 0, 0}},
        {{2015, 2, 28, 23, 59}, {2015, 3, 1, 0, 0}},
        {{2015, 4, 30, 23, 59}, {2015, 5, 1, 0, 0}},
        {{2015, 4, 30, 10, 59}, {2015, 4, 30, 11, 0}},
        {{2015, 4, 30, 10, 7}, {2015, 4, 30, 10, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from));
        setclock(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4]);
        // The day number is kept so the test can check that clockday grows by one exactly when the
        // day of the month changes.
        const int32_t day = e.mapclock.clockday;
        // Set beforehand so the test can see each tick clear it.
        e.mapopts.drawn = 1;
        e.tickminute();
        const MapClock& m = e.mapclock;
        EXPECT_EQ((std::vector<int>{m.clockyear, m.clockmonth, m.clockmday, m.clockhour,
                                    m.clockmin}),
                  (std::vector<int>(c.to, c.to + 5)));
        EXPECT_EQ(m.clockday, day + (c.to[2] != c.from[2]));
        EXPECT_EQ(e.mapopts.drawn, 0);
        // The minute text in the time bar is rewritten with two digits on each tick.
        EXPECT_EQ(host.ep[4], format(c.to[4], "00"));
    }
    // While minlatch is set, a tick leaves the last case's 10:08 unchanged and does not clear
    // drawn.
    e.mapclock.minlatch = 1;
    e.mapopts.drawn = 1;
    e.tickminute();
    EXPECT_EQ(e.mapclock.clockmin, 8);
    EXPECT_EQ(e.mapopts.drawn, 1);
}

// showclock fills monthdays from the clock's month. Months 13 and 0 both take February's length of
// the year as given: 28 for 2015, 29 for 2016.
TEST_F(Clock, MonthLengths) {
    const struct {
        int year, month, days;
    } cases[] = {
        {2016, 2, 29}, {2100, 2, 29}, {2015, 2, 28}, {2015, 1, 31},
        {2015, 4, 30}, {2015, 12, 31}, {2015, 13, 28}, {2016, 0, 29},
    };
    for (const auto& c : cases) {
        setclock(c.year, c.month, 1, 0, 0);
        e.showclock();
        EXPECT_EQ(e.mapclock.monthdays, c.days) << c.year << "-" << c.month;
    }
}

// With caption6 reading LOCAL, the bar is shifted by zone minus 11 plus dst hours, with carry into
// the date. Zone 10 moves 2016-03-01 00:05 back to 02-29 23:05, and zone 23 with dst adds 13 hours
// to 07:00, giving 20:00.
TEST_F(Clock, TimeBarInUTAndLocalTime) {
    const struct {
        const char* mode;
        int clock[5];
        int zone, dst;
        std::vector<std::string> ep;
    } cases[] = {
        {"UT/GMT", {2016, 1, 31, 23, 30}, 12, 0, {"2016", "01", "31", "23", "30"}},
        {"LOCAL", {2016, 1, 31, 23, 30}, 12, 0, {"2016", "02", "01", "00", "30"}},
        {"LOCAL", {2016, 1, 31, 23, 30}, 11, 1, {"2016", "02", "01", "00", "30"}},
        {"LOCAL", {2015, 12, 31, 23, 30}, 12, 0, {"2016", "01", "01", "00", "30"}},
        {"LOCAL", {2016, 3, 1, 0, 5}, 10, 0, {"2016", "02", "29", "23", "05"}},
        {"LOCAL", {2016, 1, 1, 0, 5}, 6, 0, {"2015", "12", "31", "19", "05"}},
        {"LOCAL", {2016, 6, 15, 7, 0}, 23, 1, {"2016", "06", "15", "20", "00"}},
        {"LOCAL", {2016, 6, 15, 12, 0}, 11, 0, {"2016", "06", "15", "12", "00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " zone " + std::to_string(c.zone));
        // The caption text alone selects between UT and local display.
        host.caption6 = c.mode;
        setzone(c.zone, c.dst, 0);
        setclock(c.clock[0], c.clock[1], c.clock[2], c.clock[3], c.clock[4]);
        e.showclock();
        EXPECT_EQ(ep(), c.ep);
        EXPECT_EQ(e.mapclock.clockmday, c.clock[2]);  // the clock itself stays in UT
    }
}

// With uselocal 1, showclock puts the zone's abbreviation in label1 and its eight-column bracketed
// form in zonelabel. Offsets without a name are written as UT plus or minus hours, zone minus 11
// plus dst: zone -1 gives UT-12 and zone 24 with dst gives UT+14. Two pairs give empty texts.
TEST_F(Clock, ZoneAbbreviations) {
    // label2 is always the host clock's time as hh:mm:ss, whatever the zone.
    host.clock = {2016, 6, 15, 9, 4, 7};
    const struct {
        int zone, dst;
        const char* label1;
        const char* zonelabel;
    } cases[] = {
        {11, 0, "GMT", "  (GMT) "},  {11, 1, "BST", "  (BST) "},    {12, 0, "CET", "  (CET) "},
        {12, 1, "UT+02", " (UT+02)"}, {13, 1, "UT+03", " (UT+03)"}, {9, 0, "UT-02", " (UT-02)"},
        {0, 0, "UT-11", " (UT-11)"},  {3, 1, "PDT", "  (PDT) "},    {18, 0, "WAST", " (WAST) "},
        {21, 1, "EADT", " (EADT) "},  {23, 1, "NZDT", " (NZDT) "},  {23, 0, "NZST", " (NZST) "},
        {22, 1, "", ""},              {24, 0, "", ""},              {24, 1, "UT+14", " (UT+14)"},
        {-1, 0, "UT-12", " (UT-12)"}, {-1, 1, "UT-11", " (UT-11)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.zone) + " " + std::to_string(c.dst));
        setzone(c.zone, c.dst, 1);
        // Cleared so each showclock has to write label2 again.
        host.label2.clear();
        e.showclock();
        EXPECT_EQ(host.label1, c.label1);
        EXPECT_EQ(e.zoneset.zonelabel, c.zonelabel);
        EXPECT_EQ(host.label2, "09:04:07");
    }
    // In UT the listings say so, and the labels are left alone.
    setzone(12, 1, 0);
    host.label1 = "kept";
    e.showclock();
    EXPECT_EQ(e.zoneset.zonelabel, "   (UT) ");
    EXPECT_EQ(host.label1, "kept");
    // Only 1 means local time: any other time base is UT, as in the scans.
    for (int uselocal : {2, -1, 32767}) {
        // A local show first fills the labels, so the check below proves the UT show replaces
        // zonelabel and leaves label1 untouched.
        setzone(12, 0, 1);
        e.showclock();
        setzone(12, 0, uselocal);
        host.label1 = "kept";
        e.showclock();
        EXPECT_EQ(e.zoneset.zonelabel, "   (UT) ") << uselocal;
        EXPECT_EQ(host.label1, "kept");
    }
}

// Entry i holds offset i minus 11 with a leading blank, from UT-11 at 0 to UT+11 at 22; entries 23
// and 24 are empty.
TEST_F(Clock, ZoneNames) {
    EXPECT_EQ(e.zoneset.zonenames[0], " UT-11");
    EXPECT_EQ(e.zoneset.zonenames[11], " UT+00");
    EXPECT_EQ(e.zoneset.zonenames[13], " UT+02");
    EXPECT_EQ(e.zoneset.zonenames[22], " UT+11");
    EXPECT_EQ(e.zoneset.zonenames[23], "");
    EXPECT_EQ(e.zoneset.zonenames[24], "");
}

// calchour is the local hour minus zone minus 11 minus dst, with no carry into the date. For
// example, 00:30 in zone 12 gives -1, and 14:05 in zone 0 gives 25. The date fields, century and
// calcday all stay those of the local date.
TEST_F(Clock, SetcalcdateTakesUTHourFromLocalTime) {
    const struct {
        LocalTime t;
        int zone, dst;
        int calchour;
    } cases[] = {
        {{2016, 1, 1, 0, 30, 0}, 12, 0, -1},
        {{2015, 6, 1, 14, 5, 0}, 11, 1, 13},
        {{2015, 6, 1, 14, 5, 0}, 0, 0, 25},
        {{1999, 12, 31, 23, 59, 0}, 11, 0, 23},
    };
    for (const auto& c : cases) {
        setzone(c.zone, c.dst, 0);
        e.setcalcdate(c.t);
        const CalcTime& k = e.calctime;
        EXPECT_EQ(k.calchour, c.calchour);
        EXPECT_EQ(k.century, c.t.year / 100);
        EXPECT_EQ((std::vector<int>{k.lyear, k.lmonth, k.lday, k.curmin}),
                  (std::vector<int>{c.t.year, c.t.month, c.t.day, c.t.minute}));
        EXPECT_EQ(k.calcday, e.daynum(c.t.year, c.t.month, c.t.day));
    }
}

// The host clock is read as local time and moved back to UT with carry into the date. For example,
// 2016-02-28 23:30 in zone 0 is 11 hours behind UT, giving 02-29 10:30.
TEST_F(Clock, ResettimeSetsTheClockToUT) {
    const struct {
        LocalTime now;
        int zone, dst;
        int clock[5];
    } cases[] = {
        {{2018, 1, 20, 12, 0, 0}, 11, 0, {2018, 1, 20, 12, 0}},
        {{2016, 1, 1, 0, 30, 0}, 12, 0, {2015, 12, 31, 23, 30}},
        {{2016, 7, 1, 0, 10, 0}, 11, 1, {2016, 6, 30, 23, 10}},
        {{2016, 2, 28, 23, 30, 0}, 0, 0, {2016, 2, 29, 10, 30}},
        {{2015, 12, 31, 20, 0, 0}, 5, 0, {2016, 1, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        host.clock = c.now;
        setzone(c.zone, c.dst, 0);
        e.resettime();
        const MapClock& m = e.mapclock;
        EXPECT_EQ((std::vector<int>{m.clockyear, m.clockmonth, m.clockmday, m.clockhour,
                                    m.clockmin}),
                  (std::vector<int>(c.clock, c.clock + 5)));
        EXPECT_EQ(m.clockday, e.daynum(c.clock[0], c.clock[1], c.clock[2]));
        // The hour text of the time bar follows the new UT hour.
        EXPECT_EQ(host.ep[3], format(c.clock[3], "00"));
        EXPECT_EQ(e.calctime.lday, c.now.day);  // the listing date stays local
    }
}

TEST(Zonefromlon, RoundedLongitudeToZone) {
    TestHost host;
    Engine e(host);
    const struct {
        const char* lon;
        int zone;
    } cases[] = {
        {"-2.", 11},  {"7.4", 11},  {"7.6", 12},  {"6.5", 11},  {"7.5", 12},  {"22", 12},
        {"-8", 10},   {"-22", 10},  {"-180", 11}, {"180", 11},  {"179", 23},  {"173", 23},
        {"172", 22},  {"-179", 0},  {"-173", 0},  {"190", 12},  {"-190", 10}, {"abc", 11},
        {"1e9", 11},  {"151.2", 21},
    };
    for (const auto& c : cases) EXPECT_EQ(e.zonefromlon(c.lon), c.zone) << c.lon;
}

// The abbreviation is bracketed and padded to eight columns: three letters get two blanks before
// and one after, four get one on each side, five one before, six none. Empty texts, two letters
// and seven letters give an empty label.
TEST(Padlabel, BracketsToEightCharacters) {
    const struct {
        const char* abbr;
        const char* label;
    } cases[] = {
        {"GMT", "  (GMT) "}, {"NZDT", " (NZDT) "}, {"UT+02", " (UT+02)"},
        {"ABCDEF", "(ABCDEF)"}, {"", ""}, {"AB", ""}, {"ABCDEFG", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::padlabel(c.abbr), c.label) << c.abbr;
}

// timetext takes a UT hour and minute and, only when uselocal is 1, shifts them by zone minus 11
// plus dst, wrapping at 24 hours: zone 6 turns 18:30 into 13:30, and zone 23 turns 02:07 into
// 14:07.
TEST_F(Clock, TimetextInTheListingsTimeBase) {
    const struct {
        int zone, dst, uselocal, h, m;
        const char* text;
    } cases[] = {
        {12, 1, 0, 9, 5, "09:05"},  {12, 1, 1, 9, 5, "11:05"},  {11, 0, 0, 23, 59, "23:59"},
        {11, 0, 0, 0, 0, "00:00"},  {6, 0, 1, 18, 30, "13:30"}, {23, 0, 1, 2, 7, "14:07"},
        // Only 1 means local time; a time base read as any other number is UT.
        {23, 1, 2, 2, 7, "02:07"},  {12, 1, -1, 9, 5, "09:05"}, {23, 1, 32767, 23, 59, "23:59"},
    };
    for (const auto& c : cases) {
        setzone(c.zone, c.dst, c.uselocal);
        EXPECT_EQ(e.timetext(static_cast<int16_t>(c.h), static_cast<int16_t>(c.m)), c.text);
    }
}

}  // namespace
}  // namespace viewring
