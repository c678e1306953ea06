#pragma once
// One of the eight bases of the map. When the scene starts it reads the game control's draw:
// the player's base creates the player and seats the profile's figures; a bot base names its
// bot, fills its own record with 2 to 8 distinct catalogue figures and creates its bot; any other
// base stays empty. It owns ten display slots (WarehouseSlot), seats arriving figures, frees
// slots, sells and grants figures, and locks: while locked its door stands and its doorway's
// navigation area is open only to its owner and to the figures walking home to it.
//
// Record slot and display slot: a figure's IndexInventory() is its slot in this base's record
// (BaseData(), floor 0); display slot i seats the figure of record slot i. A record slot is taken
// at purchase, claim or completed steal (ReserveRecordSlot), the display slot at arrival.
//
//   WarehouseControl* home = GameControl::Global->GetPlayerBase();
//   if (home->HasFreeRecordSlot()) { int slot = home->ReserveRecordSlot(entry); ... }
//   home->SubcribeFigure(figure);        // an arrived figure takes display slot IndexInventory()
//   home->LockBase();

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_text.h"
#include "game/core/observer.h"
#include "game/data/figure_so.h"
#include "game/data/game_catalogue.h"
#include "game/data/warehouse_data.h"
#include "game/gameplay/bases/base/camera_facing.h"

