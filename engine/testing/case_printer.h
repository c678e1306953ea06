#pragma once
// Prints a table case by its name, so that a failing parameterised test says which case failed
// instead of dumping the case's bytes. A test file opts in inside the namespace of its cases:
//
//   namespace {
//   using engine::testing::PrintTo;
//   struct LockCase { const char* name; float seconds; };
//
// Argument-dependent lookup then finds this overload for every case with a `name` member;
// cases without one keep their own PrintTo.

#include <concepts>
#include <ostream>
#include <string_view>

namespace engine::testing {

template <class Case>
concept NamedCase = requires(const Case& tested) {
    { tested.name } -> std::convertible_to<std::string_view>;
};

template <NamedCase Case>
void PrintTo(const Case& tested, std::ostream* out) {
    *out << '"' << std::string_view(tested.name) << '"';
}

}  // namespace engine::testing
