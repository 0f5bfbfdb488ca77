// The element-set loader: parsing, the weather filter, re-synchronisation, the century
// rule, the limit of 500, the buttons, the built-in set, and files of any content.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "tempdir.h"
#include "testhost.h"

namespace viewring {
namespace {

const std::string kLine1 = "1 27453U 02032A   03156.41801487  .00000252  00000-0  13064-3 0  4357";
const std::string kLine2 = "2 27453  98.7412 226.9776 0012616  51.8552 308.3759 14.23358604 49166";

// Line 1 with its epoch (columns 19-32) and first derivative (34-43) replaced.
std::string line1(const std::string& epoch = "18020.50000000",
                  const std::string& drag = " .00000252") {
    std::string l = kLine1;
    l.replace(18, 14, epoch);
    l.replace(33, 10, drag);
    return l;
}

// Line 2 with its inclination (columns 9-16) replaced.
std::string line2(double incl) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%8.4f", incl);
    std::string l = kLine2;
    l.replace(8, 8, buf);
    return l;
}

// A three-line set, CR LF line ends.
std::string set(const std::string& name, double incl = 98.7, const std::string& l1 = line1()) {
    return name + "\r\n" + l1 + "\r\n" + line2(incl) + "\r\n";
}

// An engine started in a temporary folder, loading kepfile from it.
struct Loader : ::testing::Test {
    TempDir dir;
    TestHost host;
    Engine e{host};
    Loader() {
        e.cfgfile = dir.file("Viewrng.cfg");
        e.kepfile = dir.file("Default.kep");
        e.initconst();
    }
    void load(const std::string& bytes) {
        dir.write("Default.kep", bytes);
        e.readkeps();
    }
    std::vector<std::string> names() const {
        const KepTable& t = e.keptable;
        return std::vector<std::string>(t.satname.begin() + 2, t.satname.begin() + 2 + t.nsats);
    }
};

TEST_F(Loader, ParsesEveryColumnOfARealFile) {
    e.station.sload = 1;
    e.kepfile = TEST_DATA_DIR "/weather.tle";
    e.readkeps();
    const KepTable& t = e.keptable;
    ASSERT_EQ(t.nsats, 64);
    EXPECT_EQ(t.satname[2], "NOAA 1 [-]");
    EXPECT_EQ(t.satdesig[2], "04793");
    EXPECT_EQ(t.satepoch[2], 18020.82651373);
    EXPECT_EQ(t.satdrag[2], -0.00000033f);
    EXPECT_EQ(t.satincl[2], 101.7735f);
    EXPECT_EQ(t.satraan[2], 89.6234f);
    EXPECT_EQ(t.satecc[2], 0.0032032f);
    EXPECT_EQ(t.satargp[2], 197.9618f);
    EXPECT_EQ(t.satma[2], 297.3706f);
    EXPECT_EQ(t.satmm[2], 12.53983983);
    EXPECT_EQ(t.satrevs[2], 15595);
    EXPECT_EQ(t.satyear[2], 2018);
    EXPECT_NEAR(t.satday[2], 20.82651373, 1e-9);
    EXPECT_EQ(t.satname[65], "JPSS-1");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Loader, WeatherFilterKeepsWeatherSatellitesAndTheStation) {
    e.kepfile = TEST_DATA_DIR "/weather.tle";
    e.readkeps();
    const std::vector<std::string> kept = names();
    EXPECT_EQ(kept.size(), 28u);
    auto has = [&](const std::string& n) { return std::count(kept.begin(), kept.end(), n) == 1; };
    EXPECT_TRUE(has("ISS (ZARYA)"));
    EXPECT_TRUE(has("METOP-B"));
    EXPECT_TRUE(has("FENGYUN 3D"));
    EXPECT_FALSE(has("FENGYUN 2G"));  // geostationary
    EXPECT_FALSE(has("GOES 13"));
    EXPECT_FALSE(has("TIROS N [P]"));
}

TEST_F(Loader, FilterByNameAndRoundedInclination) {
    const struct {
        const char* name;
        double incl;
        bool kept;
    } cases[] = {
        {"NOAA 19", 99.1, true},     {"GOES 16", 99.1, false},    {"METEOR 1", 40.4, false},
        {"METEOR 2", 40.5, false},   {"METEOR 3", 40.6, true},    {"AMELIA", 98, true},
        {"ESIA", 98, true},          {"noaa 15", 98, true},       {"NO", 98, true},
        {"ISS (ZARYA)", 51.6, true}, {"XYZ", 98, false},          {"NOAA 9", 30, false},
    };
    std::string file;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        file += set(c.name, c.incl);
        if (c.kept) expected.push_back(c.name);
    }
    load(file);
    EXPECT_EQ(names(), expected);

