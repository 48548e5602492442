#include "engine/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
        if (pid == 0) _exit(DataFolderLock::Acquire(tmp / "data") ? 0 : 1);
        int status = -1;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(childTakes());
    first.reset();
    EXPECT_TRUE(childTakes());
    EXPECT_TRUE(DataFolderLock::Acquire(tmp / "data"));
}

}  // namespace
}  // namespace engine
