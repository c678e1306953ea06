/*
 * Drives a tree of game objects and their components through a frame. Step advances the clock and
 * then runs input, fixed steps, Start, Update, routines, module phases and LateUpdate before the
 * end-of-frame work. A component joins the lists in OnComponentAdded, wakes at once or with the
 * open batch, and gets its enable and disable hooks from RefreshRunnable. Scenes own the objects,
 * while the engine's lists hold raw pointers, so CompactLists has to run before anything is freed.
 * Destroy and LoadScene only queue work for EndOfFrame, whereas LoadSceneNow acts inside the call.
 */
#include "engine/kernel/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/kernel/guarded_call.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"

namespace engine {

namespace {
// The running engine for static helpers; see Engine::Current.
Engine* g_current = nullptr;

std::int64_t SystemUnixSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previousCurrent_(g_current),
      slots_(std::make_shared<SlotTable>()),
      random_(config_.seed),
      mainLoop_(time_),
      routines_(time_),
      timeline_(time_),
      unixClock_(config_.unixClock) {
    // The engine that was current before is kept in previousCurrent_, so engines can nest: with A
    // running, building B makes B current, and destroying B gives A back.
    g_current = this;
    store_ = config_.storeFile.empty() ? std::make_unique<KeyValueStore>()
                                       : std::make_unique<KeyValueStore>(config_.storeFile);
    resources_ = std::make_unique<Resources>(config_.assetsRoot.empty() ? Resources::DefaultRoot() : config_.assetsRoot);
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    layerNames_[8] = "ModelPreview";
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
    activeScene_ = std::make_unique<Scene>("Untitled", false);
}

Engine::~Engine() {
    tearingDown_ = true;
    // Objects go while the modules still exist, because OnDisable and OnDestroy hooks run here and
    // may call into them. g_current is reset last, so Engine::Current still answers during all of
    // this.
    DestroyAllObjects();
    modules_.clear();
    moduleIndex_.clear();
    slots_->ReleaseAll();
    if (g_current == this) g_current = previousCurrent_;
}

// Each listed transform keeps its index in movedSlot_, so it can be taken off without a search.
// Closing the holes shifts entries, hence the renumbering. With 100 entries, 65 of them holes, the
// list shrinks to 35 and the new transform gets slot 35; with 200 entries, 65 holes are left alone
// because 130 is not above 200.
void Engine::NoteMovedTransform(Transform& transform) {
    // Without anyone taking the list, objects that come and go would leave it full of holes.
    if (forgottenMoves_ > 64 && forgottenMoves_ * 2 > movedTransforms_.size()) {
        std::erase(movedTransforms_, nullptr);
        for (std::size_t i = 0; i < movedTransforms_.size(); ++i)
            movedTransforms_[i]->movedSlot_ = static_cast<std::ptrdiff_t>(i);
        forgottenMoves_ = 0;
    }
    transform.movedSlot_ = static_cast<std::ptrdiff_t>(movedTransforms_.size());
    movedTransforms_.push_back(&transform);
}

// The transform must be on the list, since a movedSlot_ of -1 would index far outside it. The
// entry becomes a hole rather than being erased, which keeps the slots of the others right.
void Engine::ForgetMovedTransform(Transform& transform) {
    movedTransforms_[static_cast<std::size_t>(transform.movedSlot_)] = nullptr;
    transform.movedSlot_ = -1;
    ++forgottenMoves_;
}

void Engine::TakeMovedTransforms(std::vector<Transform*>& into) {
    into.clear();
    // The swap hands over the whole list and leaves the caller's old, emptied buffer for the next
    // round of moves.
    into.swap(movedTransforms_);
    forgottenMoves_ = 0;
    std::erase(into, nullptr);
    // A slot of -1 marks the transform as unlisted, so its next move can be noted again.
    for (Transform* transform : into) transform->movedSlot_ = -1;
}

void Engine::DestroyAllObjects() {
    // Cleared before the scenes so that no routine outlives its host, and again afterwards because
    // the OnDisable and OnDestroy hooks run in between may start new ones.
    routines_.Clear();
    DestroyScene(activeScene_);
    DestroyScene(persistentScene_);
    routines_.Clear();
}

// ---------------------------------------------------------------- identity

void Engine::RegisterObject(Object& object) {
    object.slot_ = slots_->Allocate(&object);
    object.generation_ = slots_->GenerationOf(object.slot_);
    // Ids only rise, which is why sorting by instanceId gives creation order wherever hooks or
    // search results need one.
    object.instanceId_ = nextInstanceId_++;
}

void Engine::ReleaseObject(Object& object) { slots_->Release(object.slot_); }

// ---------------------------------------------------------------- clocks

std::int64_t Engine::UnixSeconds() const { return unixClock_ ? unixClock_() : SystemUnixSeconds(); }

// An empty function brings back the system clock, as UnixSeconds falls back to it when none is
// set.
void Engine::SetUnixClock(std::function<std::int64_t()> clock) { unixClock_ = std::move(clock); }

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    Scene& scene = sceneBeingBuilt_ != nullptr ? *sceneBeingBuilt_ : *activeScene_;
    auto object = std::make_unique<GameObject>(*this, std::move(name), scene);
    ++objectSetEpoch_;
    GameObject& ref = *object;
    // The scene now owns the object. The returned reference stays good until RunDestroys or
    // DestroyScene frees it, also across MoveToScene, which moves the owning pointer and not the
    // object.
    scene.objects_.push_back(std::move(object));
    if (parent != nullptr) ref.transform().SetParent(parent, false);
    return ref;
}

// Registering a name a second time replaces its builder; objects already built are not touched.
void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

// Null comes back only for an unknown name. If the builder throws a std::exception, the error is
// logged and the partly built object is still returned and woken.
GameObject* Engine::Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    const auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        log::Error("No template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    const TemplateBuilder builder = it->second;  // the builder may register templates in turn
    // While the batch is open, components added by the builder do not wake, so the builder can
    // finish adding and setting up parts before the first Awake sees them.
    BeginBatch();
    GameObject& root = CreateGameObject(std::string(templateName), parent);
    root.transform().SetPositionAndRotation(position, rotation);
    try {
        builder(root);
    } catch (const std::exception& e) {
        log::Exception("Template '" + std::string(templateName) + "' failed: " + e.what());
    }
    EndBatch();
    return &root;
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent) {
    return Instantiate(templateName, parent != nullptr ? parent->position() : Vector3::Zero(),
                       parent != nullptr ? parent->rotation() : Quaternion::Identity(), parent);
}

// Only marks and queues; the object keeps its place and its hooks may still run until RunDestroys.
// The flag makes a second call do nothing. Children are not marked here but gathered when the
// queue is worked off.
void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    ++objectSetEpoch_;  // searches that pass over objects being destroyed find less now
    // A handle and not a pointer, because a scene load may free the object before the queue is
    // read; RunDestroys skips handles that give null.
    destroyQueue_.push_back(object.handle());
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(MakeHandle(component));
}

