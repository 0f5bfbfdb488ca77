// Rounding rules, number and date texts, the field reader and the print-zone writer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "conventions.h"
#include "tempdir.h"

namespace viewring {
namespace {

// round16 and round32 send halves to the even neighbour, roundoff sends them upward (-2.5 to -2,
// -3.5 to -3), and Int floors (-0.4 to -1).
TEST(Rounding, HalvesToEvenForIntegersAndUpForRoundoff) {
    struct Case {
        double x;
        int16_t r16;
        double roundoff, floor;
    };
    const Case cases[] = {
        {2.5, 2, 3, 2},     {3.5, 4, 4, 3},      {-2.5, -2, -2, -3},
        {-3.5, -4, -3, -4}, {40.5, 40, 41, 40},  {40.6, 41, 41, 40},
        {-0.4, 0, 0, -1},   {99.1, 99, 99, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(round16(c.x), c.r16);
        EXPECT_EQ(round32(c.x), c.r16);
        EXPECT_EQ(roundoff(c.x), c.roundoff);
        EXPECT_EQ(Int(c.x), c.floor);
    }
    // 32767.5 rounds to the even 32768 and so does not fit, while -32768.4 rounds to -32768 and
    // does.
    EXPECT_FALSE(fits16(32767.5));
    EXPECT_TRUE(fits16(-32768.4));
    // round16 clamps large values to 32767, and round32 turns NaN into 0.
    EXPECT_EQ(round16(1e9), 32767);
    EXPECT_EQ(round32(std::nan("")), 0);
}

// Blanks anywhere are skipped, and the longest leading number is taken: "1.2.3" stops at 1.2, "1e"
// and "2e+" keep only the mantissa, and "00000-0" ends at the minus sign. An exponent out of range
// gives infinity or 0.
TEST(Leadnum, TakesTheLongestLeadingNumberIgnoringBlanks) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"52.4", 52.4},    {"-2.", -2},       {" - 2 . 5 ", -2.5}, {"1 2", 12},
        {"+7", 7},         {".5", 0.5},       {"-.25", -0.25},     {"1.2.3", 1.2},
        {"12abc", 12},     {"1e3", 1000},     {"1E-2", 0.01},      {"1e", 1},
        {"2e+", 2},        {"abc", 0},        {"", 0},             {"-", 0},
        {".", 0},          {"1e999", inf},    {"-1e999", -inf},    {"1e-999", 0},
        {"00000-0", 0},    {"0.0012616", 0.0012616},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadnum(c.text), c.value);
    }
}

// A blank takes the place of a minus sign, so zero and positive numbers start with a blank; minus
// zero prints as " 0".
TEST(Numtext, BlankBeforeNumbersNotNegative) {
    EXPECT_EQ(numtext(80), " 80");
    EXPECT_EQ(numtext(0), " 0");
    EXPECT_EQ(numtext(-0.0), " 0");
    EXPECT_EQ(numtext(-5), "-5");
    EXPECT_EQ(numtext(1.5), " 1.5");
    EXPECT_EQ(numtext(7192), " 7192");
}

