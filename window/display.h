// The tracker's main window: the world map with the station, the sun, the moon and
// the chosen satellites, the column of satellite buttons, the readouts of the current
// satellite, the time bar and the menu bar. It owns the engine and lives on a
// one-second timer that moves the map clock and redraws the map.
//
// Controls carry the tracker's control names as object names; the elements of a
// control array are named with their index, "QuickSat_3". Event procedures are public
// members, called by the controls' signals and by tests alike.
#pragma once

#include <QMainWindow>
#include <QList>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine.h"
#include "printer.h"
#include "sound.h"
#include "widgets.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QWindow;
// The element-file chooser's lists.
class QComboBox;
class QListView;
class QTreeView;

namespace viewring {

class Display : public QMainWindow, public Host {
    Q_OBJECT
public:
    explicit Display(QWidget* parent = nullptr);
    ~Display() override;

    Engine engine;

    // Seams to the platform, replaced by tests: the computer's clock (local time), the
    // modal message box, the end of the program and the system beep.
    std::function<LocalTime()> clock;
    std::function<void(MsgIcon, const QString& title, const QString& text)> showmessage;
    std::function<void()> endprogram;
    std::function<void()> beep;
    std::unique_ptr<Sound> mmc;  // the sound device of the alerts
    std::unique_ptr<Printer> printer;  // the default printer

    // Program title, start directory (the current directory at start-up) and paths;
    // prefsfile is the window settings file "Viewrng.ini" in the start directory.
    QString apptitle, appdir, appdirbs, defkepfile, prefsfile;
    // Window position saved in the window settings file: the frame's top-left corner,
    // twips.
    struct WinPrefs {
        int16_t left = 0, top = 0;
    } winprefs;

    // Readout copies of the object positioned last: east longitude and latitude in
    // whole degrees, azimuth and elevation in whole degrees, range in km, orbit number.
    int16_t plotlon = 0, plotlat = 0, iazim = 0, ielev = 0;
    int32_t irange = 0, iorbit = 0;
    // The current satellite's elevation at the map clock, floored whole degrees, as the
    // last redraw computed it (or the AOS search, which moved the clock to a rise). The
    // rise and set alert compares it with prevelev; the scans of the listings, which
    // leave their own values in the engine's look angles, do not touch it.
    double curelev = 0;

    // Controls.
    MapView* Map = nullptr;
    QLabel* snamex = nullptr;                  // station name beside the cross
    std::array<ClickLabel*, 13> QuickSat{};    // satellite buttons, 12 = "Show all Satellites"
    std::array<QLabel*, 8> Labelx{};           // readouts
    std::array<QLabel*, 5> Ep{};               // time-bar values
    std::array<ClickLabel*, 7> Epoch_n{};      // time-bar captions, 6 = "UT/GMT" or "LOCAL"
    std::array<UpDown*, 6> spin1{};
    std::array<QToolButton*, 5> onoff{};       // run modes -5, -1, 0, +1, +5 minutes a tick
    std::array<QToolButton*, 2> getaos{};
    QLabel* Label1 = nullptr;                  // zone abbreviation
    QLabel* Label2 = nullptr;                  // the computer's time
    QPushButton* reset = nullptr;
    QTimer* Timer1 = nullptr;
    // Overlay panels and lists, hidden by clscr.
    QFrame* Elements = nullptr;
    QFrame* Ephem = nullptr;
    QFrame* DialogFrame = nullptr;
    QListWidget* aos_los = nullptr;
    QListWidget* aos_los2 = nullptr;
    QListWidget* KepList = nullptr;
    QListWidget* deltlist = nullptr;
    // Menu items used here.
    QAction* m_sun = nullptr;
    QAction* m_moon = nullptr;
    QAction* m_hide = nullptr;
    QAction* m_swmap = nullptr;
    QAction* m_alert = nullptr;
    QAction* m_print = nullptr;
    QAction* m_exit = nullptr;
    std::array<QAction*, 5> m_orbit{};
    QAction* next_aos = nullptr;

