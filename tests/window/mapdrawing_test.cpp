// Map drawing: symbols and their name labels, coverage circles, ground tracks, the
// satellite buttons' styles and the map commands; and the canvas they draw on.
#include <QAction>
#include <QPainter>

#include "windowtest.h"

namespace viewring {
namespace {

const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0),
           white = qRgb(255, 255, 255);

class Drawing : public WindowTest {
protected:
    // A started window whose map is plain black and cleared.
    Display& plainmap() {
        putsample();
        Display& w = start();
        QImage black(850, 582, QImage::Format_RGB32);
        black.fill(qRgb(0, 0, 0));
        w.Map->canvas.setPicture(black);
        w.Map->canvas.Cls();
        return w;
    }
    // The columns of the map's pixels of one colour, in rows y0..y1.
    static std::pair<int, int> span(const Canvas& c, QRgb colour, int y0, int y1) {
        int lo = 9999, hi = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.pixel(x, y) == colour) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
};

TEST_F(Drawing, SymbolsByKindAndHighlight) {
    struct Case {
        int16_t kind, highlight;
        int dx, dy;
        QRgb colour;
    } cases[] = {
        {0, 0, 0, 0, red},     {0, 0, 2, 0, black},   {0, 0, 3, 0, qRgb(0, 0, 0)},
        {0, 1, 0, 0, yellow},  {0, 1, 3, 0, black},   {1, 1, 0, 0, yellow},
        {1, 1, 4, 0, red},     {1, 1, -8, 0, qRgb(0, 127, 255)}, {1, 1, 8, 0, qRgb(0, 127, 255)},
        {1, 1, -10, 0, black}, {1, 0, 0, 0, red},     {1, 0, -6, 0, qRgb(0, 127, 255)},
        {2, 1, 0, 0, qRgb(255, 240, 0)}, {2, 1, 0, -10, qRgb(255, 240, 0)},
        {2, 1, 7, 7, qRgb(255, 240, 0)}, {3, 1, 0, 0, qRgb(200, 200, 200)},
        {3, 1, 5, 0, qRgb(200, 200, 200)},
    };
    Display& w = plainmap();
    w.engine.mapopts.trackorbits = 0;
    for (const Case& c : cases) {
        w.Map->canvas.Cls();
        w.symbolat(100, 100, c.kind, c.highlight);
        EXPECT_EQ(w.Map->canvas.pixel(100 + c.dx, 100 + c.dy), c.colour)
            << "kind " << c.kind << " highlight " << c.highlight << " at " << c.dx << "," << c.dy;
    }
}

// A label starts 16 pixels right of its symbol, unless that is beyond x 700: then it
// moves left by a fixed width for each character of the name.
TEST_F(Drawing, NameLabelsNearTheRightEdgeMoveLeft) {
    struct Case {
        const char* name;
        int16_t x;
        double start;
    } cases[] = {
        {"NOAA 19", 684, 700}, {"NOAA 19", 685, 701 - 80.5},
        {"SUN", 685, 701 - 60}, {"MOON", 685, 701 - 64},
    };
    Display& w = plainmap();
    w.engine.mapopts.trackorbits = 0;
    for (const Case& c : cases) {
        w.Map->canvas.Cls();
        w.engine.orbit.objname = c.name;
        w.symbolat(c.x, 300, 0, 0);
        auto [lo, hi] = span(w.Map->canvas, yellow, 290, 310);
        EXPECT_GE(lo, c.start - 1) << c.name << " at " << c.x;
        EXPECT_LE(lo, c.start + 2) << c.name << " at " << c.x;
        EXPECT_GT(hi, lo + 10);
    }
}

// A circle round an object over the map's edge longitude runs off one side and on at
// the other, with no line across the map between.
TEST_F(Drawing, CoverageCirclesDrawNoLineAcrossTheMapWhereTheyWrap) {
    struct Case {
        int16_t mposn, lon, highlight;
        QRgb colour;
    } cases[] = {
        {0, 180, 1, qRgb(0, 255, 255)},
        {0, 180, 0, qRgb(0, 191, 191)},
        {1, 0, 1, qRgb(0, 255, 255)},
    };
    Display& w = plainmap();
    Engine& e = w.engine;
    e.initsat(e.quickslots.cursat);
    w.objposn(e.mapclock.clockhour);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.mposn << " highlight " << c.highlight);
        e.station.mposn = c.mposn;
        w.Map->canvas.Cls();
        w.drawcover(c.lon, 0, 1, c.highlight);
        const Canvas& m = w.Map->canvas;
        auto [lo, hi] = span(m, c.colour, 0, 581);
        EXPECT_LT(lo, 30);  // the points lie some degrees apart
        EXPECT_GT(hi, 820);
        int middle = 0, near = 0;
        for (int y = 0; y < 582; ++y)
            for (int x = 0; x < 850; ++x)
                if (m.pixel(x, y) == c.colour) (x > 100 && x < 750 ? middle : near) += 1;
        EXPECT_EQ(middle, 0);
        EXPECT_GT(near, 60);
        EXPECT_EQ(m.DrawStyle, Canvas::Solid);
    }
}

