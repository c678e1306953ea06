/*
 * Registers the template's screen classes and puts the objects of one scene together in code. Each
 * Build function fills the root object of one screen with images, labels and buttons, and leaves
 * in the screen the handles that its methods later write to or lock, where it needs them.
 * RegisterTemplateGame pairs each class with its Build function and has to run before
 * BuildTemplateGame, whose screen manager relies on those classes to make its screens.
 */
#include "game/template/game_flow/template_game.h"

#include <span>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/slider.h"
#include "game/template/dialogs/dialog_screens.h"
#include "game/template/dialogs/template_ui_parts.h"
#include "game/template/game_flow/game_lose_screen.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/game_win_screen.h"
#include "game/template/game_flow/loading_ingame_screen.h"
#include "game/template/game_flow/lobby_screen.h"
#include "game/template/game_flow/resume_manager.h"
#include "game/template/game_flow/ui_manager.h"
#include "game/template/screens/screen_classes.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/screens/simple_popup.h"
#include "game/template/services/audio_service.h"

namespace MainGame::Controllers {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using UI::Parts::Button;
using UI::Parts::kCentre;
using UI::Parts::Label;
using UI::Parts::On;
using UI::Parts::Panel;

constexpr Color kLobbyBack{0.14f, 0.2f, 0.38f, 1.0f};
constexpr Color kBarBack{0.08f, 0.1f, 0.2f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color kPlus{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kMinus{0.8f, 0.27f, 0.27f, 1.0f};
constexpr Color kTest{0.3f, 0.36f, 0.6f, 1.0f};
// The only colour here whose last component is below 1, so the screen under a result panel stays
// dimly visible.
constexpr Color kVeil{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPanel{0.16f, 0.22f, 0.45f, 1.0f};
constexpr Color kNext{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kOffer{0.95f, 0.55f, 0.1f, 1.0f};
constexpr Color kRetry{0.25f, 0.5f, 0.85f, 1.0f};
constexpr Color kLoseTitle{0.95f, 0.35f, 0.35f, 1.0f};
constexpr Color kFill{0.35f, 0.8f, 0.45f, 1.0f};

// The texts given here are only placeholders: OnShow writes the level, and the number and the
// money follow the game manager through the handles stored below.
void BuildLobby(UI::LobbyScreen& lobby, GameObject& root) {
    Game01::Scripts::UI::StretchToParent(root);
    engine::Image& back = root.AddComponent<engine::Image>();
    back.SetColor(kLobbyBack);
    // The backdrop only paints; it takes no clicks, unlike those of the other screens.
    back.SetRaycastTarget(false);

    // Top left, with the money panel as its mirror at the top right: same size and height, the x
    // offset turned from 160 to -160.
    lobby.levelTxt =
        engine::MakeHandle(Label(root, "LevelText", {0.0f, 1.0f}, {160.0f, -50.0f}, {280.0f, 64.0f}, "LEVEL 0", 42.0f, kGold));
    GameObject& cash = Panel(root, "CashPanel", {1.0f, 1.0f}, {-160.0f, -50.0f}, {280.0f, 64.0f}, kBarBack);
    Label(cash, "Caption", {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 60.0f}, "CASH", 24.0f);
    lobby.cashValue = engine::MakeHandle(Label(cash, "CashValue", kCentre, {40.0f, 0.0f}, {180.0f, 60.0f}, "0", 36.0f, kGold));

    lobby.numberValue = engine::MakeHandle(Label(root, "NumberValue", kCentre, {0.0f, 80.0f}, {300.0f, 200.0f}, "5", 160.0f));
    Button(root, "MinusButton", kCentre, {-270.0f, 80.0f}, {150.0f, 150.0f}, kMinus, "-",
           On(lobby, &UI::LobbyScreen::DecreaseNumber), 96.0f);
    Button(root, "PlusButton", kCentre, {270.0f, 80.0f}, {150.0f, 150.0f}, kPlus, "+",
           On(lobby, &UI::LobbyScreen::IncreaseNumber), 96.0f);
    // Plain text: the limits are not read from the game manager, so a change of them has to be
    // made here too.
    Label(root, "Hint", kCentre, {0.0f, -60.0f}, {900.0f, 44.0f}, "Reach 10 to win, 0 to lose", 28.0f);

    // One table entry per button. The member pointer lets the entries share one Button call, so
    // the operations must take no arguments and return nothing.
    struct TestButton {
        const char* name;
        const char* caption;
        void (UI::LobbyScreen::*operation)();
    };
    const TestButton firstRow[] = {
        {"PopupButton", "POPUP", &UI::LobbyScreen::TestPopup},
        {"NativeReviewButton", "REVIEW", &UI::LobbyScreen::TestNativeReview},
        {"DialogReviewButton", "RATE DIALOG", &UI::LobbyScreen::TestDialogReview},
        {"SettingsButton", "SETTINGS", &UI::LobbyScreen::OpenSettings},
        {"ShopButton", "SHOP", &UI::LobbyScreen::OpenShop},
        {"IntersButton", "INTERSTITIAL", &UI::LobbyScreen::TestShowInters},
        {"RewardButton", "REWARDED", &UI::LobbyScreen::TestShowReward},
    };
    const TestButton secondRow[] = {
        {"ShowBannerButton", "BANNER ON", &UI::LobbyScreen::TestShowBanner},
        {"HideBannerButton", "BANNER OFF", &UI::LobbyScreen::TestHideBanner},
        {"ShowCollapsibleButton", "COLLAPSIBLE ON", &UI::LobbyScreen::TestShowCollapsible},
        {"HideCollapsibleButton", "COLLAPSIBLE OFF", &UI::LobbyScreen::TestHideCollapsible},
        {"ShowMrecButton", "MREC ON", &UI::LobbyScreen::TestShowMrec},
        {"HideMrecButton", "MREC OFF", &UI::LobbyScreen::TestHideMrec},
    };
    // Each row centred under the number, one button every kStep pixels.
    constexpr float kStep = 176.0f;
    const auto row = [&](std::span<const TestButton> buttons, float y, float fontSize) {
        // The offset of the leftmost button from the centre. Seven buttons give -0.5 * 6 * 176 =
        // -528, so that row runs to 528; six run from -440 to 440. Each button is 168 wide, which
        // leaves 8 between neighbours.
        const float first = -0.5f * static_cast<float>(buttons.size() - 1) * kStep;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            Button(root, buttons[i].name, kCentre, {first + static_cast<float>(i) * kStep, y}, {168.0f, 58.0f}, kTest,
                   buttons[i].caption, On(lobby, buttons[i].operation), fontSize);
    };
    row(firstRow, -175.0f, 20.0f);
    row(secondRow, -242.0f, 17.0f);
}

// The veiled panel of the win and lose screens, with its title.
GameObject& ResultPanel(GameObject& root, const std::string& title, Color titleColor) {
    Game01::Scripts::UI::StretchToParent(root);
    engine::Image& veil = root.AddComponent<engine::Image>();
    veil.SetColor(kVeil);
    veil.SetRaycastTarget(true);  // what lies below takes no clicks
    GameObject& panel = Panel(root, "Panel", kCentre, {0.0f, 30.0f}, {660.0f, 470.0f}, kPanel);
    Label(panel, "Title", kCentre, {0.0f, 170.0f}, {600.0f, 90.0f}, title, 72.0f, titleColor);
    // Callers place their parts on the panel, so offsets count from its centre. With a height of
    // 470 it reaches 235 each way: buttons at -150 and 86 high end at -193, inside it.
    return panel;
}

// A button whose click hands the button itself to the screen's operation.
template <class Screen>
GameObject& ButtonWithSelf(GameObject& parent, const std::string& name, Vector2 offset, Color color, const std::string& caption,
                           Screen& screen, void (Screen::*operation)(engine::GameObject&)) {
    // Made with an empty click action, because the listener needs a handle to the button, and that
    // can be made only once Button has returned.
    GameObject& button = Button(parent, name, kCentre, offset, {260.0f, 86.0f}, color, caption, {}, 30.0f);
    button.GetComponent<engine::Button>()->onClick().AddListener(
        [handle = engine::MakeHandle(screen), self = engine::MakeHandle(button), operation] {
            Screen* live = handle.get();
            GameObject* pressed = self.get();
            if (live != nullptr && pressed != nullptr) (live->*operation)(*pressed);
        });
    return button;
}

void BuildWin(UI::GameWinScreen& win, GameObject& root) {
    GameObject& panel = ResultPanel(root, "YOU WIN!", kGold);
    Label(panel, "RewardCaption", kCentre, {-120.0f, 70.0f}, {240.0f, 56.0f}, "REWARD", 32.0f);
    win.cashBonus = engine::MakeHandle(Label(panel, "CashBonus", kCentre, {110.0f, 70.0f}, {220.0f, 64.0f}, "0", 52.0f, kGold));
    Label(panel, "TotalCaption", kCentre, {-120.0f, -10.0f}, {240.0f, 56.0f}, "TOTAL", 32.0f);
    win.cashTotal = engine::MakeHandle(Label(panel, "CashTotal", kCentre, {110.0f, -10.0f}, {220.0f, 64.0f}, "0", 44.0f));
    // The handles kept in wayOut are what SetButtonsInteractable goes through; a button left out
    // of it would not be greyed out while a video or a reload is under way.
    win.wayOut.first = engine::MakeHandle(
        ButtonWithSelf(panel, "NextButton", {-150.0f, -150.0f}, kNext, "NEXT", win, &UI::GameWinScreen::NextGame));
    win.wayOut.second = engine::MakeHandle(
        ButtonWithSelf(panel, "DoubleButton", {150.0f, -150.0f}, kOffer, "x2 REWARD", win, &UI::GameWinScreen::DoubleRewarded));
}

void BuildLose(UI::GameLoseScreen& lose, GameObject& root) {
    GameObject& panel = ResultPanel(root, "YOU LOSE", kLoseTitle);
    Label(panel, "Message", kCentre, {0.0f, 40.0f}, {600.0f, 60.0f}, "The number reached 0", 32.0f);
    // RetryGame takes no button, so On is enough here; SkipGame wants the pressed one and goes
    // through ButtonWithSelf.
    lose.wayOut.first = engine::MakeHandle(Button(panel, "RetryButton", kCentre, {-150.0f, -150.0f}, {260.0f, 86.0f}, kRetry,
                                                  "RETRY", On(lose, &UI::GameLoseScreen::RetryGame), 30.0f));
    lose.wayOut.second = engine::MakeHandle(
        ButtonWithSelf(panel, "SkipButton", {150.0f, -150.0f}, kOffer, "SKIP LEVEL", lose, &UI::GameLoseScreen::SkipGame));
}

void BuildLoading(UI::LoadingIngameScreen& loading, GameObject& root) {
    Game01::Scripts::UI::StretchToParent(root);
    engine::Image& back = root.AddComponent<engine::Image>();
    back.SetColor(kLobbyBack);
    // Takes the clicks, so the screens below cannot be used while the advert is on its way.
    back.SetRaycastTarget(true);
    Label(root, "Caption", kCentre, {0.0f, 60.0f}, {800.0f, 70.0f}, "Loading...", 48.0f);
    GameObject& bar = Panel(root, "LoadingSlider", kCentre, {0.0f, -40.0f}, {720.0f, 36.0f}, kBarBack);
    // The fill is a child stretched over the whole bar; the slider added to the bar is given its
    // image below and shows its value through it.
    GameObject& fill = UI::Parts::Child(bar, "Fill");
    Game01::Scripts::UI::StretchToParent(fill);
    engine::Image& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kFill);
    fillImage.SetRaycastTarget(false);
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    // Only the loading screen's tween is meant to move it; a player cannot drag it.
    slider.SetInteractable(false);
    slider.SetFill(&fillImage);
    // Empty until ShowLoadingScreen sets the start value.
    slider.SetValueWithoutNotify(0.0f);
    // Without this handle SetBar would still store its value, but nothing on screen would move.
    loading.loadingSlider = engine::MakeHandle(slider);
}

void BuildShop(UI::ShopScreen& shop, GameObject& root) {
    Game01::Scripts::UI::StretchToParent(root);
    engine::Image& back = root.AddComponent<engine::Image>();
    back.SetColor(kLobbyBack);
    back.SetRaycastTarget(true);
    Label(root, "Title", kCentre, {0.0f, 120.0f}, {600.0f, 90.0f}, "SHOP", 72.0f, kGold);
    Label(root, "Message", kCentre, {0.0f, 20.0f}, {800.0f, 60.0f}, "Nothing for sale yet", 32.0f);
    // The click goes through a handle, so it does nothing once the shop is destroyed; hiding the
    // screen is all it does otherwise.
    Button(root, "CloseButton", kCentre, {0.0f, -120.0f}, {240.0f, 80.0f}, kTest, "BACK", [handle = engine::MakeHandle(shop)] {
        if (UI::ShopScreen* live = handle.get()) live->HideScreen();
    });
}

}  // namespace

void RegisterTemplateGame(engine::Engine& engine) {
    ScreenMgr::RegisterShellScreens(engine);
    UI::Dialog::RegisterDialogScreens(engine);
    ScreenMgr::ScreenClasses& classes = ScreenMgr::ScreenClasses::Of(engine);
    // The class named here decides which screen object the Build function is given, so the two
    // must match.
    classes.Register<UI::LobbyScreen>(BuildLobby);
    classes.Register<UI::GameWinScreen>(BuildWin);
    classes.Register<UI::GameLoseScreen>(BuildLose);
    classes.Register<UI::LoadingIngameScreen>(BuildLoading);
    classes.Register<UI::ShopScreen>(BuildShop);
    Services::AudioService::RegisterTemplate(engine);
}

void BuildTemplateGame(engine::Engine& engine, sdk::NotificationsSdk* notifications) {
    // The managers first: the lobby the screen manager shows subscribes to the game manager.
    engine.CreateGameObject("GameManager").AddComponent<GameManager>(notifications);
    engine.CreateGameObject("UIManager").AddComponent<UIManager>();
    engine.CreateGameObject("ResumeManager").AddComponent<ResumeManager>();
    std::optional<ScreenMgr::ScreenManager::Settings> settings =
        ScreenMgr::LoadScreenManagerSettings(engine, kTemplateScreensAsset);
    if (!settings) {
        // The managers above already exist at this point, but no screen manager is made, so no
        // screen shows; the caller learns of it only through the log.
        engine::log::Error("Template: its screens cannot be shown without their list");
        return;
    }
    ScreenMgr::ScreenManager::Create(engine, std::move(*settings));
}

}  // namespace MainGame::Controllers
