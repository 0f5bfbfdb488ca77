// Start-up, the window settings file, shut-down and the single-instance lock.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <map>
#include <set>

#include "windowtest.h"
#include "xdesktop.h"

namespace viewring {
namespace {

std::string zone(const std::string& item) { return item + std::string(14 - item.size(), ' '); }

// Line 2 of the settings file, or line 7 of the station file: twelve numbers in zones.
std::string twelve(int first) {
    std::string s = zone(" " + std::to_string(first) + " ");
    for (int i = 0; i < 10; ++i) s += zone(" 0 ");
    return s + " 0 \r\n";
}

const std::string defaultprefs =
    zone(" 0 ") + " 0 \r\n" + twelve(1) + " 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n";

const std::string defaultstation = "52.4\r\n-2.\r\nBirmingham\r\n 80 \r\n 0 \r\n" + zone(" 0 ") +
                                   " 0 \r\n" + twelve(1) + " 0 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n";

// A settings file: position, twelve flags, time-bar mode, alerts, sun, moon, tracks.
std::string prefs(int left, int top, int localbar, int alerton, int sun, int moon,
                  const std::string& tracks) {
    return std::to_string(left) + " " + std::to_string(top) +
           "\r\n1 1 1 0 0 0 0 0 0 0 0 0\r\n" + std::to_string(localbar) + "\r\n" +
           std::to_string(alerton) + "\r\n" + std::to_string(sun) + "\r\n" +
           std::to_string(moon) + "\r\n" + tracks;
}

using Start = WindowTest;

TEST_F(Start, FirstStartInAnEmptyFolderWritesTheDefaultsAndWaitsForElements) {
    make();
    d->Form_Load();
    d->Form_Activate();
    Display& w = *d;
    EXPECT_EQ(get("Viewrng.ini"), defaultprefs);
    EXPECT_EQ(get("Viewrng.cfg"), defaultstation);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "NO WXSAT ELEMENTS FOUND");
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.QuickSat[0]->text(), "NOAA 17");
    EXPECT_EQ(w.engine.mapopts.alerton, 1);
    EXPECT_TRUE(w.m_alert->isChecked());
    EXPECT_FALSE(w.m_sun->isChecked());
    EXPECT_EQ(w.Epoch_n[6]->text(), "UT/GMT");
    EXPECT_EQ(w.engine.mapopts.runmode, 2);
    EXPECT_TRUE(w.onoff[2]->isChecked());
    EXPECT_EQ(w.windowTitle(), "VIEWRING Satellite Tracker v 2.29");
}

