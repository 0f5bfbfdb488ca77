// The alert sounds on QSoundEffect, created at the first "open" so that a run that
// never sounds an alert never starts the audio system.
#include "sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <sys/stat.h>

#include "conventions.h"

namespace viewring {

namespace {

// A sound file is played only when it is a regular file (a link to one included)
// within the readers' size limit: the sound system reads the whole file into memory.
// Anything else (a FIFO, a device, a file of gigabytes) counts as missing.
bool playablefile(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size <= static_cast<off_t>(kMaxReadBytes);
}

}  // namespace

QUrl soundsource(const QString& filename) {
    if (filename.isEmpty()) return {};
    QFileInfo file(QDir::current(), filename);
    if (playablefile(file.absoluteFilePath())) return QUrl::fromLocalFile(file.absoluteFilePath());
    if (!filename.contains('/') && QFileInfo::exists(":/" + filename))
        return QUrl("qrc:/" + filename);
    return {};
}

Sound::Sound() = default;
Sound::~Sound() = default;

void Sound::command(const QString& cmd) {
    if (cmd == "open") {
        QUrl url = soundsource(filename);
        if (url.isEmpty()) {
            effect_.reset();
            return;
        }
        if (!effect_) effect_ = std::make_unique<QSoundEffect>();
        if (effect_->source() != url) effect_->setSource(url);
    } else if (cmd == "prev") {
        if (effect_) effect_->stop();
    } else if (cmd == "play") {
        if (effect_) effect_->play();
    } else if (cmd == "close") {
        effect_.reset();
    }
}

}  // namespace viewring
