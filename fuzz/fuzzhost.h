// What the fuzz targets share besides the engine tests' TestHost: a scratch folder of the
// process's own for the files the readers open, and the check that stops a run when a
// rule of the engine is broken.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine.h"
#include "testhost.h"

namespace viewring {

// A folder of the process's own, removed at exit; in memory (/dev/shm) where there is
// one, since every input is written to a file and the station file is synced to disk.
class Scratch {
public:
    Scratch() {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        std::string pattern = (base / "viewring-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }
    // Writes the input as the file's whole content.
    void put(const char* name, const uint8_t* data, size_t size) const {
        std::FILE* f = std::fopen(file(name).c_str(), "wb");
        if (!f || std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
    }

private:
    std::filesystem::path path_;
};

// A rule of the engine broken by an input: report it and stop, so the fuzzer keeps the
// input as a crash.
#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

}  // namespace viewring
