// The element-file chooser, a frame over the map with a list of the mounted file
// systems, a folder tree and the element files ("*.txt;*.tle") of the chosen folder:
// a click on a file loads it at once in place of the element sets. After a load that
// found satellites, "Save default Element set" copies the loaded file, cleaned into
// plain three-line sets, to "Default.kep" in the start directory, which the tracker
// loads at every start, and starts the satellite buttons afresh with satellite 1.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <exception>

#include "display.h"

namespace viewring {

namespace {

// Inside DialogFrame, twips: the drive list, the folder list under it and the file
// list to their right.
struct ListPlace {
    int left, top, width, height;
};
constexpr ListPlace driveplace{120, 240, 2415, 360};
constexpr ListPlace dirplace{120, 735, 2415, 1980};
constexpr ListPlace fileplace{2640, 240, 2415, 2490};

void place(QWidget* w, const ListPlace& p) {
    w->setGeometry(tw(p.left), tw(p.top), tw(p.width), tw(p.height));
    w->setFont(face("Liberation Sans", 9.75, false));
}

// The file-system model behind a list, also behind the file list's filter.
QFileSystemModel* modelof(const QAbstractItemView* view) {
    if (!view) return nullptr;
    QAbstractItemModel* m = view->model();
    if (auto* filter = qobject_cast<QAbstractProxyModel*>(m)) m = filter->sourceModel();
    return qobject_cast<QFileSystemModel*>(m);
}

// The name patterns of the element files.
const QStringList elementpatterns{"*.txt", "*.tle"};

// An element file: a regular file (or a link to one) with a name of the patterns. A
// folder, a FIFO or a device is none, whatever its name.
bool iselementfile(const QFileInfo& info) {
    return info.isFile() && QDir::match(elementpatterns, info.fileName());
}

// The lists' icons and type texts, chosen from what an entry is, a folder or not, and
// never from its content. The models ask their provider about every entry of each folder
// they read, on the window's thread as well as on their readers' threads, and Qt's own
// provider asks the MIME database, which reads a file whose name does not tell its type:
// a file that never answers (the kernel's /proc/kmsg) would stop the window for good.
// The readers' threads share the provider: its icons are made once, here.
class EntryIcons : public QFileIconProvider {
public:
    EntryIcons() : folder_(QFileIconProvider::icon(Folder)), file_(QFileIconProvider::icon(File)) {}
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }
    QString type(const QFileInfo& info) const override { return info.isDir() ? "Folder" : "File"; }

private:
    const QIcon folder_, file_;
};

// One provider for the program, kept to its end: a model's reader may ask it until the
// model's own destruction has stopped the reader, when the members of the window that
// owns the model are gone already.
QAbstractFileIconProvider* entryicons() {
    static EntryIcons* const icons = new EntryIcons;
    return icons;
}

// The file list's rows: the element files of the folder shown. The file-system model's
// own filter lets through every entry of a path it was asked for (after "a/b", "a"
// shows the folder "b"). Only the rows of the folder shown are filtered here: the
// folders above it lead to it.
class ElementFiles : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The folder shown, an index of the file-system model.
    void showfolder(const QModelIndex& folder) {
        folder_ = folder;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!folder_.isValid() || folder_ != parent) return true;
        auto* files = static_cast<QFileSystemModel*>(sourceModel());
        return iselementfile(files->fileInfo(files->index(row, 0, parent)));
    }

private:
    QPersistentModelIndex folder_;
};

// The mount point of the file system that holds a folder.
QString driveof(const QString& folder) { return QStorageInfo(folder).rootPath(); }

}  // namespace

