// The figure offer pickup in the headless game, with the real figure offer screen in the registry
// and an advert facade that answers when the test says.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/box_collider.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/pickup/figure_offer.h"
#include "game/gameplay/bases/pickup/figure_offer_placement.h"
#include "game/gameplay/bases/scene/game_scene.h"
#include "game/services/ads/ad_service.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/held_ads.h"
#include "game/ui/master_ui.h"
#include "game/ui/offers/offer_screens.h"
#include "game/ui/offers/offer_templates.h"

namespace Game01::Scripts::Figure::Tests {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using game_testing::HeldAds;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using RewardedState = MainGame::Services::AdsService::Manager::RewardedState;
using UI::Offer::FigureOfferUI;

// Holds one pickup with no model holder, a live offer screen and the advert service, all inside
// the same world. Tests drive the pickup by direct calls and decide through `ads` when the advert
// ends.
class PickupWorld : public ::testing::Test {
protected:
    PickupWorld() {
        world.LoadGame();
        ads = &world.engine.CreateGameObject("Ads").AddComponent<HeldAds>();
        AdService::instance = engine::MakeHandle(*ads).As<IAdService>();
        // A registry that knows the offer screens.
        if (UI::MasterUI* old = UI::MasterUI::Global.get()) world.engine.Destroy(old->gameObject());
        // Lets the destroyed registry go before its successor is instantiated, so that
        // MasterUI::Global ends up at the new one.
        world.Frame();
        // The templates must be registered before the registry that is to know them is
        // instantiated.
        UI::Offer::RegisterOfferTemplates(world.engine);
        world.engine.Instantiate(UI::MasterUI::TemplateName);
        world.Frame();
        figure = world.Catalogue().figureCollection.figures.front();
        // The map brings the figures' models; here a bare object stands in for this one.
        if (!world.engine.HasTemplate(figure->model)) world.engine.RegisterTemplate(figure->model, [](engine::GameObject&) {});
        engine::GameObject& object = world.engine.CreateGameObject("FigureOffer");
        pickup = &object.AddComponent<FigureOffer>();
        pickup->figureSO = figure;
        // Runs the pickup's Start, which needs the figure set and its template registered by now.
        world.Frame();
        // Drops what the setup recorded; the full-base test compares the whole toast list and
        // would fail on a leftover line.
        world.ClearRecords();
    }
    // The service instance is static and outlives the fixture. It is reset here, while the world
    // that owns the adverts still exists, because members are destroyed after this body.
    ~PickupWorld() override { AdService::instance.Reset(); }

    FigureOfferUI* Screen() const { return UI::MasterUI::Global->Get<FigureOfferUI>(); }
    bool ScreenOpen() const { return Screen() != nullptr && Screen()->gameObject().activeSelf(); }
    // Claims the same figure until the record reports full. The guard ends the loop after 64
    // claims, so a claim that adds nothing can't hang the test.
    void FillBase() {
        for (int guard = 0; guard < 64 && !world.Profile().GetWarehouseData().IsFull(); ++guard)
            world.PlayerBase().ClaimFigure(figure);
    }

    // Declared before the pointers below, which refer to objects living in this world.
    Warehouse::Tests::BasesWorld world{11};
    HeldAds* ads = nullptr;
    Scriptable::FigureRef figure;
    FigureOffer* pickup = nullptr;
};

}  // namespace

// The same collider enters twice and only its tag changes in between, so the tag alone accounts
// for the different result.
TEST_F(PickupWorld, ShowsItsFigureAndOnlyThePlayerOpensIt) {
    EXPECT_GT(pickup->transform().childCount(), 0u);  // the figure's model
    engine::GameObject& stranger = world.engine.CreateGameObject("Stranger");
    auto& box = stranger.AddComponent<engine::BoxCollider>();
    pickup->OnTriggerEnter(box);
    EXPECT_FALSE(ScreenOpen());
    stranger.SetTag("Player");
    pickup->OnTriggerEnter(box);
    ASSERT_TRUE(ScreenOpen());
    EXPECT_EQ(Screen()->figureSO, figure);
}

// One pickup is tried twice: the refusal must leave it usable, and selling a figure is all that
// has to happen before the second try succeeds.
TEST_F(PickupWorld, AFullBaseOpensNothingUntilASlotIsFree) {
    FillBase();
    pickup->Offer();
    EXPECT_THAT(world.Toasts(), ElementsAre("Your base is full of Snorflet!"));
    EXPECT_FALSE(ScreenOpen());
    world.PlayerBase().SellFigureLessValue();
    world.Frame();
    pickup->Offer();
    EXPECT_TRUE(ScreenOpen());
}

