// A printer for tests: keeps each document's lines, and their text as a fixed-pitch
// page shows it (the columns of the tab rule), instead of printing.
#pragma once

#include <string>
#include <vector>

#include "printer.h"

namespace viewring {

class RecordingPrinter : public Printer {
public:
    std::vector<std::vector<PrintLine>> docs;
    std::vector<std::vector<std::string>> texts;
    bool fail = false;  // report every document as failed
    bool printdoc(const std::vector<PrintLine>& lines, std::string* why) override {
        if (fail) {
            if (why) *why = "The printer is out of paper.";
            return false;
        }
        docs.push_back(lines);
        texts.push_back(textlines(lines));
        return true;
    }
};

}  // namespace viewring