    e.station.sload = 1;
    e.readkeps();
    EXPECT_EQ(e.keptable.nsats, static_cast<int16_t>(std::size(cases)));

    e.station.sload = 2;  // keeps nothing: the built-in set
    e.readkeps();
    EXPECT_EQ(names(), std::vector<std::string>{"NOAA 17"});
}

TEST_F(Loader, BlankLinesLineEndsAndPaddedNames) {
    const std::string a = set("NOAA 15                 ");
    std::string b = set("  NOAA 18");
    for (size_t p; (p = b.find("\r\n")) != std::string::npos;) b.replace(p, 2, "\n");
    e.quickslots.showsats = {2, 5, 1};
    load("\r\n" + a + "\r\n   \r\n" + b + "\n\r\n\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"NOAA 15", "NOAA 18"}));
    // The empty lines at the end end the load cleanly: the buttons are put in line.
    EXPECT_EQ(e.quickslots.showsats[0], 2);
    EXPECT_EQ(e.quickslots.showsats[1], 0);
    EXPECT_EQ(e.quickslots.showsats[2], 1);
    EXPECT_EQ(e.quickslots.cursat, 2);
}

// A name line longer than any name is cut to the longest name kept, its first bytes,
// without blanks at the end of the cut; its set loads as any other.
TEST_F(Loader, NameLinesAreCutToTheLongestName) {
    const std::string longest = "NOAA " + std::string(kMaxNameLength - 5, 'x');
    const struct {
        const char* what;
        std::string line, name;
    } cases[] = {
        {"the longest name", longest, longest},
        {"one byte longer", longest + "y", longest},
        {"4 MB", longest + std::string(4 << 20, 'z'), longest},
        {"cut inside blanks", "NOAA 19" + std::string(kMaxNameLength, ' ') + "END", "NOAA 19"},
    };
    std::string file;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        file += set(c.line);
        expected.push_back(c.name);
    }
    load(file + set("NOAA 20"));
    expected.push_back("NOAA 20");
    EXPECT_EQ(names(), expected);
    for (int n = 1; n <= e.keptable.nsats; ++n) EXPECT_EQ(e.keptable.satmm[n + 1], 14.23358604);
}

TEST_F(Loader, SetsWithoutNameLinesLoadEverySecondSet) {
    std::string file;
    for (const char* epoch : {"18001.00000000", "18002.00000000", "18003.00000000",
                              "18004.00000000"})
        file += line1(epoch) + "\r\n" + line2(98) + "\r\n";
    e.station.sload = 1;
    load(file);
    ASSERT_EQ(e.keptable.nsats, 2);
    EXPECT_EQ(e.keptable.satname[2], line2(98));
    EXPECT_EQ(e.keptable.satday[2], 2.0);
    EXPECT_EQ(e.keptable.satday[3], 4.0);

    e.station.sload = 0;  // named "2 27453 ...", which the weather filter drops
    e.readkeps();
    EXPECT_EQ(names(), std::vector<std::string>{"NOAA 17"});
}

TEST_F(Loader, CenturyRuleDriftColumnAndDayOfYear) {
    host.clock = {2015, 6, 1, 12, 0, 0};
    const struct {
        const char* epoch;
        const char* drag;
        int year;
        double day;
        float drag_value;
    } cases[] = {
        {"99123.50000000", " .00000252", 1999, 123.5, 0.00000252f},
        {"15001.25000000", "-.00012345", 2015, 1.25, -0.00012345f},
        {"16365.00000000", " .00000000", 1916, 365.0, 0},
        {"00060.75000000", "-.00000033", 2000, 60.75, -0.00000033f},
        {"15 56.50000000", " .00000001", 2015, 56.5, 0.00000001f},  // blank in column 21
    };
    std::string file;
    for (const auto& c : cases) file += set("NOAA", 98, line1(c.epoch, c.drag));
    load(file);
    ASSERT_EQ(e.keptable.nsats, static_cast<int16_t>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].epoch);
        EXPECT_EQ(e.keptable.satyear[i + 2], cases[i].year);
        EXPECT_NEAR(e.keptable.satday[i + 2], cases[i].day, 1e-9);
        EXPECT_EQ(e.keptable.satdrag[i + 2], cases[i].drag_value);
    }
}

