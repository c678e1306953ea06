#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it. Header only,
// so that test programs which only include a folder's helpers need not link anything for it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace game_testing {

class TempFolder {
public:
    // The folder is named "snorf-<label>-" and six random characters, so parallel runs never meet.
    explicit TempFolder(std::string_view label = "game") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("snorf-" + std::string(label) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        // A destructor must not throw; a folder left behind is only litter.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `text` to `relative` inside the folder, creating the folders on the way.
    void Write(const std::filesystem::path& relative, std::string_view text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace game_testing
