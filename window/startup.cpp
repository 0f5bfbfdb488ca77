// The main window's life: start-up, activation and shut-down, and the window settings
// file "Viewrng.ini" in the start directory: seven lines of 16-bit numbers in print
// zones (window position in twips; the twelve plot flags; time-bar mode; audio alerts;
// sun; moon; ground-track choice).
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <exception>
#include <vector>

#include "defaults.h"
#include "selector.h"
#include "display.h"

namespace viewring {

void Display::Form_Load() {
    // The single-instance check runs in main(), before the window is made.
    apptitle = "VIEWRING Satellite Tracker v 2.29";
    engine.mapopts.trackorbits = 0;

    appdirbs = QDir::currentPath() + "/";
    setWindowTitle(apptitle);
    appdir = QDir::currentPath();
    defkepfile = appdir + "/Default.kep";
    engine.kepfile = QFile::encodeName(defkepfile).toStdString();
    engine.cfgfile = QFile::encodeName(appdir + "/Viewrng.cfg").toStdString();

    int16_t trackchoice = 0;
    if (!readprefs(trackchoice)) {
        writeprefs(true);
        engine.mapopts.alerton = 1;
        engine.mapopts.showsun = 0;
        engine.mapopts.showmoon = 0;
    }

    // The later steps each go on when one fails; the first failure is reported.
    bool reported = false;
    auto step = [&](const char* what, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            if (reported) return;
            reported = true;
            showmessage(MsgIcon::Critical, "START-UP ERROR",
                        QString("The tracker could not %1:\n%2").arg(what, e.what()));
        }
    };
    step("build the time-zone names", [&] { engine.makezonenames(); });
    step("start the engine", [&] {
        engine.initconst();
        engine.setmap();
    });
    step("set the clock", [&] { Reset_Click(); });
    step("load the element file", [&] { engine.readkeps(); });
    step("fill the satellite list", [&] { fillkeps(engine.keptable.nsats); });
    // A "24 hours" choice is restored once the current satellite is loaded.
    if (trackchoice == 4) step("restore the ground tracks", [&] { m_orbit_Click(4); });
    m_alert->setChecked(engine.mapopts.alerton != 0);
}

// Reads the settings file and restores the display choices from it; false when the
// file cannot be read (missing, fewer than 19 numbers, a number outside 16 bits), with
// whatever was read before the failure kept. trackchoice becomes 4 when the saved
// ground tracks are "24 hours" (4 or a number of whole revolutions a day, 5 or more),
// which can only be restored once the elements are loaded.
bool Display::readprefs(int16_t& trackchoice) {
    FieldReader f;
    if (!f.open("Viewrng.ini")) return false;
    if (!f.readint16(winprefs.left) || !f.readint16(winprefs.top)) return false;
    move(winprefs.left / 15, winprefs.top / 15);
    auto& mo = engine.mapopts;
    for (int i = 0; i < 12; ++i)
        if (!f.readint16(engine.quickslots.satselected[i])) return false;
    for (int16_t* item : {&mo.localbar, &mo.alerton, &mo.showsun, &mo.showmoon, &mo.trackorbits})
        if (!f.readint16(*item)) return false;

    if (mo.trackorbits >= 0 && mo.trackorbits <= 3) m_orbit_Click(mo.trackorbits);
    else if (mo.trackorbits >= 4) trackchoice = 4;
    if (mo.showsun == 1) {
        m_sun_Click();
        mo.showsun = 1;
        m_sun->setChecked(true);
    }
    if (mo.showmoon == 1) {
        m_moon_Click();
        mo.showmoon = 1;
        m_moon->setChecked(true);
    }
    if (mo.localbar == 1) Epoch_n_Click(6);
    return true;
}

// Writes the settings file: the present settings, or the seven default lines.
void Display::writeprefs(bool defaults) {
    const auto& mo = engine.mapopts;
    std::vector<std::vector<int>> lines = {{0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                           {0}, {1}, {0}, {0}, {0}};
    if (!defaults) {
        const auto& sel = engine.quickslots.satselected;
        lines = {{winprefs.left, winprefs.top}, std::vector<int>(sel.begin(), sel.begin() + 12),
                 {mo.localbar}, {mo.alerton}, {mo.showsun}, {mo.showmoon}, {mo.trackorbits}};
    }
    ZoneWriter w;
    for (const auto& line : lines) {
        for (int v : line) w.number(v);
        w.endline();
    }
    if (!writefileatomic("Viewrng.ini", w.bytes()) && !defaults)
        showmessage(MsgIcon::Exclamation, "VIEWRING",
                    "The window settings could not be saved in Viewrng.ini.");
}

void Display::Form_Activate() {
    activated_ = true;
    auto& q = engine.quickslots;
    for (int i = 0; i < 12; ++i)
        if (q.showsats[i] >= 1 && q.showsats[i] <= engine.keptable.nsats)
            QuickSat[i]->setText(QString::fromLatin1(slotname(q.showsats[i])));
    engine.mapopts.runmode = 2;
    mapupdate(engine.observer.obslat, engine.observer.obslon);
    Map->setFocus();
    engine.mapopts.prevelev = -99;
    resetchooser();
}

void Display::Form_UnLoad(int16_t& Cancel) {
    Cancel = 0;
    mmc->command("close");
    m_exit_Click();
}

void Display::m_exit_Click() {
    closechooser();
    if (defaults) defaults->close();
    if (selector) selector->close();
    // A window position beyond 16 bits of twips is stored as the nearest limit.
    winprefs.left = round16(leadnum(numtext(pos().x() * 15.0)));
    winprefs.top = round16(leadnum(numtext(pos().y() * 15.0)));
    writeprefs(false);
    ended_ = true;
    Timer1->stop();
    endprogram();
}

}  // namespace viewring
