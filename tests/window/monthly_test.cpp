// Monthly predictions: the dialog's opening and options, and the compile of each day's
// best passes to the screen, the printer and the listing file, with the sample
// elements, a fixed station and a fixed computer clock.
#include <QButtonGroup>
#include <QDate>
#include <QFile>
#include <functional>
#include <QDir>
#include <QPushButton>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "selector.h"
#include "windowtest.h"

namespace viewring {
namespace {

// A printer that keeps each document, or fails with a reason.
class RecordingPrinter : public Printer {
public:
    std::vector<std::vector<PrintLine>> docs;
    bool fail = false;
    std::function<void()> onprint;  // runs as the document is printed
    bool printdoc(const std::vector<PrintLine>& lines, std::string* why) override {
        if (onprint) onprint();
        if (fail) {
            *why = "The printer is out of paper.";
            return false;
        }
        docs.push_back(lines);
        return true;
    }
};

std::vector<std::string> split(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t e; (e = bytes.find("\r\n", at)) != std::string::npos; at = e + 2)
        out.push_back(bytes.substr(at, e - at));
    EXPECT_EQ(at, bytes.size()) << "every line ends with CR LF";
    return out;
}

class Monthly : public WindowTest {
protected:
    RecordingPrinter* printer = nullptr;

    // The main window on 9 April 2015 with NOAA 18 as the current satellite.
    Display& open(int16_t dest, LocalTime when = {2015, 4, 9, 12, 0, 0}) {
        if (!d) {
            putsample();
            putstation("52.4", "-2.");
            clock = when;
            start();
            auto p = std::make_unique<RecordingPrinter>();
            printer = p.get();
            d->printer = std::move(p);
            d->engine.quickslots.cursat = find("NOAA 18");
        }
        clock = when;
        d->m_5_Click(dest);
        return *d;
    }
    int16_t find(const std::string& name) {
        for (int16_t k = 1; k <= d->engine.keptable.nsats; ++k)
            if (d->engine.keptable.satname[size_t(k + 1)] == name) return k;
        ADD_FAILURE() << name << " not loaded";
        return 1;
    }
    Selector& sel() { return *d->selector; }
    // Start month 1..12, duration option, then the start day (the duration rule first).
    void choose(int month, int dur, int day) {
        sel().xmonth[size_t(month - 1)]->setChecked(true);
        sel().xduration[size_t(dur)]->setChecked(true);
        if (day) sel().Sbar->setValue(day);
    }
    std::string filename() { return Selector::txtname(Engine::alnum("NOAA 18")); }
    // The day lines of a listing after its header rows, with the empty rows before them.
    static void days(const std::vector<std::string>& lines, size_t header, std::vector<std::string>& day,
                     std::vector<bool>& gapbefore) {
        bool gap = false;
        for (size_t i = header; i < lines.size(); ++i) {
            if (lines[i].empty()) {
                EXPECT_FALSE(gap) << "two empty lines before line " << i;
                gap = true;
                continue;
            }
            day.push_back(lines[i]);
            gapbefore.push_back(gap);
            gap = false;
        }
    }
};

TEST_F(Monthly, OpensOnlyForPolarOrbitsWithTodayAndTheDefaults) {
    Display& w = open(1);
    ASSERT_TRUE(w.selector);
    w.selector->close();
    int16_t k = w.engine.quickslots.cursat;
    w.engine.keptable.satincl[size_t(k + 1)] = 29.99f;
    w.m_5_Click(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(shown[0].title, QString::fromUtf8("Can't Do !  -  Orbital Inclination < 30°"));
    EXPECT_EQ(shown[0].text, "This is not a Polar Orbiting satellite\r\n\r\nA.O.S. predictions cannot be made.");
    EXPECT_FALSE(w.selector->isVisible());
    EXPECT_EQ(w.engine.monthly.listdest, 0);  // stored also when refused
    EXPECT_EQ(w.engine.monthly.datefmt, 2);

    w.engine.keptable.satincl[size_t(k + 1)] = 30.0f;
    w.m_5_Click(0);
    Selector& s = sel();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowTitle(), "Compile A.O.S. predictions for NOAA 18 (to Screen)");
    EXPECT_TRUE(s.xmonth[3]->isChecked());
    EXPECT_EQ(s.xday->text(), "9");
    EXPECT_EQ(s.Sbar->value(), 9);
    EXPECT_TRUE(s.xduration[0]->isChecked());
    EXPECT_TRUE(s.passes[0]->isChecked());
    EXPECT_TRUE(s.E_show[0]->isChecked());
    EXPECT_TRUE(s.YesNo[0]->isChecked());
    for (QRadioButton* b : s.dformat) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(s.smonth, 4);
    EXPECT_EQ(s.sday, 9);
    EXPECT_EQ(s.syear, 2015);
    EXPECT_EQ(w.engine.monthly.datefmt, 2);
}

// A satellite name holding Qt's placeholder of the modified mark, "[*]", shows in the
// title bar as it is stored.
TEST_F(Monthly, TheTitleShowsTheNameAsStored) {
    for (const std::string name : {"NOAA [*] 18", "NOAA 18 [*][*]", "[[*]]*]"}) {
        SCOPED_TRACE(name);
        std::string kep = get(TEST_DATA_DIR "/weather.tle");
        put("Default.kep", name + kep.substr(kep.find('\n')));
        putstation("52.4", "-2.", 0, 1);
        Display& w = start();
        ASSERT_EQ(w.engine.keptable.satname[size_t(w.engine.quickslots.cursat + 1)], name);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);  // "Save to File"
        ASSERT_TRUE(w.selector && w.selector->isVisible());
        EXPECT_EQ(w.selector->windowHandle()->title().toStdString(),
                  "Compile A.O.S. predictions for " + name + " (to File)");
        d.reset();
    }
}

