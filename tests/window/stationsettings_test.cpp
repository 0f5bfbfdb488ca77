// The station settings dialog: range checks as the user types, the boxes that empty
// on a click or on moving in, the option groups, Save and Cancel, and a screenshot
// saved as defaults.png in the build folder.
#include <QApplication>
#include <QClipboard>
#include <QFile>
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
    // Pastes a text into a box as the user does: a click into the box (which empties
    // the latitude box, and the longitude and location boxes when they take the focus),
    // Ctrl+A, the text on the clipboard, Ctrl+V.
    static void paste(QLineEdit* box, const QString& text) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // A station that is not the file of defaults in its numbers: altitude 120, minimum
    // elevation 5, satellites on buttons 1, 2, 3 and 12, flat maps centred on 180.
    static void putownstation() {
        put("Viewrng.cfg", "52.4\r\n-2.\r\nHome\r\n 120\r\n 0\r\n 0 0\r\n"
                           " 1 2 3 0 0 0 0 0 0 0 0 4\r\n 1\r\n 0\r\n 0\r\n 5\r\n 0\r\n");
    }
    // A window started on the sample elements and that station, with the dialog open.
    Defaults& openown() {
        putsample();
        putownstation();
        start();
        return open();
    }
    // The numbers of putownstation are what the window started last holds.
    void expectownnumbers() {
        const Station& s = d->engine.station;
        EXPECT_EQ(s.height, 120);
        EXPECT_EQ(s.minel, 5);
        EXPECT_EQ(s.mposn, 1);
        EXPECT_EQ(s.swmap, 0);
        const auto& b = d->engine.quickslots.showsats;
        EXPECT_EQ(std::vector<int>(b.begin(), b.begin() + 12),
                  std::vector<int>({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
        EXPECT_FALSE(QFile::exists("Viewrng.cfg.bad"));
    }
    // The lines of the station file, each ended where its reader ends a line.
    static std::vector<std::string> cfglines() {
        FieldReader r;
        r.settext(get("Viewrng.cfg"));
        std::vector<std::string> lines;
        for (std::string line; r.readline(line);) lines.push_back(line);
        return lines;
    }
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
    d->Map->canvas.Cls();  // the picture under the redraw of the return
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

// A line end or another control character pasted with a text (a location copied over
// two lines, a latitude copied with its line end, an escape) is stored as a blank: the
// station file keeps its twelve lines and the next start reads every number back, and
// the headers of the listings that print these texts keep their lines.
TEST_F(StationSettings, PastedControlCharactersAreStoredAsBlanks) {
    const struct {
        const char* box;
        QString pasted;
        std::string stored;
        int line;  // of the station file
    } cases[] = {
        {"d3", "Home Farm\r\nLittle Snoring", "Home Farm  Little Snoring", 3},
        {"d3", "Tab\there\x7f", "Tab here ", 3},
        {"d1", "52.4\r\n", "52.4  ", 1},
        {"d2", "-1.5\x1b", "-1.5 ", 2},
        {"d2", "\n-1.5", " -1.5", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + (" " + c.pasted.toStdString()));
        Defaults& dlg = openown();
        auto* box = dlg.findChild<QLineEdit*>(c.box);
        paste(box, c.pasted);
        ASSERT_EQ(box->text(), c.pasted);  // the box shows what was pasted
        QTest::mouseClick(dlg.Exit[0], Qt::LeftButton);
        EXPECT_TRUE(shown.empty());
        const std::vector<std::string> lines = cfglines();
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[size_t(c.line - 1)].find_first_of("\r\n\x1b\x7f\t"), std::string::npos);

        start();  // the next start in the same folder
        const Station& s = d->engine.station;
        const std::string texts[] = {s.lattext, s.lontext, s.location};
        EXPECT_EQ(texts[c.line - 1], c.stored);
        expectownnumbers();
        EXPECT_FALSE(d->engine.cfgtrouble);
    }
}

// A latitude or longitude of the station file with a control character in it reads as
// the number before that character. Opening the dialog writes nothing, and neither Save
// unchanged nor Cancel followed by a save from elsewhere (Switch Maps) changes the
// number the next start reads.
TEST_F(StationSettings, OpeningKeepsTheNumberAStoredTextReadsAs) {
    const struct {
        const char* what;
        std::string lat, lon;
        double latitude, longitude;  // degrees, as the station file's reader reads them
    } cases[] = {
        {"an escape in the latitude", "5\x1b" "2", "-2.", 5, -2},
        {"a delete in the longitude", "52.4", "-2.\x7f" "7", 52.4, -2},
        {"a control of the upper half", "5\x85" "2", "-2.5", 5, -2.5},
        {"an escape before the digits", "\x1b" "52", "-2.", 0, -2},
    };
    const std::pair<const char*, std::function<void(Defaults&)>> ways[] = {
        {"Save", [](Defaults& dlg) { QTest::mouseClick(dlg.Exit[0], Qt::LeftButton); }},
        {"Cancel, then Switch Maps",
         [this](Defaults& dlg) {
             QTest::mouseClick(dlg.Exit[1], Qt::LeftButton);
             d->m_swmap->trigger();
         }},
    };
    for (const auto& c : cases) {
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + way);
            putsample();
            putstation(c.lat, c.lon);
            start();
            shown.clear();
            auto numbers = [this] {
                const Station& st = d->engine.station;
                return std::pair{leadnum(st.lattext), leadnum(st.lontext)};
            };
            ASSERT_EQ(numbers(), std::pair(c.latitude, c.longitude));
            const std::string file = get("Viewrng.cfg");
            Defaults& dlg = open();
            EXPECT_EQ(numbers(), std::pair(c.latitude, c.longitude));
            EXPECT_EQ(get("Viewrng.cfg"), file);
            close(dlg);
            settle();
            EXPECT_TRUE(shown.empty());
            start();  // the next start in the same folder
            EXPECT_EQ(numbers(), std::pair(c.latitude, c.longitude));
        }
    }
}

