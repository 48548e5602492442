/*
 * Claims the data folder at the start of a run and turns the save failures gathered during it into
 * an exit status, with one line on stderr for either problem.
 */
#include "game/startup/RunStatus.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/FileIO.h"

namespace Tarvel {

std::unique_ptr<engine::DataFolderLock> RunStatus::LockDataFolder() {
    std::filesystem::path folder = engine::DataFolder::Root();
    std::string error;
    auto lock = engine::DataFolderLock::Acquire(folder, &error);
    // The caller owns the lock through the returned pointer and must keep it until the run ends,
    // since destroying it gives the folder up.
    if (lock) return lock;
    std::string line = error == "in use"
                           ? "tarvel: the data folder " + folder.string() + " is in use by another copy of the game"
                           : "tarvel: cannot lock the data folder: " + error;
    std::fprintf(stderr, "%s\n", line.c_str());
    return nullptr;
}

int RunStatus::ExitStatus() {
    std::vector<std::string> failed = engine::SaveFailures();
    if (failed.empty()) return 0;
    // Each file once, in the order of its first failure.
    std::vector<std::string> names;
    for (auto& f : failed)
        if (std::find(names.begin(), names.end(), f) == names.end()) names.push_back(f);
    std::string list;
    for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
    // The number counts failures while the list names files: failures of a, b and a again print "3
    // saves failed during this run (a, b)".
    std::string line = "tarvel: " + std::to_string(failed.size()) + (failed.size() == 1 ? " save" : " saves") +
                       " failed during this run (" + list + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

}  // namespace Tarvel
