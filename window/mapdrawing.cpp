// Map drawing: the sun, the moon and the satellites as symbols with their names,
// coverage circles and dotted ground tracks, and the menu commands that choose what
// the map shows. Positions come from the engine one object at a time; pixels from its
// map projection.
#include <QAction>
#include <QFile>
#include <cmath>

#include "display.h"

namespace viewring {

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb yellow = qRgb(255, 255, 0);
const QRgb white = qRgb(255, 255, 255);

// A ground track never has more points than a 16-bit count allows.
constexpr long maxtrack = 32767;

}  // namespace

void Display::plotall() {
    clearvectorstate();
    auto& e = engine;
    auto& mo = e.mapopts;
    auto& q = e.quickslots;
    int16_t hour = e.mapclock.clockhour;
    // Every position of the redraw is taken on the map clock's own UT date: also an
    // activation's redraw just after the clock was reset, whose hour was carried into
    // the date while the calculation date kept the local one.
    e.calctime.calcday = round32(e.daynum(e.mapclock.clockyear, e.mapclock.clockmonth,
                                          e.mapclock.clockmday));
    if (mo.showsun == 1) {
        e.initsat(0);
        objposn(hour);
        plotbody(plotlon, plotlat, kindsun, highlighted);
    }
    if (mo.showmoon == 1) {
        e.initsat(-1);
        objposn(hour);
        plotbody(plotlon, plotlat, kindmoon, highlighted);
    }
    for (int i = 0; i < 12; ++i) {
        QRgb colour;
        bool bold;
        if (q.satselected[i] == 1) {
            if (q.showsats[i] >= 1 && q.showsats[i] <= e.keptable.nsats) {
                e.initsat(q.showsats[i]);
                objposn(hour);
                // The current satellite's track is drawn again with it at the end, over
                // all else and with the same pixels: here it is left out.
                const int16_t orbits = mo.trackorbits;
                if (q.showsats[i] == q.cursat) mo.trackorbits = 0;
                plotbody(plotlon, plotlat, e.station.icons, plain);
                mo.trackorbits = orbits;
            }
            bold = true;
            colour = q.showsats[i] == q.cursat ? red : black;
        } else if (q.satselected[i] == 0) {
            bold = false;
            colour = q.showsats[i] == 0 ? qRgb(127, 127, 127) : black;
        } else {
            continue;
        }
        QFont f = QuickSat[i]->font();
        if (f.bold() != bold) {
            f.setBold(bold);
            QuickSat[i]->setFont(f);
        }
        setcolour(QuickSat[i], QPalette::WindowText, QColor::fromRgb(colour));
    }
    e.initsat(q.cursat);
    objposn(hour);
    curelev = e.satstate.elevation;
    plotbody(plotlon, plotlat, e.station.icons, highlighted);
}

// The loaded object at the map clock time on day calcday, and its readout copies. Of
// the minutes from hour:00 on, only the last counts, so that one alone is computed.
void Display::objposn(int16_t hour) {
    const auto& mc = engine.mapclock;
    int h = std::max<int>(hour, mc.clockhour);
    int m = std::max<int>(0, mc.clockmin);
    engine.calctime.dayfrac = Engine::dayfracat(h, m);
    engine.satpos();
    engine.lookangles();
    posradius_ = engine.satstate.satradius;
    takereadouts();
}

void Display::takereadouts() {
    const auto& s = engine.satstate;
    plotlon = round16(s.satlon);
    plotlat = round16(s.satlat);
    iazim = round16(s.azimuth);
    ielev = round16(s.elevation);
    irange = round32(s.satrange);
    iorbit = round32(s.orbitno);
}

void Display::plotbody(int16_t lon, int16_t lat, int16_t kind, int16_t highlight) {
    drawsym(lon, lat, kind, highlight);
    if (engine.mapopts.showcover == 1) drawcover(lon, lat, kind, highlight);
}

void Display::drawsym(int16_t lon, int16_t lat, int16_t kind, int16_t highlight) {
    int16_t x = round16(engine.mapx(lon).value_or(0));
    int16_t y = round16(Engine::mapy(lat));
    symbolat(x, y, kind, highlight);
}

