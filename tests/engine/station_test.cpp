// The station file: its file of defaults, damaged files, round trips and start-up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "tempdir.h"
#include "testhost.h"

namespace viewring {
namespace {

const double kPi = 4 * std::atan(1.0);

// The file of defaults, byte for byte.
std::string defaultfile() {
    std::string line7 = " 1 ";
    for (int i = 0; i < 11; ++i) line7 += std::string(11, ' ') + " 0 ";
    return "52.4\r\n-2.\r\nBirmingham\r\n 80 \r\n 0 \r\n 0 " + std::string(11, ' ') + " 0 \r\n" +
           line7 + "\r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n";
}

// An engine whose station file lies in a temporary folder of its own.
struct StationFixture : ::testing::Test {
    TempDir dir;
    TestHost host;
    Engine e{host};
    StationFixture() { e.cfgfile = dir.file("Viewrng.cfg"); }

    void expectdefaultstation() {
        EXPECT_EQ(e.station.lattext, "52.4");
        EXPECT_EQ(e.station.lontext, "-2.");
        EXPECT_EQ(e.station.location, "Birmingham");
        EXPECT_EQ(e.station.height, 80);
        EXPECT_EQ(e.station.minel, 1);
        EXPECT_EQ(e.station.swmap, 1);
        EXPECT_EQ(e.zoneset.zone, 11);
        EXPECT_EQ(e.quickslots.showsats[0], 1);
        for (int i = 1; i < 13; ++i) EXPECT_EQ(e.quickslots.showsats[i], 0);
    }
};

TEST_F(StationFixture, MissingFileBecomesTheFileOfDefaults) {
    e.initconst();
    const std::string bytes = dir.read("Viewrng.cfg");
    EXPECT_EQ(bytes, defaultfile());
    std::vector<std::string> lines;
    for (size_t from = 0, end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes.substr(from, end - from));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6].size(), 157u);
    expectdefaultstation();
    EXPECT_DOUBLE_EQ(e.observer.obslat, 52.4 * kPi / 180);
    EXPECT_DOUBLE_EQ(e.observer.obslon, -2 * kPi / 180);
    EXPECT_DOUBLE_EQ(e.observer.obsht, 0.08);
    EXPECT_EQ(host.picture, 3);  // shaded relief centred on 0 degrees
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(e.cfgtrouble);  // the first start is no trouble
}

// A damaged file is kept beside it, byte for byte, before the file of defaults takes its
// place: each under a name of its own, so that no kept file is written over; the same
// bytes kept again take the name that holds them.
TEST_F(StationFixture, DamagedFilesAreKeptThenReplacedByTheDefaults) {
    const std::string good = defaultfile();
    const std::string elevenlines = good.substr(0, good.rfind(" 1 \r\n"));
    const struct {
        const char* what;
        std::string bytes;
        const char* kept;
    } cases[] = {
        {"empty", "", "Viewrng.cfg.bad"},
        {"eleven lines", elevenlines, "Viewrng.cfg.bad2"},
        {"texts only", "1\r\n2\r\nHere\r\n", "Viewrng.cfg.bad3"},
        {"height beyond 16 bits", "1\r\n2\r\nHere\r\n40000\r\n" + good.substr(good.find(" 0 \r\n")),
         "Viewrng.cfg.bad4"},
        {"last number beyond 16 bits", good.substr(0, good.size() - 5) + " 1e9 \r\n",
         "Viewrng.cfg.bad5"},
        {"zone beyond 16 bits", good.substr(0, good.size() - 15) + " 32767 \r\n 1 \r\n 1 \r\n",
         "Viewrng.cfg.bad6"},
        {"latitude beyond every number", "1e999\r\n" + good.substr(good.find("-2.")),
         "Viewrng.cfg.bad7"},
        {"longitude beyond every number", "52.4\r\n-1e999\r\n" + good.substr(good.find("Birm")),
         "Viewrng.cfg.bad8"},
        {"eleven lines again", elevenlines, "Viewrng.cfg.bad2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Viewrng.cfg", c.bytes);
        e.station.location = "Elsewhere";
        e.readcfg();
        EXPECT_EQ(dir.read("Viewrng.cfg"), good);
        expectdefaultstation();
        EXPECT_TRUE(host.messages.empty());
        ASSERT_TRUE(e.cfgtrouble);
        EXPECT_TRUE(e.cfgtrouble->unreadable);
        EXPECT_EQ(e.cfgtrouble->keptas, dir.file(c.kept));
        EXPECT_EQ(dir.read(c.kept), c.bytes);
        EXPECT_EQ(e.cfgtrouble->writewhy, "");
    }
    EXPECT_FALSE(dir.exists("Viewrng.cfg.bad9"));
    // A file that reads is no trouble.
    e.readcfg();
    EXPECT_FALSE(e.cfgtrouble);
}

