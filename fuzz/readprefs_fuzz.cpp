// Fuzz target of the window settings file: the input is "Viewrng.ini". Its numbers are
// read as start-up reads them; a whole file is written as exit writes it and must read
// back to the same numbers and the same bytes, and the numbers after a damaged one keep
// their defaults.
#include "fuzzhost.h"
#include "prefsfile.h"

using namespace viewring;

namespace {

std::array<int16_t, PrefsFile::numbers> numbers(const PrefsFile& p) {
    std::array<int16_t, PrefsFile::numbers> out{p.left, p.top};
    std::copy(p.satselected.begin(), p.satselected.end(), out.begin() + 2);
    const int16_t rest[] = {p.localbar, p.alerton, p.showsun, p.showmoon, p.trackorbits};
    std::copy(std::begin(rest), std::end(rest), out.begin() + 14);
    return out;
}

PrefsFile read(std::string bytes) {
    FieldReader f;
    f.settext(std::move(bytes));
    return readprefsfile(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PrefsFile p = read(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(p.count >= 0 && p.count <= PrefsFile::numbers);
    const auto got = numbers(p), defaults = numbers(PrefsFile{});
    for (int i = p.count; i < PrefsFile::numbers; ++i) FUZZ_CHECK(got[size_t(i)] == defaults[size_t(i)]);

    // What was read is written and read again unchanged, and its bytes are a fixed point.
    const std::string saved = prefsbytes(p);
    const PrefsFile again = read(saved);
    FUZZ_CHECK(again.count == PrefsFile::numbers);
    FUZZ_CHECK(numbers(again) == got);
    FUZZ_CHECK(prefsbytes(again) == saved);
    return 0;
}
