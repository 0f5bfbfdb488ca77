// The command surface of the main window: the menu bar's items and their commands,
// shortcut keys with their menus' opening operations, the keys typed on the map, the
// mouse on the map, the alerts item, the help viewer, the version box and the
// shortcut list.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "windowtest.h"

namespace viewring {
namespace {

class Menus : public WindowTest {
protected:
    std::vector<std::string> trace;

    Display& begin() {
        putsample();
        putstation("52.4", "-2.", 0, 0, "1 16 17 18 0 0 0 0 0 0 0 0");
        Display& w = start();
        w.commandtrace = [this](const std::string& name) { trace.push_back(name); };
        return w;
    }
    QAction* item(const char* name) { return d->menuBar()->findChild<QAction*>(name); }
    QMenu* menu(const char* name) { return d->menuBar()->findChild<QMenu*>(name); }
    // A character typed on the map, as the keyboard delivers it.
    void type(QChar c, Qt::Key key = Qt::Key_unknown) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Escape ? "" : QString(c));
        QCoreApplication::sendEvent(d->Map, &e);
    }
    void click(Qt::MouseButton button, QPointF at) {
        QMouseEvent e(QEvent::MouseButtonPress, at, d->Map->mapToGlobal(at), button, button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(d->Map, &e);
    }
    // Every item of the menu bar in order, menus before their items.
    std::vector<QAction*> items() {
        std::vector<QAction*> all;
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& list) {
            for (QAction* a : list) {
                all.push_back(a);
                if (a->menu()) walk(a->menu()->actions());
            }
        };
        walk(d->menuBar()->actions());
        return all;
    }
    void showlist() {
        d->aos_los->show();
        d->engine.mapopts.printwhat = 1;
        d->m_print->setEnabled(true);
    }
    void expectlistclosed() {
        EXPECT_FALSE(d->aos_los->isVisibleTo(d.get()));
        EXPECT_EQ(d->engine.mapopts.printwhat, 0);
        EXPECT_FALSE(d->m_print->isEnabled());
    }
    // The window shown and active, as the user has it when pressing F1.
    Display& beginshown() { return showactive(begin()); }
    // F1 on the window, and the help page laid out and drawn (its pictures load so); the
    // help's text, or none when no viewer opened.
    QTextBrowser* pressf1() {
        QTest::keyClick(d.get(), Qt::Key_F1);
        if (!d->helpwindow) return nullptr;
        d->helpwindow->grab();
        return d->helpwindow->findChild<QTextBrowser*>("helptext");
    }
    // A click on the help page's link of the given caption, and the page it leads to drawn.
    void clicklink(QTextBrowser* text, const QString& caption) {
        QTextCursor at = text->document()->find(caption);
        ASSERT_FALSE(at.isNull()) << caption.toStdString();
        at.setPosition(at.selectionStart() + int(caption.size()) / 2);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(at).center());
        d->helpwindow->grab();
    }
};

TEST_F(Menus, BarHoldsSixtySixItemsInTheirStartState) {
    begin();
    std::vector<QAction*> all = items();
    EXPECT_EQ(all.size(), 66u);
    QStringList bar;
    for (QAction* a : d->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, QStringList({"&File", "&Satellite", "&Predictions", "&AOS/LOS", "Show &Keplers",
                                "&Map", "P&rint", "&Help        ", ""}));
    EXPECT_EQ(d->menuBar()->actions().back(), d->next_aos);
    EXPECT_FALSE(item("m_save")->isVisible());
    EXPECT_FALSE(d->m_print->isEnabled());
    EXPECT_TRUE(item("m_sevenday_2")->isSeparator());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->m_orbit[i]->isChecked(), i == 0);
    int separators = 0;
    for (QAction* a : all) separators += a->isSeparator();
    EXPECT_EQ(separators, 7);
}

