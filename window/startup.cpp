// The main window's life: start-up, activation and shut-down, and the window settings
// file "Viewrng.ini" in the start directory: seven lines of 16-bit numbers in print
// zones (window position in twips; the twelve plot flags; time-bar mode; audio alerts;
// sun; moon; ground-track choice).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <vector>

#include "defaults.h"
#include "prefsfile.h"
#include "selector.h"
#include "display.h"

namespace viewring {

void Display::Form_Load() {
    // The single-instance check runs in main(), before the window is made.
    apptitle = "VIEWRING Satellite Tracker v 2.29";
    engine.mapopts.trackorbits = 0;
    // No redraw has computed the current satellite's elevation yet: the activation's
    // first redraw has none to compare and sounds no alert. The activation then re-arms
    // the rise alert for the first tick.
    engine.mapopts.prevelev = 0;

    appdirbs = QDir::currentPath() + "/";
    setWindowTitle(apptitle);
    appdir = QDir::currentPath();
    defkepfile = appdir + "/Default.kep";
    engine.kepfile = QFile::encodeName(defkepfile).toStdString();
    engine.cfgfile = QFile::encodeName(appdir + "/Viewrng.cfg").toStdString();
    prefsfile = appdir + "/Viewrng.ini";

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
    if (!f.open(QFile::encodeName(prefsfile).toStdString())) return false;
    const PrefsFile p = readprefsfile(f);
    auto& mo = engine.mapopts;
    // What was read before a failure is kept: the numbers in the order of the file.
    int at = 0;
    auto take = [&](int16_t& into, int16_t value) {
        if (at++ < p.count) into = value;
    };
    take(winprefs.left, p.left);
    take(winprefs.top, p.top);
    if (p.count >= 2) placewindow(QPoint(winprefs.left / 15, winprefs.top / 15));
    for (int i = 0; i < 12; ++i) take(engine.quickslots.satselected[i], p.satselected[i]);
    take(mo.localbar, p.localbar);
    take(mo.alerton, p.alerton);
    take(mo.showsun, p.showsun);
    take(mo.showmoon, p.showmoon);
    take(mo.trackorbits, p.trackorbits);
    if (p.count < PrefsFile::numbers) return false;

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

// Writes the settings file: the present settings, or the seven default lines. False
// when it cannot be written, with the reason in *why.
bool Display::writeprefs(bool defaults, std::string* why) {
    PrefsFile p;
    if (!defaults) {
        const auto& mo = engine.mapopts;
        p.left = winprefs.left;
        p.top = winprefs.top;
        std::copy_n(engine.quickslots.satselected.begin(), 12, p.satselected.begin());
        p.localbar = mo.localbar;
        p.alerton = mo.alerton;
        p.showsun = mo.showsun;
        p.showmoon = mo.showmoon;
        p.trackorbits = mo.trackorbits;
    }
    return writefileatomic(QFile::encodeName(prefsfile).toStdString(), prefsbytes(p), why);
}

// Start-up asks for the saved frame position before the window is shown. A position
// whose title bar would show on no screen (a monitor since removed, a panel at the top
// of the desktop) gives way to the nearest visible place; the settings file keeps the
// saved one until the next exit writes where the window then stands.
void Display::placewindow(QPoint frame) {
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens.append(s->availableGeometry());
    QPoint at = visibleframe(frame, isVisible() ? frameGeometry().size() : sizeHint(), screens);
    move(at);
    placing_ = at;
    placingtries_ = 0;
    placedmargins_ = QMargins();
    steadyticks_ = 0;
    if (!placer_) {
        placer_ = new QTimer(this);
        placer_->setInterval(50);
        connect(placer_, &QTimer::timeout, this, &Display::settleplacement);
    }
    placer_->start();
}

QPoint Display::visibleframe(QPoint frame, QSize size, const QList<QRect>& screens) {
    // The title bar shows when the frame's top edge lies on a screen, with at least
    // this much of its width, far enough above the screen's bottom to be taken hold of.
    constexpr int grip = 100, barheight = 24;
    const QRect bar(frame, QSize(size.width(), barheight));
    const QRect* nearest = nullptr;
    long best = 0;
    for (const QRect& s : screens) {
        if (s.isEmpty()) continue;
        QRect on = bar & s;
        if (frame.y() >= s.top() && on.height() == barheight &&
            on.width() >= std::min(grip, size.width()))
            return frame;
        long dx = frame.x() < s.left() ? s.left() - frame.x() : std::max(0, frame.x() - s.right());
        long dy = frame.y() < s.top() ? s.top() - frame.y() : std::max(0, frame.y() - s.bottom());
        long d = dx * dx + dy * dy;
        if (!nearest || d < best) {
            nearest = &s;
            best = d;
        }
    }
    if (!nearest) return frame;
    const QRect& s = *nearest;
    int x = std::clamp(frame.x(), s.left(), std::max(s.left(), s.right() + 1 - size.width()));
    int y = std::clamp(frame.y(), s.top(), std::max(s.top(), s.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

// Some window managers put the client area, not the frame, where a window not yet
// shown was asked to stand, which moved the window by its title bar at each start.
// Once the window is shown and framed, its frame goes to the position start-up asked
// for. The frame comes a little after the showing, and while the window manager makes
// it, the margins the window system measures can pass through values that are not yet
// the frame's (a frame not yet sized around the window gives a negative side, one not
// yet laid around it no title bar): the window is put by the margins each time they
// change, until they have stayed the same for a second, for at most ten seconds. They
// are looked for twenty times a second; a window that no frame has come to by then (no
// window manager) stays where it was asked to stand.
void Display::settleplacement() {
    if (!placing_) return;
    if (!isVisible() || !windowHandle()) return;
    constexpr int steady = 20, patience = 200;  // ticks of the placer
    const QMargins m = windowHandle()->frameMargins();
    const bool framed = !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
    if (framed && m != placedmargins_) {
        placedmargins_ = m;
        steadyticks_ = 0;
        const QPoint client = *placing_ + QPoint(m.left(), m.top());
        if (geometry().topLeft() != client) setGeometry(QRect(client, geometry().size()));
    }
    ++placingtries_;
    if (framed) ++steadyticks_;
    const bool settled = framed && steadyticks_ >= steady;
    if (!settled && placingtries_ < patience) return;
    if (placedmargins_.isNull() && geometry().topLeft() != *placing_)
        setGeometry(QRect(*placing_, geometry().size()));
    placing_.reset();
    placer_->stop();
}

namespace {

// What the user is told of a station file that start-up could not read, or of a file of
// defaults it could not write.
QString stationtrouble(const StationTrouble& t, const std::string& cfgfile) {
    auto native = [](const std::string& path) {
        return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
    };
    auto reason = [](const std::string& why) { return QString::fromLocal8Bit(why.c_str()); };
    const QString file = native(cfgfile);
    QString text;
    if (!t.unreadable) {
        text = QString("The station file %1 could not be created:\n%2\n").arg(file, reason(t.writewhy));
    } else if (t.keptas.empty()) {
        text = QString("The station file %1 could not be read, and its content could not be kept "
                       "beside it (%2), so the file of defaults was not written over it; it was "
                       "left as it was.\n").arg(file, reason(t.keepwhy));
    } else {
        text = QString("The station file %1 could not be read. Its old content was kept in %2.\n")
                   .arg(file, native(t.keptas));
        if (!t.writewhy.empty())
            text += QString("The file of defaults could not be written either:\n%1\n")
                        .arg(reason(t.writewhy));
    }
    return text + "The default station is used.";
}

}  // namespace

void Display::Form_Activate() {
    activated_ = true;
    auto& q = engine.quickslots;
    for (int i = 0; i < 12; ++i)
        if (q.showsats[i] >= 1 && q.showsats[i] <= engine.keptable.nsats)
            QuickSat[i]->setText(QString::fromLatin1(slotname(q.showsats[i])));
    engine.mapopts.runmode = 2;
    // The map is drawn afresh from its picture, as the timer draws it: the clock may have
    // moved since the last redraw (a dialog's return sets it to the present), and a
    // redraw over the old drawing would show the sun, the terminator and each satellite
    // twice. A redraw under way (the activation came while it yielded) is left to finish.
    if (!redrawing_) {
        Map->canvas.Cls();
        mapupdate(engine.observer.obslat, engine.observer.obslon);
    }
    Map->setFocus();
    engine.mapopts.prevelev = -99;
    resetchooser();
    // A station file that start-up (or a later engine start) could not read is told
    // once, now that the window is up.
    if (engine.cfgtrouble) {
        const StationTrouble trouble = *engine.cfgtrouble;
        engine.cfgtrouble.reset();
        showmessage(MsgIcon::Exclamation, "VIEWRING", stationtrouble(trouble, engine.cfgfile));
    }
    // Start-up has ended: the tick timer runs from now on, unless the element load
    // switched it off.
    if (timeron_ && !ended_ && !Timer1->isActive()) Timer1->start();
}

void Display::Form_UnLoad(int16_t& Cancel) {
    Cancel = 0;
    mmc->command("close");
    m_exit_Click();
}

// Saves the window settings and ends the program. Settings that cannot be saved are
// reported once, with the file and the reason, and the program ends all the same; no
// tick runs while the message is shown, and a second close does not save again.
void Display::m_exit_Click() {
    if (exiting_) return;
    exiting_ = true;
    closechooser();
    if (defaults) defaults->close();
    if (selector) selector->close();
    ended_ = true;
    Timer1->stop();
    // The frame's position; beyond 16 bits of twips it is stored as the nearest limit.
    winprefs.left = round16(leadnum(numtext(pos().x() * 15.0)));
    winprefs.top = round16(leadnum(numtext(pos().y() * 15.0)));
    std::string why;
    if (!writeprefs(false, &why))
        showmessage(MsgIcon::Exclamation, "VIEWRING",
                    QString("The window settings could not be saved in %1:\n%2")
                        .arg(QDir::toNativeSeparators(prefsfile), QString::fromLocal8Bit(why.c_str())));
    endprogram();
}

}  // namespace viewring
