// Rounding rules, number and date texts, and the field reader and zone writer.
#include "conventions.h"

#include <cmath>
#include <limits>

namespace viewring {

double Int(double x) { return std::floor(x); }

bool fits16(double x) {
    double r = std::nearbyint(x);
    return r >= -32768.0 && r <= 32767.0;
}

bool fits32(double x) {
    double r = std::nearbyint(x);
    return r >= -2147483648.0 && r <= 2147483647.0;
}

// std::nearbyint rounds halves to even in the default rounding mode.
int16_t round16(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<int16_t>(r);
}

int32_t round32(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
    if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double roundoff(double x) { return std::floor(x + 0.5); }

}  // namespace viewring
