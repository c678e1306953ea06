// Skins on a character: the model and stick swap at once, the avatar (and the player's wing)
// after the delay; hands that are not marked leave no stick; bad skins keep the current one.

#include <functional>
#include <string>

#include "engine/resources/resources.h"
#include "game/gameplay/player/cosmetics/cosmetic_models.h"
#include "game/gameplay/player/cosmetics/skin_avatar.h"
#include "game/gameplay/player/cosmetics/tests/cosmetics_world.h"

namespace Game01::Scripts::Player::Tests {
namespace {

class ChangeSkinTest : public CosmeticsWorld {};

// Runs both kinds of change through the same steps. Each case starts from a settled character with
// its wing and avatar cleared away, so what shows up later comes from the change under test.
TEST_F(ChangeSkinTest, TheModelAndStickChangeAtOnceAndTheAvatarAfterTheDelay) {
    struct Case {
        const char* name;
        std::function<void(ChangeSkin&)> change;
        double delay;
        bool wingFollows;
    };
    const Case cases[] = {
        {"the equipped skin", [](ChangeSkin& skins) { skins.ChangeModel({}); }, ChangeSkin::kEquippedAvatarDelay, true},
        {"a random skin (a bot)", [](ChangeSkin& skins) { skins.ChangeModelRandom(); }, ChangeSkin::kRandomAvatarDelay, false},
    };
    // Only full rigs with a marked hand in the random draw.
    catalogue->skinList.listSkins.resize(2);
    Profile().EquipSkin(Skin("SkinScout"));
    Profile().saveData.wingUse = Wing("WingFeather");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wearing a skin and running 0.3 s outlasts both delays, so no earlier avatar is still
        // waiting when the case starts.
        Skins().ChangeModel({});
        Run(0.3);
        engine::GameObject* oldModel = Skins().SkinModel();
        engine::GameObject* oldStick = Skins().GetStick();
        ASSERT_NE(oldStick, nullptr);
        // The settling change put on a wing. It is removed here, and the Frame below lets the
        // deferred destruction finish, so a wing seen later must be a new one.
        if (engine::GameObject* worn = Wings().WingInstance()) {
            worn->SetActive(false);
            engine.Destroy(*worn);
        }
        // A boneless avatar with its own name marks the time before the swap. Without it the
        // animator would already carry the built-in name and the swap could not be seen.
        CharacterAnimator().SetAvatar(std::make_shared<engine::Avatar>(engine::Avatar{std::string(kStartAvatar), {}}));
        Frame();

        // No frame runs between this call and the checks on model and stick, so they show what the
        // call did by itself.
        c.change(Skins());
        // Same frame: the old model and its stick are gone, the new ones are there.
        EXPECT_TRUE(Gone(oldModel));
        EXPECT_TRUE(Gone(oldStick));
        engine::GameObject* model = Skins().SkinModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(ParentName(*model), "Model");
        engine::GameObject* stick = Skins().GetStick();
        ASSERT_NE(stick, nullptr);
        EXPECT_EQ(ParentName(*stick), "RightHand");
        EXPECT_TRUE(stick->transform().IsChildOf(model->transform()));

        // The avatar waits for the delay; the wing only for the equipped skin.
        Run(c.delay - 0.03);
        EXPECT_EQ(AvatarName(), kStartAvatar);
        EXPECT_EQ(Wings().WingInstance(), nullptr);
        // The two runs lie on either side of the delay: 0.17 s and 0.21 s for the equipped skin's
        // 0.2 s, 0.07 s and 0.11 s for the random skin's 0.1 s.
        Run(0.04);
        EXPECT_EQ(AvatarName(), kBuiltInHumanoidAvatar);
        // The profile has a wing equipped in both cases, so its absence after the random change
        // comes from that path not asking for one.
        EXPECT_EQ(Wings().WingInstance() != nullptr, c.wingFollows);
        if (c.wingFollows) {
            EXPECT_TRUE(Wings().WingInstance()->transform().IsChildOf(model->transform())) << "on the new rig";
        }
    }
}

// Covers the two early exits of AttachStick: a model without a marker is accepted silently, while
// a marker that names no hand logs a warning.
TEST_F(ChangeSkinTest, ASkinWithoutAUsableHandLeavesNoStick) {
    struct Case {
        const char* skin;
        bool warns;
    };
    for (const Case c : {Case{"SkinBare", false}, Case{"SkinLooseHand", true}}) {
        SCOPED_TRACE(c.skin);
        // A skin with a proper hand is worn first, so there is a real stick whose handle the next
        // change must empty.
        Profile().EquipSkin(Skin("SkinRookie"));
        Skins().ChangeModel({});
        ASSERT_NE(Skins().GetStick(), nullptr);
        log.Clear();

        Profile().EquipSkin(Skin(c.skin));
        Skins().ChangeModel({});
        // Not the old one, which still waits for its destruction in this frame.
        EXPECT_EQ(Skins().GetStick(), nullptr);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "names no hand"), c.warns);
        // Lets the deferred destruction finish before the next case dresses the character again.
        Frame();
    }
}

