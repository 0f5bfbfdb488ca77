// Saving under failing disks: the atomic writer and the station file, with a fault at
// each step of the write (the writer's test seam) and with real faults (a read-only
// folder, a full file system, the file's name taken by a folder). Whatever fails, the
// old file stays byte for byte, no temporary file is left and the reason is given.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>

#include "tempdir.h"
#include "testhost.h"

namespace viewring {
namespace {

namespace fs = std::filesystem;

// The names of the files in a folder.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file to save: the writer itself and the station file, each in a folder of its own
// holding an old version of the file.
struct Target {
    const char* what;
    // Writes the old file into the folder; returns its name.
    std::function<std::string(const std::string& folder)> setup;
    // Saves the new content; false on failure with the reason in *why.
    std::function<bool(std::string* why)> save;
    // The size of the new content.
    size_t newsize;
};

const std::string kOld = "old content\r\nsecond line\r\n";
const std::string kNew = std::string(3000, 'n') + "\r\n";

// The station file of an engine whose station has been edited since the file was
// written.
struct StationTarget {
    TestHost host;
    Engine e{host};
    std::string setup(const std::string& folder) {
        e.cfgfile = folder + "/Viewrng.cfg";
        e.station = Station{};
        e.station.location = "Old station";
        EXPECT_TRUE(e.writecfg());
        e.station.location = "New station, far away";
        e.station.height = 1234;
        return "Viewrng.cfg";
    }
};

struct FileFaults : ::testing::Test {
    TempDir dir;
    std::string path;  // the writer's file
    StationTarget station;

    std::vector<Target> targets() {
        std::string probe;
        {
            // The size of the new station file, from a write to a scratch folder.
            TempDir scratch;
            StationTarget s;
            s.setup(scratch.file(""));
            s.e.writecfg();
            probe = scratch.read("Viewrng.cfg");
        }
        return {
            {"writer",
             [this](const std::string& folder) {
                 path = folder + "/Default.kep";
                 EXPECT_TRUE(writefileatomic(path, kOld));
                 return std::string("Default.kep");
             },
             [this](std::string* why) { return writefileatomic(path, kNew, why); }, kNew.size()},
            {"station file",
             [this](const std::string& folder) { return station.setup(folder); },
             [this](std::string* why) { return station.e.writecfg(why); }, probe.size()},
        };
    }

    // A folder of its own under the test's folder.
    std::string folder(const std::string& name) {
        fs::create_directory(dir.file(name));
        return dir.file(name);
    }
};

std::string readfile(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(FileFaults, FaultAtEachStepLeavesTheOldFileWhole) {
    struct Fault {
        const char* what;
        WriteStep step;
        int error;
        long byte;  // bytes written before a write fails; -1 the last byte
    };
    const Fault faults[] = {
        {"create", WriteStep::Create, EACCES, 0},
        {"write at byte 0", WriteStep::Write, ENOSPC, 0},
        {"write at byte 100", WriteStep::Write, ENOSPC, 100},
        {"write at the last byte", WriteStep::Write, EIO, -1},
        {"flush", WriteStep::Flush, ENOSPC, 0},
        {"sync", WriteStep::Sync, EIO, 0},
        {"close", WriteStep::Close, EDQUOT, 0},
        {"rename", WriteStep::Rename, EXDEV, 0},
    };
    for (const Target& t : targets()) {
        for (const Fault& f : faults) {
            SCOPED_TRACE(std::string(t.what) + ", " + f.what);
            const std::string where = folder(std::string(t.what) + " " + f.what);
            const std::string name = t.setup(where);
            const std::string old = readfile(where + "/" + name);
            ASSERT_FALSE(old.empty());
            std::string why;
            {
                InjectWriteFault fault({f.step, f.byte < 0 ? t.newsize - 1 : size_t(f.byte),
                                        f.error, name});
                EXPECT_FALSE(t.save(&why));
                EXPECT_EQ(fault.hits(), 1);
            }
            EXPECT_EQ(why, std::strerror(f.error));
            EXPECT_EQ(readfile(where + "/" + name), old);
            EXPECT_EQ(listing(where), std::vector<std::string>{name});
            // The fault gone, the next save goes through.
            why.clear();
            EXPECT_TRUE(t.save(&why)) << why;
            EXPECT_EQ(readfile(where + "/" + name).size(), t.newsize);
            EXPECT_EQ(listing(where), std::vector<std::string>{name});
        }
    }
}

TEST_F(FileFaults, FaultOnAnotherFileLeavesThisOneAlone) {
    const std::string p = dir.file("Viewrng.cfg");
    InjectWriteFault fault({WriteStep::Create, 0, EIO, "Viewrng.ini"});
    EXPECT_TRUE(writefileatomic(p, kOld));
    EXPECT_EQ(fault.hits(), 0);
    EXPECT_FALSE(writefileatomic(dir.file("Viewrng.ini"), kOld));
    EXPECT_EQ(fault.hits(), 1);
}

TEST_F(FileFaults, NameTakenByAFolder) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.what);
        const std::string where = folder(t.what);
        const std::string name = t.setup(where);
        fs::remove(where + "/" + name);
        fs::create_directory(where + "/" + name);
        std::ofstream(where + "/" + name + "/inside") << "kept";
        std::string why;
        EXPECT_FALSE(t.save(&why));
        EXPECT_EQ(why, std::strerror(EISDIR));
        EXPECT_EQ(readfile(where + "/" + name + "/inside"), "kept");
        EXPECT_EQ(listing(where), std::vector<std::string>{name});
    }
}

