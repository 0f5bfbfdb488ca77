// The window settings file "Viewrng.ini", without Qt: seven lines of 16-bit numbers in
// print zones (window position in twips; the twelve plot flags; time-bar mode; audio
// alerts; sun; moon; ground-track choice), nineteen numbers in all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "conventions.h"

namespace viewring {

// The numbers of the file in its order. The values given here are those of the file of
// defaults: the first button's satellite plotted and the audio alerts on.
struct PrefsFile {
    static constexpr int numbers = 19;
    int16_t left = 0, top = 0;  // the window frame's top-left corner, twips
    std::array<int16_t, 12> satselected{1};
    int16_t localbar = 0, alerton = 1, showsun = 0, showmoon = 0, trackorbits = 0;
    // Numbers read, in the order of the file: all of them for a whole file, fewer where
    // it ends early or holds a number outside 16 bits (the ones after are not read).
    int count = 0;
};

// Reads the numbers of a settings file; those not read keep their defaults.
PrefsFile readprefsfile(FieldReader& f);

// The file's bytes: the seven lines in print zones, CR LF line ends.
std::string prefsbytes(const PrefsFile& p);

}  // namespace viewring
