// Day numbers, the map clock and the zone texts.
#include <gtest/gtest.h>

#include "testhost.h"

namespace viewring {
namespace {

TEST(Daynum, KnownDays) {
    TestHost host;
    Engine e(host);
    EXPECT_EQ(e.daynum(2000, 1, 1), 730135);
    EXPECT_EQ(e.daynum(1990, 1, 0), 726482);
}

}  // namespace
}  // namespace viewring
