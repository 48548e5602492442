#include "app/StopSignal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;
using Tarvel::StopSignal;

namespace {

// Runs `body` in a child process (the stop signals are caught once a process) and gives its exit status, or
// -1 when it did not exit within 10 s.
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(5ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Looks for the request as a frame loop does, for at most `limit`.
bool SeenWithin(std::chrono::milliseconds limit) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
        if (StopSignal::Requested()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

}  // namespace

TEST(StopSignal, ARunThatLooksEndsByItsOwnWayOutHoweverLongThatTakes) {
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_EQ(InChild([sig] {
                      StopSignal::Install(100ms);
                      if (StopSignal::Requested()) return 10;
                      kill(getpid(), sig);
                      if (!SeenWithin(1s)) return 11;
                      StopSignal::Ending();
                      std::this_thread::sleep_for(400ms);  // the saves of the way out, longer than the grace
                      return 0;
                  }),
                  0)
            << strsignal(sig);
    }
}

TEST(StopSignal, AStepThatNeverLooksIsEndedAfterTheGraceWithStatus1) {
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(InChild([] {
                  StopSignal::Install(100ms);
                  kill(getpid(), SIGTERM);
                  std::this_thread::sleep_for(8s);  // one long step, never back to the loop
                  return 0;
              }),
              1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(StopSignal, ASignalThatCameWhileBlockedIsSeenOnceCaught) {
    EXPECT_EQ(InChild([] {
                  sigset_t stops;
                  sigemptyset(&stops);
                  sigaddset(&stops, SIGTERM);
                  sigprocmask(SIG_BLOCK, &stops, nullptr);  // as a launcher may leave it
                  kill(getpid(), SIGTERM);
                  StopSignal::Install(2s);
                  if (!StopSignal::Requested()) return 12;
                  StopSignal::Ending();
                  return 0;
              }),
              0);
}
