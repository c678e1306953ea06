#pragma once
// The engine: scenes and their objects, the frame, clocks, routines, random numbers, the
// key-value store, assets and the platform modules.
//
// One frame (Step), in this order:
//  1. Input: modules' OnInput (platform events become touches, keys, pointer events).
//  2. Fixed steps of 0.02 s, as many as game time needs (zero or more): FixedUpdate hooks, then
//     the modules' OnFixedStep (physics step, then trigger enter and exit callbacks).
//  3. Start for every runnable component that has not started, in creation order.
//  4. Update, in creation order.
//  5. Main-loop callbacks (SDK results) that are due.
//  6. Routines resume; awaited delays finish.
//  7. Tweens (modules' OnTweens).
//  8. Navigation agents move (OnNavigation).
//  9. Animators advance (OnAnimators).
// 10. LateUpdate, in creation order.
// 11. Immediate-mode UI pass (OnImmediateUi), then rendering (OnRender).
// 12. End of frame: deferred destroys run OnDisable and OnDestroy and free their objects; a
//     pending scene load happens; modules' OnEndOfFrame.
// At time scale 0 the frame still runs with a game delta of 0: no fixed steps happen, Update runs,
// and real-time waits still count.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/engine_module.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/main_loop_queue.h"
#include "engine/kernel/network_reachability.h"
#include "engine/kernel/routine_scheduler.h"
#include "engine/kernel/scene.h"
#include "engine/kernel/scene_load_operation.h"
#include "engine/kernel/time.h"
#include "engine/kernel/timeline.h"
#include "engine/math/random.h"

namespace engine {

class KeyValueStore;
class Resources;

struct EngineConfig {
    std::uint64_t seed = 1;
    // Where the key-value store lives; empty keeps it in memory only.
    std::filesystem::path storeFile;
    // Root of the JSON assets; empty means Resources::DefaultRoot().
    std::filesystem::path assetsRoot;
    // Whole unix seconds; empty means the system clock.
    std::function<std::int64_t()> unixClock;
};

using TemplateBuilder = std::function<void(GameObject& root)>;
using SceneBuilder = std::function<void(Engine& engine)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running, for the few static helpers that have no object to ask
    // (unix time, reachability, preferences). Set while an Engine lives.
    static Engine* Current();

    // --- the frame ---
    void Step(std::int64_t realDeltaMicros);
    void StepSeconds(double seconds);
    // Steps of `stepSeconds` until `seconds` of real time have passed.
    void RunFor(double seconds, double stepSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    KeyValueStore& store() { return *store_; }
    Resources& resources() { return *resources_; }
    MainLoopQueue& mainLoop() { return mainLoop_; }
    RoutineScheduler& routines() { return routines_; }
    Timeline& timeline() { return timeline_; }
    const Timeline& timeline() const { return timeline_; }

    std::int64_t UnixSeconds() const;
    void SetUnixClock(std::function<std::int64_t()> clock);
    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

    // --- objects ---
    // A new object in the scene being loaded, or else the active scene; active, at the origin.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // Builds a registered template; every Awake of the new objects has run when this returns.
    // An unknown name logs an error and returns nullptr.
    GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    // Deferred to the end of the frame; until then the object stays alive.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Every component of class T (or derived from it), in creation order. Components are kept by
    // their exact class, so a search visits only the classes that are a T, not every component.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        const std::vector<const TypeBucket*>& buckets = BucketsOf<T>();
        for (const TypeBucket* bucket : buckets)
            for (Component* component : bucket->components)
                if (component != nullptr && !component->IsDestroyPending() &&
                    (includeInactive || component->gameObject().activeInHierarchy()))
                    found.push_back(As<T>(component));
        if (buckets.size() > 1) {
            // Several classes matched: put them back in creation order.
            std::vector<std::pair<std::uint64_t, T*>> ordered;
            for (const TypeBucket* bucket : buckets)
                for (Component* component : bucket->components)
                    if (component != nullptr && !component->IsDestroyPending() &&
                    (includeInactive || component->gameObject().activeInHierarchy()))
                        ordered.emplace_back(component->instanceId(), As<T>(component));
            std::sort(ordered.begin(), ordered.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            found.clear();
            for (const auto& entry : ordered) found.push_back(entry.second);
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* first = nullptr;
        std::uint64_t firstId = 0;
        for (const TypeBucket* bucket : BucketsOf<T>())
            for (Component* component : bucket->components)
                if (component != nullptr && !component->IsDestroyPending() &&
                    (includeInactive || component->gameObject().activeInHierarchy())) {
                    if (first == nullptr || component->instanceId() < firstId) {
                        first = As<T>(component);
                        firstId = component->instanceId();
                    }
                    break;
                }
        return first;
    }
    // Active objects only, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active root object by name, or a path "Root/Child/Grandchild".
    GameObject* Find(std::string_view path) const;

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces the active scene at the end of the frame.
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Builds a scene now, outside any frame: for start-up and tests.
    void LoadSceneNow(std::string_view name);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    // --- application ---
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // Orderly quit: OnApplicationQuit to every component, then the key-value store is saved.
    void Quit();
    // Destroys every object of every scene now (OnDisable and OnDestroy run) and stops every
    // routine: for a program that must release what its objects use (SDK stand-ins) before the
    // engine itself goes. The engine stays usable.
    void DestroyAllObjects();
    bool quitRequested() const { return quitRequested_; }

    // --- modules ---
    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *module;
        moduleIndex_[std::type_index(typeid(T))] = &ref;
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Layer names: "Default" is 0, "UI" 5 and "ModelPreview" 8 unless changed. NameToLayer of an
    // unknown name is -1.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);

    // Bumped by every transform write.
    std::uint64_t transformEpoch() const { return transformEpoch_; }
    // Bumped by every change of parent and every change of an object's layer: what decides which
    // body a collider moves with and which colliders meet.
    std::uint64_t hierarchyEpoch() const { return hierarchyEpoch_; }
    // Replaces `into` with the transforms written since the last call (each once, destroyed ones
    // left out) that had a mirror record at or below them when written; everything below each of
    // them may have moved too. For the one system that mirrors world poses (physics), which reads
    // a record's pose afresh when it sets one: a write where no record is below concerns nobody.
    // `into` keeps its storage from call to call.
    void TakeMovedTransforms(std::vector<Transform*>& into);
    // Bumped whenever a game object or a component is created, when an object is marked for
    // destruction, when destroyed ones are freed at the end of their frame, and when an object
    // is renamed: a cache of what exists (or of what a search by name finds) is current while
    // this and the hierarchy epoch read as they did when it was built.
    std::uint64_t objectSetEpoch() const { return objectSetEpoch_; }

private:
    friend class Object;
    friend const std::shared_ptr<SlotTable>& SlotTableOf(const Engine& engine);
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void NoteMovedTransform(Transform& transform);
    void ForgetMovedTransform(Transform& transform);

    // The components of one exact class, in creation order. A destroyed component leaves a hole
    // (null) that is closed once holes are half of the list, so that freeing one component costs
    // nothing in proportion to how many others there are.
    struct TypeBucket {
        std::vector<Component*> components;
        std::size_t holes = 0;
        Component* Sample() const {
            for (Component* component : components)
                if (component != nullptr) return component;
            return nullptr;
        }
    };
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);  // an interface: a cross-cast
    }
    // The buckets whose class is a T; worked out once per queried class, again after a class
    // gets its first component.
    template <class T>
    const std::vector<const TypeBucket*>& BucketsOf() const {
        const std::type_index key(typeid(T));
        if (auto it = bucketsByQuery_.find(key); it != bucketsByQuery_.end()) return it->second;
        std::vector<const TypeBucket*> matching;
        for (const auto& [type, bucket] : buckets_)
            if (Component* sample = bucket.Sample(); sample != nullptr && dynamic_cast<T*>(sample) != nullptr)
                matching.push_back(&bucket);
        return bucketsByQuery_[key] = std::move(matching);
    }

