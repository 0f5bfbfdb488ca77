// The observer's station and engine start-up: the station file "Viewrng.cfg" (three
// texts, then 21 sixteen-bit numbers: height, icons, uselocal, dstcfg, the twelve button
// satellites, mposn, sload, zonefix, minel, swmap), its file of defaults, and initconst.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine.h"

namespace viewring {

namespace {

using ButtonSats = std::array<int16_t, 13>;

// The button satellites of the file of defaults: satellite 1 on the first button.
constexpr ButtonSats kDefaultButtons{1};

// A latitude or longitude text as its line of the station file. It is written on one
// line, each line end a blank, and otherwise unchanged unless the reader would take it
// for something else: a comma inside it would end the
// field early and shift every later item of the file, leading blanks would be skipped,
// and a leading double quote would open a quoted field running to the next double
// quote, perhaps to the end of the file. Such a text (typed, or read from a quoted field)
// loses its double quotes, which a field cannot hold, and is written in double quotes
// when it still needs them; the reader takes it back as one field.
std::string textfield(std::string t) {
    t = oneline(std::move(t));
    auto breaks = [](const std::string& x) {
        return x.find(',') != std::string::npos || (!x.empty() && (x[0] == ' ' || x[0] == '\t'));
    };
    if (!breaks(t) && (t.empty() || t[0] != '"')) return t;
    std::erase(t, '"');
    return breaks(t) ? '"' + t + '"' : t;
}

// The twelve lines of the station file, numbers in print zones, CR LF line ends.
std::string stationbytes(const Station& s, const ButtonSats& showsats) {
    ZoneWriter w;
    w.text(textfield(s.lattext));
    w.endline();
    w.text(textfield(s.lontext));
    w.endline();
    w.text(oneline(s.location));
    w.endline();
    w.number(s.height);
    w.endline();
    w.number(s.icons);
    w.endline();
    w.number(s.uselocal);
    w.number(s.dstcfg);
    w.endline();
    for (int i = 0; i < 12; ++i) w.number(showsats[i]);
    w.endline();
    for (int16_t v : {s.mposn, s.sload, s.zonefix, s.minel, s.swmap}) {
        w.number(v);
        w.endline();
    }
    return w.bytes();
}

// Reads the station file into the engine's fields, each field as soon as it is read, so
// that a failure leaves the fields read before it. False when the file ends before the
// last number, holds a number that does not fit in 16 bits, a latitude or longitude that
// reads as no finite number, or gives a zone that does not fit in 16 bits.
bool readstationfile(Engine& e, FieldReader& r) {
    Station& s = e.station;
    if (!r.readtext(s.lattext) || !r.readtext(s.lontext) || !r.readline(s.location))
        return false;
    // A location line longer than any place name is cut. A quoted latitude or longitude
    // can run across lines: its line ends become blanks, as the listings print the
    // texts into lines of their own.
    if (s.location.size() > kMaxNameLength) s.location.resize(kMaxNameLength);
    s.lattext = oneline(std::move(s.lattext));
    s.lontext = oneline(std::move(s.lontext));
    if (!std::isfinite(leadnum(s.lattext)) || !std::isfinite(leadnum(s.lontext))) return false;
    for (int16_t* field : {&s.height, &s.icons, &s.uselocal, &s.dstcfg})
        if (!r.readint16(*field)) return false;
    e.zoneset.dst = s.dstcfg;
    for (int i = 0; i < 12; ++i)
        if (!r.readint16(e.quickslots.showsats[i])) return false;
    // Anything after the last of these is ignored.
    for (int16_t* field : {&s.mposn, &s.sload, &s.zonefix, &s.minel, &s.swmap})
        if (!r.readint16(*field)) return false;
    // The zone from the longitude plus zonefix must fit in 16 bits too.
    return fits16(static_cast<double>(e.zonefromlon(s.lontext)) + s.zonefix);
}

// Reads the station file at path; false when it cannot be opened or read.
bool readstationfile(Engine& e, const std::string& path) {
    FieldReader r;
    return r.open(path) && readstationfile(e, r);
}

// Kept copies of damaged station files at the most: "<name>.bad", then ".bad2" and on up
// to this number.
constexpr int kMaxKept = 99;

// Keeps the bytes of a station file that cannot be read beside it, before the file of
// defaults takes its place: under the first of "<name>.bad", "<name>.bad2", ... that is
// free or already holds these very bytes, so that an earlier kept file is never written
// over and the same damaged file kept twice takes one name. The name kept in, or empty
// with the reason in why.
std::string keepdamaged(const std::string& path, const std::string& bytes, std::string& why) {
    for (int k = 1; k <= kMaxKept; ++k) {
        const std::string name = path + ".bad" + (k > 1 ? std::to_string(k) : "");
        const int err = writefilenew(name, bytes);
        if (err == 0) return name;
        std::string held;
        if (err == EEXIST && readfilebounded(name, held) && held == bytes) return name;
        if (err != EEXIST) {
            why = std::strerror(err);
            return "";
        }
    }
    why = std::strerror(EEXIST);
    return "";
}

}  // namespace

void Engine::readcfg() {
    cfgtrouble.reset();
    FieldReader r;
    int error = 0;
    const bool opened = r.open(cfgfile, &error);
    bool read = opened && readstationfile(*this, r);
    if (!read) {
        // A missing file (the first start) is replaced by the file of defaults, silently.
        // An existing file that cannot be read is replaced only once its bytes are kept
        // beside it; the user is told either way.
        StationTrouble trouble;
        trouble.unreadable = error != ENOENT;
        bool replace = true;
        if (trouble.unreadable) {
            if (opened)
                trouble.keptas = keepdamaged(cfgfile, r.text(), trouble.keepwhy);
            else
                trouble.keepwhy = std::strerror(error);
            replace = !trouble.keptas.empty();
        }
        if (replace &&
            writefileatomic(cfgfile, stationbytes(Station{}, kDefaultButtons), &trouble.writewhy))
            read = readstationfile(*this, cfgfile);
        if (trouble.unreadable || !trouble.writewhy.empty()) cfgtrouble = trouble;
    }
    if (!read) {
        // The defaults could not be written and read back (a read-only start folder), or
        // the file that could not be read was left as it was: run on the defaults in
        // memory.
        station = Station{};
        zoneset.dst = station.dstcfg;
        std::copy(kDefaultButtons.begin(), kDefaultButtons.begin() + 12,
                  quickslots.showsats.begin());
    }
    setmap();
    zoneset.zone = round16(static_cast<double>(zonefromlon(station.lontext)) + station.zonefix);
    observer.obslat = leadnum(station.lattext);
    observer.obslon = leadnum(station.lontext);
    observer.obsht = station.height;
}

std::string Engine::storedtext(const std::string& text) {
    FieldReader r;
    r.settext(textfield(text) + "\r\n");
    std::string back;
    r.readtext(back);
    return back;
}

bool Engine::writecfg(std::string* why) {
    return writefileatomic(cfgfile, stationbytes(station, quickslots.showsats), why);
}

void Engine::initconst() {
    consts = makeconsts();
    readcfg();
    observer.obslat = torad(observer.obslat);
    observer.obslon = torad(observer.obslon);
    observer.obsht = observer.obsht / 1000;
    ephtable.lastorbit = -99999;
    mapopts.showcover = 1;
    quickslots.cursat = 1;
    quickslots.satselected[0] = 1;
    // The century of the present date, as setcalcdate takes it, so that the built-in
    // epochs below get four-digit years.
    calctime.century = round16(leadnum(left(formatdate(host.now(), "yyyymmddhhmm"), 2)));
    moonkep();
    sunkep();
}

}  // namespace viewring
