// Replacing a file safely: what stands beside or behind the file a save replaces (a
// user's file under a temporary-looking name, a link planted where the writer makes its
// temporary file, a station file that is itself a link, a private file's permissions)
// comes through the save as it was; and a new file (a printout) never replaces one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "tempdir.h"
#include "testhost.h"

namespace viewring {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> listing(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.file("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t mode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The writer tries the temporary names the test chose: first "tmp", then "second".
struct Suffixes {
    int made = 0;
    Suffixes() {
        tempsuffix = [this] { return made++ == 0 ? std::string("tmp") : "second"; };
    }
    ~Suffixes() { tempsuffix = nullptr; }
};

// Whatever stands under the name the writer tries first is left alone: the writer takes
// another name, and the save goes through.
TEST(SafeSave, WhatStandsUnderATemporaryNameIsLeftAlone) {
    const struct {
        const char* what;
        bool link;          // Viewrng.cfg.tmp is a link to "victim"
        bool victimexists;  // ... which exists
    } cases[] = {
        {"the user's own file", false, false},
        {"a link to another file", true, true},
        {"a link to a file not yet made", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Suffixes suffixes;
        TestHost host;
        Engine e(host);
        e.cfgfile = dir.file("Viewrng.cfg");
        dir.write("Viewrng.cfg", "old\r\n");
        if (c.link) {
            if (c.victimexists) dir.write("victim", "someone else's\r\n");
            fs::create_symlink("victim", dir.file("Viewrng.cfg.tmp"));
        } else {
            dir.write("Viewrng.cfg.tmp", "notes of my own\r\n");
        }
        const auto before = listing(dir);
        std::string why;
        EXPECT_TRUE(e.writecfg(&why)) << why;
        EXPECT_EQ(suffixes.made, 2);
        EXPECT_EQ(dir.read("Viewrng.cfg").substr(0, 6), "52.4\r\n");
        EXPECT_EQ(listing(dir), before);
        if (c.link) {
            EXPECT_TRUE(fs::is_symlink(dir.file("Viewrng.cfg.tmp")));
            EXPECT_EQ(dir.exists("victim"), c.victimexists);
            if (c.victimexists) {
                EXPECT_EQ(dir.read("victim"), "someone else's\r\n");
            }
        } else {
            EXPECT_EQ(dir.read("Viewrng.cfg.tmp"), "notes of my own\r\n");
        }
    }
}

// A station file that is a link (to a file beside it, in another folder, through a
// second link, or to a file not yet made) stays a link; the file it leads to gets the
// new bytes, with its permissions.
TEST(SafeSave, AStationFileThatIsALinkStaysALink) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links;  // name, target
        const char* file;   // the file the links lead to
        bool exists;
    } cases[] = {
        {"beside it", {{"Viewrng.cfg", "station.cfg"}}, "station.cfg", true},
        {"in a folder", {{"Viewrng.cfg", "keep/station.cfg"}}, "keep/station.cfg", true},
        {"through two links", {{"Viewrng.cfg", "middle"}, {"middle", "keep/station.cfg"}},
         "keep/station.cfg", true},
        {"to a file not yet made", {{"Viewrng.cfg", "keep/station.cfg"}}, "keep/station.cfg",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directory(dir.file("keep"));
        if (c.exists) {
            dir.write(c.file, "old\r\n");
            fs::permissions(dir.file(c.file), fs::perms(0640));
        }
        for (const auto& [name, target] : c.links) fs::create_symlink(target, dir.file(name));
        TestHost host;
        Engine e(host);
        e.cfgfile = dir.file("Viewrng.cfg");
        e.station.location = "Linked";
        std::string why;
        ASSERT_TRUE(e.writecfg(&why)) << why;
        for (const auto& [name, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.file(name))) << name;
            EXPECT_EQ(fs::read_symlink(dir.file(name)), target);
        }
        EXPECT_NE(dir.read(c.file).find("Linked"), std::string::npos);
        if (c.exists) {
            EXPECT_EQ(mode(dir.file(c.file)), 0640u);
        }
        // The links, the folder and the file; no temporary file left anywhere.
        auto all = fs::recursive_directory_iterator(dir.file(""));
        EXPECT_EQ(size_t(std::distance(begin(all), end(all))), c.links.size() + 2);
    }
}

// The replaced file's permission bits stay, with the owner's read and write always among
// them: a file the user made write-only or read-only is written so that the next start
// can read it, and the next save write it.
TEST(SafeSave, ThePermissionsOfTheReplacedFileStayWithTheOwnersReadAndWrite) {
    const std::pair<mode_t, mode_t> cases[] = {
        {0600, 0600}, {0640, 0640}, {0664, 0664},  // kept as they are
        {0444, 0644}, {0200, 0600}, {0000, 0600}, {0020, 0620},  // the owner's read and write added
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << std::oct << before);
        TempDir dir;
        const std::string path = dir.file("Viewrng.ini");
        dir.write("Viewrng.ini", "old\r\n");
        ::chmod(path.c_str(), before);
        ASSERT_TRUE(writefileatomic(path, "new\r\n"));
        EXPECT_EQ(mode(path), after);
        EXPECT_EQ(dir.read("Viewrng.ini"), "new\r\n");
    }
    // A new file gets the permissions of any file the user makes.
    TempDir dir;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(writefileatomic(dir.file("Viewrng.ini"), "x"));
    EXPECT_EQ(mode(dir.file("Viewrng.ini")), 0666u & ~mask);
}

// A new file is made only under a free name: a file, a folder or a link standing there
// is left as it was and the writer says the name is taken; a failed write leaves nothing.
TEST(SafeSave, ANewFileNeverReplacesOne) {
    TempDir dir;
    dir.write("taken.pdf", "mine");
    dir.write("victim", "someone else's");
    fs::create_symlink("victim", dir.file("link.pdf"));
    fs::create_symlink("nothing", dir.file("dangling.pdf"));
    fs::create_directory(dir.file("folder.pdf"));
    for (const char* name : {"taken.pdf", "link.pdf", "dangling.pdf", "folder.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(writefilenew(dir.file(name), "printout"), EEXIST);
    }
    EXPECT_EQ(dir.read("taken.pdf"), "mine");
    EXPECT_EQ(dir.read("victim"), "someone else's");
    EXPECT_FALSE(dir.exists("nothing"));
    EXPECT_EQ(writefilenew(dir.file("free.pdf"), "printout"), 0);
    EXPECT_EQ(dir.read("free.pdf"), "printout");
    {
        InjectWriteFault fault({WriteStep::Write, 3, ENOSPC, "full.pdf"});
        EXPECT_EQ(writefilenew(dir.file("full.pdf"), "printout"), ENOSPC);
    }
    EXPECT_FALSE(dir.exists("full.pdf"));
}

}  // namespace
}  // namespace viewring
