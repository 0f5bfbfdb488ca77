// Listings as lines of print items, and their writer for text files.
#include "printlines.h"

#include <algorithm>

namespace viewring {

Listing& Listing::text(std::string s) {
    cur_.items.push_back({PrintItem::Kind::Text, std::move(s), 0});
    return *this;
}
Listing& Listing::tab(int column) {
    cur_.items.push_back({PrintItem::Kind::Tab, {}, column});
    return *this;
}
Listing& Listing::spc(int n) {
    cur_.items.push_back({PrintItem::Kind::Spc, {}, n});
    return *this;
}
Listing& Listing::zone() {
    cur_.items.push_back({PrintItem::Kind::Zone, {}, 0});
    return *this;
}
Listing& Listing::fontsize(int points) {
    cur_.items.push_back({PrintItem::Kind::FontSize, {}, points});
    return *this;
}
Listing& Listing::bold(bool on) {
    cur_.items.push_back({PrintItem::Kind::Bold, {}, on ? 1 : 0});
    return *this;
}
Listing& Listing::underline(bool on) {
    cur_.items.push_back({PrintItem::Kind::Underline, {}, on ? 1 : 0});
    return *this;
}
// Moving cur_ into lines leaves it in an unspecified state, so it is reset; the next item then
// starts an empty, closed line.
void Listing::endline() {
    cur_.open = false;
    lines.push_back(std::move(cur_));
    cur_ = {};
}
// The open flag makes textlines carry this line's text into the next line's items instead of
// ending it.
void Listing::openline() {
    cur_.open = true;
    lines.push_back(std::move(cur_));
    cur_ = {};
}

std::vector<std::string> textlines(const std::vector<PrintLine>& lines) {
    std::vector<std::string> out;
    std::string line;
    for (const PrintLine& l : lines) {
        for (const PrintItem& it : l.items) {
            switch (it.kind) {
            case PrintItem::Kind::Text: line += it.text; break;
            case PrintItem::Kind::Spc: line.append(size_t(std::max(it.n, 0)), ' '); break;
            // Example: with "abc" (3 columns) and a tab to 10, 3 + 1 <= 10, so 6 blanks are added
            // and the next item starts at column 10. At 12 columns, the line is ended and the next
            // holds 9 blanks. A column below 1 counts as 1.
            case PrintItem::Kind::Tab: {
                size_t c = size_t(std::max(it.n, 1));
                if (line.size() + 1 > c) {
                    out.push_back(line);
                    line.assign(c - 1, ' ');
                } else {
                    line.append(c - 1 - line.size(), ' ');
                }
                break;
            }
            // Always adds at least one blank: 0 columns gives 14, and 14 columns gives 28, not 14.
            case PrintItem::Kind::Zone: line.append(14 - line.size() % 14, ' '); break;
            default: break;  // font settings print nothing
            }
        }
        if (!l.open) {
            out.push_back(line);
            line.clear();
        }
    }
    // A last line left open is kept only if it holds text.
    if (!line.empty()) out.push_back(line);
    return out;
}

std::string textbytes(const std::vector<PrintLine>& lines) {
    std::string bytes;
    // The last line gets a CR LF too.
    for (const std::string& l : textlines(lines)) bytes += l + "\r\n";
    return bytes;
}

}  // namespace viewring