TEST_F(Monthly, LongerDurationsStartOnTheFirstUntilTheDayIsMoved) {
    open(2);
    Selector& s = sel();
    s.xduration[2]->setChecked(true);
    EXPECT_EQ(s.xday->text(), "1");
    EXPECT_EQ(s.Sbar->value(), 1);
    s.xduration[0]->setChecked(true);
    EXPECT_EQ(s.xday->text(), "1");
    s.Sbar->setValue(15);
    s.xduration[3]->setChecked(true);
    s.Sbar->setValue(15);
    EXPECT_EQ(s.sday, 15);
    EXPECT_EQ(s.xday->text(), "15");
    EXPECT_EQ(s.sdur, 3);
}

TEST_F(Monthly, ChosenAgainWhileOpenRefreshesTheDestinationOnly) {
    Display& w = open(0);
    Selector& s = sel();
    s.xmonth[6]->setChecked(true);
    s.dformat[3]->setChecked(true);
    EXPECT_EQ(w.engine.monthly.datefmt, 3);
    w.m_5_Click(1);
    EXPECT_EQ(s.windowTitle(), "Compile A.O.S. predictions for NOAA 18 (to Printer)");
    EXPECT_EQ(w.engine.monthly.datefmt, 2);
    for (QRadioButton* b : s.dformat) EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(s.xmonth[6]->isChecked());
    // A satellite that fails the inclination test closes the open dialog.
    w.engine.keptable.satincl[size_t(w.engine.quickslots.cursat + 1)] = 20.0f;
    w.m_5_Click(2);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(shown.size(), 1u);
}

