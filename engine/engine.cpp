// The Engine object: construction and its constants. Each concern's procedures live in
// a file of its own.
#include <cmath>

#include "engine.h"

namespace viewring {

Engine::Engine(Host& h) : host(h) { consts = makeconsts(); }

Consts Engine::makeconsts() {
    Consts c;
    c.pi = 4 * std::atan(1.0);
    c.yeardays = 365.25;
    c.tropyear = 365.242197;
    c.sunrate = 2 * c.pi / c.tropyear;
    c.earthrate = 2 * c.pi + c.sunrate;
    c.earthrad = 6378.14;
    c.flat = 1 / 298.257;
    c.gm = 398600.0f;
    c.j2 = 0.00108263;
    c.refyear = 1990;
    c.refgha = 99.4033;
    return c;
}

}  // namespace viewring
