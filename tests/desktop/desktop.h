// The desktop tests' shared state: whether the virtual X server runs and whether a window
// manager runs on it (tests skip without them), and input given through the X server.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <functional>
#include <string>

#include "windowtest.h"

namespace viewring {

extern bool desktopready;   // the X server runs
extern bool windowmanager;  // a window manager runs on it
// Why the desktop could not be made ready although its programs are installed (every
// test fails with it); empty when it could.
extern std::string desktopproblem;

// A main window started as the program starts it (shown and activated after its
// start-up), with the seams of WindowTest, on the desktop of the tests.
class DesktopTest : public WindowTest {
protected:
    // How long a test waits for what an input should cause, or for the window system,
    // before it counts as never coming: long, since only a fault reaches it.
    static constexpr int kPatience = 60000;  // milliseconds

    // Input as the user gives it, through the X server (xdotool), so that the window
    // manager sees it as it sees a user's: keys ("ctrl+d") and left clicks. When
    // xdotool has ended, the X server has handled its input (it closes its display,
    // which waits for that); the test then waits for what the input should cause. A
    // call that fails fails the test with xdotool's own words.
    static testing::AssertionResult xdotool(const QStringList& args) {
        const QString what = "xdotool " + args.join(' ');
        QProcess p;
        p.start(QStandardPaths::findExecutable("xdotool"), args);
        if (!p.waitForFinished(kPatience))
            return testing::AssertionFailure() << what.toStdString() << " did not end: "
                                               << p.errorString().toStdString();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return testing::AssertionFailure()
                   << what.toStdString() << " failed with exit status " << p.exitCode() << ": "
                   << p.readAllStandardError().trimmed().toStdString();
        return testing::AssertionSuccess();
    }
    static testing::AssertionResult typekey(const char* keys) { return xdotool({"key", keys}); }
    static testing::AssertionResult click(QWidget* w) {
        QPoint at = w->mapToGlobal(w->rect().center());
        return xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                        "click", "1"});
    }
    // Waits until what an input should cause has come.
    static bool until(const std::function<bool()>& happened) {
        return QTest::qWaitFor(happened, kPatience);
    }

    void SetUp() override {
        if (!desktopproblem.empty()) FAIL() << desktopproblem;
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
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get(), kPatience));
        return *d;
    }
};

}  // namespace viewring