// In a pattern, 0 forces a digit, # shows one only when needed, and text after a semicolon is the
// negative section. Zero, and -0.04 once rounded to 0.0, use the positive section. Halves round
// away from zero here (2.5 to 3, -2.5 to -3), unlike round16. The decimal point stays even with no
// fraction digits, as in "5." and "0.". A number wider than the pattern keeps all its digits.
// Float inputs print to the pattern's places without float noise.
TEST(Format, NumberPatterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {7, "00", "07"},
        {45, "00", "45"},
        {123, "00", "123"},
        {2015, "####", "2015"},
        {-11, "+00;-00", "-11"},
        {0, "+00;-00", "+00"},
        {5, "+00;-00", "+05"},
        {5, "###.####", "5."},
        {0.5, "###.####", ".5"},
        {98.7412f, "####.####", "98.7412"},
        {226.9776f, "###.####", "226.9776"},
        {0.0012616f, "0.#########", "0.0012616"},
        {3156.41801487, "####.########", "3156.41801487"},
        {2.52e-6f, "0.########", "0.00000252"},
        {-3.3e-7f, "0.########", "-0.00000033"},
        {0, "0.########", "0."},
        {49166, "######", "49166"},
        {14.23358604, "##.########", "14.23358604"},
        {7192, "##### km", "7192 km"},
        {1.5, "   0.0;  -0.0", "   1.5"},
        {-2.3, "   0.0;  -0.0", "  -2.3"},
        {0, "   0.0;  -0.0", "   0.0"},
        {-0.04, "   0.0;  -0.0", "   0.0"},
        {12.3, "   0.0;  -0.0", "   12.3"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {9.96, "0.0", "10.0"},
        {0.999, "#.##", "1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.v));
        EXPECT_EQ(format(c.v, c.pattern), c.text);
    }
}

// dddd and ddd give the full and short weekday, mmmm and mmm the full and short month, and d the
// day without a leading zero. An mm that follows hh means minutes, so "yyyymmddhhmm" uses mm once
// as the month and once as the minute.
TEST(Format, DatePatterns) {
    const LocalTime t{2015, 4, 9, 7, 5, 3};
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"dddd, mmmm d, yyyy", "Thursday, April 9, 2015"},
        {"ddd, mmmm d, yyyy", "Thu, April 9, 2015"},
        {"dddd, mmm d, yyyy", "Thursday, Apr 9, 2015"},
        {"mmmm d", "April 9"},
        {"hh:mm:ss", "07:05:03"},
        {"yyyymmddhhmm", "201504090705"},
        {"dd/mm/yy", "09/04/15"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatdate(t, c.pattern), c.text) << c.pattern;
    EXPECT_EQ(formatdate({2016, 12, 31, 23, 59, 0}, "dddd, mmmm d, yyyy"),
              "Saturday, December 31, 2016");
}

// adddays keeps the time of day and carries across months and years. Here 2100 is no leap year,
// unlike in daynum.
TEST(Dates, AddDaysCarriesMonthsAndYears) {
    struct Case {
        LocalTime from;
        int days;
        int year, month, day;
    };
    const Case cases[] = {
        {{2015, 12, 31, 10, 0, 0}, 1, 2016, 1, 1},  {{2016, 2, 28, 0, 0, 0}, 1, 2016, 2, 29},
        {{2016, 3, 1, 0, 0, 0}, -1, 2016, 2, 29},   {{2100, 2, 28, 0, 0, 0}, 1, 2100, 3, 1},
        {{2016, 1, 1, 0, 0, 0}, -1, 2015, 12, 31},  {{2015, 4, 9, 0, 0, 0}, 13, 2015, 4, 22},
    };
    for (const Case& c : cases) {
        LocalTime r = adddays(c.from, c.days);
        EXPECT_EQ(r.year, c.year);
        EXPECT_EQ(r.month, c.month);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.hour, c.from.hour);
    }
    // Saturday 2000-01-01 gives 6 and Thursday gives 4, so Sunday counts as 0.
    EXPECT_EQ(weekday(2000, 1, 1), 6);
    EXPECT_EQ(weekday(2015, 4, 9), 4);
}

// carryhour brings the hour into 0 to 23 in place and returns the whole days carried, rounding
// down: -25 becomes 23 with -2 days.
TEST(Dates, HoursCarryIntoDays) {
    const int cases[][3] = {{0, 0, 0}, {23, 23, 0}, {24, 0, 1}, {-1, 23, -1}, {-24, 0, -1},
                            {-25, 23, -2}, {49, 1, 2}};
    for (const auto& c : cases) {
        int hour = c[0];
        EXPECT_EQ(carryhour(hour), c[2]) << c[0];
        EXPECT_EQ(hour, c[1]) << c[0];
    }
    LocalTime r = addhours({2015, 12, 31, 22, 30, 5}, 3);
    EXPECT_EQ(formatdate(r, "yyyymmddhhmm"), "201601010130");
    r = addhours({2016, 3, 1, 1, 0, 0}, -5);
    EXPECT_EQ(formatdate(r, "yyyymmddhhmm"), "201602292000");
}

