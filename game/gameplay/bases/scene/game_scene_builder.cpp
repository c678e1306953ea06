/*
 * Creates the objects of the game scene from a layout that is expected to have passed
 * CheckGameLayout. Build makes the info object first, then ground, bases, conveyor, waypoints,
 * camera and light, and finally the GameControl and the navigation mesh baker. Each base is
 * assembled bottom up: its child objects are made first, handles to them gather in a Parts value,
 * and the WarehouseControl receives them all at the end. BuildBase also records a doorway volume
 * per base in doorways_, which Build passes to the baker, so the bases have to come before it.
 */
#include "game/gameplay/bases/scene/game_scene_builder.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_text.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/lock_base_control.h"
#include "game/gameplay/bases/base/warehouse_check.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/gameplay/bases/scene/game_scene.h"
#include "game/gameplay/bases/scene/scene_nav_mesh_baker.h"

namespace Game01::Scripts::Scene {

using engine::Color;
using engine::GameObject;
using engine::MakeHandle;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Colours by meaning.
constexpr Color kGround{0.55f, 0.62f, 0.5f, 1.0f};
constexpr Color kBoundary{0.45f, 0.45f, 0.5f, 1.0f};
constexpr Color kWall{0.78f, 0.74f, 0.66f, 1.0f};
constexpr Color kDoor{0.9f, 0.15f, 0.15f, 0.55f};
constexpr Color kPlinth{0.35f, 0.35f, 0.42f, 1.0f};
constexpr Color kCollectZone{0.2f, 0.85f, 0.35f, 0.6f};
constexpr Color kRewardPad{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Color kPlayerMarker{1.0f, 0.9f, 0.1f, 1.0f};
constexpr Color kBelt{0.2f, 0.2f, 0.24f, 1.0f};
constexpr Color kGate{0.25f, 0.5f, 0.95f, 1.0f};

engine::WorldText& Sign(GameObject& object, std::string text, float size, Color color = Color::White()) {
    auto& sign = object.AddComponent<engine::WorldText>(std::move(text));
    sign.SetSize(size);
    sign.SetColor(color);
    return sign;
}

engine::ParticleEffect& Effect(GameObject& object, Color color) {
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    engine::ParticleSettings settings;
    settings.startColor = color;
    // Same colour with alpha 0, so particles fade out instead of changing hue.
    settings.endColor = Color{color.r, color.g, color.b, 0.0f};
    effect.settings() = settings;
    return effect;
}

}  // namespace

GameSceneBuilder::GameSceneBuilder(engine::Engine& engine, const GameLayout& layout,
                                   std::shared_ptr<const Scriptable::GameCatalogue> catalogue)
    : engine_(engine), layout_(layout), catalogue_(std::move(catalogue)) {}

// The position is relative to the parent, so points in a base's own frame can be passed unchanged
// under its root.
GameObject& GameSceneBuilder::Empty(const std::string& name, Transform* parent, Vector3 localPosition) {
    GameObject& object = engine_.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

// The size becomes the object's scale, shared by collider and mesh. Children would inherit that
// scale and be stretched, so nothing is parented to a block here.
GameObject& GameSceneBuilder::Block(const std::string& name, Transform* parent, Vector3 center, Vector3 size, Color color) {
    GameObject& object = Empty(name, parent, center);
    object.transform().SetLocalScale(size);
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, color);
    return object;
}

// Unlike Block, the size goes into the collider and the scale stays at one. Signs and looks can
// therefore be parented to a trigger with their own sizes and offsets. Nothing is drawn for the
// box itself.
GameObject& GameSceneBuilder::TriggerBox(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
    GameObject& object = Empty(name, parent, center);
    object.AddComponent<engine::BoxCollider>(Vector3::Zero(), size).SetIsTrigger(true);
    return object;
}

// Meant to run once per builder, since the last step moves doorways_ away.
void GameSceneBuilder::Build(std::vector<std::string> problems) {
    GameObject& sceneObject = engine_.CreateGameObject("Scene");
    auto& info = sceneObject.AddComponent<GameSceneInfo>(layout_);
    // Added before anything is built, so problems from reading and checking stand ahead of those
    // found while baking.
    for (std::string& problem : problems) info.AddProblem(std::move(problem));

    BuildGround();
    std::vector<engine::Handle<Warehouse::WarehouseControl>> bases;
    for (const BasePlacement& placement : layout_.bases) bases.push_back(MakeHandle(BuildBase(placement)));
    // Copied, because the same list is moved into the GameControl further down.
    info.bases = bases;
    BuildConveyor(info);
    BuildMarkers();
    BuildCameraAndLight(info);

    GameObject& control = engine_.CreateGameObject("GameControl");
    control.AddComponent<Manager::GameControl>().SetListBase(std::move(bases));

    // The baker gets a handle to the info object, where the outcome of the bake is kept, and the
    // doorway volumes gathered by BuildBase.
    engine_.CreateGameObject("NavMesh").AddComponent<SceneNavMeshBaker>(MakeHandle(info), std::move(doorways_));
}

void GameSceneBuilder::BuildGround() {
    const float width = layout_.mapSize.x;
    const float depth = layout_.mapSize.y;
    const float height = layout_.boundaryHeight;
    constexpr float kThickness = 1.0f;
    GameObject& map = engine_.CreateGameObject("Map");
    // Half a unit thick and centred at -0.25, so the walkable top lies at y = 0, the height the
    // layout's points use.
    Block("Ground", &map.transform(), {0.0f, -0.25f, 0.0f}, {width, 0.5f, depth}, kGround);
    // The walls stand outside the map: at width 124 their centre is at 62.5 and their inner face
    // exactly at 62, so no map area is lost.
    const float halfW = width * 0.5f + kThickness * 0.5f;
    const float halfD = depth * 0.5f + kThickness * 0.5f;
    // North and south are longer by one thickness at each end and close the corners; east and west
    // only span the depth between them.
    Block("BoundaryNorth", &map.transform(), {0.0f, height * 0.5f, halfD}, {width + 2.0f * kThickness, height, kThickness}, kBoundary);
    Block("BoundarySouth", &map.transform(), {0.0f, height * 0.5f, -halfD}, {width + 2.0f * kThickness, height, kThickness}, kBoundary);
    Block("BoundaryEast", &map.transform(), {halfW, height * 0.5f, 0.0f}, {kThickness, height, depth}, kBoundary);
    Block("BoundaryWest", &map.transform(), {-halfW, height * 0.5f, 0.0f}, {kThickness, height, depth}, kBoundary);
}

// Builds one base under a root object and returns its control. All bases share the layout's shape
// and differ in index, position and yaw.
Warehouse::WarehouseControl& GameSceneBuilder::BuildBase(const BasePlacement& placement) {
    const BaseShape& shape = layout_.base;
    const float w = shape.size.x;
    const float d = shape.size.y;
    const float h = shape.wallHeight;
    const float t = shape.wallThickness;
    const std::string id = std::to_string(placement.index);

    GameObject& root = engine_.CreateGameObject("Base" + id);
    const Quaternion rotation = Quaternion::Euler(0.0f, placement.yaw, 0.0f);
    // The root is placed before anything else because the doorway volume further down is converted
    // to world space through it.
    root.transform().SetPositionAndRotation(placement.position, rotation);
    Transform* frame = &root.transform();

    // Walls, with the doorway in the front (+z) wall.
    Block("WallBack", frame, {0.0f, h * 0.5f, -(d + t) * 0.5f}, {w + 2.0f * t, h, t}, kWall);
    // The side walls cover only the floor's depth; the back wall and the front segments reach past
    // them to fill the corners. The inner faces lie on the edge of the floor: centre 8.2 less half
    // of 0.4 gives 8 for a 16 wide base.
    Block("WallLeft", frame, {-(w + t) * 0.5f, h * 0.5f, 0.0f}, {t, h, d}, kWall);
    Block("WallRight", frame, {(w + t) * 0.5f, h * 0.5f, 0.0f}, {t, h, d}, kWall);
    // Each front segment runs from the doorway's edge to the outer face of the side wall. With the
    // defaults it is 6.4 + 0.4 = 6.8 wide and centred at 1.6 + 3.4 = 5, so it spans 1.6 to 8.4.
    const float segmentWidth = (w - shape.doorwayWidth) * 0.5f + t;
    const float segmentCenter = shape.doorwayWidth * 0.5f + segmentWidth * 0.5f;
    Block("WallFrontLeft", frame, {-segmentCenter, h * 0.5f, (d + t) * 0.5f}, {segmentWidth, h, t}, kWall);
    Block("WallFrontRight", frame, {segmentCenter, h * 0.5f, (d + t) * 0.5f}, {segmentWidth, h, t}, kWall);

    // The door stands only while the base is locked; it is inactive when the mesh is baked.
    const Vector3 doorway{0.0f, h * 0.5f, (d + t) * 0.5f};
    GameObject& door = Block("Door", frame, doorway, {shape.doorwayWidth, h, t}, kDoor);
    door.SetActive(false);
    engine::NavMeshAreaVolume volume;
    // The volume is given in world space, unlike the child objects, so the centre is transformed
    // and the rotation is passed separately.
    volume.center = root.transform().TransformPoint({0.0f, 0.0f, doorway.z});
    // Somewhat larger than the opening: 3.6 wide and 1.6 deep for the default doorway of 3.2 by
    // 0.4, so the area reaches beyond the wall on both sides.
    volume.size = {shape.doorwayWidth + 0.4f, 2.0f, t + 1.2f};
    volume.rotation = rotation;
    // Bases 0 to 7 get areas 2 to 9. The WarehouseControl's settings below must carry the same
    // number, or the base would refer to another doorway.
    volume.area = kFirstDoorwayArea + placement.index;
    doorways_.push_back(volume);

    // The entry volume covers the floor inside the walls.
    GameObject& entry = TriggerBox("EntryVolume", frame, {0.0f, h * 0.5f, 0.0f}, {w - 0.2f, h, d - 0.2f});
    entry.AddComponent<Warehouse::WarehouseCheck>();

    // Ten display slots in record order.
    std::vector<engine::Handle<Warehouse::WarehouseSlot>> slots;
    // Slots are appended in index order, so position i in the list is the slot that
    // SlotPosition(i) places.
    for (int i = 0; i < shape.SlotCount(); ++i) {
        GameObject& slotObject = TriggerBox("Slot" + std::to_string(i), frame, shape.SlotPosition(i), {1.6f, 1.2f, 1.6f});
        // The plinth is a child of its own so that its scale does not affect the sign and the show
        // position. It is 0.2 high and centred at 0.1, which puts its top at 0.2, where ShowPos
        // stands.
        GameObject& plinth = Empty("Plinth", &slotObject.transform(), {0.0f, 0.1f, 0.0f});
        plinth.transform().SetLocalScale({1.4f, 0.2f, 1.4f});
        plinth.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, kPlinth);
        Warehouse::WarehouseSlot::Parts parts;
        parts.showPos = Empty("ShowPos", &slotObject.transform(), {0.0f, 0.2f, 0.0f}).handle();
        GameObject& tag = Empty("Tag", &slotObject.transform(), {0.0f, 3.6f, 0.0f});
        parts.tag = tag.handle();
        parts.incomeTxt = MakeHandle(Sign(tag, "$0", 0.45f, Color{0.4f, 1.0f, 0.4f, 1.0f}));
        slots.push_back(MakeHandle(slotObject.AddComponent<Warehouse::WarehouseSlot>(std::move(parts))));
    }

