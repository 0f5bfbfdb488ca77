// The main window as a user sees it after start-up with the sample elements: the sun,
// the moon and three selected satellites with one-orbit tracks on the relief map,
// saved as mainwindow.png in the build folder.
#include <QAction>
#include <QPixmap>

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
}

}  // namespace
}  // namespace viewring