// Dress refuses both skins before it clears the holder, so the very same model object must still
// be there, not merely an equal one.
TEST_F(ChangeSkinTest, ASkinThatCannotBeWornKeepsTheCurrentOne) {
    Skins().ChangeModel({});
    engine::GameObject* model = Skins().SkinModel();
    ASSERT_NE(model, nullptr);
    // Works on a copy, so the catalogue's own skin keeps its model name.
    auto broken = std::make_shared<Scriptable::SkinSO>(*Skin("SkinScout"));
    broken->model = "no_such_model";
    struct Case {
        const char* name;
        Scriptable::SkinRef skin;
        const char* line;
    };
    for (const Case& c : {Case{"no model template", broken, "no_such_model"}, Case{"no skin at all", nullptr, "no skin"}}) {
        SCOPED_TRACE(c.name);
        // Clearing the log for each case keeps one refusal's error from satisfying the check of
        // the next.
        log.Clear();
        Profile().saveData.skinUse = c.skin;
        Skins().ChangeModel({});
        EXPECT_EQ(Skins().SkinModel(), model);
        EXPECT_FALSE(Gone(model));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
    }
}

// The wing serves as the witness, since ApplyAvatar sets it up in the same call as the avatar.
TEST_F(ChangeSkinTest, AQuickSecondChangeTakesTheAvatarOfTheSecond) {
    Profile().saveData.wingUse = Wing("WingFeather");
    Profile().EquipSkin(Skin("SkinRookie"));
    Skins().ChangeModel({});
    Run(0.1);
    Profile().EquipSkin(Skin("SkinScout"));
    Skins().ChangeModel({});
    // The first change would land at 0.2 s; the second, made at 0.1 s, is due at 0.3 s. The checks
    // fall at 0.25 s, when a first change left running would already have added a wing, and at
    // 0.35 s.
    Run(0.15);  // the first change's delay is over, the second's is not
    EXPECT_EQ(Wings().WingInstance(), nullptr) << "no wing on a rig that is being replaced";
    Run(0.1);
    ASSERT_NE(Wings().WingInstance(), nullptr);
    EXPECT_TRUE(Wings().WingInstance()->transform().IsChildOf(Skins().SkinModel()->transform()));
}

TEST_F(ChangeSkinTest, SkinAvatarsResolveByName) {
    struct Case {
        const char* avatar;
        const char* expected;
        bool warns;
    };
    // One case for each route: the built-in name, an asset that loads, and an unknown name that
    // falls back.
    const Case cases[] = {
        {"humanoid", "humanoid", false},
        {"character/player_avatar", "character/player_avatar", false},
        {"no/such_avatar", "humanoid", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        log.Clear();
        const auto avatar = ResolveSkinAvatar(engine, c.avatar);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->name, c.expected);
        // The warning quotes the requested name, so the log is searched for that and not for the
        // name of the fallback.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, c.avatar), c.warns);
    }
    const auto builtIn = BuiltInHumanoidAvatar();
    EXPECT_EQ(builtIn->BoneName(engine::HumanBodyBones::UpperChest), "UpperChest");
}

TEST_F(ChangeSkinTest, ModelsRegisteredEarlierAreKept) {
    // A separate engine keeps templates registered in the fixture's own engine out of this check.
    engine::Engine other;
    // The tag shows which builder made the copy: the procedural skin builder sets none.
    other.RegisterTemplate("skin_scout", [](engine::GameObject& root) { root.SetTag("Custom"); });
    RegisterCosmeticModels(other, catalogue->skinList);
    engine::GameObject* scout = other.Instantiate("skin_scout");
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->tag(), "Custom");
    // Skipping the taken name must not stop the rest, so a skin, a pet, a wing and the stick are
    // each looked up.
    for (const char* name : {"skin_rookie", "model_PetSprout", "model_WingDragon", "StickSlap"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(other.HasTemplate(name));
    }
    other.DestroyAllObjects();
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
