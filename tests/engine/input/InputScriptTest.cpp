/*
 * Checks how a text script becomes a list of timed input steps, and how a script that cannot be
 * used is reported. Parse takes the text and a name that opens its error messages, while Load
 * takes a path and must turn away folders, pipes, devices and oversized files. Both hand back a
 * script whose error text is empty on success. The load cases run on a second thread, so one that
 * hangs is reported as a failure.
 */
#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

using namespace engine;

TEST(InputScript, ReadsEveryStepKind) {
    auto s = InputScript::Parse(
        "# a scripted session\n"
        "\n"
        "0.5 tap 683 384\n"
        "1 drag 10 20 300.5 40 0.25   # trailing note\n"
        "1 press Canvas/Menu/Btn Play\n"
        "2 key escape\n"
        "2.5 expect scene MenuScene\n"
        "3 screenshot out/menu#1.png\n"
        "4 quit\n",
        "s.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 7u);
    auto step = [](double t, InputStepKind k, int line) { InputStep st; st.time = t; st.kind = k; st.line = line; return st; };
    InputStep tap = step(0.5, InputStepKind::Tap, 3);
    tap.from = {683, 384};
    InputStep drag = step(1, InputStepKind::Drag, 4);
    drag.from = {10, 20};
    drag.to = {300.5f, 40};
    drag.seconds = 0.25f;
    InputStep press = step(1, InputStepKind::Press, 5);
    // The path runs to the end of the line, so the space in its last part belongs to it.
    press.text = "Canvas/Menu/Btn Play";
    InputStep key = step(2, InputStepKind::Key, 6);
    key.key = KeyCode::Escape;
    InputStep expect = step(2.5, InputStepKind::ExpectScene, 7);
    expect.text = "MenuScene";
    InputStep shot = step(3, InputStepKind::Screenshot, 8);
    // A # inside a word is part of the word. The one in the drag line follows spaces and starts a
    // note, which is dropped.
    shot.text = "out/menu#1.png";
    InputStep quit = step(4, InputStepKind::Quit, 9);
    const std::vector<InputStep> want{tap, drag, press, key, expect, shot, quit};
    // The size check above must stop the test on a mismatch, or this index could run past the
    // parsed steps.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(s.steps[i], want[i]) << "step " << i;
}

TEST(InputScript, AMalformedLineIsAnErrorNamingItsLine) {
    struct Case { const char* text; const char* error; };
    // Each row breaks one rule: too few, too many or unreadable arguments, a negative or NaN time,
    // a negative duration, an unknown word. Times may repeat, as drag and press at 1 do above, but
    // going from 2 to 1 is an error.
    for (auto c : std::vector<Case>{
             {"1 tap 10\n", "f line 1: tap needs X Y"},
             {"1 tap 10 20 30\n", "f line 1: tap needs X Y"},
             {"1 tap ten 20\n", "f line 1: tap needs X Y"},
             {"0 quit\n\nx tap 1 2\n", "f line 3: a step starts with its time in seconds, not 'x'"},
             {"-1 quit\n", "f line 1: a step starts with its time in seconds, not '-1'"},
             {"nan quit\n", "f line 1: a step starts with its time in seconds, not 'nan'"},
             {"1 drag 1 2 3 4\n", "f line 1: drag needs X1 Y1 X2 Y2 SECONDS"},
             {"1 drag 1 2 3 4 -1\n", "f line 1: drag needs X1 Y1 X2 Y2 SECONDS"},
             {"1 press\n", "f line 1: press needs an object path"},
             {"1 key enter\n", "f line 1: unknown key 'enter'"},
             {"1 expect level 3\n", "f line 1: expect needs 'scene NAME'"},
             {"1 expect scene A B\n", "f line 1: expect needs 'scene NAME'"},
             {"1 screenshot\n", "f line 1: screenshot needs a file"},
             {"1 quit now\n", "f line 1: quit takes nothing more"},
             {"1 jump 3\n", "f line 1: unknown action 'jump'"},
             {"1\n", "f line 1: a step needs an action after its time"},
             {"2 quit\n1 quit\n", "f line 2: the time goes back from 2.000000"},
         }) {
        auto s = InputScript::Parse(c.text, "f");
        EXPECT_EQ(s.error, c.error) << c.text;
        // One bad line voids the whole script: in "0 quit, blank, x tap 1 2" the first step is
        // valid, yet it is not returned.
        EXPECT_TRUE(s.steps.empty()) << c.text;
    }
}

TEST(InputScript, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
    auto s = InputScript::Parse("# only\r\n   \r\n\t# indented note\r\n0 quit\r\n", "f");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].line, 4);
}

TEST(InputScript, OnlyARegularFileOfSaneSizeIsRead) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the path is copied
    // from it only afterwards.
    std::string made = (fs::temp_directory_path() / "tarvel-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    const fs::path dir = made;
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A script of exactly the largest size reads; one byte more is refused without parsing.
    std::string largest(InputScript::MaxBytes, '#');
    // Seven characters replace seven, so the size stays at exactly MaxBytes. What follows the
    // newline is one long comment, leaving a single step.
    largest.replace(0, 7, "0 quit\n");
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // a load opens it.
    std::ofstream(dir / "largest.txt") << largest;
    std::ofstream(dir / "larger.txt") << largest << "#";

    struct Case { fs::path path; std::string error; };
    for (auto& c : std::vector<Case>{
             {"/nonexistent/script.txt", "/nonexistent/script.txt: cannot be read: No such file or directory"},
             {dir, dir.string() + ": cannot be read: it is a folder, not a script file"},
             {dir / "pipe", (dir / "pipe").string() + ": cannot be read: it is a named pipe, not a script file"},
             {"/dev/zero", "/dev/zero: cannot be read: it is a device, not a script file"},
             {dir / "larger.txt", (dir / "larger.txt").string() + ": cannot be read: larger than 1048576 bytes"},
             {dir / "largest.txt", ""},
         }) {
        // A load that waited on the pipe for a writer would never come back: it gets two seconds.
        auto load = std::async(std::launch::async, [&] { return InputScript::Load(c.path.string()); });
        if (load.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            // Opening a pipe to write without blocking succeeds only while a reader has it open or
            // is waiting to open it. Closing it again gives that reader an end of file, so the get
            // below can return.
            int fd = ::open(c.path.c_str(), O_WRONLY | O_NONBLOCK);  // lets a blocked open return
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << c.path << ": the load waited";
        }
        InputScript s = load.get();
        EXPECT_EQ(s.error, c.error) << c.path;
        EXPECT_EQ(s.steps.size(), c.error.empty() ? 1u : 0u) << c.path;
    }
    fs::remove_all(dir);
}