    // Collects handles to the children for the control. It is moved away when the control is
    // created, so every field has to be set before that.
    Warehouse::WarehouseControl::Parts parts;
    parts.collectPos = Empty("CollectPos", frame, shape.collect).handle();
    parts.sellPos = Empty("SellPos", frame, shape.sell).handle();
    GameObject& spawn = Empty("SpawnPos", frame, shape.spawn);
    parts.spawnPos = spawn.handle();
    for (std::size_t i = 0; i < shape.panic.size(); ++i)
        parts.positionPanic.push_back(Empty("Panic" + std::to_string(i), frame, shape.panic[i]).handle());

    // A flat disc just above the floor, drawn only and without a collider. It is separate from
    // CollectPos, which keeps a scale of one.
    GameObject& collectZone = Empty("CollectZone", frame, shape.collect + Vector3{0.0f, 0.02f, 0.0f});
    collectZone.transform().SetLocalScale({1.2f, 0.02f, 1.2f});
    collectZone.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cylinder, kCollectZone);
    parts.collectZone = collectZone.handle();

    // The signs hang 0.3 in front of the front wall's centre line, outside its outer face, and 0.9
    // above the wall's top.
    GameObject& signs = Empty("Signs", frame, {0.0f, h + 0.9f, (d + t) * 0.5f + 0.3f});
    parts.houseName = MakeHandle(Sign(Empty("HouseName", &signs.transform(), {0.0f, 0.6f, 0.0f}), "", 0.8f));
    parts.multiplyTxt = MakeHandle(Sign(Empty("Multiplier", &signs.transform(), {0.0f, -0.4f, 0.0f}), "", 0.45f,
                                        Color{1.0f, 0.85f, 0.2f, 1.0f}));
    GameObject& tagbase = Empty("TagBase", frame, {0.0f, h + 4.0f, 0.0f});
    GameObject& marker = Empty("Marker", &tagbase.transform(), Vector3::Zero());
    marker.transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    marker.AddComponent<engine::MeshRenderer>(engine::MeshShape::Sphere, kPlayerMarker);
    parts.tagbase = tagbase.handle();

    // The free pad with its sign and effects, and the rewarded pad.
    GameObject& lockPad = TriggerBox("LockPad", frame, shape.lockPad + Vector3{0.0f, 0.3f, 0.0f}, {1.6f, 0.6f, 1.6f});
    // The trigger's centre is 0.3 above the floor, so -0.25 puts the look at 0.05. Being 0.1
    // thick, it rests on the floor.
    GameObject& padLook = Empty("Look", &lockPad.transform(), {0.0f, -0.25f, 0.0f});
    padLook.transform().SetLocalScale({1.5f, 0.1f, 1.5f});
    // The colours come from the defaults in Parts: the pad starts in materials[1], the same one
    // the unlock effect uses, while the lock effect uses materials[0].
    parts.lockBase = MakeHandle(padLook.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, parts.materials[1]));
    GameObject& lockSign = Empty("LockSign", &lockPad.transform(), {0.0f, 2.0f, 0.0f});
    parts.lockTxt = MakeHandle(Sign(lockSign, "", 0.4f));
    parts.effectLock = MakeHandle(Effect(Empty("EffectLock", &lockPad.transform(), Vector3::Zero()), parts.materials[0]));
    parts.effectUnlock = MakeHandle(Effect(Empty("EffectUnlock", &lockPad.transform(), Vector3::Zero()), parts.materials[1]));
    // The flag tells the free pad (false) from the rewarded one (true). Only the free pad is given
    // a sign.
    parts.lockControl = MakeHandle(lockPad.AddComponent<Warehouse::LockBaseControl>(false, lockSign.handle()));

    GameObject& rewardPad = TriggerBox("RewardLockPad", frame, shape.rewardLockPad + Vector3{0.0f, 0.3f, 0.0f}, {1.6f, 0.6f, 1.6f});
    GameObject& rewardLook = Empty("Look", &rewardPad.transform(), {0.0f, -0.25f, 0.0f});
    rewardLook.transform().SetLocalScale({1.5f, 0.1f, 1.5f});
    rewardLook.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, kRewardPad);
    rewardPad.AddComponent<Warehouse::LockBaseControl>(true);
    parts.lockRW = rewardPad.handle();

    parts.lockDoor = door.handle();
    // Block adds a BoxCollider to the door, so the lookup has one to find and the result can be
    // dereferenced.
    parts.lockCollider = MakeHandle(*door.GetComponent<engine::BoxCollider>()).As<engine::Collider>();

    Warehouse::WarehouseControl::Settings settings;
    settings.indexWarehouse = placement.index;
    // Has to equal the area of the volume recorded above for this doorway.
    settings.doorwayArea = kFirstDoorwayArea + placement.index;
    settings.figureTemplate = std::string(Figure::kFigureTemplateName);
    settings.listName = layout_.botNames;
    settings.catalogue = catalogue_;
    // Added last, when all the children it refers to exist.
    auto& base = root.AddComponent<Warehouse::WarehouseControl>(std::move(settings), std::move(parts));
    base.SetSlots(std::move(slots));
    return base;
}

