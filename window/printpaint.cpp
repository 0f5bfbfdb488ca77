// Print-item lines laid out on a drawing surface.
#include "printpaint.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace viewring {

// Lays each line's items out left to right, keeping the pen position x and the tallest font drawn
// on the line. Font items change `font` in place, so later items and lines are measured with it. A
// line ends after its items unless it is open, or earlier when a tab's column is already passed.
void layoutlines(const std::vector<PrintLine>& lines, QFont& font, LineSurface& surface) {
    double x = 0;
    double tallest = 0;  // the tallest font used on the current line
    auto metrics = [&] { return QFontMetricsF(font, surface.device()); };
    auto newline = [&] {
        // An empty line still advances by the current font's height.
        surface.endline(std::max(tallest, metrics().height()));
        x = 0;
        tallest = 0;
    };
    for (const PrintLine& l : lines) {
        for (const PrintItem& it : l.items) {
            QFontMetricsF fm = metrics();
            const double column = fm.averageCharWidth();
            auto put = [&](const QString& s) {
                surface.text(x, s, font);
                x += fm.horizontalAdvance(s);
                tallest = std::max(tallest, fm.height());
            };
            switch (it.kind) {
            case PrintItem::Kind::Text: put(latin1(it.text)); break;
            case PrintItem::Kind::Spc: x += fm.horizontalAdvance(QString(std::max(it.n, 0), ' ')); break;
            case PrintItem::Kind::Tab: {
                // A column already passed moves on to that column of the next line.
                double to = (std::max(it.n, 1) - 1) * column;
                // Half a column of slack: with a column of 6, Tab 11 aims at 60; x 62 stays, x 64
                // starts a new line at 60.
                if (x > to + column / 2) newline();
                x = std::max(x, to);
                break;
            }
            case PrintItem::Kind::Zone: {
                double zone = 14 * column;
                // The epsilon lets an x just short of a zone boundary count as on it, so it moves
                // a full zone on.
                x = (std::floor(x / zone + 1e-6) + 1) * zone;
                break;
            }
            case PrintItem::Kind::FontSize: font.setPointSizeF(it.n); break;
            case PrintItem::Kind::Bold: font.setBold(it.n != 0); break;
            case PrintItem::Kind::Underline: font.setUnderline(it.n != 0); break;
            }
        }
        if (!l.open) newline();
    }
}

}  // namespace viewring
