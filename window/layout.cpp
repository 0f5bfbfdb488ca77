// The main window's layout: its controls from the layout table and its menu bar from
// the menu table, each control and item under its name.
#include "display.h"

#include <QButtonGroup>
#include <QFrame>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace viewring {

namespace {

// The kind of a table row decides the widget class, its font, its colours and whether it starts
// hidden. Every kind except Map may appear with a count, and every element of an array gets the
// same treatment.
enum class Kind {
    Caption,        // a plain label
    Heading,        // a readout's heading
    Readout,        // a readout value
    Field,          // a time-bar value, sunken
    Clickable,      // a time-bar caption that takes clicks
    SatButton,      // a satellite button: a raised label
    PictureButton,  // a 19 x 19 picture button
    RunButton,      // a run-mode picture option button
    Button,         // a command button
    Spinner,
    // A MapView is given its width and height when it is made, and again through setGeometry like
    // every other control.
    Map,
    YellowList,     // list on pale yellow, blue bold text
    GreyList,       // list on the button face, blue bold text
    SmallList,      // list on the button face, small bold text
    Frame,          // an overlay panel
};

// One control or one control array: count elements, each dx, dy twips from the one
// before; captions, tooltips and pictures separated by "|" per element. A tooltip
// without "|" is the tooltip of every element.
struct Place {
    Kind kind;
    const char* name;
    int count;  // 0: a single control without an index
    // Element i stands at (left + i * dx, top + i * dy) with the same width and height. For
    // example, Ep's five fields step 840 across, so their left edges are 3420, 4260, 5100, 5940
    // and 6780.
    int left, top, width, height, dx, dy;
    // Element i takes part i of each list. A missing part gives an empty text, so "" leaves every
    // element without a caption or picture.
    const char* captions;
    const char* tips;
    const char* pictures;
};

// The main window's client area, twips. The map's top-left corner lies at (2400, 660);
// the satellite buttons stand in a column at its left, the readouts under them, the
// time bar in the strip above the map. Overlays come last so that they lie on top.
const Place controls[] = {
    {Kind::Caption, "Label2", 0, 60, 150, 2235, 360, 0, 0, "", "", ""},
    {Kind::Clickable, "Epoch_n", 6, 3420, 60, 750, 240, 840, 0,
     "Year|Month|Day|Hour|Minute|Orbit", "|||||Advances satellite by \xc2\xb1" "1 orbit", ""},
    {Kind::Clickable, "Epoch_n_6", 0, 2400, 60, 900, 240, 0, 0, "UT/GMT",
     "Toggles TimeBar between Local Time and U.T.", ""},
    {Kind::Caption, "Label1", 0, 2400, 300, 900, 300, 0, 0, "", "", ""},
    {Kind::Field, "Ep", 5, 3420, 300, 540, 300, 840, 0, "", "", ""},
    {Kind::Spinner, "spin1", 5, 3960, 300, 210, 300, 840, 0, "", "", ""},
    {Kind::Spinner, "spin1_5", 0, 7890, 300, 210, 300, 0, 0, "", "", ""},  // under "Orbit"
    {Kind::PictureButton, "getaos", 2, 8880, 285, 330, 330, 360, 0, "|<|>|",
     "Moves back to previous AOS|Advances to next AOS", ":/prevaos.png|:/nextaos.png"},
    {Kind::Button, "reset", 0, 9720, 255, 1260, 390, 0, 0, "Reset Time",
     "Click here to reset the map to PC time", ""},
    {Kind::RunButton, "onoff", 5, 11220, 285, 330, 330, 360, 0, "<<|<|o|>|>>", "",
     ":/fastback.png|:/back.png|:/realtime.png|:/forward.png|:/fastfwd.png"},
    {Kind::SatButton, "QuickSat", 13, 60, 660, 2235, 420, 0, 420,
     "-o-|-o-|-o-|-o-|-o-|-o-|-o-|-o-|-o-|-o-|-o-|-o-|Show all Satellites",
     "Toggles viewring on/off", ""},
    {Kind::Heading, "heading", 8, 60, 6180, 2235, 180, 0, 405,
     "Satellite|Orbit No|NORAD|Latitude|Longitude|Elevation|Azimuth|Range", "", ""},
    {Kind::Readout, "Labelx", 8, 60, 6360, 2235, 210, 0, 405, "", "", ""},
    {Kind::Map, "Map", 0, 2400, 660, 12750, 8730, 0, 0, "", "", ""},
    {Kind::Frame, "Elements", 0, 2640, 660, 4800, 4800, 0, 0, "", "", ""},
    {Kind::SmallList, "aos_los2", 0, 3000, 660, 5775, 3735, 0, 0, "", "", ""},
    {Kind::YellowList, "aos_los", 0, 3840, 660, 4215, 2730, 0, 0, "", "", ""},
    {Kind::Frame, "Ephem", 0, 2640, 600, 6720, 5760, 0, 0, "", "", ""},
    {Kind::YellowList, "KepList", 0, 2400, 660, 2295, 6000, 0, 0, "",
     "Click Satellite once then double-click a button to install", ""},
    {Kind::GreyList, "deltlist", 0, 2400, 660, 2295, 6000, 0, 0, "",
     "Click Satellite once then double-click a button to install", ""},
    {Kind::Frame, "DialogFrame", 0, 0, 0, 5175, 2815, 0, 0, "", "", ""},
};
// The client area's fixed size is in twips, like the table. The map's right edge, 2400 + 12750 =
// 15150, and its bottom edge, 660 + 8730 = 9390, leave a 60-twip strip to the right of and below
// it.
constexpr int clientwidth = 15210, clientheight = 9450;

// QString::split keeps empty parts, so in "a||b" part 1 is "" and part 3 is "". An index past the
// last part also gives an empty string rather than failing.
QString part(const char* list, int i) {
    QStringList parts = QString::fromUtf8(list).split('|');
    return i < parts.size() ? parts[i] : QString();
}

// The menu bar, in order: depth 0 stands on the bar, 1 in its menu, 2 in a submenu. A
// row followed by deeper rows is a menu; "-" is a separator; index >= 0 makes the row
// an element of an item array.
struct MenuRow {
    int depth;
    const char* name;
    // A negative index makes a single item named by name alone. Zero or more names the item
    // name_index, the form that the job guard's refused() recognises.
    int index;
    const char* caption;
    // The shortcut in QKeySequence text form; an empty string sets none.
    const char* keys;
};

// The rows must stand in menu order. buildmenus tells a menu from an item only by whether the next
// row is deeper, and files each row under the last menu opened one level up. The closing next_aos
// row has an empty caption and nothing below it, so it becomes a bar action.
const MenuRow menutree[] = {
    {0, "m_file", -1, "&File", ""},
    {1, "m_default", -1, "Set &Defaults", "Ctrl+D"},
    {1, "m_b2", -1, "-", ""},
    {1, "m_swmap", -1, "Switch &Maps", "Ctrl+M"},
    {1, "m_b1", -1, "-", ""},
    {1, "m_loadf", -1, "&Load 2-line file", "Ctrl+W"},
    {1, "m_save", -1, "&Save default Element set", "Ctrl+S"},
    {1, "m_b3", -1, "-", ""},
    {1, "m_exit", -1, "E&xit", "Ctrl+X"},
    {0, "m_sat", -1, "&Satellite", ""},
    {1, "m_addsat", -1, "&Add Satellite", "Ctrl+A"},
    {1, "m_remove", -1, "&Remove Satellite", "Ctrl+E"},
    {0, "m_predict", -1, "&Predictions", ""},
    {1, "m_eph", -1, "&Day's Ephemeris", ""},
    {2, "m_2", 0, "Today (&remaining)", "Ctrl+R"},
    {2, "m_2", 1, "Today (&complete)", "Ctrl+C"},
    {2, "m_2", 2, "&Yesterday", "Ctrl+Y"},
    {2, "m_2", 3, "&Tomorrow", "Ctrl+T"},
    {1, "m_month", -1, "&Monthly Lists", ""},
    {2, "m_5", 0, "&Screen", ""},
    {2, "m_5", 1, "&Printer", "Ctrl+P"},
    {2, "m_5", 2, "Save to &File", "Ctrl+F"},
    {1, "m_ext", -1, "Extended Printout", ""},
    {2, "m_sevenday", 0, "7-day listing to printer", ""},
    {2, "m_sevenday", 1, "14-day listing to printer", ""},
    {2, "m_sevenday", 2, "-", ""},
    {2, "m_sevenday", 3, "7-day listing to file", ""},
    {2, "m_sevenday", 4, "14-day listing to file", ""},
    {0, "m_aos", -1, "&AOS/LOS", ""},
    {1, "m_selected", -1, "&Selected Satellite", ""},
    {2, "m_1", 0, "&Yesterday", "F5"},
    {2, "m_1", 1, "&Today", "F6"},
    {2, "m_1", 2, "T&omorrow", "F7"},
    {2, "m_1", 3, "Time-bar &Date", "F8"},
    {1, "b2", -1, "-", ""},
    {1, "m_all", -1, "&All selected satellites", ""},
    {2, "m_3", 0, "&Yesterday", "Ctrl+F5"},
    {2, "m_3", 1, "&Today", "Ctrl+F6"},
    {2, "m_3", 2, "T&omorrow", "Ctrl+F7"},
    {2, "m_3", 3, "Time-bar &Date", "Ctrl+F8"},
    {1, "b3", -1, "-", ""},
    {1, "m_time", -1, "List by &Time", ""},
    {2, "m_4", 0, "&Yesterday", "Shift+F5"},
    {2, "m_4", 1, "&Today", "Shift+F6"},
    {2, "m_4", 2, "T&omorrow", "Shift+F7"},
    {2, "m_4", 3, "Time-bar &Date", "Shift+F8"},
    {1, "b4", -1, "-", ""},
    {1, "m_alert", -1, "A&udio Alerts", ""},
    {0, "m_showkeps", -1, "Show &Keplers", ""},
    {0, "m_map", -1, "&Map", ""},
    {1, "m_sun", -1, "Display &Sun", "F2"},
    {1, "m_moon", -1, "Display &Moon", "F3"},
    {1, "m_hide", -1, "&Viewrings", "F12"},
    {1, "m_t", -1, "&Ground-tracks", ""},
    {2, "m_orbit", 0, "no tracks", "Del"},
    {2, "m_orbit", 1, "1 orbit", "Ctrl+F1"},
    {2, "m_orbit", 2, "2 orbits", "Ctrl+F2"},
    {2, "m_orbit", 3, "3 orbits", "Ctrl+F3"},
    {2, "m_orbit", 4, "24 hours", "Ctrl+F4"},
    {1, "m_q", -1, "&Close this menu", ""},
    {0, "m_print", -1, "P&rint", ""},
    {0, "m_help", -1, "&Help        ", ""},
    {1, "m_hlp", -1, "Helpfile", "F1"},
    {1, "m_about", -1, "&Version details", "Ctrl+V"},
    {1, "m_keybd", -1, "Key&board Shortcuts", "Ctrl+K"},
    {0, "next_aos", -1, "", ""},
};

// For example, indexed("m_2", 3) gives "m_2_3", while a negative index keeps the plain name. The
// controls and menus are both named through this, and both are later found again through it.
QString indexed(const char* name, int index) {
    return index < 0 ? QString(name) : QString("%1_%2").arg(name).arg(index);
}

}  // namespace