// The days of each compile, to the file in date format 0: how many, the first and the
// last, and an empty line before each first of a month.
TEST_F(Monthly, ListsEveryDayFromTheStartThroughTheLastMonth) {
    struct Case {
        LocalTime today;
        int month, dur, day;
        size_t count;
        const char* first;
        const char* last;
    } cases[] = {
        {{2015, 4, 9, 12, 0, 0}, 4, 0, 9, 30, "2015/04/09", "2015/05/08"},
        {{2015, 4, 9, 12, 0, 0}, 11, 3, 0, 121, "2015/11/01", "2016/02/29"},
        {{2014, 6, 9, 12, 0, 0}, 12, 3, 0, 121, "2014/12/01", "2015/03/31"},
        {{2015, 6, 9, 12, 0, 0}, 12, 3, 0, 122, "2015/12/01", "2016/03/31"},
        {{2015, 4, 9, 12, 0, 0}, 9, 3, 0, 122, "2015/09/01", "2015/12/31"},
        {{2015, 4, 9, 12, 0, 0}, 4, 0, 31, 30, "2015/05/01", "2015/05/30"},
        {{2016, 4, 9, 12, 0, 0}, 1, 0, 31, 31, "2016/01/31", "2016/03/01"},
        {{2015, 12, 20, 12, 0, 0}, 1, 1, 0, 59, "2015/01/01", "2015/02/28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        open(2, c.today);
        choose(c.month, c.dur, c.day);
        sel().dformat[0]->setChecked(true);
        sel().OKbox_Click(0);
        std::vector<std::string> day;
        std::vector<bool> gap;
        std::vector<std::string> lines = split(get(filename()));
        days(lines, 4, day, gap);
        ASSERT_EQ(day.size(), c.count);
        EXPECT_EQ(day.front().substr(0, 12), std::string(c.first) + "  ");
        EXPECT_EQ(day.back().substr(0, 10), c.last);
        for (size_t i = 0; i < day.size(); ++i)
            EXPECT_EQ(gap[i], day[i].substr(8, 2) == "01") << day[i];
        // Consecutive dates: each listed once.
        for (size_t i = 1; i < day.size(); ++i) {
            auto date = [](const std::string& l) {
                return QDate(std::stoi(l.substr(0, 4)), std::stoi(l.substr(5, 2)), std::stoi(l.substr(8, 2)));
            };
            EXPECT_EQ(date(day[i - 1]).addDays(1), date(day[i])) << day[i];
        }
    }
}

TEST_F(Monthly, FileHeaderAndTheEmptyLineBeforeTheFirstOfTheMonth) {
    for (int ns = 0; ns <= 1; ++ns) {
        SCOPED_TRACE(ns);
        open(2);
        choose(11, 3, 0);
        sel().YesNo[size_t(ns)]->setChecked(true);
        sel().OKbox_Click(0);
        std::vector<std::string> lines = split(get(filename()));
        std::vector<std::string> head = {"NOAA 18", "latitude : 52.4  Longitude : -2.",
                                         "Timezone :    (UT) "};
        if (ns) head.push_back("( N = northbound; S = southbound )");
        head.push_back("");
        head.push_back("");  // the first listed day is the first of a month
        ASSERT_GT(lines.size(), head.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(head.size())), head);
        EXPECT_EQ(lines[head.size()].substr(0, 8), "Nov 01  ");
    }
    // The next opening starts again without N/S letters.
    d->m_5_Click(2);
    EXPECT_TRUE(sel().YesNo[0]->isChecked());
    EXPECT_EQ(d->engine.monthly.shownscode, 0);
}

TEST_F(Monthly, DayLinesByDateFormatAndOptions) {
    struct Case {
        int16_t dformat;  // -1: none chosen, the menu's format 2
        int ns, elev, x6;
        const char* prefix;
        size_t full;  // length of a line with every entry filled
    } cases[] = {
        {-1, 0, 0, 0, "Apr 09  ", 31},
        {-1, 1, 1, 0, "Apr 09  ", 55},
        {0, 0, 0, 0, "2015/04/09  ", 35},
        {1, 0, 0, 0, "Apr 09, 2015  ", 37},
        {3, 0, 1, 1, "09 Apr  ", 8 + 6 * 10 + 5},
        {4, 1, 0, 0, "", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dformat << " " << c.ns << c.elev << c.x6);
        open(2);
        if (c.dformat >= 0) sel().dformat[size_t(c.dformat)]->setChecked(true);
        sel().YesNo[size_t(c.ns)]->setChecked(true);
        sel().E_show[size_t(c.elev)]->setChecked(true);
        sel().passes[size_t(c.x6)]->setChecked(true);
        sel().OKbox_Click(0);
        std::vector<std::string> day;
        std::vector<bool> gap;
        days(split(get(filename())), 4 + c.ns, day, gap);
        ASSERT_EQ(day.size(), 30u);
        std::string p = c.prefix;
        EXPECT_EQ(day[0].substr(0, p.size()), p);
        int filled = 0;
        size_t count = c.x6 ? 6 : 4, entry = 5 + size_t(c.ns) + 5 * size_t(c.elev);
        for (const std::string& l : day) {
            std::string rest = l.substr(p.size());
            EXPECT_TRUE(rest[2] == ':') << l;  // each line begins its passes with a time
            if (l.size() == c.full) {
                ++filled;
                // Entries stand at fixed places, one blank apart (two after an elevation).
                for (size_t k = 0; k < count; ++k) {
                    std::string e = rest.substr(k * (entry + 1), entry);
                    EXPECT_EQ(e[2], ':') << l;
                    if (c.ns) {
                        EXPECT_TRUE(e[5] == 'N' || e[5] == 'S') << l;
                    }
                    if (c.elev) {
                        EXPECT_EQ(e.substr(entry - 2), "\xB0 ") << l;
                    }
                }
            } else {
                EXPECT_LT(l.size(), c.full) << l;
            }
        }
        EXPECT_GT(filled, 10) << "days with all their passes";
    }
}

