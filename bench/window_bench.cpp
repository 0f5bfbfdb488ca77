// Speed inside the running program: the process makes the Qt application and the main
// window, starts it and draws the map once, as the tracker does, and then measures what
// the user waits for in that state: a day scan and the four months of best passes (the
// same work as engine_bench's BM_DayScan and BM_Monthly122, so the two figures compare),
// and one redraw of the map with the sun, the moon and twelve selected satellites with
// their coverage circles and "24 hours" ground tracks; the same redraw again for a
// window started on a satellite name and a station location of 4 MB each; and F1 on a
// help page that names one large picture many times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <numeric>

#include <unistd.h>

#include "display.h"
#include "loaded.h"

namespace viewring {
namespace {

Display* window = nullptr;

// The started main window with twelve satellites of the most revolutions a day
// selected (satellite 1 among them, on the first button, when `first` says so), every
// map option on, "24 hours" tracks, and the map drawn once.
void startwindow(Display& w, bool first = false) {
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
    if (first) std::rotate(sats.begin(), std::find(sats.begin(), sats.end(), 1), sats.end());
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

// A window started in a folder of its own on an element file whose first satellite's
// name line and a station file whose location are 4 MB long; the satellite is on the
// first button, drawn with its name, and the location is shown at the station. Made at
// the first run of the benchmark that uses it; how long its start took is kept.
std::unique_ptr<QTemporaryDir> longdir;
std::unique_ptr<Display> longwindow;
double longstartms = 0;

Display& startlongnames() {
    if (longwindow) return *longwindow;
    longdir = std::make_unique<QTemporaryDir>();
    const std::string name = "NOAA " + std::string(4 << 20, 'N');
    const std::string location(4 << 20, 'L');
    QFile in(TEST_DATA_DIR "/weather.tle");
    in.open(QIODevice::ReadOnly);
    const QByteArray sets = in.readAll();
    QFile kep(longdir->filePath("Default.kep"));
    kep.open(QIODevice::WriteOnly);
    kep.write(QByteArray::fromStdString(name) + sets.mid(sets.indexOf('\n')));
    kep.close();
    QFile cfg(longdir->filePath("Viewrng.cfg"));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(QByteArray::fromStdString("52.4\r\n-2.\r\n" + location +
                                        "\r\n80\r\n0\r\n0 0\r\n1 0 0 0 0 0 0 0 0 0 0 0\r\n"
                                        "0\r\n0\r\n0\r\n1\r\n1\r\n"));
    cfg.close();
    const QString back = QDir::currentPath();
    QDir::setCurrent(longdir->path());
    const auto started = std::chrono::steady_clock::now();
    longwindow = std::make_unique<Display>();
    startwindow(*longwindow, true);
    longstartms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    QDir::setCurrent(back);
    return *longwindow;
}

// The redraw of that window; the counters give the lengths the window holds and its
// start-up time.
void BM_ProgramRedrawLongNames(benchmark::State& state) {
    Display& w = startlongnames();
    Engine& e = w.engine;
    state.counters["namebytes"] = double(e.keptable.satname[2].size());
    state.counters["locationbytes"] = double(e.station.location.size());
    state.counters["startms"] = longstartms;
    const int16_t minute = e.mapclock.clockmin;
    for (auto _ : state) {
        e.mapclock.clockmin = minute;
        w.Map->canvas.Cls();
        w.mapupdate(e.observer.obslat, e.observer.obslon);
    }
}
BENCHMARK(BM_ProgramRedrawLongNames)->Unit(benchmark::kMillisecond);

// F1 on a help page in the start folder that names one picture many times under other
// queries, the page laid out and drawn: 40 names of a 12 MB picture file (2048 by 2048),
// or 1000 names of a 15 KB file that holds a picture of 4000 by 4000. Each F1 reads the
// page afresh; the counters give the names and the memory the process holds after.
void BM_HelpOnePictureManyNames(benchmark::State& state) {
    Display& w = *window;
    const bool many = state.range(0) != 0;
    const QString folder = w.appdirbs.isEmpty() ? QDir::currentPath() : w.appdirbs;
    const QString file = many ? "wide.png" : "big.bmp";
    const int side = many ? 4000 : 2048, names = many ? 1000 : 40;
    QImage picture(side, side, many ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (many) picture.setColorTable({qRgb(20, 120, 220)});
    picture.fill(many ? 0u : qRgb(20, 120, 220));
    picture.save(QDir(folder).filePath(file));
    QByteArray page = "<html><body>";
    for (int i = 0; i < names; ++i) page += "<img src=\"" + file.toLatin1() + "?" + QByteArray::number(i) + "\">";
    QFile html(QDir(folder).filePath("viewring.html"));
    html.open(QIODevice::WriteOnly);
    html.write(page + "</body></html>");
    html.close();
    for (auto _ : state) {
        w.m_hlp_Click();
        w.helpwindow->grab();
    }
    state.counters["names"] = names;
    long pages = 0, held = 0;
    std::ifstream("/proc/self/statm") >> pages >> held;
    state.counters["residentMB"] = double(held) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
    w.helpwindow->close();
    QFile::remove(html.fileName());
    QFile::remove(QDir(folder).filePath(file));
}
BENCHMARK(BM_HelpOnePictureManyNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    viewring::longwindow.reset();
    return 0;
}
