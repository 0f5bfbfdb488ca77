// The rows of the tracker's listings, made once from the engine's records without Qt:
// the pass lists, the day table, the elements, the printouts and the seven- and
// fourteen-day file. The list boxes, the panels, the printer and the listing files
// write what these make.
//
// Texts are Latin-1: the degree sign is the byte B0 hex, the no-break space A0 hex.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine.h"
#include "printlines.h"

namespace viewring {

inline constexpr const char* kDegree = "\xB0";

// Minutes from time text a to time text b, both "hh:mm" (negative when b is earlier).
int16_t mindiff(const std::string& a, const std::string& b);
// The length of a pass in minutes: mindiff, counted on through midnight when the LOS
// text is earlier than the AOS text.
int passminutes(const std::string& aos, const std::string& los);

// The listed day: the computer's present date-time plus dayoff - 1 days.
LocalTime listingday(const LocalTime& now, int16_t dayoff);
// Keeps the engine's ephemeris table while other scans run, and puts it back when it
// goes. The ephemeris panel, its next page and its printout read the lines of the
// ephemeris the user asked for; a scan that is no ephemeris (the next-pass caption's,
// a listing that leaves the ephemeris printable) must not replace them.
class KeepEphemeris {
public:
    explicit KeepEphemeris(Engine& e) : e_(e), kept_(std::move(e.ephtable)) {}
    ~KeepEphemeris() { e_.ephtable = std::move(kept_); }
    KeepEphemeris(const KeepEphemeris&) = delete;
    KeepEphemeris& operator=(const KeepEphemeris&) = delete;

private:
    Engine& e_;
    EphTable kept_;
};

// Scans the whole listed day of satellite k into the pass table: the day's date-time,
// hour 0 on. The scan starts from a cleared pass table, so that a pass under way at
// the day's first step gets its own maximum elevation, not one a scan before left. The
// ephemeris table is left as it was: only the ephemeris command writes it.
void scanday(Engine& e, int16_t k, const LocalTime& day);

// ---- Pass lists on screen ----

// The pass list of satellite k for the day of the pass table, as the first list box
// shows it: the title centred on 48 characters, two header lines, an empty row, then
// one row for each pass that reaches minel. Returns the number of pass rows.
int16_t daylist(std::vector<std::string>& rows, const Engine& e, int16_t k, const LocalTime& day);
// One pass row of that list.
std::string daylistrow(const PassTable& t, int p);
// A row of the list by time.
std::string timerow(const Engine& e, int16_t k, int p);
// A row of the day table: the AOS time as its sort key, the N/S code, the name in 12
// characters, AOS, LOS, duration and maximum elevation; gap is the number of blanks
// between LOS and duration (2 for the list by time, 3 for the day listings).
std::string daytablerow(const Engine& e, int16_t k, int p, int gap);
// The satellite of button j when the button is selected for the listings and holds a
// loaded satellite; 0 otherwise. A selected button without a satellite lists nothing.
int16_t listedsat(const Engine& e, int j);
// Whether pass p of the table is listed: it reaches the station's minimum elevation.
bool listed(const Engine& e, int p);

// ---- Elements ----

struct ElementRow {
    const char* label;
    std::string value;  // "°" already added to angles
};
// The eleven labelled values of the element set in slot (object index + 1).
std::vector<ElementRow> elementrows(const KepTable& t, int slot);
// The epoch day of the year (fraction ignored) as "mmmm d" of a common year.
std::string epochdate(double satday);
// The elements panel: two empty lines, the rows with values at column 20, an empty
// line and the date of the element set.
std::vector<PrintLine> elementspanel(const KepTable& t, int slot);

// ---- Printouts ----

// The day word of a printout title: " yesterday ", " today ", " tomorrow ", "User select".
std::string dayword(int16_t dayoff);
// The pass-list printout of the current satellite: recomputes the listing day.
void passlistprint(Listing& out, Engine& e, const LocalTime& now);
// The ephemeris printout of the lines last computed.
void ephemprint(Listing& out, const Engine& e, const LocalTime& now);
// The elements printout of the current satellite.
void elementsprint(Listing& out, const Engine& e);
// The grid printout: one block of four lines for each selected satellite.
void gridprint(Listing& out, Engine& e, const LocalTime& now);
// The day table in two columns under a title, the station line and the header.
void printday(Listing& out, const Engine& e, const std::string& title,
              const std::vector<std::string>& table);

// ---- Seven- and fourteen-day listings ----

// Satellite k's day-table rows: the row of each pass of the pass table that reaches
// minel, with three blanks between LOS and duration, added to the table in row text
// order.
void addpasses(std::vector<std::string>& table, const Engine& e, int16_t k);

// Fills the day table of the day `day` (a local date-time): every pass of every
// selected satellite that reaches minel, in row text order.
void daytable(std::vector<std::string>& table, Engine& e, const LocalTime& day);
// The day block of the listing file for one day.
void dayblock(Listing& out, const Engine& e, const std::string& date,
              const std::vector<std::string>& table);

}  // namespace viewring
