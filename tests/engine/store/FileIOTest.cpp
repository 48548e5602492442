/*
 * Puts the file functions through ways a write, read, move or delete can fail on a real file
 * system, and checks that what was on disk before survives. The tests work in a TempFolder of
 * their own, set up a state, run one operation and then compare contents and folder listings. The
 * listing matters as much as the bytes, since a leftover temporary file shows up only there.
 * Captured log lines are counted as well: a refused write gives one, a missing file none. Size
 * limits and kills are applied to forked children, so the test process itself goes on.
 */
#include "engine/store/FileIO.h"

#include <future>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Gives repeatable content in which misplaced data shows. The i * 7 part repeats every 256 bytes,
// and i >> 12 shifts the pattern by one for each 4096-byte block, so neighbouring blocks differ.
// With seed 1, byte 0 is 1, byte 256 is 1 again, and byte 4096 is 2.
std::vector<uint8_t> Bytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(seed + i * 7 + (i >> 12));
    return b;
}

// Sorted because directory_iterator promises no order, and the callers compare whole lists.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileIO, WritesCreateFoldersAndReadBack) {
    TempFolder tmp;
    fs::path path = tmp / "a/b/record.bin";
    // Each content is shorter than the one before, so a write that failed to drop the old tail
    // would be seen. The empty one must read back as a present but empty vector, which is not
    // equal to a failed read.
    for (auto content : {Bytes(100'000, 1), Bytes(10, 2), std::vector<uint8_t>{}}) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(path, content, &error)) << error;
        EXPECT_EQ(ReadFileBytes(path), content);
    }
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("text")));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'t', 'e', 'x', 't'}));
    EXPECT_EQ(Names(tmp / "a/b"), std::vector<std::string>{"record.bin"});
}

