/*
 * Runs the player's reach, its carry and the wiring to the HUD and the equip topics. Trigger
 * contacts fill a list; each frame Update picks the nearest usable entry, prompts for it and
 * remembers it, and a key or button press acts on the remembered one. OnCarry starts a carry;
 * StopCarry and StealSuccess settle the figure and then share EndCarry, while OnDestroy cancels a
 * carry by itself. Other objects are held by handle and looked up at each use, so a part that is
 * missing or gone is skipped.
 */
#include "game/gameplay/player/core/player_custom_control.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/physics/collider.h"
#include "game/character/core/player_input_controller.h"
#include "game/character/core/input_message_names.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/player/core/carried_model.h"
#include "game/gameplay/player/core/hud_lookup.h"
#include "game/ui/hud/interact_prompt.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/gameplay/player/cosmetics/holder_children.h"
#include "game/gameplay/player/cosmetics/pet_manager.h"

namespace Game01::Scripts::Player {

using Figure::FigureControl;
using Figure::FigureState;
using Manager::GameControl;
using Mechanic::Interact::FigureInteractor;
using Mechanic::Interact::IInteractable;
using Mechanic::Interact::InteractableBase;
using Tool::ObserverKey;
using Warehouse::WarehouseControl;
namespace InputMessages = Vellotrix::Controller::InputMessages;

PlayerCustomControl::PlayerCustomControl(engine::GameObject& owner, Parts parts)
    : engine::Component(owner), parts_(std::move(parts)) {}

WarehouseControl* PlayerCustomControl::BaseControl() const { return baseControl_.get(); }

FigureControl* PlayerCustomControl::FigStolen() const { return figStolen_.get(); }

// The remembered object may be waiting for destruction while its handle still resolves, so Alive
// is asked as well before it is handed out.
IInteractable* PlayerCustomControl::Nearest() const {
    engine::Component* chosen = nearest_.get();
    if (chosen == nullptr || !InteractablesInRange::Alive(*chosen)) return nullptr;
    return InteractablesInRange::AsInteractable(chosen);
}

std::vector<IInteractable*> PlayerCustomControl::InRange() const {
    std::vector<IInteractable*> live;
    for (engine::Component* entry : interactablesInRange_.Entries())
        if (IInteractable* interactable = InteractablesInRange::AsInteractable(entry)) live.push_back(interactable);
    return live;
}

// BindHud searches the registry only while this handle is empty, so a HUD given before Start is
// kept, provided it offers both interfaces.
void PlayerCustomControl::SetHud(engine::Component& hud) { parts_.hud = engine::MakeHandle(hud); }

// Resolved and cast at each call instead of being stored, so a HUD that is gone or of the wrong
// type gives null, which callers must test.
IInteractPrompt* PlayerCustomControl::prompt() const { return dynamic_cast<IInteractPrompt*>(parts_.hud.get()); }

IHudActions* PlayerCustomControl::actions() const { return dynamic_cast<IHudActions*>(parts_.hud.get()); }

// ---------------------------------------------------------------- life

void PlayerCustomControl::Awake() {
    // Without a controller the handle stays empty; OnCarry and EndCarry test it before calling the
    // pose hooks, so a carry still works.
    cs_ = engine::MakeHandle(gameObject().GetComponent<Vellotrix::Controller::PlayerInputController>());
    if (!cs_) engine::log::Warning("PlayerCustomControl '" + name() + "': no input controller; the carry pose is skipped");
    // A scene without bases (the climbing course) has no game control: the player plays on its
    // own there, which is no fault to report.
    if (GameControl* control = GameControl::Global.get()) control->SubcribePlayer(gameObject());
}

void PlayerCustomControl::Start() {
    if (engine::Component* input = parts_.playerInput.get()) input->SetEnabled(false);
    // An empty payload goes through the same method the skin topic calls later. Without this first
    // call nothing here would dress the player until a topic notice came.
    if (ChangeSkin* skin = parts_.changeSkin.get()) skin->ChangeModel({});
    if (PetManager* pet = parts_.petManager.get()) {
        pet->SpawnPet({});
        pet->SetPlayer(transform());
    }
    SubscribeEquipTopics();
    BindHud();
    FindOwnBase();
}

// Removes the player from whatever could still call it: HUD buttons, equip topics and the
// callbacks of listed interactables. It does not go through EndCarry, so the stick, the pose and
// the held copy are not restored on an object that is going away.
void PlayerCustomControl::OnDestroy() {
    UnbindHud();
    UnsubscribeEquipTopics();
    // Our destroy relays must not outlive the list they serve.
    for (engine::Component* entry : interactablesInRange_.Entries())
        if (auto* watched = dynamic_cast<InteractableBase*>(entry)) watched->onDestroy = nullptr;
    interactablesInRange_.Clear();
    nearest_.Reset();
    // A figure still in the hands goes back to its slot rather than stay hidden for good.
    if (FigureControl* figure = figStolen_.get(); figure != nullptr && figure->GetFigureState() == FigureState::Stolen)
        figure->CancelStolen();
    figStolen_.Reset();
    isCarry_ = false;
}

// The bound handlers are kept in members because RemoveObserver is given the same ones later. Skin
// and pet are wired separately, so lacking one leaves the other working.
void PlayerCustomControl::SubscribeEquipTopics() {
    ChangeSkin* skin = parts_.changeSkin.get();
    PetManager* pet = parts_.petManager.get();
    if (skin != nullptr) {
        skinHandler_ = Observer::CallBackObserver::Bind(*skin, &ChangeSkin::ChangeModel);
        Observer::Instance().AddObserver(ObserverKey::ChangceSkin, skinHandler_);
    } else {
        engine::log::Error("PlayerCustomControl '" + name() + "': no skin changer; skins are not shown");
    }
    if (pet != nullptr) {
        petHandler_ = Observer::CallBackObserver::Bind(*pet, &PetManager::SpawnPet);
        Observer::Instance().AddObserver(ObserverKey::ChangcePet, petHandler_);
    } else {
        engine::log::Error("PlayerCustomControl '" + name() + "': no pet follower; pets are not shown");
    }
}

// A handler that was never bound is empty and skipped; clearing both afterwards makes a second
// call do nothing.
void PlayerCustomControl::UnsubscribeEquipTopics() {
    if (skinHandler_) Observer::Instance().RemoveObserver(ObserverKey::ChangceSkin, skinHandler_);
    if (petHandler_) Observer::Instance().RemoveObserver(ObserverKey::ChangcePet, petHandler_);
    skinHandler_ = {};
    petHandler_ = {};
}

// Runs from Start and again from each Update while the HUD handle is empty. The listeners are
// added only once a HUD offering both interfaces is found, and a filled handle stops further
// calls, so they are not added twice.
void PlayerCustomControl::BindHud() {
    if (!parts_.hud) {
        if (engine::Component* found = FindPlayerHud()) parts_.hud = engine::MakeHandle(*found);
    }
    IHudActions* hud = actions();
    if (hud == nullptr || prompt() == nullptr) {
        // Dropping an unfit HUD empties the handle, which makes the next Update search the
        // registry again. The flag below keeps these retries from logging the warning every frame.
        parts_.hud.Reset();
        if (!hudMissingReported_)
            engine::log::Warning("PlayerCustomControl '" + name() + "': no HUD yet; no prompts and no on-screen buttons");
        hudMissingReported_ = true;
        return;
    }
    interactId_ = hud->onInteract().Add(*this, [this] { InteractMobile(); });
    attackId_ = hud->onAttack().Add(*this, [this] { Attack(); });
    jumpId_ = hud->onJump().Add(*this, [this] { Jump(); });
}

void PlayerCustomControl::UnbindHud() {
    // When the HUD is already gone there is nothing to remove the listeners from, and only the ids
    // are reset.
    if (IHudActions* hud = actions()) {
        hud->onInteract().Remove(interactId_);
        hud->onAttack().Remove(attackId_);
        hud->onJump().Remove(jumpId_);
    }
    interactId_ = attackId_ = jumpId_ = 0;
}

// Takes the first base whose id equals the player's index: with index 2 and bases 0, 1 and 2, the
// third one. If none matches, the handle stays null and StealSuccess asks the game control
// instead.
void PlayerCustomControl::FindOwnBase() {
    const GameControl* control = GameControl::Global.get();
    if (control == nullptr) return;
    for (WarehouseControl* base : engine().FindObjectsOfType<WarehouseControl>(true)) {
        if (base->IDwarehouse() != control->IndexBasePlayer()) continue;
        baseControl_ = engine::MakeHandle(*base);
        // The own lock door lets the player through, locked or not.
        base->AdmitOwner(gameObject());
        return;
    }
}

// ---------------------------------------------------------------- each frame

namespace {

// The bindings' use keys (E and F, as the desktop guide lists them), or E alone when the
// bindings name no use button.
bool UseKeyWentDown(const engine::InputModule& input) {
    constexpr std::string_view kUseButton = "Interact";
    // Only one source is read: when the button exists, E counts only if the bindings give it to
    // that button.
    if (input.bindings().FindButton(kUseButton) != nullptr) return input.GetButtonDown(kUseButton);
    return input.GetKeyDown(engine::Key::E);
}

}  // namespace


void PlayerCustomControl::Update() {
    // A registry made after the player still gets its HUD bound.
    if (!parts_.hud) BindHud();
    // The choice is refreshed before the key is read, so a key press acts on this frame's nearest
    // entry. A HUD button acts on whichever entry was remembered last.
    UpdateNearest();
    if (const auto* input = engine().GetModule<engine::InputModule>(); input != nullptr && UseKeyWentDown(*input))
        InteractMobile();
}

void PlayerCustomControl::UpdateNearest() {
    IInteractPrompt* hud = prompt();
    engine::Component* chosen = interactablesInRange_.Nearest(transform().position());
    const auto close = [this, hud] {
        if (hud != nullptr) hud->CloseInteractUI();
        nearest_.Reset();
    };
    if (chosen == nullptr) return close();
    // A figure standing in a base is offered only while the player is inside a base: never
    // through a wall or a window.
    if (const auto* figurePart = dynamic_cast<const FigureInteractor*>(chosen)) {
        const FigureControl* figure = figurePart->figureControl();
        // Only the nearest entry is tested. With such a figure at distance 1 and another entry at
        // distance 2, a player outside gets no prompt at all. The figure stays listed, so it can
        // be offered in the first frame after SetInWarehouse(true).
        if (figure != nullptr && figure->GetFigureState() == FigureState::InWarehouse && !inWarehouse_) return close();
    }
    nearest_ = engine::MakeHandle(*chosen);
    // Used below without a null test: OnReachEnter is the only place that adds entries, and it
    // adds just components found as IInteractable.
    const IInteractable* interactable = InteractablesInRange::AsInteractable(chosen);
    if (hud != nullptr)
        hud->PromptInteract(interactable->GetPrompt(), interactable->GetPosition(), interactable->GetTypeInteract());
}

// ---------------------------------------------------------------- HUD actions

void PlayerCustomControl::InteractMobile() {
    // The press may come after the chosen interactable was destroyed: then there is nothing to use.
    engine::Component* chosen = nearest_.get();
    if (chosen == nullptr || !InteractablesInRange::Alive(*chosen)) return;
    auto* figurePart = dynamic_cast<FigureInteractor*>(chosen);
    // Other kinds of interactable are prompted for, but a press does nothing with them here and
    // they stay in the list.
    if (figurePart == nullptr) return;
    // It leaves the list whatever the outcome: it is offered again only after the player steps
    // out of its trigger and back in.
    interactablesInRange_.Remove(*chosen);
    figurePart->onDestroy = nullptr;
    nearest_.Reset();
    // Called last, when the list, the callback and the remembered choice no longer refer to this
    // entry, so whatever the interaction sets off, a carry or a destruction, finds them already
    // settled.
    figurePart->Interact(gameObject());
}

void PlayerCustomControl::Attack() { gameObject().SendMessage(InputMessages::kAttack, true); }

void PlayerCustomControl::Jump() { gameObject().SendMessage(InputMessages::kJump, true); }

// ---------------------------------------------------------------- reach

void PlayerCustomControl::OnReachEnter(engine::Collider& other) {
    auto* interactable = other.gameObject().GetComponent<IInteractable>();
    // Crosses from the interface to the component behind it. A null stays null through the cast,
    // so a collider without an interactable drops out at the next test.
    auto* component = dynamic_cast<engine::Component*>(interactable);
    // A repeated contact with a listed entry fails in Add and keeps the callback it already has.
    if (component == nullptr || !interactablesInRange_.Add(*component)) return;
    WatchDestroy(*component);
}

void PlayerCustomControl::OnReachExit(engine::Collider& other) {
    auto* component = dynamic_cast<engine::Component*>(other.gameObject().GetComponent<IInteractable>());
    // An entry already used by InteractMobile is no longer listed, so its exit contact ends here.
    if (component == nullptr || !interactablesInRange_.Remove(*component)) return;
    if (auto* watched = dynamic_cast<InteractableBase*>(component)) watched->onDestroy = nullptr;
}

// Setting onDestroy replaces whatever callback was there. Each path that drops a live entry early,
// by exit, use or the player's own end, clears it again.
void PlayerCustomControl::WatchDestroy(engine::Component& interactable) {
    auto* watched = dynamic_cast<InteractableBase*>(&interactable);
    if (watched == nullptr) return;
    // Both ends by handle: the relay does nothing once the player is gone.
    watched->onDestroy = [self = engine::MakeHandle(*this),
                          target = engine::MakeHandle(static_cast<const engine::Component&>(interactable))] {
        if (PlayerCustomControl* control = self.get()) control->interactablesInRange_.Remove(target);
    };
}

// ---------------------------------------------------------------- carry

void PlayerCustomControl::OnCarry(FigureControl& figControl) {
    engine::log::Debug(kCarryLogLine);
    // Never two figures at once: one already in the hands goes back first.
    if (FigureControl* held = figStolen_.get(); held != nullptr && held != &figControl) {
        engine::log::Warning("PlayerCustomControl: a new carry while carrying; the first figure goes back");
        // Only the figure is sent back, without EndCarry, because the hands are filled again at
        // once. A repeated call with the figure already held skips this, so it is not cancelled.
        held->CancelStolen();
    }
    // Both members are set before the notice goes out, so a listener that asks IsCarry or
    // FigStolen sees the new carry.
    figStolen_ = engine::MakeHandle(figControl);
    isCarry_ = true;
    RecordCarry("start", figControl);
    Observer::Instance().Notify(ObserverKey::Steal, std::any(StealNotice{engine::MakeHandle<engine::Component>(figControl),
                                                                         gameObject().handle()}));
    SetStickShown(false);
    if (auto* input = cs_.get()) input->OnCarry();
    figControl.Stolen();
    // Changing from one figure to another does not pass through EndCarry, so the first copy would
    // still hang in the holder beside the new one.
    ClearCarriedModel();
    if (engine::GameObject* holder = parts_.carryObj.get())
        MakeCarriedModel(figControl, *holder);
    else
        engine::log::Error("PlayerCustomControl '" + name() + "': no carry holder; the stolen figure is not shown");
}

void PlayerCustomControl::StopCarry() {
    if (!isCarry_) return;
    // A figure destroyed during the carry leaves an empty handle: nothing is recorded or
    // cancelled, yet the hands are still freed below.
    if (FigureControl* figure = figStolen_.get()) {
        RecordCarry("dropped", *figure);
        figure->CancelStolen();
    }
    EndCarry();
}

void PlayerCustomControl::StealSuccess() {
    if (!isCarry_) return;
    FigureControl* figure = figStolen_.get();
    WarehouseControl* home = baseControl_.get();
    // The own base is searched for only once, in Start; one that was not found then can still come
    // from the game control.
    if (home == nullptr) {
        if (const GameControl* control = GameControl::Global.get()) home = control->GetPlayerBase();
    }
    if (figure != nullptr && home != nullptr) {
        // A full record cancels the steal (back to its slot, "Your warehouse is full!"); either
        // way the hands are empty afterwards.
        Warehouse::CompleteSteal(*figure, *home);
    } else if (figure != nullptr) {
        engine::log::Error("PlayerCustomControl: no own base to take the stolen figure; it goes back");
        figure->CancelStolen();
    }
    EndCarry();
}

void PlayerCustomControl::RecordCarry(const char* event, const FigureControl& figure) const {
    const Scriptable::FigureRef& entry = figure.GetData();
    const WarehouseControl* from = figure.GetWarehouseControl();
    // A figure taken from base 3 gives "from" 3; without a base it is -1, and without a data entry
    // the name is empty.
    engine().timeline().Record("carry", {{"event", event},
                                         {"figure", entry != nullptr ? entry->name : std::string()},
                                         {"from", from != nullptr ? from->IDwarehouse() : -1}});
}

// Does not settle the figure itself. Callers must cancel or complete the steal first, because
// resetting the handle here loses the way back to it.
void PlayerCustomControl::EndCarry() {
    isCarry_ = false;
    figStolen_.Reset();
    ClearCarriedModel();
    SetStickShown(true);
    if (auto* input = cs_.get()) input->StopCarry();
}

void PlayerCustomControl::ClearCarriedModel() {
    if (engine::GameObject* holder = parts_.carryObj.get()) ClearChildren(*holder);
}

void PlayerCustomControl::SetStickShown(bool shown) {
    // Always the current skin's stick: every skin change replaces it.
    const ChangeSkin* skin = parts_.changeSkin.get();
    if (engine::GameObject* stick = skin != nullptr ? skin->GetStick() : nullptr) stick->SetActive(shown);
}

}  // namespace Game01::Scripts::Player
