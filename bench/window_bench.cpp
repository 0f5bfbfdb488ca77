// Speed inside the running program: the process makes the Qt application and the main
// window, starts it and draws the map once, as the tracker does, and then measures what
// the user waits for in that state: a day scan and the four months of best passes (the
// same work as engine_bench's BM_DayScan and BM_Monthly122, so the two figures compare),
// and one redraw of the map with the sun, the moon and twelve selected satellites with
// their coverage circles and "24 hours" ground tracks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <numeric>

#include "display.h"
#include "loaded.h"

namespace viewring {
namespace {

Display* window = nullptr;

// The started main window with twelve satellites of the most revolutions a day
// selected, every map option on, "24 hours" tracks, and the map drawn once.
void startwindow(Display& w) {
    w.Timer1->setInterval(3600 * 1000);
    w.clock = [] { return LocalTime{2018, 1, 21, 12, 0, 30}; };
    w.showmessage = [](MsgIcon, const QString&, const QString&) {};
    w.endprogram = [] {};
    w.Form_Load();

    Engine& e = w.engine;
    std::vector<int16_t> sats(e.keptable.nsats);
    std::iota(sats.begin(), sats.end(), int16_t(1));
    std::sort(sats.begin(), sats.end(), [&](int16_t a, int16_t b) {
        return e.keptable.satmm[a + 1] > e.keptable.satmm[b + 1];
    });
    for (int i = 0; i < 12; ++i) {
        e.quickslots.showsats[i] = sats[i];
        e.quickslots.satselected[i] = 1;
    }
    e.quickslots.cursat = sats[0];
    e.mapopts.showsun = e.mapopts.showmoon = e.mapopts.showcover = 1;
    w.m_orbit_Click(4);
    w.Map->canvas.Cls();
    w.mapupdate(e.observer.obslat, e.observer.obslon);
}

void BM_ProgramDayScan(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    for (auto _ : state) {
        dayscan(l.e);
        benchmark::DoNotOptimize(l.e.passtable.passcount);
    }
}
BENCHMARK(BM_ProgramDayScan)->Unit(benchmark::kMicrosecond);

void BM_ProgramMonthly122(benchmark::State& state) {
    Loaded l("weather.tle", false, "NOAA 18");
    for (auto _ : state) {
        monthly122(l.e);
        benchmark::DoNotOptimize(l.e.monthly.bestpass[1].data());
    }
}
BENCHMARK(BM_ProgramMonthly122)->Unit(benchmark::kMillisecond);

void BM_ProgramRedraw(benchmark::State& state) {
    Display& w = *window;
    Engine& e = w.engine;
    state.counters["trackorbits"] = e.mapopts.trackorbits;
    const int16_t minute = e.mapclock.clockmin;
    for (auto _ : state) {
        e.mapclock.clockmin = minute;  // a running clock would move a minute a redraw
        w.Map->canvas.Cls();
        w.mapupdate(e.observer.obslat, e.observer.obslon);
    }
}
BENCHMARK(BM_ProgramRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace viewring

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::copy(TEST_DATA_DIR "/weather.tle", "Default.kep");
    auto w = std::make_unique<viewring::Display>();
    viewring::window = w.get();
    viewring::startwindow(*w);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
