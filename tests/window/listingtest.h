// The fixture of the listing tests: the sample element file, the default station
// (Birmingham, UT, minimum elevation 1) and the clock of 21 January 2018, 11:59:30,
// with the pass-list menu opened once so that the listing date is today.
#pragma once

#include <vector>

#include "windowtest.h"

namespace viewring {

class ListingTest : public WindowTest {
protected:
    Display& begin() {
        putsample();
        Display& w = start();
        w.m_aos_Click();
        return w;
    }
    // Selects satellites on buttons 0, 1, ... and no others.
    static void select(Display& w, std::vector<int16_t> sats) {
        auto& q = w.engine.quickslots;
        q.showsats.fill(0);
        q.satselected.fill(0);
        for (size_t j = 0; j < sats.size(); ++j) {
            q.showsats[j] = sats[j];
            q.satselected[j] = 1;
        }
    }
    // Satellite k becomes a copy of satellite 1 under another name.
    static void twin(Display& w, int16_t k, const std::string& name) {
        auto& t = w.engine.keptable;
        auto copy = [&](auto& field) { field[k + 1] = field[2]; };
        copy(t.satdesig), copy(t.satepoch), copy(t.satdrag), copy(t.satrevs), copy(t.satincl);
        copy(t.satraan), copy(t.satecc), copy(t.satargp), copy(t.satma), copy(t.satmm);
        copy(t.satyear), copy(t.satday);
        t.satname[k + 1] = name;
    }
};

}  // namespace viewring
