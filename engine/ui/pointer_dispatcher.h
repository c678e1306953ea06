#pragma once
// The state machine behind pointer events: which element each press belongs to, when a press
// becomes a drag, what each pointer hovers. It asks a raycaster what is under a point and
// delivers events to the handler interfaces of pointer_events.h.
//
// Rules:
// - Each event goes to the nearest object, from the hit graphic's object up, with a component
//   that handles it (every such component on that object receives it). Nothing goes to elements
//   under a canvas group with interactable off.
// - Up goes to the element that took the press, wherever the pointer lifts.
// - Click: the press and the release find the same click handler, and no drag began.
// - A press on a drag handler becomes a drag once it travels dragThreshold pixels from where it
//   started: begin drag, then drag with the whole movement so far; each later move drags by its
//   own delta; the release ends the drag (after up and any click).
// - Enter and exit follow the hit object and its ancestors; a touch exits everything when it
//   lifts, the mouse keeps hovering.

#include <functional>
#include <optional>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

class GameObject;

class PointerDispatcher {
public:
    using Raycaster = std::function<std::optional<UiHit>(Vector2)>;

    explicit PointerDispatcher(Raycaster raycaster) : raycaster_(std::move(raycaster)) {}

    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Returns the object hit by the press, if any, so the caller can move input focus.
    GameObject* Down(int pointerId, Vector2 position, PointerButton button);
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position, PointerButton button);
    // Follows a pointer without raising events, while events are switched off.
    void Track(int pointerId, Vector2 position);
    // Re-reads what every known pointer hovers: elements may have moved under a still mouse.
    void RefreshHover();
    // Ends every press (up and end drag, never a click) and every hover (exit).
    void CancelAll();

    std::optional<Vector2> PositionOf(int pointerId) const;
    std::vector<int> knownPointers() const;

private:
    struct Press {
        int pointerId = 0;
        PointerButton button = PointerButton::Left;
        Vector2 pressPosition;
        Vector2 lastPosition;
        Handle<GameObject> downTarget;
        Handle<GameObject> upTarget;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        bool dragging = false;
    };
    struct Pointer {
        int id = 0;
        Vector2 position;
        // The hovered object and its ancestors, deepest first.
        std::vector<Handle<GameObject>> hovered;
    };

    Pointer& PointerFor(int pointerId, Vector2 position);
    Pointer* FindPointer(int pointerId);
    const Pointer* FindPointer(int pointerId) const;
    void UpdateHover(Pointer& pointer);
    void ExitAll(Pointer& pointer);
    void Release(Press& press, Vector2 position, bool allowClick);
    void MoveDrag(Press& press, Vector2 position);
    std::optional<UiHit> InteractableHit(Vector2 position) const;

    Raycaster raycaster_;
    float dragThreshold_ = 10.0f;
    std::vector<Press> presses_;
    std::vector<Pointer> pointers_;
};

}  // namespace engine
