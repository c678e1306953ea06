// Queries on the baked mesh: nearest points and paths, answered by Detour.

#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <DetourNode.h>

#include "engine/kernel/log.h"
#include "engine/navigation/detail/log_format.h"
#include "engine/navigation/detail/nav_mesh_impl.h"

namespace engine {
namespace {

using namespace navigation_detail;

constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 512;
// Path ends are looked for this close to the points given; callers pass points on the mesh.
constexpr float kAttachDistance = 1.0f;
// A polygon the filter allows wins over a forbidden one that is at most this much nearer, so
// an agent waiting at the edge of a closed doorway does not count as standing in it.
constexpr float kAllowedPreference = 0.01f;
// Beyond this a search box would reach past any map we build.
constexpr float kLargestSearch = 1.0e5f;

dtQueryFilter MakeFilter(NavAreaMask areaMask, const std::array<float, kNavAreaCount>& costs) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
    filter.setExcludeFlags(0);
    for (int area = 0; area < kNavAreaCount; ++area)
        if (area != kNavAreaNotWalkable) filter.setAreaCost(RecastAreaOf(area), costs[static_cast<std::size_t>(area)]);
    return filter;
}

// The nearest polygon found so far by one search, and the point on it.
struct NearestFound {
    dtPolyRef ref = 0;
    std::uint64_t order = 0;  // the place of `ref` in the order met
    float distanceSqr = std::numeric_limits<float>::infinity();
    float point[3] = {0.0f, 0.0f, 0.0f};
    int area = -1;

    bool found() const { return ref != 0; }
    float distance() const { return std::sqrt(distanceSqr); }
    Vector3 at() const { return {point[0], point[1], point[2]}; }
    // `place` is the candidate's place in the order the search met them, which settles ties.
    void Offer(dtPolyRef candidate, std::uint64_t place, const dtPoly& poly, const float* closest,
               float candidateSqr) {
        if (!(candidateSqr < distanceSqr || (candidateSqr == distanceSqr && place < order))) return;
        distanceSqr = candidateSqr;
        order = place;
        ref = candidate;
        area = AreaOfRecast(poly.getArea());
        std::copy(closest, closest + 3, point);
    }
};

// How far `center` lies from a polygon's outline across the ground (x and z), squared, a little
// short of it: the point Detour finds on a polygon lies within its outline (its finer surface only
// sets the height), so the polygon cannot be nearer than this.
float GroundDistanceSqrBelow(const dtMeshTile& tile, const dtPoly& poly, const float* center) {
    constexpr float kSlack = 1e-3f;  // far more than the rounding of a point on an edge
    float lo[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float hi[2] = {-lo[0], -lo[1]};
    for (int i = 0; i < poly.vertCount; ++i) {
        const float* v = &tile.verts[poly.verts[i] * 3];
        lo[0] = std::min(lo[0], v[0]);
        hi[0] = std::max(hi[0], v[0]);
        lo[1] = std::min(lo[1], v[2]);
        hi[1] = std::max(hi[1], v[2]);
    }
    const float along[2] = {center[0], center[2]};
    float sum = 0.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float outside = std::max({lo[axis] - along[axis], along[axis] - hi[axis], 0.0f});
        const float gap = std::max(outside - kSlack, 0.0f);
        sum += gap * gap;
    }
    return sum;
}

// The polygon nearest to a point by true 3D distance (Detour's own nearest-polygon query
// measures height differently above a polygon). Ties go to the first polygon met. With
// `allowed`, the same pass also finds the nearest polygon that filter lets through, exactly as a
// search of its own with that filter would. The polygons of each batch are measured nearest
// first across the ground, and one that cannot beat what it could replace is not measured: the
// answers are those of measuring every polygon in the order met.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* center, const dtQueryFilter* allowed = nullptr)
        : query_(&query), center_(center), allowed_(allowed) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int start = 0; start < count; start += kBatch)
            Measure(*tile, polys, refs, start, std::min(count, start + kBatch));
        met_ += static_cast<std::uint64_t>(count);
    }

    bool found() const { return best_.found(); }
    dtPolyRef ref() const { return best_.ref; }
    float distance() const { return best_.distance(); }
    Vector3 point() const { return best_.at(); }
    int area() const { return best_.area; }
    const NearestFound& best() const { return best_; }
    // The nearest polygon `allowed` lets through.
    const NearestFound& allowedBest() const { return allowedBest_; }

