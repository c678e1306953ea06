#pragma once
// How the template shell tells its screen classes apart at run time. Every screen class carries
// its full class name ("ScreenMgr.SimplePopup", "MainGame.UI.LobbyScreen") and the screen class
// it derives from, so that asset data can name a class, and a lookup by class finds the class
// itself or any class derived from it.
//
// A screen class derives from ScreenOf, naming itself, its full name and its parent screen class
// (BaseScreen by default):
//
//   class LobbyScreen final : public ScreenMgr::ScreenOf<LobbyScreen, "MainGame.UI.LobbyScreen"> {
//   public:
//       using ScreenOf::ScreenOf;
//   };
//   class RateMeDialog final : public ScreenMgr::ScreenOf<RateMeDialog, "MainGame.UI.Dialog.RateMeDialog", ScreenMgr::Popup> {...};

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace ScreenMgr {

class BaseScreen;

struct ScreenType {
    std::type_index type;
    // "ScreenMgr.SimplePopup".
    std::string_view fullName;
    // The screen class this one derives from; null only for BaseScreen itself.
    const ScreenType* base;

    // The part after the last '.': "SimplePopup".
    std::string_view shortName() const {
        const std::size_t dot = fullName.rfind('.');
        return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
    }
    // Whether this is `other` or derives from it.
    bool IsOrDerivesFrom(const ScreenType& other) const {
        for (const ScreenType* t = this; t != nullptr; t = t->base)
            if (t->type == other.type) return true;
        return false;
    }
};

// A class name as a template argument: ScreenOf<LobbyScreen, "MainGame.UI.LobbyScreen">.
template <std::size_t N>
struct TypeName {
    char text[N]{};
    // Implicit, so that a string literal can be written where the name goes.
    constexpr TypeName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT(google-explicit-constructor)
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// The record of screen class T (BaseScreen included), made once.
template <class T>
const ScreenType& ScreenTypeOf() {
    if constexpr (std::is_same_v<T, BaseScreen>) {
        // typeid(T), not of BaseScreen by name: the class is incomplete where this template is defined.
        static const ScreenType record{typeid(T), "ScreenMgr.BaseScreen", nullptr};
        return record;
    } else {
        static const ScreenType record{typeid(T), T::kScreenTypeName.view(), &ScreenTypeOf<typename T::ParentScreen>()};
        return record;
    }
}

// The base a screen class derives from: Self is the class, Name its full name, Parent the screen
// class it extends. Defined in base_screen.h, after BaseScreen.
template <class Self, TypeName Name, class Parent>
class ScreenOf;

}  // namespace ScreenMgr
