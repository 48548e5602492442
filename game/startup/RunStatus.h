#pragma once
// What a run of the game owes the one who started it: one copy at a time on a data folder, and an exit status
// that says whether everything the run had to save was saved.
#include <memory>

namespace engine {
class DataFolderLock;
}

namespace Tarvel {

class RunStatus {
public:
    // Locks the data folder in use for the rest of the run. When another copy of the game holds it (or it cannot
    // be locked), prints why on stderr and gives none: the caller exits with status 1 before touching any file.
    static std::unique_ptr<engine::DataFolderLock> LockDataFolder();
    // 0 when every save of the run succeeded; else 1, after one summary line on stderr naming the files.
    static int ExitStatus();
};

}  // namespace Tarvel
