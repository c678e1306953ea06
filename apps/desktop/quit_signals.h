#pragma once
// Ctrl+C (SIGINT) and SIGTERM ask the desktop program to quit at the end of the frame, the same
// way as closing its window: the game saves and the program exits 0. Our own handlers replace
// SDL's, which leave a signal alone when the program inherited it ignored (started from a script
// in the background, say), so Ctrl+C did nothing there. A second signal while quitting ends the
// program at once.
//
//   QuitSignals signals;   // before SDL starts
//   ...
//   if (signals.requested()) ... quit in order

#include <csignal>
#include <optional>
#include <string_view>

namespace apps {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool requested() const;
    // "SIGINT" or "SIGTERM" once one has arrived; empty before.
    std::string_view name() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace apps
