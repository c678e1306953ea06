#pragma once
// SNORF_ASSERT(condition, message): an invariant of our own code, such as a template that builds
// its own component or an index inside the range the code itself produced. A broken one is a bug:
// in debug and sanitize builds it prints the place, the condition and `message` to standard error
// and aborts, so the fault stops the run where it happens. Release builds (NDEBUG) do not evaluate
// the condition; the code after the assert still takes a graceful way out.
//
//   auto* figure = object->GetComponent<FigureControl>();
//   SNORF_ASSERT(figure != nullptr, "the figure template builds a FigureControl");
//   if (figure == nullptr) return nullptr;
//
// Bad data, saves, settings and player input are not programmer errors: they get a log line and
// a fallback, never an assert.

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define SNORF_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define SNORF_ASSERT(condition, message) \
    (static_cast<bool>(condition) ? static_cast<void>(0) \
                                  : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
