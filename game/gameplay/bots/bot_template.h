#pragma once
// The bot's template, "Bot", which each bot base copies at its spawn point: one object tagged
// "Bot" on the layer "Bot", carrying in this component order
//   CapsuleCollider + kinematic Rigidbody   the body the bases' entry volumes and the slaps see
//   NavMeshAgent                            speed 7.5 (the tuning's, set at start), stopping 0.1
//   Animator                                "Locomotion" (float "Speed"), "Attack", "Hit"; "Carry"
//                                           on layer 1
//   ChangeSkin (on "Model", a random catalogue skin with its stick), BotControl
// with the children "Model" (the skin), "CarryObj" (at the hands) and "Tag" (the name tag).
// Its enemies are the characters on the layers "Player" and "Bot".
//
//   RegisterBotTemplate(engine, &catalogue->skinList);   // before the game scene loads

#include <memory>
#include <string_view>

namespace engine {
class Engine;
struct AnimatorController;
}  // namespace engine
namespace Game01::Scripts::Scriptable {
struct SkinListSO;
}

namespace Game01::Scripts::BotBehaviour {

inline constexpr std::string_view kBotTemplateName = "Bot";
inline constexpr std::string_view kBotTag = "Bot";
inline constexpr std::string_view kBotLayerName = "Bot";
inline constexpr std::string_view kPlayerLayerName = "Player";
// Where the layers are named when the engine has no layer of those names yet.
inline constexpr int kBotLayerIndex = 10;
inline constexpr int kPlayerLayerIndex = 9;
inline constexpr float kBotStoppingDistance = 0.1f;

// The bot's animator controller: layer 0 "Locomotion" (looping, float "Speed"), "Attack" (0.8 s)
// and "Hit" (1 s), each falling back to "Locomotion" at its end; layer 1 "Empty" and "Carry".
std::shared_ptr<const engine::AnimatorController> BotAnimatorController();

// Names the two layers when needed, registers the models of the skins (those nobody registered
// yet; the profile's catalogue when `cosmetics` is null) and the builder under kBotTemplateName.
void RegisterBotTemplate(engine::Engine& engine, const Scriptable::SkinListSO* cosmetics = nullptr);

}  // namespace Game01::Scripts::BotBehaviour