private:
    static constexpr int kBatch = 32;  // what Detour hands over at a time

    void Measure(const dtMeshTile& tile, dtPoly** polys, const dtPolyRef* refs, int start, int end) {
        // Strictly farther than the best it could replace, with room for rounding.
        constexpr float kSure = 1.0f + 1e-5f;
        struct Candidate {
            float groundSqr;
            int index;
        };
        std::array<Candidate, kBatch> candidates;
        const int count = end - start;
        for (int i = 0; i < count; ++i)
            candidates[static_cast<std::size_t>(i)] = {GroundDistanceSqrBelow(tile, *polys[start + i], center_), start + i};
        std::sort(candidates.begin(), candidates.begin() + count, [](const Candidate& a, const Candidate& b) {
            return a.groundSqr != b.groundSqr ? a.groundSqr < b.groundSqr : a.index < b.index;
        });
        for (int k = 0; k < count; ++k) {
            const Candidate& candidate = candidates[static_cast<std::size_t>(k)];
            const int i = candidate.index;
            const dtPoly& poly = *polys[i];
            // dtQueryFilter::passFilter, which Detour keeps to itself.
            const bool allowed = allowed_ != nullptr && (poly.flags & allowed_->getIncludeFlags()) != 0 &&
                                 (poly.flags & allowed_->getExcludeFlags()) == 0;
            // The allowed best is never nearer than the best of all.
            const float toBeat = allowed ? allowedBest_.distanceSqr : best_.distanceSqr;
            if (candidate.groundSqr > toBeat * kSure) continue;
            float closest[3];
            if (dtStatusFailed(query_->closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float dx = closest[0] - center_[0], dy = closest[1] - center_[1], dz = closest[2] - center_[2];
            const float distanceSqr = dx * dx + dy * dy + dz * dz;
            const std::uint64_t order = met_ + static_cast<std::uint64_t>(i);
            best_.Offer(refs[i], order, poly, closest, distanceSqr);
            if (allowed) allowedBest_.Offer(refs[i], order, poly, closest, distanceSqr);
        }
    }

    const dtNavMeshQuery* query_;
    const float* center_;
    const dtQueryFilter* allowed_;
    std::uint64_t met_ = 0;  // polygons handed over in earlier calls
    NearestFound best_;
    NearestFound allowedBest_;
};

// The search box is clipped to the mesh's bounds, so that a huge distance costs no more than
// one that covers the whole mesh.
void SearchNear(const NavMesh::Impl& mesh, const float* center, float maxDistance, const dtQueryFilter& filter,
                NearestPolygon& nearest) {
    constexpr float kMargin = 1.0f;
    const Vector3 boundsMin = mesh.stats.boundsMin, boundsMax = mesh.stats.boundsMax;
    float middle[3], extents[3];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float lo = std::max(center[axis] - maxDistance, boundsMin[axis] - kMargin);
        const float hi = std::min(center[axis] + maxDistance, boundsMax[axis] + kMargin);
        if (lo > hi) return;
        middle[axis] = (lo + hi) * 0.5f;
        extents[axis] = (hi - lo) * 0.5f;
    }
    mesh.query->queryPolygons(middle, extents, &filter, &nearest);
}

NearestPolygon Nearest(const NavMesh::Impl& mesh, const float* center, float maxDistance, const dtQueryFilter& filter) {
    NearestPolygon nearest(*mesh.query, center);
    SearchNear(mesh, center, maxDistance, filter, nearest);
    return nearest;
}

struct PathEnd {
    dtPolyRef ref = 0;
    float point[3] = {0.0f, 0.0f, 0.0f};
};

