// Rounding rules, number and date texts, and the field reader and zone writer.
#include "conventions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

namespace viewring {

double Int(double x) { return std::floor(x); }

bool fits16(double x) {
    double r = std::nearbyint(x);
    return r >= -32768.0 && r <= 32767.0;
}

bool fits32(double x) {
    double r = std::nearbyint(x);
    return r >= -2147483648.0 && r <= 2147483647.0;
}

// std::nearbyint rounds halves to even in the default rounding mode.
int16_t round16(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<int16_t>(r);
}

int32_t round32(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
    if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double roundoff(double x) { return std::floor(x + 0.5); }


// ---- Number texts ----------------------------------------------------------------------
// All conversions go through std::from_chars / std::to_chars, which ignore the locale: the
// tracker writes a point as its decimal separator whatever language the desktop uses.

namespace {

bool isblank(char c) { return c == ' ' || c == '\t'; }

// The exact decimal digits of a value that is not negative, rounded to `decimals` places
// with halves away from zero: the whole-number digits without leading zeros (empty below
// one) and exactly `decimals` digits after the point.
void decimaldigits(double v, int decimals, std::string& whole, std::string& frac) {
    // Thirty places more than asked give the digits beyond the rounding place exactly
    // enough to tell a half from the values next to it.
    int prec = decimals + 30;
    std::string buf(static_cast<size_t>(prec) + 340, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed,
                             prec);
    std::string s(buf.data(), res.ptr);
    size_t point = s.find('.');
    std::string digits = s.substr(0, point) + s.substr(point + 1, decimals);
    bool up = s[point + 1 + decimals] >= '5';
    if (up) {
        size_t k = digits.size();
        while (k > 0) {
            --k;
            if (digits[k] == '9') {
                digits[k] = '0';
            } else {
                ++digits[k];
                break;
            }
            if (k == 0) digits.insert(digits.begin(), '1');
        }
    }
    whole = digits.substr(0, digits.size() - decimals);
    frac = digits.substr(digits.size() - decimals);
    size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "" : whole.substr(nz);
}

bool isplace(char c) { return c == '0' || c == '#'; }

// Places after the section's decimal point.
int decimalplaces(std::string_view section) {
    size_t point = section.find('.');
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (size_t i = point + 1; i < section.size(); ++i) n += isplace(section[i]);
    return n;
}

// Writes a value that is not negative by one section of a pattern.
std::string formatsection(double v, std::string_view section) {
    size_t point = section.find('.');
    int intplaces = 0;
    for (size_t i = 0; i < section.size() && i < point; ++i) intplaces += isplace(section[i]);
    int decplaces = decimalplaces(section);
    std::string whole, frac;
    decimaldigits(v, decplaces, whole, frac);

    // "#" after the point drops trailing zeros; "0" keeps its digit.
    std::vector<char> decpattern;
    for (size_t i = point == std::string_view::npos ? section.size() : point + 1;
         i < section.size(); ++i)
        if (isplace(section[i])) decpattern.push_back(section[i]);
    size_t keep = frac.size();
    while (keep > 0 && decpattern[keep - 1] == '#' && frac[keep - 1] == '0') --keep;

    std::string out;
    long lead = intplaces - static_cast<long>(whole.size());  // places before the first digit
    int k = 0;       // whole-number places passed
    size_t d = 0;    // decimal places passed
    bool pointseen = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (!pointseen && c == '.') {
            if (intplaces == 0) out += whole;  // digits with no place of their own
            out += '.';
            pointseen = true;
        } else if (isplace(c) && !pointseen) {
            if (k == 0 && lead < 0) out += whole.substr(0, static_cast<size_t>(-lead));
            long idx = k - lead;
            if (idx >= 0)
                out += whole[static_cast<size_t>(idx)];
            else if (c == '0')
                out += '0';
            ++k;
        } else if (isplace(c)) {
            if (d < keep) out += frac[d];
            ++d;
        } else {
            out += c;
        }
    }
    if (intplaces == 0 && !pointseen) out = whole + out;
    return out;
}

// Whether a value not negative rounds to zero at the given decimals.
bool roundszero(double v, int decimals) {
    std::string whole, frac;
    decimaldigits(v, decimals, whole, frac);
    return whole.empty() && frac.find_first_not_of('0') == std::string::npos;
}

}  // namespace

double leadnum(std::string_view s) {
    std::string t;
    for (char c : s)
        if (!isblank(c)) t += c;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    size_t start = i;
    bool point = false;
    long mantdigits = 0;
    long magnitude = 0;  // power of ten of the first significant digit
    bool significant = false;
    long intdigits = 0;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++mantdigits;
        if (!point && (significant || c != '0')) ++intdigits;
        if (!significant && c != '0') {
            significant = true;
            if (point) magnitude = -(mantdigits - intdigits);
        }
    }
    if (mantdigits == 0) return 0;
    if (intdigits > 0) magnitude = intdigits - 1;
    size_t end = i;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        bool expneg = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) expneg = t[j++] == '-';
        size_t expstart = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            if (exponent < 100000) exponent = exponent * 10 + (t[j] - '0');
            ++j;
        }
        if (j > expstart) {
            end = j;
            if (expneg) exponent = -exponent;
        }
    }
    double v = 0;
    auto res = std::from_chars(t.data() + start, t.data() + end, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        v = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (res.ec != std::errc())
        v = 0;
    return negative ? -v : v;
}

