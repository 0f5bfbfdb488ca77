// Commands given while a job yields to the event queue: the monthly compile to the
// screen and the all-satellite list keep to what they list, the commands that would
// write into it are refused (greyed out, or the beep), and the clock runs on.
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "listwidgets.h"
#include "selector.h"
#include "windowtest.h"

namespace viewring {
namespace {

class Jobs : public WindowTest {
protected:
    int beeps = 0;

    // The sample elements on 21 January 2018, three satellites on the buttons, the
    // window shown and active, and the chooser showing a folder with another element
    // file in it.
    Display& begin() {
        putsample();
        putstation("52.4", "-2.", 0, 0, "1 2 3 0 0 0 0 0 0 0 0 0");
        QDir(dir.path()).mkdir("other");
        put("other/two.tle", get(TEST_DATA_DIR "/mixed.tle").substr(0, 2000));
        Display& w = start();
        w.beep = [this] { ++beeps; };
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // The main window the active one again (a dialog had the focus), so that its
    // shortcut keys reach it.
    void activate() {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    // "All selected satellites" for today, asked for with Ctrl+F6.
    void listall() {
        activate();
        QTest::keyClick(d.get(), Qt::Key_F6, Qt::ControlModifier);
    }
    // Runs `inputs` one a yield, from the first yield of the job that `job` starts.
    void during(const std::function<void()>& job, std::vector<std::function<void()>> inputs) {
        size_t next = 0;
        bool giving = false;
        QTimer each;
        each.setInterval(0);
        QObject::connect(&each, &QTimer::timeout, [&] {
            if (giving || next >= inputs.size() || !d->jobrunning()) return;
            giving = true;
            inputs[next++]();
            giving = false;
        });
        each.start();
        job();
        each.stop();
        EXPECT_EQ(next, inputs.size()) << "the job ended before every input was given";
    }
};

// A screen compile: while it lists, the user asks for the current satellite's pass
// list (F6 and "Passlist"), double-clicks a button, types a button's number on the
// map, asks for the ephemeris and for all selected satellites, picks another element
// file and steps the clock an hour on; something also rewrites the satellite's
// element set. The listing is the one made undisturbed and stays shown, and nothing
// the job uses has changed.
TEST_F(Jobs, AScreenCompileListsItsSatelliteWhateverIsAskedMeanwhile) {
    Display& w = begin();
    auto compile = [&] {
        w.m_5_Click(0);
        w.selector->OKbox_Click(0);
        return listrows(w.aos_los);
    };
    const std::vector<std::string> quiet = compile();
    ASSERT_EQ(quiet.size(), 4u + 1 + 31);

    // The element-file chooser on a folder with another element file, and the place
    // of that file in its list.
    QAbstractItemModel* files = w.Filexx->model();
    const QString other = QDir(dir.path()).filePath("other");
    auto showfile = [&] {
        w.m_loadf_Click();
        w.setdirpath(other);
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(w.Filexx->rootIndex()) == 1; }, 20000));
        w.Filexx->doItemsLayout();
        return w.Filexx->visualRect(listindex(w.Filexx, other + "/two.tle")).center();
    };
    ASSERT_FALSE(showfile().isNull());
    const auto before = w.engine.quickslots;
    const int16_t nsats = w.engine.keptable.nsats;
    const int16_t sat = before.cursat;

    std::vector<std::string> busy;
    bool hourstepped = false;
    during([&] { busy = compile(); },
           {
               [&] {
                   activate();
                   QTest::keyClick(&w, Qt::Key_F6);
               },
               [&] { QTest::mouseClick(w.Toolbar8, Qt::LeftButton); },
               [&] { doubleclick(w.QuickSat[1]); },
               [&] { QTest::keyClick(w.Map, '2'); },
               [&] { QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier); },
               [&] { QTest::keyClick(&w, Qt::Key_F6, Qt::ControlModifier); },
               [&] {
                   QTest::mouseClick(w.Filexx->viewport(), Qt::LeftButton, {}, showfile());
               },
               [&] {
                   const int hour = w.engine.mapclock.clockhour;
                   QTest::keyClick(w.Map, 'H');
                   hourstepped = (w.engine.mapclock.clockhour - hour + 24) % 24 == 1;
               },
               [&] { w.engine.keptable.satmm[size_t(sat + 1)] += 0.5; },
           });
    w.engine.keptable.satmm[size_t(sat + 1)] -= 0.5;
    EXPECT_EQ(busy, quiet);
    EXPECT_FALSE(w.aos_los->isHidden());
    EXPECT_EQ(beeps, 3);  // the button's double click, "2", the file
    EXPECT_EQ(w.engine.keptable.nsats, nsats);
    EXPECT_EQ(w.engine.quickslots.cursat, before.cursat);
    EXPECT_EQ(w.engine.quickslots.satselected, before.satselected);
    EXPECT_TRUE(hourstepped);  // the clock goes on

