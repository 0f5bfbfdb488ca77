// Fuzz target of the station file: the input is "Viewrng.cfg". After the read the
// engine starts as the main window starts it (constants, zone names, the clock and the
// time bar in both of its modes), and the station is written and read back.
#include "fuzzhost.h"

using namespace viewring;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    scratch.put("Viewrng.cfg", data, size);
    FuzzHost host;
    Engine e(host);
    e.cfgfile = scratch.file("Viewrng.cfg");
    e.initconst();
    e.makezonenames();
    for (const char* caption : {"UT/GMT", "LOCAL"}) {
        host.caption6 = caption;
        e.resettime();
        e.timetext(23, 59);
    }

    // What was read is written and read again unchanged: a damaged file either became the
    // file of defaults or holds a station that survives its own save, texts and all.
    const Station first = e.station;
    const auto buttons = e.quickslots.showsats;
    FUZZ_CHECK(e.writecfg());
    e.readcfg();
    FUZZ_CHECK(e.station.lattext == first.lattext && e.station.lontext == first.lontext &&
               e.station.location == first.location);
    FUZZ_CHECK(e.station.height == first.height && e.station.minel == first.minel &&
               e.station.zonefix == first.zonefix && e.station.uselocal == first.uselocal &&
               e.station.sload == first.sload && e.station.swmap == first.swmap);
    FUZZ_CHECK(e.quickslots.showsats == buttons);
    return 0;
}
