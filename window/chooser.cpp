// The element-file chooser and the default element file.
#include "display.h"

namespace viewring {

// Connects this room's controls and menu items; called once by the constructor.
void Display::connectchooser() {}

}  // namespace viewring