// The polygon under a path end: the nearest one the filter allows when it is about as near as
// the nearest of all, else the nearest of all. One search answers both.
PathEnd AttachToMesh(const NavMesh::Impl& mesh, Vector3 position, const dtQueryFilter& allowed) {
    const float center[3] = {position.x, position.y, position.z};
    dtQueryFilter everything = allowed;
    everything.setIncludeFlags(static_cast<unsigned short>(kNavAllAreas));
    NearestPolygon nearest(*mesh.query, center, &allowed);
    SearchNear(mesh, center, kAttachDistance, everything, nearest);
    const NearestFound& any = nearest.best();
    PathEnd end;
    if (!any.found() || any.distance() > kAttachDistance) return end;
    const NearestFound& permitted = nearest.allowedBest();
    const NearestFound& chosen =
        permitted.found() && permitted.distance() <= any.distance() + kAllowedPreference ? permitted : any;
    end.ref = chosen.ref;
    std::copy(chosen.point, chosen.point + 3, end.point);
    return end;
}

// After a search that could not reach `target`, the search's nodes are every polygon it could
// reach. Detour ends such a path at the node its heuristic liked best, which can be on the far
// side of an obstacle; this picks the reachable polygon truly nearest to the target and returns
// the search's way to it.
std::vector<dtPolyRef> PathToNearestReachable(const dtNavMeshQuery& query, const float* target, float* nearest) {
    const dtNodePool& pool = *query.getNodePool();
    const dtNode* best = nullptr;
    float bestDistanceSqr = std::numeric_limits<float>::infinity();
    for (int i = 1; i <= pool.getNodeCount(); ++i) {
        const dtNode* node = pool.getNodeAtIdx(static_cast<unsigned>(i));
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(node->id, target, closest, nullptr))) continue;
        const float dx = closest[0] - target[0], dy = closest[1] - target[1], dz = closest[2] - target[2];
        const float distanceSqr = dx * dx + dy * dy + dz * dz;
        if (distanceSqr < bestDistanceSqr) {
            bestDistanceSqr = distanceSqr;
            best = node;
            std::copy(closest, closest + 3, nearest);
        }
    }
    std::vector<dtPolyRef> path;
    for (const dtNode* node = best; node != nullptr; node = pool.getNodeAtIdx(node->pidx)) path.push_back(node->id);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NavMesh::~NavMesh() = default;

const NavMeshStats& NavMesh::stats() const { return impl_->stats; }

const NavMeshBakeSettings& NavMesh::settings() const { return impl_->settings; }

NavMeshHit NavMesh::SamplePosition(Vector3 point, float maxDistance, NavAreaMask areaMask) const {
    NavMeshHit hit;
    if (!IsFinite(point) || std::isnan(maxDistance) || maxDistance < 0.0f) {
        log::Warning("SamplePosition: point " + FormatPoint(point) + " with distance " + FormatNumber(maxDistance) +
                     " cannot be sampled");
        return hit;
    }
    const float distance = std::min(maxDistance, kLargestSearch);
    const float center[3] = {point.x, point.y, point.z};
    const NearestPolygon nearest =
        Nearest(*impl_, center, distance, MakeFilter(areaMask, NavQueryFilter::UnitCosts()));
    if (!nearest.found() || nearest.distance() > distance) return hit;
    hit.found = true;
    hit.position = nearest.point();
    hit.distance = nearest.distance();
    hit.area = nearest.area();
    return hit;
}

NavPath NavMesh::FindPath(Vector3 start, Vector3 end, const NavQueryFilter& filter) const {
    NavPath path;
    if (!IsFinite(start) || !IsFinite(end)) return path;
    const dtNavMeshQuery& query = *impl_->query;
    const dtQueryFilter detourFilter = MakeFilter(filter.areaMask, filter.areaCosts);
    const PathEnd from = AttachToMesh(*impl_, start, detourFilter);
    const PathEnd to = AttachToMesh(*impl_, end, detourFilter);
    if (from.ref == 0 || to.ref == 0) return path;

    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    const dtStatus status = query.findPath(from.ref, to.ref, from.point, to.point, &detourFilter, polygons.data(),
                                           &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return path;
    const bool partial = polygons[static_cast<std::size_t>(polygonCount - 1)] != to.ref;
    float finish[3] = {to.point[0], to.point[1], to.point[2]};
    if (partial) {
        polygons = PathToNearestReachable(query, to.point, finish);
        polygonCount = static_cast<int>(polygons.size());
        if (polygonCount == 0) return path;
    }

    std::vector<float> corners(static_cast<std::size_t>(kMaxCorners) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(from.point, finish, polygons.data(), polygonCount, corners.data(), nullptr,
                                              nullptr, &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return path;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

}  // namespace engine
