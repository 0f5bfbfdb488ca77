// The desktop tests' shared state: whether the virtual X server and the window manager
// run (tests skip without them).
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "windowtest.h"

namespace viewring {

extern bool desktopready;

// A main window started as the program starts it (shown and activated after its
// start-up), with the seams of WindowTest, on the desktop of the tests.
class DesktopTest : public WindowTest {
protected:
    // Input as the user gives it, through the X server (xdotool), so that the window
    // manager sees it as it sees a user's: keys ("ctrl+d") and left clicks.
    static void xdotool(const QStringList& args) {
        QProcess p;
        p.start(QStandardPaths::findExecutable("xdotool"), args);
        p.waitForFinished(20000);
        QTest::qWait(100);  // the events it made reach the program
    }
    static void typekey(const char* keys) { xdotool({"key", keys}); }
    static void typetext(const char* text) { xdotool({"type", "--delay", "20", text}); }
    static void click(QWidget* w) {
        QPoint at = w->mapToGlobal(w->rect().center());
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    void SetUp() override {
        if (!desktopready || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
        WindowTest::SetUp();
    }
    Display& startshown() {
        putsample();
        make();
        d->Form_Load();
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get(), 5000));
        return *d;
    }
};

}  // namespace viewring
