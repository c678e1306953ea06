// The shop on a small catalogue of its own, in the headless game's services: listing order and
// prices, the buttons each selection shows, gold and advert purchases, equipping, the preview
// model on the preview layer, and the drag that turns it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/preference_service.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/cosmetics/cosmetic_models.h"
#include "game/services/ads/ad_service.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/held_ads.h"
#include "game/ui/shop/item_icon.h"
#include "game/ui/shop/shop_template.h"
#include "game/ui/shop/shop_ui.h"
#include "game/ui/shop/item_icon.h"

namespace Game01::Scripts::UI::Shop::Tests {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using game_testing::HeldAds;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using RewardedState = MainGame::Services::AdsService::Manager::RewardedState;
using Scriptable::PetSO;
using Scriptable::SkinSO;
using Scriptable::WingSO;

// The entries stand out of shop order on purpose: Knight at 25000 comes before Scout at 5000, and
// Bat at 3000 before Leaf at 700, so a shop that listed them as they come would fail the order
// test.
Scriptable::SkinListSO SmallCatalogue() {
    Scriptable::SkinListSO list;
    // Tests pick skins by index: 0 is Rookie, worn and owned at the start, 1 Knight for 25000, 2
    // Neon for an advert, 3 Scout for 5000. A new skin belongs at the end, and even then the tests
    // that expect exactly four cards change.
    list.listSkins = {std::make_shared<SkinSO>(SkinSO{"Rookie", "skin_rookie", "humanoid", "i0", 0, false, true}),
                      std::make_shared<SkinSO>(SkinSO{"Knight", "skin_knight", "humanoid", "i1", 25000, false, false}),
                      std::make_shared<SkinSO>(SkinSO{"Neon", "skin_neon", "humanoid", "i2", 0, true, false}),
                      std::make_shared<SkinSO>(SkinSO{"Scout", "skin_scout", "humanoid", "i3", 5000, false, false})};
    list.listPets = {std::make_shared<PetSO>(PetSO{"Cat", "pet_cat", "p0", 900, 5, false}),
                     std::make_shared<PetSO>(PetSO{"Owl", "pet_owl", "p1", 0, 5, true})};
    list.listWings = {std::make_shared<WingSO>(WingSO{"Bat", "wing_bat", "w0", 3000, false}),
                      std::make_shared<WingSO>(WingSO{"Leaf", "wing_leaf", "w1", 700, false})};
    return list;
}

// The monostate branch has to be a compile-time one, since a monostate has no name to reach
// through an arrow. In the other branch the reference is followed unchecked, so a skin, pet or
// wing held here must not be null.
std::string NameOf(const ShopItem& item) {
    return std::visit(
        [](const auto& ref) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(ref)>, std::monostate>)
                return "-";
            else
                return ref->name;
        },
        item);
}