TEST_F(Loader, AtMostFiveHundredSets) {
    e.station.sload = 1;
    e.kepfile = TEST_DATA_DIR "/mixed.tle";  // 979 sets
    e.readkeps();
    EXPECT_EQ(e.keptable.nsats, 500);
    std::ifstream f(TEST_DATA_DIR "/mixed.tle");
    std::string line, name500;
    for (int i = 0; i < 1500 && std::getline(f, line); ++i)
        if (i == 1497) name500 = line;
    EXPECT_EQ(e.keptable.satname[501], name500);
}

// Buttons beyond the new count, or on no satellite at all (a negative number from a
// damaged station file), are emptied and no longer selected; the others keep theirs.
TEST_F(Loader, ButtonsBeyondTheNewCountAreEmptied) {
    std::string file;
    for (int i = 1; i <= 40; ++i) file += set("NOAA " + std::to_string(i));
    const struct {
        std::array<int16_t, 13> before, after;
        int16_t cursat;
    } cases[] = {
        {{57, 3}, {0, 3}, 1},
        {{7, 57, 40}, {7, 0, 40}, 7},
        {{40, 41}, {40, 0}, 40},
        {{-3, 5, -32768, 32767}, {0, 5, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        e.quickslots.showsats = c.before;
        e.quickslots.satselected.fill(1);
        e.quickslots.cursat = 9;
        load(file);
        EXPECT_EQ(e.quickslots.showsats, c.after);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(e.quickslots.satselected[i], c.after[i] == c.before[i] ? 1 : 0) << i;
        EXPECT_EQ(e.quickslots.cursat, c.cursat);
        EXPECT_EQ(e.keptable.satname[1], "SUN");  // the sun's row is left alone
    }
}

TEST_F(Loader, NoElementsLoadsTheBuiltinSet) {
    e.quickslots.showsats = {9, 4, 3};
    e.kepfile = dir.file("missing.kep");
    e.readkeps();
    ASSERT_EQ(host.messages.size(), 1u);
    const Message& m = host.messages[0];
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.title, "NO WXSAT ELEMENTS FOUND");
    EXPECT_EQ(m.text,
              "Your application does not contain a file of Keplerian\r\n"
              "elements (2-line element sets).\r\n"
              "Download the latest Keplers from the Celestrak site at:\r\n\r\n"
              "https://celestrak.org/NORAD/elements/weather.txt\n\r\n"
              "Then use the <File/Load 2-line file> menu to load\n"
              "them then save them as defaults.");
    EXPECT_TRUE(host.timerstopped);
    EXPECT_EQ(host.firstbutton, "NOAA 17");
    const KepTable& t = e.keptable;
    EXPECT_EQ(t.nsats, 1);
    EXPECT_EQ(t.satname[2], "NOAA 17");
    EXPECT_EQ(t.satyear[2], 2003);
    EXPECT_NEAR(t.satday[2], 156.41801487, 1e-9);
    EXPECT_EQ(t.satmm[2], 14.23358604);
    EXPECT_EQ(t.satrevs[2], 4916);  // columns 64-68; column 69 is the checksum
    EXPECT_EQ(e.orbit.objname, "NOAA 17");  // the working set
    EXPECT_EQ(e.quickslots.cursat, 1);
    EXPECT_EQ(e.quickslots.showsats, (std::array<int16_t, 13>{1}));
    // The station file was written with the first button on satellite 1.
    const std::string cfg = dir.read("Viewrng.cfg");
    EXPECT_NE(cfg.find("\r\n 1 " + std::string(11, ' ') + " 0 "), std::string::npos);
}

// An element file that is no regular file is not read (a FIFO is not waited on): the
// load ends with its message and the built-in set.
TEST_F(Loader, OnlyRegularFilesAreLoaded) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        e.kepfile = folder.file("picked.tle");
        c.make(e.kepfile);
        host.messages.clear();
        e.readkeps();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, "NO WXSAT ELEMENTS FOUND");
        EXPECT_EQ(names(), std::vector<std::string>{"NOAA 17"});
    }
}

