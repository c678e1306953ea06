/*
 * Picks random wander points from a list of handles whose objects may vanish at any time, so
 * liveness is tested at each call and gone entries keep their place. The scene lookup builds the
 * list itself when it finds only bare markers.
 */
#include "game/gameplay/bots/list_point_handle.h"

#include "engine/kernel/engine.h"

namespace Game01::Scripts::BotBehaviour {

int ListPointHandle::CountPoints() const {
    int count = 0;
    for (const auto& point : points)
        if (point) ++count;
    return count;
}

std::optional<ListPointHandle::Point> ListPointHandle::GetRandomPoint(engine::Random& random) const {
    std::vector<int> alive;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i]) alive.push_back(static_cast<int>(i));
    if (alive.empty()) return std::nullopt;
    // The draw picks a place in `alive`, which is then mapped back to `points`: with the middle of
    // three points gone, `alive` is {0, 2} and a draw of 1 gives index 2.
    const int index = alive[static_cast<std::size_t>(random.Range(0, static_cast<int>(alive.size())))];
    const engine::GameObject* point = points[static_cast<std::size_t>(index)].get();
    return Point{point->transform().position(), index};
}

ListPointHandle* ListPointHandle::FindInScene(engine::Engine& engine) {
    const std::vector<engine::GameObject*> tagged = engine.FindGameObjectsWithTag(kTag);
    for (engine::GameObject* object : tagged)
        if (ListPointHandle* list = object->GetComponent<ListPointHandle>()) return list;
    if (tagged.empty()) return nullptr;
    std::vector<engine::Handle<engine::GameObject>> markers;
    markers.reserve(tagged.size());
    for (engine::GameObject* object : tagged) markers.push_back(object->handle());
    return &tagged.front()->AddComponent<ListPointHandle>(std::move(markers));
}

}  // namespace Game01::Scripts::BotBehaviour
