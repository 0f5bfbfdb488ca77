// The element-set table and element files: parsing one two-line set into a table row,
// loading a file of sets (filtered, at most 500), and the built-in rows of the moon and
// the sun.
#include <cmath>
#include <limits>

#include "engine.h"

namespace viewring {

namespace {

// Name prefixes the weather-satellite filter keeps: any three letters that occur in this
// text, across its three-letter groups too (NOAA, METEOR, OKEAN, SICH, RESURS, FENGYUN,
// ISS, and so on).
constexpr std::string_view kWeatherNames = "NOAMETOKESICRESFENISS";

// Sets with this inclination or less are not weather satellites.
constexpr int kMinWeatherIncl = 40;

// The highest mean motion of a set the loader takes, revolutions a day. No orbit comes
// near it (one at the earth's surface makes about 17); up to it, and far beyond, every
// value the orbit model derives stays finite whatever the epoch and drag of the set.
constexpr double kMaxMeanMotion = 1e6;

// The built-in satellite set loaded when an element file gives none.
constexpr const char* kBuiltinName = "NOAA 17";
constexpr const char* kBuiltinLine1 =
    "1 27453U 02032A   03156.41801487  .00000252  00000-0  13064-3 0  4357";
constexpr const char* kBuiltinLine2 =
    "2 27453  98.7412 226.9776 0012616  51.8552 308.3759 14.23358604 49166";

const std::string kNoElementsTitle = "NO WXSAT ELEMENTS FOUND";
const std::string kNoElementsText =
    "Your application does not contain a file of Keplerian\r\n"
    "elements (2-line element sets).\r\n"
    "Download the latest Keplers from the Celestrak site at:\r\n\r\n"
    "https://celestrak.org/NORAD/elements/weather.txt\n\r\n"
    "Then use the <File/Load 2-line file> menu to load\n"
    "them then save them as defaults.";

// A single-precision element from a double; values beyond the float range become
// infinite rather than undefined.
float single(double x) {
    constexpr double big = std::numeric_limits<float>::max();
    if (x > big) return std::numeric_limits<float>::infinity();
    if (x < -big) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

// The leading number of columns first..first+count-1 of a line.
double columns(const std::string& line, long first, long count) {
    return leadnum(mid(line, first, count));
}

// satyear and satday of a slot from its epoch YYDDD.DDDDDDDD in the given century.
void setepochdate(KepTable& t, int slot, int16_t century) {
    double yy = Int(t.satepoch[slot] / 1000);
    t.satyear[slot] = round16(yy + 100.0 * century);
    t.satday[slot] = t.satepoch[slot] - 1000 * yy;
}

struct BuiltinRow {
    const char* name;
    double epoch;
    float incl, raan, ecc, argp, ma;
    double mm;
};

void setbuiltin(KepTable& t, int slot, const BuiltinRow& r, int16_t century) {
    t.satname[slot] = r.name;
    t.satdesig[slot] = "";
    t.satepoch[slot] = r.epoch;
    t.satdrag[slot] = 0;
    t.satrevs[slot] = 0;
    t.satincl[slot] = r.incl;
    t.satraan[slot] = r.raan;
    t.satecc[slot] = r.ecc;
    t.satargp[slot] = r.argp;
    t.satma[slot] = r.ma;
    t.satmm[slot] = r.mm;
    setepochdate(t, slot, century);
}

// The next field of the element file that is not empty; false at the end of the file.
bool nextfield(FieldReader& r, std::string& field) {
    do {
        if (!r.readtext(field)) return false;
    } while (field.empty());
    return true;
}

// Whether the loader's filter keeps a set.
bool keepset(int16_t sload, const std::string& name, const std::string& line2) {
    if (sload == 1) return true;
    if (sload != 0) return false;
    if (kWeatherNames.find(upper(left(name, 3))) == std::string_view::npos) return false;
    return round16(columns(line2, 9, 8)) > kMinWeatherIncl;
}

// Whether the orbit model can take the set in a slot: every element a finite number, an
// epoch day within its year's thousand days (so the time since the epoch stays within
// the calendar's reach), an eccentricity from 0 up to but not reaching 1 (an ellipse),
// and a mean motion above 0 and at most kMaxMeanMotion whose scan step fits 16 bits (as
// initsat needs). Any other set would give positions that are not numbers, or scans
// that never end.
bool modelcantake(const KepTable& t, int slot) {
    for (float x : {t.satdrag[slot], t.satincl[slot], t.satraan[slot], t.satargp[slot],
                    t.satma[slot]})
        if (!std::isfinite(x)) return false;
    const double day = t.satday[slot], mm = t.satmm[slot];
    const float ecc = t.satecc[slot];
    return day >= 0 && day < 1000 && ecc >= 0 && ecc < 1 && mm > 0 && mm <= kMaxMeanMotion &&
           fits16(Int(14 / mm) + 1);
}

}  // namespace

void Engine::parsekep(int16_t n, const std::string& name, const std::string& line1,
                      const std::string& line2) {
    if (n < 0 || n > kMaxSats) return;  // outside the table
    KepTable& t = keptable;
    const int slot = n + 1;
    // Published files pad names to 24 columns; the padding is not part of the name. A
    // name line longer than any name is cut.
    const std::string_view kept = std::string_view(name).substr(0, kMaxNameLength);
    t.satname[slot] = kept.substr(0, kept.find_last_not_of(' ') + 1);
    t.satdesig[slot] = mid(line1, 3, 5);
    t.satepoch[slot] = columns(line1, 19, 14);
    t.satdrag[slot] = single(columns(line1, 34, 10));
    t.satincl[slot] = single(columns(line2, 9, 8));
    t.satraan[slot] = single(columns(line2, 18, 8));
    t.satecc[slot] = single(leadnum("0." + mid(line2, 27, 7)));
    t.satargp[slot] = single(columns(line2, 35, 8));
    t.satma[slot] = single(columns(line2, 44, 8));
    t.satmm[slot] = columns(line2, 53, 11);
    t.satrevs[slot] = round32(columns(line2, 64, 5));
    // An epoch year after the present two-digit year belongs to the century before.
    int16_t century = calctime.century;
    int16_t epochyy = round16(columns(line1, 19, 2));
    if (epochyy > host.now().year % 100) century = round16(century - 1.0);
    setepochdate(t, slot, century);
}

bool Engine::readset(FieldReader& r, std::string& name, std::string& line1, std::string& line2) {
    if (!nextfield(r, name) || !nextfield(r, line1) || !nextfield(r, line2)) return false;
    // A set out of step (a name line missing or extra): move on a line at a time until
    // line 1 and line 2 stand where their decimal points belong.
    if (column(line1, 24) != '.' && column(line1, 35) != '.') {
        do {
            name = line1;
            line1 = line2;
            if (!nextfield(r, line2)) return false;
        } while (column(line2, 12) != '.' || column(line1, 24) != '.');
    }
    // A day of year written with a blank in place of its leading zero.
    if (column(line1, 21) == ' ') line1[20] = '0';
    return true;
}

void Engine::readkeps() {
    KepTable& t = keptable;
    t.nsats = 0;
    FieldReader r;
    // A file larger than the readers' limit (a big catalogue) loads its sets up to the
    // limit; a set the limit cuts is passed over as one the end of a file cuts.
    if (r.open(kepfile, nullptr, Oversize::Cut)) {
        std::string name, line1, line2;
        // Empty lines after the last set end the file, not a set.
        while (!r.eof() && t.nsats < kMaxSats && readset(r, name, line1, line2)) {
            if (!keepset(station.sload, name, line2)) continue;
            // A set the orbit model cannot take is passed over like one the filter
            // leaves out; its slot is the next set's.
            const int16_t n = static_cast<int16_t>(t.nsats + 1);
            parsekep(n, name, line1, line2);
            if (modelcantake(t, n + 1)) t.nsats = n;
        }
    }
    // Buttons on satellites beyond the new count, or on no satellite of the table at all
    // (a damaged station file), are emptied, whether the load ended at the end of the
    // file or at a damaged set. An emptied button is no longer selected: it has nothing
    // to plot or list.
    for (int i = 0; i < 12; ++i)
        if (quickslots.showsats[i] < 0 || quickslots.showsats[i] > t.nsats) {
            quickslots.showsats[i] = 0;
            quickslots.satselected[i] = 0;
        }

    if (t.nsats > 0) {
        int16_t first = quickslots.showsats[0];
        quickslots.cursat = first >= 1 && first <= t.nsats ? first : 1;
        return;
    }

    // Nothing loaded: say where element sets come from and carry on with the built-in set.
    host.stoptimer();
    host.msgbox(MsgIcon::Information, kNoElementsTitle, kNoElementsText);
    t.nsats = 1;
    parsekep(1, kBuiltinName, kBuiltinLine1, kBuiltinLine2);
    initsat(1);
    quickslots.showsats[0] = 1;
    quickslots.satselected[0] = 1;
    quickslots.cursat = 1;
    host.setfirstbutton(kBuiltinName);
    writecfg();
}

void Engine::moonkep() {
    setbuiltin(keptable, 0,
               {"MOON", 14334.7238487389, 18.4864f, 354.9993f, 0.0472f, 335.0026f, 22.907f,
                0.036600996},
               calctime.century);
}

void Engine::sunkep() {
    setbuiltin(keptable, 1,
               {"SUN", 14001, 23.4406f, 0, 0.0167133f, 282.7685f, 357.6205f, 0.002737778522},
               calctime.century);
}

}  // namespace viewring
