#pragma once
// Typed reads of the remote configuration, for every reader at the moment of use, so that values
// activated later count from the next read. They ask the serving FirebaseService's store: the
// activated value where the remote side has one, else the default (the shipped one while the
// store is still installing them), else the type's zero value. With no analytics service (or no
// store) a read gives the zero value and a warning line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace MainGame::Services::FirebaseService {

class RemoteConfigValues {
public:
    RemoteConfigValues() = delete;

    static bool GetBool(std::string_view key);
    static std::int64_t GetLong(std::string_view key);
    static std::string GetString(std::string_view key);
    // The text read as a JSON array of strings (the advert unit lists). Anything else gives an
    // empty list with an error line naming the key.
    static std::vector<std::string> GetStringList(std::string_view key);
};

}  // namespace MainGame::Services::FirebaseService