// The whole tree moves, even when a child is passed in, so a tree is not split between two scenes.
void Engine::DontDestroyOnLoad(GameObject& object) { MoveToScene(object.transform().root().gameObject(), *persistentScene_); }

// Hands the owning pointers of the object and all its descendants to the target one at a time.
// Each is appended, so afterwards a scene's list is no longer sure to be in creation order.
void Engine::MoveToScene(GameObject& object, Scene& target) {
    if (object.scene_ == &target) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        Scene& from = *member->scene_;
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == member; });
        if (it == from.objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        // The moved-from entry is null and must go at once, since the searches dereference every
        // entry of objects_.
        from.objects_.erase(it);
        member->scene_ = &target;
    }
}

// The active scene is searched before the persistent one, and objects inactive in the hierarchy
// are passed over.
GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
        for (const auto& object : scene->objects_)
            if (object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
        for (const auto& object : scene->objects_)
            if (object->activeInHierarchy() && object->CompareTag(tag)) found.push_back(object.get());
    // The scenes are walked one after the other and moved objects sit at the end of their list, so
    // only this sort gives creation order.
    std::sort(found.begin(), found.end(),
              [](const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); });
    return found;
}

// The first part of the path is matched against root objects only. For "Rig/Hand" the slash is at
// 3, head is "Rig", and "Hand" is looked up below that root. A root that is inactive or lacks the
// rest of the path does not end the search, as another of the same name may fit.
GameObject* Engine::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& object : scene->objects_) {
            if (object->transform().parent() != nullptr || object->name() != head) continue;
            if (slash == std::string_view::npos) {
                if (object->activeInHierarchy()) return object.get();
                continue;
            }
            Transform* found = object->transform().Find(path.substr(slash + 1));
            if (found != nullptr && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- layers

int Engine::NameToLayer(std::string_view name) const {
    // Layers without a name hold an empty string, so an empty query would otherwise match the
    // first unnamed one.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Engine::LayerToName(int layer) const {
    // Static, because the function returns a reference that has to outlive the call even for a
    // layer out of range.
    static const std::string kNone;
    return layer >= 0 && layer < 32 ? layerNames_[static_cast<std::size_t>(layer)] : kNone;
}

void Engine::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        log::Error("Layer " + std::to_string(layer) + " is outside 0..31; its name is not set");
        return;
    }
    layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

// ---------------------------------------------------------------- component life

void Engine::OnComponentAdded(Component& component, HookSet hooks, const std::type_info& type) {
    component.allSlot_ = allComponents_.size();
    allComponents_.push_back(&component);
    ++objectSetEpoch_;
    // The component stores the address of this bucket, so buckets_ must be a container that does
    // not move its values when it grows.
    TypeBucket& bucket = buckets_[std::type_index(type)];
    // A class with no components took part in no search: every answer may change now.
    if (bucket.components.empty()) bucketsByQuery_.clear();
    component.bucket_ = &bucket;
    component.bucketSlot_ = bucket.components.size();
    bucket.components.push_back(&component);
    component.takesAnimatorMove_ = hooks.animatorMove;
    component.inFixedUpdates_ = hooks.fixedUpdate;
    component.inUpdates_ = hooks.update;
    component.inLateUpdates_ = hooks.lateUpdate;
    if (hooks.fixedUpdate) hooks_.fixedUpdate.push_back(&component);
    if (hooks.update) hooks_.update.push_back(&component);
    if (hooks.lateUpdate) hooks_.lateUpdate.push_back(&component);
    // Comes last because Awake may run inside this call, and the component has to be in every list
    // before its own code adds or destroys things.
    AwakeOrDefer(component);
}

// A component on an inactive object is left asleep; ActivateObject brings it back here once the
// object becomes active.
void Engine::AwakeOrDefer(Component& component) {
    if (component.awoken_ || !component.gameObject().activeInHierarchy()) return;
    if (!batches_.empty()) {
        batches_.back().push_back(&component);
        return;
    }
    AwakeComponent(component);
}

// Needs a matching EndBatch: while any batch is open, AwakeOrDefer only collects components.
void Engine::BeginBatch() { batches_.emplace_back(); }

void Engine::EndBatch() {
    std::vector<Component*> batch = std::move(batches_.back());
    // Taken off the stack before anything wakes, so with no outer batch left, components added by
    // an Awake below wake immediately.
    batches_.pop_back();
    if (!batches_.empty()) {
        // A template built inside another template's builder wakes with the outer one.
        auto& outer = batches_.back();
        outer.insert(outer.end(), batch.begin(), batch.end());
        return;
    }
    for (Component* component : batch) {
        // Checked again for each one, since an earlier Awake may have deactivated the object or
        // destroyed the component. One skipped for an inactive object is still asleep and can wake
        // later through ActivateObject.
        if (!component->gameObject().activeInHierarchy() || component->destroyPending_) continue;
        AwakeComponent(*component);
    }
}

void Engine::AwakeComponent(Component& component) {
    if (component.awoken_) return;
    // Set before the hook, so a call that comes back here from inside Awake does not run it twice.
    component.awoken_ = true;
    component.wokenInRound_ = startRound_;
    Guarded(component, "Awake", [&] { component.Awake(); });
    RefreshRunnable(component);
}

// Works out afresh whether the component may run and raises a hook only when the answer flips, so
// repeated calls are harmless. Callers change the flag or the hierarchy first and then call this.
void Engine::RefreshRunnable(Component& component) {
    const bool runnable = component.awoken_ && component.enabled_ && !component.destroyPending_ &&
                          component.gameObject().activeInHierarchy() && !component.gameObject().destroyPending_;
    if (runnable == component.runnable_) return;
    // Stored before the hook runs, so a nested call made from OnEnable or OnDisable compares
    // against the new state.
    component.runnable_ = runnable;
    if (runnable && !component.started_) QueueStart(component);
    if (runnable)
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    else
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void Engine::ActivateObject(GameObject& object) {
    // Copy: a hook may add components to this object.
    std::vector<Component*> components;
    for (const auto& component : object.components_) components.push_back(component.get());
    for (Component* component : components) {
        // Asked again for every component, because a hook of the one before may have switched the
        // object on or off.
        if (object.activeInHierarchy()) {
            if (!component->awoken_)
                AwakeOrDefer(*component);
            else
                RefreshRunnable(*component);
        } else {
            RefreshRunnable(*component);
            // Follows OnDisable so that routines started in that hook are stopped too.
            // RefreshRunnable itself does not stop routines.
            routines_.StopAllHostedBy(*component);
        }
    }
}

// ---------------------------------------------------------------- the frame

void Engine::ForEachModule(void (EngineModule::*phase)()) {
    // Indexing: a phase may add a module (a first collider brings the physics module in).
    for (std::size_t i = 0; i < modules_.size(); ++i) (modules_[i].get()->*phase)();
}

void Engine::StepSeconds(double seconds) { Step(static_cast<std::int64_t>(std::llround(seconds * 1e6))); }

void Engine::RunFor(double seconds, double stepSeconds) {
    const auto step = static_cast<std::int64_t>(std::llround(stepSeconds * 1e6));
    // A step under half a microsecond rounds to zero and would never reach the end, so nothing is
    // run.
    if (step <= 0) return;
    // Only whole steps that fit are taken: 0.1 seconds in steps of 0.03 gives an end 100000
    // microseconds away and three steps of 30000, as a fourth would pass it.
    const std::int64_t end = time_.realMicros() + static_cast<std::int64_t>(std::llround(seconds * 1e6));
    while (time_.realMicros() + step <= end && !quitRequested_) Step(step);
}

void Engine::Step(std::int64_t realDeltaMicros) {
    time_.BeginFrame(realDeltaMicros);
    ForEachModule(&EngineModule::OnInput);
    // Comes before RunStarts, and RunHook skips components that have not started, so a new
    // component gets its first FixedUpdate in a later frame than its Start.
    RunFixedSteps();
    // Placed before Update so that a component is started and updated within the same frame.
    RunStarts();
    RunHook(hooks_.update, [](Component& c) { c.Update(); });
    mainLoop_.Drain(time_.realMicros());
    routines_.ResumeDue();
    ForEachModule(&EngineModule::OnTweens);
    ForEachModule(&EngineModule::OnNavigation);
    ForEachModule(&EngineModule::OnAnimators);
    // Runs after tweens, navigation and animators, so LateUpdate sees the results of those phases
    // for this frame.
    RunHook(hooks_.lateUpdate, [](Component& c) { c.LateUpdate(); });
    ForEachModule(&EngineModule::OnImmediateUi);
    ForEachModule(&EngineModule::OnRender);
    EndOfFrame();
}

void Engine::RunFixedSteps() {
    // Catches up with the game clock in whole steps. If it is two and a half steps ahead, two run
    // and the half stays for a later frame; a short frame may run none.
    while (time_.fixedMicros_ + kFixedStepMicros <= time_.gameMicros_) {
        time_.fixedMicros_ += kFixedStepMicros;
        time_.inFixedStep_ = true;
        RunHook(hooks_.fixedUpdate, [](Component& c) { c.FixedUpdate(); });
        ForEachModule(&EngineModule::OnFixedStep);
        time_.inFixedStep_ = false;
    }
}

void Engine::QueueStart(Component& component) {
    // A component disabled and enabled again before its Start would otherwise be listed twice.
    if (component.startQueued_) return;
    component.startQueued_ = true;
    readyToStart_.push_back(&component);
}

void Engine::RunStarts() {
    if (readyToStart_.empty()) return;
    // Every component woken before this point that is runnable when its turn comes starts, in
    // creation order; one woken by a Start waits for the next frame.
    ++startRound_;
    const auto byCreation = [](const Component* a, const Component* b) { return a->instanceId() < b->instanceId(); };
    std::vector<Component*> due;
    due.swap(readyToStart_);
    std::sort(due.begin(), due.end(), byCreation);
    for (std::size_t i = 0; i < due.size(); ++i) {
        Component* component = due[i];
        // Cleared even when the component is skipped just below: it then leaves the list, and
        // RefreshRunnable can queue it again once it becomes runnable.
        component->startQueued_ = false;
        if (!component->runnable_ || component->started_) continue;
        component->started_ = true;
        Guarded(*component, "Start", [&] { component->Start(); });
        if (readyToStart_.empty()) continue;
        // A Start that enabled a component woken earlier, later in creation order, lets it
        // start in this same pass, as it would have had it been runnable from the first.
        const auto joins = [&](const Component* c) {
            // In round 5, a component woken in round 4 or before may join, while one woken by a
            // Start in this pass carries 5 and waits. If the current id is 10, id 12 joins but id
            // 7 waits, its turn having passed.
            return c->wokenInRound_ < startRound_ && c->instanceId() > component->instanceId();
        };
        // Moves those that join to the back and keeps the rest in place, so the tail can be cut
        // off in one piece.
        const auto firstJoining = std::stable_partition(readyToStart_.begin(), readyToStart_.end(),
                                                        [&](const Component* c) { return !joins(c); });
        if (firstJoining == readyToStart_.end()) continue;
        std::vector<Component*> joining(firstJoining, readyToStart_.end());
        readyToStart_.erase(firstJoining, readyToStart_.end());
        std::sort(joining.begin(), joining.end(), byCreation);
        const auto waiting = static_cast<std::ptrdiff_t>(due.size());
        due.insert(due.end(), joining.begin(), joining.end());
        // Both the unvisited rest and the appended part are sorted, so a merge is enough. With ids
        // 3, 10, 20 and 10 just started, 12 joins as 3, 10, 20, 12 and the merge from index 2
        // gives 3, 10, 12, 20.
        std::inplace_merge(due.begin() + static_cast<std::ptrdiff_t>(i + 1), due.begin() + waiting, due.end(),
                           byCreation);
    }
}

// Each component is checked when its turn comes, so one disabled by an earlier hook is skipped in
// the same pass. Components appended on the way are reached too but have not started. An exception
// is logged and the pass goes on with the next component.
template <class Hook>
void Engine::RunHook(std::vector<Component*>& list, Hook hook) {
    // Indexing, not iterators: a hook may add components, which appends to the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (!component->runnable_ || !component->started_) continue;
        try {
            hook(*component);
        } catch (const std::exception& e) {
            log::Exception("Hook of '" + component->name() + "' failed: " + e.what());
        } catch (...) {
            log::Exception("Hook of '" + component->name() + "' failed with an unknown exception");
        }
    }
}

void Engine::EndOfFrame() {
    RunDestroys();
    if (!pendingSceneLoad_.empty()) {
        const std::string name = std::move(pendingSceneLoad_);
        // A moved-from string may hold anything, so it is cleared to make the test for a pending
        // load reliable. This happens before the load, so a LoadScene made by the builder is kept
        // for the next frame.
        pendingSceneLoad_.clear();
        PerformSceneLoad(name);
    }
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        SceneLoadOperation& op = **it;
        // The first visit only raises progress to 0.9; the scene is built on a later visit, once
        // activation is allowed. Until then the operation stays at 0.9 for as many frames as it
        // takes.
        if (op.progress_ < 0.9f) {
            op.progress_ = 0.9f;
            ++it;
        } else if (op.allowActivation_) {
            PerformSceneLoad(op.sceneName_);
            op.progress_ = 1.0f;
            op.done_ = true;
            it = asyncLoads_.erase(it);
        } else {
            ++it;
        }
    }
    ForEachModule(&EngineModule::OnEndOfFrame);
}

