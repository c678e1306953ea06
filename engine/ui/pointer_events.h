#pragma once
// Pointer events of the retained UI and the interfaces a component implements to receive them.
// Positions are screen pixels, origin bottom-left, y up: the same for touches and the mouse.
//
// The mouse is kMousePointerId and keeps hovering after its buttons are released; any other id is
// a touch (the finger's id), which exists from its down to its up.

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

inline constexpr int kMousePointerId = -1;

enum class PointerButton : std::uint8_t { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    // Where the press that this event belongs to started.
    Vector2 pressPosition;
    // Movement since the previous drag event; for the first drag, since the press.
    Vector2 delta;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Goes to the element that took the press, wherever the pointer is when it lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press and a release on the same element, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

}  // namespace engine
