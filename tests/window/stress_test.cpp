// A user who clicks everything at once: the main window driven by a seeded random
// sequence of inputs (buttons, lists, spinners, map keys and mouse, every menu item,
// the station settings and monthly dialogs, element files good and damaged) while the
// map clock runs fast forward and backward. Some inputs are posted so that they run
// inside the redraw's and the monthly compile's yields to the event queue.
//
// The seed and the number of inputs are printed; VIEWRING_STRESS_SEED and
// VIEWRING_STRESS_INPUTS replay a run or make it longer. Under CI (CI set) the seed is
// fixed unless given.
#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <tuple>

#include "conventions.h"
#include "defaults.h"
#include "selector.h"
#include "windowtest.h"

namespace viewring {
namespace {

// A printer that takes every document.
class NullPrinter : public Printer {
public:
    int docs = 0;
    bool printdoc(const std::vector<PrintLine>&, std::string*) override {
        ++docs;
        return true;
    }
};

auto stationfields(const Station& s) {
    return std::tie(s.lattext, s.lontext, s.location, s.height, s.icons, s.uselocal, s.dstcfg,
                    s.mposn, s.sload, s.zonefix, s.minel, s.swmap);
}

// The offscreen platform warns at every raise() of a dialog: kept out of the output.
QtMessageHandler passon = nullptr;
void quietraise(QtMsgType type, const QMessageLogContext& where, const QString& text) {
    if (text.contains("does not support raise()")) return;
    if (passon) passon(type, where, text);
}

unsigned long envnumber(const char* name, unsigned long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoul(v, nullptr, 10) : fallback;
}

std::string two(int v) { return (v < 10 && v >= 0 ? "0" : "") + std::to_string(v); }

// A long name of every byte a name line can hold (no control characters).
std::string longname(size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::string s;
    while (s.size() < n) {
        char c = char(32 + g() % 224);
        if (c != ',' && c != '"' && c != 127) s += c;
    }
    return s;
}

// An element set of NOAA 1's elements under a name, with columns of line 2 (counted
// from 1) written over.
std::string hostileset(const std::string& name, std::vector<std::pair<int, std::string>> over = {}) {
    std::string l2 = "2 04793 101.7735  89.6234 0032032 197.9618 297.3706 12.53983983155952";
    for (const auto& [column, text] : over) l2.replace(size_t(column - 1), text.size(), text);
    return name + "\r\n1 04793U 70106A   18020.82651373 -.00000033  00000-0  73989-4 0  9990\r\n" + l2 +
           "\r\n";
}

// Station files that start-up cannot take as they are: markup and a location longer than
// any kept, button satellites outside the table, numbers that are no finite ones or do
// not fit, a missing line.
const std::vector<std::string>& hostilestations() {
    static const std::vector<std::string> files = [] {
        const std::string rest = "\r\n80\r\n0\r\n1 0\r\n";
        const std::string tail = "\r\n0\r\n1\r\n0\r\n1\r\n1\r\n";
        return std::vector<std::string>{
            "52.4\r\n-2.\r\nTst & Co <b>x</b> <img src=\"/dev/zero\">" + rest +
                "1 2 3 0 0 0 0 0 0 0 0 0" + tail,
            "52.4\r\n-2.\r\n" + longname(2000, 3) + rest + "1 -5 600 32767 -32768 2 0 0 0 0 0 0" + tail,
            "1e999\r\n-1e999\r\nNowhere" + rest + "1 2 0 0 0 0 0 0 0 0 0 0" + tail,
            "52.4\r\n-2.\r\nHigh\r\n99999\r\n0\r\n1 0\r\n1 2 0 0 0 0 0 0 0 0 0 0" + tail,
            "52.4\r\n-2.\r\nShort" + rest + "1 2 0 0 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n1\r\n",
        };
    }();
    return files;
}

class Stress : public WindowTest {
protected:
    std::mt19937 rng;
    NullPrinter* printer = nullptr;
    std::vector<QAction*> actions;
    std::vector<QMenu*> menus;
    std::vector<QString> files;
    int ticks = 0, checkedticks = 0, probesredraw = 0, probescompile = 0, saves = 0,
        compiles = 0;
    std::string failure;  // the first fault seen, with the input that showed it

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // The program started (again) in the start folder, with a printer that takes every
    // document, and its menu items and menus at hand.
    void open() {
        const int printed = printer ? printer->docs : 0;
        d.reset();
        start();
        auto p = std::make_unique<NullPrinter>();
        printer = p.get();
        printer->docs = printed;
        d->printer = std::move(p);
        actions.clear();
        menus.clear();
        for (QAction* a : d->menuBar()->findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && a != d->m_exit)
                actions.push_back(a);
        for (QMenu* m : d->menuBar()->findChildren<QMenu*>()) menus.push_back(m);
    }
    bool chance(int percent) { return pick(100) < percent; }

