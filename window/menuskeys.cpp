// The menu commands, the map's keys and mouse, and help: every menu item wired to its
// command, the menus' opening operations, the single-key commands typed on the map,
// the mouse press on the map, the help viewer, the version box and the shortcut list.
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

#include "display.h"

namespace viewring {

namespace {

using Plain = void (Display::*)();
using Indexed = void (Display::*)(int16_t);

// The command of each menu item, by item name; item arrays by the name without index.
const std::pair<const char*, Plain> plaincommands[] = {
    {"m_default", &Display::m_default_Click},   {"m_swmap", &Display::m_swmap_Click},
    {"m_loadf", &Display::m_loadf_Click},       {"m_save", &Display::m_save_Click},
    {"m_exit", &Display::m_exit_Click},         {"m_addsat", &Display::m_addsat_Click},
    {"m_remove", &Display::m_remove_Click},     {"m_alert", &Display::m_alert_Click},
    {"m_showkeps", &Display::m_showkeps_Click}, {"m_sun", &Display::m_sun_Click},
    {"m_moon", &Display::m_moon_Click},         {"m_hide", &Display::m_hide_Click},
    {"m_print", &Display::m_print_Click},       {"m_hlp", &Display::m_hlp_Click},
    {"m_about", &Display::m_about_Click},       {"m_keybd", &Display::m_keybd_Click},
};
const std::pair<const char*, Indexed> arraycommands[] = {
    {"m_2", &Display::m_2_Click}, {"m_5", &Display::m_5_Click},
    {"m_sevenday", &Display::m_sevenday_Click}, {"m_1", &Display::m_1_Click},
    {"m_3", &Display::m_3_Click}, {"m_4", &Display::m_4_Click},
    {"m_orbit", &Display::m_orbit_Click},
};
// What opening a menu does first. Menus not listed here only open.
const std::pair<const char*, Plain> openings[] = {
    {"m_file", &Display::m_file_Click}, {"m_sat", &Display::m_sat_Click},
    {"m_predict", &Display::m_predict_Click}, {"m_eph", &Display::m_eph_Click},
    {"m_aos", &Display::m_aos_Click}, {"m_all", &Display::m_all_Click},
    {"m_map", &Display::m_map_Click}, {"m_help", &Display::m_help_Click},
};

template <class T, size_t N>
T lookup(const std::pair<const char*, T> (&table)[N], const QString& name) {
    for (const auto& [n, fn] : table)
        if (name == n) return fn;
    return nullptr;
}

// Hands the map's typed characters and mouse presses to the window, and runs the
// opening operations of the menus above an item chosen by its shortcut key first, as
// if the user had opened those menus (so that a pass-list key finds the listing date
// set to today, as the menu's opening sets it).
// The map is kept apart from the window: the map is destroyed before this filter, from
// within the window's destructor, and the events of its ending must not reach into the
// window being destroyed.
class MenuKeyFilter : public QObject {
public:
    explicit MenuKeyFilter(Display* d) : QObject(d), d_(d), map_(d->Map) {}
    std::map<QObject*, std::vector<std::function<void()>>> openers;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == map_) {
            if (e->type() == QEvent::KeyPress) {
                int code = keycode(*static_cast<QKeyEvent*>(e));
                if (code >= 0) d_->Map_KeyPress(int16_t(code));
            } else if (e->type() == QEvent::MouseButtonPress) {
                auto* m = static_cast<QMouseEvent*>(e);
                int16_t button = m->button() == Qt::RightButton ? 2
                                 : m->button() == Qt::MiddleButton ? 4
                                                                  : 1;
                Qt::KeyboardModifiers k = m->modifiers();
                int16_t shift = int16_t((k & Qt::ShiftModifier ? 1 : 0) |
                                        (k & Qt::ControlModifier ? 2 : 0) |
                                        (k & Qt::AltModifier ? 4 : 0));
                QPointF p = m->position();
                d_->Map_MouseDown(button, shift, float(p.x()), float(p.y()));
            }
            return false;
        }
        if (e->type() == QEvent::Shortcut) {
            auto it = openers.find(o);
            if (it != openers.end())
                for (const auto& open : it->second) open();
        }
        return false;
    }

private:
    // The character code of a typed key: its single-byte character, or for the keys
    // that give no text on some platforms their control code; -1 for none.
    static int keycode(const QKeyEvent& k) {
        QString t = k.text();
        if (t.size() == 1 && t[0].unicode() < 256 && t[0].unicode() != 127) return t[0].unicode();
        switch (k.key()) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        default: return -1;
        }
    }

    Display* d_;
    QObject* map_;
};