TEST(FileIO, MissingFileReadsAsNoneWithoutAnErrorLine) {
    TempFolder tmp;
    LogCapture log;
    std::string error;
    EXPECT_FALSE(ReadFileBytes(tmp / "absent", &error));
    // A search from the end limited to position 0 matches only a prefix, so this asks whether the
    // message starts with "not found".
    EXPECT_EQ(error.rfind("not found", 0), 0u) << error;
    EXPECT_TRUE(log.Lines().empty());

    // Something that exists but cannot be read as a file is a logged error.
    fs::create_directory(tmp / "folder");
    EXPECT_FALSE(ReadFileBytes(tmp / "folder", &error));
    EXPECT_NE(error.rfind("not found", 0), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

// Runs fn in a child process and returns its exit status (for limits that must not touch the test process).
int InChild(const std::function<int()>& fn) {
    pid_t pid = fork();
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // inherited, which would otherwise repeat the parent's output.
    if (pid == 0) _exit(fn());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 100, apart from the 0 and 1 that the write case returns. Its
    // caller treats anything but 0 as a successful write, so a crash there fails the test too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(FileIO, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::vector<uint8_t> oldContent = Bytes(5000, 3);
    const std::vector<uint8_t> newContent = Bytes(200'000, 4);
    // One way to make a write fail. The target is relative to the case's own temporary folder,
    // which already holds the file "old".
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;  // makes the write fail
        std::function<bool(const fs::path& target)> write;
        const char* target;
    };
    auto plainWrite = [&](const fs::path& target) {
        LogCapture log;
        std::string error;
        bool ok = WriteFileAtomic(target, newContent, &error);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(log.Lines().size(), 1u);
        return ok;
    };
    std::vector<Case> cases{
        {"the parent is a file", [](const fs::path&) {}, plainWrite, "old/x"},
        {"the target is a folder", [](const fs::path& f) { fs::create_directories(f / "dir/inside"); }, plainWrite,
         "dir"},
        {"the disk fills up mid-write",  // a file size limit makes write() fail part way
         [](const fs::path&) {},
         [&](const fs::path& target) {
             // The limit of 65,536 bytes is below the 200,000 being written, so the write stops
             // part way. SIGXFSZ has to be ignored first: its default action ends the process,
             // while an ignored one lets write() return an error. The limit would stay on a
             // process for good, hence the child.
             return InChild([&] {
                 signal(SIGXFSZ, SIG_IGN);
                 rlimit limit{65'536, 65'536};
                 setrlimit(RLIMIT_FSIZE, &limit);
                 return WriteFileAtomic(target, newContent) ? 1 : 0;
             }) != 0;
         },
         "old"},
    };
    for (auto& c : cases) {
        TempFolder tmp;
        ASSERT_TRUE(WriteFileAtomic(tmp / "old", oldContent));
        c.prepare(tmp.Path());
        // Taken after prepare, so that the folder a case makes for itself is not mistaken for a
        // leftover.
        auto before = Names(tmp.Path());
        EXPECT_FALSE(c.write(tmp / c.target)) << c.name;
        EXPECT_EQ(ReadFileBytes(tmp / "old"), oldContent) << c.name;
        EXPECT_EQ(Names(tmp.Path()), before) << c.name;
    }
}

TEST(FileIO, OnlyARegularFileOrNothingIsReplaced) {
    struct Case {
        const char* kind;
        std::function<bool(const fs::path& at, const fs::path& other)> make;  // false: cannot be made here
    };
    for (auto& c : std::vector<Case>{
             {"a named pipe", [](const fs::path& at, const fs::path&) { return mkfifo(at.c_str(), 0600) == 0; }},
             {"a symbolic link", [](const fs::path& at, const fs::path& other) {
                  return symlink(other.c_str(), at.c_str()) == 0;
              }},
             // A device node of its own (the null device's numbers), so that a fault never replaces /dev/null.
             {"a device", [](const fs::path& at, const fs::path&) {
                  return mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
              }},
         }) {
        TempFolder tmp;
        const fs::path at = tmp / "shot.png", other = tmp / "other";
        ASSERT_TRUE(WriteFileAtomic(other, std::string_view("other")));
        // Making a device node usually needs privileges, so a kind that cannot be made is reported
        // and passed over instead of failing the test.
        if (!c.make(at, other)) {
            std::printf("(%s cannot be made here: %s)\n", c.kind, std::strerror(errno));
            continue;
        }
        struct stat before {};
        // lstat looks at the entry itself. stat would follow the symbolic link and describe the
        // other file, hiding a replaced link.
        ASSERT_EQ(lstat(at.c_str(), &before), 0);
        auto names = Names(tmp.Path());
        LogCapture log;
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(at, Bytes(1000, 5), &error)) << c.kind;
        EXPECT_NE(error.find(std::string("it is ") + c.kind + ", not a regular file"), std::string::npos) << error;
        EXPECT_EQ(log.Lines().size(), 1u) << c.kind;
        struct stat after {};
        ASSERT_EQ(lstat(at.c_str(), &after), 0) << c.kind;
        // Replacing by rename would bring in another file with another inode, even if the name
        // stayed the same.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.kind << " was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode) << c.kind;
        EXPECT_EQ(Names(tmp.Path()), names) << c.kind << ": a temporary file was left";
        // For the symbolic link this catches a write that followed it and changed the file at its
        // far end.
        EXPECT_EQ(ReadFileBytes(other), (std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'})) << c.kind;
    }
}

// A write's identity answers for the file it put in place and nothing else: whatever happens to the file after,
// or a question about other bytes, gets no and changes nothing. A yes dates the file as the write would have, and
// the identity it gives answers for the file so dated.
TEST(FileIO, AFileHoldsWhatWasWrittenUntilAnythingChangesIt) {
    const std::vector<uint8_t> written = Bytes(40'000, 3);
    // Opening for both input and output keeps the existing file and does not truncate it, so the
    // inode stays and only the bytes change.
    auto overwrite = [](const fs::path& at, const std::vector<uint8_t>& bytes) {
        std::fstream f(at, std::ios::in | std::ios::out | std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    // Gives a pair of zeros when nothing is there, so the deleted case can still compare the time
    // before and after.
    auto modified = [](const fs::path& at) {
        struct stat st {};
        return ::lstat(at.c_str(), &st) == 0 ? std::pair(st.st_mtim.tv_sec, st.st_mtim.tv_nsec) : std::pair(0L, 0L);
    };
    // A change made to the file after the write, and whether the identity should still answer for
    // it.
    struct Case {
        const char* what;
        std::function<void(const fs::path& at)> change;
        bool holds;
    };
    for (auto& c : std::vector<Case>{
             {"left as written", [](const fs::path&) {}, true},
             {"written over in place with other bytes of its size",
              [&](const fs::path& at) {
                  auto other = written;
                  // Only the last byte differs, so neither the size nor the start of the file
                  // gives the change away.
                  other[other.size() - 1] ^= 1;
                  overwrite(at, other);
              }, false},
             {"grown by a byte", [](const fs::path& at) { std::ofstream(at, std::ios::app | std::ios::binary) << 'x'; },
              false},
             {"cut short", [&](const fs::path& at) { fs::resize_file(at, written.size() - 1); }, false},
             {"replaced by a copy of its bytes",
              [&](const fs::path& at) {
                  // The copy exists beside the original before the rename, so it has to have
                  // another inode although its bytes are equal.
                  ASSERT_TRUE(WriteFileAtomic(at.string() + ".copy", written));
                  fs::rename(at.string() + ".copy", at);
              }, false},
             {"deleted", [](const fs::path& at) { fs::remove(at); }, false},
             {"a folder in its place",
              [](const fs::path& at) {
                  fs::remove(at);
                  fs::create_directory(at);
              }, false},
             {"a link in its place to a copy of its bytes",
              [&](const fs::path& at) {
                  // A rename keeps the inode, so the link leads to the very file that was written.
                  // Only a check of the entry itself, without following links, can say no here.
                  fs::rename(at, at.string() + ".moved");
                  fs::create_symlink(at.string() + ".moved", at);
              }, false},
         }) {
        TempFolder tmp;
        const fs::path at = tmp / "record";
        std::string error;
        FileIdentity identity;
        ASSERT_TRUE(WriteFileAtomic(at, written, &error, &identity)) << error;
        ASSERT_NE(identity.inode, 0u) << c.what;
        c.change(at);
        // Copied so that a refusal can be shown to leave the caller's identity as it was; the call
        // is able to update it.
        const FileIdentity before = identity;
        const auto modifiedBefore = modified(at);
        timespec asked {};
        // Linux stamps files from a clock that advances in ticks. A precise reading could lie
        // slightly ahead of the stamp and fail the comparison below, so the coarse clock is read
        // instead.
        clock_gettime(CLOCK_REALTIME_COARSE, &asked);
        EXPECT_EQ(TouchIfHolds(at, identity, written), c.holds) << c.what;
        if (c.holds) {
            EXPECT_GE(modified(at), std::pair(asked.tv_sec, asked.tv_nsec)) << c.what;
            // The first yes gave the file a new date, so the second can hold only if the identity
            // was brought up to that date.
            EXPECT_TRUE(TouchIfHolds(at, identity, written)) << c.what << ", asked again";
        } else {
            EXPECT_EQ(identity, before) << c.what;
            EXPECT_EQ(modified(at), modifiedBefore) << c.what;
        }
    }
    TempFolder tmp;
    FileIdentity identity;
    ASSERT_TRUE(WriteFileAtomic(tmp / "record", written, nullptr, &identity));
    auto other = written;
    other[0] ^= 1;
    EXPECT_FALSE(TouchIfHolds(tmp / "record", identity, other)) << "other bytes of the same size";
    EXPECT_FALSE(TouchIfHolds(tmp / "record", identity, std::span(written).first(100))) << "the first bytes alone";
    FileIdentity none;
    EXPECT_FALSE(TouchIfHolds(tmp / "record", none, written)) << "no identity";
    // The three refusals above must not have used up or altered the good identity.
    EXPECT_TRUE(TouchIfHolds(tmp / "record", identity, written));
}

TEST(FileIO, ReadOnlyFolderFailsCleanly) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "ro/old", std::string_view("old")));
    // Without write permission on the folder no temporary file can be created in it and no name
    // replaced.
    fs::permissions(tmp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    EXPECT_FALSE(WriteFileAtomic(tmp / "ro/old", std::string_view("new")));
    // Given back before the checks, and also because entries cannot be removed from a folder
    // without write permission.
    fs::permissions(tmp / "ro", fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(tmp / "ro/old"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(Names(tmp / "ro"), std::vector<std::string>{"old"});
}

TEST(FileIO, KilledWriterLeavesTheOldOrTheNewContent) {
    TempFolder tmp;
    fs::path path = tmp / "big.bin";
    const std::vector<uint8_t> a = Bytes(2'000'000, 10), b = Bytes(1'500'000, 20);
    ASSERT_TRUE(WriteFileAtomic(path, a));
    // The fixed seed repeats the same delays on each run, though the scheduler still decides where
    // in a write the kill lands.
    std::mt19937 rng(12345);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 25; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            // Never returns, so the child cannot fall through into the rest of the test; only the
            // kill below ends it. It writes b first, then a, and so on.
            for (int i = 0;; ++i) WriteFileAtomic(path, i % 2 ? a : b);
        }
        // Between 0 and 30 ms, so that kills land before, during and between writes.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30'000)(rng)));
        kill(pid, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, and keeps it from staying
        // as a zombie.
        waitpid(pid, nullptr, 0);
        auto now = ReadFileBytes(path);
        ASSERT_TRUE(now) << "round " << round;
        // The two contents differ in size and seed, so a mixed or shortened file equals neither.
        ASSERT_TRUE(*now == a || *now == b) << "round " << round << ": " << now->size() << " bytes";
        (*now == a ? sawA : sawB)++;
    }
    EXPECT_GT(sawA + sawB, 0);
    // The next write clears the temporary files the killed writers left behind.
    ASSERT_TRUE(WriteFileAtomic(path, a));
    EXPECT_EQ(Names(tmp.Path()), std::vector<std::string>{"big.bin"});
}

TEST(FileIO, MoveAsideNeverReplacesAFile) {
    TempFolder tmp;
    fs::path path = tmp / "save";
    ASSERT_TRUE(WriteFileAtomic(tmp / "save.damaged-1", std::string_view("first")));
    // The plain name is taken from the start, so the first move gets "-1" added and the second,
    // finding that taken too, gets "-2".
    for (auto [content, expected] : std::vector<std::pair<std::string, std::string>>{
             {"second", "save.damaged-1-1"}, {"third", "save.damaged-1-2"}}) {
        ASSERT_TRUE(WriteFileAtomic(path, std::string_view(content)));
        fs::path moved;
        EXPECT_TRUE(MoveAside(path, ".damaged-1", &moved));
        EXPECT_EQ(moved, tmp / expected);
        EXPECT_FALSE(FileExists(path));
        auto bytes = ReadFileBytes(moved);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
    auto first = ReadFileBytes(tmp / "save.damaged-1");
    EXPECT_EQ(std::string(first->begin(), first->end()), "first");

    LogCapture log;
    EXPECT_FALSE(MoveAside(tmp / "absent", ".damaged"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(FileIO, DeleteAndExists) {
    TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "f", std::string_view("x")));
    fs::create_directory(tmp / "d");
    EXPECT_TRUE(FileExists(tmp / "f"));
    EXPECT_FALSE(FileExists(tmp / "d"));
    EXPECT_FALSE(FileExists(tmp / "absent"));

    EXPECT_TRUE(DeleteFile(tmp / "f"));
    EXPECT_FALSE(FileExists(tmp / "f"));
    EXPECT_TRUE(DeleteFile(tmp / "f"));  // already gone
    LogCapture log;
    EXPECT_FALSE(DeleteFile(tmp / "d"));  // folders are never removed
    EXPECT_TRUE(fs::is_directory(tmp / "d"));
}

TEST(FileIO, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    TempFolder tmp;
    fs::path pipe = tmp / "settings.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    LogCapture log;
    // Opening a pipe for reading normally blocks until a writer comes. The read runs on its own
    // thread so that such a wait becomes a failure after two seconds and not a hung test.
    auto read = std::async(std::launch::async, [&] {
        std::string error;
        bool ok = ReadFileBytes(pipe, &error).has_value();
        return std::make_pair(ok, error);
    });
    if (read.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        // Needed because get() below would otherwise wait forever. With O_NONBLOCK this open
        // succeeds if a reader is waiting and fails at once if none is, and closing it gives the
        // reader end of file.
        int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked open return
        if (fd >= 0) ::close(fd);
        ADD_FAILURE() << "the read waited for a writer on the pipe";
    }
    auto [ok, error] = read.get();
    EXPECT_FALSE(ok);
    EXPECT_NE(error.rfind("not found", 0), 0u) << error;
}

}  // namespace
}  // namespace engine
