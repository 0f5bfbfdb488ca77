// The tracker's printer on Qt print support: each document goes to the default
// printer, or, where no printer is set up, into a PDF file in the start directory,
// whose name the user is told.
#pragma once

#include <QDateTime>
#include <QPrinterInfo>
#include <functional>
#include <string>

#include "printer.h"

namespace viewring {

class QtPrinter : public Printer {
public:
    // tell shows the user a message (the name of a PDF file written in place of a
    // printout).
    explicit QtPrinter(std::function<void(const std::string&)> tell = {});
    bool printdoc(const std::vector<PrintLine>& lines, std::string* why) override;

    // When set, every document is written as a PDF file of this name instead.
    std::string pdffile;
    // The text size in points that the printer holds: its own default until a document
    // sets one, then the size the last document printed ended with (a printout that
    // sets no size prints at the size an earlier one left).
    double defaultsize = 10;
    // The default printer (none set up: a null one) and the time that names a PDF file
    // written in its place. Tests put fixed answers here, so that the no-printer way is
    // taken, under a known name, without reaching a real printer.
    std::function<QPrinterInfo()> defaultprinter = [] { return QPrinterInfo::defaultPrinter(); };
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
    std::function<void(const std::string&)> tell_;
};

}  // namespace viewring
