#pragma once
// The desktop program: one window, the game's engine with the platform modules (input, UI,
// audio, rendering), and the main loop at real time. Screenshot and benchmark runs step at a fixed
// 60 frames a second instead, so they draw the same frames every time.

#include <string>

#include "apps/common/exit_codes.h"
#include "apps/desktop/desktop_options.h"

namespace apps {

// `headlessCommand` is what to run instead where no window can open.
int RunDesktop(const DesktopOptions& options, const std::string& headlessCommand);

}  // namespace apps
