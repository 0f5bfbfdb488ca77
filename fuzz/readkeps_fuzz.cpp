// Fuzz target of the element-file loader, with both of its filters (weather satellites
// and the station, and every set): the input is the element file. The sets it loads go
// on to the orbit model, the look angles and an ephemeris line, as the map and the
// listings take them; a set that gives a position or look angle that is not a number
// breaks a rule.
#include <cmath>

#include "fuzzhost.h"

using namespace viewring;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    scratch.put("Default.kep", data, size);
    for (int16_t sload : {0, 1}) {
        TestHost host;
        Engine e(host);
        e.cfgfile = scratch.file("Viewrng.cfg");
        e.kepfile = scratch.file("Default.kep");
        e.calctime.century = 20;
        e.observer.obslat = e.torad(52.4);
        e.observer.obslon = e.torad(-2);
        e.observer.obsht = 0.08;
        e.station.sload = sload;
        for (int i = 0; i < 12; ++i) e.quickslots.showsats[i] = static_cast<int16_t>(i * 40 + 1);
        e.readkeps();

        const KepTable& t = e.keptable;
        FUZZ_CHECK(t.nsats >= 1 && t.nsats <= kMaxSats);
        FUZZ_CHECK(e.quickslots.cursat >= 1 && e.quickslots.cursat <= t.nsats);
        for (int i = 0; i < 12; ++i) FUZZ_CHECK(e.quickslots.showsats[i] <= t.nsats);
        // No name is longer than the longest kept, whatever the name line.
        for (int16_t n = 1; n <= t.nsats; ++n) FUZZ_CHECK(t.satname[n + 1].size() <= kMaxNameLength);

        e.calctime.calcday = round32(e.daynum(2018, 1, 20));
        e.calctime.dayfrac = 0.5f;
        for (int16_t n = 1; n <= t.nsats; ++n) {
            e.quickslots.cursat = n;
            e.initsat(n);
            e.satpos();
            e.lookangles();
            // Every set the loader takes gives a position and look angles that are
            // numbers, and an ephemeris line that shows no "NaN" or "Inf".
            const SatState& st = e.satstate;
            for (double v : {st.satx, st.saty, st.satz, st.velx, st.vely, st.velz, st.satradius,
                             st.satrange, st.rangerate, st.azimuth, st.elevation, st.satlat,
                             st.satlon, st.orbitno, st.meananom})
                FUZZ_CHECK(std::isfinite(v));
            e.passline(1, 12);
            const std::string& line = e.ephtable.ephline[1];
            FUZZ_CHECK(line.find("NaN") == std::string::npos && line.find("Inf") == std::string::npos);
            e.mapx(round16(e.satstate.satlon));
        }
    }
    return 0;
}
