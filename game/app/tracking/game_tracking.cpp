/*
 * Turns game actions into event names and hands them to two services, each looked up afresh at
 * every call and skipped while its instance is null. Log is the one route to analytics; buying and
 * selling pick their name from a rarity table first, and StartLevel can add a second event for
 * attribution. Nothing is queued, so an event sent before its service exists is lost.
 */
#include "game/app/tracking/game_tracking.h"

#include <array>

#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/mmp_service.h"

namespace Game01::Scripts::Manager {

namespace {

// One row serves both directions, so a single index check covers buying and selling.
struct RarityEvents {
    std::string_view buy;
    std::string_view sell;
};

// Indexed by figure rarity; the names are the back end's, spelling included.
constexpr std::array<RarityEvents, 6> kRarityEvents{{
    {"buy_snorflet_common", "sell_snorflet_common"},
    {"buy_snorflet_rare", "sell_snorflet_rare"},
    {"buy_snorflet_epic", "sell_snorflet_epic"},
    {"buy_snorflet_lengendary", "sell_snorflet_lengendary"},
    {"buy_snorflet_mythic", "sell_snorflet_mythic"},
    {"buy_snorflet_godsnorflet", "sell_snorflet_godsnorflet"},
}};

// The index is signed, so both ends are checked: -1 stops at the first test, before the cast would
// make it huge, and 6 at the second, as the table has 6 rows. Null tells the caller to send
// nothing.
const RarityEvents* EventsOfRarity(int indexRarity) {
    if (indexRarity < 0 || static_cast<std::size_t>(indexRarity) >= kRarityEvents.size()) return nullptr;
    return &kRarityEvents[static_cast<std::size_t>(indexRarity)];
}

// Log receives a view of the returned temporary, which lives until that call has finished.
std::string Numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

}  // namespace

void GameTracking::Log(std::string_view message) const {
    if (auto* analytics = MainGame::Services::FirebaseService::FirebaseService::instance.get())
        analytics->LogEvent(message, {});
}

void GameTracking::LoadingStart() const { Log("loading_start"); }
void GameTracking::LoadingEnd() const { Log("loading_end"); }
void GameTracking::LobbyEnter() const { Log("lobby_enter"); }
void GameTracking::OpenCollection() const { Log("index_open"); }
void GameTracking::CloseCollection() const { Log("index_close"); }
void GameTracking::Lockbase() const { Log("lock_base"); }
void GameTracking::JoinBase(int idBase) const { Log(Numbered("join_base_", idBase)); }
void GameTracking::OutBase(int idBase) const { Log(Numbered("out_base_", idBase)); }
void GameTracking::OpenRewardLockLobby() const { Log("reward_lockbase_open_lobby"); }
void GameTracking::OpenRewardLockBase() const { Log("reward_lockbase_open_base"); }
void GameTracking::ClaimRewardLock() const { Log("reward_lockbase_claim"); }
void GameTracking::CloseRewardLock() const { Log("reward_lockbase_close"); }
void GameTracking::Attack() const { Log("attack"); }
void GameTracking::AttackBot() const { Log("attack_bot"); }
void GameTracking::GetDamage() const { Log("get_damage"); }
void GameTracking::StealSnorflet() const { Log("steal_snorflet"); }

void GameTracking::BuySnorflet(int indexRarity) const {
    if (const RarityEvents* events = EventsOfRarity(indexRarity)) Log(events->buy);
}

void GameTracking::SellSnorflet(int indexRarity) const {
    if (const RarityEvents* events = EventsOfRarity(indexRarity)) Log(events->sell);
}

// The two ranges overlap, so one call may send two events: 50 gives start_level_50 and
// completed_level_49, 150 gives completed_level_149 alone, and 202 gives nothing.
void GameTracking::StartLevel(int index) const {
    if (index <= LastStartLevel) Log(Numbered("start_level_", index));
    // Reaching a milestone completes the one before it; starting at 2 makes completed_level_1 the
    // first such event.
    if (index >= 2 && index <= LastCompletedMilestone) {
        if (auto* attribution = MainGame::Services::Manager::MMPService::instance.get())
            attribution->LogEvent(Numbered("completed_level_", index - 1), {});
    }
}

}  // namespace Game01::Scripts::Manager
