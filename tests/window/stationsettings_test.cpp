// The station settings dialog: range checks as the user types, the boxes that empty
// on a click or on moving in, the option groups, Save and Cancel, and a screenshot
// saved as defaults.png in the build folder.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "defaults.h"
#include "windowtest.h"

namespace viewring {
namespace {

// Line n (from 1) of a file with CR LF line ends.
std::string line(const std::string& file, int n) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = file.find("\r\n", start) + 2;
    return file.substr(start, file.find("\r\n", start) - start);
}

class StationSettings : public WindowTest {
protected:
    // The main window started with the sample elements and the dialog opened on it.
    Defaults& open() {
        if (!d) {
            putsample();
            start();
            shown.clear();
        }
        d->m_default_Click();
        return *d->defaults;
    }
    // Types a text into an emptied box, one key at a time.
    static void type(QLineEdit* box, const QString& text) {
        box->clear();
        for (QChar c : text) box->insert(QString(c));
    }
    static void send(QWidget* w, QEvent&& e) { QApplication::sendEvent(w, &e); }
    static void press(QWidget* w, Qt::MouseButton button) {
        send(w, QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                            button, button, Qt::NoModifier));
    }
    static void focus(QWidget* w, Qt::FocusReason why) { send(w, QFocusEvent(QEvent::FocusIn, why)); }
    // Runs the deferred deletion of a closed dialog.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(StationSettings, OpensBesideTheMainWindowOnceAndClosesWithTheProgram) {
    Defaults& dlg = open();
    EXPECT_EQ(dlg.windowTitle(), "Observer's Location");
    EXPECT_FALSE(dlg.isModal());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.pos().x(), d->screen()->geometry().left() + 1960 / 15);
    EXPECT_EQ(&open(), &dlg);  // a second Ctrl+D shows the same dialog
    EXPECT_TRUE(shown.empty());
    d->m_exit_Click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ended, 1);
}

TEST_F(StationSettings, ValuesOutOfRangeAreReportedAsTyped) {
    const QString again = "\n\nPlease re-enter correctly";
    struct Case {
        const char* box;
        QString typed;
        QString message;   // "" when the value is accepted
        QString left;      // what the box holds afterwards
        std::string field; // the station field it edits
    } cases[] = {
        {"d2", "200", "Longitude cannot exceed +180 degrees (east)", "", ""},
        {"d2", "-181", "Longitude cannot exceed -180 degrees (west)", "", ""},
        {"d2", "180", "", "180", "180"},
        {"d1", "80.5", "Latitude cannot exceed +80 degrees (north)", "", ""},
        {"d1", "-81", "Latitude cannot exceed -80 degrees (south)", "", ""},
        {"d1", "75", "", "75", "75"},
        {"Minel", "45", "Mnimum elevation cannot be above 40\u00b0", "45", "45"},
        {"Minel", "-1", "Mnimum elevation cannot be below zero", "-1", "-1"},
        {"Minel", "40", "", "40", "40"},
        {"d4", "99999", "", "99999", "32767"},  // the nearest 16-bit limit; Save refuses it
    };
    Defaults& dlg = open();
    const Station& s = d->engine.station;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box + (" " + c.typed.toStdString()));
        shown.clear();
        auto* box = dlg.findChild<QLineEdit*>(c.box);
        type(box, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, "RANGE ERROR");
            EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(shown[0].text, c.message + again);
        }
        EXPECT_EQ(box->text(), c.left);
        std::string field = box == dlg.d1   ? s.lattext
                            : box == dlg.d2 ? s.lontext
                            : box == dlg.d4 ? std::to_string(s.height)
                                            : std::to_string(s.minel);
        EXPECT_EQ(field, c.field);
    }
}

