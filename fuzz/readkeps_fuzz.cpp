// Fuzz target of the element-file loader, with both of its filters (weather satellites
// and the station, and every set): the input is the element file. The sets it loads go
// on to the orbit model, the look angles and an ephemeris line, as the map and the
// listings take them.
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

        e.calctime.calcday = round32(e.daynum(2018, 1, 20));
        e.calctime.dayfrac = 0.5f;
        for (int16_t n = 1; n <= t.nsats; ++n) {
            e.quickslots.cursat = n;
            e.initsat(n);
            e.satpos();
            e.lookangles();
            e.passline(1, 12);
            e.mapx(round16(e.satstate.satlon));
        }
    }
    return 0;
}
