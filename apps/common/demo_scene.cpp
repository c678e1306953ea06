/*
 * Builds a small scene entirely in code, in which one component earns coins, a second displays
 * them, and the rest is scenery, a HUD and a preview window. The counter raises its total in an
 * endless routine and announces each new total on the observer bus, where it is also a listener
 * itself. The display does not use the bus: it polls the counter through a handle on Update and
 * rewrites its texts when the number has changed. The scene builder must create the counter before
 * the view, because the display's handle is taken from it.
 */
#include "apps/common/demo_scene.h"

#include <any>
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/preference_service.h"
#include "game/core/tool_utils.h"

namespace apps {

namespace {

using Game01::Scripts::Tool::ObserverKey;

// Earns one coin a second while the game runs, publishes the total on "Gold" and keeps it in
// the preferences; a jump message doubles the next payout.
class DemoCoinCounter : public engine::Component {
public:
    using engine::Component::Component;

    // The saved count is loaded before the routine starts, so payouts add to it instead of
    // starting from zero. The listener is also in place before Earn can announce anything, so the
    // first payout is heard.
    void Start() override {
        const auto prefs = MainGame::Services::PreferenceService::Instance();
        coins_ = prefs.GetCountInterShow();
        listener_ = Observer::CallBackObserver::Bind(*this, &DemoCoinCounter::OnGold);
        Observer::Instance().AddObserver(ObserverKey::GoldKey, listener_);
        StartRoutine(Earn());
        // This delay and the first wait in Earn both use 1.0, so whether the recorded coins
        // already include the first payout depends on which of the two the engine runs first.
        MainGame::Services::Utils::ToolUtils::DelayFunction(*this, [this] { Milestone("first second"); }, 1.0);
    }

    // Removal needs the same listener that Start added, which is why it is kept in a field rather
    // than bound again here.
    void OnDestroy() override { Observer::Instance().RemoveObserver(ObserverKey::GoldKey, listener_); }

    // The flag latches: a message with false does not cancel a pending double, and several jumps
    // before one payout still double it only once. Earn clears it.
    void OnJump(bool pressed) { doubleNext_ = doubleNext_ || pressed; }
    std::int32_t coins() const { return coins_; }

    // The table is static, so the returned pointer stays valid after the call and one table serves
    // all instances.
    const engine::MessageTable* messages() const override {
        static const engine::MessageTable table = engine::MessageTable().On<&DemoCoinCounter::OnJump>("OnJump");
        return &table;
    }

private:
    // The loop has no exit of its own. Example: with 5 coins and a jump during the wait, the
    // payout is 2 and the total 7; without another jump the next payout is 1 and the total 8.
    engine::Routine Earn() {
        for (;;) {
            co_await engine::WaitForSeconds{1.0};
            const std::int64_t payout = doubleNext_ ? 2 : 1;
            doubleNext_ = false;
            coins_ += static_cast<std::int32_t>(payout);
            MainGame::Services::PreferenceService::Instance().IncreaseInterShow();
            // The total is widened to 64 bits because OnGold accepts exactly that type; a 32-bit
            // payload would be ignored there.
            Observer::Instance().Notify(ObserverKey::GoldKey, std::any(static_cast<std::int64_t>(coins_)));
        }
    }

    // The pointer form of any_cast yields null for another type instead of throwing, so a foreign
    // payload leaves the last heard total as it was.
    void OnGold(const std::any& payload) {
        if (const auto* total = std::any_cast<std::int64_t>(&payload)) heard_ = *total;
    }

    // Records the counter's own total beside the last one received over the bus. The two can
    // differ: with 5 saved coins and no announcement yet, coins is 5 and heard is 0.
    void Milestone(const char* what) {
        engine().timeline().Record("demo", {{"event", what}, {"coins", coins_}, {"heard", heard_}});
    }

    Observer::CallBackObserver listener_;
    std::int32_t coins_ = 0;
    std::int64_t heard_ = 0;
    bool doubleNext_ = false;
};

// Shows the counter's coins on the sign and in the HUD; it only reads the counter.
class DemoCoinDisplay : public engine::Component {
public:
    DemoCoinDisplay(engine::GameObject& owner, engine::Handle<DemoCoinCounter> counter, engine::Handle<engine::WorldText> sign,
                    engine::Handle<engine::Text> label)
        : engine::Component(owner), counter_(std::move(counter)), sign_(std::move(sign)), label_(std::move(label)) {}

    void Start() override { Show(); }
    // Texts are rebuilt only when the total changes. If the counter is gone, the test fails at
    // once and the last number stays on show.
    void Update() override {
        if (counter_ && counter_->coins() != shown_) Show();
    }

private:
    // Sign and label are tested separately, so either one can be missing without stopping the
    // other. Without a counter the number shown is 0.
    void Show() {
        shown_ = counter_ ? counter_->coins() : 0;
        const std::string count = std::to_string(shown_);
        if (sign_) sign_->SetText("Coins: " + count);
        if (label_) label_->SetText("<color=#FFD24A>Coins</color> " + count);
    }

