// Calendar, map clock and time zones: day numbers, the map clock in whole minutes of
// UT, the calculation date of the scans, and the zone texts of the listings.
#include <cmath>

#include "engine.h"

namespace viewring {

// Days in a month of the day-number calendar, where every fourth year is a leap year;
// a month number outside 1..12 counts as February.
int16_t Engine::daysinmonth(int year, int month) {
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    default:
        return year % 4 == 0 ? 29 : 28;
    }
}

namespace {

// Zone abbreviations by zone index: standard and daylight forms. An empty entry keeps the
// UT offset text.
struct ZoneAbbr {
    int16_t zone;
    const char* standard;
    const char* daylight;
};
constexpr ZoneAbbr kZoneAbbrs[] = {
    {1, "HST", "HDT"},   {2, "YST", "YDT"},   {3, "PST", "PDT"},    {4, "MST", "MDT"},
    {5, "CST", "CDT"},   {6, "EST", "EDT"},   {7, "AST", "ADT"},    {11, "GMT", "BST"},
    {12, "CET", ""},     {13, "EET", ""},     {18, "WAST", "WADT"}, {21, "EAST", "EADT"},
    {23, "NZST", "NZDT"},
};

// Carries the map clock's hour into its date, then brings the date into range through
// the day number and back (January 32 becomes February 1, day 0 the last of the month
// before) and sets clockday.
void settleclock(Engine& e) {
    MapClock& c = e.mapclock;
    int hour = c.clockhour;
    c.clockmday = round16(c.clockmday + carryhour(hour));
    c.clockhour = round16(hour);
    c.clockday = round32(e.daynum(c.clockyear, c.clockmonth, c.clockmday));
    e.daytodate(c.clockday);
}

}  // namespace

double Engine::daynum(double y, double m, double d) const {
    // Only January and February count as months 13 and 14 of the year before; any other
    // month number, 0 and below included, goes through the formula as it stands.
    if (m == 1 || m == 2) {
        y -= 1;
        m += 12;
    }
    return Int(consts.yeardays * y) + Int(30.6 * (m + 1)) + d - 428;
}

void Engine::daytodate(int32_t n) {
    double D = static_cast<double>(n) + 428;
    double Y = Int((D - 122.1) / consts.yeardays);
    D = D - Int(consts.yeardays * Y);
    double M = Int(D / 30.61);
    double day = D - Int(30.6 * M);
    M = M - 1;
    if (M > 12) {
        M -= 12;
        Y += 1;
    }
    mapclock.clockyear = round16(Y);
    mapclock.clockmonth = round16(M);
    mapclock.clockmday = round16(day);
}

std::string Engine::monthname(int m) {
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (m < 1 || m > 12) return "";
    return names[m - 1];
}

void Engine::tickminute() {
    if (mapclock.minlatch == 1) return;
    MapClock& c = mapclock;
    mapopts.drawn = 0;
    ++c.clockmin;
    if (c.clockmin >= 60) {
        c.clockmin = 0;
        ++c.clockhour;
    }
    settleclock(*this);
    showclock();
}

void Engine::showclock() {
    MapClock& c = mapclock;
    c.monthdays = daysinmonth(c.clockyear, c.clockmonth);
    int year = c.clockyear, month = c.clockmonth, day = c.clockmday, hour = c.clockhour;
    const std::string mode = host.epochcaption6();
    if (mode == "LOCAL") {
        hour += zoneoffset();
        day += carryhour(hour);
        // The local date may lie a day before or after the clock's month: show the
        // neighbouring month's real date, carried into the year.
        if (day < 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            day = daysinmonth(year, month);
        } else if (day > c.monthdays) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    host.setep(0, std::to_string(year));
    if (mode == "UT/GMT" || mode == "LOCAL") {
        host.setep(1, format(month, "00"));
        host.setep(2, format(day, "00"));
        host.setep(3, format(hour, "00"));
    }
    host.setep(4, format(c.clockmin, "00"));

    // Only a uselocal of 1 means local time; any other value is UT, as in the scans.
    if (station.uselocal != 1) {
        zoneset.zonelabel = "   (UT) ";
        return;
    }
    const int zone = zoneset.zone, dst = zoneset.dst;
    const int entry = zone + dst;
    std::string abbr;
    // The empty entries 23 and 24 give an empty abbreviation and so an empty label; an
    // index beyond the table gives the offset, written the way the table writes it.
    if (entry >= 0 && entry < static_cast<int>(zoneset.zonenames.size()))
        abbr = trim(zoneset.zonenames[entry]);
    else
        abbr = "UT" + format(zoneoffset(), "+00;-00");
    for (const ZoneAbbr& z : kZoneAbbrs) {
        if (z.zone != zone) continue;
        const char* name = dst == 1 ? z.daylight : z.standard;
        if (*name) abbr = name;
    }
    host.setlabel1(abbr);
    zoneset.zonelabel = padlabel(abbr);
    host.setlabel2(formatdate(host.now(), "hh:mm:ss"));
}

void Engine::setcalcdate(const LocalTime& t) {
    CalcTime& c = calctime;
    c.century = round16(t.year / 100);
    c.lyear = round16(t.year);
    c.lmonth = round16(t.month);
    c.lday = round16(t.day);
    c.calchour = round16(static_cast<double>(t.hour) - zoneoffset());
    c.curmin = round16(t.minute);
    c.calcday = round32(daynum(c.lyear, c.lmonth, c.lday));
}

void Engine::resettime() {
    const LocalTime t = host.now();
    setcalcdate(t);
    MapClock& c = mapclock;
    c.clockyear = calctime.lyear;
    c.clockmonth = calctime.lmonth;
    c.clockmday = calctime.lday;
    c.clockhour = calctime.calchour;
    c.clockmin = calctime.curmin;
    // UT may fall on the day before or after the local date: carry the hour into the date
    // now, so that the clock, its day number and the time bar agree from the start.
    settleclock(*this);
    showclock();
    // The clock now stands at the present minute. Within seconds 0 to 3 the reset counts
    // as that minute's advance, so that the timer's first tick of those seconds does not
    // advance it a second time and leave the clock a minute ahead of the computer.
    if (t.second >= 0 && t.second <= 3) c.minlatch = 1;
    c.missedminutes = 0;
}

int16_t Engine::zonefromlon(const std::string& lontext) const {
    int L = round16(leadnum(lontext)) % 180;
    int z = L >= 0 ? (L + 7) / 15 : (L - 7) / 15;
    if (z < -11) z = -11;
    return static_cast<int16_t>(z + 11);
}

std::string Engine::padlabel(const std::string& s) {
    switch (s.size()) {
    case 3: return "  (" + s + ") ";
    case 4: return " (" + s + ") ";
    case 5: return " (" + s + ")";
    case 6: return "(" + s + ")";
    default: return "";
    }
}

void Engine::makezonenames() {
    for (int i = 0; i <= 22; ++i) zoneset.zonenames[i] = " UT" + format(i - 11, "+00;-00");
}

std::string Engine::timetext(int16_t h, int16_t m) const {
    long hh = h;
    if (station.uselocal == 1) hh += zoneoffset();
    std::string hs = std::to_string(hh);
    std::string ms = std::to_string(m);
    if (hs.size() == 1) hs = "0" + hs;
    if (ms.size() == 1) ms = "0" + ms;
    return hs + ":" + ms;
}

}  // namespace viewring
