// Small helpers of the listing rooms: the list-box writer of listing rows, the height
// of a list box made to show all its rows, the hourglass, and a filter that turns a
// mouse press on a widget into its Click event.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace viewring {

// Adds Latin-1 rows to a list box, after its last row or, for a sorted list box, in
// the order of their character codes (a row equal to others goes after them).
void addrow(QListWidget* list, const std::string& row, bool sorted = false);
// The rows of a list box as Latin-1 texts.
std::vector<std::string> listrows(const QListWidget* list);

// Sets the height of a list box made to show all its rows: `twips`, or more where the
// rows need it. Their need is the rows' own heights and, when a row is wider than the
// box, the height of the sideways scroll bar, which takes its room from the bottom of
// the box and would otherwise cover the last row (a long satellite name).
void rowsheight(QListWidget* list, int twips);
// Sets the height of a list box in pixels, no taller than the room below its top in
// the window: a list that would run past the window's bottom edge ends there and
// scrolls, so that no row (nor its sideways scroll bar) lies out of the window.
void setheight(QListWidget* list, int pixels);

// The hourglass while a listing is made, the arrow afterwards.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Calls a function when the watched widget is pressed with the left mouse button.
class PressFilter : public QObject {
public:
    PressFilter(QObject* parent, std::function<void()> fn) : QObject(parent), fn_(std::move(fn)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            fn_();
        return false;
    }

private:
    std::function<void()> fn_;
};

}  // namespace viewring
