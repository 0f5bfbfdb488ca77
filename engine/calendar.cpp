// Calendar, map clock and time zones: day numbers, the map clock in whole minutes of
// UT, the calculation date of the scans, and the zone texts of the listings.
#include <cmath>

#include "engine.h"

namespace viewring {

double Engine::daynum(double y, double m, double d) const {
    if (m < 3) {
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

std::string Engine::timetext(int16_t h, int16_t m) const {
    long hh = h + (zoneset.zone - 11 + zoneset.dst) * static_cast<long>(station.uselocal);
    std::string hs = std::to_string(hh);
    std::string ms = std::to_string(m);
    if (hs.size() == 1) hs = "0" + hs;
    if (ms.size() == 1) ms = "0" + ms;
    return hs + ":" + ms;
}

}  // namespace viewring
