#pragma once
// How the screen registry tells screen classes apart at run time: each class carries its short
// name (without namespace) and the screen class it derives from, so that a screen can be found by
// its own class, by any screen class above it, or by name.
//
// A screen class derives from ScreenUIOf, naming itself, its short name and its parent screen
// class (ScreenUI by default):
//
//   class ShopUI : public ScreenUIOf<ShopUI, "ShopUI"> { ... };
//   class EventShopUI final : public ScreenUIOf<EventShopUI, "EventShopUI", ShopUI> { ... };

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Game01::Scripts::UI {

class ScreenUI;

struct ScreenClass {
    std::type_index type;
    std::string_view name;
    // The screen class this one derives from; null when it derives from ScreenUI itself.
    const ScreenClass* base;
};

// A class name as a template argument: ScreenUIOf<ShopUI, "ShopUI">.
template <std::size_t N>
struct ScreenClassName {
    char text[N]{};
    // Implicit, so that a string literal can be written where the name goes.
    constexpr ScreenClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <class T>
const ScreenClass& ScreenClassOf();

// The record of the class T derives from; null when that is ScreenUI itself.
template <class T>
const ScreenClass* ParentScreenClassOf() {
    using Parent = typename T::ParentScreen;
    if constexpr (std::is_same_v<Parent, ScreenUI>)
        return nullptr;
    else
        return &ScreenClassOf<Parent>();
}

// The class record of screen class T, made once.
template <class T>
const ScreenClass& ScreenClassOf() {
    static_assert(!std::is_same_v<T, ScreenUI>, "ScreenUI is the base of screens, not a screen class");
    static const ScreenClass record{typeid(T), T::kScreenClassName.view(), ParentScreenClassOf<T>()};
    return record;
}

}  // namespace Game01::Scripts::UI
