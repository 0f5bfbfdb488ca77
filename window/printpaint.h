// Lays out print-item lines on a drawing surface (the printer's page, a panel of the
// main window): texts and numbers one after another, tabs to columns of the average
// character width of the current font, blanks, 14-column print zones, open lines, and
// the font size, bold and underline settings that hold from where they stand.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "printlines.h"

class QPaintDevice;

namespace viewring {

class LineSurface {
public:
    virtual ~LineSurface() = default;
    // The device whose resolution the fonts are measured at.
    virtual QPaintDevice* device() = 0;
    // Draws a text at x (device units from the left margin) on the current line.
    virtual void text(double x, const QString& s, const QFont& font) = 0;
    // Ends the current line, `height` device units high.
    virtual void endline(double height) = 0;
};

// Lays the lines out on the surface in `font`, which holds the font settings when the
// lines are done. An open last line is ended.
void layoutlines(const std::vector<PrintLine>& lines, QFont& font, LineSurface& surface);

// A Latin-1 text of the listings as a QString.
inline QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

}  // namespace viewring
