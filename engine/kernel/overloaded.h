#pragma once
// One visitor made of several lambdas, for std::visit over a variant:
//
//   std::visit(Overloaded{[](const KeyEvent& key) { ... }, [](const MouseEvent& mouse) { ... }}, event);

namespace engine {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace engine