// Makes every control of the table on one fixed-size central widget, then finds each again by
// object name to fill the window's member pointers. The names given in the loop must therefore
// match those looked up after it.
void Display::buildcontrols() {
    auto* client = new QWidget(this);
    client->setFixedSize(tw(clientwidth), tw(clientheight));
    setCentralWidget(client);
    // The five run-mode buttons share this group with ids 0 to 4. Since QButtonGroup is exclusive
    // by default, checking one unchecks the others.
    auto* runmodes = new QButtonGroup(this);

    for (const Place& p : controls) {
        // A count of 0 still makes one control, named without an index.
        for (int i = 0; i < std::max(p.count, 1); ++i) {
            QWidget* w = nullptr;
            QString caption = part(p.captions, i);
            switch (p.kind) {
            case Kind::Caption:
            case Kind::Heading:
            case Kind::Readout:
            case Kind::Field: {
                bool readout = p.kind == Kind::Readout;
                // Readouts use FitLabel and the other label kinds use a plain QLabel. Readouts get
                // 9 points and fields 8 points with the third argument true, while headings and
                // captions get 8 points with it false.
                QLabel* l = readout ? new FitLabel(caption, client) : new QLabel(caption, client);
                l->setFont(face("DejaVu Sans", readout ? 9 : 8, readout || p.kind == Kind::Field));
                if (p.kind == Kind::Field) {
                    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                    l->setAlignment(Qt::AlignCenter);
                    setcolour(l, QPalette::Window, QColor(255, 255, 255));
                }
                // A Caption's font replaces the one just set: 9 points with the third argument
                // true, and centred.
                if (p.kind == Kind::Caption) {
                    l->setFont(face("DejaVu Sans", 9, true));
                    l->setAlignment(Qt::AlignCenter);
                }
                if (readout) setcolour(l, QPalette::WindowText, QColor(0, 0, 128));
                w = l;
                break;
            }
            case Kind::Clickable:
            case Kind::SatButton: {
                auto* l = new ClickLabel(caption, client);
                l->setAlignment(Qt::AlignCenter);
                if (p.kind == Kind::SatButton) {
                    l->setFont(face("Liberation Sans", 12, false));
                    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
                    l->setLineWidth(2);
                } else {
                    l->setFont(face("DejaVu Sans", 8, false));
                }
                w = l;
                break;
            }
            case Kind::PictureButton:
            case Kind::RunButton: {
                auto* b = new QToolButton(client);
                b->setText(caption);
                // Each button takes picture i of the list. An empty part gives an icon with no
                // picture.
                b->setIcon(QIcon(part(p.pictures, i)));
                b->setIconSize(QSize(19, 19));
                b->setFocusPolicy(Qt::NoFocus);
                if (p.kind == Kind::RunButton) {
                    b->setCheckable(true);
                    // The button's id in the group is its index, 0 to 4, the same index its
                    // clicked handler passes to OnOff_Click.
                    runmodes->addButton(b, i);
                }
                w = b;
                break;
            }
            case Kind::Button:
                w = new QPushButton(caption, client);
                w->setFocusPolicy(Qt::NoFocus);
                break;
            case Kind::Spinner:
                w = new UpDown(client);
                break;
            case Kind::Map:
                w = new MapView(tw(p.width), tw(p.height), client);
                break;
            case Kind::YellowList:
            case Kind::GreyList:
            case Kind::SmallList: {
                auto* l = new QListWidget(client);
                // SmallList text is 8.25 points and the other lists 12 points. Only YellowList and
                // GreyList get blue text; SmallList keeps the default text colour.
                l->setFont(face("DejaVu Sans", p.kind == Kind::SmallList ? 8.25 : 12, true));
                // GreyList and SmallList take their base colour from the list's own button-face
                // colour, so they match the theme in use.
                setcolour(l, QPalette::Base, p.kind == Kind::YellowList
                                                 ? QColor(255, 255, 0xE0)
                                                 : l->palette().color(QPalette::Button));
                if (p.kind != Kind::SmallList) setcolour(l, QPalette::Text, QColor(0, 0, 255));
                // Lists and frames start hidden and are shown only when needed.
                l->hide();
                w = l;
                break;
            }
            case Kind::Frame: {
                auto* f = new QFrame(client);
                f->setFrameStyle(QFrame::Panel | QFrame::Raised);
                f->setAutoFillBackground(true);
                f->hide();
                w = f;
                break;
            }
            }
            // Single controls keep their plain name and array elements get name_i. The rows
            // "Epoch_n_6" and "spin1_5" are single controls whose plain names extend the Epoch_n
            // and spin1 arrays to seven and six elements, and the look-ups below count on that.
            w->setObjectName(indexed(p.name, p.count ? i : -1));
            // For example, QuickSat element 12 lands at top 660 + 12 * 420 = 5700. Its 420-twip
            // height ends at 6120, just above the headings at 6180.
            w->setGeometry(tw(p.left + i * p.dx), tw(p.top + i * p.dy), tw(p.width), tw(p.height));
            // A tip list containing "|" gives each element its own part. One without "|" is shared
            // by all, so every satellite button gets "Toggles viewring on/off". An empty tip is
            // not set.
            QString tip = QString(p.tips).contains('|') ? part(p.tips, i) : QString(p.tips);
            if (!tip.isEmpty()) w->setToolTip(tip);
        }
    }

    // findChild searches all descendants and returns the first match, so each name must be unique
    // under client. qobject_cast gives null when the widget found is of another class.
    auto find = [&](const QString& name) { return client->findChild<QWidget*>(name); };
    Map = qobject_cast<MapView*>(find("Map"));
    Map->canvas.Font = face("Liberation Sans", 8.25, true);
    // These counts must equal the table's: 13 satellite buttons, 8 readouts, 5 fields, 7 time-bar
    // captions (6 plus Epoch_n_6), 6 spinners (5 plus spin1_5), 5 run buttons and 2 AOS buttons.
    for (int i = 0; i < 13; ++i) QuickSat[i] = qobject_cast<ClickLabel*>(find(indexed("QuickSat", i)));
    for (int i = 0; i < 8; ++i) Labelx[i] = qobject_cast<QLabel*>(find(indexed("Labelx", i)));
    for (int i = 0; i < 5; ++i) Ep[i] = qobject_cast<QLabel*>(find(indexed("Ep", i)));
    for (int i = 0; i < 7; ++i) Epoch_n[i] = qobject_cast<ClickLabel*>(find(indexed("Epoch_n", i)));
    for (int i = 0; i < 6; ++i) spin1[i] = qobject_cast<UpDown*>(find(indexed("spin1", i)));
    for (int i = 0; i < 5; ++i) onoff[i] = qobject_cast<QToolButton*>(find(indexed("onoff", i)));
    for (int i = 0; i < 2; ++i) getaos[i] = qobject_cast<QToolButton*>(find(indexed("getaos", i)));
    Label1 = qobject_cast<QLabel*>(find("Label1"));
    Label2 = qobject_cast<QLabel*>(find("Label2"));
    reset = qobject_cast<QPushButton*>(find("reset"));
    Elements = qobject_cast<QFrame*>(find("Elements"));
    Ephem = qobject_cast<QFrame*>(find("Ephem"));
    DialogFrame = qobject_cast<QFrame*>(find("DialogFrame"));
    aos_los = qobject_cast<QListWidget*>(find("aos_los"));
    aos_los2 = qobject_cast<QListWidget*>(find("aos_los2"));
    KepList = qobject_cast<QListWidget*>(find("KepList"));
    deltlist = qobject_cast<QListWidget*>(find("deltlist"));

    // snamex is made on the map itself, after the look-ups, with the map canvas font and yellow
    // text. It starts 12 by 14 in widget units, not twips.
    snamex = new FitLabel(Map);
    snamex->setObjectName("snamex");
    snamex->setFont(Map->canvas.Font);
    setcolour(snamex, QPalette::WindowText, QColor(255, 255, 0));
    snamex->resize(12, 14);

    // Each lambda captures its own index, so one handler serves the whole array. The index is
    // narrowed to int16_t for the handlers.
    for (int i = 0; i < 5; ++i)
        connect(onoff[i], &QToolButton::clicked, this, [this, i] { OnOff_Click(int16_t(i)); });
    // Index 6 is the UT/GMT caption, which gets the same handler as the time-bar captions.
    for (int i = 0; i < 7; ++i)
        connect(Epoch_n[i], &ClickLabel::clicked, this, [this, i] { Epoch_n_Click(int16_t(i)); });
    connect(reset, &QPushButton::clicked, this, &Display::Reset_Click);
}