// Counts past either end are clamped, never read. mid and column count from 1, and column gives
// NUL outside the text. upper also raises the Latin-1 byte 0xE9 to 0xC9.
TEST(TextHelpers, NeverReadPastTheEnd) {
    EXPECT_EQ(left("NOAA", 3), "NOA");
    EXPECT_EQ(left("NO", 3), "NO");
    EXPECT_EQ(left("NOAA", -1), "");
    EXPECT_EQ(right("hh:mm", 2), "mm");
    EXPECT_EQ(right("m", 2), "m");
    EXPECT_EQ(mid("1 27453U", 3, 5), "27453");
    EXPECT_EQ(mid("1 274", 3, 5), "274");
    EXPECT_EQ(mid("abc", 9, 2), "");
    EXPECT_EQ(mid("abcdef", 3), "cdef");
    EXPECT_EQ(trim("  UT+02 "), "UT+02");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(upper("Noaa 15 \xe9"), "NOAA 15 \xc9");
    EXPECT_EQ(column("abc", 3), 'c');
    EXPECT_EQ(column("abc", 4), '\0');
    EXPECT_EQ(column("abc", 0), '\0');
}

// readtext skips leading blanks and stops at a comma or line end. A quoted field keeps its commas
// and drops the rest up to the next separator ("junk"). CR LF, LF and CR alone each end a line.
// readline returns the rest of the line raw, blanks included.
TEST(FieldReader, TextFieldsAndLines) {
    FieldReader r;
    r.settext("  52.4,x\r\n\"a,b\" junk,next\n Birmingham, West Mids \r\rlast");
    std::string s;
    ASSERT_TRUE(r.readtext(s));
    EXPECT_EQ(s, "52.4");
    ASSERT_TRUE(r.readtext(s));
    EXPECT_EQ(s, "x");
    ASSERT_TRUE(r.readtext(s));
    EXPECT_EQ(s, "a,b");
    ASSERT_TRUE(r.readtext(s));
    EXPECT_EQ(s, "next");
    ASSERT_TRUE(r.readline(s));
    EXPECT_EQ(s, " Birmingham, West Mids ");
    ASSERT_TRUE(r.readtext(s));  // an empty line ended by CR alone
    EXPECT_EQ(s, "");
    // eof turns true only once the last field has been read; after that, both readers return
    // false.
    EXPECT_FALSE(r.eof());
    ASSERT_TRUE(r.readtext(s));
    EXPECT_EQ(s, "last");
    EXPECT_TRUE(r.eof());
    EXPECT_FALSE(r.readtext(s));
    EXPECT_FALSE(r.readline(s));
}

// A number ends at a blank, comma or line end, and text joined to it, such as the x after -4, is
// dropped. An empty field between two commas reads as 0.
TEST(FieldReader, NumbersEndAtBlanksCommasAndLineEnds) {
    FieldReader r;
    r.settext(" 1 , 2,,3\r\n\r\n -4x 5e1\n\"7\"\n  \r\n");
    std::vector<double> got;
    double v;
    while (r.readnum(v)) got.push_back(v);
    EXPECT_EQ(got, (std::vector<double>{1, 2, 0, 3, -4, 50, 0}));
    // A quote that is never closed runs to the end of the text.
    FieldReader quoteonly;
    quoteonly.settext("\"unclosed");
    std::string s;
    ASSERT_TRUE(quoteonly.readtext(s));
    EXPECT_EQ(s, "unclosed");
}

