// Speed of one map redraw: the sun, the moon and twelve selected satellites with their
// coverage circles and "24 hours" ground tracks, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <numeric>

#include "display.h"

using viewring::Engine;
using viewring::LocalTime;
using viewring::MsgIcon;

static void BM_MapRedraw(benchmark::State& state) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::copy(TEST_DATA_DIR "/weather.tle", "Default.kep");
    viewring::Display w;
    w.Timer1->setInterval(3600 * 1000);
    w.clock = [] { return LocalTime{2018, 1, 21, 12, 0, 30}; };
    w.showmessage = [](MsgIcon, const QString&, const QString&) {};
    w.endprogram = [] {};
    w.Form_Load();

    // The twelve satellites of the most revolutions a day, all selected.
    Engine& e = w.engine;
    std::vector<int16_t> sats(e.keptable.nsats);
    std::iota(sats.begin(), sats.end(), int16_t(1));
    std::sort(sats.begin(), sats.end(),
              [&](int16_t a, int16_t b) { return e.keptable.satmm[a + 1] > e.keptable.satmm[b + 1]; });
    for (int i = 0; i < 12; ++i) {
        e.quickslots.showsats[i] = sats[i];
        e.quickslots.satselected[i] = 1;
    }
    e.quickslots.cursat = sats[0];
    e.mapopts.showsun = e.mapopts.showmoon = e.mapopts.showcover = 1;
    w.m_orbit_Click(4);
    state.counters["trackorbits"] = e.mapopts.trackorbits;

    for (auto _ : state) {
        w.Map->canvas.Cls();
        w.mapupdate(e.observer.obslat, e.observer.obslon);
    }
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