    // Start-up, activation and shut-down.
    void Form_Load();
    void Form_Activate();
    void Form_UnLoad(int16_t& Cancel);
    void m_exit_Click();
    // The return from a dialog of the tracker that closes by its own command (Save or
    // Cancel of the station settings, Abort or the end of a compile of the monthly
    // predictions): the main window asks for the focus and runs its
    // activation as soon as the command has ended, with or without a window manager to
    // hand the focus back; such a hand-back that follows counts as no return.
    void returnfromdialog();
    // Where a window whose frame's top-left corner was saved at `frame` (pixels) starts:
    // there, when its title bar shows on one of the screens (their available areas);
    // otherwise at the nearest place on the nearest screen where the whole window, or at
    // least its top-left part, shows.
    static QPoint visibleframe(QPoint frame, QSize size, const QList<QRect>& screens);

    // The timer loop.
    void timer1_timer();
    void mapupdate(double lat, double lon);  // station latitude and longitude, radians
    void OnOff_Click(int16_t i);
    bool redrawing() const { return redrawing_; }  // a redraw is under way (yielding)
    std::string nextpass();                  // "hh:mm to hh:mm" and the zone label
    void clscr();

    // Map drawing. lon, lat: sub-point in whole degrees; kind: dot or satellite icon
    // (the station's icons setting, 0 or 1), sun or moon; highlight: highlighted for
    // the sun, the moon and the current satellite.
    enum ObjectKind : int16_t { kinddot = 0, kindicon = 1, kindsun = 2, kindmoon = 3 };
    enum Highlight : int16_t { plain = 0, highlighted = 1 };
    void plotall();
    void objposn(int16_t hour);
    void plotbody(int16_t lon, int16_t lat, int16_t kind, int16_t highlight);
    void drawsym(int16_t lon, int16_t lat, int16_t kind, int16_t highlight);
    void drawcover(int16_t lon, int16_t lat, int16_t kind, int16_t highlight);
    void drawtrack();
    // The symbol and name label of drawsym at map pixel (x, y).
    void symbolat(int16_t x, int16_t y, int16_t kind, int16_t highlight);
    // The readout copies (plotlon, plotlat, iazim, ielev, irange, iorbit) from the
    // object positioned last.
    void takereadouts();

    // Menu commands of the map and the alerts.
    void m_sun_Click();
    void m_moon_Click();
    void m_hide_Click();
    void m_orbit_Click(int16_t Index);
    void m_swmap_Click();
    void m_map_Click();
    // Writes the station file; when it cannot, tells the user what was not saved
    // (`what`, e.g. "The map style"), with the file's name and the reason.
    void savestation(const char* what);

    // Time bar.
    void Reset_Click();
    void Epoch_n_Click(int16_t Index);

    // ---- Jobs that yield to the event queue (jobs.cpp) ----
    // A job makes a listing and yields to the event queue while it works: after each
    // satellite of the all-satellite and by-time lists, before the days of the 7- and
    // 14-day printout, after each day of the monthly compile to the screen. One runs at
    // a time. While one runs, a command that would change what it lists (the
    // satellites, the element sets, the station, another listing or printout) is
    // refused: its menu items are greyed out, and where it is asked for otherwise it
    // sounds the beep and does nothing. The map clock, the run modes, the map and help
    // go on. The hourglass shows while a job runs.
    class Job {
    public:
        explicit Job(Display& d);
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

    private:
        Display& d_;
        std::vector<QPointer<QObject>> greyed_;  // menu items and controls it greyed out
    };
    bool jobrunning() const { return jobrunning_; }
    // True, with the beep, when a job runs: the command that asks is refused.
    bool refusedbyjob();

