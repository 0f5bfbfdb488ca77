// The ephemeris and elements panels.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectpanels() {}

}  // namespace viewring
