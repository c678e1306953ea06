#pragma once
// A scene owns its objects. The engine has one active scene and one persistent pseudo-scene
// that holds whatever must survive scene loads.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Engine;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
