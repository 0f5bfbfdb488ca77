// A main window started in a folder of its own: an injected clock, message boxes and
// the end of the program recorded, a sound device that records its commands, and the
// tick timer slowed so that only the test ticks.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display.h"
#include "recordingprinter.h"

namespace viewring {

struct Shown {
    MsgIcon icon;
    QString title, text;
};

class RecordingSound : public Sound {
public:
    std::vector<std::string> log;
    void command(const QString& cmd) override {
        log.push_back((cmd == "open" ? "open " + filename : cmd).toStdString());
    }
};

// A double click of the left button as the window system delivers it to a widget: a
// press and a release, then the double click in place of the second press, and its
// release.
inline void doubleclick(QWidget* w, QPoint at = {}) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// The rows of a shown list box that cannot be read whole: cut short by the box (the
// delegate then ends them in an ellipsis) or beyond what scrolling sideways reaches.
// Widths come from the rows' texts in the box's font.
inline std::vector<std::string> unreadable(QListWidget* list) {
    list->doItemsLayout();
    const QFontMetrics fm(list->font());
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QScrollBar* bar = list->horizontalScrollBar();
    const int reach = list->viewport()->width() + (bar->isHidden() ? 0 : bar->maximum());
    std::vector<std::string> cut;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        const QRect r = list->visualItemRect(list->item(i));
        const int left = r.left() + (bar->isHidden() ? 0 : bar->value());
        const int wide = fm.horizontalAdvance(text) + margins;
        if (r.width() < wide || left + wide > reach) cut.push_back(text.toStdString());
    }
    return cut;
}

// The rows of a shown list box that do not lie wholly in its viewport, above its
// sideways scroll bar and within its window, when it is scrolled to the bottom (a row
// under the bar or past the window's edge cannot be seen or clicked). Rows scrolled
// off the top count too, unless the list is one that scrolls up and down.
inline std::vector<std::string> hiddenrows(QListWidget* list, bool scrolls = false) {
    list->doItemsLayout();
    list->scrollToBottom();
    QWidget* view = list->viewport();
    int bottom = view->height();
    const QScrollBar* bar = list->horizontalScrollBar();
    if (bar->isVisible())
        bottom = std::min(bottom, bar->mapToGlobal(QPoint()).y() - view->mapToGlobal(QPoint()).y());
    // Nor beyond the bottom edge of the window the list stands in.
    if (const QWidget* window = list->parentWidget())
        bottom = std::min(bottom, window->mapToGlobal(QPoint(0, window->height())).y() -
                                      view->mapToGlobal(QPoint()).y());
    std::vector<std::string> hidden;
    for (int i = 0; i < list->count(); ++i) {
        const QRect r = list->visualItemRect(list->item(i));
        if ((r.top() < 0 && !scrolls) || r.bottom() >= bottom)
            hidden.push_back(list->item(i)->text().toStdString());
    }
    return hidden;
}

// The file-system model behind a list of the element-file chooser, also where the list
// shows it through a filter.
inline QFileSystemModel* filesystem(const QAbstractItemView* list) {
    QAbstractItemModel* m = list->model();
    if (auto* filter = qobject_cast<QAbstractProxyModel*>(m)) m = filter->sourceModel();
    return qobject_cast<QFileSystemModel*>(m);
}

// The row of a file or folder in such a list; invalid where the list does not show it.
inline QModelIndex listindex(const QAbstractItemView* list, const QString& path) {
    const QModelIndex at = filesystem(list)->index(path);
    auto* filter = qobject_cast<QAbstractProxyModel*>(list->model());
    return filter ? filter->mapFromSource(at) : at;
}

// The memory the process holds, in bytes.
inline long residentbytes() {
    long pages = 0, held = 0;
    std::ifstream("/proc/self/statm") >> pages >> held;
    return held * sysconf(_SC_PAGESIZE);
}