// GoogleTest builds a fresh fixture for each test, so gold, owned items and catalogue changes made
// in one test do not reach the next.
class ShopWorld : public ::testing::Test {
protected:
    // The order matters: the advert service, models, templates and profile are in place before the
    // shop is made and shown, because OnShow lists, selects and previews from them.
    ShopWorld() {
        ads = &world.engine.CreateGameObject("Ads").AddComponent<HeldAds>();
        // The shop's advert requests arrive at this fake, which holds them until a test calls
        // Answer; that lets a test act between the request and its result.
        AdService::instance = engine::MakeHandle(*ads).As<IAdService>();
        Player::RegisterCosmeticModels(world.engine, catalogue);
        RegisterShopTemplates(world.engine);
        auto& player = Profile().saveData;
        // The profile refers to the catalogue's own objects, not to equal copies, so later checks
        // can compare references directly.
        player.skinUse = catalogue.listSkins[0];
        player.skinOwn = {catalogue.listSkins[0]};
        player.petUse = nullptr;
        player.wingUse = nullptr;
        player.petOwn.clear();
        player.wingOwn.clear();
        // AddGold takes a change and not a total, so the difference is added: a profile starting
        // with 250 gets 99,750 and ends on exactly 100,000.
        Profile().AddGold(100'000 - Profile().GetGold());
        shop = world.engine.Instantiate("ShopUI")->GetComponent<ShopUI>();
        // Set before OnShow, because a shop without a list of its own falls back to the profile's
        // catalogue.
        shop->skinListDatabase = &catalogue;
        shop->OnShow();
        world.Frame();
        // Drops whatever the setup recorded, so that a test's toast list holds only what its own
        // steps caused.
        world.ClearRecords();
    }
    // The instance is static and outlives the fixture. It is cleared here, before the members go,
    // so that it does not keep pointing at an advert object of a finished world.
    ~ShopWorld() override { AdService::instance.Reset(); }

    Manager::SaveDataManager& Profile() const { return world.Profile(); }
    // The live cards in list order (old ones on their way out are inactive).
    std::vector<const ShopItemUI*> LiveCards() const {
        std::vector<const ShopItemUI*> cards;
        // Cards on pages not now shown are inactive too, so with a long catalogue this gives the
        // current page alone: 12 of 30 cards, for example. The pointers go stale when the list is
        // rebuilt, so fetch them again after a tab change or a purchase.
        for (engine::Transform* child : shop->contentParent->transform().children())
            if (child->gameObject().activeSelf()) cards.push_back(child->gameObject().GetComponent<ShopItemUI>());
        return cards;
    }
    // The live cards in list order: "name price locked|open".
    std::vector<std::string> Cards() const {
        std::vector<std::string> cards;
        // The price text is read even where a tag hides it, which is why the worn Rookie still
        // reads "Rookie 0 open" while its visible line says "Equipped".
        for (const ShopItemUI* card : LiveCards())
            cards.push_back(NameOf(card->skinDta) + " " + card->priceText->text() + " " +
                            (card->lockedOverlay->activeSelf() ? "locked" : "open"));
        return cards;
    }
    // Which of cash, ad and equip are shown: "CAE" letters, "-" for none.
    std::string Buttons() const {
        // Letters are added in a fixed order, so one string comparison checks both the buttons
        // that show and those that must not.
        std::string shown;
        if (shop->btnCash->activeSelf()) shown += 'C';
        if (shop->btnAd->activeSelf()) shown += 'A';
        if (shop->btnEquip->activeSelf()) shown += 'E';
        return shown.empty() ? "-" : shown;
    }

    Warehouse::Tests::BasesWorld world{5};
    // The shop is given a pointer to this very object, so a test may add entries and see them
    // listed at the next SelectTab.
    Scriptable::SkinListSO catalogue = SmallCatalogue();
    HeldAds* ads = nullptr;
    ShopUI* shop = nullptr;
};

}  // namespace

// Owned items come first, then those for gold from cheap to dear, then advert ones. Neon's price
// of 0 therefore does not lift it above Scout at 5000: the advert group is placed before price is
// compared.
TEST_F(ShopWorld, ListsEachKindInShopOrderWithFullPrices) {
    EXPECT_THAT(Cards(), ElementsAre("Rookie 0 open", "Scout 5000 locked", "Knight 25000 locked", "Neon 0 locked"));
    shop->SelectTab(1);
    world.Frame();
    EXPECT_THAT(Cards(), ElementsAre("Cat 900 locked", "Owl 0 locked"));
    shop->SelectTab(2);
    world.Frame();
    EXPECT_THAT(Cards(), ElementsAre("Leaf 700 locked", "Bat 3000 locked"));
    // No wing is worn: the first of the list is selected and previewed on the worn skin.
    EXPECT_EQ(std::get<Scriptable::WingRef>(shop->currentItem)->name, "Leaf");
}

