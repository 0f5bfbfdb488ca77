// The one-second timer loop: the computer's time on the time bar, the map clock's
// minute, the redraw of the map with the station, the readouts and the rise and set
// alerts, the run-mode step and the clock's carries; the run-mode buttons, the
// next-pass caption and the closing of the overlay panels.
#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QListWidget>
#include <QScopedValueRollback>

#include "display.h"
#include "listingrows.h"

namespace viewring {

namespace {

// Minutes added to the map clock at each redraw, by run mode.
constexpr int16_t runstep[5] = {-5, -1, 0, 1, 5};

// A menu caption shows "&" only when it is doubled.
QString menutext(const std::string& s) { return QString::fromLatin1(s).replace("&", "&&"); }

}  // namespace

void Display::timer1_timer() {
    if (ended_) return;
    auto& mc = engine.mapclock;
    auto& mo = engine.mapopts;
    const LocalTime pc = now();
    const bool minuteticks = pc.second >= 0 && pc.second <= 3;

    // A tick that comes while a redraw yields to the event queue is dropped: the
    // redraw is never entered twice at once. The minute it would have counted is not
    // lost: a box opened inside the yield and left open past the minute's first
    // seconds would otherwise leave the map clock a minute behind. The next tick that
    // runs counts it, unless the clock has been reset to the present meanwhile.
    if (redrawing_) {
        if (minuteticks && mc.minlatch != 1) ++mc.missedminutes;
        mc.minlatch = minuteticks ? 1 : 0;
        return;
    }

    Label2->setText(QString::fromLatin1(formatdate(pc, "hh:mm:ss")));
    if (minuteticks) {
        engine.tickminute();
        mc.minlatch = 1;
    } else {
        mc.minlatch = 0;
    }
    for (; mc.missedminutes > 0; --mc.missedminutes) {
        const int16_t latch = mc.minlatch;
        mc.minlatch = 0;
        engine.tickminute();
        mc.minlatch = latch;
    }
    engine.calctime.calcday = round32(engine.daynum(mc.clockyear, mc.clockmonth, mc.clockmday));

    if (mo.drawn == 0 || mo.runmode != 2) {
        Map->canvas.Cls();
        mapupdate(engine.observer.obslat, engine.observer.obslon);
        next_aos->setText(menutext("Next " + slotname(engine.quickslots.cursat) + " pass from " +
                                   nextpass()));
    }
    mo.drawn = 1;

    if (mc.clockmin >= 60) {
        mc.clockmin = 0;
        mc.clockhour += 1;
    }
    if (mc.clockmin < 0) {
        mc.clockmin = 59;
        mc.clockhour -= 1;
    }
    int hour = mc.clockhour;
    mc.clockmday = int16_t(mc.clockmday + carryhour(hour));
    mc.clockhour = int16_t(hour);
    if (mc.clockmday > mc.monthdays) {
        mc.clockmday = 1;
        mc.clockmonth += 1;
        if (mc.clockmonth == 13) {
            mc.clockmonth = 1;
            mc.clockyear += 1;
        }
    }
    if (mc.clockmday < 1) {
        mc.clockmonth -= 1;
        if (mc.clockmonth == 0) {
            mc.clockmonth = 12;
            mc.clockyear -= 1;
        }
        mc.clockmday = Engine::daysinmonth(mc.clockyear, mc.clockmonth);
    }
    engine.showclock();
}

void Display::mapupdate(double lat, double lon) {
    if (redrawing_) return;
    const QScopedValueRollback busy(redrawing_, true);  // under way until it returns
    auto& mo = engine.mapopts;
    auto& mc = engine.mapclock;
    Canvas& c = Map->canvas;

    double la = Engine::intdeg(lat), lo = Engine::intdeg(lon);
    int16_t y = round16(Engine::mapy(round16(la)));
    int16_t x;
    switch (engine.station.mposn) {
    case 0: x = round16(lo * Engine::mapxscale + Engine::mapcentrex); break;
    case 1:
        x = round16(lo * Engine::mapxscale);
        if (x < 0) x = int16_t(x + Engine::mapwidth);
        break;
    default: x = round16(lo);
    }
    const QRgb yellow = qRgb(255, 255, 0);
    c.LineStep(x - 5, y, 10, 0, yellow);
    c.LineStep(x, y - 5, 0, 10, yellow);
    const std::string& location = engine.station.location;
    snamex->setGeometry(x + 8, y - 6, int(location.size()) * 6 + 12, snamex->height());
    snamex->setText(QString::fromLatin1(location));
    Map->update();

    QCoreApplication::processEvents();

    // The current satellite's elevation at the previous redraw against the one before:
    // whatever listing or scan ran since, it compares the map's own positions.
    const double elevation = curelev;
    if (mo.alerton == 1) {
        if (elevation >= 0 && mo.prevelev < 0) {
            xalert();
            mmc->command("prev");
            mmc->command("play");
        }
        if (elevation < 0 && mo.prevelev > 0) {
            passended();
            mmc->command("prev");
            mmc->command("play");
        }
    }
    mo.prevelev = round16(elevation);

    int16_t cursat = engine.quickslots.cursat;
    std::string desig = cursat >= -1 && cursat < kSlots - 1 ? engine.keptable.satdesig[cursat + 1] : "";
    const std::string deg = "\xB0";
    const std::string readouts[8] = {
        slotname(cursat),
        std::to_string(iorbit),
        desig,
        numtext(plotlat) + deg,
        numtext(360 - plotlon) + deg + " W",
        numtext(ielev) + deg,
        numtext(iazim) + deg,
        numtext(irange) + " km",
    };
    for (int i = 0; i < 8; ++i) Labelx[i]->setText(QString::fromLatin1(readouts[i]));

    plotall();
    Map->update();
    int16_t mode = mo.runmode;
    if (mode >= 0 && mode <= 4) mc.clockmin = int16_t(mc.clockmin + runstep[mode]);
}

void Display::OnOff_Click(int16_t i) {
    engine.mapopts.runmode = i;
    clscr();
    if (i == 2) engine.mapopts.drawn = 0;
}

// The current satellite's next pass from the computer's present time: the first of
// today's two next passes, or of tomorrow's first two when today has fewer than two.
// The search starts at the present time in the pass tables' own time: the computer's
// local time when they are in local time, UT otherwise (the computer's clock runs on
// the station's zone), so that in UT no pass of the coming hours is skipped.
std::string Display::nextpass() {
    auto& e = engine;
    auto& ct = e.calctime;
    auto& pt = e.passtable;
    double elevation = e.satstate.elevation;
    // The search writes ephemeris lines as it goes. The ephemeris the user asked for,
    // its next page and its printout read the lines that listing made, so the search
    // leaves the table as it found it.
    const KeepEphemeris ephemeris(e);
    LocalTime t = now();
    if (e.station.uselocal != 1) t = addhours(t, -e.zoneoffset());
    LocalTime tomorrow = adddays(t, 1);

    e.setcalcdate(t);
    ct.calchour = int16_t(t.hour);
    int16_t minute = int16_t(t.minute);
    ct.lday = int16_t(t.day);
    auto cleartables = [&] {
        pt.aostext.fill("");
        pt.lostext.fill("");
    };
    cleartables();
    e.passesfrom(ct.calchour, minute);
    std::string aos[4] = {pt.aostext[1], pt.aostext[2]}, los[4] = {pt.lostext[1], pt.lostext[2]};
    if (aos[0].empty() || aos[1].empty()) {
        e.setcalcdate(tomorrow);
        ct.calchour = 0;
        cleartables();
        int16_t hour = 0;
        minute = 0;
        e.passesfrom(hour, minute);
        aos[2] = pt.aostext[1], los[2] = pt.lostext[1];
        aos[3] = pt.aostext[2], los[3] = pt.lostext[2];
    }
    int chosen = 0;
    for (int k = 0; k < 4; ++k) {
        if (!aos[k].empty()) {
            chosen = k;
            break;
        }
    }
    std::string result = aos[chosen] + " to " + los[chosen] + e.zoneset.zonelabel;

    e.setcalcdate(chosen >= 2 ? tomorrow : t);
    ct.calcday = round32(e.daynum(ct.lyear, ct.lmonth, ct.lday));
    e.satstate.elevation = elevation;
    return result;
}

void Display::clscr() {
    Elements->setVisible(false);
    aos_los->setVisible(false);
    aos_los2->setVisible(false);
    Ephem->setVisible(false);
    KepList->setVisible(false);
    deltlist->setVisible(false);
    DialogFrame->setVisible(false);
}

}  // namespace viewring
