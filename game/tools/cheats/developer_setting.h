#pragma once
// The developer configuration of the build, from the asset "DeveloperSetting":
//
//   {"ConsoleCode": "8416", "ShowFrameRate": false}
//
// ConsoleCode unlocks the short opening of the developer console; a build whose asset leaves it
// out has no console at all. It is a credential of sorts: nothing here writes it to the log, and
// the console never shows it. ShowFrameRate draws the frame-rate meter at the top left.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace QTZModules {

class ConsoleCode {
public:
    // Nothing when the text is empty once trimmed.
    static std::optional<ConsoleCode> From(std::string_view text);

    // Typed text matches without regard to case or surrounding white space.
    bool Matches(std::string_view typed) const;
    std::size_t length() const { return code_.size(); }

private:
    explicit ConsoleCode(std::string code) : code_(std::move(code)) {}
    std::string code_;
};

// Lower-cased ASCII, white space trimmed at both ends.
std::string NormalisedCode(std::string_view text);

struct DeveloperSetting {
    static constexpr std::string_view AssetName = "DeveloperSetting";

    std::optional<ConsoleCode> consoleCode;
    bool showFrameRate = false;

    // A missing asset or ConsoleCode leaves the console closed for good (a warning says so); a
    // field of the wrong type gives an error line, without its value, and its default.
    static DeveloperSetting Load(engine::Engine& engine);
};

}  // namespace QTZModules
