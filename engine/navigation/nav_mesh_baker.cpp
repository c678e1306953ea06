// Baking: Recast voxelises the input tile by tile, and the tiles become one Detour mesh. Tiles
// are independent, so they bake on several threads at once; each keeps its log lines until all
// are done, and the lines and the tiles then go out in tile order, exactly as one thread would
// give them.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include "engine/kernel/log.h"
#include "engine/navigation/detail/baked_nav_mesh.h"
#include "engine/navigation/detail/log_format.h"
#include "engine/navigation/detail/nav_mesh_impl.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
namespace {

using namespace navigation_detail;

constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;          // metres; longer contour edges are split
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr int kMergeRegionCells = 400;           // regions smaller than this merge with neighbours
constexpr int kMinTileCells = 16;
constexpr int kMaxSpanHeightCells = 8000;        // Recast stores span heights in 13 bits
// Detour also keeps a salt in each reference and refuses to initialise with fewer than 10 bits for
// it, so 32 - 10 = 22 are left for the tile index and the polygon index to share.
constexpr int kMaxReferenceBits = 22;            // tile and polygon bits of a 32-bit Detour reference
constexpr int kQueryNodes = 8192;

// Recast's messages for one tile, and our own, kept to become log lines once every tile is done.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) {}

    // Called by the thread that bakes the tile. The lines belong to that one tile, so no lock is
    // needed.
    void Add(LogLevel level, std::string text) { lines_.emplace_back(level, std::move(text)); }
    void Flush() const {
        for (const auto& [level, text] : lines_) log::Write(level, text);
    }

protected:
    // Recast calls this while a tile bakes. Errors are kept as warnings too, because a failure
    // also makes BuildTile return false and BakeNavMeshData then logs an error for the tile.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_PROGRESS) return;
        Add(LogLevel::Warning,
            "Navigation bake: " + std::string(message, static_cast<std::size_t>(std::max(length, 0))));
    }

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Passes a usable value through, or logs it and returns the fallback. NaN already fails the
// caller's range test, since comparisons with it are false; isfinite is there for infinity, which
// would pass a test such as >= 0.
float Checked(float value, float fallback, bool inRange, const char* name) {
    if (inRange && std::isfinite(value)) return value;
    log::Warning(std::string("Navigation bake: ") + name + " " + FormatNumber(value) + " is out of range, using " +
                 FormatNumber(fallback));
    return fallback;
}

NavMeshBakeSettings Sanitized(const NavMeshBakeSettings& s) {
    const NavMeshBakeSettings d;
    NavMeshBakeSettings r;
    r.agentRadius = Checked(s.agentRadius, d.agentRadius, s.agentRadius >= 0.0f, "agentRadius");
    r.agentHeight = Checked(s.agentHeight, d.agentHeight, s.agentHeight > 0.0f, "agentHeight");
    r.maxClimb = Checked(s.maxClimb, d.maxClimb, s.maxClimb >= 0.0f, "maxClimb");
    r.maxSlope = Checked(s.maxSlope, d.maxSlope, s.maxSlope >= 0.0f && s.maxSlope < 90.0f, "maxSlope");
    r.cellSize = Checked(s.cellSize, d.cellSize, s.cellSize > 0.0f, "cellSize");
    r.cellHeight = Checked(s.cellHeight, d.cellHeight, s.cellHeight > 0.0f, "cellHeight");
    // Needs r.cellSize settled first, because a tile must span at least 16 cells. The fallback
    // keeps to the same minimum: with 2 m cells it is max(24, 32) = 32 m, where the plain default
    // of 24 m would itself be out of range.
    r.tileSize = Checked(s.tileSize, std::max(d.tileSize, r.cellSize * kMinTileCells),
                         s.tileSize >= r.cellSize * kMinTileCells, "tileSize");
    r.minRegionArea = Checked(s.minRegionArea, d.minRegionArea, s.minRegionArea >= 0.0f, "minRegionArea");
    return r;
}