TEST_F(Drawing, AnObjectNotAboveTheEarthsSurfaceHasNoCoverageCircle) {
    Display& w = plainmap();
    Engine& e = w.engine;
    e.keptable.satmm[2] = 20;  // 20 revolutions a day: an orbit inside the earth
    e.initsat(1);
    w.objposn(e.mapclock.clockhour);
    ASSERT_LT(e.satstate.satradius, e.consts.earthrad);
    QImage before = w.Map->canvas.image();
    w.drawcover(0, 0, 1, 1);
    EXPECT_EQ(w.Map->canvas.image(), before);
}

// A track from 23:58 runs on into the next day on the same day number: half an hour
// later it passes where the satellite is at 00:30 of the next day.
TEST_F(Drawing, GroundTracksRunOnAcrossMidnight) {
    Display& w = plainmap();
    Engine& e = w.engine;
    e.mapclock.clockhour = 23;
    e.mapclock.clockmin = 58;
    e.mapopts.trackorbits = 1;
    int32_t day = round32(e.daynum(2018, 1, 21));
    e.calctime.calcday = day;
    e.initsat(e.quickslots.cursat);
    e.satstate.elevation = 42;
    w.drawtrack();
    EXPECT_EQ(e.satstate.elevation, 42);
    EXPECT_EQ(w.Map->canvas.DrawStyle, Canvas::Solid);
    EXPECT_EQ(e.calctime.dayfrac, Engine::dayfracat(23, 58 + 100));  // the track's last point

    e.calctime.calcday = day + 1;
    e.calctime.dayfrac = float(0.5 / 24);
    e.satpos();
    e.lookangles();
    int x = round16(e.mapx(round16(Int(e.satstate.satlon))).value_or(0));
    int y = round16(Engine::mapy(round16(Int(e.satstate.satlat))));
    int whites = 0, close = 0;
    const Canvas& m = w.Map->canvas;
    for (int py = 0; py < 582; ++py)
        for (int px = 0; px < 850; ++px)
            if (m.pixel(px, py) == white) {
                ++whites;
                if (std::abs(px - x) <= 2 && std::abs(py - y) <= 2) ++close;
            }
    EXPECT_GT(close, 0);
    EXPECT_GT(whites, 300);  // 51 points a hundred minutes apart, dotted
}

// A dotted line sets two pixels and skips two from its first pixel on, at every line
// command: the same line drawn twice sets the same pixels.
TEST(CanvasLines, DottedLinesStartTheirPatternAtEachLine) {
    Canvas c(40, 10);
    c.DrawStyle = Canvas::Dotted;
    for (int twice = 0; twice < 2; ++twice) {
        c.Line(0, 5, 20, 5, white);
        for (int x = 0; x <= 20; ++x)
            EXPECT_EQ(c.pixel(x, 5), x % 4 < 2 ? white : black) << "x " << x << " line " << twice;
    }
}

