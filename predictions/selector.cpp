// The monthly prediction dialog and its compile: one line a day of the current
// satellite's best passes, from a start day through one to four months, to the main
// window's pass-list box, the printer or a text file in the start directory.
#include "selector.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "display.h"
#include "listwidgets.h"
#include "widgets.h"

namespace viewring {

namespace {

// A frame with its title, placed in twips on the dialog.
QGroupBox* frame(QWidget* parent, const char* title, int left, int top, int width, int height) {
    auto* f = new QGroupBox(title, parent);
    f->setGeometry(tw(left), tw(top), tw(width), tw(height));
    return f;
}

// Options in a frame, in columns of percolumn options (all in one row when 0): option
// i stands dx twips right of the one before it in its row, dy below it in its column.
struct OptionRow {
    const char* name;
    std::vector<const char*> captions;
    int left, top, width, dx, dy;
    int percolumn = 0;
};

// One compile's destination of the day lines.
enum Dest : int16_t { Screen = 0, PrintOut = 1, TextFile = 2 };

// Palette colour 7 of the progress bar.
constexpr QRgb lightgrey = qRgb(192, 192, 192);

}  // namespace

// Builds an option group: its buttons under their indexed names, and the click
// procedure run for the option that becomes selected (by the user or by the program).
template <size_t N>
static QButtonGroup* options(QGroupBox* f, const OptionRow& row, std::array<QRadioButton*, N>& out,
                             std::function<void(int16_t)> click) {
    auto* group = new QButtonGroup(f);
    for (int i = 0; i < int(N); ++i) {
        auto* b = new QRadioButton(row.captions[size_t(i)], f);
        b->setObjectName(QString("%1_%2").arg(row.name).arg(i));
        int across = row.percolumn ? i / row.percolumn : i, down = row.percolumn ? i % row.percolumn : 0;
        int x = row.left + across * row.dx, y = row.top + down * row.dy;
        b->setGeometry(tw(x), tw(y), tw(row.width), tw(285));
        group->addButton(b, i);
        out[size_t(i)] = b;
    }
    if (click)
        QObject::connect(group, &QButtonGroup::idToggled, f, [click](int id, bool on) {
            if (on) click(int16_t(id));
        });
    return group;
}

// Selects option i of a group and runs its click procedure, also when it was selected
// already (a loading sets every field it names).
template <size_t N>
static void select(std::array<QRadioButton*, N>& group, int i, const std::function<void(int16_t)>& click) {
    QButtonGroup* g = group[0]->group();
    g->blockSignals(true);
    group[size_t(i)]->setChecked(true);
    g->blockSignals(false);
    if (click) click(int16_t(i));
}

Selector::Selector(Display& main) : QDialog(&main), main_(main) {
    setObjectName("Selector");
    setWindowTitle("Compile A.O.S. Predictions");
    setModal(false);
    setFixedSize(tw(7590), tw(3135));
    setFont(face("DejaVu Sans", 8, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    // The frames overlap a little by design; later frames lie on top.
    QGroupBox* months = frame(this, "Start calculations in . . .", 0, 0, 2775, 2415);
    options(months,
            {"xmonth",
             {"January", "February", "March", "April", "May", "June", "July", "August",
              "September", "October", "November", "December"},
             120, 270, 1260, 1320, 330, 6},
            xmonth, [this](int16_t i) { xmonth_Click(i); });

    QGroupBox* nscode = frame(this, "N/S code", 2760, 0, 1815, 975);
    options(nscode, {"YesNo", {"No", "Yes"}, 120, 390, 780, 840, 0}, YesNo,
            [this](int16_t i) { YesNo_Click(i); });
    QGroupBox* elev = frame(this, "Elevation", 2760, 840, 1815, 855);
    options(elev, {"E_show", {"No", "Yes"}, 120, 330, 780, 840, 0}, E_show,
            [this](int16_t i) { E_show_Click(i); });
    QGroupBox* count = frame(this, "Passes", 2760, 1560, 1815, 855);
    options(count, {"passes", {"x4", "x6"}, 120, 330, 780, 840, 0}, passes, nullptr);

    QGroupBox* from = frame(this, "From day No", 4560, 0, 3015, 975);
    Sbar = new QScrollBar(Qt::Horizontal, from);
    Sbar->setObjectName("Sbar");
    Sbar->setRange(1, 31);
    Sbar->setSingleStep(1);
    Sbar->setPageStep(7);
    Sbar->setGeometry(tw(120), tw(390), tw(2160), tw(255));
    xday = new QLabel("1", from);
    xday->setObjectName("xday");
    xday->setFont(face("DejaVu Sans", 10, true));
    xday->setAlignment(Qt::AlignCenter);
    xday->setGeometry(tw(2340), tw(330), tw(555), tw(375));
    connect(Sbar, &QScrollBar::valueChanged, this, [this] { Sbar_Change(); });

    QGroupBox* dur = frame(this, "Duration [months]", 4560, 840, 3015, 1575);
    options(dur, {"xduration", {"1", "2", "3", "4"}, 180, 300, 600, 720, 0}, xduration,
            [this](int16_t i) { xduration_Click(i); });
    const char* buttons[2] = {"&OK", "&Abort"};
    for (int i = 0; i < 2; ++i) {
        OKbox[size_t(i)] = new QPushButton(buttons[i], dur);
        OKbox[size_t(i)]->setObjectName(QString("OKbox_%1").arg(i));
        OKbox[size_t(i)]->setGeometry(tw(180 + i * 1440), tw(660), tw(1215), tw(405));
        connect(OKbox[size_t(i)], &QPushButton::clicked, this, [this, i] { OKbox_Click(int16_t(i)); });
    }
    OKbox[0]->setDefault(true);
    // The bar grows in light grey on white, in a sunken trough that shows it against
    // the grey of the dialog.
    auto* trough = new QFrame(dur);
    trough->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    trough->setLineWidth(1);
    trough->setGeometry(tw((3015 - 1455) / 2) - 1, tw(1200) - 1, tw(1455) + 2, tw(160) + 2);
    pcbar = new MapView(tw(1455), tw(160), dur);
    pcbar->setObjectName("pcbar");
    pcbar->setFocusPolicy(Qt::NoFocus);
    pcbar->move(tw((3015 - 1455) / 2), tw(1200));
    QImage blank(pcbar->canvas.width(), pcbar->canvas.height(), QImage::Format_RGB32);
    blank.fill(qRgb(255, 255, 255));
    pcbar->canvas.setPicture(blank);

    QGroupBox* fmt = frame(this, "Date format for monthly listings", 0, 2280, 7575, 855);
    options(fmt, {"dformat", {"2001/04/25", "April 25, 2001", "April 25", "25 April", "Omit date"},
                  120, 360, 1440, 1500, 0},
            dformat, [this](int16_t i) { dformat_Click(i); });
    plaintext(this);
}

void Selector::setcaption() {
    const Engine& e = main_.engine;
    int16_t k = e.quickslots.cursat;
    std::string name = k >= -1 && k < kSlots - 1 ? e.keptable.satname[size_t(k + 1)] : "";
    const char* dest[] = {" (to Screen)", " (to Printer)", " (to File)"};
    int16_t d = e.monthly.listdest;
    std::string caption = "Compile A.O.S. predictions for " + name + (d >= 0 && d <= 2 ? dest[d] : "");
    setWindowTitle(plaintitle(QString::fromLatin1(caption)));
}

void Selector::cleardformat() {
    QButtonGroup* g = dformat[0]->group();
    g->setExclusive(false);
    for (QRadioButton* b : dformat) b->setChecked(false);
    g->setExclusive(true);
}

// Loading: today's date as the start, one month, four passes a day, no N/S letters, no
// elevations, and no date format chosen (the menu command's format 2 holds).
void Selector::Form_Load() {
    setcaption();
    LocalTime t = main_.now();
    sday = int16_t(t.day);
    smonth = int16_t(t.month);
    syear = int16_t(t.year);
    select(xmonth, smonth - 1, [this](int16_t i) { xmonth_Click(i); });
    xday->setText(QString::number(sday));
    Sbar->blockSignals(true);
    Sbar->setValue(sday);
    Sbar->blockSignals(false);
    select(xduration, 0, [this](int16_t i) { xduration_Click(i); });
    select(passes, 0, nullptr);
    select(E_show, 0, [this](int16_t i) { E_show_Click(i); });
    select(YesNo, 0, [this](int16_t i) { YesNo_Click(i); });
    cleardformat();
    // A loading while a compile still runs cannot start a second one.
    for (QPushButton* b : OKbox) b->setEnabled(!compiling_);
    pcbar->canvas.Cls();
    pcbar->update();
}

void Selector::xmonth_Click(int16_t Index) { smonth = int16_t(Index + 1); }

void Selector::Sbar_Change() {
    sday = int16_t(Sbar->value());
    xday->setText(QString::number(sday));
}

// Durations over one month start on the first of the month.
void Selector::xduration_Click(int16_t Index) {
    sdur = Index;
    if (Index > 0) {
        sday = 1;
        Sbar->setValue(1);
        xday->setText("1");
    }
}

void Selector::YesNo_Click(int16_t Index) { main_.engine.monthly.shownscode = Index; }
void Selector::E_show_Click(int16_t Index) { main_.engine.monthly.showelev = Index; }
void Selector::dformat_Click(int16_t Index) { main_.engine.monthly.datefmt = Index; }

void Selector::OKbox_Click(int16_t Index) {
    // One compile at a time: a button reached while one runs does nothing. No compile
    // starts while another job of the main window lists.
    if (compiling_) return;
    if (Index == 1) {
        Engine& e = main_.engine;
        e.resettime();
        e.mapopts.drawn = 0;
        QDialog::reject();
        main_.returnfromdialog();
        return;
    }
    if (main_.refusedbyjob()) return;
    compile();
}

// Esc and the window's close box abort as Abort does. A dialog opened again while a
// compile runs on the screen only closes: it was not the one that started it.
void Selector::reject() {
    if (compiling_) QDialog::reject();
    else OKbox_Click(1);
}

std::string Selector::txtname(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 8))
        if (c != ' ') out += c;
    return out + ".TXT";
}

std::string Selector::dateprefix(int16_t datefmt, int year, int month, int day) {
    std::string y = format(year, "####"), mm = Engine::zeropad(month, 2), dd = Engine::zeropad(day, 2);
    std::string name = Engine::monthname(month);
    switch (datefmt) {
    case 0: return y + "/" + mm + "/" + dd + "  ";
    case 1: return name + " " + dd + ", " + y + "  ";
    case 2: return name + " " + dd + "  ";
    case 3: return dd + " " + name + "  ";
    default: return "";
    }
}

std::string Selector::dayline(const std::string& prefix, const std::array<std::string, 9>& best,
                              int16_t count) {
    std::string line = prefix + best[1];
    for (int k = 2; k <= std::min<int>(count, 8); ++k) line += " " + best[size_t(k)];
    return line;
}

// The progress bar: a light grey box growing with the day counter, painted at once.
void Selector::progress(int counter, int ndays) {
    Canvas& c = pcbar->canvas;
    c.Cls();
    double x2 = double(counter) / std::max(ndays, 1) * 1380;  // twips
    c.Line(0, 0, x2 / 15, 120 / 15, lightgrey, Canvas::BoxFill);
    if (pcbar->isVisible()) pcbar->repaint();
}

// The compile. What it lists is fixed when OK is pressed: the satellite and its element
// set, the destination, the date format, the options and the days. The screen path
// yields to the event queue once a day; whatever runs then (the map timer, which steps
// the map clock and loads other objects; the menus, which may load this dialog again)
// cannot change the listing, as the compile puts its own values back before each
// day's scan, and the main window refuses the commands that would write into it.
void Selector::compile() {
    Engine& e = main_.engine;
    Monthly& mo = e.monthly;
    MapClock& mc = e.mapclock;

    sday = round16(leadnum(xday->text().toStdString()));
    const int16_t sat = e.quickslots.cursat;
    const int16_t dest = mo.listdest, datefmt = mo.datefmt;
    const int16_t showelev = mo.showelev, shownscode = mo.shownscode;
    const int16_t bestcount = passes[0]->isChecked() ? 4 : 6;
    const std::string name = sat >= -1 && sat < kSlots - 1 ? e.keptable.satname[size_t(sat + 1)] : "";
    const std::string position = "latitude : " + e.station.lattext + "  Longitude : " + e.station.lontext;
    const std::string zonelabel = e.zoneset.zonelabel;

    // From the start day through the day before the same date sdur + 1 months later;
    // days past a month's end run on into the next month.
    int32_t day = round32(e.daynum(syear, smonth, sday));
    e.calctime.calcday = day;
    e.daytodate(day);
    int M = smonth + sdur + 1, Y = syear;
    if (M > 12) {
        M -= 12;
        Y += 1;
    }
    const int32_t endday = round32(e.daynum(Y, M, sday - 1));
    const int ndays = endday - day;
    mo.bestcount = bestcount;
    const int width = 2400 + bestcount * (600 + 120 * shownscode + 390 * showelev);  // twips

    std::optional<Display::Job> job(std::in_place, main_);
    compiling_ = true;
    for (QPushButton* b : OKbox) b->setEnabled(false);

    Listing out;
    QListWidget* list = main_.aos_los;
    auto emitline = [&](const std::string& line) {
        if (dest == Screen) addrow(list, line);
        else out.text(line).endline();
    };
    auto emptyline = [&] {
        if (dest == Screen) addrow(list, "");
        else out.endline();
    };
    switch (dest) {
    case TextFile:
        emitline(name);
        emitline(position);
        emitline("Timezone : " + zonelabel);
        if (shownscode == 1) emitline("( N = northbound; S = southbound )");
        emptyline();
        break;
    case PrintOut:
        out.fontsize(11);
        out.endline();
        emitline(name);
        emitline(position + "  Timezone : " + trim(zonelabel));
        emptyline();
        break;
    case Screen:
        QDialog::reject();
        main_.returnfromdialog();
        list->setVisible(true);
        list->clear();
        list->setGeometry(tw((13120 - width) / 2), list->y(), tw(width), tw(6640));
        emitline(name);
        emitline(position);
        emitline("Timezone : " + zonelabel);
        emptyline();
        break;
    default: break;
    }

    // The satellite's working set, made once from its element set as it stood at OK.
    e.initsat(sat);
    const Orbit orbit = e.orbit;
    const Observer observer = e.observer;

    int16_t y = mc.clockyear, m = mc.clockmonth, d = mc.clockmday;
    int counter = 0;
    // Each day's scan starts from the elevation of the day before's last minute (a
    // pass running over midnight); the compile carries it from day to day itself, as
    // the map's redraws during the yields run scans of their own. The first day starts
    // from a cleared table, so that a pass under way at its first minute gets its own
    // maximum, not one some earlier scan left.
    int16_t carried = 0;
    do {
        ++counter;
        progress(counter, ndays);
        // The day being listed, the satellite and the options, as at OK.
        mc.clockyear = y, mc.clockmonth = m, mc.clockmday = d;
        e.calctime.calcday = day;
        const int16_t oldelev = mo.showelev, oldns = mo.shownscode;
        mo.showelev = showelev, mo.shownscode = shownscode, mo.bestcount = bestcount;
        e.orbit = orbit;
        e.observer = observer;
        e.passtable.passcount = carried;
        e.bestpasses();
        carried = e.passtable.passcount;
        mo.showelev = oldelev, mo.shownscode = oldns;

        if (d == 1) emptyline();
        emitline(dayline(dateprefix(datefmt, y, m, d), mo.bestpass, bestcount));
        if (dest == Screen) QCoreApplication::processEvents();

        day += 1;
        e.calctime.calcday = day;
        e.daytodate(day);
        y = mc.clockyear, m = mc.clockmonth, d = mc.clockmday;
    } while (day <= endday);

    // The listing goes out whole: a printer document, or the file written under a
    // temporary name and renamed, so that a failure leaves an older file as it was.
    std::string why, failure;
    if (dest == PrintOut) {
        if (!main_.printer) why = "No printer is set up.";
        if (!main_.printer || !main_.printer->printdoc(out.lines, &why))
            failure = "The monthly predictions could not be printed.\r\n\r\n" + why;
    } else if (dest == TextFile) {
        std::string file = txtname(Engine::alnum(name));
        QString path = main_.appdir.isEmpty() ? QString::fromLatin1(file)
                                              : main_.appdir + "/" + QString::fromLatin1(file);
        if (!writefileatomic(QFile::encodeName(path).toStdString(), textbytes(out.lines), &why))
            failure = "The monthly predictions could not be saved in " + file + ".\r\n\r\n" + why;
    }

    compiling_ = false;
    job.reset();
    for (QPushButton* b : OKbox) b->setEnabled(true);
    // The screen path closed the dialog, and returned to the main window, before its
    // first row; an opening since then stays for its own OK.
    if (dest != Screen) QDialog::reject();
    e.resettime();
    e.mapopts.drawn = 0;
    if (dest != Screen) main_.returnfromdialog();
    if (!failure.empty()) main_.msgbox(MsgIcon::Exclamation, "VIEWRING", failure);
}

}  // namespace viewring
