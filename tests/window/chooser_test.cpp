// The element-file chooser: its folders, loading a picked file, and the clean copy of
// the loaded file to "Default.kep".
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QMenuBar>
#include <QPixmap>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTreeView>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "windowtest.h"

namespace viewring {
namespace {

const std::string noaa15 =
    "NOAA 15\r\n"
    "1 25338U 98030A   18020.55040540  .00000035  00000-0  33645-4 0  9990\r\n"
    "2 25338  98.7766  39.4466 0010151 216.3093 143.7430 14.25818432 39290\r\n";
const std::string noaa18 =
    "NOAA 18\r\n"
    "1 28654U 05018A   18020.52604167  .00000061  00000-0  57882-4 0  9996\r\n"
    "2 28654  99.1634  45.6386 0014123  87.3410 272.9389 14.12329098654113\r\n";
const std::string goes13 =
    "GOES 13\r\n"
    "1 29155U 06018A   18020.41580509 -.00000268  00000-0  00000+0 0  9997\r\n"
    "2 29155   0.3033 271.4563 0004532 155.8440 212.9718  1.00269633 42998\r\n";
// NOAA 18 with its day of year written " 20" (a blank in column 21).
const std::string noaa18blank =
    "NOAA 18\r\n"
    "1 28654U 05018A   18 20.52604167  .00000061  00000-0  57882-4 0  9996\r\n"
    "2 28654  99.1634  45.6386 0014123  87.3410 272.9389 14.12329098654113\r\n";

// The sample sets, with LF line ends as the sample has them or with CR LF, repeated to a
// file larger than the readers' limit: a big catalogue.
std::string bigcatalogue(bool crlf) {
    std::string sets = WindowTest::get(TEST_DATA_DIR "/weather.tle");
    if (crlf)
        for (size_t at = 0; (at = sets.find('\n', at)) != std::string::npos; at += 2) sets.insert(at, "\r");
    std::string file;
    while (file.size() <= kMaxReadBytes + sets.size()) file += sets;
    return file;
}

// The files of a folder that anything opened since the watch began (folders opened to be
// listed do not count).
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                                  IN_OPEN | IN_ACCESS) >= 0;
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return watching_; }
    std::set<std::string> opened() {
        std::set<std::string> names;
        alignas(inotify_event) char events[4096];
        ssize_t n;
        while ((n = ::read(fd_, events, sizeof events)) > 0)
            for (char* at = events; at < events + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len > 0 && !(e->mask & IN_ISDIR)) names.insert(e->name);
                at += sizeof(inotify_event) + e->len;
            }
        return names;
    }

private:
    int fd_;
    bool watching_ = false;
};

// Whether a model announced that it has read a folder.
bool hasread(const QSignalSpy& loaded, const QString& folder) {
    for (const QList<QVariant>& signal : loaded)
        if (QDir(signal.at(0).toString()) == QDir(folder)) return true;
    return false;
}

class Chooser : public WindowTest {
protected:
    QString folder() { return dir.path(); }
    QString path(const char* name) { return QDir(dir.path()).filePath(name); }
    // Picks a file in the chooser as a click in its lists does.
    void pick(const QString& file) {
        QFileInfo info(file);
        d->m_loadf_Click();
        d->setdirpath(info.absolutePath());
        ASSERT_EQ(d->kepdir, info.absolutePath());
        d->Filexx->setCurrentIndex(listindex(d->Filexx, info.absoluteFilePath()));
        ASSERT_EQ(d->filename(), info.fileName());
        d->Filexx_Click();
    }
    QAction* m_save() { return d->menuBar()->findChild<QAction*>("m_save"); }
    std::string caption(int i) { return d->QuickSat[i]->text().toStdString(); }
    std::array<int16_t, 13> savedbuttons() {
        Engine e(*d);
        e.cfgfile = "Viewrng.cfg";
        e.readcfg();
        return e.quickslots.showsats;
    }
};

