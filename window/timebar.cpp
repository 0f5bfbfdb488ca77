// The time bar: six spinners that step the map clock by a year, a month, a day, an
// hour, a minute or one orbit of the current satellite; the search for the previous
// or next rise (AOS) of the current satellite, minute by minute; the reset of the map
// clock to the computer's time in real-time mode; the switch between UT and local time.
// The map follows at the next tick of the timer.
#include <QToolButton>
#include <cmath>

#include "display.h"

namespace viewring {

namespace {

// The AOS search gives up after this many minutes without a rise (or set): two weeks.
constexpr long aossearchminutes = 14L * 24 * 60;

// An orbit step longer than the clock's hour field can hold is not taken.
constexpr double maxorbithours = 32767;

int sign(double x) { return (x > 0) - (x < 0); }

// One carry of the minute into the hour and of the hour into the day, in the direction
// of a step forward (+1) or back (-1).
void carrytime(MapClock& mc, int step) {
    if (step > 0 && mc.clockmin > 59) {
        mc.clockmin -= 60;
        mc.clockhour += 1;
    }
    if (step < 0 && mc.clockmin < 0) {
        mc.clockmin += 60;
        mc.clockhour -= 1;
    }
    int hour = mc.clockhour;
    if ((step > 0 && hour > 23) || (step < 0 && hour < 0)) {
        mc.clockmday = int16_t(mc.clockmday + carryhour(hour));
        mc.clockhour = int16_t(hour);
    }
}

}  // namespace

// Connects the spinners and the AOS buttons; called once by the constructor.
void Display::connecttimebar() {
    for (int i = 0; i < 6; ++i) {
        connect(spin1[i], &UpDown::upClick, this, [this, i] { spin1_UpClick(int16_t(i)); });
        connect(spin1[i], &UpDown::downClick, this, [this, i] { spin1_DownClick(int16_t(i)); });
    }
    for (int i = 0; i < 2; ++i)
        connect(getaos[i], &QToolButton::clicked, this, [this, i] { getaos_Click(int16_t(i)); });
}

void Display::spin1_UpClick(int16_t Index) { spinclock(Index, 1); }

void Display::spin1_DownClick(int16_t Index) { spinclock(Index, -1); }

// Spinners 0..4 step the year, month, day, hour or minute; spinner 5 steps one orbit
// of the current satellite, 24 / mean motion hours in whole hours and minutes (halves
// of a minute to even). One carry of the minute, the hour and the month, then the date
// goes through its day number and back, so that day 0 or a day past the month's end
// (31 March less a month, 29 February plus a year) lands on a real date.
void Display::spinclock(int16_t Index, int step) {
    if (Index < 0 || Index > 5) return;
    auto& mc = engine.mapclock;
    int orbitdays = 0;  // whole days of an orbit of a day or more
    if (Index == 5) {
        // No orbit to step by without a mean motion (an unreadable element line), nor
        // for one so slow that its hours do not fit the clock.
        int16_t cursat = engine.quickslots.cursat;
        double n = cursat >= 1 && cursat <= engine.keptable.nsats ? engine.keptable.satmm[cursat + 1] : 0;
        if (!(n > 0)) return;
        double hours = Int(24 / n);
        if (hours > maxorbithours) return;
        int16_t minutes = round16((24 / n - hours) * 60);
        orbitdays = int(hours) / 24;
        mc.clockhour = int16_t(mc.clockhour + step * (int(hours) % 24));
        mc.clockmin = int16_t(mc.clockmin + step * minutes);
    }
    engine.mapopts.drawn = 0;
    switch (Index) {
    case 0: mc.clockyear = int16_t(mc.clockyear + step); break;
    case 1: mc.clockmonth = int16_t(mc.clockmonth + step); break;
    case 2: mc.clockmday = int16_t(mc.clockmday + step); break;
    case 3: mc.clockhour = int16_t(mc.clockhour + step); break;
    case 4: mc.clockmin = int16_t(mc.clockmin + step); break;
    default: break;
    }
    carrytime(mc, step);
    if (step < 0 && mc.clockmonth < 1) {
        mc.clockmonth = 12;
        mc.clockyear -= 1;
    }
    if (step > 0 && mc.clockmonth > 12) {
        mc.clockmonth = 1;
        mc.clockyear += 1;
    }
    mc.clockday = round32(engine.daynum(mc.clockyear, mc.clockmonth, mc.clockmday + step * orbitdays));
    engine.daytodate(mc.clockday);
    engine.showclock();
}

// Moves the map clock minute by minute to the previous (Index 0) or next (Index 1)
// rise of the current satellite: the next AOS is the first minute it stands at least
// 1 degree high after a minute at or below the horizon, the previous AOS, going back,
// the first minute below the horizon after one at or above it, the last minute before
// the satellite rose. The search starts from the satellite's own elevation at the
// clock's minute. A satellite that does not rise (or set) within two weeks leaves the
// clock where it was.
void Display::getaos_Click(int16_t Index) {
    if (Index != 0 && Index != 1) return;
    clscr();
    auto& e = engine;
    auto& mc = e.mapclock;
    auto& ct = e.calctime;
    const MapClock startclock = mc;
    const CalcTime starttime = ct;
    const SatState startstate = e.satstate;
    e.mapopts.drawn = 0;

    loadcurrent();
    ct.calcday = round32(e.daynum(mc.clockyear, mc.clockmonth, mc.clockmday));
    ct.dayfrac = Engine::dayfracat(mc.clockhour, mc.clockmin);
    e.satpos();
    e.lookangles();
    double prev = e.satstate.elevation;

    const int step = Index == 1 ? 1 : -1;
    for (long n = 0; n < aossearchminutes; ++n) {
        mc.clockmin = int16_t(mc.clockmin + step);
        // The time of day before any carry, against the unchanged day: minute 60 of
        // hour 23 is 1.0, minute -1 of hour 0 just below 0.
        ct.dayfrac = Engine::dayfracat(mc.clockhour, mc.clockmin);
        e.satpos();
        e.lookangles();
        double elevation = e.satstate.elevation;
        bool found = sign(elevation) != sign(prev) && (Index == 1 ? elevation > 0 : elevation < 0);
        prev = elevation;
        carrytime(mc, step);
        mc.clockday = round32(e.daynum(mc.clockyear, mc.clockmonth, mc.clockmday));
        e.daytodate(mc.clockday);
        ct.calcday = round32(e.daynum(mc.clockyear, mc.clockmonth, mc.clockmday));
        if (found) {
            // No elevation before the jump: the next redraw sounds the rise alert when
            // the satellite is up.
            e.mapopts.prevelev = -99;
            // Every readout shows the rise: position, look angles, range and orbit.
            curelev = e.satstate.elevation;
            takereadouts();
            return;
        }
    }
    mc = startclock;
    ct = starttime;
    e.satstate = startstate;
}

void Display::Reset_Click() {
    engine.resettime();
    clscr();
    engine.mapopts.drawn = 0;
    pressonoff(2);
}

// Presses a run-mode button as a click would, also when it is down already.
void Display::pressonoff(int i) {
    onoff[i]->setChecked(true);
    OnOff_Click(int16_t(i));
}

void Display::Epoch_n_Click(int16_t Index) {
    if (Index != 6) return;
    if (Epoch_n[6]->text() == "UT/GMT") {
        Epoch_n[6]->setText("LOCAL");
        engine.mapopts.localbar = 1;
    } else if (Epoch_n[6]->text() == "LOCAL") {
        Epoch_n[6]->setText("UT/GMT");
        engine.mapopts.localbar = 0;
    }
}

}  // namespace viewring
