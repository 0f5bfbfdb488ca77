// The tracking engine: all state the windows share, and the procedures that work on it.
//
// One Engine holds the station, the element-set table, the map clock and calculation
// time, the time-zone state, the working element set with its propagated state and look
// angles, the pass table and the ephemeris lines. Windows read and write these records
// directly. What the engine needs of the window goes through Host.
//
// Angles are radians inside the engine unless a field says degrees; distances are
// kilometres; times are days unless a field says minutes or hours. "16-bit" and
// "32-bit" fields are int16_t and int32_t; "single" fields are float.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conventions.h"

namespace viewring {

// Clears the upper halves of the vector registers (vzeroupper) where the processor has
// AVX, decided once at the first call; elsewhere does nothing. Library code (the
// window system's, the C library's) can leave them in use, and then every later scalar
// floating-point instruction pays for the mixed state: the scans and the map redraw
// call this at their start.
void clearvectorstate();

enum class MsgIcon { Information, Exclamation, Critical, Question };

// What the engine needs of the main window; the window implements it, tests replace it.
class Host {
public:
    virtual ~Host() = default;
    // The computer's present local date-time.
    virtual LocalTime now() = 0;
    // A modal message box with an OK button.
    virtual void msgbox(MsgIcon icon, const std::string& title, const std::string& text) = 0;
    // Stops the one-second tick timer (Timer1).
    virtual void stoptimer() = 0;
    // Puts map picture 1..4 (map1..map4) on the map.
    virtual void setmap(int picture) = 0;
    // Time bar: Ep(0..4) value labels, Label1 (zone abbreviation), Label2 (PC time).
    virtual void setep(int index, const std::string& text) = 0;
    virtual void setlabel1(const std::string& text) = 0;
    virtual void setlabel2(const std::string& text) = 0;
    // Caption of Epoch_n(6): "UT/GMT" or "LOCAL".
    virtual std::string epochcaption6() = 0;
    // Caption of the first satellite button, QuickSat(0).
    virtual void setfirstbutton(const std::string& caption) = 0;
};

// Physical and calendar constants, set by initconst.
struct Consts {
    double pi = 0;
    double yeardays = 0;   // days per year of the day-number calendar
    double tropyear = 0;   // days in the tropical year
    double sunrate = 0;    // radians per day
    double earthrate = 0;  // radians per day, earth's rotation against the stars
    double earthrad = 0;   // km, equatorial radius
    double flat = 0;       // flattening
    float gm = 0;          // km^3/s^2, single precision
    double j2 = 0;
    int16_t refyear = 0;   // year of the reference epoch of the Greenwich angle
    double refgha = 0;     // degrees, Greenwich hour angle at the reference epoch
};

// The observer's station: the fields of the station file.
struct Station {
    std::string lattext = "52.4";        // degrees, north positive, as typed
    std::string lontext = "-2.";         // degrees, east positive, as typed
    std::string location = "Birmingham";
    int16_t height = 80;     // metres
    int16_t icons = 0;       // 0 dot, 1 icon
    int16_t uselocal = 0;    // 1 = pass tables in local time
    int16_t dstcfg = 0;      // daylight saving as stored
    int16_t mposn = 0;       // map centre: 0 = 0 deg, 1 = 180 deg
    int16_t sload = 0;       // loader filter: 0 weather satellites, 1 all
    int16_t zonefix = 0;     // -1, 0, +1 hours added to the zone from the longitude
    int16_t minel = 1;       // whole degrees a pass must reach to be listed
    int16_t swmap = 1;       // 0 flat maps, 1 shaded relief
};

// The longest satellite name (an element file's name line) and station location (the
// station file's third line, the station dialog's Location box) the tracker keeps, in
// characters, each one byte (the files are Latin-1). Published names have 24 characters
// and a real place name rarely more than 60; a longer text from a file is cut to this
// length as it is read, so that the names the map draws at every redraw, and the lists
// and listings show, stay short whatever the file holds.
constexpr size_t kMaxNameLength = 200;

constexpr int kSlots = 502;    // keptable slots: 0 moon, 1 sun, 2..501 satellites 1..500
constexpr int kMaxSats = 500;

// The element-set table; slot = object index + 1.
struct KepTable {
    std::array<std::string, kSlots> satname{};
    std::array<std::string, kSlots> satdesig{};
    std::array<double, kSlots> satepoch{};   // YYDDD.DDDDDDDD
    std::array<float, kSlots> satdrag{};     // rev/day^2 as written
    std::array<int32_t, kSlots> satrevs{};
    std::array<float, kSlots> satincl{};     // degrees
    std::array<float, kSlots> satraan{};     // degrees
    std::array<float, kSlots> satecc{};
    std::array<float, kSlots> satargp{};     // degrees
    std::array<float, kSlots> satma{};       // degrees
    std::array<double, kSlots> satmm{};      // rev/day
    std::array<int16_t, kSlots> satyear{};   // four-digit epoch year
    std::array<double, kSlots> satday{};     // day of year with fraction, 1.0 = Jan 1 0h
    int16_t nsats = 0;
    std::array<int16_t, kMaxSats + 1> nameorder{};  // slots 1..nsats: indices in name order
};

// The map clock, always UT, whole minutes.
struct MapClock {
    int16_t clockyear = 2000, clockmonth = 1, clockmday = 1, clockhour = 0, clockmin = 0;
    int32_t clockday = 0;   // day number of the clock's date
    int16_t monthdays = 31; // days in the clock's month (set by showclock)
    int16_t minlatch = 0;   // 1 once advanced in the current PC minute
    // PC minutes whose first seconds passed while the window could not tick (a redraw
    // yielding to a box left open); the next tick that runs adds them. A reset of the
    // clock to the present drops them: the present already counts them.
    int missedminutes = 0;
};

// The calculation time of the engine.
struct CalcTime {
    int16_t century = 20;
    int16_t lyear = 2000, lmonth = 1, lday = 1;  // listing date (local)
    int16_t calchour = 0;   // UT hour, may lie outside 0..23
    int16_t curmin = 0;     // minute of the calculation time
    int32_t calcday = 0;    // day number of the listing date
    float dayfrac = 0;      // UT time of day as a fraction of calcday, single precision
};

// The time zone.
struct ZoneSet {
    int16_t zone = 11;      // 0..23, 11 = UT
    int16_t dst = 0;        // daylight saving in force (copy of dstcfg)
    std::string zonelabel = "   (UT) ";
    std::array<std::string, 25> zonenames{};
};

// The working element set and its time-independent derived values (initsat).
struct Orbit {
    std::string objname;
    int16_t epyear = 0;
    double epday = 0;       // epoch day of year; after initsat only its fraction
    double incl = 0, raan = 0, argp = 0, manom = 0;  // radians
    float ecc = 0;          // single precision, as in the table
    double mmotion = 0;     // rev/day on loading, then radians/day
    double drag = 0;        // as stored, then x 2 pi
    int32_t revno = 0;
    int16_t stepmin = 1;    // scan step, minutes
    double epdaynum = 0;    // day number of the epoch day
    double n0 = 0;          // radians per second
    double a0 = 0, b0 = 0;  // km
    double sini = 0, cosi = 0;
    double pc = 0;          // radians per day
    double noderate = 0, perirate = 0;  // radians per day
    double dragcoef = 0;
    double refdays = 0;     // days from 1990 Jan 0.0 UT to the epoch
    double ghaepoch = 0;    // radians
};

// The station's position and local frame in earth-fixed axes.
struct Observer {
    double obslat = 0, obslon = 0;  // degrees after readcfg, radians after initconst
    double obsht = 0;               // metres after readcfg, km after initconst
    double polrad = 0;              // km
    double upx = 0, upy = 0, upz = 0;
    double eastx = 0, easty = 0, eastz = 0;
    double northx = 0, northy = 0, northz = 0;
    double obsx = 0, obsy = 0, obsz = 0;  // km
    double vox = 0, voy = 0;              // km/s
};

// Propagated state and look angles of the object loaded last.
struct SatState {
    double tsince = 0;      // days since epoch
    double meananom = 0;    // radians 0..2pi (passline replaces it by the phase 0..255)
    double orbitno = 0;
    double satradius = 0;   // km from the earth's centre
    double argpnow = 0, raannow = 0, gha = 0;  // radians
    double satx = 0, saty = 0, satz = 0;       // km, earth-fixed
    double velx = 0, vely = 0, velz = 0;       // km/s, inertial in earth-fixed axes
    double satrange = 0;    // km
    double rngx = 0, rngy = 0, rngz = 0;
    double azimuth = 0;     // floored whole degrees 0..359
    double elevation = 0;   // floored whole degrees
    double satlat = 0;      // floored whole degrees
    double satlon = 0;      // floored whole degrees east, 0..359
    double rangerate = 0;   // km/s, positive receding
};

// The limits of the pass and ephemeris tables: passes 1..kMaxPasses of a day, the N/S
// codes of passes 1..kMaxCodes, ephemeris lines 1..kMaxLines. The scans record nothing
// beyond them and the listings read nothing beyond them.
constexpr int kMaxPasses = 20;
constexpr int kMaxCodes = 14;
constexpr int kMaxLines = 300;

// The passes of one day.
struct PassTable {
    std::array<std::string, kMaxPasses + 1> aostext{};
    std::array<std::string, kMaxPasses + 1> lostext{};
    std::array<int16_t, kMaxPasses + 1> maxel{};
    std::array<int16_t, kMaxPasses + 1> eqx{};
    std::array<std::string, kMaxCodes + 1> nscode{};
    // After a day scan or a scan from a given time: the passes in the table. After a
    // best-pass scan: the last step's floored elevation. A scan's first step compares its
    // elevation with the value held before the scan, as it would the previous step's,
    // to decide whether it raises the pass's maximum.
    int16_t passcount = 0;
    int16_t viscount = 0;
};

// The ephemeris lines of one day.
struct EphTable {
    std::array<std::string, kMaxLines + 1> ephline{};
    int16_t ephcount = 0;
    int16_t ephpos = 0;
    double lastorbit = -99999;
};

// Monthly compile options and the day's best passes.
struct Monthly {
    int16_t listdest = 0;   // 0 screen, 1 printer, 2 file
    int16_t datefmt = 0;    // 0..4
    int16_t showelev = 0;
    int16_t shownscode = 0;
    int16_t bestcount = 4;  // 4 or 6
    std::array<std::string, 9> bestpass{};
};

// What the map shows and how it runs.
struct MapOpts {
    int16_t showsun = 0, showmoon = 0, showcover = 1, trackorbits = 0;
    int16_t localbar = 0, alerton = 1;
    int16_t runmode = 2;    // 0..4 = -5, -1, 0, +1, +5 minutes per tick
    int16_t drawn = 0;      // 0 = redraw at the next tick
    int16_t printwhat = 0;
    int16_t dayoff = 1;
    int16_t prevelev = -99;
};

// The twelve satellite buttons plus "Show all Satellites".
struct QuickSlots {
    std::array<int16_t, 13> showsats{1};
    std::array<int16_t, 13> satselected{};
    int16_t cursat = 1;
};

// What the read of the station file could not do, for the main window to tell the user
// once it is up. Set by readcfg when an existing station file could not be read, or when
// the file of defaults could not be written in place of a missing one.
struct StationTrouble {
    bool unreadable = false;  // an existing station file could not be read
    std::string keptas;       // the file its old bytes were kept in; empty: not kept
    std::string keepwhy;      // why they could not be kept (the file was left as it was)
    std::string writewhy;     // why the file of defaults could not be written; empty: written
};

class Engine {
public:
    explicit Engine(Host& host);