void GameSceneBuilder::BuildConveyor(GameSceneInfo& info) {
    const ConveyorLayout& belt = layout_.conveyor;
    GameObject& root = engine_.CreateGameObject("Conveyor");
    // The direction is taken from the gates, not from the layout's `forward`. The checks keep the
    // two nearly parallel and the gates at least 4 units apart, so there is a direction to
    // normalize.
    const Vector3 direction = (belt.gate2 - belt.gate1).Normalized();
    const Quaternion along = Quaternion::LookRotation(direction);
    GameObject& gate1 = Empty("gate1", &root.transform(), belt.gate1);
    gate1.transform().SetRotation(along);
    GameObject& gate2 = Empty("gate2", &root.transform(), belt.gate2);
    gate2.transform().SetRotation(along);
    // The posts have a renderer but no collider, so they do not block whatever passes through the
    // gates. At the default belt width of 2 they are 2.6 wide.
    for (GameObject* gate : {&gate1, &gate2}) {
        GameObject& post = Empty("Post", &gate->transform(), {0.0f, 1.0f, 0.0f});
        post.transform().SetLocalScale({belt.width + 0.6f, 2.0f, 0.3f});
        post.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, kGate);
    }
    const float length = (belt.gate2 - belt.gate1).Magnitude();
    const Vector3 middle = (belt.gate1 + belt.gate2) * 0.5f;
    GameObject& surface = Empty("Belt", &root.transform(), middle + Vector3{0.0f, 0.03f, 0.0f});
    surface.transform().SetRotation(along);
    // LookRotation turns local z along the belt, so the length belongs in the z scale: 96 for the
    // default gates. A height of 0.06 centred at 0.03 lays the belt on the ground.
    surface.transform().SetLocalScale({belt.width, 0.06f, length});
    surface.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, kBelt);
    GameObject& signObject = Empty("Sign", &root.transform(), middle + Vector3{0.0f, belt.signHeight, 0.0f});
    engine::WorldText& sign = Sign(signObject, "", 0.6f);

    auto& conveyor = root.AddComponent<Mechanic::ConveyorControl>();
    conveyor.SetGates(gate1, gate2);
    // The shared pointer made here points at the collection inside the catalogue but shares
    // ownership of the whole catalogue, which stays alive as long as the conveyor holds it.
    // Without a catalogue no collection is set.
    if (catalogue_ != nullptr)
        conveyor.SetCollection(std::shared_ptr<const Scriptable::FigureCollectionSO>(catalogue_, &catalogue_->figureCollection));
    conveyor.SetFigureTemplate(std::string(Figure::kFigureTemplateName));
    conveyor.SetCooldownText(sign);
    info.conveyor = MakeHandle(conveyor);
}

void GameSceneBuilder::BuildMarkers() {
    GameObject& waypoints = engine_.CreateGameObject("Waypoints");
    // Numbered in layout order. No handles are kept in the info object; the tag is what marks
    // these objects as waypoints.
    for (std::size_t i = 0; i < layout_.waypoints.size(); ++i)
        Empty("Waypoint" + std::to_string(i), &waypoints.transform(), layout_.waypoints[i]).SetTag("WaypointBot");
}

void GameSceneBuilder::BuildCameraAndLight(GameSceneInfo& info) {
    GameObject& camera = engine_.CreateGameObject("Main Camera");
    camera.SetTag(engine::kMainCameraTag);
    camera.transform().SetPosition(layout_.camera.position);
    // The position has to be set first, since the viewing direction is worked out from where the
    // camera stands.
    camera.transform().LookAt(layout_.camera.lookAt);
    info.camera = MakeHandle(camera.AddComponent<engine::Camera>());

    GameObject& sun = engine_.CreateGameObject("Sun");
    // Tilted 50 degrees and turned by -30 about the vertical, so the light falls at a slant
    // instead of straight down.
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
}

}  // namespace Game01::Scripts::Scene
