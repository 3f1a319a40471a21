/*
 * The handler merely stores the signal number, and the game polls for it; a later signal replaces
 * an earlier one.
 */
#include "platform/core/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace qh {
namespace {

// volatile sig_atomic_t is a type that a signal handler may portably write.
volatile std::sig_atomic_t g_pending = 0;

extern "C" void OnQuitSignal(int signal) { g_pending = signal; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int QuitSignals::Pending() { return g_pending; }

}  // namespace qh