std::string numtext(double v) {
    if (v == 0) v = 0;  // no "-0"
    if (std::isnan(v)) return " NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : " Inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    return v < 0 ? s : " " + s;
}

std::string format(double v, std::string_view pattern) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    std::string_view positive = pattern, negative;
    size_t semi = pattern.find(';');
    bool twosections = semi != std::string_view::npos;
    if (twosections) {
        positive = pattern.substr(0, semi);
        negative = pattern.substr(semi + 1);
        size_t semi2 = negative.find(';');
        if (semi2 != std::string_view::npos) negative = negative.substr(0, semi2);
    }
    if (v < 0) {
        std::string_view section = twosections ? negative : positive;
        // A negative value that rounds to zero is written as zero, without a sign.
        if (!roundszero(-v, decimalplaces(section))) {
            std::string s = formatsection(-v, section);
            return twosections ? s : "-" + s;
        }
        v = 0;
    }
    return formatsection(v, positive);
}

// ---- Text helpers ------------------------------------------------------------------------

std::string left(std::string_view s, long n) {
    if (n <= 0) return "";
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string right(std::string_view s, long n) {
    if (n <= 0) return "";
    size_t k = std::min(static_cast<size_t>(n), s.size());
    return std::string(s.substr(s.size() - k));
}

std::string mid(std::string_view s, long start, long n) {
    if (start < 1) start = 1;
    size_t from = static_cast<size_t>(start - 1);
    if (from >= s.size() || n == 0) return "";
    if (n < 0) return std::string(s.substr(from));
    return std::string(s.substr(from, static_cast<size_t>(n)));
}

std::string trim(std::string_view s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return "";
    size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

std::string oneline(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

bool iscontrol(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

std::string blankcontrols(std::string s) {
    std::replace_if(s.begin(), s.end(), iscontrol, ' ');
    return s;
}

// Capitals of the Latin-1 letters: a-z and the accented small letters E0-FE (but the
// division sign F7).
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = static_cast<char>(u - 0x20);
    }
    return out;
}

char column(std::string_view s, long c) {
    if (c < 1 || static_cast<size_t>(c) > s.size()) return '\0';
    return s[static_cast<size_t>(c - 1)];
}

// ---- Dates -------------------------------------------------------------------------

namespace {

// Days from 1970-01-01 of a Gregorian date, and back (civil calendar arithmetic).
long long civildays(long long y, long long m, long long d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civildate(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

std::string twodigits(int v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < 2) s = "0" + s;
    return v < 0 ? "-" + s : s;
}

}  // namespace

LocalTime adddays(const LocalTime& t, int days) {
    LocalTime r = t;
    civildate(civildays(t.year, t.month, t.day) + days, r.year, r.month, r.day);
    return r;
}

int carryhour(int& hour) {
    int days = hour >= 0 ? hour / 24 : -((23 - hour) / 24);
    hour -= 24 * days;
    return days;
}

LocalTime addhours(const LocalTime& t, int hours) {
    LocalTime r = t;
    r.hour = t.hour + hours;
    int days = carryhour(r.hour);
    return adddays(r, days);
}

int weekday(int year, int month, int day) {
    long long z = civildays(year, month, day);  // 1970-01-01 was a Thursday
    return static_cast<int>(((z % 7) + 7 + 4) % 7);
}

std::string formatdate(const LocalTime& t, std::string_view p) {
    // Split the pattern into runs of one letter (d, m, y, h, n, s) and literal characters.
    struct Token {
        char letter;  // 0 for a literal
        size_t count;
        std::string_view text;
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < p.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
        if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') {
            size_t j = i;
            while (j < p.size() && std::tolower(static_cast<unsigned char>(p[j])) == c) ++j;
            tokens.push_back({c, j - i, p.substr(i, j - i)});
            i = j;
        } else {
            tokens.push_back({0, 1, p.substr(i, 1)});
            ++i;
        }
    }
    // "m" stands for the minute right after an hour or right before seconds.
    auto isminute = [&](size_t k) {
        for (size_t j = k; j-- > 0;) {
            if (tokens[j].letter) {
                if (tokens[j].letter == 'h') return true;
                break;
            }
        }
        for (size_t j = k + 1; j < tokens.size(); ++j) {
            if (tokens[j].letter) return tokens[j].letter == 's';
        }
        return false;
    };
    int month = t.month >= 1 && t.month <= 12 ? t.month : 1;
    std::string out;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& tk = tokens[k];
        switch (tk.letter) {
        case 0:
            out += tk.text;
            break;
        case 'd':
            if (tk.count >= 4)
                out += kDayNames[weekday(t.year, t.month, t.day)];
            else if (tk.count == 3)
                out += std::string(kDayNames[weekday(t.year, t.month, t.day)], 3);
            else if (tk.count == 2)
                out += twodigits(t.day);
            else
                out += std::to_string(t.day);
            break;
        case 'm':
            if (tk.count <= 2 && isminute(k))
                out += tk.count == 2 ? twodigits(t.minute) : std::to_string(t.minute);
            else if (tk.count >= 4)
                out += kMonthNames[month - 1];
            else if (tk.count == 3)
                out += std::string(kMonthNames[month - 1], 3);
            else if (tk.count == 2)
                out += twodigits(t.month);
            else
                out += std::to_string(t.month);
            break;
        case 'y':
            if (tk.count >= 4)
                out += std::to_string(t.year);
            else if (tk.count >= 2)
                out += twodigits(((t.year % 100) + 100) % 100);
            else
                out += tk.text;
            break;
        case 'h':
            out += tk.count >= 2 ? twodigits(t.hour) : std::to_string(t.hour);
            break;
        case 'n':
            out += tk.count >= 2 ? twodigits(t.minute) : std::to_string(t.minute);
            break;
        case 's':
            out += tk.count >= 2 ? twodigits(t.second) : std::to_string(t.second);
            break;
        }
    }
    return out;
}

// ---- Field reader ------------------------------------------------------------------------

namespace {

bool islineend(char c) { return c == '\r' || c == '\n'; }

// Moves past one line end (CR LF, LF or CR) when one stands at the position.
void skiplineend(const std::string& data, size_t& pos) {
    if (pos < data.size() && data[pos] == '\r') ++pos;
    if (pos < data.size() && data[pos] == '\n') ++pos;
}

}  // namespace

bool readfilebounded(const std::string& path, std::string& bytes, int* error, Oversize oversize) {
    bytes.clear();
    auto fail = [&](int err) {
        if (error) *error = err;
        bytes.clear();
        return false;
    };
    // Not blocking: a FIFO without a writer would otherwise hold the open for good. Its
    // type is then seen before anything is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    else if (st.st_size > static_cast<off_t>(kMaxReadBytes) && oversize == Oversize::Refuse)
        err = EFBIG;
    bool cut = false;
    char buf[65536];
    while (!err && !cut) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        // Bytes beyond the limit: the file is larger, or grew while it was read.
        const size_t room = kMaxReadBytes - bytes.size();
        if (static_cast<size_t>(n) <= room) {
            bytes.append(buf, static_cast<size_t>(n));
        } else if (oversize == Oversize::Refuse) {
            err = EFBIG;
        } else {
            bytes.append(buf, room);
            cut = true;
        }
    }
    ::close(fd);
    if (err) return fail(err);
    // The line the limit cuts goes (all of the bytes when no line ends within the limit):
    // read as a whole line, an element line cut short would give its set wrong numbers.
    if (cut) bytes.resize(bytes.find_last_of("\r\n") + 1);
    return true;
}

