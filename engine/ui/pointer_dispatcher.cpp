/*
 * Turns raw down, move and up calls into events on the handler interfaces, keeping its state in
 * two lists: presses_, one entry per held pointer and button, and pointers_, one entry per known
 * pointer with its position and hover chain. Down refreshes the hover, casts a ray and fixes the
 * targets of the press; Move and Up then work from those stored targets through MoveDrag and
 * Release. Targets are kept as handles and resolved again in Deliver, because objects can go away
 * between events. Handlers run synchronously and may call back in, so state is generally updated
 * before an event goes out.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

namespace engine {

namespace {

// A disabled component does not count, so FindTarget passes over an object whose only handler is
// switched off and goes on to its parent. The cast is dynamic because a handler interface is a
// separate base beside Component.
template <class Handler>
bool Handles(const GameObject& object) {
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) return true;
    return false;
}

// The nearest object from `from` up whose components handle the event.
template <class... Handlers>
GameObject* FindTarget(GameObject* from) {
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr; t = t->parent()) {
        GameObject& object = t->gameObject();
        // Given several interfaces, one is enough. An object that handles only the end of a drag
        // is still chosen ahead of an ancestor that handles all of it.
        if ((Handles<Handlers>(object) || ...)) return &object;
    }
    return nullptr;
}

// Calls the method on each enabled component of the target that implements Handler. The target may
// have been chosen many frames ago, so it is checked again here; if it is gone, inactive or about
// to be destroyed, the event is dropped, not passed to an ancestor.
template <class Handler, class Event>
void Deliver(const Handle<GameObject>& target, void (Handler::*method)(const Event&), const Event& event) {
    GameObject* object = target.get();
    if (object == nullptr || !object->activeInHierarchy() || object->IsDestroyPending()) return;
    // A handler may add components; take the receivers first.
    std::vector<Component*> receivers;
    for (const auto& component : object->components()) receivers.push_back(component.get());
    for (Component* component : receivers) {
        // Tested inside the loop, not while collecting, so a component disabled by an earlier
        // receiver is skipped.
        if (!component->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler == nullptr) continue;
        // One failing handler is logged and the rest still get the event; the exception never
        // reaches the dispatcher, whose bookkeeping would otherwise stop halfway.
        try {
            (handler->*method)(event);
        } catch (const std::exception& e) {
            log::Error("UI pointer handler on '" + object->name() + "' failed: " + e.what());
        } catch (...) {
            log::Error("UI pointer handler on '" + object->name() + "' failed with an unknown exception");
        }
    }
}

PointerEventData EventFor(int pointerId, PointerButton button, Vector2 position, Vector2 pressPosition) {
    PointerEventData event;
    event.pointerId = pointerId;
    event.button = button;
    event.position = position;
    event.pressPosition = pressPosition;
    return event;
}

// Lists the object and its ancestors, deepest first; null gives an empty chain, which UpdateHover
// treats as hovering nothing.
std::vector<Handle<GameObject>> ChainFrom(GameObject* object) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr; t = t->parent())
        chain.push_back(t->gameObject().handle());
    return chain;
}

bool Contains(const std::vector<Handle<GameObject>>& chain, const Handle<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

// A hit on a non-interactable element becomes no hit at all. The ray is not continued behind it,
// so such an element still blocks what it covers.
std::optional<UiHit> PointerDispatcher::InteractableHit(Vector2 position) const {
    std::optional<UiHit> hit = raycaster_(position);
    if (hit.has_value() && !hit->interactable) return std::nullopt;
    return hit;
}

// Finds or creates the entry and moves it to the position. The reference points into pointers_, so
// it holds only until that vector next grows or shrinks.
PointerDispatcher::Pointer& PointerDispatcher::PointerFor(int pointerId, Vector2 position) {
    Pointer* pointer = FindPointer(pointerId);
    if (pointer == nullptr) {
        pointers_.push_back(Pointer{pointerId, position, {}});
        pointer = &pointers_.back();
    }
    pointer->position = position;
    return *pointer;
}

PointerDispatcher::Pointer* PointerDispatcher::FindPointer(int pointerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

const PointerDispatcher::Pointer* PointerDispatcher::FindPointer(int pointerId) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

// Compares the old and new ancestor chains and sends events just for the difference. Moving from
// button A to button B in one panel exits A and enters B; the panel is in both chains and hears
// nothing.
void PointerDispatcher::UpdateHover(Pointer& pointer) {
    const std::optional<UiHit> hit = InteractableHit(pointer.position);
    std::vector<Handle<GameObject>> now = ChainFrom(hit.has_value() ? hit->object : nullptr);
    const std::vector<Handle<GameObject>> before = std::move(pointer.hovered);
    // Stored before any event goes out, so a handler that calls back in compares against the new
    // chain and does not repeat these events. After this the loops use only local copies.
    pointer.hovered = now;
    const PointerEventData event = EventFor(pointer.id, PointerButton::Left, pointer.position, pointer.position);
    // Exits deepest first, enters outermost first.
    for (const Handle<GameObject>& object : before)
        if (!Contains(now, object)) Deliver(object, &IPointerExitHandler::OnPointerExit, event);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!Contains(before, *it)) Deliver(*it, &IPointerEnterHandler::OnPointerEnter, event);
}

void PointerDispatcher::ExitAll(Pointer& pointer) {
    const std::vector<Handle<GameObject>> before = std::move(pointer.hovered);
    // A moved-from vector has no guaranteed content; clearing it makes the hover surely empty
    // before the handlers run.
    pointer.hovered.clear();
    const PointerEventData event = EventFor(pointer.id, PointerButton::Left, pointer.position, pointer.position);
    for (const Handle<GameObject>& object : before) Deliver(object, &IPointerExitHandler::OnPointerExit, event);
}

GameObject* PointerDispatcher::Down(int pointerId, Vector2 position, PointerButton button) {
    auto existing = std::find_if(presses_.begin(), presses_.end(),
                                 [&](const Press& p) { return p.pointerId == pointerId && p.button == button; });
    if (existing != presses_.end()) {
        log::Warning("UI: pointer " + std::to_string(pointerId) +
                     " went down twice without an up; the first press is released without a click");
        // Copied and erased before the release, so a handler that calls back in no longer finds
        // the old press. An unfinished drag is ended as well.
        Press stale = *existing;
        presses_.erase(existing);
        Release(stale, position, false);
    }

    UpdateHover(PointerFor(pointerId, position));
    // Uses the raycaster directly, because the caller is told of a non-interactable hit too, while
    // `from` stays null and no target is chosen. Casting after UpdateHover takes in changes made
    // by enter and exit handlers.
    const std::optional<UiHit> hit = raycaster_(position);
    GameObject* hitObject = hit.has_value() ? hit->object : nullptr;
    GameObject* from = hit.has_value() && hit->interactable ? hitObject : nullptr;

    Press press;
    press.pointerId = pointerId;
    press.button = button;
    press.pressPosition = position;
    press.lastPosition = position;
    // Each target is searched separately, so they can be different objects: for a button inside a
    // scrolling panel, the button may take the click and the panel the drag.
    press.downTarget = MakeHandle(FindTarget<IPointerDownHandler>(from));
    press.upTarget = MakeHandle(FindTarget<IPointerUpHandler>(from));
    press.clickTarget = MakeHandle(FindTarget<IPointerClickHandler>(from));
    press.dragTarget = MakeHandle(FindTarget<IBeginDragHandler, IDragHandler, IEndDragHandler>(from));
    // Recorded before the down event, so a handler that calls Up or CancelAll already finds this
    // press.
    presses_.push_back(press);

    Deliver(press.downTarget, &IPointerDownHandler::OnPointerDown, EventFor(pointerId, button, position, position));
    return hitObject;
}

void PointerDispatcher::MoveDrag(Press& press, Vector2 position) {
    PointerEventData event = EventFor(press.pointerId, press.button, position, press.pressPosition);
    if (!press.dragging) {
        // With the default threshold of 10, a press at (100, 100) moved to (106, 100) only updates
        // lastPosition. At (112, 100) the drag begins, and both begin and first drag carry delta
        // (12, 0); at (115, 100) the delta is (3, 0). A distance of exactly 10 starts it. Without
        // a drag target no drag ever starts, so a long movement does not rule out a click.
        if (!press.dragTarget || Vector2::Distance(position, press.pressPosition) < dragThreshold_) {
            press.lastPosition = position;
            return;
        }
        press.dragging = true;
        event.dragging = true;
        event.delta = position - press.pressPosition;
        Deliver(press.dragTarget, &IBeginDragHandler::OnBeginDrag, event);
    } else {
        event.dragging = true;
        event.delta = position - press.lastPosition;
    }
    press.lastPosition = position;
    Deliver(press.dragTarget, &IDragHandler::OnDrag, event);
}

void PointerDispatcher::Move(int pointerId, Vector2 position) {
    // A touch exists only between its down and its up.
    if (pointerId != kMousePointerId && FindPointer(pointerId) == nullptr) return;
    UpdateHover(PointerFor(pointerId, position));
    // Indexing: a drag handler may press or release in turn.
    for (std::size_t i = 0; i < presses_.size(); ++i)
        if (presses_[i].pointerId == pointerId) MoveDrag(presses_[i], position);
}

// Sends up, then a possible click, then end drag. Callers take the press out of presses_ first, so
// this works on a detached copy.
void PointerDispatcher::Release(Press& press, Vector2 position, bool allowClick) {
    PointerEventData event = EventFor(press.pointerId, press.button, position, press.pressPosition);
    event.dragging = press.dragging;
    Deliver(press.upTarget, &IPointerUpHandler::OnPointerUp, event);
    if (allowClick && !press.dragging && press.clickTarget) {
        const std::optional<UiHit> hit = InteractableHit(position);
        // The search runs again from the release point, so pressing a button's label and lifting
        // over its icon still clicks: both lead up to the button.
        GameObject* releasedOn = FindTarget<IPointerClickHandler>(hit.has_value() ? hit->object : nullptr);
        if (releasedOn != nullptr && releasedOn == press.clickTarget.get())
            Deliver(press.clickTarget, &IPointerClickHandler::OnPointerClick, event);
    }
    if (press.dragging) {
        event.delta = Vector2::Zero();
        Deliver(press.dragTarget, &IEndDragHandler::OnEndDrag, event);
    }
}

void PointerDispatcher::Up(int pointerId, Vector2 position, PointerButton button) {
    Pointer& pointer = PointerFor(pointerId, position);
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointerId == pointerId && p.button == button; });
    if (it != presses_.end()) {
        // Moves before the release count, as if the pointer had moved and then lifted.
        if (it->lastPosition != position) MoveDrag(*it, position);
        Press press = *it;
        presses_.erase(it);
        Release(press, position, true);
    }
    // A touch entry goes only when its last held button is released.
    const bool stillPressed = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
    if (pointerId != kMousePointerId && !stillPressed) {
        // Looked up again by id, since the handlers run by Release may have changed pointers_.
        Pointer* lifted = FindPointer(pointerId);
        if (lifted != nullptr) ExitAll(*lifted);
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == pointerId; });
        return;
    }
    UpdateHover(pointer);
}

// Adds the mouse if unknown but ignores an unknown touch, which needs a Down to exist. Presses
// keep their lastPosition, so the next drag delta covers the movement tracked here.
void PointerDispatcher::Track(int pointerId, Vector2 position) {
    if (Pointer* pointer = FindPointer(pointerId)) {
        pointer->position = position;
    } else if (pointerId == kMousePointerId) {
        pointers_.push_back(Pointer{pointerId, position, {}});
    }
}

void PointerDispatcher::RefreshHover() {
    for (std::size_t i = 0; i < pointers_.size(); ++i) UpdateHover(pointers_[i]);
}

void PointerDispatcher::CancelAll() {
    std::vector<Press> presses;
    // Taking the whole list first leaves presses_ empty while handlers run, so none of these
    // presses can be released twice.
    presses.swap(presses_);
    for (Press& press : presses) Release(press, press.lastPosition, false);
    for (std::size_t i = 0; i < pointers_.size(); ++i) ExitAll(pointers_[i]);
    // Touches are forgotten; the mouse stays where it is.
    std::erase_if(pointers_, [](const Pointer& p) { return p.id != kMousePointerId; });
}

std::optional<Vector2> PointerDispatcher::PositionOf(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    if (pointer == nullptr) return std::nullopt;
    return pointer->position;
}

std::vector<int> PointerDispatcher::knownPointers() const {
    std::vector<int> ids;
    for (const Pointer& pointer : pointers_) ids.push_back(pointer.id);
    return ids;
}

}  // namespace engine