// Cell counts from lengths; the small bias keeps 0.4 / 0.05 at 8 cells, not 7.
int CellsFloor(float length, float cell) { return static_cast<int>(std::floor(length / cell + 1e-4f)); }
// Rounds up, with the bias taken off instead of added: a 0.28 / 0.14 that rounding leaves a hair
// above 2 stays 2 cells, while a true 2.1 still gives 3.
int CellsCeil(float length, float cell) { return static_cast<int>(std::ceil(length / cell - 1e-4f)); }

// Parallel arrays: triangle t has its corners at 9t, its footprint at 4t and its area at t. An
// accepted triangle must add to all three, as BuildTile reads them with one index. The bounds mean
// nothing while count() is zero.
struct TriangleSoup {
    std::vector<float> corners;  // nine floats per triangle
    std::vector<unsigned char> areas;
    std::vector<float> footprints;  // min x, max x, min z, max z per triangle
    Vector3 boundsMin, boundsMax;
    int count() const { return static_cast<int>(areas.size()); }
};

// Walkable triangles start in the walkable area; steeper ones only block.
TriangleSoup GatherTriangles(const std::vector<Vector3>& points, float maxSlope) {
    TriangleSoup soup;
    if (points.size() % 3 != 0)
        log::Warning("Navigation bake: " + std::to_string(points.size()) +
                     " triangle corners is not a multiple of three; the last ones are ignored");
    // The y part of a unit normal is the cosine of the slope, so a 45 degree limit asks for about
    // 0.7071. The small allowance keeps a surface exactly on the limit walkable despite rounding.
    const float minUp = std::cos(maxSlope * 3.14159265f / 180.0f) - 1e-5f;
    std::size_t skipped = 0;
    bool first = true;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        const Vector3 a = points[i], b = points[i + 1], c = points[i + 2];
        if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) {
            // Skipped before anything is stored, because one NaN or infinite corner would spoil
            // the bounds and with them the tile grid.
            ++skipped;
            continue;
        }
        const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        // abs makes a downward-facing triangle count like an upward one. A zero normal makes the
        // triangle blocking; it is still rasterised.
        const bool walkable = normal != Vector3::Zero() && std::abs(normal.y) >= minUp;
        soup.areas.push_back(walkable ? RecastAreaOf(kNavAreaWalkable) : RC_NULL_AREA);
        for (const Vector3& p : {a, b, c}) soup.corners.insert(soup.corners.end(), {p.x, p.y, p.z});
        soup.footprints.insert(soup.footprints.end(), {std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}),
                                                       std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z})});
        for (const Vector3& p : {a, b, c}) {
            if (first) soup.boundsMin = soup.boundsMax = p;
            first = false;
            soup.boundsMin = {std::min(soup.boundsMin.x, p.x), std::min(soup.boundsMin.y, p.y),
                              std::min(soup.boundsMin.z, p.z)};
            soup.boundsMax = {std::max(soup.boundsMax.x, p.x), std::max(soup.boundsMax.y, p.y),
                              std::max(soup.boundsMax.z, p.z)};
        }
    }
    if (skipped > 0)
        log::Warning("Navigation bake: " + std::to_string(skipped) + " triangles with non-finite corners are ignored");
    return soup;
}

struct CheckedVolume {
    Vector3 center, half;
    Quaternion inverseRotation;
    unsigned char recastArea;
    bool removes;
};

// Drops unusable volumes with a warning and keeps the others in input order, which later decides
// overlaps. The number in a message is the index in the input, not in the returned list.
std::vector<CheckedVolume> CheckVolumes(const std::vector<NavMeshAreaVolume>& volumes) {
    std::vector<CheckedVolume> checked;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const NavMeshAreaVolume& v = volumes[i];
        const std::string which = "Navigation bake: area volume " + std::to_string(i);
        if (!IsValidNavArea(v.area)) {
            log::Warning(which + " has area " + std::to_string(v.area) + ", outside 0.." +
                         std::to_string(kNavAreaCount - 1) + "; it is ignored");
            continue;
        }
        if (!IsFinite(v.center) || !IsFinite(v.size) || v.size.x <= 0.0f || v.size.y <= 0.0f || v.size.z <= 0.0f) {
            log::Warning(which + " has centre " + FormatPoint(v.center) + " and size " + FormatPoint(v.size) +
                         "; it is ignored");
            continue;
        }
        Quaternion rotation = v.rotation.Normalized();
        // A unit quaternion has a dot product of 1 with itself, so a result below 0.5 could not be
        // normalised and the box is taken as unrotated.
        if (Quaternion::Dot(rotation, rotation) < 0.5f) rotation = Quaternion::Identity();
        checked.push_back({v.center, v.size * 0.5f, rotation.Inverse(), RecastAreaOf(v.area),
                           v.area == kNavAreaNotWalkable});
    }
    return checked;
}