// Each item runs its own command once, an array element with its index; "&Close this
// menu" and the next-pass caption run nothing.
TEST_F(Menus, EveryItemReachesItsCommand) {
    Display& w = begin();
    w.endprogram = [] {};
    int commands = 0;
    for (QAction* a : items()) {
        if (a->isSeparator() || a->menu()) continue;
        QString name = a->objectName();
        if (name == "m_exit") continue;  // below: it ends the program
        trace.clear();
        a->setVisible(true);
        a->setEnabled(true);
        a->trigger();
        int cut = name.lastIndexOf('_');
        bool indexed = false;
        int index = name.mid(cut + 1).toInt(&indexed);
        std::string expected = indexed ? name.left(cut).toStdString() + "_Click(" + std::to_string(index) + ")"
                                       : name.toStdString() + "_Click";
        if (name == "m_q" || name == "next_aos") {
            EXPECT_TRUE(trace.empty()) << trace.front();
        } else {
            EXPECT_EQ(trace, std::vector<std::string>{expected});
            ++commands;
        }
    }
    EXPECT_EQ(commands, 43);
    shown.clear();
    trace.clear();
    item("m_exit")->trigger();
    EXPECT_EQ(trace, std::vector<std::string>{"m_exit_Click"});
}

// A shortcut key runs the opening operations of the menus above its item, outermost
// first, then the item's command; each key belongs to one item.
TEST_F(Menus, EveryShortcutReachesItsCommandThroughItsMenus) {
    using T = std::vector<std::string>;
    const std::pair<const char*, T> keys[] = {
        {"Ctrl+D", {"m_file_Click", "m_default_Click"}},
        {"Ctrl+M", {"m_file_Click", "m_swmap_Click"}},
        {"Ctrl+W", {"m_file_Click", "m_loadf_Click"}},
        {"Ctrl+S", {"m_file_Click", "m_save_Click"}},
        {"Ctrl+A", {"m_sat_Click", "m_addsat_Click"}},
        {"Ctrl+E", {"m_sat_Click", "m_remove_Click"}},
        {"Ctrl+R", {"m_predict_Click", "m_eph_Click", "m_2_Click(0)"}},
        {"Ctrl+C", {"m_predict_Click", "m_eph_Click", "m_2_Click(1)"}},
        {"Ctrl+Y", {"m_predict_Click", "m_eph_Click", "m_2_Click(2)"}},
        {"Ctrl+T", {"m_predict_Click", "m_eph_Click", "m_2_Click(3)"}},
        {"Ctrl+P", {"m_predict_Click", "m_5_Click(1)"}},
        {"Ctrl+F", {"m_predict_Click", "m_5_Click(2)"}},
        {"F5", {"m_aos_Click", "m_1_Click(0)"}},
        {"F6", {"m_aos_Click", "m_1_Click(1)"}},
        {"F7", {"m_aos_Click", "m_1_Click(2)"}},
        {"F8", {"m_aos_Click", "m_1_Click(3)"}},
        {"Ctrl+F5", {"m_aos_Click", "m_all_Click", "m_3_Click(0)"}},
        {"Ctrl+F6", {"m_aos_Click", "m_all_Click", "m_3_Click(1)"}},
        {"Ctrl+F7", {"m_aos_Click", "m_all_Click", "m_3_Click(2)"}},
        {"Ctrl+F8", {"m_aos_Click", "m_all_Click", "m_3_Click(3)"}},
        {"Shift+F5", {"m_aos_Click", "m_4_Click(0)"}},
        {"Shift+F6", {"m_aos_Click", "m_4_Click(1)"}},
        {"Shift+F7", {"m_aos_Click", "m_4_Click(2)"}},
        {"Shift+F8", {"m_aos_Click", "m_4_Click(3)"}},
        {"F2", {"m_map_Click", "m_sun_Click"}},
        {"F3", {"m_map_Click", "m_moon_Click"}},
        {"F12", {"m_map_Click", "m_hide_Click"}},
        {"Del", {"m_map_Click", "m_orbit_Click(0)"}},
        {"Ctrl+F1", {"m_map_Click", "m_orbit_Click(1)"}},
        {"Ctrl+F2", {"m_map_Click", "m_orbit_Click(2)"}},
        {"Ctrl+F3", {"m_map_Click", "m_orbit_Click(3)"}},
        {"Ctrl+F4", {"m_map_Click", "m_orbit_Click(4)"}},
        {"Ctrl+V", {"m_help_Click", "m_about_Click"}},
        {"Ctrl+K", {"m_help_Click", "m_keybd_Click"}},
        {"Ctrl+X", {"m_file_Click", "m_exit_Click"}},
    };
    Display& w = begin();
    int withkeys = 0;
    for (QAction* a : items()) withkeys += !a->shortcut().isEmpty();
    EXPECT_EQ(withkeys, int(std::size(keys)) + 1);  // and F1, the help viewer
    for (const auto& [key, expected] : keys) {
        SCOPED_TRACE(key);
        QKeySequence seq(key);
        std::vector<QAction*> owners;
        for (QAction* a : items())
            if (a->shortcut() == seq) owners.push_back(a);
        ASSERT_EQ(owners.size(), 1u);
        trace.clear();
        QShortcutEvent e(seq, 0);
        QCoreApplication::sendEvent(owners[0], &e);
        EXPECT_EQ(trace, expected);
    }
    EXPECT_EQ(w.engine.mapopts.showsun, 1);  // F2 reached the real command
    EXPECT_EQ(ended, 1);                     // so did Ctrl+X
}

