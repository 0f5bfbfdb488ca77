// Element sets and stations for engine tests, put straight into the engine's records
// the way the loader and start-up leave them.
#pragma once

#include <cmath>
#include <string>

#include "engine.h"

namespace viewring {

// One row of the element-set table: angles in degrees, mean motion in revolutions a day.
struct TestSet {
    std::string name;
    int year;
    double day;  // day of year with fraction, 1.0 = January 1 0h UT
    float incl, raan, ecc, argp, ma;
    double mm;
    float drag = 0;
    int32_t revs = 0;
};

// Puts a set into the slot of object index n (-1 moon, 0 sun, 1.. satellites).
inline void putset(Engine& e, int n, const TestSet& t) {
    KepTable& k = e.keptable;
    const int s = n + 1;
    k.satname[s] = t.name;
    k.satyear[s] = static_cast<int16_t>(t.year);
    k.satday[s] = t.day;
    k.satepoch[s] = (t.year % 100) * 1000.0 + t.day;
    k.satincl[s] = t.incl;
    k.satraan[s] = t.raan;
    k.satecc[s] = t.ecc;
    k.satargp[s] = t.argp;
    k.satma[s] = t.ma;
    k.satmm[s] = t.mm;
    k.satdrag[s] = t.drag;
    k.satrevs[s] = t.revs;
    if (n > k.nsats) k.nsats = static_cast<int16_t>(n);
}

// The station as start-up converts it: degrees to radians, metres to kilometres.
inline void putstation(Engine& e, double latdeg, double londeg, double heightm) {
    e.observer.obslat = latdeg * e.consts.pi / 180;
    e.observer.obslon = londeg * e.consts.pi / 180;
    e.observer.obsht = heightm / 1000;
}

// A sun-synchronous weather satellite of about 102 minutes a turn.
inline const TestSet kWeather{"NOAA 18", 2018, 20.5, 99.1f, 30.0f, 0.0014f, 100.0f, 200.0f,
                              14.12, 0.0f, 60000};

// Positions the clock at a UT day number and time and computes the loaded object.
inline void stepto(Engine& e, int32_t day, int hour, int minute) {
    e.calctime.calcday = day;
    e.calctime.curmin = static_cast<int16_t>(minute);
    e.calctime.dayfrac = Engine::dayfracat(hour, minute);
    e.satpos();
    e.lookangles();
}

}  // namespace viewring
