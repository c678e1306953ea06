// libFuzzer target for the stored-profile reader. Any text must read into a usable record, and
// that record must write a text that reads back clean and identical: whatever the reader
// repairs, it repairs for good.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_json.h"

namespace {

using Game01::Scripts::Scriptable::GameCatalogue;

const GameCatalogue& Catalogue() {
    static const std::shared_ptr<const GameCatalogue> catalogue = [] {
        engine::Resources resources(engine::Resources::DefaultRoot());
        auto result = Game01::Scripts::Scriptable::LoadCatalogue(resources);
        if (!result.ok()) std::abort();  // the fuzzer needs the shipped catalogue
        return result.catalogue;
    }();
    return *catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::log::SetMinimumLevel(engine::LogLevel::Exception);  // damage is the normal case here
    Catalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Game01::Scripts::Manager;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileReadResult read = ReadSaveDataJson(text, Catalogue());
    if (read.saveData.playerData.warehouseData.floors.empty()) std::abort();

    const std::string written = WriteSaveDataJson(read.saveData);
    const ProfileReadResult again = ReadSaveDataJson(written, Catalogue());
    if (again.damaged()) std::abort();
    if (WriteSaveDataJson(again.saveData) != written) std::abort();
    return 0;
}
