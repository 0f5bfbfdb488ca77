// The rows of the pass lists, the day table, the elements, the printouts and the
// seven- and fourteen-day file.
#include "listingrows.h"

#include <algorithm>
#include <cmath>

namespace viewring {

namespace {

// Two Latin-1 no-break spaces, set after the degree sign of the equator crossing in day list rows.
const std::string kNbsp2 = "\xA0\xA0";

// Minutes of the day of a time text "hh:mm".
double minutesof(const std::string& t) {
    // The hours come from the first two characters and the minutes from the last two. For example,
    // "07:45" gives 7 * 60 + 45 = 465.
    return round16(leadnum(left(t, 2)) * 60 + leadnum(right(t, 2)));
}

// The N/S code of pass p; passes beyond the 14th have none and show a blank, so that
// the columns after it stay in place.
std::string nscodeof(const PassTable& t, int p) {
    // Pass numbers start at 1. An index past the code array, or an empty code, gives one blank.
    if (p >= 1 && p < int(t.nscode.size()) && !t.nscode[p].empty()) return t.nscode[p];
    return " ";
}

// Padding with 11 blanks and then keeping 12 characters fills a short name out to 12 and cuts a
// long one to 12.
std::string name12(const std::string& name) { return left(name + std::string(11, ' '), 12); }

// The semi-major axis in km from the mean motion in revolutions a day, "" for none.
std::string semimajor(double mm) {
    // The negated test sends zero, negative values and NaN alike to the empty text.
    if (!(mm > 0)) return "";
    // For example, mm = 14.0 gives 1440 / 14 ≈ 102.86. Raised to 2/3 that is ≈ 21.95, and times
    // 331.25 it is ≈ 7271 km.
    return format(round32(331.25 * std::pow(1440 / mm, 2.0 / 3.0)), "##### km");
}

}  // namespace

void scanday(Engine& e, int16_t k, const LocalTime& day) {
    // The ephemeris table belongs to the ephemeris command: a listing's scan writes its
    // lines as it goes, so it leaves the table as it found it.
    const KeepEphemeris ephemeris(e);
    e.setcalcdate(day);
    e.initsat(k);
    e.passtable = PassTable{};
    e.calctime.calchour = 0;
    // When scanday returns, the destructor of ephemeris moves the kept table back over whatever
    // daypasses wrote.
    e.daypasses(e.calctime.calchour);
}

// The difference is truncated to int16_t. For example, from "23:50" to "00:10" gives 10 - 1430 =
// -1420.
int16_t mindiff(const std::string& a, const std::string& b) {
    return int16_t(minutesof(b) - minutesof(a));
}

int passminutes(const std::string& aos, const std::string& los) {
    int d = mindiff(aos, los);
    // A negative span is taken to cross midnight: -1420 + 1440 = 20 minutes. Equal times give 0,
    // not 1440.
    return d < 0 ? d + 1440 : d;
}

// dayoff 1 gives today, 0 the day before and 2 the day after, matching dayword's words. The time
// of day is kept.
LocalTime listingday(const LocalTime& now, int16_t dayoff) { return adddays(now, dayoff - 1); }

// ---- Pass lists on screen ----

int16_t listedsat(const Engine& e, int j) {
    const QuickSlots& q = e.quickslots;
    // Only buttons 0 to 11 count. satselected must be positive, and showsats must name a slot from
    // 1 to nsats; otherwise the result is 0 and callers skip the button.
    if (j < 0 || j > 11 || q.satselected[size_t(j)] <= 0) return 0;
    const int16_t k = q.showsats[size_t(j)];
    return k >= 1 && k <= e.keptable.nsats ? k : 0;
}

// maxel is read without a range check. Callers keep p between 1 and passcount, capped at
// kMaxPasses.
bool listed(const Engine& e, int p) { return e.passtable.maxel[p] >= e.station.minel; }

int16_t daylist(std::vector<std::string>& rows, const Engine& e, int16_t k, const LocalTime& day) {
    std::string t = e.keptable.satname[k + 1] + "  ( " + formatdate(day, "ddd, mmmm d, yyyy") + " )";
    // Centred on 48 characters; a longer title starts at the left edge.
    int32_t blanks = round32(24 - double(t.size()) / 2);
    rows.push_back(std::string(size_t(std::max(blanks, 0)), ' ') + t);
    rows.push_back("    AOS      LOS      Eqx    Maximum  Duration");
    const std::string& z = e.zoneset.zonelabel;
    rows.push_back("  " + z + " " + z + "  (deg.W) Elevation   (min)");
    rows.push_back("");
    int16_t n = 0;
    // Passes past kMaxPasses are left out even when passcount is larger.
    for (int p = 1; p <= std::min<int>(e.passtable.passcount, kMaxPasses); ++p) {
        if (!listed(e, p)) continue;
        rows.push_back(daylistrow(e.passtable, p));
        ++n;
    }
    return n;
}

std::string daylistrow(const PassTable& t, int p) {
    // The equator crossing shows as 360 - eqx, matching the "(deg.W)" header: eqx 45 prints as 315
    // with three digits.
    return "   " + t.aostext[p] + "    " + t.lostext[p] + "      " + Engine::zeropad(360 - t.eqx[p], 3) +
           kDegree + kNbsp2 + "       " + Engine::zeropad(t.maxel[p], 2) + kDegree + "  " +
           Engine::rjust(passminutes(t.aostext[p], t.lostext[p]), 10);
}

std::string timerow(const Engine& e, int16_t k, int p) {
    const PassTable& t = e.passtable;
    return "  A.O.S. = " + t.aostext[p] + "   " +
           Engine::zeropad(passminutes(t.aostext[p], t.lostext[p]), 2) + " min    elev = " +
           Engine::zeropad(t.maxel[p], 2) + kDegree + "   " + nscodeof(t, p) + "   " +
           e.keptable.satname[k + 1];
}

std::string daytablerow(const Engine& e, int16_t k, int p, int gap) {
    const PassTable& t = e.passtable;
    // The leading AOS text is a sort key, so sorting rows as plain strings orders them by AOS.
    // Equal AOS times fall back to the N/S code and then the name. printday and dayblock cut the
    // key off again with mid from the sixth character.
    return t.aostext[p] + nscodeof(t, p) + "  " + name12(e.keptable.satname[k + 1]) + "  " +
           t.aostext[p] + "  " + t.lostext[p] + std::string(size_t(gap), ' ') +
           Engine::zeropad(passminutes(t.aostext[p], t.lostext[p]), 2) + "    " +
           Engine::zeropad(t.maxel[p], 2) + kDegree;
}

// ---- Elements ----

std::vector<ElementRow> elementrows(const KepTable& t, int slot) {
    std::string deg = kDegree;
    // The rows keep this fixed order, and both the panel and the printout follow it.
    return {
        {"Designation", t.satdesig[slot]},
        {"Epoch", format(t.satepoch[slot], "####.########")},
        {"Drag", format(t.satdrag[slot], "0.########")},
        {"Revolutions", format(t.satrevs[slot], "######")},
        {"Inclination", format(t.satincl[slot], "####.####") + deg},
        {"R.A.A.N.", format(t.satraan[slot], "###.####") + deg},
        {"Eccentricity", format(t.satecc[slot], "0.#########")},
        {"Arg of Perigee", format(t.satargp[slot], "###.####") + deg},
        {"Mean Anomaly", format(t.satma[slot], "###.####") + deg},
        {"Mean Motion", format(t.satmm[slot], "##.########")},
        {"Semi major axis", semimajor(t.satmm[slot])},
    };
}

std::string epochdate(double satday) {
    // Day 1 is January 1 of a common year; days past its end run on into the next year.
    double d = Int(satday);
    // A whole part of a million or more in size, or NaN, falls back to day 1. For example, satday
    // 45.7 gives day 45, shown 44 days after January 1, which is February 14.
    if (!(std::fabs(d) < 1e6)) d = 1;
    return formatdate(adddays({2001, 1, 1, 0, 0, 0}, int(d) - 1), "mmmm d");
}

std::vector<PrintLine> elementspanel(const KepTable& t, int slot) {
    Listing out;
    out.endline();
    out.endline();
    for (const ElementRow& r : elementrows(t, slot)) {
        out.text(std::string(" ") + r.label).tab(20).text(r.value);
        out.endline();
    }
    out.endline();
    out.text(" Element set dated ").tab(20).text(epochdate(t.satday[slot]));
    out.endline();
    return out.lines;
}

// ---- Printouts ----

std::string dayword(int16_t dayoff) {
    // Any other dayoff gives an empty word, so the title ends in "[]".
    switch (dayoff) {
    case 0: return " yesterday ";
    case 1: return " today ";
    case 2: return " tomorrow ";
    case 3: return "User select";
    default: return "";
    }
}

namespace {
const std::string kRule(36, '_');

std::string datetext(const LocalTime& now, int16_t dayoff) {
    return formatdate(listingday(now, dayoff), "dddd, mmmm d, yyyy");
}
}  // namespace

// Unlike the ephemeris and elements printouts, this one rescans. scanday replaces the pass table
// with the current satellite's listing day before the rows are written.
void passlistprint(Listing& out, Engine& e, const LocalTime& now) {
    const int16_t dayoff = e.mapopts.dayoff;
    const int16_t cur = e.quickslots.cursat;
    scanday(e, cur, listingday(now, dayoff));
    out.endline();
    // Bold and underline stay on across lines until changed, so the date line is underlined too.
    out.bold(true).underline(true).tab(20).text(e.keptable.satname[cur + 1]);
    out.endline();
    out.bold(false);
    out.endline();
    out.tab(20).text(datetext(now, dayoff) + "  [" + dayword(dayoff) + "]");
    out.endline();
    out.underline(false).bold(true);
    out.endline();
    out.tab(20).text(" AOS      LOS      Eqx    Max  Duration");
    out.endline();
    const std::string& z = e.zoneset.zonelabel;
    out.bold(false).tab(18).text(z + " " + z + "  (deg.W) Elev.  (min)");
    out.endline();
    out.endline();
    const PassTable& t = e.passtable;
    for (int p = 1; p <= std::min<int>(t.passcount, kMaxPasses); ++p) {
        out.tab(20).text(t.aostext[p]).spc(4).text(t.lostext[p]);
        out.text(Engine::rjust(360 - t.eqx[p], 8)).text(kDegree).text(Engine::rjust(t.maxel[p], 5));
        out.text(kDegree).text(Engine::rjust(passminutes(t.aostext[p], t.lostext[p]), 7));
        out.endline();
    }
    out.tab(20).text(kRule);
    out.endline();
}

// The ephemeris table is printed as it stands. scanday never keeps its changes to that table, so
// the printout still shows the ephemeris last asked for after other listings have run.
void ephemprint(Listing& out, const Engine& e, const LocalTime& now) {
    out.endline();
    out.bold(true).underline(true).tab(10).text(e.keptable.satname[e.quickslots.cursat + 1]);
    out.endline();
    out.bold(false);
    out.endline();
    out.tab(10).text(datetext(now, e.mapopts.dayoff));
    out.endline();
    out.underline(false).bold(true);
    out.endline();
    out.tab(10).text("Orbit   Time     MA   Range  EL   AZ    RR   ALT   Slat  Slon");
    out.endline();
    out.bold(false).tab(16).text(e.zoneset.zonelabel +
                                 "          km    \xB0    \xB0          km     \xB0 (deg.W)");
    out.endline();
    out.endline();
    // Lines are read from 1 up to ephcount, capped at kMaxLines.
    for (int i = 1; i <= std::min<int>(e.ephtable.ephcount, kMaxLines); ++i) {
        out.tab(18).text(e.ephtable.ephline[i]);
        out.endline();
    }
    out.tab(10).text(kRule + kRule);
    out.endline();
}

void elementsprint(Listing& out, const Engine& e) {
    const int slot = e.quickslots.cursat + 1;
    out.endline();
    out.bold(true).underline(true).tab(20).text(e.keptable.satname[slot]);
    out.endline();
    out.underline(false).bold(false);
    out.endline();
    out.tab(20).text("Keplerian elements at " + epochdate(e.keptable.satday[slot]));
    out.endline();
    out.endline();
    for (const ElementRow& r : elementrows(e.keptable, slot)) {
        out.tab(20).text(r.label).tab(40).text(r.value);
        out.endline();
    }
    out.tab(20).text(kRule);
    out.endline();
}

// Each selected satellite is scanned in turn. When the call ends, the pass table holds the last
// one's day.
void gridprint(Listing& out, Engine& e, const LocalTime& now) {
    const int16_t dayoff = e.mapopts.dayoff;
    out.fontsize(9);
    out.endline();
    out.bold(true).underline(true).tab(20).text(datetext(now, dayoff) + "  [" + dayword(dayoff) + "]");
    out.endline();
    out.underline(false).bold(false);
    out.endline();
    for (int s = 0; s < 12; ++s) {
        if (const int16_t k = listedsat(e, s)) {
            scanday(e, k, listingday(now, dayoff));
            const PassTable& t = e.passtable;
            // The orbit record's objname is padded or cut to 11 characters and followed by the
            // zone label.
            std::string header = left(e.orbit.objname + "      ", 11) + e.zoneset.zonelabel + "         ";
            const int n = std::min<int>(t.passcount, kMaxPasses);
            struct GridLine {
                int column, offset;
                const char* label;
            };
            const GridLine rows[] = {{2, 25, nullptr},
                                     {15, 28, "Duration (min)"},
                                     {15, 25, "Deg.W          "},
                                     {15, 27, "Elevation      "}};
            for (int line = 0; line < 4; ++line) {
                out.tab(rows[line].column).text(rows[line].label ? rows[line].label : header);
                for (int p = 1; p <= n; ++p) {
                    if (!listed(e, p)) continue;
                    // Pass p's column is 7 * p plus the line's offset, so a pass that is not
                    // listed leaves a gap. For example, pass 3's AOS time goes at 21 + 25 = 46 and
                    // its duration at 21 + 28 = 49.
                    out.tab(7 * p + rows[line].offset);
                    switch (line) {
                    case 0: out.text(t.aostext[p]); break;
                    case 1: out.text(Engine::rjust(passminutes(t.aostext[p], t.lostext[p]), 2)); break;
                    case 2: out.text(Engine::rjust(360 - t.eqx[p], 6) + kDegree); break;
                    default: out.text(Engine::rjust(t.maxel[p], 3) + kDegree); break;
                    }
                }
                out.endline();
            }
        }
        // An empty line follows every one of the 12 buttons, selected or not.
        out.endline();
    }
}

void printday(Listing& out, const Engine& e, const std::string& title,
              const std::vector<std::string>& table) {
    const Station& st = e.station;
    out.fontsize(9);
    out.endline();
    out.bold(true).underline(true).tab(2).text(title);
    out.openline();
    out.underline(false).tab(32).text("Location : ").text(st.location).tab(60);
    out.text("lat : ").text(st.lattext).text("   lon : ").text(st.lontext);
    out.endline();
    out.endline();
    out.underline(true).tab(2).text("N/S").tab(6).text("Satellite").tab(23).text("AOS").spc(1);
    out.text("LOS").spc(1).text("Dur").spc(1).text("Elev");
    out.openline();
    out.tab(49).text("N/S").tab(53).text("Satellite").tab(70).text("AOS").spc(1);
    out.text("LOS").spc(1).text("Dur").spc(1).text("Elev");
    out.endline();
    // Bold goes off with the empty line, so that the printer is left with it off also
    // when no row follows.
    out.underline(false).bold(false);
    out.endline();
    const long n = long(table.size());
    // The left column takes the first half, rounded up when the count is odd. For example, 7 rows
    // give rows = 4, row i pairs table[i] with table[i + 4], and the fourth row's right side is
    // empty.
    const long rows = round16((double(n) + 1) / 2);
    // An empty table prints no rows, whichever way 0.5 rounds.
    for (long i = 0; i < rows && n > 0; ++i) {
        const std::string& L = table[size_t(i)];
        std::string R = i + rows < n ? table[size_t(i + rows)] : "";
        // With the key dropped, characters 6 to 20 (the N/S code and the 12-character name) go at
        // one tab. The rest, from character 21 (times, duration, elevation), goes at the next.
        out.tab(3).text(mid(L, 6, 15)).tab(23).text(mid(L, 21));
        out.tab(54).text(mid(R, 6, 15)).tab(74).text(mid(R, 21));
        out.endline();
    }
}

// ---- Seven- and fourteen-day listings ----

void addpasses(std::vector<std::string>& table, const Engine& e, int16_t k) {
    // upper_bound keeps the table sorted and places a row after any equal row, so duplicates are
    // kept.
    for (int p = 1; p <= std::min<int>(e.passtable.passcount, kMaxPasses); ++p) {
        if (!listed(e, p)) continue;
        std::string row = daytablerow(e, k, p, 3);
        table.insert(std::upper_bound(table.begin(), table.end(), row), row);
    }
}

// Each scanday replaces the pass table, so a satellite's rows are added before the next scan
// starts.
void daytable(std::vector<std::string>& table, Engine& e, const LocalTime& day) {
    table.clear();
    for (int j = 0; j < 12; ++j) {
        const int16_t k = listedsat(e, j);
        if (!k) continue;
        scanday(e, k, day);
        addpasses(table, e, k);
    }
}

void dayblock(Listing& out, const Engine& e, const std::string& date,
              const std::vector<std::string>& table) {
    const Station& st = e.station;
    const std::string rule(47, '=');
    out.endline();
    out.text(" " + date);
    out.endline();
    out.text(" Location : " + st.location).tab(30);
    out.text("lat : " + st.lattext + "   lon : " + st.lontext);
    out.endline();
    out.endline();
    out.text(" N/S Satellite     A.O.S. L.O.S.  Dur.  Elevation");
    out.endline();
    out.text(" " + rule).zone();
    out.endline();
    for (const std::string& row : table) {
        // mid(row, 6) drops the five-character AOS key and keeps the N/S code first.
        out.text("  " + mid(row, 6));
        out.endline();
    }
    out.text(" " + rule);
    out.endline();
    out.endline();
    out.endline();
}

}  // namespace viewring
