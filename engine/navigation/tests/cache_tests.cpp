/*
 * Checks that a mesh read from the cache equals a fresh bake, that unusable cache files are
 * rejected with one log line and rewritten, and that a failed write still yields a mesh.
 * ExpectSameMesh compares meshes mainly through their answers to queries, InodeOf shows whether
 * the file was replaced, and a CapturingLogSink shows the reason the cache gave. The byte offsets
 * used to damage a file follow the cache's own layout, so they have to change with it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/tests/nav_test_scenes.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/tests/test_support.h"

namespace engine {
namespace {

using testing::TemporaryDirectory;

// Compares bytes, not values: 0.0f and -0.0f count as different and a NaN matches an identical
// NaN, the reverse of what == says.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// Two meshes are the same when their figures and every answer over a grid of questions agree
// bit for bit.
void ExpectSameMesh(const NavMesh& a, const NavMesh& b) {
    EXPECT_EQ(a.stats().tiles, b.stats().tiles);
    EXPECT_EQ(a.stats().polygons, b.stats().polygons);
    EXPECT_TRUE(SameBits(a.stats().boundsMin, b.stats().boundsMin));
    EXPECT_TRUE(SameBits(a.stats().boundsMax, b.stats().boundsMax));
    EXPECT_TRUE(SameBits(a.settings().cellHeight, b.settings().cellHeight));
    EXPECT_TRUE(SameBits(a.settings().agentRadius, b.settings().agentRadius));
    const NavQueryFilter filter;
    std::vector<Vector3> points;
    // 13 values of x by 5 of z give 65 points across both rooms; the steps are exact in binary, so
    // the end values 7.5 and 3.5 are reached.
    for (float x = -7.5f; x <= 7.5f; x += 1.25f)
        for (float z = -3.5f; z <= 3.5f; z += 1.75f) points.push_back({x, 0.0f, z});
    for (const Vector3& p : points) {
        const NavMeshHit ha = a.SamplePosition(p, 1.0f), hb = b.SamplePosition(p, 1.0f);
        // A failed ASSERT returns from this helper but not from the test that called it.
        ASSERT_EQ(ha.found, hb.found);
        EXPECT_TRUE(SameBits(ha.position, hb.position));
        EXPECT_EQ(ha.area, hb.area);
        if (!ha.found) continue;
        // The goal lies in room B, so paths from room A also compare the way through the doorway.
        const NavPath pa = a.FindPath(ha.position, {6.0f, 0.0f, 2.0f}, filter);
        const NavPath pb = b.FindPath(hb.position, {6.0f, 0.0f, 2.0f}, filter);
        EXPECT_EQ(pa.status, pb.status);
        ASSERT_EQ(pa.corners.size(), pb.corners.size());
        for (std::size_t i = 0; i < pa.corners.size(); ++i) EXPECT_TRUE(SameBits(pa.corners[i], pb.corners[i]));
    }
}

// An atomic write puts a new file in place of the old one, so a changed inode shows a rewrite even
// when the contents are equal. A failed stat gives 0.
ino_t InodeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(NavMeshCache, AWarmCacheGivesTheFreshBakeWithoutBaking) {
    TemporaryDirectory folder;
    // The nav folder does not exist yet, so the cold bake has to create it to leave a file there.
    const std::filesystem::path file = folder.path() / "nav" / kNavMeshCacheFileName;
    const nav_test::TwoRooms rooms = nav_test::MakeTwoRooms();
    const std::unique_ptr<NavMesh> fresh = NavMesh::Bake(rooms.input);
    ASSERT_NE(fresh, nullptr);

    // Installed before the cold bake, so the empty log checked below also shows that a missing
    // cache file causes no warning.
    CapturingLogSink log;
    const std::unique_ptr<NavMesh> cold = BakeNavMeshCached(rooms.input, {}, file);
    ASSERT_NE(cold, nullptr);
    ASSERT_TRUE(std::filesystem::exists(file));
    const ino_t written = InodeOf(file);
    const std::unique_ptr<NavMesh> warm = BakeNavMeshCached(rooms.input, {}, file);
    ASSERT_NE(warm, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(InodeOf(file), written) << "a warm start reads the cache and leaves it alone";
    ExpectSameMesh(*fresh, *cold);
    ExpectSameMesh(*fresh, *warm);

    // The module bakes through the cache once it has a file: other settings are other input.
    Engine engine;
    NavigationModule& navigation = nav_test::Navigation(engine);
    navigation.SetBakeCacheFile(file);
    NavMeshBakeSettings wider;
    // The radius is part of the hashed settings, so the file written with the defaults no longer
    // matches.
    wider.agentRadius = 0.5f;
    ASSERT_TRUE(navigation.Bake(rooms.input, wider));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "made from other geometry or settings"));
    EXPECT_NE(InodeOf(file), written);
    EXPECT_NE(NavMeshInputHash(rooms.input, {}), NavMeshInputHash(rooms.input, wider));
    const std::unique_ptr<NavMesh> freshWider = NavMesh::Bake(rooms.input, wider);
    ExpectSameMesh(*freshWider, *navigation.navMesh());
}

TEST(NavMeshCache, ADamagedOrForeignCacheIsIgnoredWithOneLineAndReplaced) {
    const nav_test::TwoRooms rooms = nav_test::MakeTwoRooms();
    const std::unique_ptr<NavMesh> fresh = NavMesh::Bake(rooms.input);
    ASSERT_NE(fresh, nullptr);
    TemporaryDirectory folder;
    const std::filesystem::path good = folder.path() / "good.cache";
    ASSERT_NE(BakeNavMeshCached(rooms.input, {}, good), nullptr);
    const std::string valid = *ReadWholeFile(good);
    const std::filesystem::path other = folder.path() / "other.cache";
    ASSERT_NE(BakeNavMeshCached(nav_test::OpenFloor(), {}, other), nullptr);

    // The payload starts after the 32-byte header; the first tile's Detour data after 112 bytes
    // of it, and its polygon count 24 bytes into that. Changing a count and mending the checksum
    // leaves a file whose only fault is a tile that does not add up.
    std::string malformedTile = valid;
    malformedTile[32 + 112 + 24] = static_cast<char>(malformedTile[32 + 112 + 24] + 1);
    // FNV-1a over the payload, from byte 32 to the end; the result goes to byte 16 of the header,
    // where the cache keeps its checksum.
    std::uint64_t checksum = 14695981039346656037ull;
    for (std::size_t i = 32; i < malformedTile.size(); ++i)
        checksum = (checksum ^ static_cast<unsigned char>(malformedTile[i])) * 1099511628211ull;
    std::memcpy(malformedTile.data() + 16, &checksum, sizeof checksum);
    std::string flipped = valid;
    // The length stays the same and the middle byte lies past the header, so the checksum is what
    // has to notice this change.
    flipped[valid.size() / 2] = static_cast<char>(flipped[valid.size() / 2] ^ 0x40);

    const struct {
        const char* name;
        std::string contents;
        const char* reason;
    } cases[] = {
        {"empty", "", "cut short"},
        {"header only", valid.substr(0, 32), "cut short or overlong"},
        {"truncated", valid.substr(0, valid.size() / 2), "cut short or overlong"},
        {"overlong", valid + "x", "cut short or overlong"},
        {"one bit flipped", flipped, "damaged"},
        {"another format", "SNNAVM01" + valid.substr(8), "not a navigation mesh cache of this version"},
        {"another map", *ReadWholeFile(other), "made from other geometry or settings"},
        {"a tile that does not add up", malformedTile, "holding a malformed tile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.path() / "case.cache";
        ASSERT_TRUE(WriteFileAtomically(file, c.contents));
        // A new sink for each case, opened after the bad file is written, so the count of one line
        // covers this bake alone.
        CapturingLogSink log;
        const std::unique_ptr<NavMesh> mesh = BakeNavMeshCached(rooms.input, {}, file);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "baking it again"));
        ExpectSameMesh(*fresh, *mesh);
        // Comparing whole files also requires that baking the same input again gives identical
        // bytes.
        EXPECT_EQ(*ReadWholeFile(file), valid) << "the fresh bake replaces the bad file";
    }
}

TEST(NavMeshCache, ACacheThatCannotBeWrittenOnlyCostsALogLine) {
    TemporaryDirectory folder;
    const std::filesystem::path blocker = folder.path() / "file";
    ASSERT_TRUE(WriteFileAtomically(blocker, "not a folder"));
    CapturingLogSink log;
    // The parent of this path is a regular file, so the cache file cannot be created beneath it.
    const std::unique_ptr<NavMesh> mesh = BakeNavMeshCached(nav_test::OpenFloor(), {}, blocker / "nav.cache");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be cached"));
    EXPECT_GT(mesh->stats().polygons, 0);
}

}  // namespace
}  // namespace engine
