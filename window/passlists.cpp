// The pass lists on screen: the passes of one day of the current satellite, of every
// selected satellite one block after another, or of all of them merged in AOS time
// order, for yesterday, today, tomorrow or the time bar's date. The same commands
// choose what the Print command prints.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "display.h"
#include "listingrows.h"
#include "listwidgets.h"

namespace viewring {

namespace {

const std::string kHyphens(62, '-');

}  // namespace

void Display::connectpasslists() {
    // A face of the designed list font's narrow blanks, so that the rows fit the lists.
    aos_los->setFont(face("Liberation Sans", 12, true));
    aos_los2->setFont(face("Liberation Sans", 8.25, true));
    // A row wider than its box (a long name, the monthly listing's widest options)
    // is not cut short: the box scrolls sideways to show it whole.
    for (QListWidget* l : {aos_los, aos_los2}) {
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    aos_los3 = new QListWidget(aos_los->parentWidget());
    aos_los3->setObjectName("aos_los3");
    aos_los3->setGeometry(tw(3120), tw(8400), tw(1215), tw(420));
    aos_los3->setFont(aos_los2->font());
    aos_los3->hide();
    // The "Passlist" button lists today's passes of the current satellite; it stands
    // in the strip above the map, right of the run-mode buttons.
    Toolbar8 = new QPushButton("Passlist", aos_los->parentWidget());
    Toolbar8->setObjectName("Toolbar8");
    Toolbar8->setGeometry(tw(13380), tw(255), tw(1260), tw(390));
    Toolbar8->setFocusPolicy(Qt::NoFocus);
    Toolbar8->lower();
    connect(Toolbar8, &QPushButton::clicked, this, &Display::Toolbar8_Click);
    aos_los->viewport()->installEventFilter(new PressFilter(this, [this] { AOS_LOS_Click(); }));
    aos_los2->viewport()->installEventFilter(new PressFilter(this, [this] { aos_los2_Click(); }));
}

// The current satellite must be a polar orbiter: an inclination below 30 degrees is
// refused with a message under the given limit's title.
bool Display::polarcheck(const char* limit) {
    const int16_t cur = engine.quickslots.cursat;
    if (cur < 0 || cur + 1 >= kSlots || engine.keptable.satincl[cur + 1] >= 30.0f) return true;
    msgbox(MsgIcon::Critical, std::string("Can't Do !  -  Orbital Inclination < ") + limit + "\xB0",
           "This is not a Polar Orbiting satellite\r\n\r\nA.O.S. predictions cannot be made.");
    return false;
}

// The listed day: yesterday, today, tomorrow, or the date the time bar shows (the map
// clock's UT date, or the local date when the bar shows LOCAL), counted from today's
// date as the computer's clock has it now. Nothing that other scans leave behind (the
// listing date the next-pass caption sets, say) changes the day: it is the one the
// user named. The listing keeps the moment it was made, for its printout.
LocalTime Display::chooseday(int16_t Index) {
    auto& e = engine;
    listedat_ = now();
    e.mapopts.dayoff = Index;
    if (Index == 3) {
        const auto& c = e.mapclock;
        LocalTime bar{c.clockyear, c.clockmonth, c.clockmday, c.clockhour, c.clockmin, 0};
        if (Epoch_n[6]->text() == "LOCAL") bar = addhours(bar, e.zoneoffset());
        const LocalTime& today = listedat_;
        double d = double(round32(e.daynum(bar.year, bar.month, bar.day))) -
                   double(round32(e.daynum(today.year, today.month, today.day))) + 1;
        e.mapopts.dayoff = round16(d);
    }
    return listingday(listedat_, e.mapopts.dayoff);
}

void Display::daylist(int16_t k, const LocalTime& day) {
    std::vector<std::string> rows;
    int16_t n = viewring::daylist(rows, engine, k, day);
    for (const std::string& r : rows) addrow(aos_los, r);
    engine.passtable.passcount = n;
}

void Display::listpasses(int16_t k) {
    for (int p = 1; p <= std::min<int>(engine.passtable.passcount, kMaxPasses); ++p) {
        if (!listed(engine, p)) continue;
        addrow(aos_los2, timerow(engine, k, p), true);
        addrow(aos_los3, daytablerow(engine, k, p, 2), true);
    }
}

// The day is taken once, when the list starts, so that every satellite of the list is
// listed for the same day.
void Display::eachselected(const LocalTime& day, const std::function<void(int16_t)>& list) {
    for (int j = 0; j < 12; ++j) {
        const int16_t k = listedsat(engine, j);
        if (!k) continue;
        scanday(engine, k, day);
        list(k);
        QCoreApplication::processEvents();
    }
}

void Display::m_aos_Click() {
    clscr();
    engine.setcalcdate(now());
}

void Display::m_1_Click(int16_t Index) {
    Map->setFocus();
    if (refusedbyjob()) return;
    if (!polarcheck("30")) return;
    const LocalTime day = chooseday(Index);
    scanday(engine, engine.quickslots.cursat, day);
    aos_los->setVisible(true);
    aos_los->raise();
    aos_los->setGeometry(tw(5600), aos_los->y(), tw(5480), aos_los->height());
    aos_los->clear();
    daylist(engine.quickslots.cursat, day);
    addrow(aos_los, kHyphens);
    int16_t height = int16_t((engine.passtable.passcount + 5) * 320);
    aos_los->resize(aos_los->width(), tw(height));
    engine.mapopts.printwhat = 1;
    m_print->setEnabled(true);
}

void Display::Toolbar8_Click() { m_1_Click(1); }

void Display::m_all_Click() {
    listedat_ = now();
    Elements->setVisible(false);
    aos_los->setVisible(false);
    engine.mapopts.printwhat = 4;
    m_print->setEnabled(true);
}

void Display::m_3_Click(int16_t Index) {
    if (refusedbyjob()) return;
    aos_los->clear();
    if (!polarcheck("50")) return;
    const LocalTime day = chooseday(Index);
    const Job job(*this);
    aos_los->setVisible(true);
    aos_los->raise();
    aos_los->clear();
    aos_los->resize(tw(5480), aos_los->height());
    setheight(aos_los, tw(9000));
    eachselected(day, [this, &day](int16_t k) {
        daylist(k, day);
        addrow(aos_los, kHyphens);
        addrow(aos_los, " ");
    });
}

void Display::m_4_Click(int16_t Index) {
    if (refusedbyjob()) return;
    if (polarcheck("50")) {
        const LocalTime day = chooseday(Index);
        const Job job(*this);
        aos_los2->setVisible(true);
        aos_los2->raise();
        aos_los2->clear();
        aos_los3->clear();
        tableday_ = ListedDay{listedat_, engine.mapopts.dayoff};
        eachselected(day, [this](int16_t k) { listpasses(k); });
        const int n = aos_los2->count();
        if (n < 34) rowsheight(aos_los2, n * 200);
        else aos_los2->resize(aos_los2->width(), tw(8780));
    }
    // Refused, the list leaves the listing day and the day table as they were: Print
    // prints the table of the last list by time under that list's date.
    engine.mapopts.printwhat = 5;
    m_print->setEnabled(true);
}

void Display::AOS_LOS_Click() {
    aos_los->setVisible(false);
    engine.mapopts.printwhat = 0;
    m_print->setEnabled(false);
}

void Display::aos_los2_Click() {
    aos_los2->setVisible(false);
    engine.mapopts.printwhat = 0;
    m_print->setEnabled(false);
    Map->setFocus();
}

}  // namespace viewring