    // Once the compile has ended, the same commands run again.
    EXPECT_TRUE(w.Toolbar8->isEnabled());
    activate();
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_EQ(w.engine.mapopts.printwhat, 1);
    EXPECT_NE(listrows(w.aos_los), quiet);
}

// A double click on a satellite button while a job runs is refused with one beep, not
// one for its click and another for its double click. A double click whose click came
// before the job began is refused at the double click, and beeps there.
TEST_F(Jobs, ARefusedDoubleClickBeepsOnce) {
    Display& w = begin();
    ClickLabel* button = w.QuickSat[1];
    struct Case {
        const char* what;
        bool clickinjob;
    } cases[] = {{"click and double click in the job", true}, {"the click before the job", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);  // "Show all Satellites"
        if (!c.clickinjob) QTest::mouseClick(button, Qt::LeftButton);
        const auto before = w.engine.quickslots;
        beeps = 0;
        during([&] { listall(); }, {[&] {
                   if (c.clickinjob) {
                       doubleclick(button);
                   } else {  // the rest of the double click
                       QTest::mouseDClick(button, Qt::LeftButton);
                       QTest::mouseRelease(button, Qt::LeftButton);
                   }
               }});
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(w.engine.quickslots.cursat, before.cursat);
        EXPECT_EQ(w.engine.quickslots.satselected, before.satselected);
    }
}

// "All selected satellites" lists one block a satellite and yields after each: OK of
// the monthly dialog meanwhile starts no compile, and the greyed-out menu items and
// button say so; the dialog stays open for its OK after the list.
TEST_F(Jobs, NoCompileStartsInsideAnAllSatelliteList) {
    Display& w = begin();
    QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);  // "Show all Satellites"
    auto alllist = [&] {
        listall();
        return listrows(w.aos_los);
    };
    const std::vector<std::string> quiet = alllist();
    ASSERT_GT(quiet.size(), 4u);
    w.m_5_Click(0);
    QAction* f6 = w.menuBar()->findChild<QAction*>("m_1_1");
    bool greyed = false;
    std::vector<std::string> busy;
    during([&] { busy = alllist(); },
           {[&] {
               greyed = !f6->isEnabled() && !w.Toolbar8->isEnabled();
               QTest::mouseClick(w.selector->OKbox[0], Qt::LeftButton);
           }});
    EXPECT_TRUE(greyed);
    EXPECT_EQ(busy, quiet);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(w.selector->isVisible());
    EXPECT_TRUE(f6->isEnabled());
    QTest::mouseClick(w.selector->OKbox[0], Qt::LeftButton);
    EXPECT_FALSE(w.selector->isVisible());
    EXPECT_EQ(w.aos_los->item(0)->text().toStdString(), w.engine.keptable.satname[2]);
}

// Menus opened with the mouse while "All selected satellites" lists, and left without a
// choice: Predictions > Day's Ephemeris, and AOS/LOS > All selected satellites. Opening
// them changes nothing: the list stays shown, and Print prints the grid of the listed
// satellites, as it does after the same list made undisturbed.
TEST_F(Jobs, MenusOpenedDuringAListChangeNothing) {
    Display& w = begin();
    QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);  // "Show all Satellites"
    QAction* print = w.menuBar()->findChild<QAction*>("m_print");
    listall();
    print->trigger();
    const std::vector<std::string> grid = printed->texts.back();
    const std::vector<std::string> rows = listrows(w.aos_los);

    // Opens a menu of the bar and one of its submenus with the mouse, then leaves both
    // with Esc.
    auto openandleave = [&](const char* name, const char* sub) {
        auto* menu = w.menuBar()->findChild<QMenu*>(name);
        auto* submenu = menu->findChild<QMenu*>(sub);
        QTest::mouseClick(w.menuBar(), Qt::LeftButton, {},
                          w.menuBar()->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(submenu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); }));
        while (QWidget* open = QApplication::activePopupWidget()) QTest::keyClick(open, Qt::Key_Escape);
    };
    during([&] { listall(); }, {[&] { openandleave("m_predict", "m_eph"); },
                     [&] { openandleave("m_aos", "m_all"); }});
    EXPECT_TRUE(w.aos_los->isVisible());
    EXPECT_EQ(listrows(w.aos_los), rows);
    EXPECT_EQ(w.engine.mapopts.printwhat, 4);
    print->trigger();
    EXPECT_EQ(printed->texts.back(), grid);
}

}  // namespace
}  // namespace viewring
