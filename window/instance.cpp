#include "instance.h"

#include <QDir>
#include <QStandardPaths>

namespace viewring {

bool InstanceLock::claim() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(QDir(dir).filePath("viewring.lock"));
    lock_->setStaleLockTime(0);  // only a lock whose owner has died is stale
    return lock_->tryLock(0);
}

}  // namespace viewring