// Ends the test run as a failure when what it watches waits on a file for good or reads
// one without end: after half a minute, or once the process holds a gigabyte more memory
// than when the watch began.
class Watchdog {
public:
    explicit Watchdog(const char* what) : what_(what), start_(residentbytes()), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void watch() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::unique_lock<std::mutex> hold(lock_);
        while (!done_) {
            if (std::chrono::steady_clock::now() > end || residentbytes() - start_ > (1L << 30)) {
                std::fprintf(stderr, "%s hangs or reads without end\n", what_);
                std::_Exit(1);
            }
            wake_.wait_for(hold, std::chrono::milliseconds(50));
        }
    }
    const char* const what_;
    const long start_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

class WindowTest : public ::testing::Test {
public:
    static void put(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string get(const std::string& name) {
        std::ifstream f(name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The sample element file as the default element file.
    static void putsample() { put("Default.kep", get(TEST_DATA_DIR "/weather.tle")); }

protected:
    QTemporaryDir dir;
    QString oldcwd = QDir::currentPath();
    LocalTime clock{2018, 1, 21, 11, 59, 30};
    std::vector<Shown> shown;
    int ended = 0;
    RecordingSound* sound = nullptr;
    RecordingPrinter* printed = nullptr;  // what the window printed
    std::unique_ptr<Display> d;

    void SetUp() override { QDir::setCurrent(dir.path()); }
    void TearDown() override {
        d.reset();
        QDir::setCurrent(oldcwd);
    }

    // A window not yet started.
    Display& make() {
        d = std::make_unique<Display>();
        d->Timer1->setInterval(3600 * 1000);
        d->clock = [this] { return clock; };
        d->showmessage = [this](MsgIcon i, const QString& t, const QString& x) {
            shown.push_back({i, t, x});
        };
        d->endprogram = [this] { ++ended; };
        auto s = std::make_unique<RecordingSound>();
        sound = s.get();
        d->mmc = std::move(s);
        auto p = std::make_unique<RecordingPrinter>();
        printed = p.get();
        d->printer = std::move(p);
        return *d;
    }

    // The window shown and made the active one, as the user has it when typing a
    // shortcut key.
    static Display& showactive(Display& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // A window started with Form_Load and activated once.
    Display& start() {
        make();
        d->Form_Load();
        d->Form_Activate();
        return *d;
    }

    // A minute of 21 January 2018 (UT, the station's zone) at which the current
    // satellite stands at least 5 degrees above the horizon; -1 when there is none.
    int upminute() {
        Engine& e = d->engine;
        e.initsat(e.quickslots.cursat);
        e.calctime.calcday = round32(e.daynum(2018, 1, 21));
        for (int m = 0; m < 1440; ++m) {
            e.calctime.dayfrac = Engine::dayfracat(m / 60, m % 60);
            e.satpos();
            e.lookangles();
            if (e.satstate.elevation >= 5) return m;
        }
        return -1;
    }
    // The map as a redraw from its clean picture draws it at the present map clock
    // (the redraw is then what the map shows).
    QImage cleanredraw() {
        d->Map->canvas.Cls();
        d->mapupdate(d->engine.observer.obslat, d->engine.observer.obslon);
        return d->Map->canvas.image();
    }
    // A redraw of the map at the next tick, as the minute's advance asks for one.
    void redraw() {
        d->engine.mapopts.drawn = 0;
        d->timer1_timer();
    }

    // A station file: latitude, longitude, name, then the numbers of lines 4..12.
    static void putstation(const std::string& lat, const std::string& lon, int mposn = 0,
                           int sload = 0, const std::string& showsats = "1 2 3 0 0 0 0 0 0 0 0 0") {
        put("Viewrng.cfg", lat + "\r\n" + lon + "\r\nBirmingham\r\n80\r\n0\r\n0 0\r\n" + showsats +
                               "\r\n" + std::to_string(mposn) + "\r\n" + std::to_string(sload) +
                               "\r\n0\r\n1\r\n1\r\n");
    }
};

}  // namespace viewring