TEST_F(Chooser, ActivationPutsTheChooserOnTheHomeFolderOfItsDrive) {
    Display& w = start();
    QString home = QDir::homePath();
    EXPECT_EQ(w.kepdir, home);
    EXPECT_EQ(w.dirpath(), home);
    EXPECT_EQ(w.Drivexx->currentData().toString(), QStorageInfo(home).rootPath());
    EXPECT_TRUE(w.DialogFrame->isHidden());
    w.m_loadf_Click();
    EXPECT_FALSE(w.DialogFrame->isHidden());
    w.clscr();
    EXPECT_TRUE(w.DialogFrame->isHidden());

    // Another folder, then a drive chosen: its top folder.
    w.setdirpath(folder());
    EXPECT_EQ(w.kepdir, folder());
    w.Drivexx_Change();
    EXPECT_EQ(w.kepdir, QStorageInfo(folder()).rootPath());
}

TEST_F(Chooser, APickedFileIsLoadedInPlaceOfTheElementSets) {
    // Started without elements: the timer stands still until a file is picked.
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    ASSERT_FALSE(w.Timer1->isActive());
    ASSERT_FALSE(m_save()->isVisible());
    QDir(folder()).mkdir("sets");
    put("sets/weather.tle", get(TEST_DATA_DIR "/weather.tle"));

    pick(path("sets/weather.tle"));
    const auto& t = w.engine.keptable;
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(w.DialogFrame->isHidden());
    EXPECT_EQ(QFileInfo(QFile::decodeName(w.engine.kepfile.c_str())).absoluteFilePath(),
              path("sets/weather.tle"));
    ASSERT_GT(t.nsats, 3);
    ASSERT_EQ(w.KepList->count(), t.nsats);
    for (int p = 0; p < t.nsats; ++p)
        EXPECT_EQ(w.KepList->item(p)->text().toStdString(), t.satname[t.nameorder[p + 1] + 1]);
    EXPECT_TRUE(m_save()->isVisible());
    EXPECT_EQ(t.satname[0], "MOON");  // the moon's and the sun's names stay
    EXPECT_EQ(t.satname[1], "SUN");
    EXPECT_EQ(t.satname[t.nsats + 2], "");
    EXPECT_EQ(w.engine.orbit.objname, t.satname[2]);
    // Button 0 shows satellite 1 of the new file; the start-up's load without
    // elements had emptied the others.
    EXPECT_EQ(caption(0), t.satname[2]);
    EXPECT_EQ(caption(1), "-o-");
    EXPECT_EQ(shown.size(), 1u);  // only the start-up's message
}

TEST_F(Chooser, AFileWithFewerSatellitesEmptiesTheButtonsBeyondThem) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    put("two.tle", noaa15 + noaa18);
    pick(path("two.tle"));
    EXPECT_EQ(w.engine.keptable.nsats, 2);
    EXPECT_EQ(caption(0), "NOAA 15");
    EXPECT_EQ(caption(1), "NOAA 18");
    EXPECT_EQ(caption(2), "-o-");
    EXPECT_EQ(w.engine.quickslots.showsats[2], 0);
    EXPECT_EQ(w.KepList->count(), 2);
    EXPECT_EQ(w.KepList->height(), 2 * 320 / 15);
}

TEST_F(Chooser, AFileWithNoAcceptedSetLeavesTheBuiltInSatellite) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    ASSERT_TRUE(shown.empty());
    put("geo.txt", goes13);
    pick(path("geo.txt"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "NO WXSAT ELEMENTS FOUND");
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.engine.keptable.nsats, 1);
    ASSERT_EQ(w.KepList->count(), 1);
    EXPECT_EQ(w.KepList->item(0)->text(), "NOAA 17");
    EXPECT_EQ(w.KepList->height(), 320 / 15);
    EXPECT_EQ(caption(0), "NOAA 17");
    EXPECT_TRUE(m_save()->isVisible());
}