// What each card's price line shows: the price of an item for gold, and in its place "Equipped"
// for the worn one, "Owned" for one owned but not worn, "Watch Ad" for one an advert buys.
TEST_F(ShopWorld, CardsTellTheWornTheOwnedAndTheAdvertItems) {
    // The active flags decide which text is read, because the hidden one may still hold a value.
    // Exactly one of the two must be active, so both showing and neither showing fail alike.
    const auto lines = [&] {
        std::vector<std::string> shown;
        for (const ShopItemUI* card : LiveCards()) {
            const bool price = card->priceText->gameObject().activeSelf();
            const bool tag = card->tagText->gameObject().activeSelf();
            EXPECT_NE(price, tag) << "the price or the tag, never both";
            shown.push_back(price ? card->priceText->text() : card->tagText->text());
        }
        return shown;
    };
    EXPECT_THAT(lines(), ElementsAre("Equipped", "5000", "25000", "Watch Ad"));
    shop->UpdatePreview(catalogue.listSkins[3]);
    shop->PurchaseCash();
    // No frame runs between the purchase and this check, so the cards must be up to date by the
    // time PurchaseCash returns.
    EXPECT_THAT(lines(), ElementsAre("Equipped", "Owned", "25000", "Watch Ad"));
    shop->Equip();
    // Equipping swaps the two tags but moves no card: being worn does not count in the order, only
    // being owned does.
    EXPECT_THAT(lines(), ElementsAre("Owned", "Equipped", "25000", "Watch Ad"));
    shop->UpdatePreview(catalogue.listSkins[2]);
    shop->PurchaseAds();
    ads->Answer(RewardedState::Completed);
    // Neon passes Knight because it now belongs to the owned group, yet it stays behind Scout, as
    // advert items come last within that group too.
    EXPECT_THAT(lines(), ElementsAre("Owned", "Equipped", "Owned", "25000")) << "an owned advert skin is owned";
    shop->SelectTab(1);
    EXPECT_THAT(lines(), ElementsAre("900", "Watch Ad"));
    shop->SelectTab(2);
    EXPECT_THAT(lines(), ElementsAre("700", "3000"));
}

TEST_F(ShopWorld, TheSelectedCardAloneIsFramed) {
    const auto framed = [&] {
        std::vector<std::string> names;
        for (const ShopItemUI* card : LiveCards())
            if (card->selectedFrame->activeSelf()) names.push_back(NameOf(card->skinDta));
        return names;
    };
    EXPECT_THAT(framed(), ElementsAre("Rookie")) << "the worn skin is selected at the first show";
    // Children are counted from 0 in shop order, Rookie, Scout, Knight, Neon, so 2 is Knight,
    // although Knight has index 1 in the catalogue.
    shop->contentParent->transform().GetChild(2).gameObject().GetComponent<ShopItemUI>()->OnSelect();
    EXPECT_THAT(framed(), ElementsAre("Knight"));
    shop->SelectTab(1);
    // No pet is worn in this fixture, so the tab falls back to selecting its first card.
    EXPECT_THAT(framed(), ElementsAre("Cat"));
}

// A catalogue larger than one page of 4 x 3 cards goes on further pages, turned by the arrows or
// a swipe over the cards; the selected card is framed on whatever page it turns up.
TEST_F(ShopWorld, ALargeCatalogueIsPagedByArrowsAndSwipes) {
    // Four skins grow to 30 by adding Extra0 to Extra25 at prices 1000 to 1025. They borrow
    // Rookie's model name because models were registered from the first four skins only.
    for (int i = 0; catalogue.listSkins.size() < 30; ++i)
        catalogue.listSkins.push_back(
            std::make_shared<SkinSO>(SkinSO{std::string("Extra").append(std::to_string(i)), "skin_rookie", "humanoid",
                                            std::string("x").append(std::to_string(i)), 1000 + i, false, false}));
    shop->SelectTab(0);
    world.Frame();
    // Sums up the page as text, with an arrow sign for each turn button that shows. Thirty cards
    // at 12 a page give 12, 12 and 6, so the first page lacks "<" and the third lacks ">".
    const auto state = [&] {
        return std::to_string(LiveCards().size()) + " cards, " + shop->pages.pageTxt->text() +
               (shop->pages.previousButton->activeSelf() ? " <" : "") + (shop->pages.nextButton->activeSelf() ? " >" : "");
    };
    const auto firstPlace = [&] { return LiveCards().front()->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition(); };
    EXPECT_EQ(state(), "12 cards, 1 / 3 >");
    const engine::Vector2 topLeft = firstPlace();
    shop->pages.Turn(1);
    EXPECT_EQ(state(), "12 cards, 2 / 3 < >");
    EXPECT_EQ(firstPlace(), topLeft) << "each page fills the grid from its top left";
    shop->pages.Turn(1);
    EXPECT_EQ(state(), "6 cards, 3 / 3 <");
    shop->pages.Turn(1);
    EXPECT_EQ(state(), "6 cards, 3 / 3 <") << "there is no fourth page";

    // Selected while its page is hidden, the last skin is framed once its page shows.
    shop->pages.ShowPage(0);
    shop->UpdatePreview(catalogue.listSkins.back());
    // Pages count from 0 here and from 1 in the label. In shop order Rookie is followed by the 26
    // extras, then Scout, Knight and Neon, so the third page holds places 24 to 29: Extra23,
    // Extra24, Extra25, Scout, Knight, Neon. The catalogue's last skin is thus the third card
    // there, not the last.
    shop->pages.ShowPage(2);
    std::vector<std::string> framed;
    for (const ShopItemUI* card : LiveCards())
        if (card->selectedFrame->activeSelf()) framed.push_back(NameOf(card->skinDta));
    EXPECT_THAT(framed, ElementsAre("Extra25"));

    auto* swipe = shop->contentParent->GetComponent<PageSwipe>();
    ASSERT_NE(swipe, nullptr);
    // A whole swipe in one step: the same event goes to both handlers, and the page is checked
    // after the release. A positive distance, to the right, goes back a page and a negative one
    // goes forward.
    const auto drag = [&](float dx) {
        engine::PointerEventData event;
        event.delta = {dx, 0.0f};
        swipe->OnDrag(event);
        swipe->OnEndDrag(event);
    };
    drag(120.0f);
    EXPECT_EQ(shop->pages.page(), 1);
    // The distance needed for a turn lies above 40 and at or below 120 pixels, as far as these
    // three drags pin it down.
    drag(-40.0f);
    EXPECT_EQ(shop->pages.page(), 1) << "a short drag turns nothing";
    drag(-120.0f);
    EXPECT_EQ(shop->pages.page(), 2);

    // The pets fit on one page: no page controls, and a new tab starts on its first page.
    shop->SelectTab(1);
    world.Frame();
    // The label is still written when it is hidden, so its text can be read here; that the
    // controls are out of sight is checked on the object's active flag below.
    EXPECT_EQ(state(), "2 cards, 1 / 1");
    EXPECT_FALSE(shop->pages.pageTxt->gameObject().activeSelf());
}