// Only a regular file within the size limit is read: a folder, a FIFO that nobody
// writes to and an endless device are refused at once, and so is a file one byte over
// the limit, unless the reader cuts it: then it is read up to the limit, without the
// line that the limit cuts.
TEST(FieldReader, OpensOnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    dir.write("small", "NOAA 18\r\n");
    dir.write("limit", "");
    // Exactly the limit, made of zero bytes with no line end.
    std::filesystem::resize_file(dir.file("limit"), kMaxReadBytes);
    dir.write("over", "");
    std::filesystem::resize_file(dir.file("over"), kMaxReadBytes + 1);
    // Lines of 100 bytes with their line ends, the limit inside one of them.
    const std::string line = std::string(98, 'x') + "\r\n";
    std::string lines;
    while (lines.size() <= kMaxReadBytes) lines += line;
    dir.write("lines", lines);
    std::filesystem::create_directory(dir.file("folder"));
    // The FIFO has no writer; open has to refuse it by type, not wait on it.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    const struct {
        std::string path;
        Oversize oversize;
        int error;  // 0: read
        size_t size;
    } cases[] = {
        {dir.file("small"), Oversize::Refuse, 0, 9},
        {dir.file("limit"), Oversize::Refuse, 0, kMaxReadBytes},
        {dir.file("over"), Oversize::Refuse, EFBIG, 0},
        {dir.file("lines"), Oversize::Refuse, EFBIG, 0},
        {dir.file("folder"), Oversize::Refuse, EISDIR, 0},
        {dir.file("fifo"), Oversize::Refuse, EINVAL, 0},
        {"/dev/zero", Oversize::Refuse, EINVAL, 0},
        {dir.file("missing"), Oversize::Refuse, ENOENT, 0},
        {dir.file("limit"), Oversize::Cut, 0, kMaxReadBytes},
        {dir.file("over"), Oversize::Cut, 0, 0},  // one line of zero bytes, cut
        {dir.file("lines"), Oversize::Cut, 0, kMaxReadBytes / 100 * 100},
        {"/dev/zero", Oversize::Cut, EINVAL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.oversize == Oversize::Cut ? ", cut" : ""));
        FieldReader r;
        int error = 0;
        // open reports success only when no error is set; on failure the error number comes back
        // through the pointer and the text stays empty.
        EXPECT_EQ(r.open(c.path, &error, c.oversize), c.error == 0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(r.text().size(), c.size);
    }
    FieldReader r;
    // A null error pointer is accepted.
    ASSERT_TRUE(r.open(dir.file("lines"), nullptr, Oversize::Cut));
    EXPECT_EQ(r.text(), lines.substr(0, kMaxReadBytes / 100 * 100));
}

// Each item starts on a 14-column zone boundary. A number is written by numtext with a blank after
// it, and endline ends the line with CR LF without padding its last item.
TEST(ZoneWriter, NumbersInZonesOfFourteenColumns) {
    ZoneWriter w;
    w.text("52.4");
    w.endline();
    w.number(80);
    w.endline();
    w.number(-1);
    w.number(0);
    w.endline();
    w.number(1);
    for (int i = 0; i < 11; ++i) w.number(0);
    w.endline();
    const std::string line7 = " 1 " + std::string(11, ' ') +
                              [] {
                                  std::string s;
                                  for (int i = 0; i < 10; ++i) s += " 0 " + std::string(11, ' ');
                                  return s + " 0 ";
                              }();
    // Eleven zones of 14 columns make 154 columns, and the last " 0 " adds three, for 157.
    ASSERT_EQ(line7.size(), 157u);
    EXPECT_EQ(w.bytes(), "52.4\r\n 80 \r\n-1 " + std::string(11, ' ') + " 0 \r\n" + line7 + "\r\n");
}

// An empty text still takes a whole zone of 14 blanks. The 20 x's start at column 28 and end at
// 48, so "b" moves on to the next boundary at 56.
TEST(ZoneWriter, EmptyAndLongItemsTakeZonesOfTheirOwn) {
    ZoneWriter w;
    w.text("");
    w.text("a");
    w.text(std::string(20, 'x'));
    w.text("b");
    w.endline();
    EXPECT_EQ(w.bytes(), std::string(14, ' ') + "a" + std::string(13, ' ') + std::string(20, 'x') +
                             std::string(8, ' ') + "b\r\n");
}

// A second write replaces the content whole, and no temporary file is left beside it.
TEST(WriteFileAtomic, ReplacesTheFileOrLeavesItWhole) {
    TempDir dir;
    const std::string path = dir.file("Viewrng.cfg");
    ASSERT_TRUE(writefileatomic(path, "old\r\n"));
    ASSERT_TRUE(writefileatomic(path, "new\r\n"));
    EXPECT_EQ(dir.read("Viewrng.cfg"), "new\r\n");
    // Nothing but the file is left in the folder.
    auto entries = std::filesystem::directory_iterator(dir.file(""));
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    // The folder is missing: the temporary file cannot be made.
    EXPECT_FALSE(writefileatomic(dir.file("missing/Viewrng.cfg"), "x"));
}

}  // namespace
}  // namespace viewring
