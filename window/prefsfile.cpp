// The window settings file "Viewrng.ini": reading its numbers and writing its lines.
#include "prefsfile.h"

#include <vector>

namespace viewring {

namespace {

// The numbers of the file by line.
std::vector<std::vector<int16_t*>> lines(PrefsFile& p) {
    std::vector<int16_t*> buttons;
    for (int16_t& flag : p.satselected) buttons.push_back(&flag);
    return {{&p.left, &p.top}, buttons,       {&p.localbar}, {&p.alerton},
            {&p.showsun},      {&p.showmoon}, {&p.trackorbits}};
}

}  // namespace

PrefsFile readprefsfile(FieldReader& f) {
    PrefsFile p;
    for (const auto& line : lines(p))
        for (int16_t* number : line) {
            if (!f.readint16(*number)) return p;
            ++p.count;
        }
    return p;
}

std::string prefsbytes(const PrefsFile& p) {
    PrefsFile copy = p;
    ZoneWriter w;
    for (const auto& line : lines(copy)) {
        for (const int16_t* number : line) w.number(*number);
        w.endline();
    }
    return w.bytes();
}

}  // namespace viewring
