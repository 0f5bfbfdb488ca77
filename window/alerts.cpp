// The rise and set alerts: the menu item that switches them on and off, and the two
// sounds opened on the sound device for the redraw to rewind and play. A missing sound
// file or sound device leaves the alert unheard and stops nothing.
#include <QAction>

#include "display.h"

namespace viewring {

namespace {

// Opens a wave file on the sound device, ready to be rewound and played. The name is
// bare: the device looks for it in the start directory, then among its built-in sounds.
void opensound(Sound& mmc, const char* file) {
    mmc.filename = file;
    mmc.command("open");
}

}  // namespace

// A stored value other than 0 or 1 shows checked; one toggle gives 1 minus it, and
// alerts sound only at exactly 1.
void Display::m_alert_Click() {
    engine.mapopts.alerton = int16_t(1 - engine.mapopts.alerton);
    m_alert->setChecked(engine.mapopts.alerton != 0);
}

void Display::xalert() { opensound(*mmc, "alert.wav"); }

void Display::passended() { opensound(*mmc, "fin.wav"); }

}  // namespace viewring
