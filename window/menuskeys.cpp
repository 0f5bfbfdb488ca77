// The menu commands, the map's keys and mouse, and help.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectmenus() {}

}  // namespace viewring