TEST_F(Menus, OpeningAMenuClosesTheOverlays) {
    Display& w = begin();
    for (const char* name : {"m_file", "m_sat", "m_predict", "m_aos", "m_map", "m_help"}) {
        SCOPED_TRACE(name);
        w.aos_los->show();
        w.Elements->show();
        trace.clear();
        emit menu(name)->aboutToShow();
        EXPECT_EQ(trace, std::vector<std::string>{std::string(name) + "_Click"});
        if (std::string(name) != "m_aos") {  // the listings' own opening closes them there
            EXPECT_FALSE(w.aos_los->isVisibleTo(&w));
            EXPECT_FALSE(w.Elements->isVisibleTo(&w));
        }
    }
    for (const char* name : {"m_eph", "m_all"}) {
        trace.clear();
        emit menu(name)->aboutToShow();
        EXPECT_EQ(trace, std::vector<std::string>{std::string(name) + "_Click"});
    }
    trace.clear();
    for (const char* name : {"m_month", "m_ext", "m_selected", "m_time", "m_t"})
        emit menu(name)->aboutToShow();
    EXPECT_TRUE(trace.empty());
}

TEST_F(Menus, ViewringsMarkFollowsTheCirclesWhenTheMapMenuOpens) {
    Display& w = begin();
    ASSERT_EQ(w.engine.mapopts.showcover, 1);
    w.m_hide->trigger();  // circles off
    EXPECT_EQ(w.engine.mapopts.showcover, 0);
    emit menu("m_map")->aboutToShow();
    EXPECT_FALSE(w.m_hide->isChecked());
    w.m_hide->trigger();
    emit menu("m_map")->aboutToShow();
    EXPECT_TRUE(w.m_hide->isChecked());
}