namespace engine {
class Collider;
class Engine;
class NavMeshAgent;
}  // namespace engine
namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse {

class LockBaseControl;
class WarehouseSlot;

// The scene parts of a base; the scene builder fills them. Any part may be missing.
struct WarehouseParts {
    engine::Handle<engine::GameObject> collectPos;
    engine::Handle<engine::GameObject> sellPos;
    engine::Handle<engine::GameObject> spawnPos;
    std::vector<engine::Handle<engine::GameObject>> positionPanic;
    // Signs: the group shown for the player's base only, the name and the multiplier.
    engine::Handle<engine::GameObject> tagbase;
    engine::Handle<engine::WorldText> houseName;
    engine::Handle<engine::WorldText> multiplyTxt;
    engine::Handle<engine::GameObject> collectZone;
    // Lock: the free pad, the door (shown while locked) with its collider, the sign, the pad's
    // look with its two colours (0 locked, 1 unlocked), the two effects and the rewarded pad.
    engine::Handle<LockBaseControl> lockControl;
    engine::Handle<engine::GameObject> lockDoor;
    engine::Handle<engine::Collider> lockCollider;
    engine::Handle<engine::WorldText> lockTxt;
    engine::Handle<engine::MeshRenderer> lockBase;
    engine::Color materials[2] = {engine::Color{0.85f, 0.2f, 0.2f, 1.0f}, engine::Color{0.2f, 0.75f, 0.3f, 1.0f}};
    engine::Handle<engine::ParticleEffect> effectLock;
    engine::Handle<engine::ParticleEffect> effectUnlock;
    engine::Handle<engine::GameObject> lockRW;
};

// What the base creates and reads.
struct WarehouseSettings {
    int indexWarehouse = 0;
    // The navigation area of the doorway; a locked base restricts it. -1: none.
    int doorwayArea = -1;
    // Engine template names: the figure copied for every figure the base creates, the player
    // and the bot. A missing template is reported once and that creation is skipped.
    std::string figureTemplate = "Figure";
    std::string playerTemplate = "Player";
    std::string botTemplate = "Bot";
    // The bot names, separated by ","; parts are not trimmed.
    std::string listName = "Bot";
    // Figures and rebirth table; the profile owner's catalogue when empty.
    std::shared_ptr<const Scriptable::GameCatalogue> catalogue;
};

class WarehouseControl final : public engine::Component {
public:
    static constexpr float kFreeLockSeconds = 60.0f;
    static constexpr float kRewardedLockSeconds = 180.0f;
    static constexpr int kMinBotFigures = 2;
    static constexpr int kMaxBotFigures = 8;
    static constexpr std::string_view kPlayerBaseName = "My Base";

    using Parts = WarehouseParts;
    using Settings = WarehouseSettings;

    WarehouseControl(engine::GameObject& owner, Settings settings, Parts parts = {});

    // The display slots, in record order. Set by the scene builder; ten are expected.
    void SetSlots(std::vector<engine::Handle<WarehouseSlot>> slots);

    // --- queries ---
    int IDwarehouse() const { return settings_.indexWarehouse; }
    // This base is the player's: its index is the game control's player index.
    bool IsPlayerBase() const;
    // The base record: the profile's record for the player's base (shared, every change is a
    // change of the profile), this base's own record otherwise.
    Manager::WarehouseData& BaseData();
    const Manager::WarehouseData& BaseData() const;
    engine::Vector3 CollectPos() const;
    engine::Vector3 SellPos() const;
    engine::Vector3 SpawnPos() const;
    std::vector<engine::Vector3> PanicPositions() const;
    const std::string& NameBot() const { return nameBot_; }
    const std::string& HouseName() const { return houseNameText_; }
    const std::string& MultiplyText() const { return multiplyText_; }
    std::size_t SlotCount() const { return slots_.size(); }
    WarehouseSlot* GetSlot(int i) const;
    const std::vector<engine::Handle<WarehouseSlot>>& slots() const { return slots_; }
    // The slot's position in the list, -1 when it is not one of them.
    int GetIndexSlot(const WarehouseSlot& slot) const;
    bool IsFullSlot() const;
    bool IsHaveFigure() const;
    bool HasSlotStolen() const;
    std::vector<WarehouseSlot*> GetSlotsInUse() const;
    // The record has a free slot; figures still walking home hold theirs already.
    bool HasFreeRecordSlot() const;
    const Settings& settings() const { return settings_; }
    const Parts& parts() const { return parts_; }
    const Scriptable::GameCatalogue& catalogue() const;

    // --- figures ---
    // Takes the first free record slot for `figure`: its index, or -1 with nothing changed when
    // the record is full or the entry is empty. Every transfer into this base reserves first.
    int ReserveRecordSlot(const Scriptable::FigureRef& figure);
    // Seats an arrived figure in display slot IndexInventory() when that slot exists and is free;
    // otherwise the figure stays in InWarehouse where it stands, earning nothing. The player's
    // base adds the entry to the profile's collection either way.
    void SubcribeFigure(Figure::FigureControl& figure);
    // Frees the display slot of the figure's IndexInventory() only when the index is a slot of
    // this base and that slot seats this very figure; false otherwise, with nothing changed.
    bool UnsubscribeFigure(Figure::FigureControl& figure);
    // Grants `figure` to this base's record and seats a new figure object for it; true when it
    // was seated. False, with nothing created, when the record is full or the entry is empty: the
    // caller keeps its offer.
    bool ClaimFigure(const Scriptable::FigureRef& figure);
    // Sells the slot in use with the smallest uncollected amount (the first on ties).
    void SellFigureLessValue();
    // Creates a figure object for record slot `index` holding `entry`, seated when it can be.
    Figure::FigureControl* SpawnSeatedFigure(const Scriptable::FigureRef& entry, int index);

    // --- lock and intruders ---
    // The free or a bot's lock: GetTimeLock() + 60 s, replacing a running lock.
    void LockBase();
    // The "LockOffer" handler: the rewarded lock, GetTimeLock() + 180 s, player's base only.
    void LockBaseOffer(const std::any& payload);
    void UnlockBase();
    bool IsLocked() const { return isLocked_; }
    float timeLock() const { return timeLock_; }
    const std::string& LockText() const { return lockText_; }
    // The rebirth lock bonus in seconds (0 before the first rebirth).
    float GetTimeLock() const;
    engine::Vector3 LockPosition() const;
    engine::Collider* LockCollider() const { return parts_.lockCollider.get(); }
    // Characters inside that do not own the base, in order of entry, one entry per entry event;
    // entries of destroyed characters are dropped.
    std::vector<engine::GameObject*> TargetInBase() const;
    bool HasIntruder() const { return !TargetInBase().empty(); }
    bool IsIntruder(const engine::GameObject& character) const;
    void AddIntruder(engine::GameObject& character);
    // Removes the first entry of `character`; false when it is not listed.
    bool RemoveIntruder(const engine::GameObject& character);
    // The owner's character passes the door: its collider ignores the door's, and its navigation
    // agent (when it has one) may use the doorway while the base is locked.
    void AdmitOwner(engine::GameObject& character);
    // Whether a navigation agent may use the doorway while the base is locked.
    bool AdmitsAgent(const engine::NavMeshAgent& agent) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetupPlayerBase();
    void SetupBotBase();
    void RebuildFromRecord();
    void CreateOwnerCharacter(const std::string& templateName);
    void SetMultiplierSign();
    void ResetLockSign();
    void ApplyLockLook();
    void ApplyDoorwayAccess();
    // `kind` ("free" or "rewarded") goes to the timeline.
    void StartLock(float seconds, const char* kind);
    void SetSign(const engine::Handle<engine::WorldText>& sign, std::string& mirror, std::string text);

    Settings settings_;
    Parts parts_;
    std::vector<engine::Handle<WarehouseSlot>> slots_;
    Manager::WarehouseData ownData_;
    bool usesProfileRecord_ = false;
    std::string nameBot_;
    std::string houseNameText_;
    std::string multiplyText_;
    std::string lockText_;
    // The whole seconds of the countdown the lock sign shows; none while it shows something else.
    std::optional<long long> countdownShown_;
    bool isLocked_ = false;
    float timeLock_ = 0.0f;
    std::vector<engine::Handle<engine::GameObject>> targetInBase_;
    std::vector<engine::Handle<engine::GameObject>> owners_;
    // The figure each agent that asked at the doorway belongs to (none for most), kept while no
    // object, component or parent changed: the walk up an agent's parents looks at every
    // component on the way.
    struct AgentFigure {
        const engine::NavMeshAgent* agent;
        const Figure::FigureControl* figure;
    };
    const Figure::FigureControl* FigureOfAgent(const engine::NavMeshAgent& agent) const;
    mutable std::vector<AgentFigure> agentFigures_;
    mutable std::uint64_t agentFiguresObjects_ = 0;
    mutable std::uint64_t agentFiguresHierarchy_ = 0;
    Observer::CallBackObserver lockOfferHandler_;
    Scriptable::GameCatalogue emptyCatalogue_;
    bool reportedNoFigureTemplate_ = false;
    CameraFacing tagbaseFacing_;
    CameraFacing collectZoneFacing_;
};

}  // namespace Game01::Scripts::Warehouse
