// The sound device of the rise and set alerts: a wave file opened by name and driven
// by the commands "open", "prev" (back to the start), "play" and "close". It reports
// nothing: a missing file or sound device leaves the alert unheard.
#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace viewring {

class Sound {
public:
    Sound();
    virtual ~Sound();

    // The wave file that "open" opens; bare names resolve to the start directory. The
    // device plays without notices and is not shared; "open" completes before it
    // returns.
    QString filename;

    // One command of the device: "open", "prev", "play" or "close".
    virtual void command(const QString& cmd);

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace viewring
