#pragma once
// The scripted player's choices, on plain numbers so they can be checked without a scene: which
// belt figure to go for, which rival figure to steal, and what the autoplay loop does next.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace apps::pilot {

// --- the belt ---
struct BeltCandidate {
    std::int64_t price = 0;
    engine::Vector3 position;
    float beltLeft = 0.0f;  // how far the figure still rides before the end gate takes it
};
// A figure is worth the walk only when it rides on for longer than the walk to it, with room to
// spare: beltLeft > distance + kBeltSpare.
inline constexpr float kBeltSpare = 2.0f;
// The dearest figure the player can afford (price at most `gold`) that is worth the walk; among
// equal prices the nearest, then the first. Nothing when none is.
std::optional<std::size_t> ChooseBeltFigure(const std::vector<BeltCandidate>& candidates, std::int64_t gold,
                                            engine::Vector3 player);

// --- rival bases ---
struct RivalCandidate {
    int base = -1;
    int slot = -1;
    engine::Vector3 position;
    bool baseLocked = false;
    // The base's bot is near enough to chase a thief at once.
    bool guarded = false;
};
// A bot this close to its own figure catches the thief before the door.
inline constexpr float kGuardDistance = 15.0f;
// `base` and `slot` both -1: the nearest figure in a base that is not locked, unguarded ones
// first (ties: lower base, then lower slot). Otherwise exactly that figure, locked or not.
std::optional<std::size_t> ChooseRivalFigure(const std::vector<RivalCandidate>& candidates, engine::Vector3 player,
                                             int base = -1, int slot = -1);

// --- autoplay ---
struct OwnSlotView {
    int slot = -1;
    bool seated = false;
    std::int64_t price = 0;
    std::int64_t income = 0;       // per second
    std::int64_t uncollected = 0;
};
struct AutoplayView {
    bool carrying = false;
    bool hasRoom = false;  // the base record has a free slot (figures walking home hold theirs)
    std::int64_t gold = 0;
    // The price of the belt figure ChooseBeltFigure would pick; nothing when none.
    std::optional<std::int64_t> beltPick;
    std::vector<OwnSlotView> slots;
    bool ownLocked = false;
    bool rivalAvailable = false;
};
enum class AutoplayGoal { CarryHome, Buy, Sell, Collect, Lock, Steal, Idle };
struct AutoplayChoice {
    AutoplayGoal goal = AutoplayGoal::Idle;
    int slot = -1;  // Sell and Collect
};
// A slot is worth a trip once it holds this many seconds of its figure's income.
inline constexpr std::int64_t kCollectAfterSeconds = 30;
// In this order: bring a carried figure home; buy when there is room and a pick; when the base
// is full and the pick is dearer than the cheapest seated figure, sell that one (the first on
// ties); collect the slot with the most money once it is worth a trip; lock the open base;
// steal when there is room; otherwise wait.
AutoplayChoice ChooseAutoplay(const AutoplayView& view);

}  // namespace apps::pilot
