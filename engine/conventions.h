// Number and text conventions shared by the whole tracker: rounding rules, number
// texts and patterns, date patterns, and the field reader and print-zone writer of
// the settings, station and element files.
//
// Texts are std::string holding single-byte Latin-1 characters (the degree sign is
// the byte B0 hex); the window converts them at its edge.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viewring {

// A local calendar date and time of the computer's clock, whole seconds.
struct LocalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The same time moved by whole days (month and year ends carried).
LocalTime adddays(const LocalTime& t, int days);

// The hour-and-day carry: brings an hour into 0..23 and returns the whole days it
// carries (negative backwards): 24 gives 0 and 1 day, -1 gives 23 and -1 day.
int carryhour(int& hour);

// The same time moved by whole hours: the hour carried into the date by carryhour and
// adddays.
LocalTime addhours(const LocalTime& t, int hours);

// Weekday of a date, 0 = Sunday .. 6 = Saturday.
int weekday(int year, int month, int day);

// Int: rounds down (towards minus infinity).
double Int(double x);

// Conversions to 16- and 32-bit integers: nearest whole number, halves to the even one.
// Values outside the range are clamped to its limits (callers that must notice an
// overflow test fits16/fits32 first).
int16_t round16(double x);
int32_t round32(double x);
bool fits16(double x);
bool fits32(double x);

// roundoff: Int(x + 0.5), halves upwards (2.5 gives 3, -2.5 gives -2).
double roundoff(double x);

// The leading number of a text: blanks anywhere are ignored, the longest leading
// decimal number (sign, digits, point, exponent) is taken; no number gives 0.
double leadnum(std::string_view s);

// Number text without a pattern: a blank before a value that is not negative,
// "-" before a negative one; whole values have no decimal point ("80" -> " 80").
std::string numtext(double v);

// A number written by a pattern: "00", "+00;-00", "###.####", "0.#########",
// "##### km", "   0.0;  -0.0". "0" a digit always written, "#" a digit written only
// where significant, "." the decimal point; other characters are copied; a pattern
// with ";" has a section for non-negative values and one for negative values (whose
// sign the section itself writes).
std::string format(double v, std::string_view pattern);

// A date-time written by a date pattern: "dddd, mmmm d, yyyy", "mmmm d", "hh:mm:ss",
// "yyyymmddhhmm", "dd/mm/yy", ... (English names).
std::string formatdate(const LocalTime& t, std::string_view pattern);

// Text helpers of the formulas: 1-based positions, never reading past the end.
std::string left(std::string_view s, long n);
std::string right(std::string_view s, long n);
std::string mid(std::string_view s, long start, long n = -1);
std::string trim(std::string_view s);
std::string upper(std::string_view s);
// The text with each line end (CR, LF) a blank: written into a line of a file or a
// listing, it cannot break the line.
std::string oneline(std::string s);
// Whether a Latin-1 character is a control character (0-31, 127, 128-159: line ends,
// tabs, escapes).
bool iscontrol(char c);
// The Latin-1 text with each control character a blank.
std::string blankcontrols(std::string s);
// Character at 1-based column c, or '\0' when the text is shorter.
char column(std::string_view s, long c);

// The largest file the readers of the settings, station and element files take, in
// bytes. An element table holds at most 500 sets of about 170 bytes; even a whole
// published catalogue of every tracked object, which the weather filter would pick
// from, stays well below this.
constexpr size_t kMaxReadBytes = 16 * 1024 * 1024;

// What the readers do with a file larger than kMaxReadBytes.
enum class Oversize {
    // Refuse it (the settings and station files, which are never that large).
    Refuse,
    // Read it up to the limit, without the line the limit cuts, which is not a whole line
    // (an element file: a big catalogue loads its sets up to the limit).
    Cut,
};

// Reads a whole file of the tracker: only a regular file (a FIFO or a device is never
// waited on) of at most kMaxReadBytes, or a larger one cut as `oversize` says. False when
// it cannot be read, with the system's error in *error when it is given: EISDIR for a
// folder, EINVAL for another file that is not a regular one, EFBIG for a file larger
// than the limit that is refused.
bool readfilebounded(const std::string& path, std::string& bytes, int* error = nullptr,
                     Oversize oversize = Oversize::Refuse);

