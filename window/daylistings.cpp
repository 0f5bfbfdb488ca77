// The seven- and fourteen-day listings: for each day from today, the passes of every
// selected satellite in one table ordered by AOS time, to the printer (one document)
// or to the file 7_day.txt or 14_day.txt in the start directory.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "display.h"
#include "listingrows.h"
#include "listwidgets.h"

namespace viewring {

// The splash panel shown while the printer listing is made.
void Display::connectdaylistings() {
    splash = new QFrame(aos_los->parentWidget());
    splash->setObjectName("splash");
    splash->setGeometry(tw(5400), tw(2400), tw(5400), tw(3000));
    splash->setFrameStyle(QFrame::Panel | QFrame::Raised);
    splash->setLineWidth(3);
    splash->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(splash);
    struct Line {
        const char* text;
        double points;
        QRgb colour;
    } lines[] = {{"CALCULATING PREDICTIONS", 13.5, qRgb(192, 0, 0)},
                 {"Please be Patient", 12, qRgb(0, 0, 0)},
                 {"Make sure your", 9.75, qRgb(0, 0, 0)},
                 {"P R I N T E R", 13.5, qRgb(0, 0, 192)},
                 {"is connected, and switched ON", 9.75, qRgb(0, 0, 0)}};
    for (const Line& l : lines) {
        auto* label = new QLabel(l.text, splash);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(face("DejaVu Sans", l.points, true));
        setcolour(label, QPalette::WindowText, QColor::fromRgb(l.colour));
        column->addWidget(label);
    }
    splash->hide();
}

void Display::m_sevenday_Click(int16_t Index) {
    if (Index == 2 || Index < 0 || Index > 4) {
        Hourglass hourglass;
        return;
    }
    if (refusedbyjob()) return;
    const int n = Index == 0 || Index == 3 ? 7 : 14;
    const Job job(*this);
    // The listing leaves what the Print command prints as it was: the day tables are
    // made apart from the one the list by time keeps for its printout (and the day
    // scans leave the ephemeris lines alone).
    std::vector<std::string> table;
    auto fillday = [&](const LocalTime& day) -> const std::vector<std::string>& {
        daytable(table, engine, day);
        return table;
    };
    const LocalTime start = now();
    if (Index <= 1) {
        splash->setVisible(true);
        splash->raise();
        QCoreApplication::processEvents();
        Listing doc;
        for (int d = 0; d < n; ++d) {
            LocalTime day = adddays(start, d);
            viewring::printday(doc, engine, formatdate(day, "dddd, mmm d, yyyy"), fillday(day));
        }
        printdocument(doc.lines);
        splash->setVisible(false);
        return;
    }
    Listing file;
    for (int d = 0; d < n; ++d) {
        LocalTime day = adddays(start, d);
        dayblock(file, engine, formatdate(day, "dddd, mmmm d, yyyy"), fillday(day));
    }
    const std::string name = trim(numtext(n)) + "_day.txt";
    std::string why;
    if (!writefileatomic(name, textbytes(file.lines), &why))
        msgbox(MsgIcon::Exclamation, "Extended Printout",
               "The listing could not be saved as " + name + ".\r\n\r\n" + why);
}

}  // namespace viewring
