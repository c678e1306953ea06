/*
 * Defines the destructor where GameObject is complete, as unique_ptr needs, and lists parentless
 * objects as non-owning pointers.
 */
#include "engine/kernel/scene.h"

#include "engine/kernel/game_object.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object->transform().parent() == nullptr) roots.push_back(object.get());
    return roots;
}

}  // namespace engine
