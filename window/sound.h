// The sound device of the rise and set alerts: a wave file opened by name and driven
// by the commands "open", "prev" (back to the start), "play" and "close". It reports
// nothing: a missing file or sound device leaves the alert unheard. A bare file name
// is looked for in the start directory, then among the built-in sounds.
#pragma once

#include <QString>
#include <QUrl>
#include <memory>

class QSoundEffect;

namespace viewring {

// Where the sound of a file name comes from: the file in the start directory, else
// the built-in sound of that name, else nowhere (an empty address).
QUrl soundsource(const QString& filename);

class Sound {
public:
    Sound();
    virtual ~Sound();

    // The wave file that "open" opens: a bare name is looked for in the start directory,
    // then among the built-in sounds. The device plays without notices and is not
    // shared; "open" completes before it returns.
    QString filename;

    // One command of the device: "open", "prev", "play" or "close".
    virtual void command(const QString& cmd);

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace viewring
