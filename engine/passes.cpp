// Pass search and ephemeris lines: steps the loaded object through a day over the
// station, records each pass (AOS, LOS, maximum elevation, equator crossing, N/S
// direction) in the pass table and each visible step as an ephemeris line, and picks
// a day's best passes for the monthly predictions.
//
// The scans count UT hours h from 0 h UT of calcday; with local times the local day of
// the listing date starts at h = 11 - zone - dst. They never write beyond the tables:
// passes after the 20th, N/S codes after the 14th and lines after the 300th are
// dropped, while everything else of the scan goes on as before.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine.h"

namespace viewring {

namespace {

constexpr int kMaxBest = 8;

// The sine of 1 degree: a step is visible when the sine of its elevation reaches it (its
// floored elevation is 1 degree or more), and a sub-point's floored latitude is 1 or
// more when the sine of its latitude reaches it.
const double kSin1 = std::sin(3.141592653589793 / 180);
// Sines this near a threshold are decided from the exact floored degrees; the sines
// themselves differ from those inside the degrees by a few units of the last place.
constexpr double kNear = 1e-9;

// The working values of one scan. The day scan and the scan from a given time record
// every visible step as an ephemeris line, each pass's AOS, LOS, maximum, equator
// crossing and N/S code; the best-pass scan (`day` false) only each pass's AOS time,
// with its direction letter when the monthly options ask for it, and its maximum.
struct Scan {
    bool day = true;
    int passes = 0;       // passes found, also beyond the table
    int lines = 0;        // visible steps, also beyond the table
    int visible = 0;      // visible steps of the current pass, 0 between passes
    int16_t crosslon = 0; // east longitude of the last northbound equator crossing
    int prevsign = 0;     // sign of the previous step's floored sub-point latitude
    // The previous step's floored elevation, against which a visible step raises the
    // pass's maximum; the first step compares with what passcount held before the scan.
    int16_t prevel = 0;
    bool exact = true;    // the last step's lookbase is computed
    bool complete = true; // the last step's look angles are all computed
    bool velocity = true; // the last step's velocity is computed
    int losh = 0, losm = 0;  // text hour and minute of the current pass's last visible step
};

int sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// The direction code of a pass: "S" when its sub-point at AOS lies north of the
// station's floored latitude (it comes down from the north), else "N".
char direction(double satlat, double stationlat) { return satlat > stationlat ? 'S' : 'N'; }

// The UT hour at which the listed day starts: 11 - zone - dst when the tables are in
// local time, else 0 h. Only a uselocal of 1 means local times, as everywhere else: the
// station file may hold any 16-bit number there, and a multiple of the zone offset would
// put the start up to two thousand million hours away, where the search from a given
// time would scan for hours of real time to come back to the day (or overflow).
int daystart(const Engine& e) {
    return e.station.uselocal == 1 ? -e.zoneoffset() : 0;
}

// Minutes between steps: stepmin, never less than one minute (a negative mean motion
// gives a negative step, which would never reach the end of the hour).
int scanstep(const Orbit& orbit) { return std::max<int>(orbit.stepmin, 1); }

// What a step needs of its look angles, decided from the sines of its elevation and
// sub-point latitude without the arcsines and floors of lookbase: whether it is visible
// and the sign of its floored latitude (-1, 0 below 1 degree, 1). False when a sine lies
// so near a threshold (or is not a number) that only lookbase can tell.
bool fromsines(const Engine& e, bool& visible, int& latsign) {
    const Observer& o = e.observer;
    const SatState& st = e.satstate;
    const double Rx = st.satx - o.obsx, Ry = st.saty - o.obsy, Rz = st.satz - o.obsz;
    // Sines times the range and the radius, so that no division is needed.
    const double range = std::sqrt(Rx * Rx + Ry * Ry + Rz * Rz);
    const double up = o.upx * Rx + o.upy * Ry + o.upz * Rz;
    const double z = st.satz, radius = st.satradius;
    if (std::isnan(up) || std::isnan(range) || std::isnan(z) || !(radius > 0) ||
        std::fabs(up - kSin1 * range) < kNear * range || std::fabs(z) < kNear * radius ||
        std::fabs(z - kSin1 * radius) < kNear * radius || !(range < 1e12 && radius < 1e12))
        return false;
    visible = up > kSin1 * range;
    latsign = z < 0 ? -1 : (z > kSin1 * radius ? 1 : 0);
    return true;
}

// Writes the LOS time of the pass that has just ended.
void endpass(Engine& e, const Scan& s) {
    if (s.day && s.visible > 0 && s.passes <= kMaxPasses)
        e.passtable.lostext[s.passes] =
            e.timetext(static_cast<int16_t>(s.losh), static_cast<int16_t>(s.losm));
}

// Scans UT hour h from minute `first` in steps of `step`; `texthour` is the hour the
// time texts and ephemeris lines are given. Each step computes the loaded object's
// position, and its look angles only as far as the step uses them: lookbase where the
// step is visible, crosses the equator northwards or lies near a threshold, lookrest
// where a visible step of the day scan or a crossing needs azimuth and longitude.
void scanhour(Engine& e, Scan& s, int h, int texthour, int first, int step) {
    PassTable& t = e.passtable;
    const SatState& st = e.satstate;
    const double stationlat = Engine::intdeg(e.observer.obslat);
    const bool current = e.quickslots.cursat >= 1 && e.quickslots.cursat <= e.keptable.nsats;
    for (int m = first; m <= 59; m += step) {
        // dayfrac in single precision, as stored.
        e.calctime.curmin = static_cast<int16_t>(m);
        e.calctime.dayfrac = Engine::dayfracat(h, m);
        e.satplace();
        s.velocity = false;

        bool visible = false;
        int latsign = 0;
        bool north = false;  // the floored latitude is not below 0
        s.exact = !current || !fromsines(e, visible, latsign);
        if (s.exact) {
            e.lookbase();
            visible = st.elevation > 0;
            latsign = sign(st.satlat);
            north = st.satlat >= 0;
        } else {
            north = latsign >= 0;
        }
        const bool crossing = s.day && latsign != s.prevsign && north;
        if ((visible || crossing) && !s.exact) {
            e.lookbase();
            s.exact = true;
        }
        s.complete = crossing || (visible && s.day);
        if (s.complete) {
            e.satpos();  // the same position again, with the velocity
            s.velocity = true;
            e.lookrest();
        }

        if (crossing) s.crosslon = round16(st.satlon);

        if (visible) {
            ++s.visible;
            if (s.day) {
                ++s.lines;
                if (s.lines <= kMaxLines) e.passline(static_cast<int16_t>(s.lines),
                                                     static_cast<int16_t>(texthour));
                if (t.viscount < std::numeric_limits<int16_t>::max()) ++t.viscount;
            }
            const int p = s.visible == 1 ? ++s.passes : s.passes;
            if (p <= kMaxPasses) {
                if (s.visible == 1) {
                    t.aostext[p] = e.timetext(static_cast<int16_t>(texthour),
                                              static_cast<int16_t>(m));
                    if (s.day) {
                        t.eqx[p] = s.crosslon;
                        if (p <= kMaxCodes) t.nscode[p].assign(1, direction(st.satlat, stationlat));
                    } else if (e.monthly.shownscode != 0) {
                        t.aostext[p] += direction(st.satlat, stationlat);
                    }
                }
                if (st.elevation > s.prevel) t.maxel[p] = round16(st.elevation);
            }
            s.losh = texthour;
            s.losm = m;
            s.prevel = round16(st.elevation);
        } else {
            endpass(e, s);
            s.visible = 0;
            s.prevel = 0;  // any elevation not above 0 compares alike
        }

        e.calctime.curmin = static_cast<int16_t>(m + step);
        s.prevsign = latsign;
    }
}

// Ends a scan: the LOS of a pass still visible at its end, and the look angles of its
// last step completed, as a full lookangles leaves them.
void endscan(Engine& e, Scan& s) {
    endpass(e, s);
    if (!s.velocity) e.satpos();
    if (!s.exact) e.lookbase();
    if (!s.complete) e.lookrest();
}

}  // namespace

void Engine::daypasses(int16_t& hour) {
    clearvectorstate();
    Scan s;
    s.prevsign = -1;
    s.prevel = passtable.passcount;
    const int step = scanstep(orbit);
    int h = daystart(*this) + hour;
    do {
        scanhour(*this, s, h, h, 0, step);
        ++h;
        ++hour;
    } while (hour < 24);
    endscan(*this, s);
    passtable.passcount = static_cast<int16_t>(std::min(s.passes, kMaxPasses));
    ephtable.ephcount = static_cast<int16_t>(std::min(s.lines, kMaxLines));
}

void Engine::passesfrom(int16_t& hour, int16_t& minute) {
    clearvectorstate();
    Scan s;
    s.prevsign = 0;
    s.prevel = passtable.passcount;
    const int step = scanstep(orbit);
    int h = daystart(*this) + hour;
    int first = minute;
    if (station.uselocal == 1) {
        // Local times: on to the end of the local day. The hours go to the time texts
        // as they are, since timetext adds the zone offset without wrapping.
        do {
            scanhour(*this, s, h, h, first, step);
            first = 0;
            ++h;
            ++hour;
        } while (hour < 24);
    } else {
        do {
            scanhour(*this, s, h, h % 24, first, step);
            first = 0;
            ++h;
            ++hour;
        } while (h <= 23);
    }
    endscan(*this, s);  // before the date moves on: the last step is on this day
    if (station.uselocal != 1 && hour == 24) {
        ++calctime.lday;
        calctime.calcday = round32(daynum(calctime.lyear, calctime.lmonth, calctime.lday));
    }
    passtable.passcount = static_cast<int16_t>(std::min(s.passes, kMaxPasses));
}

void Engine::bestpasses() {
    clearvectorstate();
    PassTable& t = passtable;
    t.maxel.fill(0);
    t.aostext.fill("");

    Scan s;
    s.day = false;
    s.prevel = t.passcount;
    const int base = daystart(*this);
    for (int local = 0; local <= 23; ++local) scanhour(*this, s, base + local, base + local, 0, 1);
    endscan(*this, s);
    t.passcount = round16(satstate.elevation);
    pickbest(static_cast<int16_t>(std::min(s.passes, kMaxPasses)));
}

void Engine::pickbest(int16_t n) {
    PassTable& t = passtable;
    monthly.bestpass.fill("");
    if (n > kMaxPasses) n = kMaxPasses;

    // With four a day, of two passes one apart with the same maximum the earlier drops
    // out; each comparison sees the values from before this step.
    if (monthly.bestcount == 4)
        for (int i = 0; i <= n - 2; ++i)
            if (t.maxel[i] == t.maxel[i + 2]) t.maxel[i] = 0;

    // The threshold is the best-th highest maximum; a day with fewer passes than
    // wanted gives every pass.
    const int best = std::min<int>(monthly.bestcount, kMaxBest);
    sortidx(n, t.maxel.data(), true);
    int16_t threshold = std::numeric_limits<int16_t>::min();
    int attreshold = best;  // passes at the threshold that still have room
    if (n >= best && best >= 1) {
        threshold = t.maxel[sortorder[best]];
        for (int i = 1; i <= n; ++i)
            if (t.maxel[i] > threshold) --attreshold;
    }

    // In time order: every pass above the threshold, and the earliest at it.
    for (int i = 1, j = 1; i <= n && j <= best; ++i) {
        if (monthly.showelev == 1) {
            std::string& text = t.aostext[i];
            text += ' ';
            text += zeropad(t.maxel[i], 2);
            text += "\xB0 ";
        }
        if (t.maxel[i] > threshold || (t.maxel[i] == threshold && attreshold-- > 0))
            monthly.bestpass[j++] = t.aostext[i];
    }
}

namespace {

// Appends what rjust(v, w) gives, without a text of its own: the whole value's digits,
// blank-padded on the left to w characters, or their last w when longer.
void putright(std::string& line, double v, int w) {
    v = std::nearbyint(v) + 0.0;  // + 0.0 turns -0 into 0
    if (!(std::fabs(v) < 9.0e18) || w <= 0) {
        line += Engine::rjust(v, w);
        return;
    }
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    const long len = res.ptr - buf;
    if (len >= w) {
        line.append(res.ptr - w, static_cast<size_t>(w));
    } else {
        line.append(static_cast<size_t>(w - len), ' ');
        line.append(buf, static_cast<size_t>(len));
    }
}

// Appends format(v, "   0.0;  -0.0") of a value already rounded to tenths: three blanks
// or two and a minus sign, the whole part and one decimal.
void puttenths(std::string& line, double v) {
    const double tenths = std::nearbyint(std::fabs(v) * 10);
    if (!(tenths < 1e15)) {
        line += format(v, "   0.0;  -0.0");
        return;
    }
    const long long t = static_cast<long long>(tenths);
    line += v < 0 ? "  -" : "   ";
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, t / 10);
    line.append(buf, res.ptr);
    line += '.';
    line += static_cast<char>('0' + t % 10);
}

// Appends numtext(v) of a whole value: a blank before one that is not negative.
void putwhole(std::string& line, double v) {
    if (!(std::fabs(v) < 1e15)) {
        line += numtext(v);
        return;
    }
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    if (v >= 0) line += ' ';
    line.append(buf, res.ptr);
}

}  // namespace

void Engine::passline(int16_t row, int16_t hour) {
    if (row < 0 || row > kMaxLines) return;
    SatState& st = satstate;

    std::string& line = ephtable.ephline[row];
    line.clear();
    if (st.orbitno != ephtable.lastorbit) {
        ephtable.lastorbit = st.orbitno;
        putright(line, st.orbitno, 6);
        line += "  ";
    } else {
        line = "        ";
    }
    st.meananom = Int(st.meananom * 128 / consts.pi);
    st.rangerate = roundoff(st.rangerate * 10) / 10;

    line += timetext(hour, calctime.curmin);
    putright(line, st.meananom, 7);
    putright(line, roundoff(st.satrange), 8);
    line += "  ";
    putright(line, st.elevation, 2);
    putright(line, st.azimuth, 5);
    puttenths(line, st.rangerate);
    line += "  ";
    putwhole(line, roundoff(st.satradius - consts.earthrad));
    putright(line, st.satlat, 6);
    putright(line, 360 - st.satlon, 6);
}

}  // namespace viewring
