// The tracker program: one copy at a time, its main window started in the current
// directory, which holds the station file, the window settings and the element file.
#include <QApplication>

#include "display.h"
#include "instance.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName("viewring");
    viewring::InstanceLock lock;
    if (!lock.claim()) return 0;

    viewring::Display display;
    display.Form_Load();
    display.show();
    display.activateWindow();
    return app.exec();
}