// Gives the spans whose floor lies inside the box the volume's area; removed spans stay removed.
void MarkVolume(const CheckedVolume& volume, rcCompactHeightfield& chf) {
    const float cs = chf.cs, ch = chf.ch;
    // Finds the upright box around the eight rotated corners, so that only columns near the volume
    // are visited. For a box 2 m square turned 45 degrees about y, it is about 2.83 m wide in x
    // and z; the exact test follows for each span.
    Vector3 lo = volume.center, hi = volume.center;
    const Quaternion rotation = volume.inverseRotation.Inverse();
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f}) {
                const Vector3 p = volume.center + rotation * Vector3::Scale({sx, sy, sz}, volume.half);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
    // Clamping to this tile's grid also handles a volume that lies wholly outside: x0 = 120
    // against x1 = 99 in a grid 100 wide leaves the loops nothing to do.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - chf.bmin[0]) / cs)));
    const int x1 = std::min(chf.width - 1, static_cast<int>(std::floor((hi.x - chf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - chf.bmin[2]) / cs)));
    const int z1 = std::min(chf.height - 1, static_cast<int>(std::floor((hi.z - chf.bmin[2]) / cs)));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const rcCompactCell& cell = chf.cells[x + z * chf.width];
            const auto first = static_cast<unsigned>(cell.index);
            const auto end = first + static_cast<unsigned>(cell.count);
            for (unsigned i = first; i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) continue;
                // A span is judged by one point, the centre of its cell at floor height, so a thin
                // box between cell centres can miss it. The box must also contain the floor
                // itself: one hovering above it changes nothing.
                const Vector3 floor{chf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                                    chf.bmin[1] + static_cast<float>(chf.spans[i].y) * ch,
                                    chf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
                const Vector3 local = volume.inverseRotation * (floor - volume.center);
                if (std::abs(local.x) <= volume.half.x && std::abs(local.y) <= volume.half.y &&
                    std::abs(local.z) <= volume.half.z)
                    chf.areas[i] = volume.recastArea;
            }
        }
    }
}

// Read-only input shared by the baking threads. It holds references, so the settings, soup and
// volumes must outlive BuildTiles. cellHeight is separate because it may have been raised above
// the value in settings.
struct BakeJob {
    const NavMeshBakeSettings& settings;
    const TriangleSoup& soup;
    const std::vector<CheckedVolume>& volumes;
    float cellHeight;
    int tileCells;
};

// built and data together tell three outcomes apart: not built is a failure, built without data is
// an empty tile, and built with data is a tile for the mesh.
struct TileData {
    DetourDataPtr data;
    int size = 0;
    int polygons = 0;
    int x = 0, z = 0;
    bool built = false;
    RecastLog log;
};

// Turns metres into cells for one tile. Height and radius round up and climb rounds down, so apart
// from the tiny bias the voxel agent is no smaller than requested and climbs no higher. The
// defaults give a height of 40 cells, a climb of 8 and a radius of 2.
rcConfig TileConfig(const BakeJob& job, int tx, int tz) {
    const NavMeshBakeSettings& s = job.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = job.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = std::max(3, CellsCeil(s.agentHeight, cfg.ch));
    cfg.walkableClimb = CellsFloor(s.maxClimb, cfg.ch);
    cfg.walkableRadius = CellsCeil(s.agentRadius, cfg.cs);
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // An area becomes a number of cells: 2 / (0.14 * 0.14) gives 102.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = job.tileCells;
    // The rim lets erosion and region building see what lies beyond the tile's edge, so that
    // neighbouring tiles fit together there. At the defaults it is 5 cells, and a 171-cell tile is
    // voxelised as 181 by 181.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const float tileLength = static_cast<float>(job.tileCells) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Tiles are laid out from the lowest corner of the input. With tiles of 23.94 m and a rim of
    // 0.7 m, tile 1 starts 23.24 m past that corner. The y range is the same in all tiles, so
    // their height steps line up.
    cfg.bmin[0] = job.soup.boundsMin.x + static_cast<float>(tx) * tileLength - border;
    cfg.bmin[1] = job.soup.boundsMin.y;
    cfg.bmin[2] = job.soup.boundsMin.z + static_cast<float>(tz) * tileLength - border;
    cfg.bmax[0] = job.soup.boundsMin.x + static_cast<float>(tx + 1) * tileLength + border;
    cfg.bmax[1] = job.soup.boundsMax.y;
    cfg.bmax[2] = job.soup.boundsMin.z + static_cast<float>(tz + 1) * tileLength + border;
    return cfg;
}

