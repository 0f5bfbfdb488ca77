// The twelve satellite buttons and "Show all Satellites", the satellite list from which
// a loaded satellite is put on the first free button, and the removal list from which
// a button is emptied and the buttons after it move up.
//
// A button is empty when its caption is "-o-" and it holds satellite 0. A click on a
// filled button switches its satellite's plotting on or off, a double click makes that
// satellite the current one. Every change of a button's satellite is written to the
// station file at once; the plot flags are saved with the window settings at exit.
#include <QListWidget>

#include "display.h"
#include "listwidgets.h"

namespace viewring {

namespace {

const QString emptycaption = "-o-";
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb grey = qRgb(127, 127, 127);

// List heights: 320 twips a row; none, or more rows than fit, give the full 6000.
constexpr int rowtwips = 320;
constexpr int maxrows = 30;
constexpr int fulltwips = 6000;

// The button that "Show all Satellites" is, after the twelve satellite buttons.
constexpr int showall = 12;

}  // namespace

// Connects this room's controls; called once by the constructor.
void Display::connectbuttons() {
    for (int i = 0; i < 13; ++i) {
        connect(QuickSat[i], &ClickLabel::clicked, this, [this, i] { QuickSat_Click(int16_t(i)); });
        connect(QuickSat[i], &ClickLabel::doubleClicked, this,
                [this, i] { QuickSat_DblClick(int16_t(i)); });
    }
    // A click on a row, not a change of the current row: a list refilled or cleared
    // makes no choice.
    connect(KepList, &QListWidget::itemClicked, this, [this] { KepList_Click(); });
    connect(deltlist, &QListWidget::itemClicked, this, [this] { deltlist_Click(); });
}

void Display::setfontbold(int Index, bool bold) {
    QFont f = QuickSat[Index]->font();
    if (f.bold() == bold) return;
    f.setBold(bold);
    QuickSat[Index]->setFont(f);
}

void Display::setforecolor(int Index, QRgb colour) {
    setcolour(QuickSat[Index], QPalette::WindowText, QColor::fromRgb(colour));
}

void Display::clearbutton(int Index) {
    QuickSat[Index]->setText(emptycaption);
    setfontbold(Index, false);
    setforecolor(Index, grey);
    engine.quickslots.showsats[Index] = 0;
}

// Switches a filled button's satellite on or off the map; "Show all Satellites" puts
// every filled button on it. The current satellite is always drawn, so its button
// only turns bold.
void Display::QuickSat_Click(int16_t Index) {
    // Every double click starts with a click: a refused click is remembered, so that
    // its double click is refused without a second beep.
    refusedclick_ = -1;
    if (refusedbyjob()) {
        refusedclick_ = Index;
        return;
    }
    clscr();
    if (Index < 0 || Index > showall) return;
    if (QuickSat[Index]->text() == emptycaption) return;
    auto& q = engine.quickslots;
    if (Index < showall) {
        if (q.showsats[Index] == 0) {
            // A caption left by an earlier element file: no satellite to switch.
        } else if (q.showsats[Index] == q.cursat) {
            setfontbold(Index, true);
        } else {
            q.satselected[Index] = int16_t(1 - q.satselected[Index]);
            setfontbold(Index, q.satselected[Index] == 1);
        }
    } else {
        for (int i = 0; i < showall; ++i)
            if (QuickSat[i]->text() != emptycaption) q.satselected[i] = 1;
    }
    engine.mapopts.drawn = 0;
}

// Makes the button's satellite the current one and the only one selected. A double
// click on "Show all Satellites" only clears the selection.
void Display::QuickSat_DblClick(int16_t Index) {
    if (Index < 0 || Index > showall) return;
    // The click that began this double click sounded the beep when it was refused.
    const bool beeped = refusedclick_ == Index;
    refusedclick_ = -1;
    if (beeped ? jobrunning() : refusedbyjob()) return;
    if (QuickSat[Index]->text() == emptycaption) return;
    auto& q = engine.quickslots;
    for (int i = 0; i < showall; ++i) {
        q.satselected[i] = 0;
        setfontbold(i, false);
    }
    if (q.showsats[Index] > 0) {
        q.cursat = q.showsats[Index];
        setfontbold(Index, true);
        setforecolor(Index, red);
        q.satselected[Index] = 1;
    }
    // A shown pass list and elements panel follow the new current satellite.
    if (!aos_los->isHidden()) m_1_Click(1);
    if (!Elements->isHidden()) m_showkeps_Click();
    engine.mapopts.drawn = 0;
}

void Display::m_addsat_Click() { KepList->setVisible(true); }

// Fills the satellite list in name order: row p holds satellite nameorder(p + 1). The
// caller empties the list first when it reloads.
void Display::fillkeps(int16_t n) {
    engine.sortnames(n);
    for (int i = 1; i <= n; ++i)
        KepList->addItem(QString::fromLatin1(slotname(engine.keptable.nameorder[i])));
    // A list of more rows than fit scrolls in its full height.
    if (n >= 1 && n <= maxrows) rowsheight(KepList, n * rowtwips);
    else KepList->resize(KepList->width(), tw(fulltwips));
}

// Makes the chosen satellite current and, unless a button before the first free one
// shows it already, puts it on the first free button of 1..11 (button 11 when 1..10
// are all filled, replacing its satellite). Button 0 is never filled from here.
void Display::KepList_Click() {
    if (refusedbyjob()) return;
    auto& q = engine.quickslots;
    int p = KepList->currentRow();
    if (p < 0 || p >= engine.keptable.nsats) return;
    q.cursat = engine.keptable.nameorder[p + 1];
    QString name = QString::fromLatin1(slotname(q.cursat));
    int i = 0;
    for (;;) {
        if (QuickSat[i]->text() == name) break;
        ++i;
        if (q.showsats[i] == 0 || i == 11) {
            q.showsats[i] = q.cursat;
            QuickSat[i]->setText(name);
            savestation("The satellite buttons");
            break;
        }
    }
    KepList->setVisible(false);
}

// Shows the names of the filled buttons, each row remembering its button, so that a
// row names its button also when empty buttons stand among the filled ones.
void Display::m_remove_Click() {
    deltlist->setVisible(true);
    deltlist->clear();
    for (int i = 0; i < showall; ++i) {
        if (QuickSat[i]->text() == emptycaption) continue;
        auto* row = new QListWidgetItem(QuickSat[i]->text(), deltlist);
        row->setData(Qt::UserRole, i);
    }
    rowsheight(deltlist, deltlist->count() * rowtwips);
}

// Empties the chosen button and moves the buttons after it up one place; the first
// filled button's satellite becomes current and the only one selected. The last
// filled button cannot be removed.
void Display::deltlist_Click() {
    if (refusedbyjob()) return;
    int p = deltlist->currentRow();
    if (p < 0) return;
    if (deltlist->count() < 2) return;
    auto& q = engine.quickslots;
    int b = deltlist->item(p)->data(Qt::UserRole).toInt();
    for (int i = b; i < 11; ++i) {
        QuickSat[i]->setText(QuickSat[i + 1]->text());
        q.showsats[i] = q.showsats[i + 1];
    }
    for (int i = b; i < 12; ++i) {
        setfontbold(i, false);
        setforecolor(i, black);
    }
    QuickSat[11]->setText(emptycaption);
    q.showsats[11] = 0;
    savestation("The satellite buttons");
    for (int i = 0; i < showall; ++i) {
        if (QuickSat[i]->text() != emptycaption) {
            QuickSat_DblClick(int16_t(i));
            break;
        }
    }
    deltlist->setVisible(false);
}

}  // namespace viewring
