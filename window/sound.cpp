// The alert sounds on QSoundEffect, created at the first "open" so that a run that
// never sounds an alert never starts the audio system.
#include "sound.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace viewring {

QUrl soundsource(const QString& filename) {
    if (filename.isEmpty()) return {};
    QFileInfo file(QDir::current(), filename);
    if (file.isFile()) return QUrl::fromLocalFile(file.absoluteFilePath());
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
