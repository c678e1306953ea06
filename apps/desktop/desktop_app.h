#pragma once
// The desktop program: one window, the game's engine with the platform modules (input, UI,
// audio, rendering), and the main loop at real time. Screenshot and benchmark runs step at a fixed
// 60 frames a second instead, so they draw the same frames every time.

#include <string>

#include "apps/desktop/desktop_options.h"

namespace apps {

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoDisplay = 3;

// `headlessCommand` is what to run instead where no window can open.
int RunDesktop(const DesktopOptions& options, const std::string& headlessCommand);

}  // namespace apps