TEST_F(Menus, CloseThisMenuChangesNothing) {
    Display& w = begin();
    showlist();
    auto& mo = w.engine.mapopts;
    auto& mc = w.engine.mapclock;
    auto before = std::make_tuple(mo.showsun, mo.showmoon, mo.showcover, mo.trackorbits, mo.alerton,
                                  mo.runmode, mo.drawn, mo.printwhat, mc.clockhour, mc.clockmin);
    item("m_q")->trigger();
    EXPECT_EQ(before, std::make_tuple(mo.showsun, mo.showmoon, mo.showcover, mo.trackorbits,
                                      mo.alerton, mo.runmode, mo.drawn, mo.printwhat,
                                      mc.clockhour, mc.clockmin));
    EXPECT_TRUE(w.aos_los->isVisibleTo(&w));
    EXPECT_TRUE(w.m_print->isEnabled());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(Menus, AlertsToggledTwiceComeBackWithTheirMark) {
    for (int16_t stored : {1, 0, 2}) {
        SCOPED_TRACE(stored);
        Display& w = begin();
        w.engine.mapopts.alerton = stored;
        w.m_alert->setChecked(stored != 0);
        w.m_alert->trigger();
        EXPECT_EQ(w.engine.mapopts.alerton, 1 - stored);
        EXPECT_EQ(w.m_alert->isChecked(), stored != 1);  // -1 from a stored 2 shows checked
        w.m_alert->trigger();
        EXPECT_EQ(w.engine.mapopts.alerton, stored);
        EXPECT_EQ(w.m_alert->isChecked(), stored != 0);
    }
}

// From real time: F gives forward, again fast forward, again forward; B likewise
// backward and fast backward; R back to real time.
TEST_F(Menus, FAndBToggleTheRunModes) {
    Display& w = begin();
    auto& mo = w.engine.mapopts;
    ASSERT_EQ(mo.runmode, 2);
    for (int16_t expected : {3, 4, 3}) {
        type('F');
        EXPECT_EQ(mo.runmode, expected);
        EXPECT_TRUE(w.onoff[expected]->isChecked());
    }
    type('f');
    EXPECT_EQ(mo.runmode, 4);
    for (int16_t expected : {1, 0, 1}) {
        type('b');
        EXPECT_EQ(mo.runmode, expected);
        EXPECT_TRUE(w.onoff[expected]->isChecked());
    }
    type('r');
    EXPECT_EQ(mo.runmode, 2);
    EXPECT_TRUE(w.onoff[2]->isChecked());
    EXPECT_EQ(mo.drawn, 0);
}

TEST_F(Menus, MapKeysReachTheirCommandsAndOthersDoNothing) {
    using T = std::vector<std::string>;
    const std::pair<char, T> keys[] = {
        {'1', {"QuickSat_Click(0)"}}, {'5', {"QuickSat_Click(4)"}}, {'8', {"QuickSat_Click(7)"}},
        {',', {"getaos_Click(0)"}},   {'<', {"getaos_Click(0)"}},   {'.', {"getaos_Click(1)"}},
        {'>', {"getaos_Click(1)"}},   {'H', {"spin1_UpClick(3)"}},  {'h', {"spin1_DownClick(3)"}},
        {'O', {"spin1_UpClick(5)"}},  {'o', {"spin1_DownClick(5)"}}, {'R', {"Reset_Click"}},
        {'r', {"Reset_Click"}},       {'F', {"OnOff_Click(3)"}},    {'b', {"OnOff_Click(1)"}},
        {'9', {}}, {'0', {}}, {'a', {}}, {'d', {}}, {'x', {}}, {' ', {}}, {'-', {}},
    };
    Display& w = begin();
    for (const auto& [key, expected] : keys) {
        SCOPED_TRACE(key);
        w.Reset_Click();
        trace.clear();
        type(QChar(key));
        EXPECT_EQ(trace, expected);
    }
    // "9" and "0" leave the clock, the run mode, the overlays and Print as they were.
    showlist();
    auto& mc = w.engine.mapclock;
    int minutes = mc.clockhour * 60 + mc.clockmin;
    type('9');
    type('0');
    EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, minutes);
    EXPECT_EQ(w.engine.mapopts.runmode, 2);
    EXPECT_TRUE(w.aos_los->isVisibleTo(&w));
    EXPECT_TRUE(w.m_print->isEnabled());
}

TEST_F(Menus, EscAndAMouseButtonOnTheMapCloseTheListAndDisablePrint) {
    begin();
    showlist();
    type(QChar(27), Qt::Key_Escape);
    expectlistclosed();
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        showlist();
        d->Ephem->show();
        click(b, QPointF(600, 20));
        expectlistclosed();
        EXPECT_FALSE(d->Ephem->isVisibleTo(d.get()));
    }
}

TEST_F(Menus, ShortcutListHasItsBlankLineAndFinalLineFeed) {
    Display& w = begin();
    w.m_keybd_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(shown[0].title, "KEYBOARD SHORTCUTS");
    QStringList lines = shown[0].text.split('\n');
    ASSERT_EQ(lines.size(), 23);  // 21 lines, the blank one, and nothing after the last line feed
    EXPECT_EQ(lines[0], ">         - advance to next A.O.S. for selected satellite");
    EXPECT_EQ(lines[9], "h        - Decrement time by 1 hour");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "f2       - Toggle SUN on/off");
    EXPECT_EQ(lines[16], "Esc    - Close pass-list window");
    EXPECT_EQ(lines[21], "Delete - Hide all satellite tracks");
    EXPECT_EQ(lines[22], "");
}

TEST_F(Menus, VersionBoxTitleAndSeparators) {
    Display& w = begin();
    item("m_about")->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(shown[0].title, "V I E W R I N G");
    QStringList parts = shown[0].text.split("\n\n\r");
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], w.apptitle);
    EXPECT_EQ(parts[1], "Satellite Tracking Program");
    EXPECT_TRUE(parts[3].startsWith("https://"));
}

