// A Host for engine tests: a settable clock, and a record of everything the engine
// asked of the window.
#pragma once

#include <string>
#include <vector>

#include "engine.h"

namespace viewring {

struct Message {
    MsgIcon icon;
    std::string title, text;
};

// Each Host call stores its argument in a public field, so a test can set the clock beforehand and
// read back what the engine asked of the window.
class TestHost : public Host {
public:
    // now() returns this unchanged, so time moves only when a test assigns clock.
    LocalTime clock{2018, 1, 20, 12, 0, 0};
    std::vector<Message> messages;
    bool timerstopped = false;
    int picture = 0;
    // setep writes ep[i] directly, so i must be 0 to 4.
    std::string ep[5];
    std::string label1, label2;
    std::string caption6 = "UT/GMT";
    std::string firstbutton;

    LocalTime now() override { return clock; }
    void msgbox(MsgIcon icon, const std::string& title, const std::string& text) override {
        // Kept in call order, so a test can check how many were shown and which came first.
        messages.push_back({icon, title, text});
    }
    void stoptimer() override { timerstopped = true; }
    void setmap(int p) override { picture = p; }
    void setep(int i, const std::string& t) override { ep[i] = t; }
    void setlabel1(const std::string& t) override { label1 = t; }
    void setlabel2(const std::string& t) override { label2 = t; }
    std::string epochcaption6() override { return caption6; }
    void setfirstbutton(const std::string& c) override { firstbutton = c; }
};

}  // namespace viewring
