// What outside bytes can do at the window: names with markup, shown on the buttons, the
// readouts, the map, the panels, the lists and in the dialogs and messages, are shown as
// plain text, exactly as stored.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "defaults.h"
#include "listwidgets.h"
#include "selector.h"
#include "windowtest.h"

namespace viewring {
namespace {

using Hostile = WindowTest;

// The sample elements with the first satellite renamed.
void putrenamed(const std::string& name) {
    std::string kep = WindowTest::get(TEST_DATA_DIR "/weather.tle");
    WindowTest::put("Default.kep", name + kep.substr(kep.find('\n')));
}

// Every label of a window and its children.
std::vector<QLabel*> labels(QWidget* w) {
    auto found = w->findChildren<QLabel*>();
    return {found.begin(), found.end()};
}

TEST_F(Hostile, NamesWithMarkupShowAsTheyAreStored) {
    const std::string satellite = "NOAA <i>18</i> <img src=\"/dev/zero\">";
    const std::string location = "Tst & Co <b>x</b>";
    putrenamed(satellite);
    put("Viewrng.cfg", "52.4\r\n-2.\r\n" + location + "\r\n80\r\n0\r\n0 0\r\n1 0 0 0 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n");
    Display& w = start();
    w.show();
    w.timer1_timer();
    w.m_showkeps_Click();
    w.m_default_Click();
    w.m_5_Click(0);
    EXPECT_EQ(w.QuickSat[0]->text().toStdString(), satellite);
    EXPECT_EQ(w.Labelx[0]->text().toStdString(), satellite);
    EXPECT_EQ(w.kepname->text().toStdString(), satellite);
    EXPECT_EQ(w.snamex->text().toStdString(), location);
    for (QWidget* window : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.defaults.data()),
                            static_cast<QWidget*>(w.selector.data())})
        for (QLabel* l : labels(window))
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
    // Painting the window does not read the picture the markup names.
    EXPECT_FALSE(w.grab().isNull());
}

// A satellite name and a location of 4 MB from the files show cut to the longest name
// kept; the Location box takes no longer text, typed or pasted, and the save writes it so.
TEST_F(Hostile, NamesAndLocationsOfAnyLengthAreCut) {
    const std::string satellite = "NOAA " + std::string(4 << 20, 'N');
    const std::string location(4 << 20, 'L');
    putrenamed(satellite);
    put("Viewrng.cfg", "52.4\r\n-2.\r\n" + location +
                           "\r\n80\r\n0\r\n0 0\r\n1 0 0 0 0 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n");
    Display& w = start();
    w.show();
    w.timer1_timer();
    const QString name = QString::fromStdString(satellite.substr(0, kMaxNameLength));
    const QString place = QString::fromStdString(location.substr(0, kMaxNameLength));
    EXPECT_EQ(w.QuickSat[0]->text(), name);
    EXPECT_EQ(w.Labelx[0]->text(), name);
    EXPECT_EQ(w.snamex->text(), place);

    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w.defaults);
    QLineEdit* box = w.defaults->d3;
    EXPECT_EQ(box->text(), place);
    box->clear();
    QTest::keyClicks(box, QString(int(kMaxNameLength) + 20, 'T'));
    EXPECT_EQ(box->text(), QString(int(kMaxNameLength), 'T'));
    QApplication::clipboard()->setText(QString(int(kMaxNameLength) + 20, 'P'));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString(int(kMaxNameLength), 'P'));
    QTest::mouseClick(w.defaults->Exit[0], Qt::LeftButton);
    const std::string cfg = get("Viewrng.cfg");
    EXPECT_NE(cfg.find("\r\n" + std::string(kMaxNameLength, 'P') + "\r\n"), std::string::npos);
    EXPECT_EQ(cfg.find(std::string(kMaxNameLength + 1, 'P')), std::string::npos);
}

// A message box shows its text as it is: a message may quote a name from a file.
TEST_F(Hostile, MessagesArePlainText) {
    Display w;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                format = box->textFormat();
                box->accept();
            }
    });
    w.showmessage(MsgIcon::Information, "VIEWRING", "<b>NOAA 18</b>");
    EXPECT_EQ(format, Qt::PlainText);
}

// The titles of the all-satellite list: the satellites it listed, in order.
std::vector<std::string> listedtitles(Display& w) {
    std::vector<std::string> names;
    for (const std::string& row : listrows(w.aos_los))
        if (row.find("  ( ") != std::string::npos) names.push_back(trim(row.substr(0, row.find("  ( "))));
    return names;
}

// Button satellites from a hand-edited station file that lie outside the table, and
// buttons emptied by a smaller element file or by saving the default element set: none
// is used as a satellite, none is listed (the sun least of all), and the buttons the
// load empties are no longer selected.
TEST_F(Hostile, ButtonSatellitesOutsideTheTableAreNeverUsed) {
    putsample();
    putstation("52.4", "-2.", 0, 1, "1 -3 600 2 32767 0 0 0 0 0 0 0");
    put("Viewrng.ini", "0 0\r\n1 1 1 1 1 0 0 0 0 0 0 0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
    Display& w = start();
    const auto& q = w.engine.quickslots;
    EXPECT_EQ(std::vector<int16_t>(q.showsats.begin(), q.showsats.begin() + 5),
              (std::vector<int16_t>{1, 0, 0, 2, 0}));
    EXPECT_EQ(std::vector<int16_t>(q.satselected.begin(), q.satselected.begin() + 5),
              (std::vector<int16_t>{1, 0, 0, 1, 0}));
    w.m_3_Click(1);
    const std::string one = w.engine.keptable.satname[2], two = w.engine.keptable.satname[3];
    EXPECT_EQ(listedtitles(w), (std::vector<std::string>{trim(one), trim(two)}));

    // Saving the default element set empties buttons 1 to 11 and keeps their selection:
    // the list holds button 0's satellite alone.
    w.m_save_Click();
    w.m_3_Click(1);
    EXPECT_EQ(listedtitles(w), std::vector<std::string>{trim(one)});
    w.m_4_Click(1);
    for (const std::string& row : listrows(w.aos_los2)) EXPECT_EQ(row.find("SUN"), std::string::npos) << row;
}

}  // namespace
}  // namespace viewring
