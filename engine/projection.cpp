// Map projection, text formatting and sorting: pixels of the 850 x 582 map from whole
// degrees, the choice of the map picture, the padded number texts of the listings, and
// the two index sorts (passes by maximum elevation, satellites by name).
//
// Both sorts are the same quicksort, whose partitioning decides the order of equal keys;
// listings show that order, so it is kept as it is rather than replaced by std::sort.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine.h"

namespace viewring {

namespace {

// The digits of a whole value with a minus sign when negative and no blank.
std::string wholetext(double v) {
    v = std::nearbyint(v) + 0.0;  // + 0.0 turns -0 into 0
    if (!(std::fabs(v) < 9.0e18)) {
        char buf[400];
        int len = std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf, len > 0 ? static_cast<size_t>(len) : 0);
    }
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(buf, res.ptr);
}

// Quicksort of positions lo..hi of `order`, where position k stands for the entry
// order[k] and `less(a, b)` compares two entries' keys. The pivot is the key at the
// middle position, taken once; equal keys stay where the partitioning leaves them.
template <class Order, class Less>
void quicksort(Order& order, int lo, int hi, const Less& less) {
    int i = lo, j = hi;
    const auto pivot = order[(lo + hi) / 2];
    while (true) {
        while (less(order[i], pivot)) ++i;
        while (less(pivot, order[j])) --j;
        if (i > j) break;
        std::swap(order[i], order[j]);
        ++i;
        --j;
        if (i > j) break;
    }
    if (lo < j) quicksort(order, lo, j, less);
    if (i < hi) quicksort(order, i, hi, less);
}

}  // namespace

std::optional<double> Engine::mapx(int16_t lon) const {
    // The west longitude; the argument is a copy, so the caller's value stays.
    const int w = 360 - lon;
    if (station.mposn == 1) return mapwidth - mapxscale * w;
    if (station.mposn != 0) return std::nullopt;
    if (w >= 0 && w <= 180) return mapcentrex - mapxscale * w;
    if (w >= 181 && w <= 360) return (360 - w) * mapxscale + mapcentrex;
    return std::nullopt;
}

double Engine::mapy(int16_t lat) { return mapcentrey - mapyscale * lat; }

void Engine::setmap() {
    // map1/map2 flat, map3/map4 shaded relief; odd pictures centred on 0 degrees.
    if (station.mposn != 0 && station.mposn != 1) return;
    int picture = 1 + station.mposn + (station.swmap != 0 ? 2 : 0);
    host.setmap(picture);
}

std::string Engine::alnum(const std::string& s) {
    std::string out;
    for (char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    }
    return out;
}

// Leading zeros up to w characters; a number with w digits or more is returned whole.
std::string Engine::zeropad(int v, int w) {
    std::string digits = wholetext(v);
    if (static_cast<long>(digits.size()) >= w) return digits;
    return std::string(static_cast<size_t>(w) - digits.size(), '0') + digits;
}

// Blanks and the number text to exactly w characters; a longer text keeps its last w.
std::string Engine::rjust(double v, int w) {
    std::string t = wholetext(v);
    if (w <= 0) return "";
    size_t width = static_cast<size_t>(w);
    if (t.size() >= width) return t.substr(t.size() - width);
    return std::string(width - t.size(), ' ') + t;
}

void Engine::sortidx(int16_t n, const int16_t* keys, bool desc) {
    if (n < 1) return;
    sortorder.assign(static_cast<size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) sortorder[k] = static_cast<int16_t>(k);
    if (desc)
        quicksort(sortorder, 1, n, [keys](int16_t a, int16_t b) { return keys[a] > keys[b]; });
    else
        quicksort(sortorder, 1, n, [keys](int16_t a, int16_t b) { return keys[a] < keys[b]; });
}

void Engine::sortnames(int16_t n) {
    // The name table has room for 500 satellites; a larger count sorts those.
    if (n > kMaxSats) n = kMaxSats;
    if (n < 1) return;
    std::vector<std::string> names(static_cast<size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) {
        keptable.nameorder[k] = static_cast<int16_t>(k);
        names[k] = upper(keptable.satname[k + 1]);
    }
    // Character codes as unsigned bytes: a blank before digits before capitals.
    quicksort(keptable.nameorder, 1, n,
              [&names](int16_t a, int16_t b) { return names[a] < names[b]; });
}

}  // namespace viewring