    engine::Handle<DemoCoinCounter> counter_;
    engine::Handle<engine::WorldText> sign_;
    engine::Handle<engine::Text> label_;
    // Starts at a value that a total of 0 or more cannot equal, so the first comparison cannot
    // mistake an unwritten text for a current one.
    std::int32_t shown_ = -1;
};

// The yaw is an angle in degrees about the vertical axis. The crates are placed at half their
// height, such as 1.5 high at y 0.75, so a unit box centred on its origin rests on the floor at y
// 0.
engine::GameObject& Shape(engine::Engine& e, const char* name, engine::MeshShape shape, engine::Color color,
                          engine::Vector3 position, engine::Vector3 scale = engine::Vector3::One(), float yaw = 0.0f) {
    engine::GameObject& object = e.CreateGameObject(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    object.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    object.AddComponent<engine::MeshRenderer>(shape, color);
    return object;
}

// A UI element placed from its parent's corner given by `anchor` (0..1 in each axis).
engine::GameObject& UiElement(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = e.CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Equal anchors pin the element to one point, so the size delta is its full size. With the
    // pivot at the same fraction, matching corners are measured against each other: CoinPanel's
    // top left corner lies 20 to the right of and 20 below the HUD's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// What the demo shows: a floor, crates, a player capsule with its name tag, a sign with the coins,
// a guide line, sparkles, the sun, the camera, and a HUD with the coins, a title and a preview
// window of a figure that only the preview camera sees.
void BuildDemoView(engine::Engine& e, engine::GameObject& counter) {
    using engine::Color;
    using engine::MeshShape;
    using engine::Vector2;
    using engine::Vector3;

    engine::GameObject& eye = e.CreateGameObject("Main Camera");
    eye.SetTag(engine::kMainCameraTag);
    eye.transform().SetPosition({0.0f, 4.5f, -10.0f});
    eye.transform().LookAt({0.0f, 1.0f, 0.0f});
    eye.AddComponent<engine::Camera>().SetClearColor(Color{0.53f, 0.74f, 0.92f, 1.0f});

    engine::GameObject& sun = e.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>().SetIntensity(0.9f);

    Shape(e, "Floor", MeshShape::Plane, {0.36f, 0.62f, 0.33f, 1.0f}, {0.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 6.0f});
    Shape(e, "RedCrate", MeshShape::Box, {0.86f, 0.18f, 0.16f, 1.0f}, {-3.0f, 0.75f, 0.5f}, {1.5f, 1.5f, 1.5f}, 20.0f);
    Shape(e, "BlueCrate", MeshShape::Box, {0.18f, 0.38f, 0.92f, 1.0f}, {3.0f, 0.6f, 0.0f}, {1.2f, 1.2f, 1.2f}, -25.0f);
    Shape(e, "YellowCrate", MeshShape::Box, {0.95f, 0.80f, 0.18f, 1.0f}, {1.2f, 0.4f, 3.5f}, {0.8f, 0.8f, 0.8f}, 45.0f);
    Shape(e, "TealBall", MeshShape::Sphere, {0.15f, 0.78f, 0.70f, 1.0f}, {-5.5f, 0.6f, 4.0f}, {1.2f, 1.2f, 1.2f});
    Shape(e, "Post", MeshShape::Cylinder, {0.55f, 0.42f, 0.30f, 1.0f}, {0.0f, 1.2f, 6.0f}, {0.25f, 1.2f, 0.25f});
    Shape(e, "SignBoard", MeshShape::Box, {0.28f, 0.18f, 0.10f, 1.0f}, {0.0f, 3.0f, 6.0f}, {3.4f, 1.0f, 0.15f});

    engine::GameObject& player = Shape(e, "PlayerBody", MeshShape::Capsule, {0.62f, 0.32f, 0.84f, 1.0f}, {0.0f, 1.0f, -1.5f});
    engine::GameObject& tag = e.CreateGameObject("NameTag", &player.transform());
    // The offset is local to the player, so the tag moves with it: body at y 1.0 plus 1.5 puts the
    // name at 2.5.
    tag.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto& name = tag.AddComponent<engine::WorldText>("You");
    name.SetSize(0.35f);

    engine::GameObject& signText = e.CreateGameObject("SignText");
    // The board is 0.15 deep around z 6, so its near face is at 5.925. Text at 5.85 stands just in
    // front of it; at the board's own z it would be buried inside.
    signText.transform().SetPosition({0.0f, 3.0f, 5.85f});
    auto& sign = signText.AddComponent<engine::WorldText>();
    sign.SetSize(0.6f);
    sign.SetColor({1.0f, 0.86f, 0.3f, 1.0f});
    sign.SetFacesCamera(false);

    engine::GameObject& guide = e.CreateGameObject("Guide");
    auto& line = guide.AddComponent<engine::LineRenderer>();
    // The points lie 0.05 above the floor so that the line does not coincide with its surface.
    line.SetPositions({{0.0f, 0.05f, -1.0f}, {0.6f, 0.05f, 1.0f}, {1.2f, 0.05f, 2.6f}});
    line.SetWidth(0.08f);
    line.SetColors({1.0f, 1.0f, 1.0f, 0.9f}, {1.0f, 0.85f, 0.2f, 0.9f});

    engine::GameObject& sparkles = e.CreateGameObject("Sparkles");
    sparkles.transform().SetPosition({-1.5f, 0.2f, 1.5f});
    auto& effect = sparkles.AddComponent<engine::ParticleEffect>();
    effect.settings().looping = true;
    effect.settings().emissionRate = 30.0f;
    effect.settings().burstCount = 10;
    // At 30 particles a second living 0.8 seconds, about 24 are alive at a time, apart from the
    // burst. The end colour's zero alpha lets them fade out.
    effect.settings().lifetime = 0.8f;
    effect.settings().startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    effect.settings().endColor = {1.0f, 0.6f, 0.1f, 0.0f};
    effect.Play();

    // The figure stands where the main camera looks, up in the sky: only the preview shows it.
    engine::GameObject& figure = Shape(e, "PreviewFigure", MeshShape::Capsule, {1.0f, 0.2f, 0.8f, 1.0f}, {-8.0f, 6.0f, 8.0f});
    figure.SetLayer(e.NameToLayer(engine::kModelPreviewLayerName));

    engine::GameObject& hud = e.CreateGameObject("Hud");
    hud.AddComponent<engine::Canvas>();
    hud.AddComponent<engine::CanvasGroup>().SetAlpha(0.9f);
    engine::GameObject& panel = UiElement(e, "CoinPanel", hud, {0.0f, 1.0f}, {20.0f, -20.0f}, {280.0f, 64.0f});
    panel.AddComponent<engine::Image>().SetColor({0.10f, 0.10f, 0.16f, 1.0f});
    // Placed inside the panel from its left middle: 18 of margin plus 250 of width ends at 268,
    // within the panel's 280.
    engine::GameObject& labelObject = UiElement(e, "CoinLabel", panel, {0.0f, 0.5f}, {18.0f, 0.0f}, {250.0f, 48.0f});
    auto& label = labelObject.AddComponent<engine::Text>();
    label.SetFontSize(30.0f);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);

    engine::GameObject& titleObject = UiElement(e, "Title", hud, {0.5f, 1.0f}, {0.0f, -16.0f}, {400.0f, 64.0f});
    auto& title = titleObject.AddComponent<engine::Text>();
    title.SetText("<b>Snorflets</b>");
    title.SetFontSize(52.0f);
    title.SetAlignment(engine::TextAlignment::MiddleCenter);
    title.SetGradient({Color::White(), Color::White(), Color{1.0f, 0.45f, 0.1f, 1.0f}, Color{1.0f, 0.45f, 0.1f, 1.0f}});

    engine::GameObject& window = UiElement(e, "PreviewWindow", hud, {1.0f, 0.0f}, {-20.0f, 20.0f}, {220.0f, 260.0f});
    engine::GameObject& previewEye = e.CreateGameObject("PreviewEye");
    // The eye stands 4 units in front of the figure and 0.3 above its centre, so it looks slightly
    // down. Moving the figure means moving both this position and the look-at point.
    previewEye.transform().SetPosition({-8.0f, 6.3f, 4.0f});
    previewEye.transform().LookAt({-8.0f, 6.0f, 8.0f});
    auto& preview = previewEye.AddComponent<engine::PreviewCamera>();
    // The window has no image of its own; its rectangle only tells the preview camera where to
    // draw. UiElement has already added the RectTransform fetched here.
    preview.SetViewport(window.GetComponent<engine::RectTransform>());
    preview.SetClearColor({0.12f, 0.14f, 0.30f, 1.0f});

    engine::GameObject& display = e.CreateGameObject("CoinDisplay");
    // The counter object must already carry its component, since the result is dereferenced
    // unchecked. Sign and label were left without text above; the display's Start fills them.
    display.AddComponent<DemoCoinDisplay>(engine::MakeHandle(*counter.GetComponent<DemoCoinCounter>()),
                                          engine::MakeHandle(sign), engine::MakeHandle(label));
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
    engine.RegisterScene(kDemoSceneName, [](engine::Engine& e) {
        engine::GameObject& counter = e.CreateGameObject("Counter");
        counter.SetTag("Player");
        counter.AddComponent<DemoCoinCounter>();
        BuildDemoView(e, counter);
    });
}

}  // namespace apps
