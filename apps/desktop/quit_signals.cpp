#include "apps/desktop/quit_signals.h"

#include <SDL.h>

namespace apps {

namespace {

// Written by the handler only; a handler may touch nothing else.
volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) { received = signal; }

struct sigaction QuitAction() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler runs once; the next signal has its default effect and ends a stuck quit.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    return action;
}

}  // namespace

QuitSignals::QuitSignals() {
    received = 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const struct sigaction action = QuitAction();
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool QuitSignals::requested() const { return received != 0; }

std::string_view QuitSignals::name() const {
    switch (received) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return {};
    }
}

}  // namespace apps