TEST_F(StationSettings, MinimumElevationAboveFortyIsSavedAsTyped) {
    Defaults& dlg = open();
    type(dlg.Minel, "45");
    ASSERT_EQ(shown.size(), 1u);
    dlg.Exit[0]->click();
    EXPECT_EQ(line(get("Viewrng.cfg"), 11), " 45 ");
    EXPECT_EQ(d->engine.station.minel, 45);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(StationSettings, SaveRefusesAnAltitudeOrMinimumElevationThatIsNoSixteenBitNumber) {
    struct Case {
        const char* box;
        QString typed;
        QString named;
    } cases[] = {
        {"d4", "", "Altitude (m)"},   {"d4", "abc", "Altitude (m)"},
        {"d4", "40000", "Altitude (m)"}, {"Minel", "", "Min Elev"},
        {"Minel", "-", "Min Elev"},   {"Minel", "1e6", "Min Elev"},
    };
    Defaults& dlg = open();
    const std::string before = get("Viewrng.cfg");
    type(dlg.d1, "10");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box + (" " + c.typed.toStdString()));
        auto* box = dlg.findChild<QLineEdit*>(c.box);
        type(box, c.typed);
        shown.clear();
        dlg.Exit_Click(0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "RANGE ERROR");
        EXPECT_TRUE(shown[0].text.startsWith(c.named)) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.endsWith("Please re-enter correctly"));
        EXPECT_EQ(get("Viewrng.cfg"), before);
        EXPECT_TRUE(dlg.isVisible());
        type(box, "12");  // mended
    }
    shown.clear();
    dlg.Exit_Click(0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(line(get("Viewrng.cfg"), 1), "10");
}

TEST_F(StationSettings, ClickingEmptiesTheLatitudeAndMovingInEmptiesLongitudeAndLocation) {
    Defaults& dlg = open();
    ASSERT_EQ(dlg.d1->text(), "52.4");
    focus(dlg.d1, Qt::TabFocusReason);
    EXPECT_EQ(dlg.d1->text(), "52.4");  // the keyboard leaves the latitude
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        dlg.d1->setText("52.4");
        press(dlg.d1, b);
        EXPECT_EQ(dlg.d1->text(), "");
        EXPECT_EQ(d->engine.station.lattext, "");
    }

    focus(dlg.d2, Qt::ActiveWindowFocusReason);  // back from the main window: kept
    EXPECT_EQ(dlg.d2->text(), "-2.");
    focus(dlg.d2, Qt::TabFocusReason);
    EXPECT_EQ(dlg.d2->text(), "");
    EXPECT_EQ(d->engine.station.lontext, "");
    focus(dlg.d3, Qt::MouseFocusReason);
    EXPECT_EQ(dlg.d3->text(), "");
    EXPECT_EQ(d->engine.station.location, "Birmingham");  // taken at Save only
    EXPECT_TRUE(shown.empty());
}

TEST_F(StationSettings, TheFirstCommaBecomesAPointOnSaving) {
    const std::pair<std::string, std::string> cases[] = {
        {"52,4", "52.4"}, {"1,2,3", "1.2,3"}, {"52.4", "52.4"}, {"", ""}};
    for (const auto& [typed, saved] : cases) EXPECT_EQ(Defaults::commapt(typed), saved);

    Defaults& dlg = open();
    type(dlg.d1, "52,4");
    type(dlg.d2, "-1,5");
    dlg.Exit_Click(0);
    std::string file = get("Viewrng.cfg");
    EXPECT_EQ(line(file, 1), "52.4");
    EXPECT_EQ(line(file, 2), "-1.5");
    EXPECT_EQ(d->engine.station.lattext, "52.4");
    EXPECT_NEAR(d->engine.observer.obslat, 52.4 * M_PI / 180, 1e-12);
}

TEST_F(StationSettings, OpeningShowsTheStoredValuesAndReportsAStoredLongitudeOutOfRange) {
    putsample();
    put("Viewrng.cfg", "52.4\r\n200\r\nHome\r\n 120\r\n 1\r\n 1 1\r\n 1 0 0 0 0 0 0 0 0 0 0 0\r\n"
                       " 1\r\n 1\r\n-1\r\n 5\r\n 1\r\n");
    start();
    shown.clear();
    Defaults& dlg = open();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Longitude cannot exceed +180 degrees (east)\n\nPlease re-enter correctly");
    EXPECT_EQ(dlg.d2->text(), "");
    EXPECT_EQ(d->engine.station.lontext, "");
    EXPECT_EQ(dlg.d3->text(), "Home");
    EXPECT_EQ(dlg.d4->text(), "120");
    EXPECT_EQ(dlg.Minel->text(), "5");
    EXPECT_TRUE(dlg.clock[1]->isChecked());
    EXPECT_TRUE(dlg.ico[1]->isChecked());
    EXPECT_TRUE(dlg.dstime[1]->isChecked());
    EXPECT_TRUE(dlg.sload[1]->isChecked());
    EXPECT_TRUE(dlg.force[0]->isChecked());
    EXPECT_FALSE(dlg.mposn[0]->isChecked() || dlg.mposn[1]->isChecked());
}