TEST_F(Monthly, FileNameFromTheSatelliteNameAndOverwritten) {
    Display& w = open(2);
    auto& name = w.engine.keptable.satname[size_t(w.engine.quickslots.cursat + 1)];
    name = "NOAA 17";
    put("NOAA17.TXT", "old listing\r\n");
    w.m_5_Click(2);
    sel().OKbox_Click(0);
    std::string first = get("NOAA17.TXT");
    EXPECT_EQ(split(first).at(0), "NOAA 17");
    EXPECT_EQ(split(first).size(), 4u + 1 + 30);
    w.m_5_Click(2);
    sel().passes[1]->setChecked(true);
    sel().OKbox_Click(0);
    std::string second = get("NOAA17.TXT");
    EXPECT_NE(second, first);
    EXPECT_GT(split(second).at(5).size(), split(first).at(5).size());

    name = "ABCDEFGHIJ";
    w.m_5_Click(2);
    sel().OKbox_Click(0);
    EXPECT_TRUE(QFile::exists("ABCDEFGH.TXT"));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Selector::txtname("AB CD EF GH"), "ABCDEF.TXT");
    EXPECT_EQ(Selector::txtname(""), ".TXT");
}

TEST_F(Monthly, PrintoutAtElevenPointsWithTheZoneWithoutBlanks) {
    Display& w = open(1);
    sel().YesNo[1]->setChecked(true);
    sel().OKbox_Click(0);
    ASSERT_EQ(printer->docs.size(), 1u);
    const auto& doc = printer->docs[0];
    ASSERT_FALSE(doc[0].items.empty());
    EXPECT_EQ(doc[0].items[0].kind, PrintItem::Kind::FontSize);
    EXPECT_EQ(doc[0].items[0].n, 11);
    std::vector<std::string> lines = textlines(doc);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "NOAA 18");
    EXPECT_EQ(lines[2], "latitude : 52.4  Longitude : -2.  Timezone : (UT)");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].substr(0, 8), "Apr 09  ");  // no N/S legend on paper
    EXPECT_EQ(lines.size(), 4u + 30 + 1);
    EXPECT_FALSE(w.selector->isVisible());
}

// Failures are told with their reason; the dialog closes and the clock is reset as
// after a finished compile.
TEST_F(Monthly, FileAndPrinterFailuresAreReported) {
    Display& w = open(2);
    QDir().mkdir(QString::fromStdString(filename()));
    put(filename() + "/kept", "x");
    auto& mc = w.engine.mapclock;
    sel().OKbox_Click(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("could not be saved in NOAA18.TXT")) << shown[0].text.toStdString();
    EXPECT_GT(shown[0].text.size(), 60);
    EXPECT_EQ(get(filename() + "/kept"), "x");
    EXPECT_FALSE(w.selector->isVisible());
    EXPECT_EQ(mc.clockyear * 10000 + mc.clockmonth * 100 + mc.clockmday, 20150409);
    EXPECT_TRUE(sel().OKbox[0]->isEnabled());

    printer->fail = true;
    w.m_5_Click(1);
    sel().OKbox_Click(0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.contains("out of paper"));
    w.printer.reset();
    printer = nullptr;
    w.m_5_Click(1);
    sel().OKbox_Click(0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[2].text.contains("could not be printed"));
}

