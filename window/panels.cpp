// The ephemeris and elements panels: text printed line by line on two drawing
// surfaces over the map. The ephemeris pages through the lines of the day scan, 21 at
// a time; the elements panel shows the current satellite's element set. Each panel,
// when shown, is the listing the Print command prints.
#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "display.h"
#include "listingrows.h"
#include "listwidgets.h"
#include "printpaint.h"

namespace viewring {

namespace {

constexpr int kPageLines = 21;

// Prints lines on a panel's canvas from its current position on, as the panel's Print
// does: each piece at its place, the position then at the start of the next line.
class CanvasLines : public LineSurface {
public:
    explicit CanvasLines(Canvas& c) : c_(c), image_(1, 1, QImage::Format_RGB32) {}
    QPaintDevice* device() override { return &image_; }
    void text(double x, const QString& s, const QFont& font) override {
        float y = c_.CurrentY;
        c_.Font = font;
        c_.CurrentX = float(x);
        c_.Print(s);
        c_.CurrentY = y;
    }
    void endline(double height) override {
        c_.CurrentX = 0;
        c_.CurrentY += float(height);
    }

private:
    Canvas& c_;
    QImage image_;  // measures as the canvas does
};

}  // namespace

// A panel surface in a frame: the canvas fills the frame, the labels and buttons lie
// on it.
static MapView* panelsurface(QFrame* frame, const char* name) {
    auto* v = new MapView(frame->width(), frame->height(), frame);
    v->setObjectName(name);
    v->setFocusPolicy(Qt::NoFocus);
    v->move(0, 0);
    QImage back(frame->width(), frame->height(), QImage::Format_RGB32);
    back.fill(qRgb(224, 224, 224));
    v->canvas.setPicture(back);
    return v;
}

void Display::connectpanels() {
    const QColor green(192, 255, 192);
    Ephemsurface = panelsurface(Ephem, "Ephemsurface");
    Ephemsurface->canvas.Font = face("Liberation Mono", 8.25, false);
    Label3 = new QLabel(Ephemsurface);
    Label3->setObjectName("Label3");
    Label3->setGeometry(tw(1080), 0, tw(4575), tw(375));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(face("DejaVu Sans", 13.5, true));
    setcolour(Label3, QPalette::Window, green);
    Header = new QLabel(Ephemsurface);
    Header->setObjectName("Header");
    Header->setGeometry(tw(-120), tw(480), tw(6615), tw(255));
    Header->setFont(face("Liberation Mono", 8.25, true));
    setcolour(Header, QPalette::Window, green);
    msg1 = new QLabel(Ephemsurface);
    msg1->setObjectName("msg1");
    msg1->setGeometry(0, tw(2400), Ephem->width(), tw(375));
    msg1->setAlignment(Qt::AlignCenter);
    msg1->setFont(face("DejaVu Sans", 12, true));
    setcolour(msg1, QPalette::WindowText, QColor(255, 0, 0));
    msg1->hide();
    nextpage = new QPushButton("&Next page", Ephemsurface);
    nextpage->setObjectName("nextpage");
    nextpage->setGeometry(tw(2160), tw(5400), tw(1215), tw(255));
    Exit = new QPushButton("&Exit", Ephemsurface);
    Exit->setObjectName("Exit");
    Exit->setGeometry(tw(3360), tw(5400), tw(1215), tw(255));
    for (QPushButton* b : {nextpage, Exit}) {
        b->setFont(face("DejaVu Sans", 8.25, true));
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(nextpage, &QPushButton::clicked, this, &Display::nextpage_Click);
    connect(Exit, &QPushButton::clicked, this, &Display::Exit_Click);

    Elementssurface = panelsurface(Elements, "Elementssurface");
    Elementssurface->canvas.Font = face("Liberation Sans", 12, true);
    kepname = new ClickLabel(Elementssurface);
    kepname->setObjectName("kepname");
    kepname->setGeometry(0, 0, tw(3255), tw(375));
    kepname->setAlignment(Qt::AlignCenter);
    kepname->setFont(face("Liberation Sans", 12, true));
    setcolour(kepname, QPalette::WindowText, QColor(255, 0, 0));
    connect(kepname, &ClickLabel::clicked, this, &Display::kepname_Click);
    Elementssurface->installEventFilter(new PressFilter(this, [this] { Elements_Click(); }));
}

// Prints lines on a panel from its current position.
void Display::panelprint(MapView* panel, std::vector<std::string>& shown,
                         const std::vector<PrintLine>& lines) {
    CanvasLines surface(panel->canvas);
    QFont font = panel->canvas.Font;
    layoutlines(lines, font, surface);
    panel->canvas.Font = font;
    for (const std::string& l : textlines(lines)) shown.push_back(l);
    panel->update();
}

void Display::panelcls(MapView* panel, std::vector<std::string>& shown) {
    panel->canvas.Cls();
    shown.clear();
    panel->update();
}

void Display::m_eph_Click() {
    listedat_ = now();
    engine.ephtable.ephcount = 0;
    engine.mapopts.printwhat = 2;
    m_print->setEnabled(true);
}

void Display::m_2_Click(int16_t Index) {
    if (refusedbyjob()) return;
    Engine& e = engine;
    e.mapopts.dayoff = Index == 2 ? 0 : Index == 3 ? 2 : 1;
    msg1->setVisible(false);
    listedat_ = now();
    e.setcalcdate(listedat_);
    // The ephemeris is the current satellite's, whatever a listing computed last.
    loadcurrent();
    int16_t start = 0;
    if (Index == 0) {
        // The time bar's hour is UT; the scan reads its start hour in the listing time
        // base, so it is converted first, to the hour of the day that a local clock shows
        // (east of UT, 01:00 local is 23 h UT of the day before; west of it, 21:00 local
        // is an early UT hour of the day after).
        int h = e.mapclock.clockhour;
        if (e.station.uselocal == 1) h += e.zoneoffset();
        start = int16_t((h % 24 + 24) % 24);
    } else if (Index == 2) {
        --e.calctime.calcday;
    } else if (Index == 3) {
        ++e.calctime.calcday;
    }
    Ephem->setVisible(true);
    Ephem->raise();
    Header->setText(latin1("  Orbit" + e.zoneset.zonelabel +
                           "    MA    Range  EL  AZ    RR   ALT   Slat  Slon"));
    Label3->setText(latin1(e.orbit.objname));
    // The day starts from a cleared pass table: a pass under way at the first step
    // gets its own maximum, not one a scan before left. Each ephemeris numbers its
    // orbits afresh, so that its first line carries its orbit number whatever the
    // last line of an earlier ephemeris was.
    e.passtable = PassTable{};
    e.ephtable = EphTable{};
    e.daypasses(start);
    msg1->setText(latin1("No more " + e.orbit.objname + " passes today"));
    panelcls(Ephemsurface, ephemtext);
    if (e.passtable.viscount != 0 && e.ephtable.ephcount > 0) ephempage();
    else msg1->setVisible(true);
}

// One page: four empty lines under the name and the header, then up to 21 lines.
void Display::ephempage() {
    EphTable& t = engine.ephtable;
    panelcls(Ephemsurface, ephemtext);
    Listing page;
    for (int i = 0; i < 4; ++i) page.endline();
    int printed = 0;
    do {
        ++t.ephpos;
        page.text(t.ephline[std::clamp<int>(t.ephpos, 0, kMaxLines)]);
        page.endline();
        ++printed;
    } while (t.ephpos < t.ephcount && printed < kPageLines);
    panelprint(Ephemsurface, ephemtext, page.lines);
}

void Display::nextpage_Click() {
    if (engine.ephtable.ephpos >= engine.ephtable.ephcount) Exit_Click();
    else ephempage();
    Map->setFocus();
}

void Display::Exit_Click() {
    engine.mapopts.printwhat = 0;
    m_print->setEnabled(false);
    Ephem->setVisible(false);
}

void Display::m_showkeps_Click() {
    if (refusedbyjob()) return;
    clscr();
    Elements->setVisible(true);
    Elements->raise();
    panelcls(Elementssurface, elementstext);
    const int slot = engine.quickslots.cursat + 1;
    if (slot >= 0 && slot < kSlots) {
        kepname->setText(latin1(engine.keptable.satname[slot]));
        panelprint(Elementssurface, elementstext, elementspanel(engine.keptable, slot));
    }
    engine.mapopts.printwhat = 3;
    m_print->setEnabled(true);
}

void Display::Elements_Click() {
    engine.mapopts.printwhat = 0;
    m_print->setEnabled(false);
    Elements->setVisible(false);
}

void Display::kepname_Click() { Elements->setVisible(false); }

}  // namespace viewring