// The bytes of a file the help names, read only from the built-in resources or from a
// regular file within the readers' size limit (never waiting on a FIFO, never reading a
// device without end) and of at most `limit` bytes; false for anything else. A regular
// file larger than the limit is refused before it is read.
bool readhelpfile(const QUrl& url, QByteArray& bytes, qint64 limit = qint64(kMaxReadBytes)) {
    if (url.scheme() == "qrc") {
        QFile file(":" + url.path());
        if (!file.open(QIODevice::ReadOnly) || file.size() > limit) return false;
        bytes = file.readAll();
        return true;
    }
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).size() > limit) return false;
    std::string read;
    if (!readfilebounded(QFile::encodeName(path).toStdString(), read) || read.size() > size_t(limit))
        return false;  // the size check above, or a file that grew since
    bytes = QByteArray::fromStdString(read);
    return true;
}

// The help file of the tracker, from the start directory when it is a file the help
// reads, else the built-in copy.
QUrl helpfile(const QString& startdir) {
    QUrl file = QUrl::fromLocalFile(QFileInfo(QDir(startdir), "viewring.html").absoluteFilePath());
    QByteArray bytes;
    return readhelpfile(file, bytes) ? file : QUrl("qrc:/viewring.html");
}

// The most the pictures of one help page may hold once decoded, counted at four bytes a
// pixel as the viewer holds and draws them: 64 MB, 16 million pixels. That is room for
// dozens of pictures the size of the viewer (640 by 600) or eight full screens of 1920 by
// 1080, more than a help page shows; with its files, at most kMaxReadBytes, a page holds
// at most 80 MB however many pictures it names, and however small their files are.
constexpr qint64 kMaxHelpPictureBytes = 64 * 1024 * 1024;

// The help viewer's text, which loads its pages and whatever they name (pictures, style
// sheets) through readhelpfile alone. What cannot be read so shows as an empty picture or
// an empty style sheet: an answer Qt takes as none would make it open the name itself.
// An empty picture is one transparent pixel, since for a picture of no pixels at all
// Qt's image handler tries the name once more itself, from the current folder.
//
// One page has one bound for all it reads. Each file is read once, by its name without
// query and fragment ("big.bmp?3" is big.bmp), and each picture decoded once, the same
// picture serving every name of it. The files read for a page, the page included, come
// to at most kMaxReadBytes, and its pictures decoded to at most kMaxHelpPictureBytes;
// what comes past either bound shows empty. Every page loaded (F1, a link followed, a
// step back or forward through the history) starts afresh.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource) {
            files_.clear();
            bytesleft_ = qint64(kMaxReadBytes);
            pictureleft_ = kMaxHelpPictureBytes;
        }
        HelpFile& file = fetch(source().resolved(name));
        if (type != QTextDocument::ImageResource) return file.read ? file.bytes : QByteArray();
        if (!file.decoded) decode(file);
        if (!file.picture.isNull()) return file.picture;
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }

private:
    // A file the page names: its bytes when it could be read within the page's bound,
    // and its picture once decoded (null when it is none or past the bound).
    struct HelpFile {
        bool read = false;
        QByteArray bytes;
        bool decoded = false;
        QPixmap picture;
    };

    // The file a name on the page stands for, read at its first name within what
    // remains of the page's bytes.
    HelpFile& fetch(const QUrl& url) {
        const QUrl file = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment |
                                       QUrl::NormalizePathSegments);
        auto known = files_.find(file);
        if (known != files_.end()) return *known;
        HelpFile& entry = files_[file];
        entry.read = readhelpfile(file, entry.bytes, bytesleft_);
        if (entry.read) bytesleft_ -= entry.bytes.size();
        return entry;
    }

    // Decodes a picture when what it will hold fits in what remains of the page's
    // picture budget. Its size comes from the file's header before anything is decoded;
    // a picture whose size cannot be told so is none. It is kept as a pixmap, the form
    // the viewer lays out and draws, so that no name of it makes a copy of its own.
    void decode(HelpFile& file) {
        file.decoded = true;
        if (!file.read) return;
        QBuffer buffer;
        buffer.setData(file.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isEmpty() || held(size) > pictureleft_) return;
        QImage picture;
        if (!reader.read(&picture) || held(picture.size()) > pictureleft_) return;
        pictureleft_ -= held(picture.size());
        file.picture = QPixmap::fromImage(std::move(picture));
    }
    static qint64 held(QSize size) { return 4 * qint64(size.width()) * size.height(); }

    QHash<QUrl, HelpFile> files_;  // the files of the page shown, by file
    qint64 bytesleft_ = qint64(kMaxReadBytes);
    qint64 pictureleft_ = kMaxHelpPictureBytes;
};

}  // namespace