    void makefiles() {
        std::string good = get(TEST_DATA_DIR "/weather.tle");
        put("weather.tle", good);
        put("mixed.tle", get(TEST_DATA_DIR "/mixed.tle"));
        put("truncated.tle", good.substr(0, good.size() / 3 + 17));
        std::string garbage;
        std::mt19937 g(7);
        for (int i = 0; i < 5000; ++i) garbage += char(g() & 0xFF);
        put("garbage.txt", garbage);
        // Element lines with their numbers out of all range.
        put("wild.txt",
            "WILD 1\r\n1 99999U 99999A   99999.99999999 -.99999999 -99999-9 -99999-9 9 99999\r\n"
            "2 99999 999.9999 999.9999 9999999 999.9999 999.9999 99.99999999999999\r\n"
            "ZERO\r\n1 00001U          00000.00000000  .00000000  00000-0  00000-0 0  0000\r\n"
            "2 00001   0.0000   0.0000 0000000   0.0000   0.0000  0.00000000    00\r\n");
        put("empty.txt", "");
        // Names with markup and long names (one of the longest length kept, one that the
        // loader cuts), and element values the orbit model cannot take: an eccentricity
        // of 12000, mean motions of 0, below 0 and beyond every number, an inclination
        // beyond every number.
        put("hostile.tle", hostileset("NOAA <i>18</i> <img src=\"/dev/zero\">") +
                               hostileset("NOAA &amp; <b>METOP</b>") +
                               hostileset("NOAA " + longname(kMaxNameLength - 5, 1)) +
                               hostileset(longname(1000, 2)) + hostileset("NOAA ECC", {{27, "12e5   "}}) +
                               hostileset("NOAA STILL", {{53, " 0.0000000"}}) +
                               hostileset("NOAA BACK", {{53, "-12.5398398"}}) +
                               hostileset("NOAA FAST", {{53, "1e999      "}}) +
                               hostileset("NOAA TILT", {{9, "   1e999"}}));
        for (const char* f : {"weather.tle", "mixed.tle", "truncated.tle", "garbage.txt",
                              "wild.txt", "empty.txt", "hostile.tle"})
            files.push_back(QDir(dir.path()).filePath(f));
    }

    // The time bar against the map clock, in the bar's time base.
    void checkbar(const std::string& after) {
        if (!failure.empty()) return;
        const auto& c = d->engine.mapclock;
        std::string mode = d->Epoch_n[6]->text().toStdString();
        auto shown = [&](int i) { return d->Ep[i]->text().toStdString(); };
        int y = c.clockyear, m = c.clockmonth, day = c.clockmday, h = c.clockhour;
        if (c.clockmin < 0 || c.clockmin > 59 || h < 0 || h > 23 || m < 1 || m > 12 || day < 1 ||
            day > Engine::daysinmonth(y, m)) {
            failure = "map clock out of range after " + after;
            return;
        }
        if (mode == "LOCAL") {
            h += d->engine.zoneoffset();
            if (h > 23) h -= 24, ++day;
            if (h < 0) h += 24, --day;
            if (day < 1) {
                if (--m < 1) m = 12, --y;
                day = Engine::daysinmonth(y, m);
            } else if (day > Engine::daysinmonth(c.clockyear, c.clockmonth)) {
                day = 1;
                if (++m > 12) m = 1, ++y;
            }
        }
        bool ok = shown(0) == std::to_string(y) && shown(4) == two(c.clockmin);
        if (mode == "UT/GMT" || mode == "LOCAL")
            ok = ok && shown(1) == two(m) && shown(2) == two(day) && shown(3) == two(h);
        if (!ok)
            failure = "time bar " + shown(0) + "-" + shown(1) + "-" + shown(2) + " " + shown(3) +
                      ":" + shown(4) + " (" + mode + ") against clock " + std::to_string(c.clockyear) +
                      "-" + two(c.clockmonth) + "-" + two(c.clockmday) + " " + two(c.clockhour) +
                      ":" + two(c.clockmin) + " after " + after;
        ++checkedticks;
    }

