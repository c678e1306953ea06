#pragma once
// The exit codes of both programs, snorflets and snorflets-headless (the table is in
// docs/exit-codes.md). A code says whose the fault is: the command line's (2), the run's (1), or
// the machine's (3).

namespace apps {

// The run or the game ended as asked.
inline constexpr int kExitOk = 0;
// The run could not be done: a scenario action failed while running, the game's own data is
// broken, the renderer cannot start, a screenshot cannot be written.
inline constexpr int kExitFailed = 1;
// The command line was refused before anything ran: an unknown option, a missing or bad value,
// options that do not go together, an unknown scene, a scenario that cannot be read or is
// malformed, a timeline file that cannot be written.
inline constexpr int kExitUsage = 2;
// The desktop program found no display to open its window on.
inline constexpr int kExitNoDisplay = 3;

}  // namespace apps
