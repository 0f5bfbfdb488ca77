// The satellite buttons, the satellite list and the removal list, as a user clicks them.
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <cstring>
#include <functional>

#include "windowtest.h"

namespace viewring {
namespace {

class Buttons : public WindowTest {
protected:
    // The sample elements, all of them loaded, with the given button satellites.
    Display& startwith(const std::string& showsats) {
        putsample();
        putstation("52.4", "-2.", 0, 1, showsats);
        Display& w = start();
        w.engine.mapopts.drawn = 1;
        return w;
    }
    std::string caption(int i) { return d->QuickSat[i]->text().toStdString(); }
    std::string name(int sat) { return d->engine.keptable.satname[sat + 1]; }
    bool bold(int i) { return d->QuickSat[i]->font().bold(); }
    QRgb colour(int i) { return d->QuickSat[i]->palette().color(QPalette::WindowText).rgb(); }
    // The button satellites as the station file now holds them.
    std::array<int16_t, 13> saved() {
        Engine e(*d);
        e.cfgfile = "Viewrng.cfg";
        e.readcfg();
        return e.quickslots.showsats;
    }
    std::vector<int16_t> buttons() {
        auto& s = d->engine.quickslots.showsats;
        return {s.begin(), s.begin() + 12};
    }
    // Chooses row p of a list as a click does.
    void choose(QListWidget* list, int p) { list->setCurrentRow(p); }
    // The satellite list's row of a satellite.
    int rowof(int sat) {
        for (int p = 0; p < d->KepList->count(); ++p)
            if (d->KepList->item(p)->text().toStdString() == name(sat)) return p;
        return -1;
    }
};

// A press and release of the left mouse button (a double click when twice is set).
void mouse(QWidget* w, QPoint at, bool twice = false) {
    auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (!twice) return;
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
}

const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0), grey = qRgb(127, 127, 127);

TEST_F(Buttons, AClickOnAnEmptyButtonChangesNothing) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    auto before = w.engine.quickslots;
    w.KepList->show();
    w.QuickSat_Click(5);
    w.QuickSat_DblClick(5);
    EXPECT_EQ(w.engine.quickslots.satselected, before.satselected);
    EXPECT_EQ(w.engine.quickslots.cursat, before.cursat);
    EXPECT_EQ(w.engine.mapopts.drawn, 1);  // no redraw asked for
    EXPECT_TRUE(w.KepList->isHidden());    // the click still closes the overlays
}

TEST_F(Buttons, AClickSwitchesPlottingButTheCurrentSatelliteStaysSelected) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    auto& q = w.engine.quickslots;
    ASSERT_EQ(q.cursat, 1);
    ASSERT_EQ(q.satselected[0], 1);

    w.QuickSat_Click(0);  // the current satellite's button
    EXPECT_EQ(q.satselected[0], 1);
    EXPECT_TRUE(bold(0));
    EXPECT_EQ(w.engine.mapopts.drawn, 0);

    w.QuickSat_Click(2);
    EXPECT_EQ(q.satselected[2], 1);
    EXPECT_TRUE(bold(2));
    w.QuickSat_Click(2);
    EXPECT_EQ(q.satselected[2], 0);
    EXPECT_FALSE(bold(2));
}

TEST_F(Buttons, ShowAllSelectsEveryFilledButtonAndItsDoubleClickClearsThem) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    auto& q = w.engine.quickslots;
    w.QuickSat_Click(12);
    EXPECT_EQ(std::vector<int16_t>(q.satselected.begin(), q.satselected.begin() + 5),
              (std::vector<int16_t>{1, 1, 1, 0, 0}));
    EXPECT_EQ(w.engine.mapopts.drawn, 0);

    w.engine.mapopts.drawn = 1;
    w.QuickSat_DblClick(12);
    EXPECT_EQ(q.satselected, (std::array<int16_t, 13>{}));
    EXPECT_EQ(q.cursat, 1);
    EXPECT_EQ(w.engine.mapopts.drawn, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bold(i)) << i;
}