// One tile, or empty data when nothing walkable falls in it. Returns false on a Recast failure.
bool BuildTile(const BakeJob& job, int tx, int tz, TileData& tile) {
    const rcConfig cfg = TileConfig(job, tx, tz);
    rcContext* ctx = &tile.log;
    tile.x = tx;
    tile.z = tz;

    std::vector<float> corners;
    std::vector<unsigned char> areas;
    for (int t = 0; t < job.soup.count(); ++t) {
        const float* f = &job.soup.footprints[static_cast<std::size_t>(t) * 4];
        // Compares the triangle's ground rectangle with the tile including its rim, and touching
        // counts as overlap. A triangle near an edge therefore goes into several tiles.
        if (f[1] < cfg.bmin[0] || f[0] > cfg.bmax[0] || f[3] < cfg.bmin[2] || f[2] > cfg.bmax[2]) continue;
        const auto first = job.soup.corners.begin() + static_cast<std::ptrdiff_t>(t) * 9;
        corners.insert(corners.end(), first, first + 9);
        areas.push_back(job.soup.areas[static_cast<std::size_t>(t)]);
    }
    if (areas.empty()) return true;

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(ctx, corners.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
        return false;
    // The order matters: this filter makes low obstacles walkable again, so running it after the
    // ledge filter would undo part of that one's work.
    rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *solid);

    CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    solid.reset();
    // Removing volumes act before erosion so that agents keep their radius away from them.
    for (const CheckedVolume& volume : job.volumes)
        if (volume.removes) MarkVolume(volume, *chf);
    if (!rcErodeWalkableArea(ctx, cfg.walkableRadius, *chf)) return false;
    // The other volumes are applied in input order to what erosion left. MarkVolume passes over
    // removed spans, so a removing volume beats an overlapping one wherever it stands in the list.
    for (const CheckedVolume& volume : job.volumes)
        if (!volume.removes) MarkVolume(volume, *chf);

    if (!rcBuildDistanceField(ctx, *chf)) return false;
    // Regions grow from the distance field, which must therefore be built first. borderSize marks
    // the rim as border, so it yields no polygons and neighbouring tiles do not overlap.
    if (!rcBuildRegions(ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    ContourSetPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    // Triangles can be present and still leave no region, for instance when erosion or the
    // smallest-region limit takes everything. That is an empty tile, not a failure.
    if (contours->nconts == 0) return true;
    PolyMeshPtr polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
    PolyMeshDetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return false;
    if (polys->npolys == 0) return true;
    // Detour numbers a tile's vertices with 16 bits and would refuse this many. Testing here gives
    // a message that names the tile and the remedy.
    if (polys->nverts >= 0xffff) {
        tile.log.Add(LogLevel::Error, "Navigation bake: tile " + std::to_string(tx) + "," + std::to_string(tz) +
                                          " has too many vertices; use a smaller tileSize");
        return false;
    }
    // Recast leaves the flags at zero, and a standard Detour filter passes a polygon only if they
    // share a flag, so without this step queries would find nothing.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = PolyFlagsOf(polys->areas[i]);

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in metres, unlike the cell counts given to Recast.
    params.walkableHeight = job.settings.agentHeight;
    params.walkableRadius = job.settings.agentRadius;
    params.walkableClimb = job.settings.maxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The bounds come from the polygon mesh because contour building has already taken the rim off
    // them. Those in cfg would shift the tile by 0.7 m at the defaults.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    tile.data.reset(data);
    tile.size = size;
    tile.polygons = polys->npolys;
    return true;
}

// Every tile of the grid, in row order, baked on up to `threads` threads.
std::vector<TileData> BuildTiles(const BakeJob& job, int tilesX, int tilesZ) {
    // Sized in full before the threads start: they write to separate elements, which must not move
    // meanwhile.
    std::vector<TileData> tiles(static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < tiles.size(); i = next++) {
            const int tx = static_cast<int>(i % static_cast<std::size_t>(tilesX));
            const int tz = static_cast<int>(i / static_cast<std::size_t>(tilesX));
            tiles[i].built = BuildTile(job, tx, tz, tiles[i]);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, so this is one less than the thread count, which is at most 8.
    // On 16 cores with 3 tiles it is min(7, 2) = 2. The grid has at least one tile, so the
    // subtraction cannot wrap.
    const std::size_t helpers = std::min<std::size_t>(std::min(cores, 8u) - 1, tiles.size() - 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // The threads use tiles, next and job by reference, so they must end before this function
    // returns.
    for (std::thread& thread : threads) thread.join();
    return tiles;
}

// The fewest bits that can number count items: 1 gives 0, 5 and 8 give 3, and 9 gives 4.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

namespace navigation_detail {

// Runs the bake as far as plain tile bytes, which can be cached or given to AssembleNavMesh.
// Returns nothing, after logging an error, when there are no triangles, a tile fails, nothing is
// walkable or the reference bits do not suffice.
std::optional<BakedNavMesh> BakeNavMeshData(const NavMeshBuildInput& input, const NavMeshBakeSettings& requested) {
    const NavMeshBakeSettings settings = Sanitized(requested);
    const TriangleSoup soup = GatherTriangles(input.triangles, settings.maxSlope);
    if (soup.count() == 0) {
        log::Error("Navigation bake: there are no triangles to bake");
        return std::nullopt;
    }
    const std::vector<CheckedVolume> volumes = CheckVolumes(input.areaVolumes);

    float cellHeight = settings.cellHeight;
    // The agent's height is added as headroom above the highest point. An input 500 m tall gives
    // 502 / 0.05 = 10040 cells, over the limit, so cellHeight becomes 502 / 8000 = 0.06275.
    const float heightRange = soup.boundsMax.y - soup.boundsMin.y + settings.agentHeight;
    if (heightRange / cellHeight > static_cast<float>(kMaxSpanHeightCells)) {
        cellHeight = heightRange / static_cast<float>(kMaxSpanHeightCells);
        log::Warning("Navigation bake: the input is " + FormatNumber(heightRange) + " m tall, too tall for cellHeight " +
                     FormatNumber(settings.cellHeight) + "; using " + FormatNumber(cellHeight));
    }
    // Tiles are a whole number of cells, so that their edges fall on cell borders. 24 / 0.14
    // rounds to 171, which makes the real tile length 23.94 m; the grid must use that and not
    // settings.tileSize.
    const int tileCells = std::max(kMinTileCells, static_cast<int>(std::lround(settings.tileSize / settings.cellSize)));
    const float tileLength = static_cast<float>(tileCells) * settings.cellSize;
    const int tilesX = std::max(1, static_cast<int>(std::ceil((soup.boundsMax.x - soup.boundsMin.x) / tileLength)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((soup.boundsMax.z - soup.boundsMin.z) / tileLength)));
    const int tileBits = BitsFor(tilesX * tilesZ);
    // At least 8 bits must stay free for polygons, so up to 2^14 = 16384 tiles pass. Testing
    // before the bake saves the time of baking a grid that could not be used.
    if (tileBits > kMaxReferenceBits - 8) {
        log::Error("Navigation bake: " + std::to_string(tilesX * tilesZ) + " tiles are too many; use a larger tileSize");
        return std::nullopt;
    }

    const BakeJob job{settings, soup, volumes, cellHeight, tileCells};
    std::vector<TileData> tiles;
    int maxPolygons = 1;
    int polygons = 0;
    // Messages are flushed before the result is looked at, so Recast's own lines come ahead of the
    // error they explain. After the first failed tile the lines of later ones are not written.
    for (TileData& tile : BuildTiles(job, tilesX, tilesZ)) {
        tile.log.Flush();
        if (!tile.built) {
            log::Error("Navigation bake: tile " + std::to_string(tile.x) + "," + std::to_string(tile.z) + " failed");
            return std::nullopt;
        }
        if (!tile.data) continue;
        maxPolygons = std::max(maxPolygons, tile.polygons);
        polygons += tile.polygons;
        tiles.push_back(std::move(tile));
    }
    if (tiles.empty()) {
        log::Error("Navigation bake: nothing in the input is walkable for an agent of radius " +
                   FormatNumber(settings.agentRadius) + " and height " + FormatNumber(settings.agentHeight));
        return std::nullopt;
    }
    // The largest tile is known now, so both parts can be checked together. A grid of 36 tiles
    // takes 6 bits and leaves 16, room for 65536 polygons in one tile.
    if (tileBits + BitsFor(maxPolygons) > kMaxReferenceBits) {
        log::Error("Navigation bake: tiles of " + std::to_string(maxPolygons) +
                   " polygons are too many for this map; use a smaller tileSize");
        return std::nullopt;
    }

    BakedNavMesh baked;
    baked.origin = soup.boundsMin;
    baked.tileLength = tileLength;
    // Sized for the whole grid, empty tiles included, and rounded up to the power of two that the
    // bits stand for: 36 tiles give 64.
    baked.maxTiles = 1 << tileBits;
    baked.maxPolygons = 1 << BitsFor(maxPolygons);
    baked.settings = settings;
    baked.settings.cellHeight = cellHeight;
    baked.stats = {static_cast<int>(tiles.size()), polygons, soup.boundsMin, soup.boundsMax};
    baked.tiles.reserve(tiles.size());
    for (const TileData& tile : tiles) {
        const unsigned char* data = tile.data.get();
        baked.tiles.push_back({tile.x, tile.z, std::vector<unsigned char>(data, data + tile.size)});
    }
    return baked;
}

// Builds the live mesh and its query from a bake, whether fresh or read from a cache. Returns
// null, with an error logged, as soon as one Detour step fails.
std::unique_ptr<NavMesh> AssembleNavMesh(const BakedNavMesh& baked) {
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    params.orig[0] = baked.origin.x;
    params.orig[1] = baked.origin.y;
    params.orig[2] = baked.origin.z;
    params.tileWidth = baked.tileLength;
    params.tileHeight = baked.tileLength;
    params.maxTiles = baked.maxTiles;
    params.maxPolys = baked.maxPolygons;
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
        log::Error("Navigation bake: the Detour mesh could not be made");
        return nullptr;
    }
    for (const BakedTile& tile : baked.tiles) {
        const int size = static_cast<int>(tile.bytes.size());
        // DT_TILE_FREE_DATA makes Detour free the buffer itself, so the bytes are copied into
        // memory from dtAlloc; the vector's own memory could not be handed over.
        DetourDataPtr data(static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM)));
        if (data) std::memcpy(data.get(), tile.bytes.data(), tile.bytes.size());
        // Detour does not take over a tile it refuses, so data keeps the buffer until addTile has
        // succeeded and frees it on the return below.
        if (!data || dtStatusFailed(impl->mesh->addTile(data.get(), size, DT_TILE_FREE_DATA, 0, nullptr))) {
            log::Error("Navigation bake: tile " + std::to_string(tile.x) + "," + std::to_string(tile.z) +
                       " could not be added");
            return nullptr;
        }
        static_cast<void>(data.release());  // the Detour mesh owns it now
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes))) {
        log::Error("Navigation bake: the Detour query could not be made");
        return nullptr;
    }
    impl->settings = baked.settings;
    impl->stats = baked.stats;
    return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace navigation_detail

// Bakes without a cache. The two steps log their own errors, so null is passed on without another
// message.
std::unique_ptr<NavMesh> NavMesh::Bake(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings) {
    const std::optional<BakedNavMesh> baked = BakeNavMeshData(input, settings);
    return baked ? AssembleNavMesh(*baked) : nullptr;
}

}  // namespace engine