// Connects every menu item to its command, each menu to its opening operation, and
// the map's keys and mouse; sets the menu bar's state at start. Called once by the
// constructor.
void Display::connectmenus() {
    QMenuBar* bar = menuBar();
    auto* filter = new MenuKeyFilter(this);
    Map->installEventFilter(filter);

    // State at start: "&Save default Element set" hidden, "P&rint" disabled, the
    // ground tracks "no tracks".
    for (QAction* a : {m_sun, m_moon, m_hide, m_alert}) a->setCheckable(true);
    for (QAction* a : m_orbit) a->setCheckable(true);
    m_orbit[0]->setChecked(true);
    bar->findChild<QAction*>("m_save")->setVisible(false);
    m_print->setEnabled(false);

    // A menu's opening operation, run under its command name; none for a menu that
    // only opens. While a job runs, opening a menu changes nothing: the job's list stays
    // shown, and what Print prints and the ephemeris lines stay those of the listing
    // the user made (the job greys out the items that would make another).
    auto opening = [this](const QMenu* menu) -> std::function<void()> {
        Plain open = lookup(openings, menu->objectName());
        if (!open) return {};
        std::string name = menu->objectName().toStdString() + "_Click";
        return [this, open, name] {
            if (jobrunning()) return;
            runcommand(name, [this, open] { (this->*open)(); });
        };
    };
    for (QMenu* menu : bar->findChildren<QMenu*>())
        if (auto open = opening(menu)) connect(menu, &QMenu::aboutToShow, this, open);

    for (QAction* a : bar->findChildren<QAction*>()) {
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
        QString name = a->objectName();
        std::function<void()> fn;
        std::string trace;
        if (Plain p = lookup(plaincommands, name)) {
            fn = [this, p] { (this->*p)(); };
            trace = name.toStdString() + "_Click";
        } else {
            int cut = name.lastIndexOf('_');
            bool isnumber = false;
            int16_t index = int16_t(name.mid(cut + 1).toInt(&isnumber));
            Indexed q = isnumber ? lookup(arraycommands, name.left(cut)) : nullptr;
            if (!q) continue;  // "&Close this menu" and the next-pass caption only close the menu
            fn = [this, q, index] { (this->*q)(index); };
            trace = name.left(cut).toStdString() + "_Click(" + std::to_string(index) + ")";
        }
        // A check mark belongs to the command: the item's own toggle is undone first,
        // and the command sets the mark.
        connect(a, &QAction::triggered, this, [this, a, fn, trace] {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            runcommand(trace, fn);
        });

        if (a->shortcut().isEmpty()) continue;
        std::vector<std::function<void()>> opens;
        for (QObject* up = a->parent(); qobject_cast<QMenu*>(up);) {
            auto* menu = static_cast<QMenu*>(up);
            if (auto open = opening(menu)) opens.insert(opens.begin(), open);
            up = menu->parent();  // the menu above, or the menu bar
        }
        filter->openers[a] = std::move(opens);
        a->installEventFilter(filter);
    }
}

void Display::runcommand(const std::string& name, const std::function<void()>& fn) {
    if (commandtrace) commandtrace(name);
    fn();
}

void Display::m_file_Click() { clscr(); }
void Display::m_sat_Click() { clscr(); }
void Display::m_predict_Click() { clscr(); }
void Display::m_help_Click() { clscr(); }

