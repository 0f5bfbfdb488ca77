// Back from a dialog on a desktop. When the station settings dialog closes (Save,
// Cancel, Esc), the main window redraws its map from a clean picture and runs in real
// time again at once, with a window manager or without one; a window manager's hand-back
// of the focus that follows changes nothing more. When the monthly prediction dialog
// closes, the window manager's hand-back does the same.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "defaults.h"
#include "desktop.h"
#include "selector.h"

namespace viewring {
namespace {

const QRgb yellow = qRgb(255, 255, 0);

// The station at 0 degrees north and east: its cross stands at (425, 291).
bool crossdrawn(Display& w) { return w.Map->canvas.pixel(425, 291) == yellow; }

class BackFromADialog : public DesktopTest {
protected:
    // Opens the station settings dialog with its shortcut key.
    static void opendefaults(Display& w) {
        ASSERT_TRUE(typekey("ctrl+d"));
        ASSERT_TRUE(until([&] { return w.defaults && w.defaults->isActiveWindow(); }));
    }
};

// The location pasted from the clipboard over two lines, then Save: the station file
// keeps its lines, and the map shows the station and its new name at once.
TEST_F(BackFromADialog, SavingTheStationDrawsTheMapAgain) {
    putstation("0", "0");
    Display& w = startshown();
    ASSERT_TRUE(until([&] { return crossdrawn(w); }));
    ASSERT_NO_FATAL_FAILURE(opendefaults(w));
    QLineEdit* location = w.defaults->d3;
    ASSERT_TRUE(click(location));
    ASSERT_TRUE(until([&] { return location->hasFocus() && location->text().isEmpty(); }));
    QGuiApplication::clipboard()->setText("Test\r\nville");
    ASSERT_TRUE(typekey("ctrl+v"));
    ASSERT_TRUE(until([&] { return location->text() == "Test\r\nville"; }));
    ASSERT_TRUE(click(w.defaults->Exit[0]));
    EXPECT_TRUE(until([&] { return !w.defaults && crossdrawn(w) && w.snamex->text() == "Test  ville"; }))
        << w.snamex->text().toStdString();
    EXPECT_EQ(w.engine.station.location, "Test  ville");
    const std::string file = get("Viewrng.cfg");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 12);
    const QImage back = w.Map->canvas.image();
    EXPECT_TRUE(back == cleanredraw());
}

// Fast forward with the map clock five hours on, then the station settings dialog
// closed without saving: the clock is back at the present in real time, and the map
// shows the present alone, not drawn over the moved clock's picture.
TEST_F(BackFromADialog, ClosingTheStationDialogPutsTheClockBackInRealTime) {
    const std::pair<const char*, std::function<void(Display&)>> ways[] = {
        {"Cancel", [](Display& w) { ASSERT_TRUE(click(w.defaults->Exit[1])); }},
        {"Esc", [](Display&) { ASSERT_TRUE(typekey("Escape")); }},
    };
    Display& w = startshown();
    w.m_sun_Click();
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(click(w.onoff[4]));
        ASSERT_TRUE(until([&] { return w.engine.mapopts.runmode == 4; }));
        ASSERT_TRUE(until([&] { return w.Map->hasFocus(); }));
        const int hour = w.engine.mapclock.clockhour;
        ASSERT_TRUE(typekey("shift+h"));
        ASSERT_TRUE(until([&] { return w.engine.mapclock.clockhour != hour; }));
        w.timer1_timer();  // the moved clock's redraw
        ASSERT_NO_FATAL_FAILURE(opendefaults(w));
        ASSERT_NO_FATAL_FAILURE(close(w));
        EXPECT_TRUE(until([&] { return !w.defaults && w.engine.mapopts.runmode == 2; }));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, kPatience));
        EXPECT_EQ(w.engine.mapclock.clockhour, clock.hour);
        const QImage back = w.Map->canvas.image();
        EXPECT_TRUE(back == cleanredraw());
    }
}

// The activation of the return re-arms the rise alert for the next redraw; the
// window manager's hand-back of the focus does not run it a second time, which would
// sound the alert at once as well.
TEST_F(BackFromADialog, TheFocusHandedBackSoundsNoSecondAlert) {
    Display& w = startshown();
    const int up = upminute();
    ASSERT_GE(up, 0);
    clock = {2018, 1, 21, up / 60, up % 60, 30};
    w.Reset_Click();
    redraw();
    redraw();  // the satellite has risen since the start
    redraw();
    for (int way : {0, 1}) {
        SCOPED_TRACE(way == 0 ? "Save" : "Cancel");
        ASSERT_NO_FATAL_FAILURE(opendefaults(w));
        sound->log.clear();
        ASSERT_TRUE(click(w.defaults->Exit[way]));
        ASSERT_TRUE(until([&] { return !w.defaults; }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kPatience));
        EXPECT_TRUE(sound->log.empty()) << sound->log.size();
        redraw();
        EXPECT_EQ(sound->log, (std::vector<std::string>{"open alert.wav", "prev", "play"}));
        redraw();
    }
}

// Abort and Esc in the monthly prediction dialog: the main window has the focus again
// and runs in real time, with or without a window manager to hand the focus back.
TEST_F(BackFromADialog, AbortingTheMonthlyPredictionsPutsTheClockBackInRealTime) {
    Display& w = startshown();
    for (const char* way : {"Abort", "Esc"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(click(w.onoff[4]));
        ASSERT_TRUE(until([&] { return w.engine.mapopts.runmode == 4; }));
        ASSERT_TRUE(typekey("ctrl+p"));
        ASSERT_TRUE(until([&] { return w.selector && w.selector->isActiveWindow(); }));
        if (std::string(way) == "Abort") ASSERT_TRUE(click(w.selector->OKbox[1]));
        else ASSERT_TRUE(typekey("Escape"));
        EXPECT_TRUE(until([&] { return !w.selector->isVisible() && w.engine.mapopts.runmode == 2; }));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, kPatience));
    }
}

}  // namespace
}  // namespace viewring