    // ---- Satellite buttons, satellite list and removal list (buttons.cpp) ----
    void QuickSat_Click(int16_t Index);
    void QuickSat_DblClick(int16_t Index);
    void m_addsat_Click();
    void fillkeps(int16_t n);
    void KepList_Click();
    void m_remove_Click();
    void deltlist_Click();

private:
    // A button's FontBold and ForeColor.
    void setfontbold(int Index, bool bold);
    void setforecolor(int Index, QRgb colour);
    // Empties a button: "-o-" in grey, not bold, no satellite.
    void clearbutton(int Index);

public:
    // ---- Time bar: spinners and AOS search (timebar.cpp) ----
    void spin1_UpClick(int16_t Index);
    void spin1_DownClick(int16_t Index);
    void getaos_Click(int16_t Index);

private:
    // Steps the map clock by spinner Index, one unit up (+1) or down (-1).
    void spinclock(int16_t Index, int step);

public:
    // ---- Element-file chooser and default element file (chooser.cpp) ----
    QComboBox* Drivexx = nullptr;  // the mounted file systems
    QTreeView* Dirxx = nullptr;    // the folders of the chosen file system
    QListView* Filexx = nullptr;   // the element files ("*.txt;*.tle") of the chosen folder
    QString kepdir;                // the folder the file list shows
    void m_loadf_Click();
    void Drivexx_Change();
    void Dirxx_Change();
    void Filexx_Click();
    void m_save_Click();
    // The folder list's Path (setting it is a change of folder) and the file list's
    // FileName, the file picked ("" when none).
    QString dirpath() const;
    void setdirpath(const QString& path);
    QString filename() const;
    // Puts the chooser on the user's home folder (each activation of the window).
    void resetchooser();
    // Hides the chooser and stops it watching folders (the program ends).
    void closechooser();

    // ---- Ephemeris and elements panels (panels.cpp) ----
    void m_eph_Click();
    void m_2_Click(int16_t Index);  // 0 today from the time bar's hour, 1 today, 2 yesterday, 3 tomorrow
    void nextpage_Click();
    void Exit_Click();
    void m_showkeps_Click();
    void Elements_Click();
    void kepname_Click();
    MapView* Ephemsurface = nullptr;     // the ephemeris panel's drawing surface
    MapView* Elementssurface = nullptr;  // the elements panel's drawing surface
    QLabel* Label3 = nullptr;            // the object's name
    QLabel* Header = nullptr;            // the column header
    QLabel* msg1 = nullptr;              // the no-pass message
    ClickLabel* kepname = nullptr;       // the satellite's name on the elements panel
    QPushButton* nextpage = nullptr;
    QPushButton* Exit = nullptr;
    // The text lines printed on each panel since it was last cleared.
    std::vector<std::string> ephemtext, elementstext;
private:
    void ephempage();  // the next page of the ephemeris
    // Prints lines on a panel from its current position, and keeps their text.
    void panelprint(MapView* panel, std::vector<std::string>& shown, const std::vector<PrintLine>& lines);
    void panelcls(MapView* panel, std::vector<std::string>& shown);
public:

    // ---- Pass lists on screen (passlists.cpp) ----
    // Index 0..3: yesterday, today, tomorrow, the time bar's date.
    void m_aos_Click();
    void m_1_Click(int16_t Index);  // the current satellite
    void m_all_Click();
    void m_3_Click(int16_t Index);  // all selected satellites, one block each
    void m_4_Click(int16_t Index);  // all selected satellites in AOS time order
    void Toolbar8_Click();
    QPushButton* Toolbar8 = nullptr;  // "Passlist" in the strip above the map
    void AOS_LOS_Click();
    void aos_los2_Click();
    // The day table: one row for each pass of every selected satellite on one day,
    // sorted, never shown.
    QListWidget* aos_los3 = nullptr;
private:
    bool polarcheck(const char* limit);
    LocalTime chooseday(int16_t Index);  // sets dayoff and listedat_; the listed day
    void daylist(int16_t k, const LocalTime& day);
    void listpasses(int16_t k);
    // Scans the listed day of each selected satellite in button order and lists it,
    // yielding to the event queue after each.
    void eachselected(const LocalTime& day, const std::function<void(int16_t)>& list);
public:

    // ---- Printed listings and the printer (printouts.cpp) ----
    void m_print_Click();
    // Adds the day table of aos_los3 under the title to an open document.
    void printday(Listing& doc, const std::string& title);
    // Sends one document to the printer; a failure is told in a message box.
    void printdocument(const std::vector<PrintLine>& lines);

    // ---- Seven- and fourteen-day listings (daylistings.cpp) ----
    // Index 0, 1: 7 or 14 days to the printer; 3, 4: to 7_day.txt or 14_day.txt.
    void m_sevenday_Click(int16_t Index);
    QFrame* splash = nullptr;  // "CALCULATING PREDICTIONS", shown while the printer listing is made

