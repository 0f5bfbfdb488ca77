// The engine as both benchmark programs load it: the default station, an element file
// (the weather satellites, or every set with `all`), the satellite whose name begins
// with `name` current and loaded, and the calculation day the day after the files'
// epochs. engine_bench runs the scans on it bare; window_bench runs the same scans
// inside a process that has made the main window and drawn it.
#pragma once

#include <string>

#include "satfixture.h"
#include "testhost.h"

namespace viewring {

struct Loaded {
    TestHost host;
    Engine e{host};

    Loaded(const char* file, bool all, const std::string& name) {
        putstation(e, 52.4, -2, 80);
        e.station.sload = all ? 1 : 0;
        e.kepfile = std::string(TEST_DATA_DIR) + "/" + file;
        e.readkeps();
        for (int k = 1; k <= e.keptable.nsats; ++k)
            if (e.keptable.satname[k + 1].rfind(name, 0) == 0)
                e.quickslots.cursat = static_cast<int16_t>(k);
        e.initsat(e.quickslots.cursat);
        e.calctime.calcday = static_cast<int32_t>(e.daynum(2018, 1, 21));
    }
};

// The work each benchmark measures, the same in both programs.
inline void dayscan(Engine& e) {
    int16_t hour = 0;
    e.daypasses(hour);
}

// The monthly predictions over four months: 122 best-pass scans, a day apart.
inline void monthly122(Engine& e) {
    const int32_t first = e.calctime.calcday;
    for (int d = 0; d < 122; ++d) {
        e.calctime.calcday = first + d;
        e.bestpasses();
    }
    e.calctime.calcday = first;
}

}  // namespace viewring
