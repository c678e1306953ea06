/*
 * Shows one figure in the world and, on the player's touch, passes it to the offer screen. Start
 * builds the model once; OnTriggerEnter filters colliders by tag and calls Offer, which checks for
 * room in the base, fills the screen and shows it. The reward comes back later through the
 * callback given to SetupFig.
 */
#include "game/gameplay/bases/pickup/figure_offer.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_body.h"
#include "game/gameplay/bases/figures/rarity_colors.h"
#include "game/gameplay/player/cosmetics/holder_children.h"
#include "game/ui/master_ui.h"
#include "game/ui/offers/offer_screens.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::Figure {

void FigureOffer::Start() {
    engine::GameObject* holder = modelParent.get();
    if (holder == nullptr) holder = &gameObject();
    if (figureSO == nullptr) return;
    // Only a separate holder is emptied first. When the pickup is its own holder, clearing would
    // take every other child hanging under it too.
    if (holder != &gameObject()) Player::ClearChildren(*holder);
    // The figure as the belt shows it: its own model, or the body coloured by its rarity.
    if (engine().HasTemplate(figureSO->model))
        Player::InstantiateUnder(*holder, figureSO->model, "FigureOffer");
    else
        BuildProceduralFigureBody(*holder, *figureSO, ColorOfRarity(DefaultRarityColors(), figureSO->rarity));
}

void FigureOffer::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Offer();
}

void FigureOffer::Offer() {
    Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    // Asked before the screen is looked up, so a full base never starts an offer. Without a live
    // profile the check is skipped and the offer goes on.
    if (profile != nullptr && profile->GetWarehouseData().IsFull()) {
        QuenzoLibs::ToastUI::ToastUIScript::ShowToast(UI::Offer::FigureOfferUI::kBaseFullToast);
        return;
    }
    UI::MasterUI* registry = UI::MasterUI::Global.get();
    UI::Offer::FigureOfferUI* screen = registry == nullptr ? nullptr : registry->Get<UI::Offer::FigureOfferUI>();
    if (screen == nullptr) {
        engine::log::Error("FigureOffer: there is no figure offer screen");
        return;
    }
    // Through a handle: a scene reload may have destroyed the pickup before the reward comes.
    screen->SetupFig(figureSO, [self = engine::MakeHandle(gameObject())] {
        if (engine::GameObject* pickup = self.get()) pickup->engine().Destroy(*pickup);
    });
    // Shown after SetupFig, so the screen already has its figure and callback when it opens.
    registry->Show<UI::Offer::FigureOfferUI>();
}

}  // namespace Game01::Scripts::Figure