// Every track choice draws the current satellite's track dotted: plotall draws it twice
// (among the buttons' satellites and again as the current one), and that gives the same
// pixels as drawing it once. Saves one-orbit and "24 hours" maps side by side.
TEST_F(Drawing, EveryTrackChoiceIsDotted) {
    putsample();
    Display& w = start();
    Engine& e = w.engine;
    e.mapopts.showcover = 0;
    e.mapopts.showsun = e.mapopts.showmoon = 0;
    for (int i = 0; i < 12; ++i) e.quickslots.satselected[i] = 0;
    e.quickslots.satselected[0] = 1;
    e.quickslots.cursat = e.quickslots.showsats[0];
    auto whites = [&] {
        int n = 0;
        for (int y = 0; y < 582; ++y)
            for (int x = 0; x < 850; ++x) n += w.Map->canvas.pixel(x, y) == white;
        return n;
    };
    QImage shots[5];
    for (int16_t choice = 1; choice <= 4; ++choice) {
        w.m_orbit_Click(choice);
        w.Map->canvas.Cls();
        const int background = whites();
        w.plotall();
        const int drawn = whites() - background;
        shots[choice] = w.Map->canvas.image();

        w.Map->canvas.Cls();
        e.initsat(e.quickslots.cursat);
        w.objposn(e.mapclock.clockhour);
        w.drawtrack();
        const int once = whites() - background;
        EXPECT_GT(once, 40 * e.mapopts.trackorbits) << "choice " << choice;
        // The symbol and label drawn over the track hide a few of its pixels.
        EXPECT_LE(drawn, once) << "choice " << choice;
        EXPECT_GE(drawn, once - 60) << "choice " << choice;
    }
    QImage both(850 * 2 + 10, 582, QImage::Format_RGB32);
    both.fill(qRgb(128, 128, 128));
    QPainter p(&both);
    p.drawImage(0, 0, shots[1]);
    p.drawImage(860, 0, shots[4]);
    p.end();
    EXPECT_TRUE(both.save(SCREENSHOT_DIR "/tracks.png"));
}

// Positions are taken at times of day worked out in single precision at every step; at
// 00:23 that differs from the same sum in double precision rounded once at the end.
TEST_F(Drawing, PositionsAreTakenAtSinglePrecisionTimesOfDay) {
    Display& w = plainmap();
    Engine& e = w.engine;
    e.mapclock.clockhour = 0;
    e.mapclock.clockmin = 23;
    e.initsat(e.quickslots.cursat);
    w.objposn(0);
    EXPECT_EQ(e.calctime.dayfrac, Engine::dayfracat(0, 23));
    EXPECT_NE(e.calctime.dayfrac, float((23 / 60.0 + 0) / 24));
}

TEST_F(Drawing, PlotallStylesTheSatelliteButtons) {
    Display& w = plainmap();
    auto& q = w.engine.quickslots;
    q.showsats = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    q.satselected = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    q.cursat = 1;
    w.plotall();
    struct Case {
        int button;
        bool bold;
        QRgb colour;
    } cases[] = {{0, true, red}, {1, true, black}, {2, false, black}, {3, true, black},
                 {4, false, qRgb(127, 127, 127)}};
    for (const Case& c : cases) {
        EXPECT_EQ(w.QuickSat[c.button]->font().bold(), c.bold) << c.button;
        EXPECT_EQ(w.QuickSat[c.button]->palette().color(QPalette::WindowText).rgb(), c.colour)
            << c.button;
    }
    EXPECT_EQ(w.engine.orbit.objname, w.engine.keptable.satname[2]);  // the current one last
}