TEST_F(Chooser, TheSaveCommandIsOfferedAfterEachLoadThatFoundSatellites) {
    putsample();
    putstation("52.4", "-2.", 0, 0);
    Display& w = start();
    EXPECT_FALSE(m_save()->isVisible());
    put("two.tle", noaa15 + noaa18);
    pick(path("two.tle"));
    EXPECT_TRUE(m_save()->isVisible());
    w.m_save_Click();
    EXPECT_FALSE(m_save()->isVisible());
    put("geo.txt", goes13);  // no accepted set: the built-in one is offered
    pick(path("geo.txt"));
    EXPECT_TRUE(m_save()->isVisible());
}

TEST_F(Chooser, TheSavedDefaultFileHoldsCleanThreeLineSets) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 2 3 4 0 0 0 0 0 0 0 0");
    put("Viewrng.ini", "0 0\r\n1 1 1 0 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
    Display& w = start();
    // Blank lines before, between and after the sets, a stray line before the second
    // set, a blank in column 21, a set the loader's filter leaves out, LF line ends.
    std::string source = "\r\n\r\n" + noaa15 + "\r\nstray line\r\n" + noaa18blank + "\n\n" + goes13 +
                         "\r\n\r\n";
    put("messy.tle", source);
    pick(path("messy.tle"));
    ASSERT_EQ(w.engine.keptable.nsats, 2);
    w.m_save_Click();
    std::string repaired = noaa18blank;
    repaired[repaired.find(" 20.5")] = '0';
    EXPECT_EQ(get("Default.kep"), noaa15 + repaired + goes13);
    EXPECT_EQ(get("messy.tle"), source);
    // The buttons start afresh with satellite 1 current on button 0.
    auto& q = w.engine.quickslots;
    EXPECT_EQ(q.cursat, 1);
    EXPECT_EQ(caption(0), "NOAA 15");
    EXPECT_TRUE(w.QuickSat[0]->font().bold());
    EXPECT_EQ(w.QuickSat[0]->palette().color(QPalette::WindowText).rgb(), qRgb(255, 0, 0));
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(caption(i), "-o-") << i;
        EXPECT_FALSE(w.QuickSat[i]->font().bold()) << i;
        EXPECT_EQ(w.QuickSat[i]->palette().color(QPalette::WindowText).rgb(), qRgb(127, 127, 127)) << i;
    }
    EXPECT_EQ(savedbuttons(), (std::array<int16_t, 13>{1}));
    EXPECT_EQ(q.satselected[1], 1);  // the selection flags stay until the next redraw
    EXPECT_TRUE(shown.empty());

    // The next start loads the saved file.
    d.reset();
    Display& again = start();
    EXPECT_EQ(again.engine.keptable.nsats, 2);
    EXPECT_EQ(again.QuickSat[0]->text(), "NOAA 15");
}

// An element file larger than the readers' limit (a big catalogue) loads its sets up to
// the limit: start-up shows no message, the clock runs and the buttons and the station
// file stay as they were. Saved as the default element set, it gives a Default.kep of
// its sets up to the limit, which the next start loads the same. Where those sets,
// written with CR LF in place of LF line ends, would make a Default.kep beyond the limit
// (which the next start would cut), nothing is saved and the user is told.
TEST_F(Chooser, AnElementFileLargerThanTheLimitLoadsAndSavesItsSetsUpToIt) {
    const std::string catalogue = bigcatalogue(true);
    put("Default.kep", catalogue);
    putstation("52.4", "-2.", 0, 1, "1 2 3 0 0 0 0 0 0 0 0 0");
    const std::string station = get("Viewrng.cfg");
    Display& w = start();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.engine.keptable.nsats, kMaxSats);
    EXPECT_EQ(get("Viewrng.cfg"), station);
    EXPECT_EQ(caption(2), w.engine.keptable.satname[4]);
    auto loaded = [&] {
        const auto& names = d->engine.keptable.satname;
        return std::vector<std::string>(names.begin() + 2, names.begin() + 2 + d->engine.keptable.nsats);
    };
    const std::vector<std::string> first = loaded();

    put("catalogue.tle", catalogue);
    pick(path("catalogue.tle"));
    EXPECT_TRUE(shown.empty());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(shown.empty());
    const std::string saved = get("Default.kep");
    EXPECT_LE(saved.size(), kMaxReadBytes);
    EXPECT_GT(saved.size(), kMaxReadBytes - 200);  // all but the set the limit cuts
    EXPECT_EQ(saved, catalogue.substr(0, saved.size()));
    EXPECT_EQ(savedbuttons(), (std::array<int16_t, 13>{1}));

    d.reset();
    Display& again = start();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(loaded(), first);

    put("catalogue-lf.tle", bigcatalogue(false));
    pick(path("catalogue-lf.tle"));
    EXPECT_EQ(again.engine.keptable.nsats, kMaxSats);
    again.show();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    QTest::keyClick(&again, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QString("larger than the %1 MB").arg(kMaxReadBytes >> 20)))
        << shown[0].text.toStdString();
    EXPECT_EQ(get("Default.kep"), saved);
}

