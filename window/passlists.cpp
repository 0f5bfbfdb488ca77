// The pass lists on screen.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectpasslists() {}

}  // namespace viewring