// Every card's icon is a picture of its item in its model's colours: a skin's shirt, a pet's
// body, a wing's vanes; no two skins look alike.
TEST_F(ShopWorld, EachIconPicturesItsItemInItsModelsColours) {
    // Gives null when the icon has no part of that name, which lets the same helper prove that a
    // part is there and that it is not.
    const auto part = [](const ShopItemUI& card, const char* name) -> const engine::Image* {
        const engine::Transform* found = card.iconImage->transform().Find(name);
        return found == nullptr ? nullptr : found->gameObject().GetComponent<engine::Image>();
    };
    std::set<std::string> shirts;
    for (const ShopItemUI* card : LiveCards()) {
        const auto& skin = std::get<Scriptable::SkinRef>(card->skinDta);
        const engine::Image* body = part(*card, "Body");
        // A fatal check, because the next line reads through the pointer; a plain expectation
        // would go on and dereference null.
        ASSERT_NE(body, nullptr) << skin->name;
        EXPECT_EQ(body->color(), Player::SkinColoursOf(skin->name).shirt) << skin->name;
        ASSERT_NE(part(*card, "LegLeft"), nullptr);
        EXPECT_EQ(part(*card, "LegLeft")->color(), Player::SkinColoursOf(skin->name).trousers) << skin->name;
        EXPECT_NE(part(*card, "Head"), nullptr);
        const engine::Color c = body->color();
        // Colours are kept as text because a set needs an ordering, which strings bring along. Two
        // skins with one shirt colour would merge into a single entry, leaving 3 where the
        // catalogue has 4.
        shirts.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(shirts.size(), catalogue.listSkins.size());
    shop->SelectTab(1);
    world.Frame();
    for (const ShopItemUI* card : LiveCards()) {
        const engine::Image* body = part(*card, "Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->color(), Player::PetColourOf(std::get<Scriptable::PetRef>(card->skinDta)->name));
        EXPECT_NE(part(*card, "Eyes"), nullptr);
    }
    shop->SelectTab(2);
    world.Frame();
    for (const ShopItemUI* card : LiveCards()) {
        const engine::Image* vane = part(*card, "VaneLeft");
        ASSERT_NE(vane, nullptr);
        EXPECT_EQ(vane->color(), Player::WingColourOf(std::get<Scriptable::WingRef>(card->skinDta)->name));
        EXPECT_EQ(part(*card, "Body"), nullptr) << "a wing has no body of its own";
    }
}

TEST_F(ShopWorld, EachSelectionShowsItsButtonsAndShortPrice) {
    // Cat becomes owned and worn, Bat owned but not worn, so that the table below covers worn,
    // owned, gold and advert items.
    Profile().AddPet(catalogue.listPets[0]);
    Profile().EquipPet(catalogue.listPets[0]);
    Profile().AddWing(catalogue.listWings[0]);
    struct Case {
        ShopItem item;
        const char* buttons;
        const char* money;
    };
    const Case cases[] = {
        {catalogue.listSkins[0], "-", "$0"},           // the worn default skin
        {catalogue.listSkins[1], "C", "$25K"},         // for gold
        {catalogue.listSkins[2], "A", "$0"},           // for an advert
        {catalogue.listPets[0], "-", "$900"},          // owned and worn
        {catalogue.listPets[1], "A", "$0"},
        {catalogue.listWings[0], "E", "$3K"},          // owned, not worn
        {catalogue.listWings[1], "C", "$700"},
    };
    for (const Case& c : cases) {
        // The tab stays on skins throughout, so the buttons and price must follow the selected
        // item's own kind and not the open tab. The price is shown even when there is nothing left
        // to buy, as with the worn Cat at $900.
        shop->UpdatePreview(c.item);
        EXPECT_EQ(Buttons(), c.buttons) << c.money;
        EXPECT_EQ(shop->moneyTxt->text(), c.money);
    }
}

TEST_F(ShopWorld, BuyingWithGoldOwnsTheSkinMovesItUpAndOffersEquip) {
    shop->UpdatePreview(catalogue.listSkins[1]);
    shop->PurchaseCash();
    world.Frame();
    EXPECT_THAT(world.Toasts(), ElementsAre("Buy success!!"));
    // 100,000 less Knight's 25,000.
    EXPECT_EQ(Profile().GetGold(), 75'000);
    EXPECT_THAT(Cards(), ElementsAre("Rookie 0 open", "Knight 25000 open", "Scout 5000 locked", "Neon 0 locked"));
    EXPECT_EQ(Buttons(), "E");
    EXPECT_EQ(Profile().saveData.skinUse, catalogue.listSkins[0]);  // bought, not yet worn
    shop->Equip();
    EXPECT_EQ(Profile().saveData.skinUse, catalogue.listSkins[1]);
    EXPECT_EQ(Buttons(), "-");

    // A negative change, 4,999 - 75,000 = -70,001, leaves the player one coin short of Scout's
    // 5,000, the closest case that must be refused.
    Profile().AddGold(4'999 - Profile().GetGold());
    shop->UpdatePreview(catalogue.listSkins[3]);
    // Without this the earlier "Buy success!!" would still be in the list and the exact match
    // below would fail.
    world.ClearRecords();
    shop->PurchaseCash();
    EXPECT_THAT(world.Toasts(), ElementsAre("Not enough Money!!"));
    EXPECT_FALSE(Profile().CheckOwnSkin(catalogue.listSkins[3]));
    EXPECT_EQ(Profile().GetGold(), 4'999);
}

// The panel covers the HUD's gold, so the shop shows the player's own: read at each show and
// following every change while open, left alone once closed.
TEST_F(ShopWorld, TheShopShowsThePlayersGoldAndFollowsItWhileOpen) {
    ASSERT_NE(shop->goldTxt.get(), nullptr);
    EXPECT_EQ(shop->goldTxt->text(), "$100K");
    shop->UpdatePreview(catalogue.listSkins[1]);
    shop->PurchaseCash();
    EXPECT_EQ(shop->goldTxt->text(), "$75K") << "the purchase takes its price off at once";
    Profile().AddGold(1'000'000);
    // 75,000 and 1,000,000 make 1,075,000, which the short form rounds to one decimal of a
    // million. The text changes within the AddGold call, with no frame run.
    EXPECT_EQ(shop->goldTxt->text(), "$1.1M");

    shop->HideScreen();
    Profile().AddGold(1'000'000);
    EXPECT_EQ(shop->goldTxt->text(), "$1.1M") << "closed, it follows nothing";
    shop->gameObject().SetActive(true);
    // Gold is now 2,075,000, since the change made while the shop was closed still counted; only
    // the display had stood still.
    shop->OnShow();
    EXPECT_EQ(shop->goldTxt->text(), "$2.1M") << "the next show reads the gold afresh";
}

// The advert's reward is the item selected when it was asked for, even if the player picked
// another card while it played; a completed one leaves the interstitial stamp alone.
TEST_F(ShopWorld, AnAdvertPurchaseGrantsTheItemItWasAskedFor) {
    MainGame::Services::PreferenceService::Instance().SetLastTimeShowInters(0);
    shop->UpdatePreview(catalogue.listSkins[2]);
    shop->PurchaseAds();
    EXPECT_THAT(ads->placements, ElementsAre("BuyItem"));
    // The selection moves to Knight while the request for Neon is still open, so a shop that read
    // the current item on the answer would grant the wrong skin.
    shop->UpdatePreview(catalogue.listSkins[1]);
    ads->Answer(RewardedState::Completed);
    EXPECT_TRUE(Profile().CheckOwnSkin(catalogue.listSkins[2]));
    EXPECT_FALSE(Profile().CheckOwnSkin(catalogue.listSkins[1]));
    EXPECT_EQ(Profile().GetGold(), 100'000);
    EXPECT_EQ(MainGame::Services::PreferenceService::Instance().GetLastTimeShowInters(), 0);

    // Both failures use Owl, which neither may grant, so the second round starts with it still
    // unowned. Records are cleared in each round because the toast list is matched exactly.
    for (const auto& [state, toast] : {std::pair{RewardedState::Skip, "Ads have been skipped!"},
                                       std::pair{RewardedState::NotAvailable, "Ads not available!"}}) {
        world.ClearRecords();
        shop->UpdatePreview(catalogue.listPets[1]);
        shop->PurchaseAds();
        ads->Answer(state);
        EXPECT_THAT(world.Toasts(), ElementsAre(toast));
        EXPECT_FALSE(Profile().CheckOwnPet(catalogue.listPets[1]));
    }
}

TEST_F(ShopWorld, ThePreviewWearsTheSelectionOnThePreviewLayer) {
    // With no wing worn, opening this tab selects Leaf, and that alone must put a wing on the
    // model.
    shop->SelectTab(2);
    world.Frame();
    engine::Transform* root = shop->previewRoot ? &shop->previewRoot->transform() : nullptr;
    ASSERT_NE(root, nullptr);
    const int layer = world.engine.NameToLayer(engine::kModelPreviewLayerName);
    std::vector<engine::GameObject*> models;
    for (engine::Transform* child : root->children())
        if (child->gameObject().activeSelf()) models.push_back(&child->gameObject());
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->layer(), layer);
    engine::GameObject* wing = shop->wingInstance.get();
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->layer(), layer);
    // Being a child of the model, the wing follows it when a drag turns it.
    EXPECT_TRUE(wing->transform().IsChildOf(models[0]->transform()));
    EXPECT_EQ(shop->petInstance.get(), nullptr);  // none worn
}

TEST_F(ShopWorld, ADragTurnsThePreviewAndReleaseSettlesIt) {
    auto* swipe = shop->gameObject().GetComponentInChildren<SwipeRotate>(true);
    ASSERT_NE(swipe, nullptr);
    engine::Transform& model = swipe->target->transform();
    const engine::Quaternion initial = model.localRotation();
    engine::PointerEventData drag;
    drag.delta = {100.0f, 0.0f};
    swipe->OnDrag(drag);
    // 100 px at 0.2 degrees per pixel: 20 degrees about up, the negative way.
    const engine::Quaternion turned = initial * engine::Quaternion::AngleAxis(-20.0f, engine::Vector3::Up());
    // The angle between the two rotations is compared rather than their components, since a
    // quaternion and its negative stand for the same facing.
    EXPECT_NEAR(engine::Quaternion::Angle(turned, model.localRotation()), 0.0f, 0.01f);
    swipe->OnEndDrag(drag);
    // Settling goes on frame by frame in Update, so time has to pass before the facing is checked.
    world.Run(3.0);
    EXPECT_NEAR(engine::Quaternion::Angle(initial, model.localRotation()), 0.0f, 0.1f);
    // The stored angle has to return to zero along with the model; otherwise the next drag would
    // start from the old turn.
    EXPECT_NEAR(swipe->rotationY, 0.0f, 0.01f);
}

}  // namespace Game01::Scripts::UI::Shop::Tests
