#include "engine/platform/quit_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

// Written by the handler only; lock-free, so safe to touch there.
std::atomic<int> quit_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Nothing here but what is safe inside a signal handler.
void On_Quit_Signal(int signal_number) {
    const int saved_errno = errno;
    int none = 0;
    if (!quit_signal.compare_exchange_strong(none, signal_number)) {
        // Asked again while quitting: the player wants it gone now. The signal is
        // blocked while this runs, so the raised one takes the default action
        // the moment the handler returns.
        struct sigaction default_action = {};
        default_action.sa_handler = SIG_DFL;
        sigemptyset(&default_action.sa_mask);
        sigaction(signal_number, &default_action, nullptr);
        raise(signal_number);
    }
    errno = saved_errno;
}

void Install(int signal_number) {
    struct sigaction old_action = {};
    if (sigaction(signal_number, nullptr, &old_action) == 0 && old_action.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = On_Quit_Signal;
    sigemptyset(&action.sa_mask);
    // Both quit signals wait while the handler runs, so the two never race in it.
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    // Other threads' reads and waits go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void Install_Quit_Signal_Handlers() {
    Install(SIGTERM);
    Install(SIGINT);
}

int Quit_Signal_Received() { return quit_signal.load(); }

const char* Quit_Signal_Name(int signal_number) {
    if (signal_number == SIGTERM) return "SIGTERM";
    if (signal_number == SIGINT) return "SIGINT";
    return "signal";
}