    // What the user reads: no label shows its text as rich text, and no text shows a
    // number that is none ("nan") or infinite ("inf").
    void checkscreen(const std::string& after) {
        if (!failure.empty()) return;
        static const QRegularExpression nonumber("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)",
                                                 QRegularExpression::CaseInsensitiveOption);
        std::vector<QWidget*> windows = {d.get()};
        if (d->defaults) windows.push_back(d->defaults);
        if (d->selector) windows.push_back(d->selector);
        QStringList texts = {d->windowTitle(), d->next_aos->text()};
        for (QWidget* w : windows)
            for (QLabel* l : w->findChildren<QLabel*>()) {
                if (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(l->text())) {
                    failure = "label " + l->objectName().toStdString() + " shows rich text after " + after;
                    return;
                }
                texts << l->text();
            }
        for (QListWidget* list : {d->aos_los, d->aos_los2, d->KepList, d->deltlist})
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        for (const auto* shown : {&d->ephemtext, &d->elementstext})
            for (const std::string& line : *shown) texts << QString::fromLatin1(line);
        for (const QString& t : texts)
            if (nonumber.match(t).hasMatch()) {
                failure = "\"" + t.toStdString() + "\" shows no number after " + after;
                return;
            }
    }

    void tick(const std::string& after) {
        checkscreen(after);
        bool skipped = d->redrawing();
        d->timer1_timer();
        ++ticks;
        if (!skipped) checkbar(after);
    }

    // Posted so that it runs inside the next yield: a redraw or a compile entered
    // again must be refused by its guard and change nothing.
    void postprobe() {
        QTimer::singleShot(0, d.get(), [this] {
            if (d->redrawing()) {
                ++probesredraw;
                auto before = d->engine.mapclock;
                d->timer1_timer();
                d->mapupdate(d->engine.observer.obslat, d->engine.observer.obslon);
                const auto& after = d->engine.mapclock;
                if (std::tie(before.clockmin, before.clockhour, before.clockmday) !=
                        std::tie(after.clockmin, after.clockhour, after.clockmday) &&
                    failure.empty())
                    failure = "a redraw was entered again during its yield";
            }
            if (d->selector && d->selector->compiling()) {
                ++probescompile;
                d->selector->OKbox_Click(0);
                d->selector->OKbox_Click(1);
                if (!d->selector->compiling() && failure.empty())
                    failure = "a compile was entered again during its yield";
            }
        });
    }

    void pickfile(const QString& file) {
        d->m_loadf_Click();
        d->setdirpath(dir.path());
        d->Filexx->setCurrentIndex(listindex(d->Filexx, file));
        d->Filexx_Click();
    }

    void listclick(QListWidget* list, void (Display::*opener)(), void (Display::*click)()) {
        (d.get()->*opener)();
        if (list->count() > 0) {
            list->setCurrentRow(pick(list->count()));
            if (chance(50)) emit list->itemClicked(list->currentItem());
            else (d.get()->*click)();
        }
    }

    void station() {
        if (!d->defaults || !d->defaults->isVisible()) d->m_default_Click();
        // Not opened while a listing job runs; a dialog closed a moment ago may still
        // exist, hidden, until its deletion: no user can type into it.
        Defaults* s = d->defaults;
        if (!s || !s->isVisible()) return;
        static const char* lats[] = {"80", "-80", "80.0001", "-90.5", "0", "52,4", "abc", "", "1e308",
                                     "-0", "79.99999"};
        static const char* lons[] = {"180", "-180", "180.01", "-181", "360", "0", "-2.", "x", "",
                                     "179,99", "1e9"};
        // Whole numbers at the 16-bit limits and within, then past them or no number.
        static const char* ints[] = {"32767", "-32768", "0", "90", "91", "-1", "1",
                                     "32768", "-32769", "", "12a", "99999999999"};
        auto anint = [&] { return ints[chance(75) ? pick(7) : 7 + pick(5)]; };
        static const char* names[] = {"Birmingham", "", "A,B", "\"quoted\"",
                                      "M\xFCnchen-\xB0-a-long-long-long-long-name"};
        int n = 1 + pick(4);
        for (int i = 0; i < n; ++i) {
            switch (pick(11)) {
            case 0: s->d1->setText(lats[pick(11)]); break;
            case 1: s->d2->setText(lons[pick(11)]); break;
            case 2: s->d3->setText(QString::fromLatin1(names[pick(5)])); break;
            case 3: s->d4->setText(anint()); break;
            case 4: s->Minel->setText(anint()); break;
            case 5: s->clock[pick(2)]->click(); break;
            case 6: s->ico[pick(2)]->click(); break;
            case 7: s->dstime[pick(2)]->click(); break;
            case 8: s->force[pick(3)]->click(); break;
            case 9: s->sload[pick(2)]->click(); break;
            default: s->mposn[pick(2)]->click(); break;
            }
        }
        if (chance(60)) {
            s->Exit[0]->click();
            if (!d->defaults || !d->defaults->isVisible()) {
                // Saved and closed: the station file reads back as the station now in use.
                ++saves;
                Engine e(*d);
                e.cfgfile = "Viewrng.cfg";
                std::string before = get("Viewrng.cfg");
                e.readcfg();
                if (get("Viewrng.cfg") != before && failure.empty())
                    failure = "the saved station file did not read back";
                else if (stationfields(e.station) != stationfields(d->engine.station) && failure.empty())
                    failure = "the saved station file reads back another station";
            }
        } else if (chance(50)) {
            s->Exit[1]->click();
        }
    }

