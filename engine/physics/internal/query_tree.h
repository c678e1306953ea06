#pragma once
// Bullet's dynamic AABB tree over every enabled collider, for queries and trigger tests. It never
// looks for pairs itself: we only ask it which boxes lie in a region or along a sweep.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/shapes.h"

namespace engine::physics_detail {

class QueryTree {
public:
    // Sweeps longer than this are searched only this far.
    static constexpr float kMaxSearch = 1e5f;

    QueryTree() : pairs_(std::make_unique<btNullPairCache>()), tree_(std::make_unique<btDbvtBroadphase>(pairs_.get())) {
        tree_->m_deferedcollide = true;
    }
    QueryTree(const QueryTree&) = delete;
    QueryTree& operator=(const QueryTree&) = delete;

    btBroadphaseProxy* Insert(const Aabb& box, void* user) {
        return tree_->createProxy(ToBullet(box.min), ToBullet(box.max), 0, user, 1, -1, nullptr);
    }
    void Move(btBroadphaseProxy* proxy, const Aabb& box) {
        tree_->setAabb(proxy, ToBullet(box.min), ToBullet(box.max), nullptr);
    }
    void Remove(btBroadphaseProxy* proxy) { tree_->destroyProxy(proxy, nullptr); }
    // Loose boxes, for a tree whose users test exactly what it finds: `box` is kept inside the
    // proxy's box, widened by `slack` whenever it has to move, so that a collider that moves a
    // little at each step is moved in the tree only now and then.
    btBroadphaseProxy* InsertLoose(const Aabb& box, float slack, void* user) {
        return Insert(box.Expanded(slack), user);
    }
    void MoveLoose(btBroadphaseProxy* proxy, const Aabb& box, float slack) {
        const Vector3 lo = FromBullet(proxy->m_aabbMin), hi = FromBullet(proxy->m_aabbMax);
        if (lo.x <= box.min.x && lo.y <= box.min.y && lo.z <= box.min.z && box.max.x <= hi.x && box.max.y <= hi.y &&
            box.max.z <= hi.z)
            return;
        Move(proxy, box.Expanded(slack));
    }
    // A little rebalancing, once per fixed step.
    void Optimize() { tree_->m_sets[0].optimizeIncremental(1); }

    // f(void* user) for every box that overlaps `region`.
    template <class F>
    void ForEachInBox(const Aabb& region, F&& f) {
        struct Callback final : btBroadphaseAabbCallback {
            explicit Callback(F& visit) : visit_(visit) {}
            bool process(const btBroadphaseProxy* proxy) override {
                visit_(proxy->m_clientObject);
                return true;
            }
            F& visit_;
        } callback(f);
        tree_->aabbTest(ToBullet(region.min), ToBullet(region.max), callback);
    }

    // f(void* user) -> float for every box that the box `start` may meet when moved `distance`
    // along the unit `direction`; f returns how far the search still needs to go.
    template <class F>
    void ForEachAlong(const Aabb& start, Vector3 direction, float distance, F&& f) {
        const float length = std::min(distance, kMaxSearch);
        if (!(length > 0.0f)) {
            ForEachInBox(start, [&f](void* user) { f(user); });
            return;
        }
        struct Callback final : btBroadphaseRayCallback {
            Callback(F& visit, float rayLength) : visit_(visit), length_(rayLength) {}
            bool process(const btBroadphaseProxy* proxy) override {
                const float limit = visit_(proxy->m_clientObject);
                m_lambda_max = std::min(m_lambda_max, std::max(0.0f, limit / length_));
                return true;
            }
            F& visit_;
            float length_;
        } callback(f, length);
        const Vector3 from = start.Center();
        const Vector3 span = direction * length;
        for (int i = 0; i < 3; ++i) {
            const float component = span[static_cast<std::size_t>(i)];
            callback.m_rayDirectionInverse[i] = component == 0.0f ? BT_LARGE_FLOAT : 1.0f / component;
            callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
        }
        callback.m_lambda_max = 1.0f;
        tree_->rayTest(ToBullet(from), ToBullet(from + span), callback, ToBullet(start.min - from),
                       ToBullet(start.max - from));
    }

private:
    std::unique_ptr<btNullPairCache> pairs_;  // declared first: the tree uses it until it goes
    std::unique_ptr<btDbvtBroadphase> tree_;
};

// Two trees: colliders that have not moved since they were enabled (the level, props, posts) in
// one, the rest in the other. A map holds far more of the first kind, and keeping them apart
// means the moving colliders' updates and rebalancing never wade through them, and a query near
// nothing still is turned away at the still tree's root. A still collider that moves goes over to
// the moving tree for good (until it is disabled).
class QueryTrees {
public:
    struct Place {
        btBroadphaseProxy* proxy = nullptr;
        bool still = false;
    };

    void Insert(Place& place, const Aabb& box, void* user) {
        place.proxy = still_.Insert(box, user);
        place.still = true;
    }
    void Move(Place& place, const Aabb& box, void* user) {
        if (place.proxy == nullptr) return;
        if (!place.still) {
            moving_.Move(place.proxy, box);
            return;
        }
        still_.Remove(place.proxy);
        place.proxy = moving_.Insert(box, user);
        place.still = false;
    }
    void Remove(Place& place) {
        if (place.proxy != nullptr) (place.still ? still_ : moving_).Remove(place.proxy);
        place = {};
    }
    // Only the moving tree changes shape from step to step.
    void Optimize() { moving_.Optimize(); }

    template <class F>
    void ForEachInBox(const Aabb& region, F&& f) {
        still_.ForEachInBox(region, f);
        moving_.ForEachInBox(region, f);
    }

    // As QueryTree::ForEachAlong; what the still tree's boxes leave of the search is all the
    // moving tree is searched for.
    template <class F>
    void ForEachAlong(const Aabb& start, Vector3 direction, float distance, F&& f) {
        float reach = distance;
        const auto visit = [&](void* user) {
            const float limit = f(user);
            reach = std::min(reach, std::max(0.0f, limit));
            return limit;
        };
        still_.ForEachAlong(start, direction, distance, visit);
        moving_.ForEachAlong(start, direction, reach, visit);
    }

private:
    QueryTree still_;
    QueryTree moving_;
};

}  // namespace engine::physics_detail
