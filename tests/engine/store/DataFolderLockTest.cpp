/*
 * DataFolderLock::Acquire is tested against real folders and real processes: who may hold a
 * folder, what happens when something odd sits at the lock's name, and which leftovers are cleared
 * on the way in. The lock lasts as long as the returned object or the process that holds it, so
 * the tests keep the result in a local while they inspect the folder. Forked children supply a
 * second contender in one test and the pid of a finished process in another.
 */
#include "engine/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheLockEndsWithItsHolder) {
    TempFolder tmp;
    auto first = DataFolderLock::Acquire(tmp / "data");
    ASSERT_TRUE(first);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(tmp / "data", &error));
    EXPECT_EQ(error, "in use");

    // Another process is refused as well, and gets it once this one lets go.
    auto childTakes = [&] {
        pid_t pid = fork();
        // _exit ends the child without running destructors or exit handlers, so its copies of tmp
        // and first are not torn down in the parent's place. The exit code carries the answer
        // back: 0 for taken, 1 for refused.
        if (pid == 0) _exit(DataFolderLock::Acquire(tmp / "data") ? 0 : 1);
        int status = -1;
        waitpid(pid, &status, 0);
        // A child that was killed or crashed counts as not having taken the lock.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(childTakes());
    first.reset();
    EXPECT_TRUE(childTakes());
    // The child took the lock and ended without releasing it explicitly, so this also shows that a
    // lock goes with its process.
    EXPECT_TRUE(DataFolderLock::Acquire(tmp / "data"));
}

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting makes comparisons by index possible.
    std::sort(out.begin(), out.end());
    return out;
}

// Anything but a regular file at ".lock" is moved aside as a damaged file is, and the start goes on with a fresh lock.
TEST(DataFolderLock, AnythingButAFileAtTheLockIsMovedAsideAndTheLockTaken) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool movedAside;
    };
    const Case cases[] = {
        {"a lock file from an earlier run", [](const fs::path& p) { std::ofstream(p) << "x"; }, false},
        {"a folder with something in it", [](const fs::path& p) { fs::create_directories(p / "inside"); }, true},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
        {"a link to a folder",
         [](const fs::path& p) {
             // The link's target lies beside the data folder and not in it, so it does not add to
             // the names counted below.
             fs::create_directories(p.parent_path().parent_path() / "elsewhere");
             fs::create_directory_symlink(p.parent_path().parent_path() / "elsewhere", p);
         },
         true},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        fs::create_directories(tmp / "data");
        const fs::path lock = tmp / "data" / DataFolderLock::FileName;
        c.make(lock);
        LogCapture log;
        std::string error;
        auto held = DataFolderLock::Acquire(tmp / "data", &error);
        ASSERT_TRUE(held) << c.name << ": " << error;
        // symlink_status looks at the entry itself, so a link would not pass for a file here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock))) << c.name;
        const std::vector<std::string> names = Names(tmp / "data");
        // Two names are the fresh lock and the entry moved aside; one name means the existing lock
        // file was used as it was.
        EXPECT_EQ(names.size(), c.movedAside ? 2u : 1u) << c.name;
        if (c.movedAside) {
            // ".lock" is a prefix of the moved name and sorts before it, so index 1 is the moved
            // entry.
            EXPECT_EQ(names[1].rfind(".lock.damaged-", 0), 0u) << c.name;
            EXPECT_TRUE(log.Contains("is not a regular file")) << c.name;
        }
    }
}

// At start, holding the lock, the temporary files that killed writes left directly in the folder go; every
// other name, a live writer's file, a folder and anything in a subfolder stay.
TEST(DataFolderLock, TheStartRemovesOnlyTheTemporaryFilesOfWritesThatNeverFinished) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is reaped, an ended child still occupies its pid; after this call the number
    // belongs to a process that is gone.
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), self = std::to_string(getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A name goes when it has a dot, a non-empty base, ".tmp-", the pid of a dead process, "-" and
    // a number, with nothing after it. In ".a.tmp-b.tmp-<pid>-3" the last ".tmp-" is the one that
    // counts, and "..tmp-<pid>-0" stays because its base is empty.
    const std::vector<Case> cases{
        {".LevelDataPath.tmp-" + dead + "-0", true},
        {".analytics.jsonl.tmp-" + dead + "-17", true},
        {".a.tmp-b.tmp-" + dead + "-3", true},
        {".LevelDataPath.tmp-" + self + "-0", false},  // this process may be writing it
        {".LevelDataPath.tmp-1-0", false},             // a live process
        {"LevelDataPath", false},
        {"LevelDataPath.tmp-" + dead + "-0", false},    // not hidden: not the writer's name
        {".LevelDataPath.tmp-" + dead + "-0.bak", false},
        {".LevelDataPath.tmp-" + dead + "-", false},
        {".LevelDataPath.tmp-" + dead, false},
        {".LevelDataPath.tmp--0", false},
        {"..tmp-" + dead + "-0", false},
        {".tmp-" + dead + "-0", false},
        {"LevelDataPath.damaged-20261226-081500", false},
    };
    TempFolder tmp;
    const fs::path data = tmp / "data";
    fs::create_directories(data / "sub");
    for (const Case& c : cases) std::ofstream(data / c.name) << "x";
    // Both this folder and the inner file below carry names that would match, so what keeps them
    // is their kind and their place.
    const std::string folderName = ".Folder.tmp-" + dead + "-0";
    fs::create_directories(data / folderName);
    std::ofstream(data / "sub" / (".Inner.tmp-" + dead + "-0")) << "x";

    auto held = DataFolderLock::Acquire(data);
    ASSERT_TRUE(held);
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(data / c.name), c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(data / folderName));
    EXPECT_TRUE(fs::exists(data / "sub" / (".Inner.tmp-" + dead + "-0")));
}

}  // namespace
}  // namespace engine
