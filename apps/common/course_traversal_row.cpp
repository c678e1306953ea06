/*
 * Builds the second row of the course: two ladders, four low boxes, a hurdle, a wall to run along
 * and a block to push, each group with a sign. The solid pieces stand on the floor and are placed
 * by their front face, most of them at kRowFaceZ with their depth going towards -z. Solid or
 * trigger boxes come from one helper, and the traversal components are then added to the object it
 * returns. The layers are fetched first, since pieces take theirs as they are made.
 */
#include "apps/common/course_traversal_row.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/character/traversal/draggable_object.h"
#include "game/character/traversal/ladder.h"
#include "game/character/traversal/traversal_parts.h"
#include "game/character/traversal/wall_run_trigger.h"

namespace apps {

namespace {

using engine::Color;
using engine::Vector3;
using R = CourseTraversalRow;

constexpr Color kLadderWood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr Color kWall{0.7f, 0.7f, 0.72f, 1.0f};
constexpr Color kLowBox{0.35f, 0.6f, 0.85f, 1.0f};
constexpr Color kTooLowOrHigh{0.6f, 0.6f, 0.65f, 1.0f};
constexpr Color kHurdle{0.9f, 0.45f, 0.6f, 1.0f};
constexpr Color kRunMark{0.3f, 0.8f, 0.75f, 1.0f};
constexpr Color kPushBlock{0.8f, 0.7f, 0.45f, 1.0f};

// A box on `layer` (a trigger when `trigger`), drawn on an unscaled object's scaled child.
engine::GameObject& Piece(engine::Engine& world, const std::string& name, Vector3 centre, Vector3 size, Color color,
                          int layer, bool trigger = false) {
    engine::GameObject& piece = world.CreateGameObject(name);
    piece.transform().SetPosition(centre);
    piece.SetLayer(layer);
    piece.AddComponent<engine::BoxCollider>(Vector3::Zero(), size).SetIsTrigger(trigger);
    // Only this child is scaled, so components and points added to the piece keep real metres. Its
    // name matters: the run wall's marker finds it as "Mesh" to reshape it.
    engine::GameObject& mesh = world.CreateGameObject("Mesh", &piece.transform());
    mesh.transform().SetLocalScale(size);
    mesh.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, color);
    return piece;
}

void Label(engine::Engine& world, const std::string& text, float x) {
    engine::GameObject& sign = world.CreateGameObject("Sign " + text);
    sign.transform().SetPosition({x, 0.4f, R::kRowFaceZ + 0.8f});
    sign.AddComponent<engine::WorldText>().SetText(text);
}

// A ladder on the face of a wall at kRowFaceZ: its trigger in front of the wall, climbed facing -z.
void AddLadder(engine::Engine& world, const std::string& name, float x, float top, bool climbOnTop, int layer) {
    // The trigger is 0.2 m deep and centred 0.1 m out, so it fills the space from the wall's face
    // to the plane of the ladder points set below, and from the floor to `top`.
    engine::GameObject& object =
        Piece(world, name, {x, top / 2.0f, R::kRowFaceZ + 0.1f}, {0.6f, top, 0.2f}, kLadderWood, layer, true);
    auto& ladder = object.AddComponent<Vellotrix::Climbing::Ladder>();
    ladder.canClimbOnTop = climbOnTop;
    Vellotrix::Climbing::SetLadderPoints(ladder, {x, 0.0f, R::kRowFaceZ + 0.2f}, {0, 0, 1}, 0.0f, top);
}

}  // namespace

