// Opening the station settings dialog from the File menu ("Set Defaults", Ctrl+D).
#include <QScreen>

#include "defaults.h"
#include "display.h"

namespace viewring {

// Makes the dialog on first use, with its left edge 1960 twips from the left of the
// screen, and shows it without blocking the main window: the map timer runs on.
void Display::m_default_Click() {
    if (refusedbyjob()) return;
    if (!defaults) {
        defaults = new Defaults(*this);
        QRect area = screen()->geometry();
        defaults->move(area.left() + tw(1960), area.top() + tw(1200));
    }
    defaults->show();
    defaults->raise();
    defaults->activateWindow();
}

}  // namespace viewring