TEST_F(Monthly, ScreenListingWidthAndPlace) {
    struct Case {
        int x6, ns, elev, width, left;
    } cases[] = {
        {0, 0, 0, 4800, 4160}, {0, 1, 0, 5280, 3920}, {0, 0, 1, 6360, 3380},
        {0, 1, 1, 6840, 3140}, {1, 0, 0, 6000, 3560}, {1, 1, 1, 9060, 2030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Display& w = open(0);
        sel().passes[size_t(c.x6)]->setChecked(true);
        sel().YesNo[size_t(c.ns)]->setChecked(true);
        sel().E_show[size_t(c.elev)]->setChecked(true);
        int top = w.aos_los->y();
        sel().OKbox_Click(0);
        EXPECT_FALSE(w.selector->isVisible());
        EXPECT_FALSE(w.aos_los->isHidden());
        EXPECT_EQ(w.aos_los->geometry(), QRect(tw(c.left), top, tw(c.width), tw(6640)));
        ASSERT_EQ(w.aos_los->count(), 4 + 1 + 30);
        EXPECT_EQ(w.aos_los->item(0)->text(), "NOAA 18");
        EXPECT_EQ(w.aos_los->item(2)->text(), "Timezone :    (UT) ");
        EXPECT_EQ(w.aos_los->item(3)->text(), "");
        EXPECT_TRUE(w.aos_los->item(4)->text().startsWith("Apr 09  "));
    }
}

// Every row of a screen listing can be read whole, with every option and every date
// format: a row wider than the box's designed width is reached by scrolling sideways.
TEST_F(Monthly, EveryScreenRowCanBeReadWhole) {
    for (int dformat : {-1, 0, 1, 3, 4})
        for (int option = 0; option < 8; ++option) {
            const int x6 = option & 1, ns = (option >> 1) & 1, elev = (option >> 2) & 1;
            SCOPED_TRACE(testing::Message() << "format " << dformat << ", x6 " << x6 << " ns "
                                            << ns << " elev " << elev);
            Display& w = open(0);
            w.show();
            if (dformat >= 0) sel().dformat[size_t(dformat)]->setChecked(true);
            sel().passes[size_t(x6)]->setChecked(true);
            sel().YesNo[size_t(ns)]->setChecked(true);
            sel().E_show[size_t(elev)]->setChecked(true);
            sel().OKbox_Click(0);
            ASSERT_EQ(w.aos_los->count(), 4 + 1 + 30);
            EXPECT_EQ(unreadable(w.aos_los), std::vector<std::string>{});
        }
}

// While the screen listing yields, the map runs fast forward, the current satellite
// changes, the dialog is opened again with other options and its OK pressed: the
// listing is the same as one made undisturbed.
TEST_F(Monthly, ScreenListingKeepsItsDaysWhileTheMapRunsFastForward) {
    Display& w = open(0);
    choose(11, 1, 0);
    sel().OKbox_Click(0);
    std::vector<std::string> quiet;
    for (int i = 0; i < w.aos_los->count(); ++i) quiet.push_back(w.aos_los->item(i)->text().toStdString());
    ASSERT_EQ(quiet.size(), 4 + 2 + 61);

    w.m_5_Click(0);
    choose(11, 1, 0);
    int ticks = 0;
    QTimer fast;
    fast.setInterval(0);
    QObject::connect(&fast, &QTimer::timeout, [&] {
        ++ticks;
        if (ticks == 1) w.OnOff_Click(4);
        if (ticks == 3) w.engine.quickslots.cursat = find("ISS (ZARYA)");
        if (ticks == 5) {
            w.m_5_Click(2);
            sel().YesNo[1]->setChecked(true);
            sel().passes[1]->setChecked(true);
            sel().OKbox_Click(0);  // refused: one compile at a time
        }
        w.timer1_timer();
    });
    fast.start();
    sel().OKbox_Click(0);
    fast.stop();
    EXPECT_GT(ticks, 30);
    std::vector<std::string> busy;
    for (int i = 0; i < w.aos_los->count(); ++i) busy.push_back(w.aos_los->item(i)->text().toStdString());
    EXPECT_EQ(busy, quiet);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Selector::txtname("ISSZARYA"))));
    EXPECT_TRUE(sel().isVisible());  // the second opening stays for its own OK
    EXPECT_TRUE(sel().OKbox[0]->isEnabled());
}