    void monthly() {
        if (!d->selector || !d->selector->isVisible()) {
            d->m_5_Click(int16_t(pick(3)));
            return;
        }
        Selector* s = d->selector;
        switch (pick(8)) {
        case 0: s->xmonth[pick(12)]->click(); break;
        case 1: s->Sbar->setValue(s->Sbar->minimum() + pick(40) - 4); break;
        case 2: s->xduration[chance(80) ? 0 : pick(4)]->click(); break;
        case 3: s->YesNo[pick(2)]->click(); break;
        case 4: s->E_show[pick(2)]->click(); break;
        case 5: s->passes[pick(2)]->click(); break;
        case 6: s->dformat[pick(5)]->click(); break;
        default:
            // OK (compiles) or Abort; the long compiles kept rare.
            if (chance(30)) {
                ++compiles;
                s->OKbox[0]->click();
            }
            else s->OKbox[1]->click();
        }
    }

    // One random input; its name for the failure message.
    std::string input() {
        static const std::string keys = "12345678,<.>BbFfHhOoRr\x1b\r";
        int kind = pick(100);
        if (kind < 14) {
            int i = pick(13);
            if (chance(70)) emit d->QuickSat[i]->clicked();
            else emit d->QuickSat[i]->doubleClicked();
            return "satellite button " + std::to_string(i);
        }
        if (kind < 22) {
            int i = pick(5);
            d->onoff[i]->click();
            return "run mode " + std::to_string(i);
        }
        if (kind < 24) {
            d->reset->click();
            return "reset";
        }
        if (kind < 27) {
            int i = pick(2);
            d->getaos[i]->click();
            return "AOS " + std::to_string(i);
        }
        if (kind < 31) {
            listclick(d->KepList, &Display::m_addsat_Click, &Display::KepList_Click);
            return "satellite list";
        }
        if (kind < 34) {
            listclick(d->deltlist, &Display::m_remove_Click, &Display::deltlist_Click);
            return "removal list";
        }
        if (kind < 44) {
            int i = pick(6);
            if (chance(50)) emit d->spin1[i]->upClick();
            else emit d->spin1[i]->downClick();
            return "spinner " + std::to_string(i);
        }
        if (kind < 58) {
            int code = chance(70) ? keys[pick(int(keys.size()))] : pick(128);
            d->Map_KeyPress(int16_t(code));
            return "map key " + std::to_string(code);
        }
        if (kind < 61) {
            d->Map_MouseDown(int16_t(1 << pick(3)), int16_t(pick(8)), float(pick(900)),
                             float(pick(500)));
            return "map mouse";
        }
        if (kind < 75) {
            QAction* a = actions[size_t(pick(int(actions.size())))];
            if (chance(30)) emit menus[size_t(pick(int(menus.size())))]->aboutToShow();
            a->trigger();
            return "menu " + a->objectName().toStdString();
        }
        if (kind < 78) {
            d->Epoch_n_Click(6);
            return "time base";
        }
        if (kind < 86) {
            station();
            return "station settings";
        }
        if (kind < 93) {
            monthly();
            return "monthly dialog";
        }
        if (kind < 96) {
            QString f = files[size_t(pick(int(files.size())))];
            pickfile(f);
            return "chooser load " + f.toStdString();
        }
        if (kind < 97) {
            // Another folder or file system, or a folder gone since it was listed.
            d->m_loadf_Click();
            QString sub = QDir(dir.path()).filePath("sub");
            switch (pick(4)) {
            case 0: d->setdirpath(sub); break;
            case 1: d->setdirpath(dir.path()); break;
            case 2:
                QDir(sub).removeRecursively() || QDir().mkpath(sub);
                d->setdirpath(sub);
                break;
            default:
                if (d->Drivexx->count() > 0) d->Drivexx->setCurrentIndex(pick(d->Drivexx->count()));
                d->Drivexx_Change();
            }
            return "chooser folder " + d->kepdir.toStdString();
        }
        if (kind < 97 && chance(25)) {
            // The program starts again on a station file it cannot take as it is.
            put("Viewrng.cfg", hostilestations()[size_t(pick(int(hostilestations().size())))]);
            open();
            return "start on a hostile station file";
        }
        if (kind < 98) {
            // The element file that was loaded last goes, or comes back.
            std::string name = "truncated.tle";
            if (QFile::exists(QString::fromStdString(name))) QFile::remove(QString::fromStdString(name));
            else put(name, get(TEST_DATA_DIR "/weather.tle").substr(0, 999));
            return "element file gone or back";
        }
        d->m_save_Click();
        return "save Default.kep";
    }
};

// A shown window's map, ended within the window's destruction, passes its events
// through the map's event filter while the window is half destroyed: the filter must
// not reach into the window then (the sanitizers report it).
TEST_F(Stress, AShownWindowEndsCleanly) {
    putsample();
    start();
    d->show();
    d->activateWindow();
    d->Map->setFocus();
    QCoreApplication::processEvents();
    d.reset();
}

TEST_F(Stress, RandomInputsWhileTheClockRuns) {
    // A developer's run tries a new sequence each time; CI runs one known sequence, so
    // that a submission is judged on the same inputs every time.
    unsigned clockseed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long seed = envnumber("VIEWRING_STRESS_SEED", std::getenv("CI") ? 20261212u : clockseed);
    unsigned long inputs = envnumber("VIEWRING_STRESS_INPUTS", 3000);
    rng.seed(unsigned(seed));
    std::printf("stress: seed %lu, %lu inputs (replay with VIEWRING_STRESS_SEED=%lu "
                "VIEWRING_STRESS_INPUTS=%lu)\n",
                seed, inputs, seed, inputs);
    std::fflush(stdout);  // printed before a crash could lose it
    RecordProperty("seed", std::to_string(seed));

    passon = qInstallMessageHandler(quietraise);
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 2 3 4 5 6 7 8 9 10 11 12");
    makefiles();
    open();
    ASSERT_GE(actions.size(), 40u);

    auto started = std::chrono::steady_clock::now();
    for (unsigned long n = 0; n < inputs && failure.empty(); ++n) {
        if (chance(15)) postprobe();
        std::string what;
        if (chance(20)) {
            // Runs in the next yield to the event queue instead of now.
            unsigned long k = n;
            QTimer::singleShot(0, d.get(), [this, k] {
                std::string w = input();
                if (!failure.empty() && failure.find(" after ") == std::string::npos)
                    failure += " (posted input " + std::to_string(k) + ": " + w + ")";
            });
            what = "posted input";
        } else {
            what = input();
        }
        if (!failure.empty()) {
            failure += " (input " + std::to_string(n) + ": " + what + ")";
            break;
        }
        tick("input " + std::to_string(n) + ": " + what);
        if (chance(10)) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    // Let what was posted run, then close what is open and tick once more.
    QCoreApplication::processEvents();
    if (d->defaults) d->defaults->Exit[1]->click();
    d->OnOff_Click(2);
    tick("the end");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("stress: %d ticks (%d bar checks), %d station saves, %d compiles, %d redraw and %d "
                "compile re-entries refused, %zu message boxes, %zu documents printed, %.1f s\n",
                ticks, checkedticks, saves, compiles, probesredraw, probescompile, shown.size(),
                size_t(printer->docs), seconds);
    std::map<std::string, int> titles;
    for (const Shown& m : shown) ++titles[m.title.toStdString()];
    for (const auto& [title, count] : titles) std::printf("stress: %5d x \"%s\"\n", count, title.c_str());
    EXPECT_EQ(failure, "") << "seed " << seed;
    EXPECT_EQ(ended, 0);

    // The station file reads back without being replaced by the defaults.
    {
        std::string cfg = get("Viewrng.cfg");
        Engine e(*d);
        e.cfgfile = "Viewrng.cfg";
        e.readcfg();
        EXPECT_EQ(get("Viewrng.cfg"), cfg) << "seed " << seed;
    }

    // The window settings file parses: position, twelve selections, five options.
    std::unique_ptr<Display> closing = std::move(d);
    int16_t cancel = 0;
    closing->Form_UnLoad(cancel);
    closing.reset();
    FieldReader f;
    ASSERT_TRUE(f.open("Viewrng.ini")) << "seed " << seed;
    for (int i = 0; i < 19; ++i) {
        int16_t v = 0;
        EXPECT_TRUE(f.readint16(v)) << "field " << i << ", seed " << seed;
    }
    qInstallMessageHandler(passon);
}

}  // namespace
}  // namespace viewring
