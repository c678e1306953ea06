// The task runner: a task waits a frame, runs its routine to its end and raises Finished once,
// also when the routine fails or is stopped.
#include <gtest/gtest.h>
namespace ScreenMgr::Tests {
}  // namespace ScreenMgr::Tests
