// Writes every number the scans and the map produce for tests/data/mixed.tle to a text
// file, so that two builds of the tracker (before and after a change meant to alter only
// speed) can be compared with diff: for each element set, three days, UT and local time
// bases and several stations and zones, the day's pass table (AOS, LOS, maximum
// elevation, equator crossing, N/S code, counts), its ephemeris lines, the passes from a
// given time, the best passes with every option, the look angles the scans leave, and a
// digest of the map's pixels drawn with that set current, with and without ground tracks.
//
//   numbers_dump OUTPUT [FIRST_SET LAST_SET]
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>

#include "display.h"
#include "satfixture.h"

namespace viewring {
namespace {

struct Place {
    const char* name;
    double lat, lon, height;
};
const Place places[] = {{"Birmingham", 52.4, -2, 80}, {"Sydney", -33.9, 151.2, 40},
                        {"Fairbanks", 64.8, -147.7, 130}, {"Quito", -0.2, -78.5, 2850}};
// Time bases: UT, or local time in a zone (0..23, 11 = UT) with daylight saving.
struct Base {
    int16_t uselocal, zone, dst;
};
const Base bases[] = {{0, 11, 0}, {1, 13, 0}, {1, 6, 1}, {1, 22, 0}};

std::string hex(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%a", v);
    return b;
}

void setday(Engine& e, int d) {
    e.calctime.lyear = 2018;
    e.calctime.lmonth = 1;
    e.calctime.lday = static_cast<int16_t>(21 + d);
    e.calctime.calcday = round32(e.daynum(2018, 1, 21 + d));
}

void state(std::ostream& o, const Engine& e) {
    const SatState& s = e.satstate;
    o << " state " << hex(s.elevation) << ' ' << hex(s.azimuth) << ' ' << hex(s.satlat) << ' '
      << hex(s.satlon) << ' ' << hex(s.satrange) << ' ' << hex(s.rangerate) << ' '
      << hex(s.meananom) << ' ' << e.calctime.curmin << ' ' << hex(e.calctime.dayfrac) << ' '
      << e.calctime.calcday << ' ' << e.calctime.lday << '\n';
}

void table(std::ostream& o, const Engine& e, bool lines) {
    const PassTable& t = e.passtable;
    o << " passes " << t.passcount << " visible " << t.viscount << '\n';
    for (int p = 1; p <= 20; ++p)
        o << "  " << p << " [" << t.aostext[p] << "] [" << t.lostext[p] << "] " << t.maxel[p]
          << ' ' << t.eqx[p] << " [" << (p <= 14 ? t.nscode[p] : "") << "]\n";
    if (lines) {
        o << " lines " << e.ephtable.ephcount << '\n';
        for (int l = 1; l <= e.ephtable.ephcount; ++l) o << "  " << e.ephtable.ephline[l] << '\n';
    }
    state(o, e);
}

// The scans of one set at one station, time base and day.
void scans(std::ostream& o, Engine& e, int16_t k) {
    e.quickslots.cursat = k;
    e.initsat(k);
    e.passtable = PassTable{};
    e.ephtable = EphTable{};
    int16_t hour = 0;
    e.daypasses(hour);
    o << "daypasses\n";
    table(o, e, true);

    const int32_t day = e.calctime.calcday;
    const int16_t lday = e.calctime.lday;
    int16_t h = 13, m = 37;
    e.passesfrom(h, m);
    o << "passesfrom " << h << ' ' << m << '\n';
    table(o, e, false);
    e.calctime.calcday = day;
    e.calctime.lday = lday;

    for (int16_t best : {4, 6})
        for (int16_t elev : {0, 1})
            for (int16_t ns : {0, 1}) {
                e.monthly.bestcount = best;
                e.monthly.showelev = elev;
                e.monthly.shownscode = ns;
                e.bestpasses();
                o << "best " << best << elev << ns;
                for (int i = 1; i <= 8; ++i) o << " [" << e.monthly.bestpass[i] << ']';
                o << " passcount " << e.passtable.passcount << '\n';
                state(o, e);
            }
}

std::string digest(const Canvas& c) {
    const QImage& img = c.image();
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int y = 0; y < img.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(img.constScanLine(y)),
                                 img.width() * 4));
    return h.result().toHex().toStdString();
}

int run(const char* out, int first, int last) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::copy(TEST_DATA_DIR "/weather.tle", "Default.kep");
    auto w = std::make_unique<Display>();
    w->Timer1->stop();
    w->clock = [] { return LocalTime{2018, 1, 21, 12, 0, 30}; };
    w->showmessage = [](MsgIcon, const QString&, const QString&) {};
    w->endprogram = [] {};
    w->Form_Load();
    w->Timer1->stop();

    Engine& e = w->engine;
    e.station.sload = 1;
    e.kepfile = TEST_DATA_DIR "/mixed.tle";
    e.readkeps();
    std::ofstream o(out, std::ios::binary);
    long sets = 0, count = 0;
    const int16_t n = e.keptable.nsats;
    for (int16_t k = int16_t(std::max(first, 1)); k <= std::min<int>(last, n); ++k) {
        ++sets;
        o << "set " << k << ' ' << e.keptable.satname[k + 1] << '\n';
        for (const Place& p : places) {
            putstation(e, p.lat, p.lon, p.height);
            for (const Base& b : bases) {
                e.station.uselocal = b.uselocal;
                e.zoneset.zone = b.zone;
                e.zoneset.dst = b.dst;
                for (int d = 0; d < 3; ++d) {
                    o << "at " << p.name << " base " << b.uselocal << ' ' << b.zone << ' ' << b.dst
                      << " day " << d << '\n';
                    setday(e, d);
                    scans(o, e, k);
                    ++count;
                }
            }
        }
        // The map at the first station with this set current and the eleven after it
        // on the buttons, every option on: without tracks, and with each track choice.
        putstation(e, places[0].lat, places[0].lon, places[0].height);
        e.station.uselocal = 0;
        e.zoneset.zone = 11;
        e.zoneset.dst = 0;
        setday(e, 0);
        e.mapclock.clockmin = int16_t(k % 60);
        for (int i = 0; i < 12; ++i) {
            e.quickslots.showsats[i] = int16_t((k - 1 + i) % n + 1);
            e.quickslots.satselected[i] = 1;
        }
        e.quickslots.cursat = k;
        e.mapopts.showsun = e.mapopts.showmoon = e.mapopts.showcover = 1;
        for (int16_t t : {0, 1, 2, 3, 4}) {
            if (t == 0) {
                e.mapopts.trackorbits = 0;
            } else {
                w->m_orbit_Click(t);
            }
            w->Map->canvas.Cls();
            w->mapupdate(e.observer.obslat, e.observer.obslon);
            o << "map " << t << ' ' << e.mapopts.trackorbits << ' ' << digest(w->Map->canvas)
              << '\n';
            state(o, e);
        }
    }
    o << "end sets " << sets << " cases " << count << '\n';
    std::printf("%ld sets, %ld scan cases\n", sets, count);
    return o.good() ? 0 : 1;
}

}  // namespace
}  // namespace viewring

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: numbers_dump OUTPUT [FIRST_SET LAST_SET]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int first = argc == 4 ? std::atoi(argv[2]) : 1, last = argc == 4 ? std::atoi(argv[3]) : 500;
    return viewring::run(argv[1], first, last);
}
