// The thirteen satellite buttons, the satellite list and the removal list.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectbuttons() {}

}  // namespace viewring
