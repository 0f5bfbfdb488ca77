// Fuzz target of the station file: the input is "Viewrng.cfg". After the read the
// engine starts as the main window starts it (constants, zone names, the clock and the
// time bar in both of its modes), searches the end of a day for passes, and the station
// is written and read back. A station whose place or look angles are not numbers breaks
// a rule.
#include <cmath>

#include "fuzzhost.h"

using namespace viewring;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    scratch.put("Viewrng.cfg", data, size);
    TestHost host;
    Engine e(host);
    e.cfgfile = scratch.file("Viewrng.cfg");
    e.initconst();
    // A file that could not be read is kept byte for byte before the defaults replace it.
    if (e.cfgtrouble) {
        FUZZ_CHECK(e.cfgtrouble->unreadable && !e.cfgtrouble->keptas.empty());
        std::string kept;
        FUZZ_CHECK(readfilebounded(e.cfgtrouble->keptas, kept));
        FUZZ_CHECK(kept == std::string(reinterpret_cast<const char*>(data), size));
        std::remove(e.cfgtrouble->keptas.c_str());
    }
    FUZZ_CHECK(e.station.location.size() <= kMaxNameLength);
    e.makezonenames();
    for (const char* caption : {"UT/GMT", "LOCAL"}) {
        host.caption6 = caption;
        e.resettime();
        e.timetext(23, 59);
    }
    // The station's zone, daylight saving and time base go into the pass search: the last
    // half hour of the day of one satellite.
    e.keptable.nsats = 1;
    e.parsekep(1, "NOAA 17", "1 27453U 02032A   18020.41801487  .00000252  00000-0  13064-3 0  4357",
               "2 27453  98.7412 226.9776 0012616  51.8552 308.3759 14.23358604 49166");
    e.initsat(1);
    e.setcalcdate(host.clock);
    int16_t hour = 23, minute = 30;
    e.passesfrom(hour, minute);
    // The station read gives a place, and from it look angles, that are numbers.
    const Observer& o = e.observer;
    const SatState& st = e.satstate;
    for (double v : {o.obsx, o.obsy, o.obsz, o.vox, o.voy, st.satrange, st.rangerate, st.azimuth,
                     st.elevation, st.satlat, st.satlon})
        FUZZ_CHECK(std::isfinite(v));

    // The texts hold no line end (a quoted field can run across lines): each keeps a
    // line of its own in the file and in the listings that print it.
    for (const std::string* text : {&e.station.lattext, &e.station.lontext, &e.station.location})
        FUZZ_CHECK(oneline(*text) == *text);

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