    Host& host;

    Consts consts;
    Station station;
    KepTable keptable;
    MapClock mapclock;
    CalcTime calctime;
    ZoneSet zoneset;
    Orbit orbit;
    Observer observer;
    SatState satstate;
    PassTable passtable;
    EphTable ephtable;
    Monthly monthly;
    MapOpts mapopts;
    QuickSlots quickslots;

    std::string cfgfile = "Viewrng.cfg";  // station file path
    std::optional<StationTrouble> cfgtrouble;  // from the last readcfg
    std::string kepfile = "Default.kep";  // element file the loader reads
    std::vector<int16_t> sortorder;       // slots 1..n of the last sortidx

    // The constants of initconst's first step; the constructor sets them too, so that a
    // fresh Engine can count days before initconst runs.
    static Consts makeconsts();

    // Station file and engine start-up.
    void readcfg();
    // Writes the station file; false when it could not be written (the old file stays),
    // with the system's reason in *why when it is given.
    bool writecfg(std::string* why = nullptr);
    void initconst();
    // A latitude or longitude text as the station file gives it back: written as
    // writecfg writes it (line ends as blanks, double quotes dropped where it must be
    // quoted) and read as readcfg reads it. The next start takes its number from this.
    static std::string storedtext(const std::string& text);

    // Element-set table and element files.
    void parsekep(int16_t n, const std::string& name, const std::string& line1,
                  const std::string& line2);
    void readkeps();
    // Reads the next set of an element file as the loader does: empty fields skipped,
    // lines out of step re-synchronised, a blank in column 21 of line 1 made "0". False
    // at the end of the file or when it ends inside a set.
    static bool readset(FieldReader& r, std::string& name, std::string& line1,
                        std::string& line2);
    void moonkep();
    void sunkep();