TEST_F(Drawing, MapCommandsChangeSettingsAndCheckMarks) {
    putsample();
    Display& w = start();
    auto& mo = w.engine.mapopts;
    w.m_sun_Click();
    EXPECT_EQ(mo.showsun, 1);
    EXPECT_TRUE(w.m_sun->isChecked());
    w.m_sun_Click();
    EXPECT_EQ(mo.showsun, 0);
    EXPECT_FALSE(w.m_sun->isChecked());

    w.m_hide_Click();
    w.m_map_Click();
    EXPECT_FALSE(w.m_hide->isChecked());
    w.m_hide_Click();
    w.m_map_Click();
    EXPECT_TRUE(w.m_hide->isChecked());

    w.m_orbit_Click(4);
    EXPECT_EQ(mo.trackorbits, int(w.engine.keptable.satmm[w.engine.quickslots.cursat + 1]));
    w.m_orbit_Click(3);
    EXPECT_EQ(mo.trackorbits, 3);
    w.m_orbit_Click(7);  // no such item
    EXPECT_EQ(mo.trackorbits, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.m_orbit[i]->isChecked(), i == 3);

    w.m_alert_Click();
    EXPECT_EQ(mo.alerton, 0);
    EXPECT_FALSE(w.m_alert->isChecked());
    w.m_sun->trigger();  // through the menu: the command sets the mark
    EXPECT_TRUE(w.m_sun->isChecked());
    EXPECT_EQ(mo.showsun, 1);
}

TEST(Surface, PointsLinesBoxesAndText) {
    Canvas c(40, 30);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 100));
    c.setPicture(picture);
    const QRgb blue = qRgb(0, 0, 100), green = qRgb(0, 255, 0);

    c.DrawMode = Canvas::Nop;
    c.PSet(5, 6, red);
    EXPECT_EQ(c.pixel(5, 6), blue);
    EXPECT_EQ(c.CurrentX, 5);
    c.DrawMode = Canvas::CopyPen;
    c.Line(c.CurrentX, c.CurrentY, 9, 6, red);
    EXPECT_EQ(c.pixel(5, 6), red);
    EXPECT_EQ(c.pixel(9, 6), red);

    c.FillColor = green;
    c.LineStep(10, 10, 6, 4, white, Canvas::Box);
    EXPECT_EQ(c.pixel(10, 10), white);
    EXPECT_EQ(c.pixel(16, 14), white);
    EXPECT_EQ(c.pixel(13, 12), green);
    c.Line(20, 10, 24, 12, white, Canvas::BoxFill);
    EXPECT_EQ(c.pixel(22, 11), white);

    c.DrawStyle = Canvas::Dotted;
    c.Line(0, 20, 39, 20, yellow);
    int lit = 0;
    for (int x = 0; x < 40; ++x) lit += c.pixel(x, 20) == yellow;
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 30);
    c.DrawStyle = Canvas::Solid;

    c.Line(-1000, -5, 1000, 5000, red);  // clipped, no fault
    c.Circle(39, 29, 8, red);
    c.PSet(-3, 45, red);

    c.CurrentX = 2, c.CurrentY = 1;
    c.ForeColor = white;
    c.Font.setPixelSize(11);
    c.Print("W");
    EXPECT_EQ(c.CurrentX, 0);
    EXPECT_GT(c.CurrentY, 10);

    c.Cls();
    EXPECT_EQ(c.image(), picture);
    EXPECT_EQ(c.CurrentX, 0);
}

// A satellite name wider than its button or readout is drawn smaller, whole, rather
// than cut off at the label's edges.
TEST(Labels, ALongNameShowsWhole) {
    FitLabel l("KALPANA-1 (METSAT 1)");
    QFont f("Liberation Sans");
    f.setPixelSize(16);
    f.setBold(true);
    l.setFont(f);
    l.setAlignment(Qt::AlignCenter);
    l.setStyleSheet("background: white; color: black");
    l.resize(149, 28);
    QImage shot = l.grab().toImage();
    int lo = shot.width(), hi = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128) lo = std::min(lo, x), hi = std::max(hi, x);
    EXPECT_GT(lo, 0);
    EXPECT_LT(hi, shot.width() - 1);
    EXPECT_GT(hi - lo, 100);
    EXPECT_EQ(l.font().pixelSize(), 16);  // the label's own font stays
}

}  // namespace
}  // namespace viewring