// Builds the three lists inside DialogFrame and connects them; called once by the
// constructor.
void Display::connectchooser() {
    Drivexx = new QComboBox(DialogFrame);
    Drivexx->setObjectName("Drivexx");
    place(Drivexx, driveplace);
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || !QFileInfo(v.rootPath()).isDir()) continue;
        QString shown = v.rootPath();
        if (!v.name().isEmpty() && v.name() != v.rootPath()) shown += " [" + v.name() + "]";
        Drivexx->addItem(shown, v.rootPath());
    }

    auto* dirs = new QFileSystemModel(this);
    dirs->setIconProvider(entryicons());
    dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dirs->setRootPath("/");
    Dirxx = new QTreeView(DialogFrame);
    Dirxx->setObjectName("Dirxx");
    place(Dirxx, dirplace);
    Dirxx->setModel(dirs);
    Dirxx->setHeaderHidden(true);
    for (int c = 1; c < dirs->columnCount(); ++c) Dirxx->hideColumn(c);

    auto* files = new QFileSystemModel(this);
    files->setIconProvider(entryicons());
    files->setFilter(QDir::Files);
    files->setNameFilters(elementpatterns);
    files->setNameFilterDisables(false);
    auto* shown = new ElementFiles(this);
    shown->setSourceModel(files);
    Filexx = new QListView(DialogFrame);
    Filexx->setObjectName("Filexx");
    place(Filexx, fileplace);
    Filexx->setModel(shown);

    // The folder set shows once the folders above it have been read; they are read in
    // the background and may come in any order, so each one read scrolls to it again.
    connect(dirs, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        QModelIndex at = Dirxx->currentIndex();
        if (!at.isValid()) return;
        QString path = modelof(Dirxx)->filePath(at);
        QString above = loaded.endsWith('/') ? loaded : loaded + '/';
        if (path == loaded || path.startsWith(above)) Dirxx->scrollTo(at);
    });
    // The model sorts the folders it has read a moment later, which moves the rows.
    connect(dirs, &QAbstractItemModel::layoutChanged, this, [this] {
        QModelIndex at = Dirxx->currentIndex();
        if (at.isValid()) Dirxx->scrollTo(at);
    });
    // A drive chosen again also goes back to its top folder.
    connect(Drivexx, &QComboBox::activated, this, [this] { Drivexx_Change(); });
    connect(Dirxx->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Dirxx_Change(); });
    connect(Filexx, &QListView::clicked, this, [this] { Filexx_Click(); });
}

void Display::m_loadf_Click() { DialogFrame->setVisible(true); }

// A new drive: the folder tree shows that file system from its top folder.
void Display::Drivexx_Change() {
    QString drive = Drivexx->currentData().toString();
    if (!drive.isEmpty()) setdirpath(drive);
}

// A new folder: the file list shows its element files, and a file picked is read from it.
void Display::Dirxx_Change() {
    QString path = dirpath();
    auto* shown = dynamic_cast<ElementFiles*>(Filexx->model());
    if (QFileSystemModel* files = modelof(Filexx); files && shown) {
        files->setRootPath(path);
        const QModelIndex folder = files->index(path);
        shown->showfolder(folder);
        Filexx->setRootIndex(shown->mapFromSource(folder));
    }
    kepdir = path;
}

QString Display::dirpath() const {
    QFileSystemModel* dirs = modelof(Dirxx);
    if (!dirs) return QString();
    QModelIndex at = Dirxx->currentIndex();
    return dirs->filePath(at.isValid() ? at : Dirxx->rootIndex());
}

void Display::setdirpath(const QString& path) {
    QFileSystemModel* dirs = modelof(Dirxx);
    if (!dirs) return;
    // The tree shows the file system that holds the folder, from its top folder.
    int drive = Drivexx->findData(driveof(path));
    if (drive >= 0) Drivexx->setCurrentIndex(drive);
    QModelIndex top = dirs->index(Drivexx->currentData().toString());
    if (Dirxx->rootIndex() != top) Dirxx->setRootIndex(top);
    QModelIndex at = dirs->index(path);
    {
        // A folder set from here is one change, announced below.
        QSignalBlocker quiet(Dirxx->selectionModel());
        if (at == Dirxx->rootIndex()) Dirxx->setCurrentIndex(QModelIndex());
        else Dirxx->setCurrentIndex(at);
    }
    if (at.isValid()) Dirxx->scrollTo(at);
    Dirxx_Change();
}

QString Display::filename() const {
    return Filexx->currentIndex().data(QFileSystemModel::FileNameRole).toString();
}

void Display::resetchooser() { setdirpath(QDir::homePath()); }

void Display::closechooser() {
    DialogFrame->setVisible(false);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(Dirxx),
                                    static_cast<QAbstractItemView*>(Filexx)})
        if (QFileSystemModel* m = modelof(view)) m->setOption(QFileSystemModel::DontWatchForChanges);
}

