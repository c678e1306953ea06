/*
 * Queues debug shapes while a draw pass is registered and plays them back with ageing. The three
 * Draw methods share one bounded insert, and DrawPass sends each queue through one ageing loop,
 * spheres first, then capsules, then labels. The count of draw passes gates it all: the last one
 * to leave empties the queues.
 */
#include "game/character/traversal/cast_debug.h"

#include <cassert>
#include <utility>

namespace Vellotrix::Climbing {

namespace {

template <class Record>
void Enqueue(std::deque<Record>& queue, Record record) {
    if (queue.size() >= CastDebug::kMaxQueued) queue.pop_front();
    queue.push_back(std::move(record));
}

// Takes the records queued at the start, draws each, and puts back those with time left.
template <class Record, class Draw>
void Age(std::deque<Record>& queue, float frameTime, Draw draw) {
    // The count is taken first because shapes with time left return to the end of the same queue,
    // and a loop until empty would draw them again. With 0.05 left and frames of 0.02 a shape is
    // drawn four times, at 0.05, 0.03, 0.01 and -0.01.
    const std::size_t count = queue.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record record = std::move(queue.front());
        queue.pop_front();
        draw(record);
        if (record.remainingTime > 0.0f) {
            record.remainingTime -= frameTime;
            queue.push_back(std::move(record));
        }
    }
}

}  // namespace

void CastDebug::DrawSphere(engine::Vector3 center, float radius, engine::Color color, float duration) {
    if (recording()) Enqueue(spheres_, DebugSphere{center, radius, color, duration});
}

void CastDebug::DrawCapsule(engine::Vector3 bottom, engine::Vector3 top, float radius, engine::Color color,
                            float duration) {
    if (recording()) Enqueue(capsules_, DebugCapsule{bottom, top, radius, color, duration});
}

void CastDebug::DrawLabel(std::string text, engine::Vector3 position, engine::Color color, float duration) {
    if (recording()) Enqueue(labels_, DebugLabel{std::move(text), position, color, duration});
}

void CastDebug::RemoveDrawPass() {
    assert(drawPasses_ > 0 && "a draw pass removed that was never added");
    // Where assert is compiled out, this test keeps an unmatched call from driving the count below
    // zero.
    if (drawPasses_ > 0) --drawPasses_;
    // Without this, leftover shapes would appear stale when a later pass registers.
    if (drawPasses_ == 0) {
        spheres_.clear();
        capsules_.clear();
        labels_.clear();
    }
}

void CastDebug::DrawPass(float frameTime, DebugCanvas& canvas) {
    Age(spheres_, frameTime, [&](const DebugSphere& s) { canvas.WireSphere(s.center, s.radius, s.color); });
    Age(capsules_, frameTime, [&](const DebugCapsule& c) {
        canvas.WireSphere(c.bot, c.radius, c.color);
        canvas.WireSphere(c.top, c.radius, c.color);
        const engine::Vector3 offsets[] = {{c.radius, 0, 0}, {0, 0, c.radius}, {-c.radius, 0, 0}, {0, 0, -c.radius}};
        for (const engine::Vector3& offset : offsets) canvas.Line(c.bot + offset, c.top + offset, c.color);
    });
    Age(labels_, frameTime, [&](const DebugLabel& l) { canvas.Label(l.label, l.center, l.color); });
}

}  // namespace Vellotrix::Climbing
