// The printer: one document of print-item lines at a time, sent to the default printer
// (or, where none is set up, written as a PDF file in the start directory). The main
// window holds one; tests put a recording printer in its place.
#pragma once

#include <string>
#include <vector>

#include "printlines.h"

namespace viewring {

class Printer {
public:
    virtual ~Printer() = default;
    // Prints the lines as one document and ends it. False when the document could not
    // be printed, with the reason in *why.
    virtual bool printdoc(const std::vector<PrintLine>& lines, std::string* why) = 0;
};

}  // namespace viewring