// The help viewer stands beside the map without blocking it: the start directory's
// "viewring.html" when there is one, else the built-in help.
TEST_F(Menus, HelpViewerShowsTheStartDirectoryFileOrTheBuiltInOne) {
    Display& w = begin();
    item("m_hlp")->trigger();
    ASSERT_TRUE(w.helpwindow);
    auto* text = w.helpwindow->findChild<QTextBrowser*>("helptext");
    ASSERT_TRUE(text);
    EXPECT_TRUE(w.helpwindow->isVisible());
    EXPECT_EQ(w.helpwindow->windowModality(), Qt::NonModal);
    EXPECT_EQ(w.helpwindow->parentWidget(), &w);
    EXPECT_EQ(text->source(), QUrl("qrc:/viewring.html"));
    EXPECT_TRUE(text->toPlainText().contains("Keys on the map"));
    EXPECT_TRUE(shown.empty());

    put("viewring.html", "<html><body><h1>Station help</h1></body></html>");
    QWidget* first = w.helpwindow;
    w.m_hlp_Click();
    EXPECT_EQ(w.helpwindow.data(), first);  // one viewer, shown again
    EXPECT_EQ(text->source().toLocalFile(), QDir(w.appdir).absoluteFilePath("viewring.html"));
    EXPECT_EQ(text->toPlainText(), "Station help");
}

// What the help viewer's page holds for a picture, by its name on the page, and the
// picture itself.
QVariant helpresource(QTextBrowser* text, const QString& name) {
    return text->document()->resource(QTextDocument::ImageResource, QUrl(name));
}
QImage helppicture(QTextBrowser* text, const QString& name) {
    QVariant v = helpresource(text, name);
    return v.userType() == QMetaType::QPixmap ? v.value<QPixmap>().toImage() : v.value<QImage>();
}
// The key Qt knows that picture's pixels by: one key for one picture under many names,
// where each copy of a picture has a key of its own.
qint64 helppicturekey(QTextBrowser* text, const QString& name) {
    QVariant v = helpresource(text, name);
    return v.userType() == QMetaType::QPixmap ? v.value<QPixmap>().cacheKey() : v.value<QImage>().cacheKey();
}

// Whether a picture is the help's empty one: pixels, every one of them transparent.
bool emptypicture(const QImage& picture) {
    if (picture.isNull()) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0) return false;
    return true;
}