TEST_F(Chooser, ASaveKeepsWhatItCannotReplaceAndSaysWhy) {
    struct Case {
        const char* what;
        std::string source;     // the loaded file
        bool loadeddefault;     // the loaded file is Default.kep itself
        bool removed;           // the loaded file is gone when the save comes
        std::string expected;   // Default.kep afterwards
        bool message;
    } cases[] = {
        {"the default file itself", "\r\n" + noaa15 + "\r\n\r\n" + noaa18, true, false,
         "\r\n" + noaa15 + "\r\n\r\n" + noaa18, false},
        {"a source ending inside a set", noaa18 + "NOAA 15\r\n" + noaa15.substr(9, 71), false, false,
         noaa18, false},
        {"a source without any set", "just some text\r\n", false, false, noaa15, true},
        {"a source removed since its load", noaa18, false, true, noaa15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        putstation("52.4", "-2.", 0, 0);
        put("Default.kep", c.loadeddefault ? c.source : noaa15);
        Display& w = start();
        if (!c.loadeddefault) {
            put("source.txt", c.source);
            pick(path("source.txt"));
            if (c.removed) QFile::remove(path("source.txt"));
        }
        shown.clear();
        w.QuickSat[1]->setText("NOAA 18");  // a second button, filled as the list fills it
        w.engine.quickslots.showsats[1] = 2;
        w.savestation("The satellite buttons");
        const auto buttons = w.engine.quickslots.showsats;
        w.m_save_Click();
        EXPECT_EQ(get("Default.kep"), c.expected);
        EXPECT_EQ(shown.size(), c.message ? 1u : 0u);
        // A copy that failed leaves the buttons and the station file as they were.
        const std::array<int16_t, 13> after = c.message ? buttons : std::array<int16_t, 13>{1};
        EXPECT_EQ(w.engine.quickslots.showsats, after);
        EXPECT_EQ(savedbuttons(), after);
        EXPECT_EQ(caption(0), w.engine.keptable.satname[2]);
        EXPECT_EQ(caption(1), c.message ? "NOAA 18" : "-o-");
        d.reset();
    }
}

TEST_F(Chooser, ADefaultFileThatCannotBeWrittenIsReportedWithItsNameAndReason) {
    putstation("52.4", "-2.", 0, 0);
    QDir(folder()).mkdir("Default.kep");  // a folder stands in the way
    Display& w = start();
    put("two.tle", noaa15 + noaa18);
    pick(path("two.tle"));
    shown.clear();
    const auto buttons = savedbuttons();
    w.m_save_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("Default.kep"));
    EXPECT_TRUE(QFileInfo(path("Default.kep")).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("Default.kep.tmp")));
    EXPECT_EQ(savedbuttons(), buttons);  // the buttons stay as they were
}