TEST_F(StationSettings, AStoredOptionWithoutAButtonChoosesNoneAndIsKept) {
    putsample();
    put("Viewrng.cfg", "52.4\r\n-2.\r\nHome\r\n 80\r\n 7\r\n 3 0\r\n 1 0 0 0 0 0 0 0 0 0 0 0\r\n"
                       " 0\r\n 2\r\n 4\r\n 1\r\n 1\r\n");
    start();
    Defaults& dlg = open();
    for (auto* b : {dlg.clock[0], dlg.clock[1], dlg.ico[0], dlg.ico[1], dlg.sload[0], dlg.sload[1],
                    dlg.force[0], dlg.force[1], dlg.force[2]})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    const Station& s = d->engine.station;
    EXPECT_EQ(s.uselocal, 3);
    EXPECT_EQ(s.icons, 7);
    EXPECT_EQ(s.sload, 2);
    EXPECT_EQ(s.zonefix, 4);
    dlg.force[2]->click();  // the user's choice replaces it
    EXPECT_EQ(s.zonefix, 1);
    dlg.clock[1]->click();
    EXPECT_EQ(s.uselocal, 1);
}

TEST_F(StationSettings, CentringOn180ShowsTheReliefMapAtOnceAndCancelKeepsItUnsaved) {
    putsample();
    putstation("52.4", "-2.", 0);  // relief maps centred on 0 degrees
    start();
    QImage relief180 = QImage(":/map4.png").convertToFormat(d->Map->canvas.image().format());
    ASSERT_FALSE(relief180.isNull());
    ASSERT_NE(d->Map->canvas.image(), relief180);
    const std::string before = get("Viewrng.cfg");

    Defaults& dlg = open();
    dlg.mposn[1]->click();
    EXPECT_EQ(d->engine.station.mposn, 1);
    EXPECT_EQ(d->Map->canvas.image(), relief180);

    clock = {2018, 1, 22, 8, 15, 0};
    dlg.Exit[1]->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(d->engine.station.mposn, 1);
    EXPECT_EQ(get("Viewrng.cfg"), before);
    EXPECT_EQ(d->Map->canvas.image(), relief180);
    const MapClock& c = d->engine.mapclock;  // reset to the present (UT at this station)
    EXPECT_EQ(std::vector<int>({c.clockmday, c.clockhour, c.clockmin}), std::vector<int>({22, 8, 15}));
    EXPECT_TRUE(shown.empty());
}

TEST_F(StationSettings, SaveStartsTheEngineAgainFromTheFileAndReopensFresh) {
    Defaults& dlg = open();
    Engine& e = d->engine;
    e.quickslots.cursat = 3;
    e.quickslots.satselected[0] = 0;
    e.mapopts.showcover = 0;
    type(dlg.d2, "30");
    dlg.dstime[1]->click();
    dlg.d3->setText("Nicosia");
    dlg.Exit_Click(0);

    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(e.quickslots.cursat, 1);
    EXPECT_EQ(e.quickslots.satselected[0], 1);
    EXPECT_EQ(e.mapopts.showcover, 1);
    EXPECT_EQ(e.zoneset.zone, 13);  // two hours east of UT
    EXPECT_EQ(e.zoneset.dst, 1);
    EXPECT_NEAR(e.observer.obslon, 30 * M_PI / 180, 1e-12);
    std::string file = get("Viewrng.cfg");
    EXPECT_EQ(line(file, 2), "30");
    EXPECT_EQ(line(file, 3), "Nicosia");
    EXPECT_EQ(line(file, 6).substr(14), " 1 ");

    settle();
    EXPECT_TRUE(d->defaults.isNull());
    Defaults& again = open();
    EXPECT_EQ(again.d2->text(), "30");
    EXPECT_TRUE(again.dstime[1]->isChecked());
}

TEST_F(StationSettings, AStationFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    Defaults& dlg = open();
    d->engine.cfgfile = (dir.path() + "/missing/Viewrng.cfg").toStdString();
    type(dlg.d1, "10");
    dlg.Exit_Click(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("missing/Viewrng.cfg"));
    EXPECT_TRUE(shown[0].text.contains("No such file or directory"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(d->engine.station.lattext, "10");
}

TEST_F(StationSettings, Screenshot) {
    Defaults& dlg = open();
    dlg.mposn[0]->setChecked(true);
    QPixmap shot = dlg.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(SCREENSHOT_DIR "/defaults.png"));
}

}  // namespace
}  // namespace viewring
