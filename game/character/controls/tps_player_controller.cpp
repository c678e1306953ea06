#include "game/character/controls/tps_player_controller.h"

#include <string>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/character/core/input_message_names.h"
#include "game/ui/master_ui.h"

namespace Vellotrix::Controller {

namespace {

// The bindings' names of the desktop controls.
namespace Axes {
constexpr std::string_view kHorizontal = "Horizontal";
constexpr std::string_view kVertical = "Vertical";
constexpr std::string_view kMouseX = "Mouse X";
constexpr std::string_view kMouseY = "Mouse Y";
}  // namespace Axes
namespace Buttons {
constexpr std::string_view kWalk = "Walk";
constexpr std::string_view kCrouch = "Crouch";
constexpr std::string_view kZoom = "Zoom";
constexpr std::string_view kJump = "Jump";
constexpr std::string_view kRoll = "Roll";
constexpr std::string_view kCrawl = "Crawl";
constexpr std::string_view kInteract = "Interact";
constexpr std::string_view kAttack = "Attack";
// The left mouse button slaps only while the mouse is captured; a free cursor clicks the HUD.
constexpr std::string_view kFire = "Fire1";
}  // namespace Buttons

// Compares with exact zero, so the slightest value on either axis makes the whole vector count as
// given.
bool Gives(engine::Vector2 value) { return value.x != 0.0f || value.y != 0.0f; }

bool ModalScreenOpen() {
    const Game01::Scripts::UI::MasterUI* screens = Game01::Scripts::UI::MasterUI::Global.get();
    return screens != nullptr && screens->IsShowDialog();
}

}  // namespace

// The table is built on the first call and shared by all instances. Held messages go to this
// class's own handlers, because the keyboard read overwrites the matching fields each frame.
// Pulses can use the base handlers, since the read only adds to those fields.
const engine::MessageTable* TPSPlayerController::messages() const {
    namespace names = InputMessages;
    using Self = TPSPlayerController;
    using Base = PlayerInputController;
    static const engine::MessageTable table = engine::MessageTable()
                                                  .On<&Self::OnMoveMessage>(std::string(names::kMove))
                                                  .On<&Self::OnLookMessage>(std::string(names::kLook))
                                                  .On<&Self::OnWalkMessage>(std::string(names::kWalk))
                                                  .On<&Self::OnCrouchMessage>(std::string(names::kCrouch))
                                                  .On<&Self::OnZoomMessage>(std::string(names::kZoom))
                                                  .On<&Base::OnJump>(std::string(names::kJump))
                                                  .On<&Base::OnRoll>(std::string(names::kRoll))
                                                  .On<&Base::OnCrawl>(std::string(names::kCrawl))
                                                  .On<&Base::OnInteract>(std::string(names::kInteract))
                                                  .On<&Base::OnAttack>(std::string(names::kAttack));
    return &table;
}

void TPSPlayerController::Update() {
    // Keys first: a pulse read after the copy would be cleared by this frame's pass unseen.
    ReadKeyboardAndMouse();
    PlayerInputController::Update();
}

void TPSPlayerController::ReadKeyboardAndMouse() {
    const engine::InputModule* input = engine().GetModule<engine::InputModule>();
    if (input == nullptr) {
        if (!reportedNoInput_)
            engine::log::Warning("TPSPlayerController on '" + gameObject().name() +
                                 "': the engine has no input module; only input messages steer the character");
        reportedNoInput_ = true;
        Move = messageMove_;
        Look = messageLook_;
        Walk = messageWalk_;
        Crouch = messageCrouch_;
        Zoom = messageZoom_;
        return;
    }
    const engine::Vector2 keys{input->GetAxis(Axes::kHorizontal), input->GetAxis(Axes::kVertical)};
    // A free cursor is on its way to the on-screen controls: only a captured mouse turns the camera
    // or slaps, and never while a modal screen is open over the game.
    const bool mouseForGame = input->cursorLocked() && !ModalScreenOpen();
    const engine::Vector2 mouse = mouseForGame
                                      ? engine::Vector2{input->GetAxis(Axes::kMouseX), input->GetAxis(Axes::kMouseY)}
                                      : engine::Vector2{};
    Move = Gives(keys) ? keys : messageMove_;
    Look = Gives(mouse) ? mouse : messageLook_;
    Walk = messageWalk_ || input->GetButton(Buttons::kWalk);
    Crouch = messageCrouch_ || input->GetButton(Buttons::kCrouch);
    Zoom = messageZoom_ || input->GetButton(Buttons::kZoom);
    Jump = Jump || input->GetButtonDown(Buttons::kJump);
    Roll = Roll || input->GetButtonDown(Buttons::kRoll);
    Crawl = Crawl || input->GetButtonDown(Buttons::kCrawl);
    Interact = Interact || input->GetButtonDown(Buttons::kInteract);
    Attack = Attack || input->GetButtonDown(Buttons::kAttack) ||
             (mouseForGame && input->GetButtonDown(Buttons::kFire));
}

// Fields not named here, such as drop, keep whatever other code wrote into the shared record.
void TPSPlayerController::CopyInputsToActions(Abilities::CharacterActions& actions) const {
    actions.move = Move;
    actions.jump = Jump;
    actions.walk = Walk;
    actions.roll = Roll;
    actions.crouch = Crouch;
    actions.interact = Interact;
    actions.crawl = Crawl;
    actions.zoom = Zoom;
    // The slap: the HUD's attack button or the keys. Without it a desktop player could not slap.
    actions.attack = Attack;
}

}  // namespace Vellotrix::Controller