// The lists draw their rows without reading any file: an icon and a type come from what
// an entry is, a folder or not, never from its content, which a file that never answers
// (the kernel's /proc/kmsg) would hold back for good, and the window with it. A folder
// with a file whose name gives no type and FIFOs named as an element file and without a
// suffix (whose opening would wait for good: the watchdog ends the run), shown in the
// file list and opened in the folder tree with the Right key, then drawn: none of its
// files is opened, and the window closes.
TEST_F(Chooser, TheListsDrawTheirRowsWithoutReadingAFile) {
    QDir(folder()).mkpath("shown/sub");
    const QString shown = path("shown");
    put("shown/kep.txt", noaa15);
    put("shown/notes", "a file whose name gives no type");
    ASSERT_EQ(::mkfifo("shown/x.txt", 0600), 0);
    ASSERT_EQ(::mkfifo("shown/y", 0600), 0);
    OpenWatch watch(shown);
    ASSERT_TRUE(watch.watching());
    Watchdog dog("drawing the chooser's lists");
    Display& w = start();
    w.show();
    QSignalSpy dirsread(filesystem(w.Dirxx), &QFileSystemModel::directoryLoaded);
    QSignalSpy filesread(filesystem(w.Filexx), &QFileSystemModel::directoryLoaded);
    w.m_loadf_Click();
    w.setdirpath(shown);
    w.Dirxx->setFocus();
    QTest::keyClick(w.Dirxx, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasread(dirsread, shown) && hasread(filesread, shown); }, 20000));
    ASSERT_TRUE(w.Dirxx->isExpanded(w.Dirxx->currentIndex()));

    const struct {
        QAbstractItemView* list;
        QModelIndex folder;
        QString row;  // the one row it shows of the folder
    } lists[] = {{w.Filexx, w.Filexx->rootIndex(), "kep.txt"}, {w.Dirxx, w.Dirxx->currentIndex(), "sub"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list->objectName().toStdString());
        EXPECT_FALSE(l.list->grab().isNull());
        const QAbstractItemModel* m = l.list->model();
        ASSERT_EQ(m->rowCount(l.folder), 1);
        EXPECT_EQ(m->index(0, 0, l.folder).data(), l.row);
        EXPECT_FALSE(m->index(0, 0, l.folder).data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_FALSE(m->index(0, 2, l.folder).data().toString().isEmpty());  // the type column
    }
    EXPECT_EQ(watch.opened(), std::set<std::string>{});
    d.reset();
}