// ---------------------------------------------------------------- destruction

void Engine::RunDestroys() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<GameObject>> objects;
        // Swapped out so that whatever the hooks below destroy lands in the emptied queues and is
        // handled by the next turn of the loop.
        objects.swap(destroyQueue_);
        std::vector<Handle<Component>> components;
        components.swap(componentDestroyQueue_);

        std::vector<GameObject*> doomed;
        for (const auto& handle : objects)
            if (GameObject* object = handle.get()) CollectSubtree(*object, doomed);
        // Destroying both a parent and its child collects the child twice. Sorting by address
        // brings the copies together for unique; the second sort then restores creation order for
        // the hooks.
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        std::sort(doomed.begin(), doomed.end(),
                  [](const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); });

        std::vector<Component*> dying;
        for (GameObject* object : doomed) {
            object->destroyPending_ = true;
            object->doomed_ = true;
            for (const auto& component : object->components_) dying.push_back(component.get());
        }
        // Components of doomed objects are already in the list, and adding them again would run
        // OnDestroy twice.
        for (const auto& handle : components)
            if (Component* component = handle.get(); component != nullptr && !component->gameObject().doomed_)
                dying.push_back(component);

        for (Component* component : dying) RefreshRunnable(*component);  // runs OnDisable
        // A second loop, so every OnDisable in this round has run before the first OnDestroy. A
        // component that never woke gets no OnDestroy.
        for (Component* component : dying) {
            component->destroyPending_ = true;
            if (component->awoken_) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
        CompactLists(dying);

        for (GameObject* object : doomed) {
            Transform* parent = object->transform().parent();
            // Only the top of a doomed tree hangs on a surviving parent, which would otherwise
            // keep a pointer to a freed child. Links inside the tree go with it.
            if (parent != nullptr && !parent->gameObject().doomed_) object->transform().DetachFromParent();
        }
        for (Component* component : dying) {
            GameObject& owner = component->gameObject();
            if (owner.doomed_) continue;
            std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == component; });
        }
        for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
            std::erase_if(scene->objects_, [](const std::unique_ptr<GameObject>& p) { return p->doomed_; });
        ++objectSetEpoch_;
    }
}