    // Calendar, map clock and time zones.
    double daynum(double y, double m, double d) const;
    void daytodate(int32_t n);
    static std::string monthname(int m);
    static int16_t daysinmonth(int year, int month);
    void tickminute();
    void showclock();
    void setcalcdate(const LocalTime& t);
    void resettime();
    int16_t zonefromlon(const std::string& lontext) const;
    std::string timetext(int16_t h, int16_t m) const;
    // Hours by which the station's local time is ahead of UT: zone - 11 + dst.
    int zoneoffset() const { return zoneset.zone - 11 + zoneset.dst; }
    static std::string padlabel(const std::string& s);
    // Fills zonenames 0..22 (" UT-11" .. " UT+11"); the main window calls it at start-up.
    void makezonenames();

    // Orbit model and look angles.
    // The UT time of day of minute m of hour h as a fraction of a day, (m / 60 + h) / 24,
    // worked out in single precision at every step, as dayfrac holds it.
    static float dayfracat(int h, long m) {
        return (static_cast<float>(m) / 60.0f + static_cast<float>(h)) / 24.0f;
    }
    void initsat(int16_t n);
    void satpos();
    // satpos without the velocity, for the scans' steps that need no range rate.
    void satplace();
    void lookangles();
    // lookangles in two parts, for the scans: lookbase gives satrange, the unit vector,
    // elevation and satlat; lookrest (after lookbase of the same step) adds azimuth,
    // satlon and rangerate. Like lookangles they do nothing without a current satellite.
    void lookbase();
    void lookrest();
    // Only the sub-point (satlat, satlon) of lookangles, for the map's ground tracks;
    // like lookangles it does nothing without a current satellite.
    void subpoint();
    static double arccos(double x);
    static double arcsin(double x);
    static double atn2(double y, double x);
    static double intdeg(double x);   // radians -> floored whole degrees
    double torad(double x) const;     // degrees -> radians with consts.pi

    // Pass search and ephemeris lines.
    void daypasses(int16_t& hour);
    void passesfrom(int16_t& hour, int16_t& minute);
    void bestpasses();
    void passline(int16_t row, int16_t hour);
    // The choice of bestpasses: the day's best of passes 1..p (maxel, aostext) into bestpass.
    void pickbest(int16_t p);

    // Map projection, text formatting and sorting. The plate carree maps are mapwidth
    // pixels across, mapxscale pixels a degree of longitude and mapyscale a degree of
    // latitude; the equator runs mapcentrey pixels down, the central meridian (0 degrees
    // on the map centred on 0 degrees) mapcentrex pixels across.
    static constexpr double mapxscale = 2.36, mapyscale = 3.3;
    static constexpr int mapwidth = 850, mapcentrex = 425, mapcentrey = 291;
    std::optional<double> mapx(int16_t lon) const;  // works on its own copy of lon
    static double mapy(int16_t lat);
    void setmap();
    static std::string alnum(const std::string& s);
    static std::string zeropad(int v, int w);
    static std::string rjust(double v, int w);
    void sortidx(int16_t n, const int16_t* keys, bool desc);  // keys[1..n]
    void sortnames(int16_t n);                                 // names from keptable.satname
};

}  // namespace viewring