// Where the damaged file cannot be kept, it is not replaced either; where the defaults
// cannot be written, the damaged file stays too. The station is the default one in
// memory, and the trouble says why.
TEST_F(StationFixture, ADamagedFileThatCannotBeKeptIsLeftAsItWas) {
    const std::string damaged = "1\r\n2\r\nHere\r\n";
    const struct {
        const char* what;
        std::string faultfile;  // the file the writer fails on ("": every file)
        bool kept;
    } cases[] = {
        {"nothing can be written", "", false},
        {"only the file of defaults cannot be written", "Viewrng.cfg", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        e.cfgfile = folder.file("Viewrng.cfg");
        folder.write("Viewrng.cfg", damaged);
        e.station.location = "Elsewhere";
        {
            InjectWriteFault fault({WriteStep::Create, 0, EROFS, c.faultfile});
            e.initconst();
        }
        EXPECT_EQ(folder.read("Viewrng.cfg"), damaged);
        expectdefaultstation();
        ASSERT_TRUE(e.cfgtrouble);
        EXPECT_TRUE(e.cfgtrouble->unreadable);
        EXPECT_EQ(folder.exists("Viewrng.cfg.bad"), c.kept);
        if (c.kept) {
            EXPECT_EQ(folder.read("Viewrng.cfg.bad"), damaged);
            EXPECT_EQ(e.cfgtrouble->writewhy, std::strerror(EROFS));
        } else {
            EXPECT_EQ(e.cfgtrouble->keptas, "");
            EXPECT_EQ(e.cfgtrouble->keepwhy, std::strerror(EROFS));
        }
    }
}

// A station file that is no regular file (a FIFO nobody writes to) is not waited on:
// start-up goes on with the default station and leaves it in place.
TEST_F(StationFixture, AFifoInThePlaceOfTheStationFileIsNotWaitedOn) {
    ASSERT_EQ(::mkfifo(e.cfgfile.c_str(), 0644), 0);
    e.initconst();
    expectdefaultstation();
    struct stat st;
    ASSERT_EQ(::stat(e.cfgfile.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_TRUE(e.cfgtrouble);
    EXPECT_EQ(e.cfgtrouble->keepwhy, std::strerror(EINVAL));
}

TEST_F(StationFixture, WrittenStationReadsBackWhole) {
    Station& s = e.station;
    s.lattext = "-33.9";
    s.lontext = "151.2";
    s.location = " Sydney, NSW, Australia ";
    s.height = -12;
    s.icons = 1;
    s.uselocal = 1;
    s.dstcfg = 1;
    s.mposn = 1;
    s.sload = 1;
    s.zonefix = -1;
    s.minel = 15;
    s.swmap = 0;
    e.quickslots.showsats = {7, 3, 500, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0};
    ASSERT_TRUE(e.writecfg());
    const std::string bytes = dir.read("Viewrng.cfg");
    EXPECT_NE(bytes.find("\r\n-1 \r\n 15 \r\n 0 \r\n"), std::string::npos) << bytes;

    TestHost host2;
    Engine back(host2);
    back.cfgfile = e.cfgfile;
    back.initconst();
    const Station& b = back.station;
    EXPECT_EQ(b.lattext, s.lattext);
    EXPECT_EQ(b.lontext, s.lontext);
    EXPECT_EQ(b.location, s.location);
    EXPECT_EQ(b.height, s.height);
    EXPECT_EQ(b.icons, 1);
    EXPECT_EQ(b.uselocal, 1);
    EXPECT_EQ(b.dstcfg, 1);
    EXPECT_EQ(back.zoneset.dst, 1);
    EXPECT_EQ(b.mposn, 1);
    EXPECT_EQ(b.sload, 1);
    EXPECT_EQ(b.zonefix, -1);
    EXPECT_EQ(b.minel, 15);
    EXPECT_EQ(b.swmap, 0);
    EXPECT_EQ(back.quickslots.showsats, e.quickslots.showsats);
    EXPECT_EQ(back.zoneset.zone, 20);  // 151 degrees east is zone 21, corrected by -1
    EXPECT_EQ(host2.picture, 2);
    EXPECT_DOUBLE_EQ(back.observer.obslat, -33.9 * kPi / 180);
    EXPECT_DOUBLE_EQ(back.observer.obslon, 151.2 * kPi / 180);
    EXPECT_DOUBLE_EQ(back.observer.obsht, -0.012);
    EXPECT_EQ(bytes, dir.read("Viewrng.cfg"));  // reading did not rewrite it
}

// A location line longer than any place name is cut to the longest location kept, and
// the numbers after it read as they stand.
TEST_F(StationFixture, ALocationLongerThanAnyPlaceNameIsCut) {
    const std::string longest = "Llanfair" + std::string(kMaxNameLength - 8, 'l');
    const std::pair<std::string, std::string> cases[] = {
        {longest, longest}, {longest + "x", longest}, {longest + std::string(4 << 20, 'x'), longest}};
    for (const auto& [line, kept] : cases) {
        SCOPED_TRACE(line.size());
        dir.write("Viewrng.cfg", "52.4\r\n-2.\r\n" + line +
                                     "\r\n 120 \r\n 1 \r\n 0 0 \r\n 4 5 0 0 0 0 0 0 0 0 0 0 \r\n"
                                     " 1 \r\n 0 \r\n 0 \r\n 7 \r\n 0 \r\n");
        e.initconst();
        EXPECT_EQ(e.station.location, kept);
        EXPECT_EQ(e.station.height, 120);
        EXPECT_EQ(e.quickslots.showsats[1], 5);
        EXPECT_EQ(e.station.minel, 7);
        EXPECT_FALSE(e.cfgtrouble);
    }
}

// The lines of a file, each ended where the station file's reader ends a line.
std::vector<std::string> filelines(const std::string& bytes) {
    FieldReader r;
    r.settext(bytes);
    std::vector<std::string> lines;
    for (std::string line; r.readline(line);) lines.push_back(line);
    return lines;
}

// Whatever the three texts hold, each stays on its own line of the file: a line end in
// one would move every later number a line down, and the next start would read the
// buttons, the map style and the rest from the wrong places. Line ends become blanks.
TEST_F(StationFixture, LineEndsInTheTextsAreWrittenAsBlanks) {
    const struct {
        const char *lat, *lon, *location;
        const char *latback, *lonback;  // the texts read back
    } cases[] = {
        {"52.4", "-2.", "Home Farm\r\nLittle Snoring", "52.4", "-2."},
        {"52.4\r\n", "-2.\n", "Home\rFarm", "52.4  ", "-2. "},
        {"\n52.4", "1,5\r", "\r\n", " 52.4", "1,5 "},
        {"\"52.4\r\n\"", " -2.", "Home", "52.4  ", " -2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << "|" << c.lon << "|" << c.location);
        e.station = Station{};
        e.station.lattext = c.lat;
        e.station.lontext = c.lon;
        e.station.location = c.location;
        e.station.height = 120;
        e.station.minel = 5;
        e.station.swmap = 0;
        e.quickslots.showsats = {4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0};
        ASSERT_TRUE(e.writecfg());
        const std::vector<std::string> lines = filelines(dir.read("Viewrng.cfg"));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[2], oneline(c.location));

        e.station = Station{};
        e.quickslots.showsats = {};
        e.readcfg();
        EXPECT_FALSE(e.cfgtrouble);
        EXPECT_EQ(e.station.lattext, c.latback);
        EXPECT_EQ(e.station.lontext, c.lonback);
        EXPECT_EQ(e.station.location, oneline(c.location));
        EXPECT_EQ(e.station.height, 120);
        EXPECT_EQ(e.station.minel, 5);
        EXPECT_EQ(e.station.swmap, 0);
        EXPECT_EQ(e.quickslots.showsats[0], 4);
        EXPECT_EQ(e.quickslots.showsats[11], 7);
    }
}

// A station file's quoted latitude or longitude may run across lines: it comes in with
// each line end a blank, since the listings print the texts into lines of their own.
// Other characters stay as the file has them.
TEST_F(StationFixture, TheTextsOfAFileHoldNoLineEnds) {
    dir.write("Viewrng.cfg", "\"52\r\n4\"\r\n\"\n-2\t5\"\r\nHome\x1b" "Farm\r\n"
                             " 80 1 0 0 2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 5 0\r\n");
    e.readcfg();
    EXPECT_FALSE(e.cfgtrouble);
    EXPECT_EQ(e.station.lattext, "52  4");
    EXPECT_EQ(e.station.lontext, " -2\t5");
    EXPECT_EQ(e.station.location, "Home\x1b" "Farm");
    EXPECT_EQ(e.station.height, 80);
    EXPECT_EQ(e.station.minel, 5);
    // They survive their own save as they are.
    const Station first = e.station;
    ASSERT_TRUE(e.writecfg());
    e.readcfg();
    EXPECT_EQ(e.station.lattext, first.lattext);
    EXPECT_EQ(e.station.lontext, first.lontext);
    EXPECT_EQ(e.station.location, first.location);
}

// A latitude or longitude read from a quoted field may hold a comma, a line end or
// leading blanks; written as it stands it would shift every later item of the file.
TEST_F(StationFixture, QuotedTextsSurviveTheirOwnSave) {
    const char* files[] = {
        "\"52\r\n4\"\r\n-2.\r\nHome\r\n 80 1 0 0 2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 5 0\r\n",
        "\"52,4\",\" -2,5\"\r\nHome\r\n 80 1 0 0 2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 5 0\r\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        dir.write("Viewrng.cfg", text);
        e.readcfg();
        const Station first = e.station;
        ASSERT_EQ(first.location, "Home");
        ASSERT_EQ(first.height, 80);
        ASSERT_TRUE(e.writecfg());
        e.station = Station{};
        e.readcfg();
        EXPECT_EQ(e.station.lattext, first.lattext);
        EXPECT_EQ(e.station.lontext, first.lontext);
        EXPECT_EQ(e.station.location, "Home");
        EXPECT_EQ(e.station.height, 80);
        EXPECT_EQ(e.station.icons, 1);
        EXPECT_EQ(e.quickslots.showsats[0], 2);
        EXPECT_EQ(e.station.minel, 5);
    }
    // Typed texts: each saved file reads back whole, and the number is the one typed
    // where the reader can keep it.
    const struct {
        const char* typed;
        const char* read;
    } typed[] = {
        {"\"52.4\"", "52.4"},    // in quotes: as before, read without them
        {"\"52.4", "52.4"},       // an open quote would swallow the rest of the file
        {"5,2\"4,5", "5,24,5"},   // a quote and commas would shift every later item
        {" \"52.4", " 52.4"},     // leading blank and quote
        {"52.4\"", "52.4\""},    // a quote after the start reads back as typed
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        e.station = Station{};
        e.station.lattext = t.typed;
        e.station.location = "Home";
        e.station.minel = 5;
        ASSERT_TRUE(e.writecfg());
        e.station = Station{};
        e.readcfg();
        EXPECT_EQ(e.station.lattext, t.read);
        EXPECT_EQ(Engine::storedtext(t.typed), t.read);
        EXPECT_EQ(e.station.lontext, "-2.");
        EXPECT_EQ(e.station.location, "Home");
        EXPECT_EQ(e.station.minel, 5);
    }
    // Ordinary texts are written unchanged, without quotes.
    e.station = Station{};
    ASSERT_TRUE(e.writecfg());
    EXPECT_EQ(dir.read("Viewrng.cfg").substr(0, 11), "52.4\r\n-2.\r\n");
}

TEST_F(StationFixture, NumbersReadTheSameWhateverTheirLayout) {
    const char* layouts[] = {
        // All numbers on one line.
        "52.1\r\n1.5\r\nHome, near the river\r\n"
        "120 1 1 0 4 5 6 0 0 0 0 0 0 0 0 0 0 1 1 25 0\r\n",
        // Separated by commas, LF line ends, a number after the last ignored.
        "52.1\n1.5\nHome, near the river\n120,1,1,0\n4,5,6,0,0,0,0,0,0,0,0,0\n0,1,1,25,0,99,junk\n",
        // Blanks and commas mixed, spread over more lines.
        "  52.1\r\n1.5\r\nHome, near the river\r\n 120 ,\r\n 1 , 1 \r\n 0\r\n"
        " 4  5  6 0 0 0 0 0 0 0 0 0\r\n 0\r\n 1\r\n 1\r\n\r\n 25\r\n 0 \r\n",
    };
    for (const char* text : layouts) {
        SCOPED_TRACE(text);
        dir.write("Viewrng.cfg", text);
        e.readcfg();
        EXPECT_EQ(e.station.lattext, "52.1");
        EXPECT_EQ(e.station.lontext, "1.5");
        EXPECT_EQ(e.station.location, "Home, near the river");
        EXPECT_EQ(e.station.height, 120);
        EXPECT_EQ(e.station.icons, 1);
        EXPECT_EQ(e.station.uselocal, 1);
        EXPECT_EQ(e.station.dstcfg, 0);
        EXPECT_EQ((std::vector<int16_t>(e.quickslots.showsats.begin(),
                                         e.quickslots.showsats.begin() + 3)),
                  (std::vector<int16_t>{4, 5, 6}));
        EXPECT_EQ(e.station.mposn, 0);
        EXPECT_EQ(e.station.sload, 1);
        EXPECT_EQ(e.station.zonefix, 1);
        EXPECT_EQ(e.station.minel, 25);
        EXPECT_EQ(e.station.swmap, 0);
        EXPECT_EQ(e.zoneset.zone, 12);
        EXPECT_EQ(dir.read("Viewrng.cfg"), text);  // read as it stands, not replaced
    }
}

TEST_F(StationFixture, UnwritableStartFolderRunsOnTheDefaultsInMemory) {
    e.cfgfile = dir.file("no-such-folder/Viewrng.cfg");
    e.station.location = "Elsewhere";
    e.station.height = 999;
    e.quickslots.showsats[3] = 9;
    e.initconst();
    expectdefaultstation();
    EXPECT_DOUBLE_EQ(e.observer.obsht, 0.08);
    EXPECT_FALSE(e.writecfg());
    // The file was missing, and the file of defaults could not take its place.
    ASSERT_TRUE(e.cfgtrouble);
    EXPECT_FALSE(e.cfgtrouble->unreadable);
    EXPECT_EQ(e.cfgtrouble->writewhy, std::strerror(ENOENT));
}

TEST_F(StationFixture, InitconstRestartsTheEngine) {
    host.clock = {2015, 6, 1, 12, 0, 0};
    e.quickslots.cursat = 5;
    e.quickslots.satselected[0] = 0;
    e.mapopts.showcover = 0;
    e.ephtable.lastorbit = 1234;
    e.calctime.century = 19;
    e.initconst();
    EXPECT_EQ(e.quickslots.cursat, 1);
    EXPECT_EQ(e.quickslots.satselected[0], 1);
    EXPECT_EQ(e.mapopts.showcover, 1);
    EXPECT_EQ(e.ephtable.lastorbit, -99999);
    EXPECT_EQ(e.calctime.century, 20);
    EXPECT_EQ(e.keptable.satname[0], "MOON");
    EXPECT_EQ(e.keptable.satname[1], "SUN");
    EXPECT_DOUBLE_EQ(e.consts.earthrate, 2 * kPi + 2 * kPi / 365.242197);
}

}  // namespace
}  // namespace viewring