// A station file that start-up cannot read is kept beside it, the default station is
// used, and once the window is up one message names the file and where its content
// went. A first start without a station file says nothing.
TEST_F(Start, AnUnreadableStationFileIsKeptAndTheUserIsTold) {
    const std::string elevenlines = defaultstation.substr(0, defaultstation.rfind(" 1 \r\n"));
    const std::string highstation = "52.4\r\n-2.\r\nHome\r\n99999\r\n" +
                                    defaultstation.substr(defaultstation.find(" 0 \r\n"));
    const struct {
        const char* what;
        std::string station;  // empty: none
    } cases[] = {
        {"eleven lines", elevenlines},
        {"a height beyond 16 bits", highstation},
        {"no station file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir::setCurrent(dir.path());
        const QString folder = dir.filePath(c.what);
        QDir().mkdir(folder);
        QDir::setCurrent(folder);
        putsample();
        if (!c.station.empty()) put("Viewrng.cfg", c.station);
        shown.clear();
        make();
        d->Form_Load();
        EXPECT_TRUE(shown.empty());  // not before the window is up
        d->Form_Activate();
        Display& w = *d;
        EXPECT_EQ(get("Viewrng.cfg"), defaultstation);
        EXPECT_EQ(w.engine.station.location, "Birmingham");
        EXPECT_EQ(w.engine.station.height, 80);
        if (c.station.empty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_FALSE(QFileInfo::exists("Viewrng.cfg.bad"));
            continue;
        }
        EXPECT_EQ(get("Viewrng.cfg.bad"), c.station);
        ASSERT_EQ(shown.size(), 1u);
        const std::string text = shown[0].text.toStdString();
        EXPECT_EQ(shown[0].icon, MsgIcon::Exclamation);
        EXPECT_NE(text.find("Viewrng.cfg could not be read"), std::string::npos) << text;
        EXPECT_NE(text.find("Viewrng.cfg.bad"), std::string::npos) << text;
        EXPECT_NE(text.find("default station is used"), std::string::npos) << text;
        // Told once: the next activation says nothing more.
        w.Form_Activate();
        EXPECT_EQ(shown.size(), 1u);
        d.reset();
    }
}

// Where nothing can be written in the start folder, or only the file of defaults cannot,
// the message says so; the unreadable file stays as it was.
TEST_F(Start, AStationFileThatCannotBeReplacedIsLeftAndTheMessageSaysWhy) {
    const struct {
        const char* what;
        std::string faultfile;  // the file the writer fails on ("": every file)
        const char* says;
    } cases[] = {
        {"a read-only start folder", "", "so the file of defaults was not written over it"},
        {"only the station file", "Viewrng.cfg", "The file of defaults could not be written either"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putsample();
        put("Viewrng.cfg", "1\r\n2\r\nHere\r\n");
        QFile::remove("Viewrng.cfg.bad");
        shown.clear();
        {
            InjectWriteFault fault({WriteStep::Create, 0, EROFS, c.faultfile});
            start();
        }
        EXPECT_EQ(get("Viewrng.cfg"), "1\r\n2\r\nHere\r\n");
        EXPECT_EQ(d->engine.station.location, "Birmingham");
        ASSERT_EQ(shown.size(), 1u);
        const std::string text = shown[0].text.toStdString();
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(std::strerror(EROFS)), std::string::npos) << text;
        d.reset();
    }
}

TEST_F(Start, ASettingsFileOfSixLinesIsReplacedByTheDefaults) {
    putsample();
    put("Viewrng.ini", prefs(300, 450, 0, 0, 1, 1, ""));
    Display& w = start();
    EXPECT_EQ(get("Viewrng.ini"), defaultprefs);
    EXPECT_EQ(w.engine.mapopts.alerton, 1);
    EXPECT_EQ(w.engine.mapopts.showsun, 0);
    EXPECT_EQ(w.engine.mapopts.showmoon, 0);
    EXPECT_FALSE(w.m_sun->isChecked());
    EXPECT_EQ(w.winprefs.left, 300);  // read before the failure, kept
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(w.Timer1->isActive());
}

TEST_F(Start, UnreadableSettingsFilesAreReplacedByTheDefaults) {
    const std::vector<std::string> files = {
        "",
        prefs(0, 0, 0, 1, 0, 0, "0\r\n").substr(0, 20),
        prefs(40000, 0, 0, 1, 0, 0, "0\r\n"),   // a position beyond 16 bits
    };
    putsample();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        put("Viewrng.ini", file);
        start();
        EXPECT_EQ(get("Viewrng.ini"), defaultprefs);
    }
}

// A settings file that is a FIFO nobody writes to does not hold start-up: it counts as
// unreadable and the defaults take its place.
TEST_F(Start, ASettingsFileThatIsAFifoDoesNotHoldStartUp) {
    putsample();
    ASSERT_EQ(::mkfifo("Viewrng.ini", 0644), 0);
    start();
    EXPECT_EQ(get("Viewrng.ini"), defaultprefs);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Start, SavedDisplayChoicesAreRestoredWithTheirMenus) {
    putsample();
    put("Viewrng.ini", prefs(0, 0, 1, 2, 1, 0, "2\r\n"));
    Display& w = start();
    EXPECT_EQ(w.engine.mapopts.showsun, 1);
    EXPECT_TRUE(w.m_sun->isChecked());
    EXPECT_EQ(w.engine.mapopts.showmoon, 0);
    EXPECT_FALSE(w.m_moon->isChecked());
    EXPECT_EQ(w.engine.mapopts.trackorbits, 2);
    EXPECT_TRUE(w.m_orbit[2]->isChecked());
    EXPECT_FALSE(w.m_orbit[0]->isChecked());
    EXPECT_EQ(w.Epoch_n[6]->text(), "LOCAL");
    EXPECT_EQ(w.engine.mapopts.alerton, 2);
    EXPECT_TRUE(w.m_alert->isChecked());  // any value but 0 shows checked
    EXPECT_EQ(w.engine.quickslots.satselected[1], 1);
    EXPECT_EQ(get("Viewrng.ini"), prefs(0, 0, 1, 2, 1, 0, "2\r\n"));  // not rewritten
}