TEST_F(Buttons, ADoubleClickMakesTheSatelliteCurrentAndRefreshesTheShownListings) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    auto& q = w.engine.quickslots;
    w.QuickSat_Click(1);
    w.aos_los->show();
    w.QuickSat_DblClick(2);
    EXPECT_EQ(q.cursat, 3);
    EXPECT_EQ(std::vector<int16_t>(q.satselected.begin(), q.satselected.begin() + 3),
              (std::vector<int16_t>{0, 0, 1}));
    EXPECT_TRUE(bold(2));
    EXPECT_EQ(colour(2), red);
    EXPECT_FALSE(bold(0));
    EXPECT_FALSE(bold(1));
    // The shown pass list is made again, for today and the new current satellite.
    auto name = [&](int k) { return QString::fromLatin1(w.engine.keptable.satname[k + 1]).trimmed(); };
    ASSERT_GT(w.aos_los->count(), 0);
    EXPECT_TRUE(w.aos_los->item(0)->text().contains(name(3))) << w.aos_los->item(0)->text().toStdString();
    EXPECT_EQ(w.engine.mapopts.printwhat, 1);

    w.aos_los->hide();
    w.Elements->show();
    w.QuickSat_DblClick(1);
    EXPECT_EQ(q.cursat, 2);
    EXPECT_EQ(w.kepname->text(), QString::fromLatin1(w.engine.keptable.satname[3]));
    EXPECT_EQ(w.engine.mapopts.printwhat, 3);
}

TEST_F(Buttons, TheSatelliteListHoldsTheLoadedSatellitesInNameOrder) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    const auto& t = w.engine.keptable;
    ASSERT_EQ(w.KepList->count(), t.nsats);
    for (int p = 1; p < w.KepList->count(); ++p)
        EXPECT_LE(w.KepList->item(p - 1)->text().toUpper(), w.KepList->item(p)->text().toUpper());
    w.m_addsat_Click();
    EXPECT_FALSE(w.KepList->isHidden());
}

TEST_F(Buttons, SatelliteListHeights) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    ASSERT_GT(w.engine.keptable.nsats, 31);
    // 320 twips a row, as far as the window's bottom edge: the list stands 660 twips
    // down a window 9450 twips high, so 28 to 30 rows end at the edge and scroll.
    struct Case {
        int16_t n;
        int rows, twips;
    } cases[] = {{0, 0, 6000}, {1, 1, 320}, {27, 27, 8640}, {28, 28, 8790}, {30, 30, 8790}, {31, 31, 6000}};
    for (const Case& c : cases) {
        w.KepList->clear();
        w.fillkeps(c.n);
        EXPECT_EQ(w.KepList->count(), c.rows) << c.n;
        EXPECT_EQ(w.KepList->height(), c.twips / 15) << c.n;
    }
}

