// The printed listings: the Print command prints the listing the window showed last
// (the pass list, the ephemeris, the elements, the grid of all selected satellites or
// the day table in time order) as one printer document.
#include <QAction>
#include <QFrame>

#include "display.h"
#include "listingrows.h"
#include "listwidgets.h"

namespace viewring {

void Display::m_print_Click() {
    if (refusedbyjob()) return;
    Hourglass hourglass;
    // The day of the listing shown, as it was made.
    const LocalTime& t = listedat_;
    Listing doc;
    switch (engine.mapopts.printwhat) {
    case 1: passlistprint(doc, engine, t); break;
    case 2:
        Ephem->setVisible(false);
        ephemprint(doc, engine, t);
        engine.mapopts.printwhat = 0;
        m_print->setEnabled(false);
        break;
    case 3: elementsprint(doc, engine); break;
    case 4: gridprint(doc, engine, t); break;
    case 5: {
        // The day table under the date of the list that made it (today's before any).
        const ListedDay day = tableday_.value_or(ListedDay{now(), 1});
        printday(doc, formatdate(listingday(day.at, day.dayoff), "dddd, mmmm d, yyyy"));
        break;
    }
    default: break;  // nothing to print: the document ends at once
    }
    printdocument(doc.lines);
}

void Display::printday(Listing& doc, const std::string& title) {
    viewring::printday(doc, engine, title, listrows(aos_los3));
}

void Display::printdocument(const std::vector<PrintLine>& lines) {
    std::string why;
    if (printer && !printer->printdoc(lines, &why))
        msgbox(MsgIcon::Exclamation, "Print", "The listing could not be printed.\r\n\r\n" + why);
}

}  // namespace viewring
