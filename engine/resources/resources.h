#pragma once
// JSON assets under one assets root, loaded by name and kept for the life of the Resources.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // $SNORF_ASSETS_DIR when set and not empty, else the repository's assets folder as it was
    // when this was built.
    static std::filesystem::path DefaultRoot();

    // The asset "<root>/<name>.json", e.g. "SDKConfigSetting" or "UI/Screens". It is read and
    // parsed once; the pointer stays valid while the Resources lives. Returns nullptr, with an
    // error line naming the file and the problem, when the name is refused (see IsSafeName), the
    // file is missing or unreadable, or its text is not JSON (with line and column) or repeats a
    // key within one object. Failures are not remembered: a later call tries again.
    const nlohmann::json* LoadJson(std::string_view name);

    // Whether the asset is loaded or its file exists. A refused name is reported and reads false.
    bool Exists(std::string_view name) const;

    const std::filesystem::path& root() const { return root_; }

    // A name may not be empty or absolute, nor contain "..", a backslash or a NUL: names can come
    // from data, and data must not pick a file outside the root.
    static bool IsSafeName(std::string_view name);

private:
    std::filesystem::path PathOf(std::string_view name) const;

    std::filesystem::path root_;
    // Nodes of a map never move, so the documents' addresses are stable.
    std::map<std::string, nlohmann::json, std::less<>> loaded_;
};

}  // namespace engine