namespace {

// Closes the holes of a list whose members know their place in it, once they are half of it.
template <class Place>
void CloseHoles(std::vector<Component*>& list, std::size_t& holes, Place place) {
    // With 10 entries, 4 holes are tolerated because 8 is below 10, while 5 trigger the clean-up.
    // Closing shifts the entries, so each survivor's stored index is rewritten through `place`.
    if (holes * 2 < list.size() && holes < list.size()) return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) place(*list[i]) = i;
    holes = 0;
}

}  // namespace

// Must run before the components are freed and after destroyPending_ is set on them, as the
// erasing below goes by that flag.
void Engine::CompactLists(const std::vector<Component*>& dying) {
    if (dying.empty()) return;
    bool fixedUpdates = false;
    bool updates = false;
    bool lateUpdates = false;
    std::vector<TypeBucket*> buckets;
    for (Component* component : dying) {
        if (component->bucket_ == nullptr) continue;  // already taken out
        // Leaving a null keeps the slots of all other components valid, so code that walks this
        // list has to skip nulls.
        allComponents_[component->allSlot_] = nullptr;
        ++allHoles_;
        auto* bucket = static_cast<TypeBucket*>(component->bucket_);
        bucket->components[component->bucketSlot_] = nullptr;
        if (bucket->holes++ == 0) buckets.push_back(bucket);
        component->bucket_ = nullptr;
        fixedUpdates = fixedUpdates || component->inFixedUpdates_;
        updates = updates || component->inUpdates_;
        lateUpdates = lateUpdates || component->inLateUpdates_;
    }
    CloseHoles(allComponents_, allHoles_, [](Component& c) -> std::size_t& { return c.allSlot_; });
    for (TypeBucket* bucket : buckets)
        CloseHoles(bucket->components, bucket->holes, [](Component& c) -> std::size_t& { return c.bucketSlot_; });
    const auto dead = [](const Component* c) { return c->destroyPending_; };
    // These lists are erased from outright because RunHook does not check for null. Each is
    // scanned only if one of the dying components was on it.
    if (fixedUpdates) std::erase_if(hooks_.fixedUpdate, dead);
    if (updates) std::erase_if(hooks_.update, dead);
    if (lateUpdates) std::erase_if(hooks_.lateUpdate, dead);
    std::erase_if(readyToStart_, dead);
    for (auto& batch : batches_) std::erase_if(batch, dead);
}