// Loads the file picked in place of the element sets: the satellite list is refilled,
// the save command offered when satellites were found, and satellite 1 becomes the
// working set. The timer runs again, also after a load at start-up that found nothing.
void Display::Filexx_Click() {
    if (refusedbyjob()) return;
    QString name = filename();
    if (name.isEmpty()) return;
    QString path = QDir(kepdir).filePath(name);
    // The list shows a file as it was when the folder was read: what is there now may be
    // a folder, a FIFO or a device, which loads nothing; the satellites, the buttons, the
    // timer and the chooser stay as they were.
    if (!iselementfile(QFileInfo(path))) return;
    Timer1->start();
    DialogFrame->setVisible(false);
    auto& t = engine.keptable;
    try {
        engine.kepfile = QFile::encodeName(path).toStdString();
        // The moon's and the sun's names stay: the map prints them beside their symbols.
        for (int slot = 2; slot < kSlots; ++slot) t.satname[slot].clear();
        t.nsats = 0;
        KepList->clear();
        engine.readkeps();
        fillkeps(t.nsats);
        // Each button shows the satellite it now holds; a button the load emptied
        // shows the empty marker.
        auto& q = engine.quickslots;
        for (int i = 0; i < 12; ++i) {
            if (q.showsats[i] >= 1 && q.showsats[i] <= t.nsats)
                QuickSat[i]->setText(QString::fromLatin1(slotname(q.showsats[i])));
            else
                QuickSat[i]->setText("-o-");
        }
        if (t.nsats > 0) menuBar()->findChild<QAction*>("m_save")->setVisible(true);
        engine.initsat(1);
    } catch (const std::exception&) {
        // What was loaded and listed until the failure stays.
    }
}

// Copies the loaded element file to "Default.kep" as plain three-line sets (blank
// lines dropped, lines out of step re-synchronised, a blank in column 21 of line 1
// made "0"), every set of it, unfiltered; of a file larger than the readers' limit,
// every set up to the limit, as the loader reads it. Then the buttons start afresh:
// satellite 1 on button 0 as the current satellite, the others empty, and the station
// file says so. A copy that fails leaves Default.kep, the buttons and the station file
// as they were, and says why.
void Display::m_save_Click() {
    if (refusedbyjob()) return;
    auto& q = engine.quickslots;
    const QString dest = QDir(appdir).filePath("Default.kep");

    // The default element file loaded again is left as it is.
    const QString source = QFile::decodeName(QByteArray::fromStdString(engine.kepfile));
    QString same = QFileInfo(dest).canonicalFilePath();
    if (same.isEmpty() || QFileInfo(source).canonicalFilePath() != same) {
        const QString kept = "; Default.kep and the satellite buttons were left as they were.";
        // Read as the loader reads it: a regular file, up to the readers' size limit, so
        // that the copy holds the sets the loader could see.
        FieldReader r;
        int error = 0;
        if (!r.open(engine.kepfile, &error, Oversize::Cut)) {
            showmessage(MsgIcon::Exclamation, "VIEWRING",
                        QString("The element file %1 could not be read (%2)")
                                .arg(source, QString::fromLocal8Bit(std::strerror(error))) + kept);
            return;
        }
        std::string out, name, line1, line2;
        int sets = 0;
        // A source that ends inside a set gives the sets before it.
        while (!r.eof() && out.size() <= kMaxReadBytes && Engine::readset(r, name, line1, line2)) {
            out += name + "\r\n" + line1 + "\r\n" + line2 + "\r\n";
            ++sets;
        }
        std::string why;
        if (sets == 0) {
            showmessage(MsgIcon::Exclamation, "VIEWRING",
                        QString("The element file %1 holds no element sets").arg(source) + kept);
            return;
        }
        // Written as lines of their own with CR LF, the sets can take more bytes than they
        // took in the file. A Default.kep beyond the readers' limit would be cut at the next
        // start and might lose sets loaded now: none is written.
        if (out.size() > kMaxReadBytes) {
            showmessage(MsgIcon::Exclamation, "VIEWRING",
                        QString("The element sets of %1 would make a Default.kep larger than the "
                                "%2 MB the tracker reads")
                                .arg(source, QString::number(kMaxReadBytes >> 20)) + kept);
            return;
        }
        if (!writefileatomic(QFile::encodeName(dest).toStdString(), out, &why)) {
            showmessage(MsgIcon::Exclamation, "VIEWRING",
                        QString("The element sets could not be saved in %1 (%2)")
                                .arg(dest, QString::fromLocal8Bit(why)) + kept);
            return;
        }
    }

    for (int i = 0; i < 12; ++i) clearbutton(i);
    q.showsats[0] = 1;
    setfontbold(0, true);
    setforecolor(0, qRgb(255, 0, 0));
    savestation("The satellite buttons");
    q.cursat = 1;
    QuickSat[0]->setText(QString::fromLatin1(slotname(1)));
    menuBar()->findChild<QAction*>("m_save")->setVisible(false);
}

}  // namespace viewring