    struct HookLists {
        std::vector<Component*> fixedUpdate;
        std::vector<Component*> update;
        std::vector<Component*> lateUpdate;
    };

    void RegisterObject(Object& object);
    void ReleaseObject(Object& object);
    void OnComponentAdded(Component& component, HookSet hooks, const std::type_info& type);
    void AwakeOrDefer(Component& component);
    void BeginBatch();
    void EndBatch();
    void AwakeComponent(Component& component);
    void RefreshRunnable(Component& component);
    void ActivateObject(GameObject& object);
    void MoveToScene(GameObject& object, Scene& scene);

    void ForEachModule(void (EngineModule::*phase)());
    void RunFixedSteps();
    void RunStarts();
    void QueueStart(Component& component);
    template <class Hook>
    void RunHook(std::vector<Component*>& list, Hook hook);
    void EndOfFrame();
    void RunDestroys();
    void DestroyScene(std::unique_ptr<Scene>& scene);
    void PerformSceneLoad(const std::string& name);
    // Takes `dying` (destroyed, their OnDestroy run) out of every list that holds them.
    void CompactLists(const std::vector<Component*>& dying);
    void ForEachRunnable(const std::function<void(Component&)>& action);

    EngineConfig config_;
    Engine* previousCurrent_ = nullptr;
    std::shared_ptr<SlotTable> slots_;
    Time time_;
    Random random_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Resources> resources_;
    MainLoopQueue mainLoop_;
    RoutineScheduler routines_;
    Timeline timeline_;
    std::function<std::int64_t()> unixClock_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;

    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    Scene* sceneBeingBuilt_ = nullptr;

    std::uint64_t nextInstanceId_ = 1;
    std::vector<Component*> allComponents_;  // creation order; null where one was freed
    std::size_t allHoles_ = 0;
    std::map<std::type_index, TypeBucket> buckets_;
    mutable std::map<std::type_index, std::vector<const TypeBucket*>> bucketsByQuery_;
    HookLists hooks_;
    // Awoken components that became runnable and have not started; each once (startQueued_).
    // Start looks only at these, so a component that waits disabled costs no frame anything.
    std::vector<Component*> readyToStart_;
    std::uint64_t startRound_ = 0;  // bumped as each frame's Starts begin
    std::vector<std::vector<Component*>> batches_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    bool listsNeedCompaction_ = false;

    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string pendingSceneLoad_;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::map<std::type_index, EngineModule*> moduleIndex_;

    std::array<std::string, 32> layerNames_{};
    std::uint64_t transformEpoch_ = 0;
    std::uint64_t hierarchyEpoch_ = 0;
    std::uint64_t objectSetEpoch_ = 0;
    std::vector<Transform*> movedTransforms_;  // null where one was destroyed before it was taken
    std::size_t forgottenMoves_ = 0;           // how many of them are null
    bool paused_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
