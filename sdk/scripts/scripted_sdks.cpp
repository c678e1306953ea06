#include "sdk/scripts/scripted_sdks.h"

#include <utility>

namespace sdk {

ScriptedSdks::ScriptedSdks(engine::Engine& engine, SdkScripts scripts)
    : analytics(engine, std::move(scripts.analytics)),
      attribution(engine, std::move(scripts.attribution)),
      notifications(engine, std::move(scripts.notifications)),
      store(engine, std::move(scripts.store)),
      mediation(engine, adStage, std::move(scripts.mediation)),
      admob(engine, adStage, std::move(scripts.admob)) {}

}  // namespace sdk
