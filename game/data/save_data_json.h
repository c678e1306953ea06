#pragma once
// The stored text of the profile: one compact JSON object, members in record order, catalogue
// references by asset name and the empty reference as null.
//
// Reading never fails: whatever cannot be used is repaired and reported, one problem per line.
//  - text that is not a JSON object: the first-run record;
//  - a member missing, of the wrong type or out of range: its first-run value;
//  - a slot array shorter than 10 is padded with empty slots, a longer one cut to 10; a base
//    record without floors gets one empty floor;
//  - an unknown catalogue key: an empty slot, dropped from a list, the default skin for the
//    equipped skin, none for the equipped pet or wing; repeats in a list are dropped;
//  - an unknown member is reported and left out.
// A caller that gets problems must keep the raw text somewhere: the repaired record replaces
// it at the next write.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_catalogue.h"
#include "game/data/save_data.h"

namespace Game01::Scripts::Manager {

struct ProfileReadResult {
    SaveData saveData;
    std::vector<std::string> problems;

    bool damaged() const { return !problems.empty(); }
};

std::string WriteSaveDataJson(const SaveData& saveData);
ProfileReadResult ReadSaveDataJson(std::string_view text, const Scriptable::GameCatalogue& catalogue);

}  // namespace Game01::Scripts::Manager
