// The "Monthly Lists" menu command: opens the monthly prediction dialog for the screen,
// the printer or a file, for satellites in polar orbits only.
#include "display.h"
#include "selector.h"

namespace viewring {

void Display::m_5_Click(int16_t Index) {
    Monthly& mo = engine.monthly;
    mo.datefmt = 2;
    mo.listdest = Index;
    int16_t k = engine.quickslots.cursat;
    float incl = k >= -1 && k < kSlots - 1 ? engine.keptable.satincl[size_t(k + 1)] : 0.0f;
    if (incl < 30.0f) {
        // An open dialog would list this satellite at OK: it closes, as it could not open.
        // (A screen listing that is running keeps its own satellite and goes on.)
        if (selector && selector->isVisible()) selector->close();
        msgbox(MsgIcon::Critical, "Can't Do !  -  Orbital Inclination < 30\xB0",
               "This is not a Polar Orbiting satellite\r\n\r\nA.O.S. predictions cannot be made.");
        return;
    }
    if (!selector) selector = new Selector(*this);
    if (selector->isVisible()) {
        // Chosen again while open: the new destination and satellite in the caption, and
        // no date format selected, as after an opening.
        selector->setcaption();
        selector->cleardformat();
    } else {
        selector->Form_Load();
        selector->show();
    }
    selector->raise();
    selector->activateWindow();
}

}  // namespace viewring
