// The station settings dialog: its layout table, the change handlers that write each
// edit straight into the station fields, the range checks, and Save and Cancel.
#include "defaults.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>
#include <optional>
#include <type_traits>

#include "display.h"
#include "widgets.h"

namespace viewring {

namespace {

enum class Kind { Frame, Label, Box, Option, Button };

// One control: its name (and index in its array), the frame it stands in ("" for the
// dialog itself), its position and size in twips within that, and its caption.
struct Place {
    Kind kind;
    const char* name;
    int index;  // -1: not an array element
    const char* frame;
    int left, top, width, height;
    const char* caption;
};

// Station details at the top left, the time and map options at the right, the display
// options under the details, Save and Cancel at the bottom right.
const Place controls[] = {
    {Kind::Frame, "Frame1", -1, "", 120, 120, 4560, 2400, "Station Details"},
    {Kind::Label, "Label1", -1, "Frame1", 120, 270, 4320, 240,
     "Latitude      (-80 to +80 )  [South -ve ]"},
    {Kind::Box, "d1", -1, "Frame1", 120, 510, 1455, 315, ""},
    {Kind::Label, "Label2", -1, "Frame1", 120, 930, 4320, 240,
     "Longitude  ( -180 to +180 )  [West -ve ]"},
    {Kind::Box, "d2", -1, "Frame1", 120, 1170, 1455, 315, ""},
    {Kind::Label, "Label3", -1, "Frame1", 120, 1590, 2535, 240, "Location"},
    {Kind::Box, "d3", -1, "Frame1", 120, 1830, 2535, 315, ""},
    {Kind::Label, "Label4", -1, "Frame1", 2880, 1590, 1335, 240, "Altitude (m)"},
    {Kind::Box, "d4", -1, "Frame1", 2880, 1830, 1335, 315, ""},

    {Kind::Frame, "Frame2", -1, "", 4800, 120, 2700, 840, "Min Elev"},
    {Kind::Box, "Minel", -1, "Frame2", 240, 330, 720, 315, ""},

    {Kind::Frame, "Frame3", -1, "", 4800, 1080, 2700, 1080, "Computer Clock Setting"},
    {Kind::Label, "Label5", -1, "Frame3", 240, 300, 2220, 240, "Daylight Saving"},
    {Kind::Option, "dstime", 0, "Frame3", 240, 630, 900, 300, "OFF"},
    {Kind::Option, "dstime", 1, "Frame3", 1320, 630, 900, 300, "ON"},

    {Kind::Frame, "Frame4", -1, "", 4800, 2280, 2700, 840, "Force Time Zone"},
    {Kind::Option, "force", 0, "Frame4", 120, 360, 780, 300, "&West"},
    {Kind::Option, "force", 1, "Frame4", 900, 360, 960, 300, "&Normal"},
    {Kind::Option, "force", 2, "Frame4", 1860, 360, 780, 300, "&East"},

    {Kind::Frame, "Frame5", -1, "", 120, 2640, 4560, 1080, "Satellite Display"},
    {Kind::Label, "Label6", -1, "Frame5", 120, 300, 1620, 240, "Data Tables in : "},
    {Kind::Option, "clock", 0, "Frame5", 1800, 270, 900, 300, "UT"},
    {Kind::Option, "clock", 1, "Frame5", 2760, 270, 1560, 300, "Local Time"},
    {Kind::Label, "Label7", -1, "Frame5", 120, 660, 1620, 240, "Show position as :"},
    {Kind::Option, "ico", 0, "Frame5", 1800, 630, 900, 300, "Circle"},
    {Kind::Option, "ico", 1, "Frame5", 2760, 630, 900, 300, "Icon"},

    {Kind::Frame, "Frame6", -1, "", 120, 3840, 4560, 780, "Satellite Display Options"},
    {Kind::Option, "sload", 0, "Frame6", 240, 330, 2040, 300, "Wxsats and ISS"},
    {Kind::Option, "sload", 1, "Frame6", 2400, 330, 1920, 300, "All Satellites"},

    {Kind::Frame, "Frame7", -1, "", 4800, 3240, 2700, 1380, "Tracking Map"},
    {Kind::Label, "Label8", -1, "Frame7", 240, 300, 2220, 240, "Central longitude"},
    {Kind::Option, "mposn", 0, "Frame7", 240, 660, 900, 300, "0\u00b0"},
    {Kind::Option, "mposn", 1, "Frame7", 1320, 660, 900, 300, "180\u00b0"},

    {Kind::Button, "Exit", 0, "", 4800, 4800, 1215, 375, "&Save"},
    {Kind::Button, "Exit", 1, "", 6285, 4800, 1215, 375, "&Cancel"},
};
constexpr int clientwidth = 7620, clientheight = 5340;

// The messages of rangeerr, by code.
const char* const rangemessages[] = {
    "Longitude cannot exceed -180 degrees (west)",
    "Longitude cannot exceed +180 degrees (east)",
    "Latitude cannot exceed -80 degrees (south)",
    "Latitude cannot exceed +80 degrees (north)",
    "Mnimum elevation cannot be below zero",
    "Mnimum elevation cannot be above 40\u00b0",
};

QString named(const char* name, int index) {
    return index < 0 ? QString(name) : QString("%1_%2").arg(name).arg(index);
}

std::string latin1(const QString& s) { return s.toLatin1().toStdString(); }

// The first character of a text that the station file, whose texts are Latin-1, cannot
// hold, as its code point; 0 when it can hold them all.
char32_t beyondlatin1(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (c > 0xFF) return c;
    return 0;
}

// A station text as the dialog takes it from its box, in the station file's Latin-1:
// each control character (a line end pasted with the text, a tab, an escape) becomes a
// blank, so that it can break neither a line of the station file nor the headers of the
// listings that print the text. Nothing when the box holds a character beyond Latin-1.
std::optional<std::string> stationtext(const QLineEdit* box) {
    const QString text = box->text();
    if (beyondlatin1(text)) return std::nullopt;
    return blankcontrols(latin1(text));
}

// A latitude or longitude of the station file as its box shows it: up to its first
// control character other than a tab, where the number reader stops. The box makes
// blanks of control characters, and the reader skips blanks: "5", escape, "2" reads as
// 5, but as "5 2" it would read as 52.
QString fromfile(const std::string& text) {
    const auto stop =
        std::find_if(text.begin(), text.end(), [](char c) { return c != '\t' && iscontrol(c); });
    return QString::fromLatin1(text.data(), qsizetype(stop - text.begin()));
}

// The range error of a latitude (limit 80, codes 2 and 3) or longitude (limit 180,
// codes 0 and 1), or -1 when the text is in range. The number is the one the station
// file gives back, which the next start reads, both of the text as it stands (a later
// save from anywhere writes the field so) and of the text as Save stores it, its first
// comma a point. A text that reads as no finite number is out of range.
int16_t rangecode(const std::string& text, double limit, int16_t below) {
    for (const std::string& stored : {text, Defaults::commapt(text)}) {
        const double v = leadnum(Engine::storedtext(stored));
        if (v < -limit) return below;
        if (v > limit) return int16_t(below + 1);
    }
    return -1;
}

// True when the text begins (blanks ignored) with a decimal number: an optional sign,
// then digits with at most one point among them.
bool holdsnumber(const QString& text) {
    QString t = text;
    t.remove(' ').remove('\t');
    int i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && t[i].isDigit() && t[i].unicode() < 128;
}

// Chooses the button of a stored value; a value without a button chooses none and
// stays stored until the user chooses one. Choosing a button runs its click handler,
// which stores the value again.
template <size_t N>
void choose(std::array<QRadioButton*, N>& group, int value, void (Defaults::*click)(int16_t),
            Defaults& dialog) {
    if (value < 0 || value >= int(N)) return;
    group[size_t(value)]->setChecked(true);
    (dialog.*click)(int16_t(value));
}

}  // namespace

Defaults::Defaults(Display& main) : QDialog(&main), main_(main) {
    setObjectName("Defaults");
    setWindowTitle("Observer's Location");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(face("DejaVu Sans", 8, false));
    setFixedSize(tw(clientwidth), tw(clientheight));

    std::map<QString, QButtonGroup*> groups;
    for (const Place& p : controls) {
        QWidget* parent = this;
        if (*p.frame) parent = findChild<QGroupBox*>(p.frame);
        QString caption = QString::fromUtf8(p.caption);
        QWidget* w = nullptr;
        switch (p.kind) {
        case Kind::Frame: w = new QGroupBox(caption, parent); break;
        case Kind::Label: w = new QLabel(caption, parent); break;
        case Kind::Box: w = new QLineEdit(parent); break;
        case Kind::Option: {
            auto* b = new QRadioButton(caption, parent);
            QButtonGroup*& g = groups[p.name];
            if (!g) g = new QButtonGroup(this);
            g->addButton(b, p.index);
            w = b;
            break;
        }
        case Kind::Button: {
            auto* b = new QPushButton(caption, parent);
            b->setAutoDefault(false);  // Enter in a box saves nothing
            w = b;
            break;
        }
        }
        w->setObjectName(named(p.name, p.index));
        w->setGeometry(tw(p.left), tw(p.top), tw(p.width), tw(p.height));
    }

    d1 = findChild<QLineEdit*>("d1");
    d2 = findChild<QLineEdit*>("d2");
    d3 = findChild<QLineEdit*>("d3");
    d3->setMaxLength(int(kMaxNameLength));  // a location as long as the station file keeps
    d4 = findChild<QLineEdit*>("d4");
    Minel = findChild<QLineEdit*>("Minel");
    auto buttons = [&](const char* name, auto& array) {
        for (size_t i = 0; i < array.size(); ++i)
            array[i] = findChild<std::remove_reference_t<decltype(*array[i])>*>(named(name, int(i)));
    };
    buttons("clock", clock);
    buttons("ico", ico);
    buttons("dstime", dstime);
    buttons("force", force);
    buttons("sload", sload);
    buttons("mposn", mposn);
    buttons("Exit", Exit);

    connect(d1, &QLineEdit::textChanged, this, &Defaults::d1_Change);
    connect(d2, &QLineEdit::textChanged, this, &Defaults::d2_Change);
    connect(d4, &QLineEdit::textChanged, this, &Defaults::d4_Change);
    connect(Minel, &QLineEdit::textChanged, this, &Defaults::Minel_Change);
    d1->installEventFilter(this);
    d2->installEventFilter(this);
    d3->installEventFilter(this);
    const std::pair<const char*, void (Defaults::*)(int16_t)> clicks[] = {
        {"clock", &Defaults::clock_Click}, {"ico", &Defaults::ico_Click},
        {"dstime", &Defaults::dstime_Click}, {"force", &Defaults::force_Click},
        {"sload", &Defaults::sload_Click}, {"mposn", &Defaults::mposn_Click}};
    for (const auto& [name, click] : clicks)
        connect(groups[name], &QButtonGroup::idClicked, this,
                [this, click](int id) { (this->*click)(int16_t(id)); });
    for (int i = 0; i < 2; ++i)
        connect(Exit[size_t(i)], &QPushButton::clicked, this, [this, i] { Exit_Click(int16_t(i)); });

    plaintext(this);
    Form_Load();
}

Engine& Defaults::engine() { return main_.engine; }

// Fills the boxes and chooses the buttons from the station. Filling a box runs its
// change handler, so a stored latitude, longitude or minimum elevation out of range
// is reported as the dialog opens; a latitude or longitude keeps the number it reads
// as. The map-centre buttons are left unchosen.
void Defaults::Form_Load() {
    const Station& s = engine().station;
    d1->setText(fromfile(s.lattext));
    d2->setText(fromfile(s.lontext));
    d3->setText(QString::fromLatin1(s.location));
    d4->setText(QString::number(s.height));
    Minel->setText(QString::number(s.minel));
    choose(clock, s.uselocal, &Defaults::clock_Click, *this);
    choose(ico, s.icons, &Defaults::ico_Click, *this);
    choose(dstime, engine().zoneset.dst, &Defaults::dstime_Click, *this);
    choose(sload, s.sload, &Defaults::sload_Click, *this);
    choose(force, s.zonefix + 1, &Defaults::force_Click, *this);
}

// The latitude; a text the station file cannot hold leaves the field as it was, and Save
// refuses it.
void Defaults::d1_Change() {
    const std::optional<std::string> text = stationtext(d1);
    if (!text) return;
    engine().station.lattext = *text;
    if (int16_t code = rangecode(*text, 80, 2); code >= 0) rangeerr(code);
}

// Any mouse button pressed in the latitude box empties it, ready for a new value.
void Defaults::d1_MouseDown(int16_t, int16_t, float, float) { d1->setText(""); }

// The longitude, as the latitude.
void Defaults::d2_Change() {
    const std::optional<std::string> text = stationtext(d2);
    if (!text) return;
    engine().station.lontext = *text;
    if (int16_t code = rangecode(*text, 180, 0); code >= 0) rangeerr(code);
}

void Defaults::d2_GotFocus() { d2->setText(""); }

void Defaults::d3_GotFocus() { d3->setText(""); }

// Altitude in metres; beyond 16 bits the nearest limit is stored and Save refuses it.
void Defaults::d4_Change() { engine().station.height = round16(leadnum(latin1(d4->text()))); }

void Defaults::Minel_Change() {
    Station& s = engine().station;
    s.minel = round16(leadnum(latin1(Minel->text())));
    if (s.minel < 0) rangeerr(4);
    else if (s.minel > 40) rangeerr(5);
}

void Defaults::clock_Click(int16_t Index) { engine().station.uselocal = Index; }

void Defaults::ico_Click(int16_t Index) { engine().station.icons = Index; }

void Defaults::dstime_Click(int16_t Index) {
    engine().zoneset.dst = Index;
    engine().station.dstcfg = Index;
}

void Defaults::force_Click(int16_t Index) { engine().station.zonefix = int16_t(Index - 1); }

void Defaults::sload_Click(int16_t Index) { engine().station.sload = Index; }

// The main window's map shows the picture of the new centre at once.
void Defaults::mposn_Click(int16_t Index) {
    engine().station.mposn = Index;
    engine().setmap();
}

void Defaults::Exit_Click(int16_t Index) {
    if (Index == 0) save();
    else cancel();
}

void Defaults::rangeerr(int16_t code) {
    if (code < 0 || code > 5) return;
    if (code <= 1) d2->setText("");
    else if (code <= 3) d1->setText("");
    refuse(rangemessages[code]);
}

// The message box belongs to the main window; the dialog takes the focus back after it,
// so that the user types the value again where it was refused.
void Defaults::refuse(const QString& message) {
    main_.showmessage(MsgIcon::Critical, "RANGE ERROR",
                      message + "\n\nPlease re-enter correctly");
    if (isVisible()) activateWindow();
}

std::string Defaults::commapt(std::string text) {
    size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
    return text;
}

// Writes the station file from the boxes and starts the engine again from it. Refused
// before anything is written: an altitude or minimum elevation that is no 16-bit
// number, a text with a character the station file cannot hold, and a latitude or
// longitude out of range as it will be stored. A file that cannot be written is
// reported and the dialog stays open, with every edit kept in the station fields.
void Defaults::save() {
    for (auto [box, name] : {std::pair{d4, "Altitude (m)"}, std::pair{Minel, "Min Elev"}}) {
        if (!holdsnumber(box->text()) || !fits16(leadnum(latin1(box->text())))) {
            refuse(QString("%1 must be a whole number from -32768 to 32767").arg(name));
            box->setFocus();
            return;
        }
    }
    // The box keeps the text for the user to mend; moving into the longitude or location
    // box would empty it, so the focus stays where it is.
    for (auto [box, name] : {std::pair{d1, "Latitude"}, std::pair{d2, "Longitude"},
                             std::pair{d3, "Location"}}) {
        if (const char32_t c = beyondlatin1(box->text())) {
            refuse(QString("%1 cannot hold \"%2\" (U+%3): the station file keeps only the "
                           "Western European (Latin-1) letters and signs")
                       .arg(name, QString::fromUcs4(&c, 1),
                            QString::number(uint(c), 16).toUpper().rightJustified(4, '0')));
            return;
        }
    }
    const std::string lat = commapt(*stationtext(d1)), lon = commapt(*stationtext(d2));
    for (int16_t code : {rangecode(lat, 80, 2), rangecode(lon, 180, 0)}) {
        if (code >= 0) {
            rangeerr(code);
            return;
        }
    }
    Engine& e = engine();
    Station& s = e.station;
    s.lattext = lat;
    s.lontext = lon;
    s.location = *stationtext(d3);
    s.height = round16(leadnum(latin1(d4->text())));
    s.minel = round16(leadnum(latin1(Minel->text())));
    std::string why;
    if (!e.writecfg(&why)) {
        main_.showmessage(MsgIcon::Exclamation, "VIEWRING",
                          QString("The station settings could not be saved in %1:\n%2")
                              .arg(QFile::decodeName(e.cfgfile.c_str()),
                                   QString::fromLocal8Bit(why.c_str())));
        return;
    }
    e.initconst();
    cancel();
}

// Sets the map clock to the present time, closes, and returns to the main window, which
// draws its map afresh in real time; every edit stays in the station fields.
void Defaults::cancel() {
    engine().resettime();
    QDialog::reject();
    main_.returnfromdialog();
}

// Esc and the window's close box close the dialog as Cancel does.
void Defaults::reject() { cancel(); }

// The latitude box empties on a mouse press; the longitude and location boxes empty
// when the user moves into them (by mouse or keyboard), not when the dialog becomes
// active again or a menu or message box closes.
bool Defaults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == d1 &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(event);
        int16_t button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1;
        Qt::KeyboardModifiers k = m->modifiers();
        int16_t shift = int16_t((k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) |
                                (k & Qt::AltModifier ? 4 : 0));
        d1_MouseDown(button, shift, float(m->position().x() * 15), float(m->position().y() * 15));
    }
    if ((watched == d2 || watched == d3) && event->type() == QEvent::FocusIn) {
        Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (watched == d2) d2_GotFocus();
            else d3_GotFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace viewring
