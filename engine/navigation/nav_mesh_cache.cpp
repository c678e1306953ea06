/*
 * Keeps a baked mesh on disk so that a later run with the same input can skip the bake. The key is
 * a hash of the triangles, volumes and requested settings, stored in the file's header. A load
 * decodes the file and passes it to the same assembly step that a fresh bake uses; a failure on
 * the way yields a reason for the log and leads to a new bake, which is then written to the same
 * path. The payload has no field names, so encoding and decoding must handle the same fields in
 * the same order.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/kernel/log.h"
#include "engine/navigation/detail/baked_nav_mesh.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

using navigation_detail::BakedNavMesh;
using navigation_detail::BakedTile;

// File layout (host byte order; the magic's bytes show when it was written on another order):
//   magic (8 bytes), input hash (u64), payload checksum (u64), payload size (u64), payload.
// Bump the magic's last digits whenever the layout or the bake itself changes.
constexpr std::string_view kMagic = "SNNAVM02";
// The magic and three 64-bit numbers, 8 + 24 = 32 bytes. The magic must stay 8 characters long for
// this to hold.
constexpr std::size_t kHeaderBytes = 8 + 3 * sizeof(std::uint64_t);
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// 64-bit FNV-1a: each byte is mixed in before the multiplication. The hash is updated in place, so
// successive calls continue one running hash.
void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
}

// Hashes the value's bytes as they lie in memory, so it suits plain numbers; padding inside a
// struct would make equal values hash differently. For the same reason 0.0 and -0.0 count as
// different.
template <typename T>
void HashValue(std::uint64_t& hash, const T& value) {
    HashBytes(hash, &value, sizeof value);
}

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = kFnvOffset;
    HashBytes(hash, bytes.data(), bytes.size());
    return hash;
}

// --- writing ---

class Writer {
public:
    template <typename T>
    void Put(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutVector(Vector3 v) {
        Put(v.x);
        Put(v.y);
        Put(v.z);
    }
    // The length goes first, because GetBytes has no other way to know where the tile's bytes end.
    void PutBytes(const std::vector<unsigned char>& data) {
        Put(static_cast<std::uint64_t>(data.size()));
        bytes_.append(reinterpret_cast<const char*>(data.data()), data.size());
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

void PutSettings(Writer& out, const NavMeshBakeSettings& s) {
    for (const float value : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight,
                              s.tileSize, s.minRegionArea})
        out.Put(value);
}

// The payload is finished before the file is started, since the header in front of it needs its
// size and checksum. Integers are written at fixed widths so that the layout does not depend on
// the size of int or size_t.
std::string Encode(const BakedNavMesh& baked, std::uint64_t inputHash) {
    Writer payload;
    payload.PutVector(baked.origin);
    payload.Put(baked.tileLength);
    payload.Put(static_cast<std::int32_t>(baked.maxTiles));
    payload.Put(static_cast<std::int32_t>(baked.maxPolygons));
    PutSettings(payload, baked.settings);
    payload.Put(static_cast<std::int32_t>(baked.stats.tiles));
    payload.Put(static_cast<std::int32_t>(baked.stats.polygons));
    payload.PutVector(baked.stats.boundsMin);
    payload.PutVector(baked.stats.boundsMax);
    payload.Put(static_cast<std::uint64_t>(baked.tiles.size()));
    for (const BakedTile& tile : baked.tiles) {
        payload.Put(static_cast<std::int32_t>(tile.x));
        payload.Put(static_cast<std::int32_t>(tile.z));
        payload.PutBytes(tile.bytes);
    }
    Writer file;
    file.bytes().append(kMagic);
    file.Put(inputHash);
    file.Put(Checksum(payload.bytes()));
    file.Put(static_cast<std::uint64_t>(payload.bytes().size()));
    file.bytes() += payload.bytes();
    // bytes() returns a reference, so without the move the whole file would be copied here.
    return std::move(file.bytes());
}

// --- reading: every read is bounded; the first failure stops the rest ---

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <typename T>
    bool Get(T& value) {
        // at_ stays within the size, so the subtraction cannot wrap. A failed read leaves both the
        // position and the value as they were.
        if (bytes_.size() - at_ < sizeof value) return false;
        // Copied rather than read through a pointer, because a value in the file may lie at an
        // address its type is not aligned for.
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool GetVector(Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    bool GetBytes(std::vector<unsigned char>& data) {
        std::uint64_t size = 0;
        // The length is compared with what is left before memory is taken for it, so a damaged
        // length cannot ask for a huge allocation.
        if (!Get(size) || size > bytes_.size() - at_) return false;
        const auto* first = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
        data.assign(first, first + size);
        at_ += static_cast<std::size_t>(size);
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool GetInt(Reader& in, int& value) {
    std::int32_t raw = 0;
    if (!in.Get(raw)) return false;
    value = raw;
    return true;
}

bool GetSettings(Reader& in, NavMeshBakeSettings& s) {
    for (float* value : {&s.agentRadius, &s.agentHeight, &s.maxClimb, &s.maxSlope, &s.cellSize, &s.cellHeight,
                         &s.tileSize, &s.minRegionArea})
        if (!in.Get(*value)) return false;
    return true;
}

// Detour reads a tile's parts at offsets it computes from the counts in the tile's header, so
// the counts must add up to exactly the tile's size before Detour may see it.
bool IsWholeDetourTile(const BakedTile& tile, int maxPolygons) {
    // The header is copied out for alignment, once the tile is known to be long enough to hold
    // one.
    dtMeshHeader header;
    if (tile.bytes.size() < sizeof header) return false;
    std::memcpy(&header, tile.bytes.data(), sizeof header);
    // The position in the header must agree with the one stored beside the tile, as Detour places
    // the tile by its header.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.x != tile.x ||
        header.y != tile.z || header.layer != 0)
        return false;
    const int counts[] = {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount, header.offMeshConCount};
    // Bounding the counts keeps size times count within an int in part below: 32-byte items at
    // this limit take 536870912 bytes.
    constexpr long long kMaxCount = 1 << 24;
    for (const int count : counts)
        if (count < 0 || count > kMaxCount) return false;
    // A tile with more polygons than the mesh was sized for would not fit the polygon bits of a
    // reference.
    if (header.polyCount > maxPolygons) return false;
    // Size of one array in the tile, rounded up to a multiple of 4 as Detour lays it out: 10 bytes
    // would take 12.
    const auto part = [](std::size_t item, int count) {
        return static_cast<long long>(dtAlign4(static_cast<int>(item) * count));
    };
    const long long expected = part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, header.vertCount) +
                               part(sizeof(dtPoly), header.polyCount) + part(sizeof(dtLink), header.maxLinkCount) +
                               part(sizeof(dtPolyDetail), header.detailMeshCount) +
                               part(sizeof(float) * 3, header.detailVertCount) + part(4, header.detailTriCount) +
                               part(sizeof(dtBVNode), header.bvNodeCount) +
                               part(sizeof(dtOffMeshConnection), header.offMeshConCount);
    return expected == static_cast<long long>(tile.bytes.size());
}

// The cached bake, or nothing with `*why` saying what was wrong with the file.
std::optional<BakedNavMesh> Decode(std::string_view file, std::uint64_t inputHash, std::string* why) {
    const auto fail = [why](const char* reason) {
        *why = reason;
        return std::nullopt;
    };
    // Must come first, because substr throws when it starts past the end of the file.
    if (file.size() < kHeaderBytes) return fail("cut short");
    if (file.substr(0, kMagic.size()) != kMagic) return fail("not a navigation mesh cache of this version");
    // This view holds exactly the 24 bytes that the three reads below take, so their results need
    // no check.
    Reader header(file.substr(kMagic.size(), kHeaderBytes - kMagic.size()));
    std::uint64_t hash = 0, checksum = 0, size = 0;
    header.Get(hash);
    header.Get(checksum);
    header.Get(size);
    // Compared before the checksum, so a file from other input is reported as such without reading
    // through its payload.
    if (hash != inputHash) return fail("made from other geometry or settings");
    const std::string_view payload = file.substr(kHeaderBytes);
    if (size != payload.size()) return fail("cut short or overlong");
    if (checksum != Checksum(payload)) return fail("damaged (its checksum does not match)");

    Reader in(payload);
    BakedNavMesh baked;
    std::uint64_t tileCount = 0;
    if (!in.GetVector(baked.origin) || !in.Get(baked.tileLength) || !GetInt(in, baked.maxTiles) ||
        !GetInt(in, baked.maxPolygons) || !GetSettings(in, baked.settings) || !GetInt(in, baked.stats.tiles) ||
        !GetInt(in, baked.stats.polygons) || !in.GetVector(baked.stats.boundsMin) ||
        !in.GetVector(baked.stats.boundsMax) || !in.Get(tileCount))
        return fail("cut short");
    // A matching checksum does not show that the values make sense together. A negative
    // stats.tiles becomes a huge unsigned number and fails the comparison, and the negated test on
    // tileLength also rejects NaN.
    if (baked.maxTiles <= 0 || baked.maxPolygons <= 0 || tileCount > static_cast<std::uint64_t>(baked.maxTiles) ||
        static_cast<std::uint64_t>(baked.stats.tiles) != tileCount || !(baked.tileLength > 0.0f))
        return fail("inconsistent");
    baked.tiles.resize(static_cast<std::size_t>(tileCount));
    for (BakedTile& tile : baked.tiles) {
        if (!GetInt(in, tile.x) || !GetInt(in, tile.z) || !in.GetBytes(tile.bytes)) return fail("cut short");
        if (!IsWholeDetourTile(tile, baked.maxPolygons)) return fail("holding a malformed tile");
    }
    if (!in.AtEnd()) return fail("overlong");
    return baked;
}

}  // namespace

// Covers the settings as requested, before the baker corrects them. Starting with the magic means
// that a bump of it changes the hash as well.
std::uint64_t NavMeshInputHash(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings) {
    std::uint64_t hash = kFnvOffset;
    HashBytes(hash, kMagic.data(), kMagic.size());
    // Hashing the counts marks where the triangles end and the volumes begin, so the same numbers
    // divided differently do not give the same byte sequence.
    HashValue(hash, static_cast<std::uint64_t>(input.triangles.size()));
    for (const Vector3& p : input.triangles) {
        HashValue(hash, p.x);
        HashValue(hash, p.y);
        HashValue(hash, p.z);
    }
    HashValue(hash, static_cast<std::uint64_t>(input.areaVolumes.size()));
    for (const NavMeshAreaVolume& v : input.areaVolumes) {
        for (const float value : {v.center.x, v.center.y, v.center.z, v.size.x, v.size.y, v.size.z, v.rotation.x,
                                  v.rotation.y, v.rotation.z, v.rotation.w})
            HashValue(hash, value);
        HashValue(hash, static_cast<std::int32_t>(v.area));
    }
    for (const float value : {settings.agentRadius, settings.agentHeight, settings.maxClimb, settings.maxSlope,
                              settings.cellSize, settings.cellHeight, settings.tileSize, settings.minRegionArea})
        HashValue(hash, value);
    return hash;
}

std::unique_ptr<NavMesh> BakeNavMeshCached(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings,
                                           const std::filesystem::path& cacheFile) {
    const std::uint64_t inputHash = NavMeshInputHash(input, settings);
    // With an error code, exists returns false instead of throwing. A path that cannot be examined
    // is then treated like a missing file, and the bake goes ahead without a warning.
    std::error_code missing;
    if (std::filesystem::exists(cacheFile, missing)) {
        std::string why;
        const std::optional<std::string> file = ReadWholeFile(cacheFile, &why, kMaxFileBytes);
        std::optional<BakedNavMesh> cached;
        if (file)
            cached = Decode(*file, inputHash, &why);
        else
            why = "unreadable (" + why + ")";
        if (cached) {
            if (std::unique_ptr<NavMesh> mesh = navigation_detail::AssembleNavMesh(*cached)) return mesh;
            // Decoding succeeded but assembly did not. The reason is set here because
            // AssembleNavMesh logs its own error and returns just null.
            why = "refused by Detour";
        }
        log::Warning("Navigation: the cached mesh " + cacheFile.string() + " is " + why + "; baking it again");
    }

    const std::optional<BakedNavMesh> baked = navigation_detail::BakeNavMeshData(input, settings);
    if (!baked) return nullptr;
    std::unique_ptr<NavMesh> mesh = navigation_detail::AssembleNavMesh(*baked);
    if (!mesh) return nullptr;
    std::string error;
    // Written after assembly, so a bake that Detour refuses does not reach the disk. A failed
    // write costs a new bake next time, but the caller still gets the mesh.
    if (!WriteFileAtomically(cacheFile, Encode(*baked, inputHash), &error))
        log::Warning("Navigation: the baked mesh could not be cached: " + error);
    return mesh;
}

}  // namespace engine