// The dialog opened again while a screen listing yields: choosing the menu again for a
// satellite that fails the inclination test closes it, so that its OK cannot list that
// satellite once the running compile ends.
TEST_F(Monthly, ChosenAgainDuringAScreenListingForANonPolarSatelliteCloses) {
    Display& w = open(0);
    int16_t k = w.engine.quickslots.cursat;
    bool reopened = false, closed = false;
    QTimer::singleShot(0, [&] {
        w.m_5_Click(2);
        reopened = sel().isVisible();
        w.engine.keptable.satincl[size_t(k + 1)] = 20.0f;
        w.m_5_Click(2);
        closed = !sel().isVisible();
    });
    sel().OKbox_Click(0);
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(closed);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(sel().isVisible());
    EXPECT_EQ(w.aos_los->count(), 4 + 1 + 30);  // the running listing is whole
}

TEST_F(Monthly, AbortListsNothingAndResetsTheClock) {
    Display& w = open(2);
    auto& mc = w.engine.mapclock;
    mc.clockyear = 2020, mc.clockmonth = 7, mc.clockhour = 3;
    w.engine.mapopts.drawn = 1;
    sel().OKbox_Click(1);
    EXPECT_FALSE(w.selector->isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(filename())));
    EXPECT_TRUE(printer->docs.empty());
    EXPECT_EQ(mc.clockyear * 10000 + mc.clockmonth * 100 + mc.clockmday, 20150409);
    EXPECT_EQ(mc.clockhour, 12);
    EXPECT_EQ(w.engine.mapopts.drawn, 0);
}

// However the dialog closes (Abort, Esc, the end of a compile to a file or to the
// screen), the main window runs in real time again at the present time, with no window
// manager to hand it the focus back: here the main window is never shown.
TEST_F(Monthly, EveryWayOutReturnsTheMainWindowToRealTime) {
    const std::pair<const char*, std::function<void(Selector&)>> ways[] = {
        {"Abort", [](Selector& s) { QTest::mouseClick(s.OKbox[1], Qt::LeftButton); }},
        {"Esc", [](Selector& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        {"OK to a file", [](Selector& s) { QTest::mouseClick(s.OKbox[0], Qt::LeftButton); }},
        {"OK to the screen", [](Selector& s) { QTest::mouseClick(s.OKbox[0], Qt::LeftButton); }},
    };
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(what);
        Display& w = open(std::string(what) == "OK to the screen" ? 0 : 2);
        w.onoff[4]->click();  // fast forward
        auto& mc = w.engine.mapclock;
        mc.clockhour = 3;
        close(sel());
        EXPECT_FALSE(sel().isVisible());
        QCoreApplication::processEvents();  // the return, once the command has ended
        EXPECT_EQ(w.engine.mapopts.runmode, 2);
        EXPECT_EQ(mc.clockyear * 10000 + mc.clockmonth * 100 + mc.clockmday, 20150409);
        EXPECT_EQ(mc.clockhour, 12);
    }
}

// The dialog as the printout is sent, its progress bar full; then a six-pass listing
// with N/S letters and elevations on screen. Saved in the build folder.
TEST_F(Monthly, ScreenshotsOfTheDialogAndAScreenListing) {
    Display& w = open(1);
    w.show();
    sel().show();
    sel().passes[1]->setChecked(true);
    sel().YesNo[1]->setChecked(true);
    sel().E_show[1]->setChecked(true);
    sel().dformat[2]->setChecked(true);
    bool saved = false;
    printer->onprint = [&] {
        EXPECT_FALSE(sel().OKbox[0]->isEnabled());
        // The last day's box: 31 days of 30 reach a little beyond 1380 twips.
        const Canvas& bar = sel().pcbar->canvas;
        EXPECT_EQ(bar.pixel(tw(1426) - 1, 2), qRgb(192, 192, 192) | 0xff000000u);
        EXPECT_EQ(bar.pixel(tw(1426) + 1, 2), qRgb(255, 255, 255) | 0xff000000u);
        saved = sel().grab().save(SCREENSHOT_DIR "/monthly_dialog.png");
    };
    sel().OKbox_Click(0);
    EXPECT_TRUE(saved);
    w.m_5_Click(0);
    sel().passes[1]->setChecked(true);
    sel().YesNo[1]->setChecked(true);
    sel().E_show[1]->setChecked(true);
    sel().OKbox_Click(0);
    w.timer1_timer();
    EXPECT_TRUE(w.grab().save(SCREENSHOT_DIR "/monthly_screen.png"));
}

}  // namespace
}  // namespace viewring
