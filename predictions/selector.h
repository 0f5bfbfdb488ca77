// The monthly prediction dialog: collects the start month and day, the duration of one
// to four months, four or six best passes a day, the N/S letter and elevation options
// and the date format, then compiles one line a day of the current satellite's best
// passes to the main window's pass-list box, the printer or a text file.
//
// The dialog is modeless: the map timer and the main window's menus go on while it is
// open. It is created once and hidden when closed; each opening from the menu loads it
// afresh (Form_Load) unless it is already on screen.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace viewring {

class Display;
class MapView;

class Selector : public QDialog {
    Q_OBJECT
public:
    explicit Selector(Display& main);

    // Controls, under their names; option groups and button arrays by index.
    std::array<QRadioButton*, 12> xmonth{};    // "January" .. "December"
    QScrollBar* Sbar = nullptr;                // start day 1..31
    QLabel* xday = nullptr;                    // the start day the compile takes
    std::array<QRadioButton*, 4> xduration{};  // 1..4 months
    std::array<QPushButton*, 2> OKbox{};       // "&OK", "&Abort"
    MapView* pcbar = nullptr;                  // progress bar, 1455 x 160 twips
    std::array<QRadioButton*, 2> YesNo{};      // N/S code "No", "Yes"
    std::array<QRadioButton*, 2> E_show{};     // elevation "No", "Yes"
    std::array<QRadioButton*, 2> passes{};     // "x4", "x6"
    std::array<QRadioButton*, 5> dformat{};    // the five date formats

    // The dialog's own fields: start month 1..12, start day 1..31, duration option
    // 0..3 (one to four months), and the year of the compile (the computer's year when
    // the dialog was loaded).
    int16_t smonth = 0, sday = 0, sdur = 0, syear = 0;

    // Event procedures.
    void Form_Load();
    void xmonth_Click(int16_t Index);
    void Sbar_Change();
    void xduration_Click(int16_t Index);
    void YesNo_Click(int16_t Index);
    void E_show_Click(int16_t Index);
    void dformat_Click(int16_t Index);
    void OKbox_Click(int16_t Index);  // 0 compiles, 1 aborts
    // Esc and the close box: as Abort.
    void reject() override;

    // The caption for the current satellite and destination.
    void setcaption();
    // Clears the date-format options: none is selected after a loading.
    void cleardformat();
    // True while a compile runs (its screen path yields to the event queue).
    bool compiling() const { return compiling_; }

    // The listing file's name of a satellite name: its first eight characters without
    // blanks, then ".TXT".
    static std::string txtname(const std::string& s);
    // The start of a day line by date format 0..4, for a date.
    static std::string dateprefix(int16_t datefmt, int year, int month, int day);
    // A day line: the prefix, then the best passes 1..count one blank apart.
    static std::string dayline(const std::string& prefix, const std::array<std::string, 9>& best,
                               int16_t count);

private:
    void compile();
    void progress(int counter, int ndays);

    Display& main_;
    bool compiling_ = false;
};

}  // namespace viewring