TEST_F(Buttons, AddingPutsTheSatelliteOnTheFirstFreeButtonOfOneToEleven) {
    struct Case {
        const char* what;
        std::string showsats;
        int add;                       // satellite chosen in the list
        std::vector<int16_t> after;    // buttons 0..11 afterwards
    } cases[] = {
        {"next free button", "1 2 3 0 0 0 0 0 0 0 0 0", 9,
         {1, 2, 3, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"already before the first free one", "1 2 3 0 0 0 0 0 0 0 0 0", 2,
         {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"one to ten full: eleven replaced", "1 2 3 4 5 6 7 8 9 10 11 12", 20,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}},
        {"one to eleven empty", "1 0 0 0 0 0 0 0 0 0 0 0", 7,
         {1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"button 0 empty is never filled", "0 0 0 0 0 0 0 0 0 0 0 0", 7,
         {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Display& w = startwith(c.showsats);
        w.m_addsat_Click();
        choose(w.KepList, rowof(c.add));
        w.KepList_Click();
        EXPECT_EQ(w.engine.quickslots.cursat, c.add);
        EXPECT_EQ(buttons(), c.after);
        auto file = saved();
        EXPECT_EQ(std::vector<int16_t>(file.begin(), file.begin() + 12), c.after);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(caption(i), c.after[i] ? name(c.after[i]) : "-o-") << i;
        EXPECT_TRUE(w.KepList->isHidden());
        EXPECT_EQ(w.engine.mapopts.drawn, 1);
        d.reset();
    }
}

TEST_F(Buttons, AStationFileThatCannotBeWrittenIsReportedWithItsNameAndReason) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    InjectWriteFault fault({WriteStep::Create, 0, EACCES, "Viewrng.cfg"});
    w.m_addsat_Click();
    choose(w.KepList, rowof(9));
    w.KepList_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("Viewrng.cfg")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QString::fromLocal8Bit(std::strerror(EACCES))))
        << shown[0].text.toStdString();
    EXPECT_EQ(w.engine.quickslots.showsats[3], 9);  // the button shows what was chosen
}

TEST_F(Buttons, RemovingTheThirdOfFiveMovesTheLaterButtonsUp) {
    Display& w = startwith("1 2 3 4 5 0 0 0 0 0 0 0");
    auto& q = w.engine.quickslots;
    w.QuickSat_DblClick(3);
    w.QuickSat_Click(1);
    w.m_remove_Click();
    ASSERT_EQ(w.deltlist->count(), 5);
    EXPECT_EQ(w.deltlist->height(), 5 * 320 / 15);
    EXPECT_FALSE(w.deltlist->isHidden());

    choose(w.deltlist, 2);
    w.deltlist_Click();
    std::vector<int16_t> after{1, 2, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(buttons(), after);
    auto file = saved();
    EXPECT_EQ(std::vector<int16_t>(file.begin(), file.begin() + 12), after);
    EXPECT_EQ(caption(2), name(4));
    EXPECT_EQ(caption(3), name(5));
    EXPECT_EQ(caption(4), "-o-");
    EXPECT_EQ(q.cursat, 1);
    EXPECT_EQ(q.satselected, (std::array<int16_t, 13>{1}));
    EXPECT_TRUE(bold(0));
    EXPECT_EQ(colour(0), red);
    EXPECT_EQ(colour(2), black);
    EXPECT_TRUE(w.deltlist->isHidden());
}

TEST_F(Buttons, TheLastFilledButtonCannotBeRemoved) {
    Display& w = startwith("4 0 0 0 0 0 0 0 0 0 0 0");
    w.m_remove_Click();
    ASSERT_EQ(w.deltlist->count(), 1);
    choose(w.deltlist, 0);
    w.deltlist_Click();
    EXPECT_EQ(w.engine.quickslots.showsats[0], 4);
    EXPECT_EQ(caption(0), name(4));
    EXPECT_FALSE(w.deltlist->isHidden());

    // With no filled button the list is shown empty.
    w.QuickSat[0]->setText("-o-");
    w.m_remove_Click();
    EXPECT_EQ(w.deltlist->count(), 0);
    EXPECT_EQ(w.deltlist->height(), 0);
    EXPECT_FALSE(w.deltlist->isHidden());
}

TEST_F(Buttons, ARemovalRowEmptiesTheButtonItNamesAlsoWithGapsAmongTheButtons) {
    // Button 1 is empty: the second row of the removal list is button 2.
    Display& w = startwith("1 0 3 4 0 0 0 0 0 0 0 0");
    ASSERT_EQ(caption(1), "-o-");
    w.m_remove_Click();
    ASSERT_EQ(w.deltlist->count(), 3);
    EXPECT_EQ(w.deltlist->item(1)->text().toStdString(), name(3));
    choose(w.deltlist, 1);
    w.deltlist_Click();
    EXPECT_EQ(buttons(), (std::vector<int16_t>{1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(caption(2), name(4));
    EXPECT_EQ(caption(3), "-o-");
    EXPECT_EQ(w.engine.quickslots.cursat, 1);
}

TEST_F(Buttons, ButtonsRespondToTheMouse) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    mouse(w.QuickSat[2], {10, 10}, true);
    EXPECT_EQ(w.engine.quickslots.cursat, 3);
    w.m_addsat_Click();
    int p = rowof(9);
    QRect r = w.KepList->visualItemRect(w.KepList->item(p));
    mouse(w.KepList->viewport(), r.center());
    EXPECT_EQ(w.engine.quickslots.showsats[3], 9);
}

// A double click on a label raises Click once, then DblClick, as on a platform label:
// "Show all Satellites" selects every button and then clears them, and the UT/GMT
// label, which has a Click only, switches once.
TEST_F(Buttons, ADoubleClickIsOneClickThenTheDoubleClick) {
    Display& w = startwith("1 2 3 0 0 0 0 0 0 0 0 0");
    w.show();
    std::string events;
    QObject::connect(w.QuickSat[12], &ClickLabel::clicked, [&] { events += "Click "; });
    QObject::connect(w.QuickSat[12], &ClickLabel::doubleClicked, [&] { events += "DblClick "; });
    w.QuickSat_Click(1);
    doubleclick(w.QuickSat[12]);
    EXPECT_EQ(events, "Click DblClick ");
    EXPECT_EQ(w.engine.quickslots.satselected, (std::array<int16_t, 13>{}));
    EXPECT_EQ(w.engine.quickslots.cursat, 1);

    doubleclick(w.Epoch_n[6]);
    EXPECT_EQ(w.Epoch_n[6]->text(), "LOCAL");
    EXPECT_EQ(w.engine.mapopts.localbar, 1);

    doubleclick(w.QuickSat[2]);
    EXPECT_EQ(w.engine.quickslots.cursat, 3);
    EXPECT_EQ(std::vector<int16_t>(w.engine.quickslots.satselected.begin(),
                                   w.engine.quickslots.satselected.begin() + 3),
              (std::vector<int16_t>{0, 0, 1}));
}

// A satellite of a long name in a short element file: the lists whose height is set
// from their rows scroll sideways to show it, and their bar covers none of the rows, so
// that a click on the last row picks it. The satellite is added from the satellite
// list, listed with the others by time, and removed again.
TEST_F(Buttons, NoRowOfAShortListLiesUnderItsSidewaysScrollBar) {
    const std::string longname =
        "WEATHER SATELLITE OF A NAME SO LONG THAT IT RUNS ON PAST THE EDGE OF EVERY LIST THE "
        "WINDOW SHOWS IT IN";
    std::istringstream sample(get(TEST_DATA_DIR "/weather.tle"));
    std::string kep, line;
    for (int i = 0; i < 9 && std::getline(sample, line); ++i)  // three sets, the third renamed
        kep += (i == 6 ? longname + "\r" : line) + "\n";
    put("Default.kep", kep);
    putstation("52.4", "-2.", 0, 1, "1 2 0 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    ASSERT_EQ(w.engine.keptable.nsats, 3);
    ASSERT_EQ(name(3), longname);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    struct Case {
        const char* what;
        QKeySequence key;
        QListWidget* list;
        std::function<void()> clicked;  // checks what the click on the last row did
    } cases[] = {
        {"Add Satellite", QKeySequence("Ctrl+A"), w.KepList, [&] {
             EXPECT_EQ(w.engine.quickslots.cursat, 3);
             EXPECT_EQ(caption(2), longname);
         }},
        {"all selected satellites by time", QKeySequence("Shift+F6"), w.aos_los2, [&] {
             EXPECT_TRUE(w.aos_los2->isHidden());
         }},
        {"Remove Satellite", QKeySequence("Ctrl+E"), w.deltlist, [&] {
             EXPECT_EQ(buttons(), (std::vector<int16_t>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
             EXPECT_EQ(caption(2), "-o-");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);  // every button's satellite listed
        QTest::keySequence(&w, c.key);
        ASSERT_TRUE(c.list->isVisible());
        ASSERT_GT(c.list->count(), 1);
        EXPECT_EQ(hiddenrows(c.list), std::vector<std::string>{});
        EXPECT_TRUE(c.list->horizontalScrollBar()->isVisible());
        QListWidgetItem* last = c.list->item(c.list->count() - 1);
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {},
                          QPoint(10, c.list->visualItemRect(last).center().y()));
        c.clicked();
    }
}

// A list whose rows would reach past the window's bottom edge (28 satellites in the
// satellite list; the passes of every selected satellite) ends at the edge and scrolls:
// with a long name scrolled sideways too, its last row lies in the window and a click
// picks it.
TEST_F(Buttons, NoRowOfAListLiesPastTheWindowsEdge) {
    const std::string longname = "A WEATHER SATELLITE OF A NAME LONGER THAN THE SATELLITE LIST IS WIDE";
    std::istringstream sample(get(TEST_DATA_DIR "/weather.tle"));
    std::string kep, line;
    for (int i = 0; i < 28 * 3 && std::getline(sample, line); ++i)  // the last renamed
        kep += (i == 27 * 3 ? "ZZ " + longname + "\r" : line) + "\n";
    put("Default.kep", kep);
    putstation("52.4", "-2.", 0, 1, "1 2 28 0 0 0 0 0 0 0 0 0");
    Display& w = start();
    ASSERT_EQ(w.engine.keptable.nsats, 28);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // The list, its sideways scroll bar included, ends within the window.
    auto within = [](const QListWidget* list) {
        return list->geometry().bottom() < list->parentWidget()->height();
    };
    QTest::keySequence(&w, QKeySequence("Ctrl+A"));
    ASSERT_TRUE(w.KepList->isVisible());
    EXPECT_TRUE(within(w.KepList));
    EXPECT_EQ(hiddenrows(w.KepList, true), std::vector<std::string>{});
    QListWidgetItem* last = w.KepList->item(w.KepList->count() - 1);
    ASSERT_EQ(last->text().toStdString(), "ZZ " + longname);
    QTest::mouseClick(w.KepList->viewport(), Qt::LeftButton, {},
                      QPoint(10, w.KepList->visualItemRect(last).center().y()));
    EXPECT_EQ(w.engine.quickslots.cursat, 28);

    QTest::mouseClick(w.QuickSat[12], Qt::LeftButton);  // every button's satellite listed
    QTest::keySequence(&w, QKeySequence("Ctrl+F6"));
    ASSERT_TRUE(w.aos_los->isVisible());
    EXPECT_TRUE(within(w.aos_los));
    EXPECT_EQ(hiddenrows(w.aos_los, true), std::vector<std::string>{});
}

// The satellite list over the map, saved as satlist.png in the build folder.
TEST_F(Buttons, ScreenshotOfTheSatelliteList) {
    putsample();
    putstation("52.4", "-2.", 0, 0, "1 16 17 18 0 0 0 0 0 0 0 0");
    put("Viewrng.ini", "0 0\r\n1 1 1 1 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n");
    clock = {2018, 1, 21, 12, 0, 30};
    Display& w = start();
    w.show();
    w.timer1_timer();
    w.m_addsat_Click();
    EXPECT_EQ(w.KepList->geometry().topLeft(), w.Map->geometry().topLeft());
    QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(SCREENSHOT_DIR "/satlist.png"));
    w.KepList->hide();
    w.m_remove_Click();
    EXPECT_TRUE(w.grab().save(SCREENSHOT_DIR "/removelist.png"));
}

}  // namespace
}  // namespace viewring