void BuildCourseTraversalRow(engine::Engine& world) {
    const int traversal = Vellotrix::Climbing::EnsureTraversalLayer(world);
    const int shortClimb = Vellotrix::Climbing::EnsureShortClimbLayer(world);
    const int vault = Vellotrix::Climbing::EnsureVaultLayer(world);
    constexpr float kBack = R::kRowFaceZ - 1.5f;  // centre of a 3 m deep piece behind the face

    // Ladders: the capsule's top stops 0.3 m above the roof, the hands at the roof's edge.
    Piece(world, "Roof", {R::kRoofLadderX, R::kRoofHeight / 2.0f, kBack}, {3.0f, R::kRoofHeight, 3.0f}, kWall, 0);
    AddLadder(world, "Roof Ladder", R::kRoofLadderX, R::kRoofHeight + 0.3f, true, traversal);
    Label(world, "Ladder onto the roof", R::kRoofLadderX);
    // The wall is 6 m high and its ladder ends at 4.5 m, which leaves 1.5 m of bare wall above and
    // nothing to step onto.
    Piece(world, "Tall Wall", {R::kTallLadderX, 3.0f, R::kRowFaceZ - 0.5f}, {2.0f, 6.0f, 1.0f}, kWall, 0);
    AddLadder(world, "Tall Ladder", R::kTallLadderX, 4.5f, false, traversal);
    Label(world, "Ladder without a way off the top", R::kTallLadderX);

    for (int i = 0; i < 4; ++i) {
        const float top = R::kLowBoxTop[i];
        // All four boxes share the short-climb layer; here only the colour sets the middle two
        // apart, so it must be kept in step with the heights.
        const bool climbable = i == 1 || i == 2;
        // The name carries the height in centimetres. Adding 0.5 before the cast rounds it, so 1.4
        // m gives "Low Box 140" even if the product falls just short of 140.
        Piece(world, "Low Box " + std::to_string(static_cast<int>(top * 100.0f + 0.5f)),
              {R::kLowBoxX[i], top / 2.0f, R::kRowFaceZ - 1.0f}, {1.5f, top, 2.0f}, climbable ? kLowBox : kTooLowOrHigh,
              shortClimb);
    }
    Label(world, "Low boxes: 0.45, 1, 1.4, 1.6 m", 6.0f);

    // Centred half its depth behind the row's face, so the front stays on that face whatever the
    // depth is.
    Piece(world, "Hurdle", {R::kHurdleX, R::kHurdleHeight / 2.0f, R::kRowFaceZ - R::kHurdleDepth / 2.0f},
          {2.0f, R::kHurdleHeight, R::kHurdleDepth}, kHurdle, vault);
    Label(world, "Hurdle to vault", R::kHurdleX);

    // The wall's face at x = kRunWallX, along -z from the row's face; the marker volume before it.
    constexpr float kRunLength = 14.0f;
    // The wall starts 2 m in front of the row's face and ends 12 m behind it, so its centre is 5 m
    // behind.
    const float runCentreZ = R::kRowFaceZ + 2.0f - kRunLength / 2.0f;
    // Centred 0.2 m beyond kRunWallX at 0.4 m thick, which puts the face exactly on kRunWallX. The
    // marker volume fills the 0.8 m before that face.
    Piece(world, "Run Wall", {R::kRunWallX + 0.2f, 2.0f, runCentreZ}, {0.4f, 4.0f, kRunLength}, kWall, 0);
    engine::GameObject& volume =
        Piece(world, "Run Wall Marker", {R::kRunWallX - 0.4f, 2.0f, runCentreZ}, {0.8f, 4.0f, kRunLength}, kRunMark, traversal, true);
    // Shrinks only the drawn box to a stripe 2 cm thick and 30 cm high; the trigger keeps its full
    // size. The 0.39 shift puts the stripe's centre 1 cm before the wall, so its back touches the
    // face.
    volume.transform().Find("Mesh")->SetLocalScale({0.02f, 0.3f, kRunLength});
    volume.transform().Find("Mesh")->SetLocalPosition({0.39f, 0.0f, 0.0f});
    auto& marker = volume.AddComponent<Vellotrix::Climbing::WallRunTrigger>();
    marker.isRightMove = false;
    // The first direction is the wall's outward normal, -x, and the second is the way along it,
    // -z. Both must match the wall placed above.
    Vellotrix::Climbing::SetWallRunPoints(marker, {R::kRunWallX, 1.0f, R::kRunStartZ}, {-1, 0, 0}, {0, 0, -1});
    Label(world, "Wall to run along", R::kRunWallX - 1.0f);

    // Turned to face -z, so that its handle (on its local -z side) faces the player.
    constexpr float kSize = R::kPushBlockSize;
    engine::GameObject& block = Piece(world, "Push Block", {R::kPushBlockX, kSize / 2.0f, R::kRowFaceZ - kSize / 2.0f},
                                      {kSize, kSize, kSize}, kPushBlock, 0);
    // The turn is about the block's centre and the footprint is square, so the block still fills
    // the same space.
    block.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto& body = block.AddComponent<engine::Rigidbody>();
    body.SetMass(60.0f);
    // The block can slide but not tip or turn, so its handle side keeps facing the player.
    body.SetFreezeRotation(true);
    auto& draggable = block.AddComponent<Vellotrix::Climbing::DraggableObject>();
    const float half = kSize / 2.0f;
    // All points are local to the block, whose centre is half its size above the floor, so y =
    // -half is floor level. The handle's volume reaches from 0.9 m before the face to 0.1 m inside
    // it, and the last two points lie on the face, 0.3 m either side of the middle.
    Vellotrix::Climbing::AddGrabHandle(draggable, {0.0f, 0.4f, -half - 0.4f}, {1.4f, 2.0f, 1.0f}, {0.0f, -half, -half - 0.35f},
                                       {-0.3f, 0.0f, -half}, {0.3f, 0.0f, -half});
    Label(world, "Block to push", R::kPushBlockX);
}

}  // namespace apps
