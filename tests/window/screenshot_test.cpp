// The main window as a user sees it after start-up with the sample elements: the sun,
// the moon and three selected satellites with one-orbit tracks on the relief map,
// saved as mainwindow.png in the build folder, with a few pixels of known colour
// checked where the station, the current satellite and its circle stand.
#include <QAction>
#include <QPixmap>
#include <cmath>

#include "windowtest.h"

namespace viewring {
namespace {

using Screenshot = WindowTest;

TEST_F(Screenshot, MainWindowAfterStartUp) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 16 17 18 0 0 0 0 0 0 0 0");
    put("Viewrng.ini", "0 0\r\n1 1 1 0 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
    clock = {2018, 1, 21, 12, 0, 30};
    Display& w = start();
    w.show();
    w.timer1_timer();
    EXPECT_EQ(w.engine.station.swmap, 1);
    EXPECT_EQ(w.engine.mapopts.trackorbits, 1);
    EXPECT_TRUE(w.next_aos->text().startsWith("Next "));
    QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(SCREENSHOT_DIR "/mainwindow.png"));

    // What the picture shows, in window pixels: the station's yellow cross at 52 N 2 W,
    // the current satellite's yellow dot and its solid cyan coverage circle.
    const QImage image = shot.toImage();
    const qreal scale = shot.devicePixelRatio();
    auto colourat = [&](int x, int y) {
        QPoint p = w.Map->mapTo(&w, QPoint(x, y)) * scale;
        return image.pixel(p) & 0xffffffu;
    };
    // Whether the colour stands within a pixel of the map point.
    auto near = [&](int x, int y, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (colourat(x + dx, y + dy) == (colour & 0xffffffu)) return true;
        return false;
    };
    const QRgb yellow = qRgb(255, 255, 0), cyan = qRgb(0, 255, 255);
    const int16_t crossx = round16(-2 * Engine::mapxscale + Engine::mapcentrex);
    const int16_t crossy = round16(Engine::mapy(52));
    for (int d : {-5, -3, 3, 5}) {
        EXPECT_EQ(colourat(crossx + d, crossy), yellow & 0xffffffu) << d;
        EXPECT_EQ(colourat(crossx, crossy + d), yellow & 0xffffffu) << d;
    }
    // The current satellite at the map clock time, positioned again.
    auto& e = w.engine;
    e.initsat(e.quickslots.cursat);
    w.objposn(e.mapclock.clockhour);
    const int16_t satx = round16(e.mapx(w.plotlon).value_or(0));
    const int16_t saty = round16(Engine::mapy(w.plotlat));
    EXPECT_TRUE(near(satx, saty - 2, yellow) || near(satx, saty + 2, yellow));
    // The circle's northernmost point lies on the satellite's meridian, its half-angle
    // north of the satellite (the circle stays clear of the pole here).
    const double halfangle = std::acos(e.consts.earthrad / e.satstate.satradius) * 180 / e.consts.pi;
    ASSERT_LT(w.plotlat + halfangle, 89);
    const int16_t northy = round16(Engine::mapy(int16_t(std::floor(w.plotlat + halfangle))));
    EXPECT_TRUE(near(satx, northy, cyan) || near(satx - 2, northy, cyan) ||
                near(satx + 2, northy, cyan));
}

}  // namespace
}  // namespace viewring