bool FieldReader::open(const std::string& path, int* error, Oversize oversize) {
    std::string bytes;
    if (!readfilebounded(path, bytes, error, oversize)) return false;
    settext(std::move(bytes));
    return true;
}

void FieldReader::settext(std::string bytes) {
    data_ = std::move(bytes);
    pos_ = 0;
}

bool FieldReader::eof() const { return pos_ >= data_.size(); }


bool FieldReader::readtext(std::string& out) {
    if (eof()) return false;
    while (pos_ < data_.size() && isblank(data_[pos_])) ++pos_;
    out.clear();
    if (pos_ < data_.size() && data_[pos_] == '"') {
        size_t close = data_.find('"', pos_ + 1);
        if (close == std::string::npos) close = data_.size();
        out = data_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = std::min(close + 1, data_.size());
        // Whatever follows the closing quote up to the separator is not part of the field.
        while (pos_ < data_.size() && data_[pos_] != ',' && !islineend(data_[pos_])) ++pos_;
    } else {
        size_t from = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !islineend(data_[pos_])) ++pos_;
        out = data_.substr(from, pos_ - from);
    }
    if (pos_ < data_.size() && data_[pos_] == ',')
        ++pos_;
    else
        skiplineend(data_, pos_);
    return true;
}

bool FieldReader::readline(std::string& out) {
    if (eof()) return false;
    size_t from = pos_;
    while (pos_ < data_.size() && !islineend(data_[pos_])) ++pos_;
    out = data_.substr(from, pos_ - from);
    skiplineend(data_, pos_);
    return true;
}

