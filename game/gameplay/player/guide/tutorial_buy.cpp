/*
 * Draws a line from the guide's holder to a belt figure the player can afford, until the first
 * purchase. A routine begun in Start seeks the target at intervals and stores it in figTarget;
 * Update only reads it, and moves or hides the line every frame. The FirstBuy notice ends both by
 * stopping the routine and dropping the target.
 */
#include "game/gameplay/player/guide/tutorial_buy.h"

#include <cstdint>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/math/color.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"

namespace Game01::Scripts::Player {

using Figure::FigureControl;
using Figure::FigureState;
using Manager::SaveDataManager;

namespace {

constexpr engine::Color kLineColor{1.0f, 0.85f, 0.2f, 0.9f};
constexpr float kLineWidth = 0.15f;

// A missing profile also gives false, so Start has to test for the profile separately.
bool TutorialComplete() {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    return profile != nullptr && profile->saveData.completeBuyTutorial;
}

engine::Vector3 Lifted(const engine::Transform& transform) {
    return transform.position() + engine::Vector3::Up() * TutorialBuy::kLineLift;
}

}  // namespace

TutorialBuy& TutorialBuy::AddTo(engine::GameObject& holder) {
    engine::GameObject& lineObject = holder.engine().CreateGameObject("GuideLine", &holder.transform());
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    line.SetWidth(kLineWidth);
    line.SetColor(kLineColor);
    // The line's two points are not placed until Update has a target, so it stays hidden until
    // then.
    lineObject.SetActive(false);
    auto& guide = holder.AddComponent<TutorialBuy>();
    guide.lineRenderer = engine::MakeHandle(line);
    return guide;
}

void TutorialBuy::Start() {
    // Subscribed before the early return below, and kept in a member because OnDestroy needs the
    // same handler to remove it.
    firstBuyHandler_ = Observer::CallBackObserver::Bind(*this, &TutorialBuy::StopBuy);
    Observer::Instance().AddObserver(Tool::ObserverKey::FirstBuy, firstBuyHandler_);
    if (SaveDataManager::Global.get() == nullptr) {
        engine::log::Warning("TutorialBuy: there is no profile; the first-purchase guide stays off");
        return;
    }
    if (!TutorialComplete()) checkTarget_ = StartRoutine(CheckTarget());
}

// Checks at once and then after each wait. A target still on the belt is kept whatever its price,
// and the loop runs until StopCheck ends it.
engine::Routine TutorialBuy::CheckTarget() {
    for (;;) {
        if (!TargetOnBelt()) FindTarget();
        co_await engine::WaitForSeconds{kCheckSeconds};
    }
}

void TutorialBuy::FindTarget() {
    // Cleared first, so that every way out without a find leaves no target.
    figTarget.Reset();
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return;
    const std::int64_t gold = profile->GetGold();
    // Passing true includes inactive figures. The first match ends the search, even if a cheaper
    // one follows.
    for (FigureControl* figure : engine().FindObjectsOfType<FigureControl>(true)) {
        const Figure::FigureRef& entry = figure->GetData();
        if (entry == nullptr || figure->GetFigureState() != FigureState::Conveyor) continue;
        if (entry->price <= gold) {
            figTarget = engine::MakeHandle(*figure);
            return;
        }
    }
}

bool TutorialBuy::TargetOnBelt() const {
    const FigureControl* target = figTarget.get();
    // A destroyed figure gives null here and so counts as having left the belt.
    return target != nullptr && target->GetFigureState() == FigureState::Conveyor;
}

void TutorialBuy::ShowLine(bool shown) const {
    if (engine::LineRenderer* line = lineRenderer.get()) line->gameObject().SetActive(shown);
}

void TutorialBuy::Update() {
    // Returns without hiding anything, as StopBuy has already hidden the line when the purchase
    // was announced.
    if (TutorialComplete()) return;
    if (!TargetOnBelt()) {
        ShowLine(false);
        return;
    }
    engine::LineRenderer* line = lineRenderer.get();
    if (line == nullptr) return;
    line->gameObject().SetActive(true);
    // The two calls below write points 0 and 1, so a line wired with fewer points is extended
    // first.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    // The target cannot be null here, because TargetOnBelt has just checked it in this same call.
    line->SetPosition(0, Lifted(figTarget.get()->transform()));
    line->SetPosition(1, Lifted(transform()));
}

void TutorialBuy::StopBuy(const std::any& /*payload*/) {
    ShowLine(false);
    StopCheck();
    // The profile sets its flag before it publishes; dropping the target as well keeps the line
    // hidden even for a notice that came without the flag.
    figTarget.Reset();
}

void TutorialBuy::StopCheck() {
    if (checkTarget_) StopRoutine(checkTarget_);
    // Emptying the handle makes a second call harmless, as when OnDestroy follows a purchase.
    checkTarget_ = {};
}

void TutorialBuy::OnDestroy() {
    // The handler is empty if Start has not run, and then there is nothing to remove.
    if (firstBuyHandler_) Observer::Instance().RemoveObserver(Tool::ObserverKey::FirstBuy, firstBuyHandler_);
    StopCheck();
}

}  // namespace Game01::Scripts::Player
