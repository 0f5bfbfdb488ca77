// Saving the window's files under failing disks: each file the user can save (window
// settings at exit, the station file from the settings dialog, a button change and
// Switch Maps, "Default.kep", the day listings, a monthly listing, the PDF written when
// no printer is set up) with a fault at each step of the atomic writer (its test seam)
// and with real faults: the file's name taken by a folder, a read-only start folder, a
// full file system. Whatever fails, the old file stays byte for byte, no temporary file
// is left, the user is told which file and why, and the program runs on.
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "defaults.h"
#include "qtprinter.h"
#include "selector.h"
#include "windowtest.h"

namespace viewring {
namespace {

namespace fs = std::filesystem;

// The names in the start folder.
std::set<std::string> names() {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator("."))
        out.insert(entry.path().filename().string());
    return out;
}

// A small file system of its own (tmpfs) mounted over a folder while the object lives.
// Only root may mount; elsewhere, or where mounting is refused, ok is false.
struct SmallDisk {
    std::string where;
    bool ok = false;
    SmallDisk(const std::string& folder, const char* options) : where(folder) {
        ok = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
    }
    bool remount(unsigned long flags) {
        return ::mount("tmpfs", where.c_str(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0;
    }
    ~SmallDisk() {
        if (ok) ::umount2(where.c_str(), MNT_DETACH);
    }
};

// A file the window saves: the state before the save, the user's command that saves
// it, and whether that command ends the program.
struct Saved {
    const char* what;
    std::string file;  // its name in the start folder
    std::string old;   // the old file
    std::function<void()> prepare;
    std::function<void()> save;
    bool ends = false;
    // A new file beside the old ones instead of a replacement (a printout never
    // replaces one): no old file stands under the name before the save.
    bool fresh = false;
};

// A fault of the disk: made after the window is prepared, undone after the save.
struct Fault {
    const char* what;
    int error;  // the reason the user must be told
    std::function<void(const Saved&)> make;
    std::function<void()> undo = [] {};
    bool smalldisk = false;  // the start folder is a small file system of its own
    // The files the fault can strike (a name in use only strikes a replacement).
    std::function<bool(const Saved&)> strikes = [](const Saved&) { return true; };
};

const LocalTime kNow{2018, 1, 21, 11, 59, 30};
const char* kPdf = "Printout 2018-01-21 11-59-30.pdf";

class FileFaults : public WindowTest {
protected:
    std::string folder;  // the present case's start folder
    std::map<std::string, size_t> sizes;  // each file's size when saved without a fault
    std::unique_ptr<SmallDisk> disk;
    int cases = 0;

    int16_t find(const std::string& name) {
        for (int16_t k = 1; k <= d->engine.keptable.nsats; ++k)
            if (d->engine.keptable.satname[size_t(k + 1)] == name) return k;
        ADD_FAILURE() << name << " not loaded";
        return 1;
    }

    std::vector<Saved> files() {
        const std::string listing = "an older listing\r\n";
        const std::string station = "52.4\r\n-2.\r\nBirmingham\r\n80\r\n0\r\n0 0\r\n"
                                    "1 2 3 0 0 0 0 0 0 0 0 0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n";
        return {
            // Readable, but not in the layout the window writes.
            {"window settings at exit", "Viewrng.ini", "0,0\n1,0,0,0,0,0,0,0,0,0,0,0\n0\n1\n0\n0\n0\n",
             [] {}, [this] { d->m_exit_Click(); }, true},
            {"station settings Save", "Viewrng.cfg", station, [this] { d->m_default_Click(); },
             [this] {
                 d->defaults->d3->setText("Far away");
                 d->defaults->Exit_Click(0);
             }},
            {"a satellite put on a button", "Viewrng.cfg", station, [] {},
             [this] {
                 // The first listed satellite on no button yet.
                 for (int row = 0; row < d->KepList->count(); ++row) {
                     bool onbutton = false;
                     for (auto* b : d->QuickSat) onbutton |= b->text() == d->KepList->item(row)->text();
                     if (onbutton) continue;
                     d->KepList->setCurrentRow(row);
                     d->KepList_Click();
                     return;
                 }
                 ADD_FAILURE() << "every satellite is on a button";
             }},
            {"Switch Maps", "Viewrng.cfg", station, [] {}, [this] { d->m_swmap_Click(); }},
            // The loaded element file is copied as the default one.
            {"Default.kep", "Default.kep", get(TEST_DATA_DIR "/weather.tle"),
             [this] {
                 put("mixed.tle", get(TEST_DATA_DIR "/mixed.tle"));
                 d->engine.kepfile = QFile::encodeName(QDir::current().filePath("mixed.tle")).toStdString();
             },
             [this] { d->m_save_Click(); }},
            {"7_day.txt", "7_day.txt", listing, [] {}, [this] { d->m_sevenday_Click(3); }},
            {"14_day.txt", "14_day.txt", listing, [] {}, [this] { d->m_sevenday_Click(4); }},
            {"monthly listing", "NOAA18.TXT", listing,
             [this] { d->engine.quickslots.cursat = find("NOAA 18"); },
             [this] {
                 d->m_5_Click(2);
                 d->selector->OKbox_Click(0);
             }},
            // A seven-day printout without a printer, under a name of a known time.
            {"PDF printout", kPdf, "",
             [this] {
                 auto p = std::make_unique<QtPrinter>(
                     [this](const std::string& t) { d->msgbox(MsgIcon::Information, "Print", t); });
                 p->defaultprinter = [] { return QPrinterInfo(); };
                 p->now = [] { return QDateTime(QDate(2018, 1, 21), QTime(11, 59, 30)); };
                 d->printer = std::move(p);
             },
             [this] { d->m_sevenday_Click(0); }, false, true},
        };
    }

    // Runs each file's save under the fault: a fresh start folder and window per case.
    void forall(const Fault& fault) {
        for (const Saved& s : files()) {
            if (!fault.strikes(s)) continue;
            SCOPED_TRACE(std::string(s.what) + " under " + fault.what);
            once(s, &fault);
            d.reset();
            disk.reset();
            if (HasFatalFailure() || IsSkipped()) return;
        }
    }

    // One save, without a fault (fault null: the size of the new file is noted) or
    // under one.
    void once(const Saved& s, const Fault* fault) {
        QDir::setCurrent(dir.path());
        folder = dir.filePath(QString::number(++cases)).toStdString();
        fs::create_directory(folder);
        if (fault && fault->smalldisk) {
            disk = std::make_unique<SmallDisk>(folder, "size=1m");
            if (!disk->ok) GTEST_SKIP() << "cannot mount a file system here";
        }
        QDir::setCurrent(QString::fromStdString(folder));  // into the disk mounted there
        putsample();
        putstation("52.4", "-2.");
        if (!s.fresh) put(s.file, s.old);
        clock = kNow;
        start();
        s.prepare();
        shown.clear();
        ended = 0;

        if (!fault) {
            s.save();
            std::string saved = get(s.file);
            EXPECT_NE(saved, s.old);
            sizes[s.what] = saved.size();
            for (const Shown& m : shown) EXPECT_EQ(m.icon, MsgIcon::Information) << m.text.toStdString();
            return;
        }
        const std::set<std::string> unmade = names();
        fault->make(s);
        if (HasFatalFailure() || IsSkipped()) return;
        const std::set<std::string> before = names();
        const std::string old = get(s.file);
        s.save();

        // The old file byte for byte, nothing left beside it.
        EXPECT_EQ(get(s.file), old);
        EXPECT_EQ(names(), before);
        // The user told which file and why.
        const QString reason = QString::fromLocal8Bit(std::strerror(fault->error));
        int told = 0;
        for (const Shown& m : shown)
            if (m.text.contains(QString::fromStdString(s.file))) {
                ++told;
                EXPECT_EQ(m.icon, MsgIcon::Exclamation);
                EXPECT_TRUE(m.text.contains(reason)) << m.text.toStdString();
            }
        EXPECT_EQ(told, 1);
        fault->undo();
        if (s.ends) {
            EXPECT_EQ(ended, 1);  // the program ends all the same
            return;
        }
        // The program runs on: a tick moves the map clock and redraws the map, and the
        // same command, the fault gone, saves the file.
        auto& mc = d->engine.mapclock;
        const int minute = mc.clockhour * 60 + mc.clockmin;
        clock = {2018, 1, 21, 12, 0, 1};
        d->engine.mapopts.drawn = 0;
        d->timer1_timer();
        EXPECT_EQ(d->Label2->text(), "12:00:01");
        EXPECT_EQ(d->engine.mapopts.drawn, 1);
        EXPECT_EQ(mc.clockhour * 60 + mc.clockmin, minute + 1);
        clock = kNow;
        const size_t messages = shown.size();
        s.save();
        EXPECT_NE(get(s.file), old);
        std::set<std::string> made = unmade;
        if (s.fresh) made.insert(s.file);
        EXPECT_EQ(names(), made);
        for (size_t i = messages; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].icon, MsgIcon::Information) << shown[i].text.toStdString();
    }
};

TEST_F(FileFaults, EachStepOfTheWriteFails) {
    struct Step {
        const char* what;
        WriteStep step;
        int error;
        long byte;  // bytes written before the write fails; -1 all but the last
    } steps[] = {
        {"create", WriteStep::Create, EACCES, 0},
        {"write at byte 0", WriteStep::Write, ENOSPC, 0},
        {"write at byte 100", WriteStep::Write, EIO, 100},
        {"write at the last byte", WriteStep::Write, ENOSPC, -1},
        {"flush", WriteStep::Flush, ENOSPC, 0},
        {"sync", WriteStep::Sync, EIO, 0},
        {"close", WriteStep::Close, EDQUOT, 0},
        {"rename", WriteStep::Rename, EXDEV, 0},
    };
    // Each file saved once without a fault: the size of the new file.
    for (const Saved& s : files()) {
        SCOPED_TRACE(s.what);
        once(s, nullptr);
        d.reset();
    }
    for (const Step& step : steps) {
        std::unique_ptr<InjectWriteFault> injected;
        Fault fault{step.what, step.error,
                    [&](const Saved& s) {
                        size_t byte = step.byte < 0 ? sizes.at(s.what) - 1 : size_t(step.byte);
                        injected = std::make_unique<InjectWriteFault>(
                            WriteFault{step.step, byte, step.error, s.file});
                    },
                    [&] {
                        EXPECT_EQ(injected->hits(), 1);
                        injected.reset();
                    }};
        forall(fault);
    }
}

TEST_F(FileFaults, NameTakenByAFolder) {
    std::string name;
    forall({"a folder in the file's place", EISDIR,
            [&](const Saved& s) {
                name = s.file;
                fs::remove(name);
                fs::create_directory(name);
                put(name + "/kept", "kept");
            },
            [&] {
                // The folder still holds what it held; moved away, it makes room again.
                EXPECT_EQ(get(name + "/kept"), "kept");
                fs::remove_all(name);
            },
            false,
            // A printout takes the next free name instead.
            [](const Saved& s) { return !s.fresh; }});
}

TEST_F(FileFaults, ReadOnlyStartFolder) {
    // Root writes into a folder without write permission anyway: as root the start
    // folder is a small disk mounted read-only.
    const bool root = ::geteuid() == 0;
    forall({"a read-only start folder", root ? EROFS : EACCES,
            [&](const Saved&) {
                if (root) {
                    ASSERT_TRUE(disk->remount(MS_RDONLY));
                } else {
                    ::chmod(".", 0555);
                    if (::access(".", W_OK) == 0) GTEST_SKIP() << "the folder stays writable";
                }
            },
            [&] {
                if (root) {
                    ASSERT_TRUE(disk->remount(0));
                } else {
                    ::chmod(".", 0755);
                }
            },
            root});
}

TEST_F(FileFaults, FullFileSystem) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a small file system";
    forall({"a full file system", ENOSPC,
            [](const Saved&) {
                std::FILE* filler = std::fopen("filler", "wb");
                ASSERT_NE(filler, nullptr);
                const std::string block(4096, 'x');
                while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                       std::fflush(filler) == 0) {
                }
                std::fclose(filler);
            },
            [] { std::remove("filler"); }, true});
}

}  // namespace
}  // namespace viewring