// Started in a/b, the chooser on "a", chosen with a click in the folder tree, lists the
// element files of "a" only: not the folder b it came from, nor a FIFO, a device or a
// folder named as an element file. A listed file that is something else by the time it
// is clicked (before the list has heard of the change) loads nothing: the satellites, the
// buttons, the timer and the chooser stay as they were.
TEST_F(Chooser, TheFileListShowsElementFilesOnlyAndAClickLoadsNothingElse) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    QDir(folder()).mkpath("a/b");
    put("a/two.tle", noaa15 + noaa18);
    for (const char* name : {"later-folder.tle", "later-fifo.txt", "later-device.tle"})
        put(std::string("a/") + name, noaa15);
    put("a/notes.dat", noaa15);
    ASSERT_EQ(::mkfifo("a/pipe.txt", 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", "a/zero.tle"), 0);
    ASSERT_EQ(::symlink("b", "a/b.tle"), 0);
    Watchdog dog("the element-file chooser");
    Display& w = start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.setdirpath(path("a/b"));
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(w.DialogFrame->isVisible());

    QSignalSpy filesread(filesystem(w.Filexx), &QFileSystemModel::directoryLoaded);
    const QModelIndex a = listindex(w.Dirxx, path("a"));
    auto clickable = [&] {
        return w.Dirxx->visualRect(a).intersected(w.Dirxx->viewport()->rect());
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clickable().isEmpty(); }, 20000));
    QTest::mouseClick(w.Dirxx->viewport(), Qt::LeftButton, {}, clickable().center());
    ASSERT_EQ(w.kepdir, path("a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasread(filesread, path("a")); }, 20000));
    w.Filexx->doItemsLayout();
    std::set<std::string> listed;
    for (int r = 0; r < w.Filexx->model()->rowCount(w.Filexx->rootIndex()); ++r)
        listed.insert(w.Filexx->model()->index(r, 0, w.Filexx->rootIndex()).data().toString().toStdString());
    EXPECT_EQ(listed, (std::set<std::string>{"later-device.tle", "later-fifo.txt", "later-folder.tle", "two.tle"}));

    auto state = [&] {
        std::vector<std::string> s{w.engine.kepfile, std::to_string(w.engine.keptable.nsats),
                                   w.Timer1->isActive() ? "clock runs" : "clock stopped",
                                   w.DialogFrame->isVisible() ? "chooser shown" : "chooser hidden"};
        for (int i = 0; i < w.KepList->count(); ++i) s.push_back(w.KepList->item(i)->text().toStdString());
        for (int i = 0; i < 12; ++i) s.push_back(caption(i));
        return s;
    };
    const std::vector<std::string> before = state();
    auto click = [&](const std::string& name) {
        const QRect row = w.Filexx->visualRect(listindex(w.Filexx, path("a/") + QString::fromStdString(name)));
        QTest::mouseClick(w.Filexx->viewport(), Qt::LeftButton, {}, row.center());
    };
    // Any row that is no element file, such as the folder b, loads nothing.
    for (const std::string& name : listed)
        if (name.rfind("later-", 0) != 0 && name != "two.tle") {
            SCOPED_TRACE(name);
            click(name);
            EXPECT_EQ(state(), before);
        }

    const struct {
        const char* name;
        std::function<int(const char*)> make;  // 0 when made
    } replaced[] = {
        {"later-folder.tle", [](const char* p) { return ::mkdir(p, 0700); }},
        {"later-fifo.txt", [](const char* p) { return ::mkfifo(p, 0600); }},
        {"later-device.tle", [](const char* p) { return ::symlink("/dev/zero", p); }},
    };
    for (const auto& c : replaced) {
        SCOPED_TRACE(c.name);
        const std::string file = "a/" + std::string(c.name);
        ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));
        ASSERT_EQ(c.make(file.c_str()), 0);
        click(c.name);
        EXPECT_EQ(w.filename(), c.name);  // the click reached its row
        EXPECT_EQ(state(), before);
    }
    EXPECT_TRUE(shown.empty());

    // The element file itself loads.
    click("two.tle");
    EXPECT_EQ(w.engine.keptable.nsats, 2);
    EXPECT_TRUE(w.DialogFrame->isHidden());
}

// The chooser over the map in a folder of element files, saved as chooser.png in the
// build folder. Only the files of the pattern are listed.
TEST_F(Chooser, ScreenshotOverTheMap) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 16 17 18 0 0 0 0 0 0 0 0");
    put("Viewrng.ini", "0 0\r\n1 1 1 1 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n");
    put("weather.tle", get(TEST_DATA_DIR "/weather.tle"));
    put("amateur.txt", noaa15);
    put("notes.dat", "not an element file");
    clock = {2018, 1, 21, 12, 0, 30};
    Display& w = start();
    w.show();
    w.timer1_timer();
    w.m_loadf_Click();
    w.setdirpath(folder());
    QAbstractItemModel* files = w.Filexx->model();
    // The folders are read in the background: slowly under the sanitizers.
    QElapsedTimer waited;
    waited.start();
    while (files->rowCount(w.Filexx->rootIndex()) < 2 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The folder tree shows the chosen folder once its parent has been read.
    auto folderinview = [&] {
        QRect r = w.Dirxx->visualRect(w.Dirxx->currentIndex());
        return r.isValid() && w.Dirxx->viewport()->rect().contains(r.center());
    };
    while (!folderinview() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(folderinview());
    QStringList listed;
    for (int r = 0; r < files->rowCount(w.Filexx->rootIndex()); ++r)
        listed << files->index(r, 0, w.Filexx->rootIndex()).data().toString();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"amateur.txt", "weather.tle"}));
    QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(SCREENSHOT_DIR "/chooser.png"));
}

TEST_F(Chooser, ExitClosesTheChooser) {
    Display& w = start();
    w.m_loadf_Click();
    w.m_exit_Click();
    EXPECT_TRUE(w.DialogFrame->isHidden());
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace viewring
