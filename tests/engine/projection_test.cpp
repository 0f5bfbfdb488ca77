// Map pixels, the map picture, the padded number texts and the two index sorts.
#include <gtest/gtest.h>

#include "testhost.h"

namespace viewring {
namespace {

// Each case uses a fresh host and engine and sets only the map centre. With centre 0, longitude
// 180 falls at 0.2 and 181 at 2.56, so a degree is 2.36 pixels. Longitudes 0 and 360 both land at
// 425. An empty expected value means mapx returns nothing: -5 and 361 with centre 0, or any
// longitude with centre 2 or -1.
TEST(Mapx, PixelsByMapCentre) {
    struct Case {
        int mposn, lon;
        std::optional<double> x;
    } cases[] = {
        {0, 180, 0.2},     {0, 181, 2.56},  {0, 179, 847.44}, {0, 0, 425},
        {0, 360, 425},     {0, -5, {}},     {0, 361, {}},      {1, -5, -11.4},
        {1, 0, 0.4},       {1, 180, 425.2}, {2, 0, {}},       {-1, 90, {}},
    };
    for (const auto& c : cases) {
        TestHost host;
        Engine e(host);
        e.station.mposn = static_cast<int16_t>(c.mposn);
        int16_t lon = static_cast<int16_t>(c.lon);
        auto x = e.mapx(lon);
        SCOPED_TRACE(testing::Message() << "mposn " << c.mposn << " lon " << c.lon);
        EXPECT_EQ(lon, c.lon);  // the caller's longitude is never rewritten
        // ASSERT stops the case here, so the dereference below never reads an empty optional.
        ASSERT_EQ(x.has_value(), c.x.has_value());
        if (x) {
            EXPECT_NEAR(*x, *c.x, 1e-9);
        }
    }
}

// 180 degrees span 594 pixels, so a degree is 3.3 pixels with north at the top: 291 - 90 * 3.3 =
// -6.
TEST(Mapy, PoleToPole) {
    EXPECT_DOUBLE_EQ(Engine::mapy(90), -6);
    EXPECT_DOUBLE_EQ(Engine::mapy(-90), 588);
    EXPECT_DOUBLE_EQ(Engine::mapy(0), 291);
}

// Style 7 picks the same picture as style 1. A centre other than 0 or 1 is expected to leave the
// picture at 0.
TEST(Setmap, PictureByCentreAndStyle) {
    struct Case {
        int mposn, swmap, picture;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}, {1, 7, 4}, {2, 0, 0}, {-1, 1, 0}};
    for (const auto& c : cases) {
        TestHost host;
        Engine e(host);
        e.station.mposn = static_cast<int16_t>(c.mposn);
        e.station.swmap = static_cast<int16_t>(c.swmap);
        e.setmap();
        EXPECT_EQ(host.picture, c.picture) << "mposn " << c.mposn << " swmap " << c.swmap;
    }
}

// Only ASCII letters and digits are kept; blanks, brackets and signs are dropped.
TEST(Texts, Alnum) {
    EXPECT_EQ(Engine::alnum("NOAA 17"), "NOAA17");
    EXPECT_EQ(Engine::alnum("ISS (ZARYA)"), "ISSZARYA");
    EXPECT_EQ(Engine::alnum(" -+() ."), "");
    EXPECT_EQ(Engine::alnum(""), "");
    EXPECT_EQ(Engine::alnum("M\xC9TEO\xB0R-2"), "MTEOR2");  // Latin-1 letters are dropped
}

// Zeros are added on the left up to the width, and a longer number is never cut: 100 at width 2
// stays "100".
TEST(Texts, Zeropad) {
    struct Case {
        int v, w;
        const char* text;
    } cases[] = {{7, 2, "07"}, {45, 2, "45"}, {5, 3, "005"}, {0, 2, "00"},
                 {360, 3, "360"}, {100, 2, "100"}, {12345, 0, "12345"}};
    for (const auto& c : cases) EXPECT_EQ(Engine::zeropad(c.v, c.w), c.text) << c.v << "," << c.w;
}

// Blanks are added on the left, but a longer text keeps only its last w characters: 123456 at
// width 4 gives "3456", and -1234 at width 3 gives "234". Minus zero prints as "0".
TEST(Texts, Rjust) {
    struct Case {
        double v;
        int w;
        const char* text;
    } cases[] = {{-51, 6, "   -51"}, {123456, 4, "3456"}, {7, 1, "7"},  {42, 2, "42"},
                 {-0.0, 2, " 0"},    {-1234, 3, "234"},  {2035, 8, "    2035"}};
    for (const auto& c : cases) EXPECT_EQ(Engine::rjust(c.v, c.w), c.text) << c.v << "," << c.w;
}

// Keys are read from index 1 to n, and sortorder[0] stays 0. With true the ranking starts from the
// largest key: 45 at index 4, then 30 at 2 and 5, then 12 at 1 and 3.
TEST(Sortidx, RanksByPartitioning) {
    TestHost host;
    Engine e(host);
    const int16_t elevations[] = {0, 12, 30, 12, 45, 30};
    e.sortidx(5, elevations, true);
    EXPECT_EQ(e.sortorder, (std::vector<int16_t>{0, 4, 2, 5, 1, 3}));

    // Equal keys come out in the order the partitioning leaves them, here reversed.
    const int16_t same[] = {0, 1, 1, 1};
    e.sortidx(3, same, false);
    EXPECT_EQ(e.sortorder, (std::vector<int16_t>{0, 3, 2, 1}));

    const int16_t mixed[] = {0, 5, -3, 9, 0, 5, 2};
    e.sortidx(6, mixed, false);
    std::vector<int16_t> got;
    // Reading the keys back through the ranks checks the ascending order whatever place ties take.
    for (int k = 1; k <= 6; ++k) got.push_back(mixed[e.sortorder[k]]);
    EXPECT_EQ(got, (std::vector<int16_t>{-3, 0, 2, 5, 5, 9}));
}

TEST(Sortidx, OneEntryAndNone) {
    TestHost host;
    Engine e(host);
    const int16_t keys[] = {0, 17, 3};
    e.sortidx(1, keys, true);
    EXPECT_EQ(e.sortorder, (std::vector<int16_t>{0, 1}));
    e.sortidx(2, keys, false);
    e.sortidx(0, keys, true);  // no passes: the previous ranking stays
    EXPECT_EQ(e.sortorder, (std::vector<int16_t>{0, 2, 1}));
}

TEST(Sortnames, UpperCasedCharacterOrder) {
    TestHost host;
    Engine e(host);
    const char* names[] = {"SAUDISAT", "NOAA 9", "NOAA 18", "Noaa 15", "NOAA 19", "NOAA 1"};
    // A satellite's name sits one slot after its number plus one, behind the moon and sun slots,
    // so nameorder holds satellite numbers 1 to 6.
    for (int k = 0; k < 6; ++k) e.keptable.satname[k + 2] = names[k];
    // The -7 fill shows that sortnames writes only entries 1 to n.
    e.keptable.nameorder.fill(-7);
    e.sortnames(6);
    std::vector<int16_t> order(e.keptable.nameorder.begin() + 1, e.keptable.nameorder.begin() + 7);
    // NOAA 1, Noaa 15, NOAA 18, NOAA 19, NOAA 9, SAUDISAT
    EXPECT_EQ(order, (std::vector<int16_t>{6, 4, 3, 5, 2, 1}));
    EXPECT_EQ(e.keptable.nameorder[0], -7);
    EXPECT_EQ(e.keptable.nameorder[7], -7);
}

// The count of 600 is expected to be held to the kMaxSats entries the table has.
TEST(Sortnames, CountBeyondTableSortsTheTable) {
    TestHost host;
    Engine e(host);
    for (int k = 1; k <= kMaxSats; ++k) e.keptable.satname[k + 1] = "SAT " + std::to_string(1000 - k);
    e.sortnames(600);
    EXPECT_EQ(e.keptable.nameorder[1], kMaxSats);
    EXPECT_EQ(e.keptable.nameorder[kMaxSats], 1);
}

}  // namespace
}  // namespace viewring
