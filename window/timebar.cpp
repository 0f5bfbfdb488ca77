// The time bar's commands used by start-up: the reset of the map clock to the
// computer's time in real-time mode, and the switch between UT and local time.
#include <QToolButton>

#include "display.h"

namespace viewring {

// Connects the spinners and the AOS buttons; called once by the constructor.
void Display::connecttimebar() {}

void Display::Reset_Click() {
    engine.resettime();
    clscr();
    engine.mapopts.drawn = 0;
    pressonoff(2);
}

// Presses a run-mode button as a click would, also when it is down already.
void Display::pressonoff(int i) {
    onoff[i]->setChecked(true);
    OnOff_Click(int16_t(i));
}

void Display::Epoch_n_Click(int16_t Index) {
    if (Index != 6) return;
    if (Epoch_n[6]->text() == "UT/GMT") {
        Epoch_n[6]->setText("LOCAL");
        engine.mapopts.localbar = 1;
    } else if (Epoch_n[6]->text() == "LOCAL") {
        Epoch_n[6]->setText("UT/GMT");
        engine.mapopts.localbar = 0;
    }
}

}  // namespace viewring
