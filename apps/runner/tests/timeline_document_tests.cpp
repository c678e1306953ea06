// The timeline table of docs/headless.md against the writer: every kind a run writes is in the
// table, and every line has exactly the table's members for its kind (the required ones always,
// the optional ones at most). The runs cover the game's economy (bought, collected, sold, locked,
// stolen, carried), the scripted player, the application's pause, the network and quit actions,
// the demo scene and start-up; kinds these runs never write (offers, adverts) are read but not checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/common/game_registration.h"
#include "apps/runner/headless_runner.h"

namespace apps {
namespace {

namespace fs = std::filesystem;

struct DocumentedKind {
    std::set<std::string> required;
    std::set<std::string> optional;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Backticked(const std::string& text) {
    std::set<std::string> names;
    static const std::regex name("`([A-Za-z_]+)`");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The rows of the table under "## The timeline": | `kind` | members | written when |.
std::map<std::string, DocumentedKind> ReadTimelineTable(const std::string& document) {
    std::map<std::string, DocumentedKind> kinds;
    const auto section = document.find("## The timeline");
    if (section == std::string::npos) return kinds;
    std::istringstream lines(document.substr(section));
    static const std::regex row(R"(^\| `([a-z_]+)` \| ([^|]*) \| [^|]* \|$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        const std::string members = match[2];
        const auto optional = members.find("optional:");
        DocumentedKind& kind = kinds[match[1]];
        kind.required = Backticked(members.substr(0, optional));
        if (optional != std::string::npos) kind.optional = Backticked(members.substr(optional));
    }
    return kinds;
}

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

struct TimelineRun {
    const char* name;
    const char* scene;
    double seconds;
    std::uint64_t seed;
    std::string scenario;
    // The run starts from a stored profile that cannot be read, so its error lines are written.
    bool damagedProfile = false;
};

std::string Scenario(const char* file) { return ReadFile(fs::path(SNORF_TEST_ASSETS_DIR) / "scenarios" / file); }

TEST(TimelineDocument, ListsExactlyTheKindsAndMembersTheWriterEmits) {
    const fs::path documentFile = fs::path(SNORF_TEST_ASSETS_DIR).parent_path() / "docs" / "headless.md";
    const std::map<std::string, DocumentedKind> documented = ReadTimelineTable(ReadFile(documentFile));
    ASSERT_GT(documented.size(), 20u) << "the timeline table of " << documentFile << " was not found";

    const std::vector<TimelineRun> runs = {
        {"economy loop", "Game", 60.0, 23, Scenario("economy_loop.json")},
        {"a minute and a half of autoplay", "Game", 90.0, 3, Scenario("autoplay_minute.json")},
        {"the application's actions", "Game", 10.0, 1,
         R"({"actions":[{"at":1,"action":"pause"},{"at":2,"action":"resume"},{"at":3,"action":"network","reachable":false},
             {"at":5,"action":"time_scale","scale":0},{"at":6,"action":"time_scale","scale":1},{"at":8,"action":"quit"}]})"},
        {"the demo", "Demo", 10.0, 1, ""},
        {"the template game", "Template", 25.0, 3, Scenario("template_levels.json")},
        {"start-up", "Boot", 4.0, 1, ""},
        {"a damaged stored profile", "Game", 1.0, 1, "", true},
    };
    std::set<std::string> seen;
    for (const TimelineRun& run : runs) {
        SCOPED_TRACE(run.name);
        RunOptions options;
        options.scene = run.scene;
        options.seconds = run.seconds;
        options.stepSeconds = 1.0 / 30.0;
        options.seed = run.seed;
        options.scenarioText = run.scenario;
        const fs::path store = fs::temp_directory_path() / ("snorf-timeline-store-" + std::to_string(::getpid()) + ".json");
        if (run.damagedProfile) {
            std::ofstream(store) << R"({"format": 1, "entries": {"SaveData": {"string": "{not a profile"}}})";
            options.storeFile = store;
        }
        std::ostringstream out;
        const RunResult result = RunHeadless(options, RegisterGame, &out);
        if (run.damagedProfile) fs::remove(store);
        ASSERT_TRUE(result.ok) << result.error;

        std::set<std::string> reported;  // one failure per kind and problem is enough
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            const std::string kind = event.at("kind");
            seen.insert(kind);
            const auto entry = documented.find(kind);
            if (entry == documented.end()) {
                if (reported.insert(kind).second) ADD_FAILURE() << "kind \"" << kind << "\" is not in the table: " << line;
                continue;
            }
            std::set<std::string> members;
            for (const auto& [member, value] : event.items())
                if (member != "frame" && member != "time" && member != "kind") members.insert(member);
            std::set<std::string> missing;
            std::set<std::string> extra;
            for (const std::string& member : entry->second.required)
                if (members.count(member) == 0) missing.insert(member);
            for (const std::string& member : members)
                if (entry->second.required.count(member) == 0 && entry->second.optional.count(member) == 0) extra.insert(member);
            if (!missing.empty() && reported.insert(kind + " missing").second)
                ADD_FAILURE() << kind << ": the table lists " << Joined(missing) << ", the line has none: " << line;
            if (!extra.empty() && reported.insert(kind + " extra").second)
                ADD_FAILURE() << kind << ": the line has " << Joined(extra) << ", which the table does not list: " << line;
        }
    }
    // The runs must reach what they are here for.
    for (const char* kind : {"scenario", "bus",       "preference",       "log",    "demo",  "draw",  "conveyor_spawn",
                             "purchase", "bot_buy",   "income_collected", "sale",   "steal", "carry", "lock",
                             "unlock",   "analytics", "profile",          "screen", "toast", "music", "sound",
                             "pilot",    "template_music"})
        EXPECT_EQ(seen.count(kind), 1u) << "no run wrote a \"" << kind << "\" line";
}

}  // namespace
}  // namespace apps