TEST_F(PickupWorld, ACompletedAdvertSeatsTheFigureAndRemovesThePickup) {
    // A handle, because the pickup is destroyed during the test and the raw pointer would dangle;
    // the handle then reads as null.
    const auto pickupObject = pickup->gameObject().handle();
    pickup->Offer();
    Screen()->ClaimOffer();
    ads->Answer(RewardedState::Completed);
    // The callback only asks the engine to destroy the pickup; the frame carries that out before
    // the handle is checked.
    world.Frame();
    EXPECT_EQ(pickupObject.get(), nullptr);
    EXPECT_EQ(world.Profile().GetWarehouseData().GetItemSlots(figure).size(), 1u);
    EXPECT_FALSE(ScreenOpen());
}

// The pickup goes with a scene reload while the advert plays; the late reward must not reach it.
TEST_F(PickupWorld, APickupGoneBeforeTheRewardIsLeftAlone) {
    pickup->Offer();
    Screen()->ClaimOffer();
    // Destroyed between the claim and the answer, with a frame to complete it, so the callback
    // finds its handle empty and does nothing.
    world.engine.Destroy(pickup->gameObject());
    world.Frame();
    ads->Answer(RewardedState::Completed);
    world.Frame();
    // The figure is still seated, since the pickup's callback has no part in seating and only
    // removes the pickup.
    EXPECT_EQ(world.Profile().GetWarehouseData().GetItemSlots(figure).size(), 1u);
}

// The map's own offers, from the shipped layout: each pickup offers its figure from the profile's
// catalogue, stands on the walkable ground between the bases and the belt, and can be walked to
// from the spawn point of every base (the player's base is drawn anew at each start).
TEST(MapFigureOffers, StandOnWalkableGroundThatEveryBaseReaches) {
    // Declared before the world, so it outlives it and is still there for lines logged during
    // teardown.
    engine::CapturingLogSink log;
    Warehouse::Tests::BasesWorld world{3};
    world.LoadGame();
    const auto* info = world.engine.FindObjectOfType<Scene::GameSceneInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->problems(), std::vector<std::string>{});
    const std::vector<Scene::FigureOfferPlacement>& offers = info->layout().figureOffers;
    ASSERT_GE(offers.size(), 3u) << "the map holds a few offers";
    // No catalogue is passed, which makes the placement take the profile's.
    engine::GameObject* root = PlaceFigureOffers(world.engine, offers);
    ASSERT_NE(root, nullptr);
    world.Frame();
    // Equal counts mean that no offer was left out. The loop below relies on this when it pairs
    // child i with offers[i]; one skipped entry would shift all the later pairs.
    ASSERT_EQ(root->transform().childCount(), offers.size());

    const engine::NavigationModule& navigation = engine::NavigationModule::Of(world.engine);
    ASSERT_NE(navigation.navMesh(), nullptr);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE("figure_offers[" + std::to_string(i) + "] " + offers[i].figure);
        const engine::GameObject& pickup = root->transform().GetChild(i).gameObject();
        const auto* offer = pickup.GetComponent<FigureOffer>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->figureSO, world.Catalogue().figureCollection.FindByName(offers[i].figure));
        const auto* trigger = pickup.GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        // The models are there because the frame above ran each pickup's Start.
        EXPECT_GT(offer->modelParent->transform().childCount(), 0u) << "the figure's model stands on the pad";

        // Accepts ground found within 0.3 of the offer's position, so a small difference from the
        // mesh doesn't fail the map.
        const engine::NavMeshHit ground = navigation.SamplePosition(offers[i].position, 0.3f);
        EXPECT_TRUE(ground.found) << "not on walkable ground";
        for (const Warehouse::WarehouseControl* base : world.Bases()) {
            // Only a complete path counts; one that stops short of the pickup fails, and the
            // message names the base it started from.
            const engine::NavPath path = navigation.navMesh()->FindPath(base->SpawnPos(), offers[i].position, {});
            EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "from the spawn point of base " << base->IDwarehouse();
        }
    }
}

TEST(MapFigureOffers, AnOfferOfAFigureTheCatalogueLacksIsLeftOutAndSaidSo) {
    engine::CapturingLogSink log;
    Warehouse::Tests::BasesWorld world{3};
    world.LoadGame();
    // The unknown figure comes first on purpose: the valid one after it shows that a bad entry is
    // skipped without ending the loop.
    engine::GameObject* root =
        PlaceFigureOffers(world.engine, {{{-20.0f, 0.0f, -12.0f}, "NoSuchFigure"}, {{20.0f, 0.0f, 12.0f}, "GlacierOwl"}});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform().childCount(), 1u);
    // The surviving pickup keeps its list index, 1, although it is the root's only child.
    EXPECT_EQ(root->transform().GetChild(0).gameObject().name(), "FigureOffer1");
    EXPECT_THAT(log.TextsAt(engine::LogLevel::Error),
                ::testing::Contains("FigureOffer: figure_offers[0] offers 'NoSuchFigure', which the catalogue does not hold; it is "
                            "left out"));
}

}  // namespace Game01::Scripts::Figure::Tests