    // ---- Monthly predictions dialog, station settings dialog (owned here) ----
    // The monthly prediction dialog (monthly.cpp), created at its first opening.
    QPointer<class Selector> selector;
    void m_5_Click(int16_t Index);  // "Monthly Lists": 0 screen, 1 printer, 2 file
    // The station settings dialog while it is open (stationsettings.cpp); it deletes
    // itself when closed.
    QPointer<class Defaults> defaults;
    void m_default_Click();

    // ---- Menu commands, map keys and mouse, help (menuskeys.cpp) ----
    // The menus' opening operations: each closes the overlays.
    void m_file_Click();
    void m_sat_Click();
    void m_predict_Click();
    void m_help_Click();
    // A character typed while the map has the keyboard focus, and any mouse button
    // pressed on the map (Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 ctrl, 4 alt).
    void Map_KeyPress(int16_t Keyascii);
    void Map_MouseDown(int16_t Button, int16_t Shift, float x, float Y);
    // Help viewer (non-modal), version box, shortcut list.
    void m_hlp_Click();
    void m_about_Click();
    void m_keybd_Click();
    QPointer<QWidget> helpwindow;  // the help viewer, made at its first use
    // Called with the command's name, e.g. "m_1_Click(1)", before each command that a
    // menu item, a shortcut or a map key runs; tests follow the wiring through it.
    std::function<void(const std::string&)> commandtrace;
    void runcommand(const std::string& name, const std::function<void()>& fn);

    // ---- Alerts (alerts.cpp) ----
    // Toggles the rise and set alerts; the check mark of "A&udio Alerts" follows.
    void m_alert_Click();
    // Open the rise sound "alert.wav" and the set sound "fin.wav" on the sound device;
    // the redraw then rewinds and plays it.
    void xalert();
    void passended();

    // Host.
    LocalTime now() override;
    void msgbox(MsgIcon icon, const std::string& title, const std::string& text) override;
    void stoptimer() override;
    void setmap(int picture) override;
    void setep(int index, const std::string& text) override;
    void setlabel1(const std::string& text) override;
    void setlabel2(const std::string& text) override;
    std::string epochcaption6() override;
    void setfirstbutton(const std::string& caption) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buildcontrols();
    void buildmenus();
    void connectbuttons();
    void connecttimebar();
    void connectchooser();
    void connectpanels();
    void connectpasslists();
    void connectdaylistings();
    void connectmenus();
    bool readprefs(int16_t& trackchoice);
    bool writeprefs(bool defaults, std::string* why = nullptr);
    void placewindow(QPoint frame);
    void settleplacement();
    void pressonoff(int i);
    void focuschanged(QWindow* w);
    std::string slotname(int object) const;  // satname of an object index, "" outside

    // Makes the current satellite the engine's working object, when there is one.
    void loadcurrent();

    bool redrawing_ = false;  // a redraw is under way (it yields to the event queue)
    // The computer's time when the listing that Print prints was made: its printout is
    // of the day that listing showed, also when Print comes after midnight.
    LocalTime listedat_;
    // The day of the day table aos_los3, as the list by time that filled it named it: the
    // moment it was made and its dayoff. The table's printout is titled by it, whatever
    // listing (or refused list by time) came since. None before the first such list.
    struct ListedDay {
        LocalTime at;
        int16_t dayoff = 1;
    };
    std::optional<ListedDay> tableday_;
    bool jobrunning_ = false; // a job is under way (it yields to the event queue)
    int refusedclick_ = -1;   // the button whose last Click a job refused, else -1
    bool ended_ = false;      // the program is ending: no more ticks
    bool activated_ = false;  // Form_Activate has run at least once
    bool timeron_ = true;     // the tick timer is to run once start-up has ended
    bool exiting_ = false;    // the exit command has begun (it runs once)
    // The frame position start-up asked for, until the window system has framed the
    // window and it can be checked.
    std::optional<QPoint> placing_;
    int placingtries_ = 0;
    QMargins placedmargins_;  // the frame's margins the window was last put by
    int steadyticks_ = 0;     // placer ticks since those margins last changed
    QTimer* placer_ = nullptr;
    double posradius_ = 0;    // km: distance of the object objposn positioned last
    QPointer<QWindow> lastfocus_;
    bool lastwasdialog_ = false;
};

}  // namespace viewring
