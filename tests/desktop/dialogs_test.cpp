// Back from a dialog under a window manager: when the station settings dialog or the
// monthly prediction dialog closes, the window manager gives the focus back to the
// main window, which then redraws its map over the current picture and runs in real
// time again, within a moment and without waiting for the next minute's redraw.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "defaults.h"
#include "desktop.h"
#include "selector.h"

namespace viewring {
namespace {

using BackFromADialog = DesktopTest;

const QRgb yellow = qRgb(255, 255, 0);

// The station at 0 degrees north and east: its cross stands at (425, 291).
bool crossdrawn(Display& w) { return w.Map->canvas.pixel(425, 291) == yellow; }

TEST_F(BackFromADialog, SavingTheStationDrawsTheMapAgain) {
    putstation("0", "0");
    Display& w = startshown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return crossdrawn(w); }, 2000));
    typekey("ctrl+d");
    ASSERT_TRUE(w.defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.defaults->isActiveWindow(); }, 5000));
    click(w.defaults->d3);  // the box empties as it takes the focus
    typetext("Testville");
    click(w.defaults->Exit[0]);
    // Saving put the map picture back; the activation draws the station on it again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return crossdrawn(w) && w.snamex->text() == "Testville"; }, 2000))
        << w.snamex->text().toStdString();
    EXPECT_EQ(w.engine.station.location, "Testville");
}

TEST_F(BackFromADialog, ClosingADialogPutsTheClockBackInRealTime) {
    const std::pair<const char*, std::function<void(Display&)>> dialogs[] = {
        {"Cancel in Observer's Location",
         [](Display& w) {
             typekey("ctrl+d");
             ASSERT_TRUE(w.defaults);
             ASSERT_TRUE(QTest::qWaitFor([&] { return w.defaults->isActiveWindow(); }, 5000));
             click(w.defaults->Exit[1]);
         }},
        {"Abort in the monthly predictions",
         [](Display& w) {
             typekey("ctrl+p");
             ASSERT_TRUE(w.selector);
             ASSERT_TRUE(QTest::qWaitFor([&] { return w.selector->isActiveWindow(); }, 5000));
             click(w.selector->OKbox[1]);
         }},
    };
    Display& w = startshown();
    for (const auto& [what, close] : dialogs) {
        SCOPED_TRACE(what);
        click(w.onoff[4]);
        ASSERT_EQ(w.engine.mapopts.runmode, 4);
        close(w);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.engine.mapopts.runmode == 2; }, 2000));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
    }
}

}  // namespace
}  // namespace viewring
