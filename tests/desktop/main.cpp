// The desktop tests run the main window on a virtual X server under a real window
// manager, both started here (Xvfb and openbox): there the window system, not the
// test, hands the focus from window to window, as it does on a user's desktop.
// With the option --no-window-manager the same tests run on the bare X server, where
// nothing hands the focus back; the tests that need a window manager skip there.
// Without Xvfb or openbox on the machine every test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "desktop.h"
#include "xdesktop.h"

extern char** environ;

namespace viewring {

bool desktopready = false;
bool windowmanager = false;
std::string desktopproblem;

namespace {

// A program started in the background, its output and errors discarded (but for the
// descriptor handed to it as `passfd`); it is ended when the tests are over.
struct Child {
    pid_t pid = -1;
    bool start(const QString& path, std::vector<std::string> args, int passfd = -1) {
        std::string program = path.toStdString();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (passfd >= 0) posix_spawn_file_actions_adddup2(&files, passfd, 3);
        int rc = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (rc != 0) pid = -1;
        return pid > 0;
    }
    ~Child() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// How long the window manager may take to take over the screen: long, since only a
// fault reaches it (a loaded machine may take seconds).
constexpr std::chrono::seconds kManagerPatience{60};

// Starts the X server on a free display, whose number it writes to a pipe once it
// takes clients, then (when asked for) the window manager on it, and waits until the
// manager has taken over the screen; DISPLAY names that display.
bool startdesktop(Child& server, Child& wm, bool withmanager) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || (withmanager && openbox.isEmpty())) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    bool started = server.start(xvfb, {"-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                fds[1]);
    close(fds[1]);
    std::string number;
    for (char c; started && number.find('\n') == std::string::npos;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0 || read(fds[0], &c, 1) != 1) break;
        number += c;
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return false;
    number.pop_back();
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    if (!withmanager) return true;
    if (!wm.start(openbox, {})) return false;
    if (!waitforwindowmanager(display, kManagerPatience))
        desktopproblem = "openbox did not take over the screen within " +
                         std::to_string(kManagerPatience.count()) + " seconds";
    windowmanager = desktopproblem.empty();
    return true;
}

}  // namespace
}  // namespace viewring

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    using namespace viewring;
    bool withmanager = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-window-manager") withmanager = false;
    Child server, wm;
    QTemporaryDir runtime;
    desktopready = startdesktop(server, wm, withmanager);
    if (desktopready) {
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int rc;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    return rc;
}