// Reads a settings, station or element file field by field. The file is read whole
// into memory as bytes; lines end with CR LF, LF or CR.
class FieldReader {
public:
    // Opens the file as readfilebounded reads it; false when it cannot be read, with the
    // error in *error when it is given.
    bool open(const std::string& path, int* error = nullptr, Oversize oversize = Oversize::Refuse);
    // Reads from text already in memory.
    void settext(std::string bytes);
    // The whole text read.
    const std::string& text() const { return data_; }

    bool eof() const;  // true when nothing but the end remains

    // A text field: leading blanks skipped; ends at a comma or at the line end; a field
    // that begins with a double quote runs to the next double quote. The separator
    // (comma or line end) is consumed. False when the file was already at its end.
    bool readtext(std::string& out);
    // A whole line, commas and blanks included. False at the end of the file.
    bool readline(std::string& out);
    // A numeric field: blanks and line ends before it skipped; it ends at a blank, a
    // comma or a line end. A field holding no number gives 0. False at the end.
    bool readnum(double& out);
    // A numeric field stored as a 16-bit integer (halves to even). False at the end of
    // the file or when the number does not fit in 16 bits.
    bool readint16(int16_t& out);

private:
    std::string data_;
    size_t pos_ = 0;
};

// Writes lines in print zones of 14 columns, each line ended by CR LF.
class ZoneWriter {
public:
    // A number: its sign position (blank or "-"), its digits, one blank.
    void number(double v);
    // A text, unchanged.
    void text(std::string_view s);
    // Ends the line with CR LF.
    void endline();
    const std::string& bytes() const { return out_; }

private:
    void startitem();
    std::string out_;
    std::string line_;
    int items_ = 0;
};

// Writes bytes to a file through a temporary file beside it, renamed over the old one,
// so that a failed write never leaves the old file half written. The temporary file
// gets a fresh name in the target's folder and is created exclusively, never through a
// link planted there; the new file keeps the old one's permission bits, with the
// owner's read and write always among them; where the path is a symbolic link, the file
// it leads to is replaced and the link stays. False on failure, with the reason (the
// system's error text) in *why when it is given; no temporary file is left.
bool writefileatomic(const std::string& path, const std::string& bytes, std::string* why = nullptr);

// Writes bytes as a new file that no other file stands under: the name is created
// exclusively (never through a link), so that nothing is ever replaced. Returns 0, or
// the system's error: EEXIST when the name is taken, and the caller may try another.
// On failure nothing is left under the name.
int writefilenew(const std::string& path, const std::string& bytes);

// The steps of both writers, in order: create the file (the temporary one, or the new
// one), write the bytes, flush them to the system, sync them to the disk, close the
// file, rename it over the old one (a new file has nothing to rename; the step only
// ends its write).
enum class WriteStep { Create, Write, Flush, Sync, Close, Rename };

// Test seam of writefileatomic and writefilenew: a fault set here makes a writer fail at
// one step the way the system would, with the given error. At Write, `byte` bytes (at
// most all of them) reach the file being written before the failure. `file` limits the fault to paths
// ending in that file name (empty: every file). `hits` counts the writes it failed.
struct WriteFault {
    WriteStep step = WriteStep::Create;
    size_t byte = 0;
    int error = EIO;
    std::string file;
    int hits = 0;
};
extern std::optional<WriteFault> writefault;

// Test seam of writefileatomic: when set, gives the suffixes of the temporary names it
// tries, in place of random ones (a test plants something under the name it will try).
extern std::function<std::string()> tempsuffix;

// Sets a fault for the lifetime of the object (one test's scope).
class InjectWriteFault {
public:
    explicit InjectWriteFault(WriteFault fault) { writefault = std::move(fault); }
    ~InjectWriteFault() { writefault.reset(); }
    InjectWriteFault(const InjectWriteFault&) = delete;
    InjectWriteFault& operator=(const InjectWriteFault&) = delete;
    int hits() const { return writefault ? writefault->hits : 0; }
};

}  // namespace viewring