// An element file larger than the readers' limit (a big catalogue) loads its sets up to
// the limit as any file does. The set the limit cuts is passed over wherever the limit
// falls in it, so that it never loads with a line cut short; a set whose line 2 ends
// within the limit loads whole.
TEST_F(Loader, AFileLargerThanTheLimitLoadsItsSetsUpToIt) {
    const std::string first = set("NOAA 15"), cut = set("NOAA 18"), after = set("NOAA 19");
    const size_t l2 = cut.find("\r\n2 ") + 2;  // where line 2 begins
    const struct {
        const char* what;
        size_t at;  // bytes of the cut set within the limit
        bool loads;
    } cases[] = {
        {"in the name line", 4, false},
        {"in line 1", 30, false},
        {"in line 2's mean motion", l2 + 56, false},
        {"before line 2's line end", cut.size() - 2, false},
        {"between line 2's CR and LF", cut.size() - 1, true},
        {"after line 2", cut.size(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A line of blanks (an empty line to the loader) puts the limit where the case says.
        const std::string blanks(kMaxReadBytes - first.size() - 2 - c.at, ' ');
        load(first + blanks + "\r\n" + cut + after);
        EXPECT_TRUE(host.messages.empty());
        std::vector<std::string> loaded{"NOAA 15"};
        if (c.loads) loaded.push_back("NOAA 18");
        EXPECT_EQ(names(), loaded);
        EXPECT_EQ(e.keptable.satmm[e.keptable.nsats + 1], 14.23358604);
    }
    // Sets, then zero bytes past the limit: one line that the limit cuts.
    dir.write("Default.kep", first + cut);
    std::filesystem::resize_file(dir.file("Default.kep"), kMaxReadBytes + 1);
    e.readkeps();
    EXPECT_EQ(names(), (std::vector<std::string>{"NOAA 15", "NOAA 18"}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Loader, FilesOfAnyContentEndTheLoadSafely) {
    std::mt19937 random(20180120);
    std::string binary;
    for (int i = 0; i < 20000; ++i) binary += static_cast<char>(random() & 0xFF);
    std::string longlines;
    for (int i = 0; i < 7; ++i) longlines += std::string(10000, i % 2 ? '.' : '7') + "\r\n";
    std::string nosync = "NOAA 1\r\n";
    for (int i = 0; i < 300; ++i) nosync += "junk line " + std::to_string(i) + "\r\n";
    const struct {
        const char* what;
        std::string bytes;
        int16_t nsats;
    } cases[] = {
        {"binary bytes", binary, -1},
        {"lines of 10,000 characters", longlines, -1},
        {"re-synchronisation that never finds its columns", nosync, 1},
        {"set cut off in the middle", set("NOAA 1") + set("NOAA 2") + "NOAA 3\r\n" + line1(), 2},
        {"unclosed quote", "\"NOAA 1\r\n" + line1() + "\r\n" + line2(98), 1},
        {"short lines", "NOAA\r\n1 1\r\n2 2\r\n", 1},
        {"NUL bytes and CR line ends", std::string("NOAA\0 5\r", 8) + line1() + "\r" + line2(98), 1},
    };
    e.station.sload = 1;  // every set that survives the reading is parsed
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e.quickslots.showsats = {1, 2, 3};
        load(c.bytes);
        EXPECT_GE(e.keptable.nsats, 1);
        EXPECT_LE(e.keptable.nsats, 500);
        if (c.nsats >= 0) {
            EXPECT_EQ(e.keptable.nsats, c.nsats);
        }
        // No button is left on a satellite that is not loaded.
        for (int16_t s : e.quickslots.showsats) EXPECT_LE(s, e.keptable.nsats);
    }
}

// Element values the orbit model cannot take: such a set is passed over as a set the
// filter leaves out, and the sets around it load. Values at the edge of what it can take
// load, and give positions and look angles that are numbers at any time of the calendar.
TEST_F(Loader, SetsTheOrbitModelCannotTakeArePassedOver) {
    // Line 2 with the text written from column `first` on.
    auto l2 = [](long first, const std::string& text) {
        std::string l = kLine2;
        l.replace(size_t(first - 1), text.size(), text);
        return l;
    };
    const struct {
        const char* what;
        std::string line1, line2;
        bool loads;
    } cases[] = {
        {"eccentricity 12000 (12e5)", line1(), l2(27, "12e5   "), false},
        {"eccentricity 9", line1(), l2(27, "9e1    "), false},
        {"eccentricity beyond the double range", line1(), l2(27, "9e9999 "), false},
        {"mean motion 0", line1(), l2(53, " 0.00000000"), false},
        {"negative mean motion", line1(), l2(53, "-14.2335860"), false},
        {"mean motion too slow for a scan step", line1(), l2(53, " 0.00001000"), false},
        {"infinite mean motion", line1(), l2(53, "1e999      "), false},
        {"mean motion beyond any orbit", line1(), l2(53, "9e99       "), false},
        {"infinite inclination", line1(), l2(9, "1e999   "), false},
        {"infinite node", line1(), l2(18, "-1e999  "), false},
        {"infinite perigee", line1(), l2(35, "1e999   "), false},
        {"infinite mean anomaly", line1(), l2(44, "1e999   "), false},
        {"infinite epoch", line1("1e999         "), kLine2, false},
        {"infinite first derivative", line1("18020.50000000", " 1e999    "), kLine2, false},
        {"eccentricity 0.9999999", line1(), l2(27, "9999999"), true},
        {"mean motion 0.001", line1(), l2(53, " 0.00100000"), true},
        {"mean motion 900000", line1(), l2(53, "900000.0000"), true},
        {"negative epoch and largest derivative", line1("-9999.99999999", "-3.4e38   "), kLine2,
         true},
        {"angles of 1e30 degrees", line1(),
         l2(9, "1e30     1e30     0012616  1e30     1e30    "), true},
    };
    e.station.sload = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string hostile = "HOSTILE\r\n" + c.line1 + "\r\n" + c.line2 + "\r\n";
        host.messages.clear();
        load(set("FIRST") + hostile + set("LAST"));
        EXPECT_TRUE(host.messages.empty());
        if (!c.loads) {
            EXPECT_EQ(names(), (std::vector<std::string>{"FIRST", "LAST"}));
            // Alone in its file, it leaves the loader with nothing: the built-in set.
            load(hostile);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].title, "NO WXSAT ELEMENTS FOUND");
            EXPECT_EQ(names(), std::vector<std::string>{"NOAA 17"});
            continue;
        }
        ASSERT_EQ(names(), (std::vector<std::string>{"FIRST", "HOSTILE", "LAST"}));
        e.quickslots.cursat = 2;
        e.initsat(2);
        EXPECT_EQ(e.orbit.objname, "HOSTILE");
        for (int32_t day : {0, 737000, 12000000}) {
            e.calctime.calcday = day;
            e.calctime.dayfrac = 0.75f;
            e.satpos();
            e.lookangles();
            const SatState& st = e.satstate;
            for (double v : {st.satx, st.saty, st.satz, st.satradius, st.satrange, st.rangerate,
                             st.azimuth, st.elevation, st.satlat, st.satlon, st.orbitno})
                EXPECT_TRUE(std::isfinite(v)) << day;
        }
    }
}

TEST(BuiltinRows, MoonAndSun) {
    TestHost host;
    Engine e(host);
    e.calctime.century = 20;
    e.moonkep();
    e.sunkep();
    const KepTable& t = e.keptable;
    EXPECT_EQ(t.satname[0], "MOON");
    EXPECT_EQ(t.satyear[0], 2014);
    EXPECT_NEAR(t.satday[0], 334.7238487389, 1e-9);
    EXPECT_EQ(t.satincl[0], 18.4864f);
    EXPECT_EQ(t.satecc[0], 0.0472f);
    EXPECT_EQ(t.satmm[0], 0.036600996);
    EXPECT_EQ(t.satname[1], "SUN");
    EXPECT_EQ(t.satyear[1], 2014);
    EXPECT_EQ(t.satday[1], 1.0);
    EXPECT_EQ(t.satma[1], 357.6205f);
    EXPECT_EQ(t.satmm[1], 0.002737778522);
    EXPECT_EQ(t.satdesig[1], "");
}

}  // namespace
}  // namespace viewring
