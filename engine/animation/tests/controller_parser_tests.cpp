/*
 * Feeds controller and avatar JSON to the parser and checks both what comes out and what is
 * logged. Valid text is compared field by field, while the two tables of broken text run through
 * ExpectReportedAndSafe, which looks for the expected log line, runs the row's own check and then
 * steps an animator on the result. AssetFolder covers loading by name from real files, including
 * how repeated loads are shared. The log sink is created before the load in each of these paths,
 * because the assertions read what was logged during it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/animation/animation_module.h"
#include "engine/animation/avatar.h"
#include "engine/animation/tests/animator_fixture.h"

namespace engine {
namespace {

using animation_testing::Controller;

constexpr const char* kFullController = R"({
  "parameters": [
    { "name": "Speed", "type": "float", "default": 0.5 },
    { "name": "Index", "type": "int", "default": 3 },
    { "name": "Grounded", "type": "bool", "default": true },
    { "name": "Jump", "type": "trigger" },
    { "name": "LeftHand", "type": "float" }
  ],
  "layers": [
    { "name": "Base", "weight": 0.2, "ikPass": true, "defaultState": "Grounded",
      "states": [
        { "name": "Air.Jump", "length": 0.8, "speed": 2,
          "rootMotion": { "velocity": [0, 1, 2], "yawRate": 30 },
          "events": [ { "time": 0.9, "function": "Late" }, { "time": 0.1, "function": "Early" } ],
          "curves": [ { "parameter": "LeftHand", "keys": [[0, 0], [1, 1]] } ],
          "transitions": [ { "to": "Grounded", "exitTime": 0.9, "normalizedDuration": 0.25, "offset": 0.1,
                             "conditions": [ { "parameter": "Grounded", "mode": "if" },
                                             { "parameter": "Index", "mode": "notEqual", "value": 2 } ] } ] },
        { "name": "Grounded", "loop": true, "speedParameter": "Speed",
          "blendTree": { "parameter": "Speed", "children": [
            { "name": "Run", "threshold": 5, "length": 0.7 },
            { "name": "Idle", "threshold": 0, "length": 2 } ] } },
        { "name": "Empty" }
      ] },
    { "name": "Upper", "weight": 0, "states": [ { "name": "Carry", "loop": true, "length": 1 } ] }
  ]
})";

TEST(ControllerParser, ReadsEveryPartOfAController) {
    // The sink has to exist before the parse, or lines logged during it would be missed and the
    // empty-log check would prove nothing.
    CapturingLogSink log;
    const auto controller = Controller(kFullController, "animation/full");
    // A fatal assertion, since everything after it dereferences the controller.
    ASSERT_NE(controller, nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    ASSERT_EQ(controller->parameters.size(), 5u);
    // 0.5 is exact in binary, so plain equality holds after the value is narrowed to float.
    EXPECT_EQ(controller->parameters[0].defaultFloat, 0.5f);
    EXPECT_EQ(controller->parameters[1].defaultInt, 3);
    EXPECT_TRUE(controller->parameters[2].defaultBool);
    EXPECT_EQ(controller->parameters[3].type, AnimatorParameterType::Trigger);

    ASSERT_EQ(controller->layers.size(), 2u);
    const AnimatorLayer& base = controller->layers[0];
    // The JSON gives 0.2 here, while the second layer's 0 is kept further down, so the override
    // applies to the first layer and not to weights in general.
    EXPECT_EQ(base.defaultWeight, 1.0f) << "layer 0 always weighs 1";
    EXPECT_TRUE(base.ikPass);
    // Neither layer has a key for this in the JSON, so the parser has to supply it: true for Base,
    // false for Upper.
    EXPECT_TRUE(base.rootMotion);
    // Grounded is the second state in the list, so a parser that ignored the key and took the
    // first state would fail here.
    EXPECT_EQ(base.defaultState, base.FindState("Grounded"));
    // The state's own name contains a dot. A lookup that cut the text at the last dot would search
    // for "Jump" and miss it, so the short name and the path with the layer in front must both
    // lead to the same index.
    EXPECT_EQ(base.FindState("Base.Air.Jump"), base.FindState("Air.Jump"));
    EXPECT_FALSE(controller->layers[1].rootMotion);
    EXPECT_EQ(controller->layers[1].defaultWeight, 0.0f);
    // The lookup runs across layers and gives the layer's index; Carry exists only in Upper, which
    // is layer 1.
    EXPECT_EQ(controller->FindLayerOfState("Carry"), 1);

    // FindState gives a signed index, with 0 and up meaning found, hence the cast before it is
    // used as a subscript.
    const AnimatorState& jump = base.states[static_cast<std::size_t>(base.FindState("Air.Jump"))];
    EXPECT_EQ(jump.fullPath, "Base.Air.Jump");
    EXPECT_EQ(jump.speed, 2.0f);
    // A state with a plain length and no blend tree becomes a Clip motion whose clip sits in
    // children[0]. The type is asserted first because the next line indexes that child.
    ASSERT_EQ(jump.motion.type, MotionType::Clip);
    const AnimationClip& clip = jump.motion.children[0].clip;
    EXPECT_EQ(clip.length, 0.8f);
    EXPECT_EQ(clip.rootMotion.velocity, Vector3(0, 1, 2));
    EXPECT_EQ(clip.rootMotion.yawRate, 30.0f);
    // The JSON lists Late before Early, so index 0 holding Early shows a sort took place. The size
    // is asserted first to keep that subscript in range.
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].function, "Early") << "events are sorted by time";
    // The keys (0, 0) and (1, 1) make a straight line, so a quarter of the way gives 0.25. The
    // value is computed and not just copied, hence the comparison with a small tolerance.
    EXPECT_FLOAT_EQ(clip.curves[0].Evaluate(0.25f), 0.25f);
    ASSERT_EQ(jump.transitions.size(), 1u);
    const AnimatorTransition& transition = jump.transitions[0];
    // No key states this flag; it follows from exitTime being present in the JSON.
    EXPECT_TRUE(transition.hasExitTime);
    // The JSON spells the length as normalizedDuration, which makes the duration a fraction and
    // not a fixed time. The 0.25 below has to be read together with this flag.
    EXPECT_FALSE(transition.fixedDuration);
    EXPECT_EQ(transition.duration, 0.25f);
    EXPECT_EQ(transition.offset, 0.1f);
    // Both conditions survive because each mode suits its parameter: "if" on the bool Grounded,
    // "notEqual" on the int Index. A mode that does not suit its parameter costs the whole
    // transition, as one of the malformed rows shows.
    EXPECT_EQ(transition.conditions.size(), 2u);

    const AnimatorState& grounded = base.states[static_cast<std::size_t>(base.FindState("Grounded"))];
    // One "parameter" with thresholds gives a one-dimensional blend; the malformed rows use
    // "parameters" with positions for the two-dimensional form.
    ASSERT_EQ(grounded.motion.type, MotionType::Blend1D);
    EXPECT_EQ(grounded.motion.children[0].clip.name, "Idle") << "children are sorted by threshold";
    // The state keeps what FindParameter returns for the name, not the name itself.
    EXPECT_EQ(grounded.speedParameter, controller->FindParameter("Speed"));
    // A state with neither a length nor a blend tree is legal and has no motion; it must not be
    // reported, which the empty log above already requires.
    EXPECT_EQ(base.states[static_cast<std::size_t>(base.FindState("Empty"))].motion.type, MotionType::Empty);
}

// A small controller with one thing wrong: the log names the file and the entry, and the
// controller that comes out is usable.
struct MalformedCase {
    // Shown by SCOPED_TRACE, so a failure inside the shared helper tells which row caused it.
    const char* label;
    const char* json;
    // Matched as a substring, so a row can leave out the part of the message it does not care
    // about.
    const char* logged;  // part of the error or warning line
    // Receives null when the whole document was refused, so rows of that kind must test the
    // pointer itself.
    std::function<void(const AnimatorController*)> check;
};

// Reads the first state of the first layer. The at() calls throw when either list is empty, which
// the test framework reports as a failure of the test, where a plain subscript would be undefined
// behaviour.
const AnimatorState& OnlyState(const AnimatorController* controller) { return controller->layers.at(0).states.at(0); }

// The first three rows leave nothing to play and expect no controller at all; the others expect
// the damage to stay local. A bad number falls back to a default, such as length -1 becoming 1 or
// weight 3 becoming 1. A bad entry is dropped while its neighbours stay: of the events at 1.5 and
// 0.5 one remains, and of two states named Run one remains. A bad condition drops its whole
// transition, since without the condition it would fire too readily.
const MalformedCase kMalformed[] = {
    {"document not an object", R"([1, 2])", "document: must be an object",
     [](const AnimatorController* c) { EXPECT_EQ(c, nullptr); }},
    {"no layers", R"({"parameters": []})", "document: needs 'layers'", [](const AnimatorController* c) { EXPECT_EQ(c, nullptr); }},
    {"no usable layer", R"({"layers": [5]})", "layers[0]: must be an object; layer skipped",
     [](const AnimatorController* c) { EXPECT_EQ(c, nullptr); }},
    {"length below zero", R"({"layers": [{"name": "Base", "states": [{"name": "Run", "length": -1}]}]})",
     "layers[0] 'Base', states[0] 'Run': 'length' must be a number of seconds above 0; using 1",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children[0].clip.length, 1.0f); }},
    {"misspelt key", R"({"layers": [{"name": "Base", "states": [{"name": "Run", "lenght": 2}]}]})",
     "states[0] 'Run': unknown key 'lenght' ignored",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.type, MotionType::Empty); }},
    {"repeated state", R"({"layers": [{"name": "Base", "states": [{"name": "Run"}, {"name": "Run"}]}]})",
     "states[1] 'Run': repeats a state name of the layer; state skipped",
     [](const AnimatorController* c) { EXPECT_EQ(c->layers[0].states.size(), 1u); }},
    {"transition to nowhere",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "transitions": [{"to": "Fly", "exitTime": 1}]}]}]})",
     "state 'Run', transitions[0]: 'to' must name a state of layer 'Base'; transition dropped",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).transitions.empty()); }},
    {"condition on a missing parameter",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "transitions": [
        {"to": "Run", "conditions": [{"parameter": "Nope", "mode": "if"}]}]}]}]})",
     "conditions[0]: needs the 'parameter' of an existing parameter",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).transitions.empty()); }},
    {"condition mode of another type",
     R"({"parameters": [{"name": "Grounded", "type": "bool"}], "layers": [{"name": "Base", "states": [{"name": "Run",
        "transitions": [{"to": "Run", "conditions": [{"parameter": "Grounded", "mode": "greater", "value": 1}]}]}]}]})",
     "mode 'greater' does not apply to the bool parameter 'Grounded'",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).transitions.empty()); }},
    {"transition that would always fire",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "transitions": [{"to": "Run"}]}]}]})",
     "needs an 'exitTime' or a condition",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).transitions.empty()); }},
    {"event outside the clip",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "length": 1,
        "events": [{"time": 1.5, "function": "Footstep"}, {"time": 0.5, "function": "Footstep"}]}]}]})",
     "events[0]: 'time' must be a normalised time in 0..1; event skipped",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children[0].clip.events.size(), 1u); }},
    {"curve on an int parameter",
     R"({"parameters": [{"name": "Index", "type": "int"}], "layers": [{"name": "Base", "states": [{"name": "Run",
        "length": 1, "curves": [{"parameter": "Index", "keys": [[0, 1]]}]}]}]})",
     "curve parameter 'Index' must be a float parameter",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).motion.children[0].clip.curves.empty()); }},
    {"curve keys out of order",
     R"({"parameters": [{"name": "Hand", "type": "float"}], "layers": [{"name": "Base", "states": [{"name": "Run",
        "length": 1, "curves": [{"parameter": "Hand", "keys": [[0.5, 1], [0.2, 0]]}]}]}]})",
     "times ascending in 0..1; curve skipped",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).motion.children[0].clip.curves.empty()); }},
    {"unknown default state",
     R"({"layers": [{"name": "Base", "defaultState": "Nope", "states": [{"name": "Idle"}, {"name": "Run"}]}]})",
     "'defaultState' 'Nope' is not a state of the layer; using 'Idle'",
     [](const AnimatorController* c) { EXPECT_EQ(c->layers[0].defaultState, 0); }},
    {"blend tree on a missing parameter",
     R"({"layers": [{"name": "Base", "states": [{"name": "Move", "blendTree": {"parameter": "Speed",
        "children": [{"name": "Walk", "threshold": 0, "length": 1}, {"name": "Run", "threshold": 1, "length": 1}]}}]}]})",
     "blend parameter 'Speed' is not a parameter",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children.size(), 2u); }},
    {"two blend children at one position",
     R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"}], "layers": [{"name": "Base",
        "states": [{"name": "Strafe", "blendTree": {"parameters": ["X", "Y"], "children": [
        {"name": "A", "position": [0, 1], "length": 1}, {"name": "B", "position": [0, 1], "length": 1}]}}]}]})",
     "children[1] 'B': repeats the position of another child; child skipped",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children.size(), 1u); }},
    {"parameter of an unknown type",
     R"({"parameters": [{"name": "Speed", "type": "double"}], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
     "parameters[0] 'Speed': 'type' must be",
     [](const AnimatorController* c) { EXPECT_TRUE(c->parameters.empty()); }},
    {"layer weight out of range",
     R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}, {"name": "Upper", "weight": 3, "states": [{"name": "Idle"}]}]})",
     "layers[1] 'Upper': 'weight' must be in 0..1; using 1",
     [](const AnimatorController* c) { EXPECT_EQ(c->layers[1].defaultWeight, 1.0f); }},
};

// Hostile values: members of the wrong kind, and numbers beyond a float's range (they would read as
// infinity) or at the edge of a double, in each kind of place a number is read.
const MalformedCase kHostile[] = {
    {"length beyond a float", R"({"layers": [{"name": "Base", "states": [{"name": "Run", "length": 1e39}]}]})",
     "states[0] 'Run': 'length' must be a number",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children[0].clip.length, 1.0f); }},
    {"speed the largest double", R"({"layers": [{"name": "Base", "states": [{"name": "Run", "speed": 1.7976931348623157e308}]}]})",
     "'speed' must be a number", [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).speed, 1.0f); }},
    {"loop a number", R"({"layers": [{"name": "Base", "states": [{"name": "Run", "loop": 1}]}]})",
     "'loop' must be true or false", [](const AnimatorController* c) { EXPECT_FALSE(OnlyState(c).loop); }},
    {"state name a number", R"({"layers": [{"name": "Base", "states": [{"name": 7}, {"name": "Run"}]}]})",
     "'name' must be a non-empty text", [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).name, "Run"); }},
    {"parameter default beyond a float",
     R"({"parameters": [{"name": "Speed", "type": "float", "default": -1e39}], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
     "'default' must be a number",
     [](const AnimatorController* c) { EXPECT_EQ(c->parameters.at(0).defaultFloat, 0.0f); }},
    {"parameter type a list",
     R"({"parameters": [{"name": "Speed", "type": ["float"]}], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
     "'type' must be a non-empty text", [](const AnimatorController* c) { EXPECT_TRUE(c->parameters.empty()); }},
    {"root motion velocity beyond a float",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "rootMotion": {"velocity": [0, 0, 3.5e38]}}]}]})",
     "'velocity' must be an array of three numbers",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children[0].clip.rootMotion.velocity, Vector3::Zero()); }},
    {"event time a text",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "length": 1, "events": [{"time": "0.5", "function": "Step"}]}]}]})",
     "'time' must be a number",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).motion.children[0].clip.events.empty()); }},
    {"curve key beyond a float",
     R"({"parameters": [{"name": "Hand", "type": "float"}], "layers": [{"name": "Base", "states": [{"name": "Run",
        "length": 1, "curves": [{"parameter": "Hand", "keys": [[0, 1e300]]}]}]}]})",
     "curve skipped",
     [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).motion.children[0].clip.curves.empty()); }},
    {"blend child position beyond a float",
     R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"}], "layers": [{"name": "Base",
        "states": [{"name": "Strafe", "blendTree": {"parameters": ["X", "Y"], "children": [
        {"name": "A", "position": [0, 1], "length": 1}, {"name": "B", "position": [1e39, 1], "length": 1}]}}]}]})",
     "children[1] 'B': needs a 'position' of two numbers; child skipped",
     [](const AnimatorController* c) { EXPECT_EQ(OnlyState(c).motion.children.size(), 1u); }},
    {"blend parameters not texts",
     R"({"parameters": [{"name": "X", "type": "float"}], "layers": [{"name": "Base",
        "states": [{"name": "Strafe", "blendTree": {"parameters": [1, 2], "children": [
        {"name": "A", "position": [0, 1], "length": 1}]}}]}]})",
     "blendTree", [](const AnimatorController* c) { EXPECT_NE(c, nullptr); }},
    {"transition exit time beyond a float",
     R"({"layers": [{"name": "Base", "states": [{"name": "Run", "transitions": [{"to": "Run", "exitTime": 1e39}]}]}]})",
     "'exitTime' must be a number", [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).transitions.empty()); }},
    {"condition value a text",
     R"({"parameters": [{"name": "Speed", "type": "float"}], "layers": [{"name": "Base", "states": [{"name": "Run",
        "transitions": [{"to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "value": "1"}]}]}]}]})",
     "'value' must be a number", [](const AnimatorController* c) { EXPECT_TRUE(OnlyState(c).transitions.empty()); }},
    {"layer weight beyond a float",
     R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}, {"name": "Upper", "weight": -3.5e38, "states": [{"name": "Idle"}]}]})",
     "'weight' must be a number", [](const AnimatorController* c) { EXPECT_EQ(c->layers[1].defaultWeight, 1.0f); }},
    {"ik pass a text", R"({"layers": [{"name": "Base", "ikPass": "yes", "states": [{"name": "Idle"}]}]})",
     "'ikPass' must be true or false", [](const AnimatorController* c) { EXPECT_FALSE(c->layers[0].ikPass); }},
};

// Each case logs a line naming the file and the entry, falls back as its check says, and whatever
// came out drives an animator without trouble.
void ExpectReportedAndSafe(const MalformedCase& entry) {
    SCOPED_TRACE(entry.label);
    CapturingLogSink log;
    // The name is given without an extension, yet the log must show it with .json, as checked
    // below.
    const auto controller = Controller(entry.json, "animation/broken");
    bool found = false;
    for (const LogLine& line : log.lines()) {
        // Lines about something else are passed over, because one mistake may lead to more than
        // one report. Only a line holding the expected text is required to name the file.
        if (line.text.find(entry.logged) == std::string::npos) continue;
        found = true;
        EXPECT_NE(line.text.find("'animation/broken.json'"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(found) << "expected a line with: " << entry.logged;
    // Runs even when the log line was not found, as the expectations before it are not fatal; one
    // run therefore shows both kinds of failure.
    entry.check(controller.get());

    // Created after the log has been searched, so nothing the engine logs can stand in for the
    // parser's report.
    Engine engine;
    GameObject& object = engine.CreateGameObject("Body");
    // For rows that produced no controller this passes null, which the animator has to put up with
    // as well.
    Animator& animator = object.AddComponent<Animator>(controller);
    // Only some rows have a state called Run. The others ask for a state that does not exist, or
    // ask an animator that has no controller, so this call covers those paths too.
    animator.CrossFade("Run", 0.5f);
    // There is no expectation on the outcome: getting through five steps without a crash or an
    // exception is the test.
    for (int i = 0; i < 5; ++i) engine.StepSeconds(0.1);
}

TEST(ControllerParser, MalformedEntriesAreReportedWithFileAndEntryAndFallBackSafely) {
    // A failed expectation does not end the loop, so one broken row does not hide the results of
    // the rows after it.
    for (const MalformedCase& entry : kMalformed) ExpectReportedAndSafe(entry);
}

// The largest float is about 3.4e38, so 3.5e38 and 1e39 are ordinary doubles that only overflow
// when narrowed. The parser therefore has to check the range before converting. Unlike the table
// above, no row here may lose the whole controller.
TEST(ControllerParser, HostileValuesAreReportedWithFileAndEntryAndFallBackSafely) {
    for (const MalformedCase& entry : kHostile) ExpectReportedAndSafe(entry);
}

// One good entry sits beside two bad ones, an unknown role and a value that is not a text, to show
// that a bad bone costs only itself and not the avatar.
TEST(ControllerParser, AvatarAssetsSkipUnknownRoles) {
    CapturingLogSink log;
    // ParseAvatar takes a document that is already parsed, so broken JSON syntax is outside this
    // test; parse() itself would throw on it.
    const auto avatar = ParseAvatar(nlohmann::json::parse(R"({"bones": {"Hips": "Pelvis", "Tail": "T", "Head": 3}})"),
                                    "animation/rig");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->BoneName(HumanBodyBones::Hips), "Pelvis");
    // Head is a known role, but its value is the number 3. The role stays unassigned and reads
    // back as an empty name.
    EXPECT_TRUE(avatar->BoneName(HumanBodyBones::Head).empty());
    // The level is checked here too, whereas the tables above look at the text alone.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Avatar 'animation/rig.json': bones: unknown bone role 'Tail' skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bones.Head: must be a non-empty object name"));
}

// Gives a test its own assets folder on disk, filled before the test body runs and deleted after
// it. Tests name files the way LoadController does, without the extension.
class AssetFolder : public ::testing::Test {
protected:
    AssetFolder() {
        // Creates the root and its subfolder in one go. An output stream does not create folders,
        // so the writes below depend on this.
        std::filesystem::create_directories(root_ / "animation");
        // Cut off in the middle of the array, so it fails as JSON text before any controller rule
        // is looked at.
        Write("animation/not_json", "{ \"layers\": [ ");
        Write("animation/ok", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true, "length": 1}]}]})");
    }
    ~AssetFolder() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before an engine reads it.
        std::ofstream(root_ / (name + ".json")) << text;
    }

    // Set before the constructor's body runs, although it is declared below it. The running test's
    // name is part of the folder name, which keeps tests of this fixture apart; it is available
    // here because the framework selects the current test before it builds the fixture.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("snorf_animation_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(AssetFolder, ControllersLoadOnceByNameAndABrokenFileLeavesTheAnimatorEmpty) {
    CapturingLogSink log;
    EngineConfig config;
    // Must be set before the engine is built from the config, so that names resolve inside the
    // temporary folder.
    config.assetsRoot = root_;
    Engine engine(config);
    GameObject& first = engine.CreateGameObject("First");
    GameObject& second = engine.CreateGameObject("Second");
    Animator& a = first.AddComponent<Animator>();
    Animator& b = second.AddComponent<Animator>();

    EXPECT_FALSE(a.LoadController("animation/not_json"));
    // The second animator is refused as well, but from the remembered failure: the count below
    // allows one report for the two attempts.
    EXPECT_FALSE(b.LoadController("animation/not_json"));
    std::size_t errors = 0;
    for (const LogLine& line : log.lines()) errors += line.text.find("not_json.json") != std::string::npos ? 1u : 0u;
    EXPECT_EQ(errors, 1u) << "a broken asset is reported once, not per animator";
    // Playing and stepping with no controller must do nothing harmful, and the state info then
    // reports itself as not valid.
    a.Play("Idle");
    engine.StepSeconds(0.1);
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).valid());

    // An earlier failed load does not stop the same animator from taking a good controller later.
    ASSERT_TRUE(a.LoadController("animation/ok"));
    ASSERT_TRUE(b.LoadController("animation/ok"));
    // Compares the controllers' identity, not their contents: the second load by the same name
    // must give back the object the first one made.
    EXPECT_EQ(a.controller(), b.controller()) << "animators of a kind share one controller";
}

TEST(ControllerParser, TheExampleCharacterControllerLoadsCleanly) {
    CapturingLogSink log;
    // Built without a config, so the asset comes from the engine's default assets folder and not
    // from a temporary one.
    Engine engine;
    const auto controller = AnimationModule::Of(engine).LoadController("animation/example_character");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // These names are the ones the example must keep in its first layer. Renaming a state there,
    // including the dots and the space, has to be matched here.
    for (const char* state : {"Grounded", "Air.Jump", "Air.Falling", "Air.Hard Land", "Roll", "Strafe"})
        EXPECT_GE(controller->layers[0].FindState(state), 0) << state;
    EXPECT_GE(controller->layers[1].FindState("Carry"), 0);
}

}  // namespace
}  // namespace engine