// The keys typed on the map. Pressing a run-mode button sets it down and runs its
// command as a click would; repeated F toggles between forward and fast forward,
// repeated B between backward and fast backward. Any other key does nothing.
void Display::Map_KeyPress(int16_t Keyascii) {
    auto call = [this](const char* name, Indexed fn, int16_t index) {
        runcommand(std::string(name) + "(" + std::to_string(index) + ")",
                   [this, fn, index] { (this->*fn)(index); });
    };
    auto press = [this](int i) {
        runcommand("OnOff_Click(" + std::to_string(i) + ")", [this, i] { pressonoff(i); });
    };
    switch (Keyascii) {
    case 27:  // Esc
        clscr();
        engine.mapopts.printwhat = 0;
        m_print->setEnabled(false);
        break;
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8':
        call("QuickSat_Click", &Display::QuickSat_Click, int16_t(Keyascii - '1'));
        break;
    case ',': case '<': call("getaos_Click", &Display::getaos_Click, 0); break;
    case '.': case '>': call("getaos_Click", &Display::getaos_Click, 1); break;
    case 'B': case 'b': press(onoff[1]->isChecked() ? 0 : 1); break;
    case 'F': case 'f': press(onoff[3]->isChecked() ? 4 : 3); break;
    case 'H': call("spin1_UpClick", &Display::spin1_UpClick, 3); break;
    case 'h': call("spin1_DownClick", &Display::spin1_DownClick, 3); break;
    case 'O': call("spin1_UpClick", &Display::spin1_UpClick, 5); break;
    case 'o': call("spin1_DownClick", &Display::spin1_DownClick, 5); break;
    case 'R': case 'r': runcommand("Reset_Click", [this] { Reset_Click(); }); break;
    default: break;
    }
}

// Any mouse button on the map closes the overlays and withdraws the printable listing.
void Display::Map_MouseDown(int16_t, int16_t, float, float) {
    clscr();
    engine.mapopts.printwhat = 0;
    m_print->setEnabled(false);
}

// The help viewer beside the main window, owned by it and not blocking it: the help
// file's first page, "viewring.html" from the start directory or the built-in copy.
void Display::m_hlp_Click() {
    QTextBrowser* browser = nullptr;
    if (!helpwindow) {
        auto* w = new QWidget(this, Qt::Window);
        w->setObjectName("helpwindow");
        w->setWindowTitle("VIEWRING Help");
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        browser = new HelpBrowser(w);
        browser->setObjectName("helptext");
        browser->setOpenExternalLinks(true);
        auto* box = new QVBoxLayout(w);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(browser);
        // Over the right-hand part of the map, so that the map's left and the
        // satellite buttons stay in view.
        w->resize(640, 600);
        QRect main = frameGeometry();
        QPoint at(main.right() - w->width() - 20, geometry().top() + 40);
        if (QScreen* screen = this->screen()) {
            QRect free = screen->availableGeometry();
            at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - w->width())));
            at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - w->height())));
        }
        w->move(at);
        helpwindow = w;
    } else {
        browser = helpwindow->findChild<QTextBrowser*>("helptext");
    }
    // The first page, read afresh (the file may have changed), from its top.
    QUrl url = helpfile(appdirbs.isEmpty() ? QDir::currentPath() : appdirbs);
    if (browser->source() == url) browser->reload();
    else browser->setSource(url);
    browser->verticalScrollBar()->setValue(0);
    helpwindow->show();
    helpwindow->raise();
    helpwindow->activateWindow();
}

void Display::m_about_Click() {
    const QString sep = "\n\n\r";
    showmessage(MsgIcon::Information, "V I E W R I N G",
                apptitle + sep + "Satellite Tracking Program" + sep +
                    "Free to use and to pass on; predictions are for observing, not for navigation." +
                    sep + "https://celestrak.org");
}

void Display::m_keybd_Click() {
    static const char* const lines[] = {
        ">         - advance to next A.O.S. for selected satellite",
        "<         - go back to previous A.O.S. for selected satellite",
        "1 to 8  - select satellite button",
        "F, f     - Fast forward toggle",
        "B, b     - Fast backward toggle",
        "R, r     - Reset time and map",
        "O        - Advance selected satellite by 1 orbit",
        "o        - Reverse selected satellite by 1 orbit",
        "H        - Increment time by 1 hour",
        "h        - Decrement time by 1 hour",
        "f2       - Toggle SUN on/off",
        "f3       - Toggle MOON on/off",
        "f5       - Show yesterday's pass-list for selected satellite",
        "f6       - Show today's pass-list for selected satellite",
        "f7       - Show tomorrow's pass-list for selected satellite",
        "Esc    - Close pass-list window",
        "f12     - Toggle viewrings off/on",
        "Ctrl f1 - Plot current satellite ground-track",
        "Ctrl f2 - Plot next 2 satellite ground-tracks",
        "Ctrl f3 - Plot next 3 ground-tracks",
        "Delete - Hide all satellite tracks",
    };
    QString text;
    for (int i = 0; i < 21; ++i) {
        text += QString(lines[i]) + "\n";
        if (i == 9) text += "\n";  // a blank line between the map keys and the menu keys
    }
    showmessage(MsgIcon::Information, "KEYBOARD SHORTCUTS", text);
}

}  // namespace viewring
