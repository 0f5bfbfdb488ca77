// What outside bytes can do at the window: names with markup, shown on the buttons, the
// readouts, the map, the panels, the lists and in the dialogs and messages, are shown as
// plain text, exactly as stored.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "defaults.h"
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

}  // namespace
}  // namespace viewring