// A small file system of its own (tmpfs), mounted over a folder while the object lives.
// Only root may mount; elsewhere ok is false and the test is skipped.
struct SmallDisk {
    std::string where;
    bool ok = false;
    SmallDisk(const std::string& folder, const char* options) : where(folder) {
        ok = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
    }
    bool readonly() {
        return ::mount("tmpfs", where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~SmallDisk() {
        if (ok) ::umount2(where.c_str(), MNT_DETACH);
    }
};

TEST_F(FileFaults, ReadOnlyFolder) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.what);
        const std::string where = folder(t.what);
        // Root writes into a folder without write permission anyway: it gets a file
        // system mounted read-only instead.
        std::unique_ptr<SmallDisk> disk;
        if (::geteuid() == 0) disk = std::make_unique<SmallDisk>(where, "size=1m");
        if (disk && !disk->ok) GTEST_SKIP() << "cannot mount a file system here";
        const std::string name = t.setup(where);
        const std::string old = readfile(where + "/" + name);
        if (disk) {
            ASSERT_TRUE(disk->readonly());
        } else {
            ::chmod(where.c_str(), 0555);
            if (::access(where.c_str(), W_OK) == 0) GTEST_SKIP() << "the folder stays writable";
        }
        std::string why;
        EXPECT_FALSE(t.save(&why));
        EXPECT_EQ(why, std::strerror(disk ? EROFS : EACCES));
        EXPECT_EQ(readfile(where + "/" + name), old);
        EXPECT_EQ(listing(where), std::vector<std::string>{name});
        ::chmod(where.c_str(), 0755);
    }
}

TEST_F(FileFaults, FullFileSystem) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a small file system";
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.what);
        const std::string where = folder(t.what);
        SmallDisk disk(where, "size=64k");
        if (!disk.ok) GTEST_SKIP() << "cannot mount a file system here";
        const std::string name = t.setup(where);
        const std::string old = readfile(where + "/" + name);
        // Fill what is left of the disk.
        {
            std::FILE* filler = std::fopen((where + "/filler").c_str(), "wb");
            ASSERT_NE(filler, nullptr);
            const std::string block(4096, 'x');
            while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                   std::fflush(filler) == 0) {
            }
            std::fclose(filler);
        }
        std::string why;
        EXPECT_FALSE(t.save(&why));
        EXPECT_EQ(why, std::strerror(ENOSPC));
        EXPECT_EQ(readfile(where + "/" + name), old);
        EXPECT_EQ(listing(where), (std::vector<std::string>{name, "filler"}));
        // Room made again, the save goes through.
        fs::remove(where + "/filler");
        EXPECT_TRUE(t.save(&why)) << why;
    }
}

}  // namespace
}  // namespace viewring