// A "24 hours" choice is saved as the whole revolutions a day of the satellite that was
// current; it comes back as "24 hours" for the satellite current after start-up.
TEST_F(Start, TwentyFourHourTracksAreRestoredForTheCurrentSatellite) {
    putsample();
    for (const char* saved : {"14\r\n", "4\r\n"}) {
        SCOPED_TRACE(saved);
        put("Viewrng.ini", prefs(0, 0, 0, 1, 0, 0, saved));
        Display& w = start();
        int16_t cursat = w.engine.quickslots.cursat;
        EXPECT_EQ(w.engine.mapopts.trackorbits, int(w.engine.keptable.satmm[cursat + 1]));
        EXPECT_GE(w.engine.mapopts.trackorbits, 12);
        EXPECT_TRUE(w.m_orbit[4]->isChecked());
        EXPECT_FALSE(w.m_orbit[0]->isChecked());
    }
}

TEST_F(Start, ExitSavesThePositionWhichTheNextStartRestores) {
    struct Case {
        int x, y;                   // pixels
        std::string line1;          // twips, nearest 16-bit limit beyond them
    } cases[] = {
        {20, 30, zone(" 300 ") + " 450 \r\n"},
        {3000, -2300, zone(" 32767 ") + "-32768 \r\n"},
    };
    putsample();
    for (const Case& c : cases) {
        Display& w = start();
        w.move(c.x, c.y);
        w.m_exit_Click();
        EXPECT_EQ(ended, 1);
        std::string file = get("Viewrng.ini");
        EXPECT_EQ(file.substr(0, file.find('\n') + 1), c.line1);
        EXPECT_FALSE(w.Timer1->isActive());
        ended = 0;
    }
    put("Viewrng.ini", prefs(300, 450, 0, 1, 0, 0, "0\r\n"));
    Display& w = start();
    EXPECT_EQ(w.pos(), QPoint(20, 30));
}

// A saved position whose title bar would show on no screen starts the window at the
// nearest place where it shows; the settings file keeps the saved position.
TEST_F(Start, ASavedPositionOffEveryScreenStartsAtTheNearestVisiblePlace) {
    putsample();
    for (int twips : {30000, -30000}) {
        SCOPED_TRACE(twips);
        std::string file = prefs(twips, twips, 0, 1, 0, 0, "0\r\n");
        put("Viewrng.ini", file);
        Display& w = start();
        w.show();
        QApplication::processEvents();
        QRect screen = w.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(w.frameGeometry().topLeft()));
        EXPECT_EQ(get("Viewrng.ini"), file);
    }
}

TEST(Placement, TheTitleBarShowsOnAScreen) {
    const QSize size(1014, 670);
    const QList<QRect> one = {QRect(0, 0, 1280, 1024)};
    const QList<QRect> panel = {QRect(0, 30, 1280, 994)};  // a panel along the top
    const QList<QRect> two = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    struct Case {
        QPoint saved;
        QList<QRect> screens;
        QPoint start;
    } cases[] = {
        {{20, 30}, one, {20, 30}},
        {{900, 800}, one, {900, 800}},        // partly off the screen, the bar still shows
        {{2000, 2000}, one, {266, 354}},      // a monitor since removed
        {{-2000, -2000}, one, {0, 0}},
        {{0, 0}, panel, {0, 30}},
        {{1300, 500}, one, {266, 354}},       // only 0 pixels of the bar on the screen
        {{1300, 500}, two, {1300, 500}},      // ... which is on the second monitor
        {{1250, -100}, two, {266, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved.x() << "," << c.saved.y());
        EXPECT_EQ(Display::visibleframe(c.saved, size, c.screens), c.start);
    }
}

// The tracker under a window manager (Xvfb and openbox): exit saves the frame's
// position and the next start puts the frame there, so the window stays where the
// user left it start after start instead of moving by its title bar each time.
TEST(UnderAWindowManager, AWindowSavedAt300_450StartsThereNextTime) {
    QString xvfb = QStandardPaths::findExecutable("Xvfb");
    QString openbox = QStandardPaths::findExecutable("openbox");
    QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || openbox.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
    QTemporaryDir home, runtime;
    QDir::setCurrent(home.path());
    WindowTest::putsample();
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray number;
    QElapsedTimer t;
    t.start();
    while (!number.contains('\n') && t.elapsed() < 20000) {
        server.waitForReadyRead(500);
        number += server.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n'));
    const QString display = ":" + QString(number).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    // On a real X server the tracker holds the X platform's D-Bus buffer to its end, which
    // a leak-checking build would report as its own (see the desktop tests).
    env.insert("LSAN_OPTIONS", env.value("LSAN_OPTIONS") + ":suppressions=" DESKTOP_LSAN_SUPPRESSIONS);
    QProcess wm;
    wm.setProcessEnvironment(env);
    wm.start(openbox, {});
    ASSERT_TRUE(wm.waitForStarted(10000));
    ASSERT_TRUE(waitforwindowmanager(display.toStdString(), std::chrono::seconds(60)))
        << "openbox did not take over the screen";
    auto xdo = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xdotool, args);
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << "xdotool " << args.join(' ').toStdString() << ": "
                                   << p.readAllStandardError().toStdString();
        return QString(p.readAllStandardOutput()).trimmed();
    };
    const std::string saved = zone(" 300 ") + " 450 \r\n";
    WindowTest::put("Viewrng.ini", prefs(300, 450, 0, 1, 0, 0, "0\r\n"));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        QProcess tracker;
        tracker.setProcessEnvironment(env);
        tracker.setWorkingDirectory(home.path());
        tracker.start(VIEWRING_EXE, {});
        ASSERT_TRUE(tracker.waitForStarted(10000));
        // The window once it shows, then its frame where start-up puts it (framed by the
        // window manager, then moved by the tracker): looked for until it stands there or
        // is gone, for at most a minute; the saved position below tells whether it came,
        // and the tracker's end whether it went away by itself.
        const xcb_window_t id = waitforwindow(display.toStdString(), "VIEWRING", std::chrono::minutes(1));
        ASSERT_NE(id, xcb_window_t(XCB_WINDOW_NONE)) << "no window titled VIEWRING showed";
        waituntil(display.toStdString(), std::chrono::minutes(1), [&](const XConnection& x) {
            const auto at = frameposition(x, id);
            return !at || *at == std::pair{20, 30};
        });
        xdo({"windowactivate", "--sync", QString::number(id), "key", "ctrl+x"});
        EXPECT_TRUE(tracker.waitForFinished(20000));
        if (tracker.state() != QProcess::NotRunning) tracker.kill(), tracker.waitForFinished();
        else
            EXPECT_TRUE(tracker.exitStatus() == QProcess::NormalExit && tracker.exitCode() == 0)
                << "the tracker ended "
                << (tracker.exitStatus() == QProcess::CrashExit ? "by a signal"
                                                                : "with " + std::to_string(tracker.exitCode()))
                << ": " << tracker.readAllStandardError().toStdString();
        std::string file = WindowTest::get("Viewrng.ini");
        EXPECT_EQ(file.substr(0, file.find('\n') + 1), saved);
    }
    wm.kill();
    wm.waitForFinished(10000);
    server.kill();
    server.waitForFinished(10000);
}

