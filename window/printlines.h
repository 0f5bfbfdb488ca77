// A listing made once, without Qt, as lines of print items: texts, tabs to a column,
// blanks, print zones, and the font settings that hold from where they stand.
// The list boxes, the printer and the listing files are three small writers of these
// lines, so every rule of a listing's layout is written once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewring {

struct PrintItem {
    enum class Kind : uint8_t {
        Text,       // text: printed unchanged (Latin-1)
        Tab,        // n: the next item begins at column n (column 1 is the left margin)
        Spc,        // n: n blanks
        Zone,       // the next item begins at the next print zone (zones of 14 columns)
        FontSize,   // n: points, for what is printed after it
        Bold,       // n: 1 on, 0 off
        Underline,  // n: 1 on, 0 off
    };
    Kind kind = Kind::Text;
    std::string text;
    int n = 0;
};

// One printed line. An open line (its last item followed by ";") is continued by the
// next line's items instead of ending; a line with no printing items is an empty line.
struct PrintLine {
    std::vector<PrintItem> items;
    bool open = false;
};

// Builds a listing step by step, as the listings are laid out: items join the current
// line until endline() or openline() closes it.
class Listing {
public:
    Listing& text(std::string s);
    Listing& tab(int column);
    Listing& spc(int n);
    Listing& zone();
    Listing& fontsize(int points);
    Listing& bold(bool on);
    Listing& underline(bool on);
    void endline();   // ends the current line (an empty line when it holds no item)
    void openline();  // ends the step, the line stays open for the next one

    std::vector<PrintLine> lines;

private:
    PrintLine cur_;
};

// The listing as the lines of a text file, each without its line end. A tab to column c
// writes blanks from the current column up to column c - 1; when the current column is
// already past c it ends the line and writes c - 1 blanks on the next one. Font
// settings print nothing. Open lines are joined with the line that follows.
std::vector<std::string> textlines(const std::vector<PrintLine>& lines);

// The same lines as file bytes: each line ended by CR LF.
std::string textbytes(const std::vector<PrintLine>& lines);

}  // namespace viewring
