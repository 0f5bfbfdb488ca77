// The one guard of the jobs that yield to the event queue while they make a listing.
// While one runs, no other starts, and the commands that would change what it lists
// are refused. The user sees it: the hourglass shows, the menu items of those commands
// and the "Passlist" button are greyed out (their shortcut keys do nothing), the
// station settings dialog takes no input, and a click that asks for such a command
// elsewhere (a satellite button, a list, the element-file chooser, the monthly
// dialog's OK) sounds the beep and changes nothing. All comes back when the job ends.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>

#include "defaults.h"
#include "display.h"

namespace viewring {

namespace {

// The menu items that a running job refuses, by name (item arrays by the name without
// their index): the listings, the printouts and the station settings, which would
// change the station the listings are made for.
const char* const refuseditems[] = {"m_1", "m_2", "m_3", "m_4", "m_sevenday",
                                    "m_showkeps", "m_default", "m_save"};

bool refused(const QString& item) {
    for (const char* name : refuseditems) {
        const QString n = name;
        if (item == n) return true;
        if (item.startsWith(n + "_")) {
            bool index = false;
            item.mid(n.size() + 1).toInt(&index);
            if (index) return true;
        }
    }
    return false;
}

}  // namespace

Display::Job::Job(Display& d) : d_(d) {
    d_.jobrunning_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QAction* a : d_.menuBar()->findChildren<QAction*>())
        if (a->isEnabled() && refused(a->objectName())) {
            a->setEnabled(false);
            greyed_.push_back(a);
        }
    std::vector<QWidget*> inputs = {d_.Toolbar8};
    if (d_.defaults) inputs.push_back(d_.defaults);
    for (QWidget* w : inputs)
        if (w->isEnabled()) {
            w->setEnabled(false);
            greyed_.push_back(w);
        }
}

Display::Job::~Job() {
    d_.jobrunning_ = false;
    QApplication::restoreOverrideCursor();
    for (const QPointer<QObject>& o : greyed_) {
        if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(true);
        else if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(true);
    }
}

bool Display::refusedbyjob() {
    if (!jobrunning_) return false;
    if (beep) beep();
    return true;
}

}  // namespace viewring