// Frees all objects of the scene at once without the queues, in the same order as RunDestroys:
// every OnDisable, every OnDestroy, the lists, then the memory. The Scene itself stays, empty.
void Engine::DestroyScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    std::vector<Component*> dying;
    for (const auto& object : scene->objects_) {
        // Makes RefreshRunnable find every component not runnable, so those still enabled get
        // their OnDisable.
        object->destroyPending_ = true;
        for (const auto& component : object->components_) dying.push_back(component.get());
    }
    std::sort(dying.begin(), dying.end(),
              [](const Component* a, const Component* b) { return a->instanceId() < b->instanceId(); });
    for (Component* component : dying) RefreshRunnable(*component);
    for (Component* component : dying) {
        component->destroyPending_ = true;
        if (component->awoken_) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
    CompactLists(dying);
    // Objects parented across scenes were moved with their parent, so the scene's objects form
    // whole trees; clear the links before freeing in any order.
    for (const auto& object : scene->objects_) {
        object->transform().parent_ = nullptr;
        object->transform().children_.clear();
    }
    scene->objects_.clear();
    ++objectSetEpoch_;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        log::Error("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    // One name is kept, so the last of several calls in a frame wins. The load itself happens in
    // EndOfFrame.
    pendingSceneLoad_ = std::string(name);
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    if (!HasScene(name)) {
        log::Error("Scene '" + std::string(name) + "' is not registered");
        // Marked done although nothing was loaded, so that code waiting for the operation does not
        // wait forever.
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

// The active scene's objects are freed before this returns, so pointers to them must not be used
// afterwards. Objects in the persistent scene stay.
void Engine::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        log::Error("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    PerformSceneLoad(std::string(name));
}

void Engine::PerformSceneLoad(const std::string& name) {
    const auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    // A copy, because the builder may register scenes and replace the very entry it was started
    // from.
    const SceneBuilder builder = it->second;
    // Objects destroyed earlier this frame and the old scene go first.
    RunDestroys();
    DestroyScene(activeScene_);
    activeScene_ = std::make_unique<Scene>(name, false);
    sceneBeingBuilt_ = activeScene_.get();
    // Holds back every Awake until the whole scene is built, so an Awake can find objects that the
    // builder created after its own.
    BeginBatch();
    try {
        builder(*this);
    } catch (const std::exception& e) {
        log::Exception("Scene '" + name + "' failed to build: " + e.what());
    }
    sceneBeingBuilt_ = nullptr;
    EndBatch();
}

// ---------------------------------------------------------------- application

void Engine::ForEachRunnable(const std::function<void(Component&)>& action) {
    // A copy, because a hook may add components and make the list reallocate. Those added during
    // the pass are not visited.
    const std::vector<Component*> components = allComponents_;
    for (Component* component : components)
        if (component != nullptr && component->runnable_) action(*component);
}

void Engine::SetApplicationPaused(bool paused) {
    paused_ = paused;
    ForEachRunnable([&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the hooks, so an OnApplicationQuit that calls Quit returns at once. RunFor also
    // stops on this flag.
    quitRequested_ = true;
    ForEachRunnable([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    // Saved after the hooks so that values they write to the store on quitting are included.
    store_->Save();
}

}  // namespace engine
