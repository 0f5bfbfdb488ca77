// Speed of the orbit model and the pass scans: the one-second map redraw propagates
// every plotted object and its track, the monthly predictions run a best-pass scan a
// day, and the all-satellite listings a day scan per satellite.
#include <benchmark/benchmark.h>

#include <string>

#include "loaded.h"

namespace viewring {
namespace {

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
        dayscan(l.e);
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

void BM_Monthly122(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    for (auto _ : state) {
        monthly122(l.e);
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
