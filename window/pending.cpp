// Commands of other rooms, empty until their rooms are merged.
#include "display.h"

namespace viewring {

void Display::m_eph_Click() {}
void Display::m_2_Click(int16_t) {}
void Display::m_showkeps_Click() {}
void Display::m_aos_Click() {}
void Display::m_1_Click(int16_t) {}
void Display::m_all_Click() {}
void Display::m_3_Click(int16_t) {}
void Display::m_4_Click(int16_t) {}
void Display::m_print_Click() {}
void Display::m_sevenday_Click(int16_t) {}

}  // namespace viewring
