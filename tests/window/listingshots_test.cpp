// Each list and panel of the listings over the map, as a user sees it, saved in the
// build folder: list-day.png, list-all.png, list-time.png, panel-ephemeris.png,
// panel-noephemeris.png, panel-elements.png and splash.png.
#include <QPixmap>

#include "listingtest.h"

namespace viewring {
namespace {

using ListingShots = ListingTest;

TEST_F(ListingShots, ListsAndPanelsOverTheMap) {
    putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
    put("Viewrng.ini", "0 0\r\n1 1 1 0 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n");
    Display& w = begin();
    w.show();
    w.timer1_timer();
    auto shoot = [&](const char* name) {
        QPixmap shot = w.grab();
        EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR "/") + name)) << name;
    };
    struct Step {
        const char* name;
        std::function<void()> show;
    } steps[] = {
        {"list-day.png", [&] { w.m_1_Click(1); }},
        {"list-all.png", [&] { w.m_all_Click(), w.m_3_Click(1); }},
        {"list-time.png", [&] { w.m_4_Click(1); }},
        {"panel-ephemeris.png", [&] { w.m_eph_Click(), w.m_2_Click(1); }},
        {"panel-noephemeris.png", [&] {
             w.engine.mapclock.clockhour = 23;  // after the day's last pass
             w.m_2_Click(0);
         }},
        {"panel-elements.png", [&] { w.m_showkeps_Click(); }},
        {"splash.png", [&] { w.splash->show(); }},
    };
    for (const Step& s : steps) {
        w.clscr();
        w.splash->hide();
        w.show();
        s.show();
        shoot(s.name);
    }
}

}  // namespace
}  // namespace viewring
