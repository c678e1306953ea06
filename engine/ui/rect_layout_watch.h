#pragma once
// Tells cheaply whether the screen rectangles of one UI element and of its direct children may
// have changed since the last look, for code that lays something out from them and need not do
// it again while nothing moved.
//
// The rectangles depend on the screen's size, on every transform from the element up to its root
// (their scale and the parenting), on the rect transforms' own values and on the root canvas's
// scale factor. A look compares the screen's size, the engine's object-set and hierarchy epochs,
// the newest change stamp of those transforms and the revisions of their rect transforms and
// canvases with what the last look saw. Which objects those are is worked out again only when the
// hierarchy or the set of objects and components changed.
//
//   if (!watch_.Changed(engine(), *layout)) return;  // the layout is as it was laid out last
//   ... lay it out from the rectangles ...

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class RectTransform;
class Transform;

class RectLayoutWatch {
public:
    // True at the first look, for another element, and whenever anything the rectangles of
    // `element` or of its direct children depend on changed since the last look.
    bool Changed(const Engine& engine, const GameObject& element);
    // The next look reports a change.
    void Forget() { watched_ = nullptr; }

private:
    struct Reading {
        Vector2 screenSize;
        std::uint64_t objectSetEpoch = 0;
        std::uint64_t hierarchyEpoch = 0;
        std::uint64_t newestTransformWrite = 0;
        std::uint64_t revisions = 0;

        bool operator==(const Reading&) const = default;
    };

    void Collect(const GameObject& element);
    Reading Read(const Engine& engine) const;

    const Engine* engine_ = nullptr;
    const GameObject* watched_ = nullptr;
    Reading last_;
    // What the rectangles depend on, as found for the current hierarchy.
    std::vector<const Transform*> transforms_;
    std::vector<const RectTransform*> rects_;
    std::vector<const Canvas*> canvases_;
};

}  // namespace engine