// Walks menutree once. menus[d] holds the last menu opened at depth d, and a row at depth d goes
// into menus[d - 1], or onto the bar at depth 0. The array has room for three levels only.
void Display::buildmenus() {
    QMenuBar* bar = menuBar();
    QMenu* menus[3] = {nullptr, nullptr, nullptr};
    constexpr int rows = int(std::size(menutree));
    for (int r = 0; r < rows; ++r) {
        const MenuRow& m = menutree[r];
        // For example, m_eph at depth 1, followed by the depth-2 row m_2_0, becomes a submenu of
        // Predictions. m_print at depth 0, followed by m_help also at depth 0, becomes a plain
        // action on the bar.
        bool opens = r + 1 < rows && menutree[r + 1].depth > m.depth;
        QString name = indexed(m.name, m.index);
        QAction* a = nullptr;
        if (opens) {
            // The menu and its menuAction both get the row's name, so the menu-bar action scans,
            // as in the job guard, reach menus by name too.
            QMenu* menu = m.depth == 0 ? bar->addMenu(m.caption) : menus[m.depth - 1]->addMenu(m.caption);
            menu->setObjectName(name);
            menus[m.depth] = menu;
            a = menu->menuAction();
        } else if (QString(m.caption) == "-") {
            a = menus[m.depth - 1]->addSeparator();
        } else {
            a = m.depth == 0 ? bar->addAction(m.caption) : menus[m.depth - 1]->addAction(m.caption);
            if (*m.keys) a->setShortcut(QKeySequence(m.keys));
        }
        a->setObjectName(name);
    }

    // Menus made by addMenu are children of the bar or of their parent menu, and items are
    // children of their menu. findChild therefore reaches items at every depth from the bar.
    auto item = [&](const QString& name) { return bar->findChild<QAction*>(name); };
    m_sun = item("m_sun");
    m_moon = item("m_moon");
    m_hide = item("m_hide");
    m_swmap = item("m_swmap");
    m_alert = item("m_alert");
    m_print = item("m_print");
    m_exit = item("m_exit");
    next_aos = item("next_aos");
    for (int i = 0; i < 5; ++i) m_orbit[i] = item(indexed("m_orbit", i));
}

}  // namespace viewring