void Display::symbolat(int16_t x, int16_t y, int16_t kind, int16_t highlight) {
    Canvas& c = Map->canvas;
    bool hi = highlight == highlighted;
    QRgb colour = hi ? yellow : red;
    int s1 = hi ? 5 : 4, s2 = hi ? 2 : 1, r = hi ? 3 : 2;
    c.FillColor = colour;
    switch (kind) {
    case kinddot:
        c.Circle(x, y, r, black);
        break;
    case kindicon:
        c.FillColor = red;
        c.LineStep(x - s1, y - s2, 2 * s1, 2 * s2, black, Canvas::Box);
        c.FillColor = colour;
        c.Circle(x, y, r, black);
        c.FillColor = qRgb(0, 127, 255);
        c.LineStep(x - 2 * s1, y - 2 * s1, s1, 4 * s1, black, Canvas::Box);
        c.LineStep(x + s1, y - 2 * s1, s1, 4 * s1, black, Canvas::Box);
        break;
    case kindsun: {
        const QRgb sun = qRgb(255, 240, 0);
        c.FillColor = sun;
        c.Circle(x, y, 5, sun);
        c.LineStep(x, y - 10, 0, 21, sun);
        c.LineStep(x - 10, y, 21, 0, sun);
        c.LineStep(x - 7, y - 7, 15, 15, sun);
        c.LineStep(x - 7, y + 7, 15, -15, sun);
        break;
    }
    case kindmoon: {
        const QRgb moon = qRgb(200, 200, 200);
        c.FillColor = moon;
        c.Circle(x, y, 5, moon);
        break;
    }
    default:
        break;
    }

    // The name label; near the right edge it moves left by a fixed width a character.
    const std::string& name = engine.orbit.objname;
    c.DrawMode = Canvas::Nop;
    c.PSet(x + 16, y - 7);
    c.DrawMode = Canvas::CopyPen;
    c.ForeColor = yellow;
    float w = name == "SUN" ? 20.0f : name == "MOON" ? 16.0f : 11.5f;
    if (c.CurrentX > 700) c.CurrentX = c.CurrentX - w * float(name.size());
    c.Print(QString::fromLatin1(name));

    // Satellites have tracks, the sun and the moon none.
    if (kind < kindsun && engine.mapopts.trackorbits > 0) drawtrack();
}

// The region from which the object stands above the horizon: 41 points round the
// circle whose half-angle is seen from the object's distance. An object that is not
// above the earth's surface has no such region and draws none.
void Display::drawcover(int16_t lon, int16_t lat, int16_t kind, int16_t highlight) {
    clearvectorstate();  // the name label's text drawing may have left it in use
    const double earthrad = engine.consts.earthrad, pi = engine.consts.pi;
    double d = posradius_;
    if (!(d > earthrad)) return;
    Canvas& c = Map->canvas;
    QRgb colour = black;
    if (kind == kinddot || kind == kindicon) {
        colour = highlight == highlighted ? qRgb(0, 255, 255) : qRgb(0, 191, 191);
        c.DrawStyle = highlight == highlighted ? Canvas::Solid : Canvas::Dotted;
    } else if (kind == kindsun) {
        colour = yellow;
    } else if (kind == kindmoon) {
        colour = qRgb(191, 191, 191);
    }
    // The circle about the pole, turned to the object's latitude, then longitude.
    double L0 = Engine::arccos(earthrad / d);
    double phi = engine.torad(lat), lambda = engine.torad(lon);
    const double A = std::cos(L0), sinL0 = std::sin(L0);
    const double cosphi = std::cos(phi), sinphi = std::sin(phi);
    const double coslambda = std::cos(lambda), sinlambda = std::sin(lambda);
    int16_t xprev = 0, yprev = 0;
    for (int k = 0; k <= 40; ++k) {
        double a = k * 2 * pi / 40;
        double B = sinL0 * std::cos(a), C = sinL0 * std::sin(a);
        double A1 = A * cosphi - B * sinphi;
        double B1 = A * sinphi + B * cosphi;
        double X = A1 * coslambda - C * sinlambda;
        double Y = A1 * sinlambda + C * coslambda;
        double Z = B1;
        int16_t xk = round16(engine.mapx(round16(Engine::intdeg(Engine::atn2(Y, X)))).value_or(0));
        int16_t yk = round16(Engine::mapy(round16(Engine::intdeg(Engine::arcsin(Z)))));
        // Where the circle runs over the map's left or right edge no line crosses the
        // map: the point after the jump stands alone.
        if (k == 0 || std::abs(xk - xprev) >= 400) c.PSet(xk, yk);
        else c.Line(xprev, yprev, xk, yk, colour);
        xprev = xk;
        yprev = yk;
    }
    c.DrawStyle = Canvas::Solid;
}

