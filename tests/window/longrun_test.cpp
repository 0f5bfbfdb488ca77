// Fourteen simulated days of fast forward (five minutes a tick, a full redraw each)
// with twelve satellites on the map, their 24-hour ground tracks and their circles:
// the memory in use at the end stays within a few per cent of the memory after the
// first simulated hour, and the run takes a reasonable time.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "windowtest.h"

#if defined(__SANITIZE_ADDRESS__)
#define VIEWRING_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIEWRING_SANITIZED 1
#endif
#endif

namespace viewring {
namespace {

// Resident memory in KiB.
long residentkib() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes handed out by malloc and not freed.
long heapbytes() { return long(mallinfo2().uordblks); }

class LongRun : public WindowTest {};

TEST_F(LongRun, FourteenDaysOfFastForwardKeepMemoryLevel) {
#ifdef VIEWRING_SANITIZED
    GTEST_SKIP() << "the sanitizers' own bookkeeping grows with every allocation";
#endif
    putsample();
    putstation("52.4", "-2.", 0, 1, "1 2 3 4 5 6 7 8 9 10 11 12");
    start();
    Display& w = *d;
    w.QuickSat_Click(12);  // "Show all Satellites"
    w.m_orbit_Click(4);    // "24 hours"
    w.engine.mapopts.showcover = 1;
    for (int i = 0; i < 12; ++i) ASSERT_EQ(w.engine.quickslots.satselected[i], 1) << i;
    w.OnOff_Click(4);  // fast forward

    const int perhour = 12, ticks = 14 * 24 * perhour;
    auto started = std::chrono::steady_clock::now();
    long rss1 = 0, heap1 = 0;
    for (int t = 1; t <= ticks; ++t) {
        w.timer1_timer();
        if (t == perhour) {
            rss1 = residentkib();
            heap1 = heapbytes();
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    long rss2 = residentkib(), heap2 = heapbytes();
    const auto& c = w.engine.mapclock;
    std::printf("long run: %d ticks in %.1f s (%.1f ms a tick), clock now %d-%02d-%02d %02d:%02d UT\n"
                "long run: resident %ld KiB after the first hour, %ld KiB at the end; "
                "heap %ld bytes, then %ld bytes\n",
                ticks, seconds, 1000 * seconds / ticks, c.clockyear, c.clockmonth, c.clockmday,
                c.clockhour, c.clockmin, rss1, rss2, heap1, heap2);
    RecordProperty("seconds", std::to_string(seconds));

    // Fourteen days on from 21 January 2018, 11:59 (the first tick draws the start).
    EXPECT_EQ(c.clockmonth, 2);
    EXPECT_EQ(c.clockmday, 4);
    EXPECT_LE(rss2, rss1 + rss1 * 3 / 100);
    EXPECT_LE(heap2, heap1 + heap1 * 3 / 100);
    EXPECT_LT(seconds, 60.0);
}

}  // namespace
}  // namespace viewring
