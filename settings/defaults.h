// The station settings dialog "Observer's Location": edits the observer's station and
// the display options of the station file. Every edit goes straight into the engine's
// station fields; Save writes the station file and starts the engine again from it,
// Cancel only closes. The dialog keeps no data of its own.
//
// Controls carry the tracker's control names as object names ("d1", "Minel",
// "force_2", "Exit_0"); event procedures are public members, called by the controls'
// signals and by tests alike.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace viewring {

class Display;
class Engine;

class Defaults : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog over the main window and fills it from the station (Form_Load).
    // It deletes itself when closed.
    explicit Defaults(Display& main);

    // Station Details: latitude and longitude in degrees (north and east positive),
    // location name, altitude in metres; minimum elevation in whole degrees.
    QLineEdit* d1 = nullptr;
    QLineEdit* d2 = nullptr;
    QLineEdit* d3 = nullptr;
    QLineEdit* d4 = nullptr;
    QLineEdit* Minel = nullptr;
    // Option groups; the index of the chosen button is the stored value (force: the
    // time-zone correction + 1).
    std::array<QRadioButton*, 2> clock{};    // UT, Local Time
    std::array<QRadioButton*, 2> ico{};      // Circle, Icon
    std::array<QRadioButton*, 2> dstime{};   // daylight saving OFF, ON
    std::array<QRadioButton*, 3> force{};    // West, Normal, East
    std::array<QRadioButton*, 2> sload{};    // Wxsats and ISS, All Satellites
    std::array<QRadioButton*, 2> mposn{};    // map centred on 0 or 180 degrees
    std::array<QPushButton*, 2> Exit{};      // Save, Cancel

    void Form_Load();
    void d1_Change();
    void d1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void d2_Change();
    void d2_GotFocus();
    void d3_GotFocus();
    void d4_Change();
    void Minel_Change();
    void clock_Click(int16_t Index);
    void ico_Click(int16_t Index);
    void dstime_Click(int16_t Index);
    void force_Click(int16_t Index);
    void sload_Click(int16_t Index);
    void mposn_Click(int16_t Index);
    void Exit_Click(int16_t Index);  // 0 Save, 1 Cancel

    // Empties the box whose value was refused (codes 0, 1 longitude; 2, 3 latitude) and
    // tells the user; codes 4 and 5 (minimum elevation) leave the box as typed.
    void rangeerr(int16_t code);
    // The text with its first comma turned into a decimal point, so that a decimal comma
    // cannot split the station file's fields.
    static std::string commapt(std::string text);

    // Esc closes the dialog as Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Engine& engine();
    void save();
    void cancel();
    // Message box through the main window, with the closing line of a range error.
    void refuse(const QString& message);

    Display& main_;
};

}  // namespace viewring
