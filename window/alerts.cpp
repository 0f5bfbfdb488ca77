// The rise and set alerts on the sound device.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectalerts() {}

}  // namespace viewring
