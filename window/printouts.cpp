// The printed listings.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectprintouts() {}

}  // namespace viewring
