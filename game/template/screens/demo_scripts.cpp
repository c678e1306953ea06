/*
 * Runs the demo menu's timed work as routines on the component; the delayed show looks up the
 * manager only after its wait, so one created in the meantime is found.
 */
#include "game/template/screens/demo_scripts.h"

#include <any>
#include <string>

#include "game/template/screens/screen_manager.h"

namespace {

engine::Routine WaitOnly(double seconds) { co_await engine::WaitForSeconds{seconds}; }

}  // namespace

void TestMenuScript::OnEnable() { StartRoutine(ShowLater()); }

void TestMenuScript::TestPopup() { StartRoutine(WaitOnly(2.0)); }

engine::Routine TestMenuScript::ShowLater() {
    co_await engine::WaitForSeconds{kDelaySeconds};
    ScreenMgr::ScreenManager* manager = ScreenMgr::ScreenManager::Instance.get();
    if (manager != nullptr && screenClass != nullptr) manager->Show(*screenClass, std::any(std::string("Tutorial")));
}