bool FieldReader::readint16(int16_t& out) {
    double v;
    if (!readnum(v) || !fits16(v)) return false;
    out = round16(v);
    return true;
}

bool FieldReader::readnum(double& out) {
    while (pos_ < data_.size() && (isblank(data_[pos_]) || islineend(data_[pos_]))) ++pos_;
    if (eof()) return false;
    size_t from = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !isblank(data_[pos_]) &&
           !islineend(data_[pos_]))
        ++pos_;
    out = leadnum(std::string_view(data_).substr(from, pos_ - from));
    // The separator after the number: blanks, then one comma or one line end.
    while (pos_ < data_.size() && isblank(data_[pos_])) ++pos_;
    if (pos_ < data_.size() && data_[pos_] == ',')
        ++pos_;
    else
        skiplineend(data_, pos_);
    return true;
}

// ---- Print-zone writer ---------------------------------------------------------------------

void ZoneWriter::startitem() {
    if (items_ > 0) {
        // The next print zone: the first multiple of 14 columns at or after the end of the
        // line so far, and never a zone that an earlier item began in.
        size_t zone = std::max((line_.size() + 13) / 14 * 14, static_cast<size_t>(items_) * 14);
        line_.append(zone - line_.size(), ' ');
    }
    ++items_;
}

void ZoneWriter::number(double v) { text(numtext(v) + " "); }

void ZoneWriter::text(std::string_view s) {
    startitem();
    line_ += s;
}

void ZoneWriter::endline() {
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
    items_ = 0;
}

// ---- Files ------------------------------------------------------------------------------

std::optional<WriteFault> writefault;