// The range is checked on the latitude or longitude as the station file will give it
// back, which is what the next start reads: with its first comma a point, as Save
// stores it, and without the double quotes the file cannot hold.
TEST_F(StationSettings, TheRangeIsCheckedOnTheNumberAsItWillBeStored) {
    const QString lathigh = "Latitude cannot exceed +80 degrees (north)";
    const QString latlow = "Latitude cannot exceed -80 degrees (south)";
    const QString lonhigh = "Longitude cannot exceed +180 degrees (east)";
    const QString lonlow = "Longitude cannot exceed -180 degrees (west)";
    const struct {
        const char* box;
        QString pasted;
        QString message;  // "" when the text is kept
    } cases[] = {
        {"d1", "80,5", lathigh},     {"d1", "9,5e1", lathigh},    {"d1", "-8,1e1", latlow},
        {"d1", "\"95", lathigh},     {"d1", "1,e999", lathigh},   {"d1", "\"1e999", lathigh},
        {"d1", "-1,e999", latlow},   {"d2", "180,5", lonhigh},    {"d2", "\"200", lonhigh},
        {"d2", "-18,1e1", lonlow},   {"d2", "\"-1e999", lonlow},  {"d2", "1,e999", lonhigh},
        {"d1", "79,5", ""},          {"d1", "\"-80", ""},         {"d2", "-179,9", ""},
        {"d2", "5,2\"4,5", ""},
    };
    Defaults& dlg = openown();
    const Station& s = d->engine.station;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + (" " + c.pasted.toStdString()));
        auto* box = dlg.findChild<QLineEdit*>(c.box);
        shown.clear();
        paste(box, c.pasted);
        const std::string& field = box == dlg.d1 ? s.lattext : s.lontext;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(field, c.pasted.toStdString());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message + "\n\nPlease re-enter correctly");
            EXPECT_EQ(box->text(), "");
            EXPECT_EQ(field, "");
        }
    }
    // Typed key by key, the comma's decimals count once they are typed.
    shown.clear();
    QTest::mouseClick(dlg.d1, Qt::LeftButton);
    QTest::keyClicks(dlg.d1, "80,");
    EXPECT_TRUE(shown.empty());
    QTest::keyClick(dlg.d1, Qt::Key_5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, lathigh + "\n\nPlease re-enter correctly");
}

