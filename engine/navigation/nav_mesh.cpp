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

// The nearest of a set of candidate polygons by true 3D distance (Detour's own nearest-polygon
// query measures height differently above a polygon); ties go to the first candidate added.
// With `allowed`, it also finds the nearest candidate that filter lets through, exactly as a
// search of its own with that filter would. Measuring a polygon is dear, so the candidate nearest
// across the ground is measured first, and one that cannot beat what it could replace is not
// measured at all: the answers are those of measuring every candidate in turn.
class NearestAmong {
public:
    NearestAmong(const dtNavMeshQuery& query, const float* center, const dtQueryFilter* allowed = nullptr)
        : query_(&query), center_(center), allowed_(allowed) {}

    void Add(const dtMeshTile& tile, const dtPoly& poly, dtPolyRef ref) {
        // dtQueryFilter::passFilter, which Detour keeps to itself.
        const bool allowed = allowed_ != nullptr && (poly.flags & allowed_->getIncludeFlags()) != 0 &&
                             (poly.flags & allowed_->getExcludeFlags()) == 0;
        const Candidate candidate{GroundDistanceSqrBelow(tile, poly, center_), ref, &poly, allowed};
        if (count_ < kInline)
            inline_[count_] = candidate;
        else
            overflow_.push_back(candidate);
        ++count_;
    }

    void Measure() {
        if (count_ == 0) return;
        // First the candidates nearest across the ground (of all, and of the allowed ones), which
        // most often win; then the others in turn.
        std::size_t first = 0;
        std::size_t firstAllowed = count_;
        for (std::size_t i = 0; i < count_; ++i) {
            const Candidate& c = At(i);
            if (c.groundSqr < At(first).groundSqr) first = i;
            if (c.allowed && (firstAllowed == count_ || c.groundSqr < At(firstAllowed).groundSqr)) firstAllowed = i;
        }
        MeasureOne(first);
        if (firstAllowed != count_ && firstAllowed != first) MeasureOne(firstAllowed);
        for (std::size_t i = 0; i < count_; ++i)
            if (i != first && i != firstAllowed) MeasureOne(i);
        count_ = 0;
        overflow_.clear();
    }

    // Whether the answers lie within `reach` of the point, with room for rounding.
    bool SettledWithin(float reach) const {
        const float sure = 0.9f * reach;
        const auto within = [sure](const NearestFound& found) {
            return found.found() && found.distanceSqr <= sure * sure;
        };
        return within(best_) && (allowed_ == nullptr || within(allowedBest_));
    }
    void Reset() {
        best_ = {};
        allowedBest_ = {};
    }

    bool found() const { return best_.found(); }
    dtPolyRef ref() const { return best_.ref; }
    float distance() const { return best_.distance(); }
    Vector3 point() const { return best_.at(); }
    int area() const { return best_.area; }
    const NearestFound& best() const { return best_; }
    // The nearest candidate `allowed` lets through.
    const NearestFound& allowedBest() const { return allowedBest_; }

private:
    struct Candidate {
        float groundSqr;
        dtPolyRef ref;
        const dtPoly* poly;
        bool allowed;
    };
    static constexpr std::size_t kInline = 64;  // a search near a point meets fewer

    const Candidate& At(std::size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }

    // Measures candidate `i` unless it is sure to lose against what it could replace.
    void MeasureOne(std::size_t i) {
        // Strictly farther than the best it could replace, with room for rounding.
        constexpr float kSure = 1.0f + 1e-5f;
        const Candidate& candidate = At(i);
        // The allowed best is never nearer than the best of all.
        const float toBeat = candidate.allowed ? allowedBest_.distanceSqr : best_.distanceSqr;
        if (candidate.groundSqr > toBeat * kSure) return;
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(candidate.ref, center_, closest, nullptr))) return;
        const float dx = closest[0] - center_[0], dy = closest[1] - center_[1], dz = closest[2] - center_[2];
        const float distanceSqr = dx * dx + dy * dy + dz * dz;
        best_.Offer(candidate.ref, i, *candidate.poly, closest, distanceSqr);
        if (candidate.allowed) allowedBest_.Offer(candidate.ref, i, *candidate.poly, closest, distanceSqr);
    }

    const dtNavMeshQuery* query_;
    const float* center_;
    const dtQueryFilter* allowed_;
    std::array<Candidate, kInline> inline_;
    std::vector<Candidate> overflow_;
    std::size_t count_ = 0;
    NearestFound best_;
    NearestFound allowedBest_;
};

// The polygons a box search meets, handed on as candidates.
class CandidateCollector final : public dtPolyQuery {
public:
    explicit CandidateCollector(NearestAmong& nearest) : nearest_(&nearest) {}
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) nearest_->Add(*tile, *polys[i], refs[i]);
    }

private:
    NearestAmong* nearest_;
};

// The search box is clipped to the mesh's bounds, so that a huge distance costs no more than
// one that covers the whole mesh.
void SearchBox(const NavMesh::Impl& mesh, const float* center, float maxDistance, const dtQueryFilter& filter,
               NearestAmong& nearest) {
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
    CandidateCollector collector(nearest);
    mesh.query->queryPolygons(middle, extents, &filter, &collector);
    nearest.Measure();
}

// Most points asked about lie on the mesh or just above it, and a small box around them finds
// their nearest polygon at once. What it finds within its own reach is also the answer of the
// full box (every polygon as near lies in the small box too, met in the same order), so the
// full box is searched only when the small one finds nothing that near.
void SearchNear(const NavMesh::Impl& mesh, const float* center, float maxDistance, const dtQueryFilter& filter,
                NearestAmong& nearest) {
    constexpr float kFirstReach = 0.3f;
    if (maxDistance > kFirstReach) {
        SearchBox(mesh, center, kFirstReach, filter, nearest);
        if (nearest.SettledWithin(kFirstReach)) return;
        nearest.Reset();
    }
    SearchBox(mesh, center, maxDistance, filter, nearest);
}

NearestAmong Nearest(const NavMesh::Impl& mesh, const float* center, float maxDistance, const dtQueryFilter& filter) {
    NearestAmong nearest(*mesh.query, center);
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
    NearestAmong nearest(*mesh.query, center, &allowed);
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
    const dtNavMesh& mesh = *query.getAttachedNavMesh();
    NearestAmong reachable(query, target);
    std::vector<const dtNode*> nodes;  // in the order they were added
    for (int i = 1; i <= pool.getNodeCount(); ++i) {
        const dtNode* node = pool.getNodeAtIdx(static_cast<unsigned>(i));
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh.getTileAndPolyByRef(node->id, &tile, &poly))) continue;
        reachable.Add(*tile, *poly, node->id);
        nodes.push_back(node);
    }
    reachable.Measure();
    const dtNode* best = nullptr;
    if (reachable.found()) {
        best = nodes[static_cast<std::size_t>(reachable.best().order)];
        std::copy(reachable.best().point, reachable.best().point + 3, nearest);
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
    const NearestAmong nearest =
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
