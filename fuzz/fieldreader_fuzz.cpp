// Fuzz target of the field reader that the station, settings and element files share:
// reads the input with a mix of text, line, number and 16-bit fields chosen by the
// input's first byte, and writes every number read the ways the listings write numbers.
#include "fuzzhost.h"

using namespace viewring;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    unsigned mix = size > 0 ? data[0] : 0;
    FieldReader r;
    r.settext(bytes);
    std::string text;
    double v = 0;
    int16_t i16 = 0;
    // Every field read moves on by at least one byte, so the reading ends within as many
    // calls as the input has bytes.
    size_t calls = 0;
    while (!r.eof()) {
        FUZZ_CHECK(++calls <= size);
        switch (mix & 3) {
        case 0:
            FUZZ_CHECK(r.readtext(text));
            break;
        case 1:
            FUZZ_CHECK(r.readline(text));
            FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
            break;
        case 2:
            if (r.readnum(v)) {
                numtext(v);
                format(v, "###.####");
                format(v, "   0.0;  -0.0");
                format(v, "0.#########");
            }
            break;
        case 3:
            if (r.readint16(i16)) FUZZ_CHECK(fits16(i16));
            break;
        }
        mix = (mix >> 2) | ((mix & 3) << 6);  // the next pair of bits
    }
    FUZZ_CHECK(!r.readtext(text) && !r.readline(text) && !r.readnum(v));
    return 0;
}
