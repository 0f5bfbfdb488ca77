// The single-instance lock: a lock file in the user's runtime folder, held for the
// whole run. A second copy of the tracker finds it taken and ends at once.
#pragma once

#include <QLockFile>
#include <memory>

namespace viewring {

class InstanceLock {
public:
    // Takes the lock; false when another running copy holds it. A lock left behind by
    // a copy that has died is taken over.
    bool claim();

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace viewring
