// Speed of the orbit model and the pass scans: the one-second map redraw propagates
// every plotted object and its track, the monthly predictions run a best-pass scan a
// day, and the all-satellite listings a day scan per satellite.
#include <benchmark/benchmark.h>

#include <string>

#include "satfixture.h"
#include "testhost.h"

namespace viewring {
namespace {

// An engine at the default station with the element file loaded (all sets kept with
// `all`, else the weather satellites), the named satellite current and loaded, and the
// calculation day set to the day after the files' epochs.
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

void BM_Step(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    int minute = 0;
    for (auto _ : state) {
        l.e.calctime.dayfrac = static_cast<float>(minute) / 1440.0f;
        l.e.satpos();
        l.e.lookangles();
        benchmark::DoNotOptimize(l.e.satstate.elevation);
        minute = (minute + 1) % 1440;
    }
}
BENCHMARK(BM_Step);

void BM_DayScan(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    for (auto _ : state) {
        int16_t hour = 0;
        l.e.daypasses(hour);
        benchmark::DoNotOptimize(l.e.passtable.passcount);
    }
}
BENCHMARK(BM_DayScan)->Unit(benchmark::kMicrosecond);

void BM_BestPasses(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    for (auto _ : state) {
        l.e.bestpasses();
        benchmark::DoNotOptimize(l.e.monthly.bestpass[1].data());
    }
}
BENCHMARK(BM_BestPasses)->Unit(benchmark::kMicrosecond);

// The monthly predictions over four months: 122 best-pass scans, a day apart.
void BM_Monthly122(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    const int32_t first = l.e.calctime.calcday;
    for (auto _ : state) {
        for (int d = 0; d < 122; ++d) {
            l.e.calctime.calcday = first + d;
            l.e.bestpasses();
        }
        benchmark::DoNotOptimize(l.e.monthly.bestpass[1].data());
    }
}
BENCHMARK(BM_Monthly122)->Unit(benchmark::kMillisecond);

// A day scan of each of 500 satellites.
void BM_Day500(benchmark::State& state) {
    Loaded l("mixed.tle", true, "ISS");
    if (l.e.keptable.nsats < 500) state.SkipWithError("fewer than 500 sets in mixed.tle");
    for (auto _ : state) {
        for (int16_t k = 1; k <= l.e.keptable.nsats; ++k) {
            l.e.initsat(k);
            int16_t hour = 0;
            l.e.daypasses(hour);
        }
        benchmark::DoNotOptimize(l.e.passtable.passcount);
    }
}
BENCHMARK(BM_Day500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace viewring

BENCHMARK_MAIN();
