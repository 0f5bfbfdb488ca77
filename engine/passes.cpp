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
#include <cstdint>
#include <limits>

#include "engine.h"

namespace viewring {

namespace {

constexpr int kMaxPasses = 20;
constexpr int kMaxCodes = 14;
constexpr int kMaxLines = 300;
constexpr int kMaxBest = 8;

int sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// The direction code of a pass: "S" when its sub-point at AOS lies north of the
// station's floored latitude (it comes down from the north), else "N".
char direction(double satlat, double stationlat) { return satlat > stationlat ? 'S' : 'N'; }

// The working values of one day scan or scan from a given time.
struct Scan {
    int passes = 0;       // passes found, also beyond the table
    int lines = 0;        // visible steps, also beyond the table
    int visible = 0;      // visible steps of the current pass, 0 between passes
    int16_t crosslon = 0; // east longitude of the last northbound equator crossing
    double prevlat = 0;   // sub-point latitude of the previous step
    bool complete = true; // the last step's look angles are all computed
};

// The UT hour at which the listed day starts: 11 - zone - dst when the tables are in
// local time, else 0 h. Only a uselocal of 1 means local times, as everywhere else: the
// station file may hold any 16-bit number there, and a multiple of the zone offset would
// put the start up to two thousand million hours away, where the search from a given
// time would scan for hours of real time to come back to the day (or overflow).
int daystart(const Engine& e) {
    return e.station.uselocal == 1 ? 11 - e.zoneset.zone - e.zoneset.dst : 0;
}

// Minutes between steps: stepmin, never less than one minute (a negative mean motion
// gives a negative step, which would never reach the end of the hour).
int scanstep(const Orbit& orbit) { return std::max<int>(orbit.stepmin, 1); }

// Puts the calculation time at minute m of UT hour h of calcday and computes the loaded
// object there: its position, elevation and sub-point latitude. The rest of the look
// angles (lookrest) is computed only at the steps that use it, and once more after the
// last step, so that satstate ends as a full lookangles leaves it. dayfrac is worked
// out in single precision, as stored.
void stepat(Engine& e, int h, int m) {
    e.calctime.curmin = static_cast<int16_t>(m);
    e.calctime.dayfrac = Engine::dayfracat(h, m);
    e.satpos();
    e.lookbase();
}

// Scans UT hour h from minute `first` in steps of `step`; `texthour` is the hour the
// time texts and ephemeris lines are given.
void scanhour(Engine& e, Scan& s, int h, int texthour, int first, int step) {
    PassTable& t = e.passtable;
    const SatState& st = e.satstate;
    const double stationlat = Engine::intdeg(e.observer.obslat);
    for (int m = first; m <= 59; m += step) {
        stepat(e, h, m);
        const bool crossing = sign(st.satlat) != sign(s.prevlat) && st.satlat >= 0;
        const bool visible = st.elevation > 0;
        s.complete = crossing || visible;
        if (s.complete) e.lookrest();

        if (crossing) s.crosslon = round16(st.satlon);

        if (visible) {
            ++s.visible;
            ++s.lines;
            if (s.lines <= kMaxLines) e.passline(static_cast<int16_t>(s.lines),
                                                 static_cast<int16_t>(texthour));
            if (t.viscount < std::numeric_limits<int16_t>::max()) ++t.viscount;
            const int p = s.visible == 1 ? ++s.passes : s.passes;
            if (p <= kMaxPasses) {
                const std::string now = e.timetext(static_cast<int16_t>(texthour),
                                                   static_cast<int16_t>(m));
                if (s.visible == 1) {
                    t.aostext[p] = now;
                    t.eqx[p] = s.crosslon;
                    if (p <= kMaxCodes) t.nscode[p].assign(1, direction(st.satlat, stationlat));
                }
                t.lostext[p] = now;
                if (st.elevation > t.passcount) t.maxel[p] = round16(st.elevation);
            }
        } else {
            s.visible = 0;
        }

        e.calctime.curmin = static_cast<int16_t>(m + step);
        t.passcount = round16(st.elevation);
        s.prevlat = st.satlat;
    }
}

}  // namespace

void Engine::daypasses(int16_t& hour) {
    Scan s;
    s.prevlat = -1;
    const int step = scanstep(orbit);
    int h = daystart(*this) + hour;
    do {
        scanhour(*this, s, h, h, 0, step);
        ++h;
        ++hour;
    } while (hour < 24);
    if (!s.complete) lookrest();
    passtable.passcount = static_cast<int16_t>(std::min(s.passes, kMaxPasses));
    ephtable.ephcount = static_cast<int16_t>(std::min(s.lines, kMaxLines));
}

void Engine::passesfrom(int16_t& hour, int16_t& minute) {
    Scan s;
    s.prevlat = 0;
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
        if (hour == 24) {
            ++calctime.lday;
            calctime.calcday = round32(daynum(calctime.lyear, calctime.lmonth, calctime.lday));
        }
    }
    if (!s.complete) lookrest();
    passtable.passcount = static_cast<int16_t>(std::min(s.passes, kMaxPasses));
}

void Engine::bestpasses() {
    PassTable& t = passtable;
    t.maxel.fill(0);
    t.aostext.fill("");

    const double stationlat = intdeg(observer.obslat);
    const int base = daystart(*this);
    int p = 0, visible = 0;
    for (int local = 0; local <= 23; ++local) {
        const int h = base + local;
        for (int m = 0; m <= 59; ++m) {
            stepat(*this, h, m);
            const SatState& st = satstate;
            if (st.elevation > 0) {
                ++visible;
                if (visible == 1) ++p;
                if (p <= kMaxPasses) {
                    if (visible == 1) {
                        t.aostext[p] = timetext(static_cast<int16_t>(h), static_cast<int16_t>(m));
                        if (monthly.shownscode != 0) t.aostext[p] += direction(st.satlat, stationlat);
                    }
                    if (st.elevation > t.passcount) t.maxel[p] = round16(st.elevation);
                }
            } else {
                visible = 0;
            }
            calctime.curmin = static_cast<int16_t>(m + 1);
            t.passcount = round16(st.elevation);
        }
    }
    lookrest();
    pickbest(static_cast<int16_t>(std::min(p, kMaxPasses)));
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

void Engine::passline(int16_t row, int16_t hour) {
    if (row < 0 || row > kMaxLines) return;
    SatState& st = satstate;

    std::string& line = ephtable.ephline[row];
    if (st.orbitno != ephtable.lastorbit) {
        ephtable.lastorbit = st.orbitno;
        line = rjust(st.orbitno, 6);
        line += "  ";
    } else {
        line = "        ";
    }
    st.meananom = Int(st.meananom * 128 / consts.pi);
    st.rangerate = roundoff(st.rangerate * 10) / 10;

    line += timetext(hour, calctime.curmin);
    line += rjust(st.meananom, 7);
    line += rjust(roundoff(st.satrange), 8);
    line += "  ";
    line += rjust(st.elevation, 2);
    line += rjust(st.azimuth, 5);
    line += format(st.rangerate, "   0.0;  -0.0");
    line += "  ";
    line += numtext(roundoff(st.satradius - consts.earthrad));
    line += rjust(st.satlat, 6);
    line += rjust(360 - st.satlon, 6);
}

}  // namespace viewring