namespace {

// The error a fault of the test seam injects at this step of writing this file, or 0.
int injected(WriteStep step, const std::string& path) {
    if (!writefault || writefault->step != step) return 0;
    const std::string& name = writefault->file;
    if (!name.empty() && (path.size() < name.size() ||
                          path.compare(path.size() - name.size(), name.size(), name) != 0))
        return 0;
    ++writefault->hits;
    return writefault->error ? writefault->error : EIO;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

int lasterror() { return errno ? errno : EIO; }

// The file a path leads to: the path itself, or the end of its chain of symbolic links
// (a link's relative target counts from the link's folder). The file need not exist.
// 0, or ELOOP for a chain of more links than the system follows.
int resolvelinks(const std::string& path, std::string& target) {
    fs::path p = path;
    for (int hops = 0; hops <= 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            target = p.string();
            return 0;
        }
        fs::path to = fs::read_symlink(p, ec);
        if (ec) return ec.value();
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return ELOOP;
}

// Syncs the folder of a file, so that a rename in it reaches the disk. Some file
// systems cannot sync a folder; the file is in place all the same, so nothing is
// reported.
void syncfolder(const std::string& file) {
    std::string folder = fs::path(file).parent_path().string();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the bytes to a file just created (fd), with the write, flush, sync and close
// steps of the fault seam; each runs only while the ones before it succeeded, the file
// is closed whatever happened, and the first failure is returned (0 on success).
int writeclose(int fd, const std::string& path, const std::string& bytes) {
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        int err = lasterror();
        ::close(fd);
        return err;
    }
    int err = 0;
    size_t count = bytes.size();
    int fault = injected(WriteStep::Write, path);
    if (fault) count = std::min(writefault->byte, count);
    if (std::fwrite(bytes.data(), 1, count, f) != count) err = lasterror();
    if (!err) err = fault;
    if (!err) err = injected(WriteStep::Flush, path);
    if (!err && std::fflush(f) != 0) err = lasterror();
    if (!err) err = injected(WriteStep::Sync, path);
    if (!err && ::fsync(::fileno(f)) != 0) err = lasterror();
    if (std::fclose(f) != 0 && !err) err = lasterror();
    if (!err) err = injected(WriteStep::Close, path);
    return err;
}

// A suffix of six random letters and digits for a temporary name.
std::string randomsuffix() {
    static std::mt19937_64 gen{std::random_device{}() ^
                               (static_cast<uint64_t>(::getpid()) << 32)};
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(6, ' ');
    for (char& c : s) c = kChars[gen() % (sizeof kChars - 1)];
    return s;
}

// Creates a file exclusively, never through a link standing under the name; the
// permissions asked for are bounded by the user's file-creation mask.
int createnew(const std::string& path, mode_t mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace

std::function<std::string()> tempsuffix;

bool writefileatomic(const std::string& path, const std::string& bytes, std::string* why) {
    auto reason = [&](int err) {
        if (why) *why = std::strerror(err ? err : EIO);
        return false;
    };
    int err = injected(WriteStep::Create, path);
    if (err) return reason(err);
    std::string target;
    err = resolvelinks(path, target);
    if (err) return reason(err);
    // The old file's permission bits go to the new one, with the owner's read and write
    // always among them: a file the user made write-only (or read-only) would otherwise
    // be written so that the next start cannot read it. A new file gets the bits of any
    // file the user creates.
    struct stat old;
    const bool replaces = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replaces ? (old.st_mode & 0777) | S_IRUSR | S_IWUSR : 0666;

    // A fresh name beside the target, so that the temporary file is on the same file
    // system and no file of the user's is ever taken for it.
    std::string temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = target + "." + (tempsuffix ? tempsuffix() : randomsuffix());
        fd = createnew(temp, mode);
        if (fd < 0 && errno != EEXIST) return reason(errno);
    }
    if (fd < 0) return reason(EEXIST);
    if (replaces && ::fchmod(fd, mode) != 0) err = lasterror();

    if (!err) err = writeclose(fd, path, bytes);
    else ::close(fd);
    if (!err) err = injected(WriteStep::Rename, path);
    if (!err && std::rename(temp.c_str(), target.c_str()) != 0) err = lasterror();
    if (err) {
        std::remove(temp.c_str());
        return reason(err);
    }
    syncfolder(target);
    return true;
}

int writefilenew(const std::string& path, const std::string& bytes) {
    int err = injected(WriteStep::Create, path);
    if (err) return err;
    int fd = createnew(path, 0666);
    if (fd < 0) return lasterror();
    err = writeclose(fd, path, bytes);
    if (!err) err = injected(WriteStep::Rename, path);
    if (err) {
        std::remove(path.c_str());
        return err;
    }
    syncfolder(path);
    return 0;
}

}  // namespace viewring