// The loaded satellite's ground track: a point every two minutes from the map clock
// time, 50 points an orbit of 100 minutes, run on past midnight on the same day number.
// The satellite's elevation at the clock time is kept.
void Display::drawtrack() {
    clearvectorstate();  // the name label's text drawing may have left it in use
    auto& e = engine;
    Canvas& c = Map->canvas;
    double elevation = e.satstate.elevation;
    int h = e.mapclock.clockhour;
    long m = e.mapclock.clockmin;
    int16_t x = 0, y = 0;
    auto point = [&] {
        e.calctime.dayfrac = Engine::dayfracat(h, m);
        e.satpos();
        e.subpoint();
        y = round16(Engine::mapy(round16(Int(e.satstate.satlat))));
        x = round16(e.mapx(round16(Int(e.satstate.satlon))).value_or(0));
    };
    point();
    c.PSet(x, y);
    c.DrawStyle = Canvas::Dotted;
    long count = std::min(50L * e.mapopts.trackorbits, maxtrack);
    for (long n = 1; n <= count; ++n) {
        int16_t xprev = x, yprev = y;
        m += 2;
        point();
        if (std::abs(x - xprev) >= 400) c.PSet(x, y);
        else c.Line(xprev, yprev, x, y, white);
    }
    // The look angles of the last point, as the whole computation would leave them.
    e.lookangles();
    e.satstate.elevation = elevation;
    c.DrawStyle = Canvas::Solid;
}

// The map commands change a setting and ask the timer for a redraw.

void Display::m_sun_Click() {
    auto& mo = engine.mapopts;
    mo.showsun = int16_t(1 - mo.showsun);
    if (mo.showsun == 1 || mo.showsun == 0) m_sun->setChecked(mo.showsun == 1);
    mo.drawn = 0;
}

void Display::m_moon_Click() {
    auto& mo = engine.mapopts;
    mo.showmoon = int16_t(1 - mo.showmoon);
    if (mo.showmoon == 1 || mo.showmoon == 0) m_moon->setChecked(mo.showmoon == 1);
    mo.drawn = 0;
}

void Display::m_hide_Click() {
    auto& mo = engine.mapopts;
    mo.showcover = int16_t(1 - mo.showcover);
    mo.drawn = 0;
}

// Ground tracks: none, 1, 2 or 3 orbits, or "24 hours", the current satellite's whole
// revolutions a day. An index without a menu item changes nothing.
void Display::m_orbit_Click(int16_t Index) {
    if (Index < 0 || Index > 4) return;
    for (QAction* a : m_orbit) a->setChecked(false);
    m_orbit[Index]->setChecked(true);
    auto& mo = engine.mapopts;
    if (Index == 4) {
        int16_t cursat = engine.quickslots.cursat;
        double mm = cursat >= -1 && cursat < kSlots - 1 ? engine.keptable.satmm[cursat + 1] : 0;
        mo.trackorbits = round16(Int(mm));
    } else {
        mo.trackorbits = Index;
    }
    mo.drawn = 0;
}

void Display::m_swmap_Click() {
    auto& st = engine.station;
    st.swmap = int16_t(1 - st.swmap);
    savestation("The map style");
    engine.setmap();
    engine.mapopts.drawn = 0;
}

void Display::savestation(const char* what) {
    std::string why;
    if (!engine.writecfg(&why))
        showmessage(MsgIcon::Exclamation, "VIEWRING",
                    QString("%1 could not be saved in the station file %2:\n%3")
                        .arg(what, QFile::decodeName(engine.cfgfile.c_str()),
                             QString::fromLocal8Bit(why.c_str())));
}

void Display::m_map_Click() {
    clscr();
    m_hide->setChecked(engine.mapopts.showcover == 1);
}

}  // namespace viewring