// A latitude or longitude that would be stored as no finite number (1,e999 saved as
// 1.e999; a quoted "1e999 written without its quote) never reaches the station file:
// neither by Save, whose engine start would then throw the whole station away, nor by a
// later save from elsewhere of the fields the dialog left after Cancel.
TEST_F(StationSettings, ANumberTheStationFileCannotHoldIsNeverWritten) {
    const struct {
        const char* way;
        const char* box;
        QString pasted;
    } cases[] = {
        {"Save", "d1", "1,e999"},   {"Save", "d2", "\"1e999"},
        {"Cancel", "d1", "\"1e999"}, {"Cancel", "d2", "\"-1e999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way + (" " + c.pasted.toStdString()));
        Defaults& dlg = openown();
        paste(dlg.findChild<QLineEdit*>(c.box), c.pasted);
        if (std::string(c.way) == "Save") {
            QTest::mouseClick(dlg.Exit[0], Qt::LeftButton);
        } else {
            QTest::mouseClick(dlg.Exit[1], Qt::LeftButton);
            d->m_swmap->trigger();  // writes the station file from the fields
        }
        EXPECT_FALSE(d->engine.cfgtrouble);
        shown.clear();
        start();
        EXPECT_TRUE(shown.empty()) << shown[0].text.toStdString();
        EXPECT_EQ(d->engine.station.location, "Home");
        const Station& s = d->engine.station;
        EXPECT_TRUE(std::isfinite(leadnum(s.lattext)) && std::isfinite(leadnum(s.lontext)));
        EXPECT_EQ(d->engine.station.height, 120);
        EXPECT_FALSE(QFile::exists("Viewrng.cfg.bad"));
    }
}

// The station file holds Latin-1 characters only. A text with others (another script,
// an emoji, a narrow no-break space after a number) is refused at Save with a message
// naming its box, instead of being saved as question marks; the station fields never
// take it either, so a later save from elsewhere after Cancel writes none.
TEST_F(StationSettings, TextsBeyondLatin1AreRefusedAtSaveNamingTheBox) {
    const struct {
        const char* box;
        QString pasted;
        QString named;
        QString shown;  // how the message shows the first character refused
    } cases[] = {
        {"d3", "\u0141\u00f3d\u017a", "Location", "\"\u0141\" (U+0141)"},
        {"d3", "\u6771\u4eac", "Location", "\"\u6771\" (U+6771)"},
        {"d3", "Base \U0001F680", "Location", "\"\U0001F680\" (U+1F680)"},
        {"d1", "52.4\u202f", "Latitude", "(U+202F)"},
        {"d2", "\u22122", "Longitude", "(U+2212)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + (" " + c.pasted.toStdString()));
        putsample();
        putownstation();
        start();
        const std::string before = get("Viewrng.cfg");
        Defaults& dlg = open();
        paste(dlg.findChild<QLineEdit*>(c.box), c.pasted);
        shown.clear();
        QTest::mouseClick(dlg.Exit[0], Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(c.named)) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(c.shown)) << shown[0].text.toStdString();
        EXPECT_EQ(get("Viewrng.cfg"), before);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.findChild<QLineEdit*>(c.box)->text(), c.pasted);  // kept for mending

        QTest::mouseClick(dlg.Exit[1], Qt::LeftButton);
        d->m_swmap->trigger();
        EXPECT_EQ(get("Viewrng.cfg").find('?'), std::string::npos) << get("Viewrng.cfg");
        EXPECT_EQ(d->engine.station.location, "Home");
    }
}

// Save, Cancel and Esc end with the main window's activation, whether or not a window
// manager hands the focus back (here none does: the main window is not even shown):
// the map is drawn again from a clean picture at the present time, as a fresh redraw
// draws it, and the clock runs in real time again.
TEST_F(StationSettings, ClosingTheDialogRedrawsTheMapCleanInRealTime) {
    const char* ways[] = {"Save", "Cancel", "Esc"};
    putsample();
    putstation("0", "0");
    start();
    d->m_sun_Click();
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        clock = {2018, 1, 21, 11, 59, 30};
        QTest::keyClicks(d->Map, "HHHHH");  // the map clock five hours on
        d->onoff[4]->click();                // fast forward
        d->timer1_timer();
        const QImage moved = d->Map->canvas.image();
        clock = {2018, 1, 21, 12, 20, 10};
        Defaults& dlg = open();
        if (std::string(way) == "Save") QTest::mouseClick(dlg.Exit[0], Qt::LeftButton);
        if (std::string(way) == "Cancel") QTest::mouseClick(dlg.Exit[1], Qt::LeftButton);
        if (std::string(way) == "Esc") QTest::keyClick(dlg.d4, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        QCoreApplication::processEvents();  // the return, once the command has ended
        EXPECT_EQ(d->engine.mapopts.runmode, 2);
        const MapClock& mc = d->engine.mapclock;
        EXPECT_EQ(std::vector<int>({mc.clockmday, mc.clockhour, mc.clockmin}),
                  std::vector<int>({21, 12, 20}));
        const QImage back = d->Map->canvas.image();
        EXPECT_NE(back, moved);
        EXPECT_TRUE(back == cleanredraw());
        EXPECT_TRUE(shown.empty());
        settle();
    }
}

// With the main window shown, the window system's hand-back of the focus after the
// dialog closes does nothing more: the activation has run once, so the rise alert that
// it re-arms sounds at the next tick alone, not also at once.
TEST_F(StationSettings, TheFocusHandedBackAfterwardsSoundsNoSecondAlert) {
    putsample();
    start();
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    const int up = upminute();
    ASSERT_GE(up, 0);
    clock = {2018, 1, 21, up / 60, up % 60, 30};
    d->Reset_Click();
    redraw();
    redraw();  // the satellite has risen since the start
    redraw();
    for (const char* way : {"Save", "Cancel"}) {
        SCOPED_TRACE(way);
        Defaults& dlg = open();
        QApplication::processEvents();
        sound->log.clear();
        QTest::mouseClick(dlg.Exit[std::string(way) == "Save" ? 0 : 1], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get(), 2000));
        QApplication::processEvents();
        EXPECT_TRUE(sound->log.empty()) << sound->log.size();
        redraw();
        EXPECT_EQ(sound->log, (std::vector<std::string>{"open alert.wav", "prev", "play"}));
        redraw();
        settle();
    }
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