// No tick reaches the program before start-up has ended: the timer starts with the
// first activation, and stays off when the element load switched it off.
TEST_F(Start, TheTimerStartsWhenStartUpHasEnded) {
    for (bool elements : {true, false}) {
        SCOPED_TRACE(elements);
        if (elements) putsample();
        else QFile::remove("Default.kep");
        Display& w = make();
        bool tickingatmessage = false;
        w.showmessage = [&](MsgIcon, const QString&, const QString&) {
            tickingatmessage = tickingatmessage || w.Timer1->isActive();
        };
        EXPECT_FALSE(w.Timer1->isActive());
        w.Form_Load();
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_FALSE(tickingatmessage);
        w.Form_Activate();
        EXPECT_EQ(w.Timer1->isActive(), elements);
        w.Form_Activate();
        EXPECT_EQ(w.Timer1->isActive(), elements);
    }
}

// The window keeps its designed size: maximising or resizing it changes nothing.
TEST_F(Start, TheWindowKeepsItsDesignedSize) {
    putsample();
    Display& w = start();
    w.show();
    QApplication::processEvents();
    const QSize designed = w.size();
    EXPECT_EQ(w.centralWidget()->size(), QSize(1014, 630));
    w.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(w.size(), designed);
    w.resize(designed + QSize(200, 100));
    QApplication::processEvents();
    EXPECT_EQ(w.size(), designed);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Exit from a start folder where the settings cannot be written says so once, with the
// file and the reason, and the program still ends.
TEST_F(Start, SettingsThatCannotBeSavedAtExitAreReportedOnce) {
    putsample();
    Display& w = start();
    InjectWriteFault fault({WriteStep::Create, 0, EACCES, "Viewrng.ini"});
    w.m_exit_Click();
    w.close();
    EXPECT_EQ(fault.hits(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("Viewrng.ini")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(std::strerror(EACCES))) << shown[0].text.toStdString();
    EXPECT_EQ(ended, 1);
}

TEST_F(Start, ClosingTheWindowClosesTheSoundAndSaves) {
    putsample();
    Display& w = start();
    w.engine.mapopts.showmoon = 1;
    w.close();
    EXPECT_EQ(sound->log.back(), "close");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(get("Viewrng.ini").substr(get("Viewrng.ini").size() - 10), " 1 \r\n 0 \r\n");
}

TEST_F(Start, ActivationSetsRealTimeAndLeavesTheButtonsAsTheyAre) {
    putsample();
    putstation("52.4", "-2.");
    Display& w = start();
    w.onoff[4]->click();
    EXPECT_EQ(w.engine.mapopts.runmode, 4);
    w.engine.mapopts.prevelev = 10;
    w.Map->canvas.PSet(2, 2, qRgb(1, 2, 3));
    w.Form_Activate();
    EXPECT_EQ(w.engine.mapopts.runmode, 2);
    EXPECT_TRUE(w.onoff[4]->isChecked());
    EXPECT_EQ(w.engine.mapopts.prevelev, -99);
    EXPECT_EQ(w.QuickSat[1]->text(),
              QString::fromLatin1(w.engine.keptable.satname[w.engine.quickslots.showsats[1] + 1]));
    // The map is drawn afresh, as a redraw from a clean picture draws it: the point drawn
    // before is gone.
    const QImage activated = w.Map->canvas.image();
    EXPECT_NE(w.Map->canvas.pixel(2, 2), qRgb(1, 2, 3));
    EXPECT_TRUE(activated == cleanredraw());
}

// The window is active again after a dialog of the tracker closes: it runs the
// activation. A closed message box does not count.
TEST_F(Start, BecomingActiveAgainAfterADialogRunsTheActivation) {
    putsample();
    Display& w = start();
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    auto returnfrom = [&](QWidget& other) {
        w.engine.mapopts.prevelev = 5;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        other.close();
        w.activateWindow();
        QApplication::processEvents();
        return w.engine.mapopts.prevelev;
    };
    QDialog dialog(&w);
    EXPECT_EQ(returnfrom(dialog), -99);
    QMessageBox box(&w);
    EXPECT_EQ(returnfrom(box), 5);
    // A menu that opens and closes is no other window: no activation, no redraw over
    // the map (which would make the dotted tracks solid) and no second rise alert.
    QMenu* menu = w.menuBar()->findChild<QMenu*>("m_map");
    w.engine.mapopts.prevelev = 5;
    menu->popup(QPoint(100, 100));
    QApplication::processEvents();
    menu->close();
    w.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(w.engine.mapopts.prevelev, 5);
}

TEST_F(Start, SwitchingMapsWritesTheStationFile) {
    putsample();
    Display& w = start();
    w.m_swmap_Click();
    EXPECT_EQ(w.engine.station.swmap, 0);
    std::string cfg = get("Viewrng.cfg");
    EXPECT_EQ(cfg.substr(cfg.size() - 5), " 0 \r\n");
    EXPECT_EQ(w.engine.mapopts.drawn, 0);
    EXPECT_TRUE(shown.empty());

    // A station file that cannot be written is told with its name and the reason.
    InjectWriteFault fault({WriteStep::Write, 10, ENOSPC, "Viewrng.cfg"});
    w.m_swmap_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("Viewrng.cfg")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(std::strerror(ENOSPC))) << shown[0].text.toStdString();
    EXPECT_EQ(get("Viewrng.cfg"), cfg);
}

// The tracker as a program: a second copy started while one runs ends at once and
// touches no file.
TEST(Instance, ASecondCopyEndsAtOnceAndTouchesNoFile) {
    QTemporaryDir home, runtime;
    QDir::setCurrent(home.path());
    WindowTest::putsample();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    auto launch = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(VIEWRING_EXE, {});
        ASSERT_TRUE(p.waitForStarted(10000));
    };
    QProcess first;
    launch(first);
    QElapsedTimer t;
    t.start();
    auto files = [&] {
        std::map<QString, std::pair<std::string, qint64>> m;
        for (const QFileInfo& f : QDir(home.path()).entryInfoList(QDir::Files))
            m[f.fileName()] = {WindowTest::get(f.filePath().toStdString()),
                               f.lastModified().toMSecsSinceEpoch()};
        return m;
    };
    // Start-up has written the station file and the settings file (each through a
    // temporary file renamed over it) when the three files stand there alone.
    const std::set<QString> started = {"Default.kep", "Viewrng.cfg", "Viewrng.ini"};
    auto names = [&] {
        std::set<QString> n;
        for (const auto& f : files()) n.insert(f.first);
        return n;
    };
    while (names() != started && t.elapsed() < 60000) QThread::msleep(20);
    auto before = files();
    ASSERT_EQ(names(), started);  // element file, station file, settings file
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    launch(second);
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

}  // namespace
}  // namespace viewring
