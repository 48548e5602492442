#include "app/StopSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

namespace Tarvel {
namespace {

// What the handler may touch: a flag and the write end of a pipe that wakes the watch.
volatile std::sig_atomic_t requested = 0;
int wakeFds[2] = {-1, -1};
std::atomic<bool> ending{false};

void OnStopSignal(int) {
    const int saved = errno;
    requested = 1;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFds[1], &byte, 1);  // non-blocking: a full pipe has woken it already
    errno = saved;
}

// Waits for a stop signal, then for the run to take it up; a run still busy after the grace is ended here.
void Watch(std::chrono::milliseconds grace) {
    char byte;
    while (::read(wakeFds[0], &byte, 1) < 0 && errno == EINTR) {
    }
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ending) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ending) return;
    const std::string line = "tarvel: stopped in the middle of a step still running " + std::to_string(grace.count()) +
                             " ms after the stop signal; what it had not saved yet is not saved\n";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

}  // namespace

void StopSignal::Install(std::chrono::milliseconds grace) {
    if (::pipe2(wakeFds, O_CLOEXEC) != 0) wakeFds[0] = wakeFds[1] = -1;
    if (wakeFds[1] >= 0) ::fcntl(wakeFds[1], F_SETFL, ::fcntl(wakeFds[1], F_GETFL) | O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : {SIGINT, SIGTERM}) {
        ::sigaction(sig, &action, nullptr);
        sigaddset(&stops, sig);
    }
    // Without the pipe there is no watch: the frame loop still stops at its next frame.
    if (wakeFds[0] >= 0) std::thread(Watch, grace).detach();
    // A signal that came before now (blocked by the launcher) is delivered here, to the handler.
    ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

bool StopSignal::Requested() { return requested != 0; }

void StopSignal::Ending() { ending = true; }

}  // namespace Tarvel