// The help reads only the built-in help and regular files within the readers' size limit.
// Pictures and a style sheet that name a FIFO or, through a link, the zero device show as
// empty pictures beside a good one, and F1 shows the page at once; a page that is itself
// such a file gives way to the built-in page.
TEST_F(Menus, HelpReadsNoFifoAndNoDevice) {
    Display& w = beginshown();
    QImage good(7, 5, QImage::Format_RGB32);
    good.fill(qRgb(200, 30, 40));
    ASSERT_TRUE(good.save("good.png"));
    ASSERT_EQ(::mkfifo("fifo.png", 0600), 0);
    ASSERT_EQ(::mkfifo("fifo.css", 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero.png"), 0);
    put("viewring.html",
        "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"fifo.css\"></head><body>"
        "<h1>Station help</h1><img src=\"fifo.png\"><img src=\"zero.png\"><img src=\"good.png\">"
        "</body></html>");
    auto* text = [&]() -> QTextBrowser* {
        Watchdog dog("the help viewer");
        QTest::keyClick(&w, Qt::Key_F1);
        if (!w.helpwindow) return nullptr;
        w.helpwindow->grab();  // the pictures load as the page is laid out and painted
        return w.helpwindow->findChild<QTextBrowser*>("helptext");
    }();
    ASSERT_TRUE(text);
    EXPECT_TRUE(w.helpwindow->isVisible());
    EXPECT_TRUE(text->toPlainText().startsWith("Station help"));
    EXPECT_EQ(helppicture(text, "good.png"), good);
    for (const char* name : {"fifo.png", "zero.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(emptypicture(helppicture(text, name)));
    }

    const struct {
        const char* what;
        std::function<void()> make;
    } pages[] = {
        {"a FIFO", [] { ::mkfifo("viewring.html", 0600); }},
        {"a link to a FIFO", [] { ::symlink("fifo.png", "viewring.html"); }},
        {"a link to the zero device", [] { ::symlink("/dev/zero", "viewring.html"); }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.what);
        QFile::remove("viewring.html");
        page.make();
        Watchdog dog("the help viewer");
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(text->source(), QUrl("qrc:/viewring.html"));
        EXPECT_TRUE(text->toPlainText().contains("Keys on the map"));
    }
}

// A page that names one picture under many names (queries, a fragment, dot segments)
// reads and decodes it once: every name shows the same picture, none a copy of its own.
TEST_F(Menus, HelpReadsAPictureNamedManyTimesOnce) {
    beginshown();
    QImage picture(1024, 1024, QImage::Format_RGB32);  // 3 MB as a file
    picture.fill(qRgb(20, 120, 220));
    ASSERT_TRUE(picture.save("big.bmp"));
    QStringList names = {"big.bmp", "./big.bmp", "sub/../big.bmp", "big.bmp#top"};
    for (int i = 0; i < 40; ++i) names << QString("big.bmp?%1").arg(i);
    std::string page = "<html><body>";
    for (const QString& name : names) page += "<img src=\"" + name.toStdString() + "\">";
    put("viewring.html", page + "</body></html>");
    QTextBrowser* text = pressf1();
    ASSERT_TRUE(text);
    const qint64 key = helppicturekey(text, names[0]);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(helppicture(text, name), picture);
        EXPECT_EQ(helppicturekey(text, name), key);
    }
}

// One page reads at most the readers' limit of files, the page included, and decodes at
// most 64 MB of pictures, counted at four bytes a pixel; the pictures past either bound
// show empty, in the page's order. Every page loaded starts afresh, whatever the pages
// before it read: F1 again on the page rewritten to name the pictures the other way
// round, a link followed to a page that names them in the first order, and the step
// back (Alt+Left) to the rewritten page.
TEST_F(Menus, HelpPageStopsAtOneBoundAndEachPageStartsAfresh) {
    const struct {
        const char* what;
        const char* suffix;
        QImage::Format format;
        int side;   // of the square pictures, in pixels
        int files;  // the page names, each once
        int shown;  // the first ones on the page, which fit
    } cases[] = {
        // Files of 3 MB: five of them and the page fit in 16 MB.
        {"large files", "bmp", QImage::Format_RGB32, 1024, 8, 5},
        // Files of a few kilobytes that hold 16 MB each decoded: four fit in 64 MB.
        {"large pictures in small files", "png", QImage::Format_Indexed8, 2000, 7, 4},
    };
    Display& w = beginshown();
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<QString, QRgb>> pictures;  // file and colour, in the first order
        for (int i = 0; i < c.files; ++i) {
            const QString file = QString("pic%1.%2").arg(made++).arg(c.suffix);
            const QRgb colour = qRgb(10 * i, 255 - 10 * i, 100);
            pictures.emplace_back(file, colour);
            QImage picture(c.side, c.side, c.format);
            if (c.format == QImage::Format_Indexed8) picture.setColorTable({colour});
            picture.fill(c.format == QImage::Format_Indexed8 ? 0u : colour);
            ASSERT_TRUE(picture.save(file));
        }
        auto reversed = pictures;
        std::reverse(reversed.begin(), reversed.end());
        auto page = [&](const char* link, const std::vector<std::pair<QString, QRgb>>& order,
                        const char* query) {
            std::string html = std::string("<html><body><p><a href=\"") + link +
                               "\">Go to the other page</a></p>";
            for (const auto& [file, colour] : order)
                html += "<img src=\"" + file.toStdString() + query + "\">";
            return html + "</body></html>";
        };
        // Which of the pictures the page shows, in its order, each as it was made; the
        // others must be empty.
        auto shown = [&](QTextBrowser* text, const std::vector<std::pair<QString, QRgb>>& order,
                         const char* query) {
            std::vector<bool> seen;
            for (const auto& [file, colour] : order) {
                const QImage picture = helppicture(text, file + query);
                seen.push_back(!emptypicture(picture));
                if (seen.back()) {
                    EXPECT_EQ(picture.size(), QSize(c.side, c.side)) << file.toStdString();
                    EXPECT_EQ(picture.pixel(c.side / 2, c.side / 2), colour) << file.toStdString();
                }
            }
            return seen;
        };
        std::vector<bool> expected(size_t(c.files), false);
        std::fill_n(expected.begin(), c.shown, true);

        put("viewring.html", page("other.html", pictures, ""));
        put("other.html", page("viewring.html", pictures, "?other"));
        QTextBrowser* text = pressf1();
        ASSERT_TRUE(text);
        EXPECT_EQ(shown(text, pictures, ""), expected) << "at F1";
        put("viewring.html", page("other.html", reversed, ""));
        ASSERT_EQ(pressf1(), text);
        EXPECT_EQ(shown(text, reversed, ""), expected) << "at F1 again";
        clicklink(text, "Go to the other page");
        EXPECT_EQ(text->source().fileName(), "other.html");
        EXPECT_EQ(shown(text, pictures, "?other"), expected) << "on the page a link leads to";
        QTest::keyClick(text, Qt::Key_Left, Qt::AltModifier);
        w.helpwindow->grab();
        EXPECT_EQ(text->source().fileName(), "viewring.html");
        EXPECT_EQ(shown(text, reversed, ""), expected) << "back on the first page";
    }
}

// A small picture the page asks to be drawn at a huge width and height opens at once and
// costs no memory: the viewer scales it as it draws what is in view, and holds it at its
// own size.
TEST_F(Menus, HelpDrawsAPictureAtAHugeSizeQuicklyAndSmall) {
    beginshown();
    QImage small(7, 5, QImage::Format_RGB32);
    small.fill(qRgb(200, 30, 40));
    ASSERT_TRUE(small.save("small.png"));
    for (const char* size : {"width=100000 height=100000", "width=100000",
                             "width=1000000000 height=1000000000"}) {
        SCOPED_TRACE(size);
        put("viewring.html", std::string("<html><body><p>Above</p><img src=\"small.png\" ") + size +
                                 "><p>Below</p></body></html>");
        const long before = residentbytes();
        auto* text = [&]() -> QTextBrowser* {
            Watchdog dog("the help viewer");
            QTextBrowser* t = pressf1();
            if (!t) return nullptr;
            for (QScrollBar* bar : {t->horizontalScrollBar(), t->verticalScrollBar()})
                bar->setValue(bar->maximum() / 2);
            d->helpwindow->grab();  // the middle of the picture drawn
            return t;
        }();
        ASSERT_TRUE(text);
        EXPECT_EQ(helppicture(text, "small.png"), small);
        EXPECT_LT(residentbytes() - before, 64L << 20);
    }
}

// The alert sounds: the start directory's file, else the built-in copy, else silence.
TEST_F(Menus, SoundsComeFromTheStartDirectoryThenTheBuiltInCopies) {
    begin();
    EXPECT_EQ(soundsource("alert.wav"), QUrl("qrc:/alert.wav"));
    EXPECT_EQ(soundsource("fin.wav"), QUrl("qrc:/fin.wav"));
    EXPECT_TRUE(soundsource("other.wav").isEmpty());
    EXPECT_TRUE(soundsource("").isEmpty());
    put("alert.wav", "RIFF");
    EXPECT_EQ(soundsource("alert.wav"), QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("alert.wav")));
    // A file beyond the readers' size limit, a FIFO or a device in a sound file's place
    // is no sound file: the built-in sound plays, and the sound system neither reads a
    // file into memory without bound nor waits on the FIFO.
    QFile big("alert.wav");
    ASSERT_TRUE(big.resize(qint64(kMaxReadBytes) + 1));
    EXPECT_EQ(soundsource("alert.wav"), QUrl("qrc:/alert.wav"));
    QFile::remove("alert.wav");
    ASSERT_EQ(mkfifo("alert.wav", 0600), 0);
    EXPECT_EQ(soundsource("alert.wav"), QUrl("qrc:/alert.wav"));
    ASSERT_TRUE(QFile::link("/dev/zero", "fin.wav"));
    EXPECT_EQ(soundsource("fin.wav"), QUrl("qrc:/fin.wav"));
}

}  // namespace
}  // namespace viewring
