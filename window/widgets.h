// Small controls of the main window: the map picture box that shows a canvas, a
// label that reports clicks, and the up-down spinner of the time bar.
#pragma once

#include <QLabel>
#include <QWidget>

#include "canvas.h"

class QToolButton;

namespace viewring {

// Pixels from twips, the unit of the layout (15 twips make a pixel).
constexpr int tw(int twips) { return twips / 15; }

// Fonts: Debian's faces in place of the designed ones, sized as on a 96-dpi screen.
QFont face(const char* family, double points, bool bold);

// Makes every label under a window show its text as plain text, exactly as stored:
// names and other texts from files or from the user are never read as markup.
void plaintext(QWidget* window);

// A window title that shows `text` as stored: Qt takes "[*]" in a title for the place
// of the modified mark and shows "[*][*]" as one "[*]", so each "[*]" is doubled.
QString plaintitle(QString text);

// Colours one role of a control's palette (text, background, list base). Controls are
// coloured through their palettes only, never through style sheets; a background colour
// also makes the control fill its background.
void setcolour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

// The picture box of the world map: shows its canvas and takes the keyboard focus.
class MapView : public QWidget {
    Q_OBJECT
public:
    MapView(int width, int height, QWidget* parent = nullptr);
    Canvas canvas;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A label whose one-line text, when it is wider than the label, is drawn in a smaller
// size of its font so that it shows whole (a long satellite or station name). The
// text and the font themselves stay as they are.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A label with Click and DblClick events.
class ClickLabel : public FitLabel {
    Q_OBJECT
public:
    using FitLabel::FitLabel;
signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// A spinner: an up and a down arrow, stacked. Only its two click events are used.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);
signals:
    void upClick();
    void downClick();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace viewring
