/*
 * Checks which element a pointer hits and which events follow from it, using overlapping panels
 * whose recorders append a line of text per event to a shared log. Tests either query the UI
 * module directly or feed it pointer input, step the engine and compare the log line by line. The
 * order of entries is therefore part of what is checked: parents are entered before children and
 * left after them, and a drag ends after its release. Hit tests, hover, clicks, drags and refused
 * input all build on the same scene layout.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "engine/kernel/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tests/ui_test_scene.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Two overlapping panels on a HUD canvas, and a popup canvas above that takes a corner.
//   Hud (sort 0):   Back (0,0 400x400) with child Front (100,100 200x200)
//   Popup (sort 1): Dialog (300,300 200x200), drawn over the HUD though created first
struct OverlapFixture {
    UiTestScene scene;
    Log log;
    // The popup is created before the HUD on purpose: only its higher sort order can then put it
    // on top.
    GameObject& popup = scene.AddCanvas("Popup", 1);
    GameObject& dialog = Recorded(scene.AddPanel("Dialog", popup, {300, 300, 200, 200}));
    GameObject& hud = scene.AddCanvas("Hud", 0);
    GameObject& back = Recorded(scene.AddPanel("Back", hud, {0, 0, 400, 400}));
    GameObject& front = Recorded(scene.AddPanel("Front", back, {100, 100, 200, 200}));

    GameObject& Recorded(GameObject& object) {
        object.AddComponent<EventRecorder>(log);
        return object;
    }
    // Turns a hit into text, so a table can state the element, its interactability, or no hit at
    // all in one string.
    std::string HitAt(Vector2 point) const {
        const std::optional<UiHit> hit = scene.ui.Raycast(point);
        if (!hit.has_value()) return "nothing";
        return hit->object->name() + (hit->interactable ? "" : " (not interactable)");
    }
};

// One row of the hit table. The change is a plain function pointer, so the lambdas in the table
// cannot capture and work solely on the fixture passed in.
struct RaycastCase {
    const char* name;
    void (*change)(OverlapFixture&);
    Vector2 point;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for a parameter;
// without it the output would be the raw bytes of the struct.
void PrintTo(const RaycastCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// Two points do most of the work. (150, 150) lies in Front and in its parent Back, while (350,
// 350) lies in Back and Dialog but outside Front, which ends at 300.
const RaycastCase kRaycastCases[] = {
    {"a child is drawn over its parent", [](OverlapFixture&) {}, {150, 150}, "Front"},
    {"the parent outside the child", [](OverlapFixture&) {}, {50, 50}, "Back"},
    {"a higher canvas wins though created first", [](OverlapFixture&) {}, {350, 350}, "Dialog"},
    {"nothing outside every rectangle", [](OverlapFixture&) {}, {900, 600}, "nothing"},
    {"a lower sort order goes under",
     [](OverlapFixture& f) { f.popup.GetComponent<Canvas>()->SetSortOrder(-1); }, {350, 350}, "Back"},
    {"a graphic that is not a target lets the pointer through",
     [](OverlapFixture& f) { f.front.GetComponent<Image>()->SetRaycastTarget(false); }, {150, 150}, "Back"},
    {"a disabled graphic lets it through",
     [](OverlapFixture& f) { f.front.GetComponent<Image>()->SetEnabled(false); }, {150, 150}, "Back"},
    {"an inactive subtree is not there", [](OverlapFixture& f) { f.back.SetActive(false); }, {150, 150}, "nothing"},
    {"a group that does not block lets its whole subtree through",
     [](OverlapFixture& f) { f.back.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, {150, 150}, "nothing"},
    {"a group that does not block, under a popup",
     [](OverlapFixture& f) { f.popup.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, {350, 350}, "Back"},
    {"a group that is not interactable still blocks",
     [](OverlapFixture& f) { f.popup.AddComponent<CanvasGroup>().SetInteractable(false); }, {350, 350},
     "Dialog (not interactable)"},
    {"alpha zero still blocks (controls hidden by fading keep working)",
     [](OverlapFixture& f) { f.back.AddComponent<CanvasGroup>().SetAlpha(0.0f); }, {150, 150}, "Front"},
    {"reordered siblings change which is on top",
     [](OverlapFixture& f) {
         // As first sibling, Cover is drawn under Back, and so under Back's child Front too.
         // Without the reordering it would be hit instead, as the next case shows.
         GameObject& cover = f.scene.AddPanel("Cover", f.hud, {0, 0, 400, 400});
         cover.GetComponent<RectTransform>()->SetAsFirstSibling();
     },
     {150, 150}, "Front"},
    {"a later sibling covers earlier ones",
     [](OverlapFixture& f) { f.scene.AddPanel("Cover", f.hud, {0, 0, 400, 400}); }, {150, 150}, "Cover"},
};

class RaycastTest : public ::testing::TestWithParam<RaycastCase> {};

TEST_P(RaycastTest, FindsTheTopmostTarget) {
    const RaycastCase& c = GetParam();
    OverlapFixture f;
    // The change is applied to a fresh fixture and the ray is cast without a step in between, so
    // hit tests must reflect the new state at once.
    c.change(f);
    EXPECT_EQ(f.HitAt(c.point), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Order, RaycastTest, ::testing::ValuesIn(kRaycastCases));

TEST(PointerOverUi, FollowsBlockingElementsAndLiveTouches) {
    OverlapFixture f;
    UiModule& ui = f.scene.ui;
    EXPECT_FALSE(ui.IsPointerOverUI(0)) << "an unknown touch is nowhere";

    f.scene.driver.Press({150, 150});
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    f.scene.driver.MoveTo({900, 600});
    EXPECT_FALSE(ui.IsPointerOverUI(0));
    // The touch is moved back over Dialog before it lifts, so the false answer below comes from
    // the lift and not from an empty position.
    f.scene.driver.MoveTo({350, 350});
    f.scene.driver.Release();
    EXPECT_FALSE(ui.IsPointerOverUI(0)) << "a lifted touch is gone";

    ui.PointerMove(kMousePointerId, {50, 50});
    f.scene.engine.StepSeconds(0.02);
    EXPECT_TRUE(ui.IsPointerOverUI(kMousePointerId)) << "the mouse hovers without a press";
    EXPECT_TRUE(ui.IsPointerOverAnyUI());
    // Dialog at (350, 350) is now hit as not interactable, and must still count.
    f.popup.AddComponent<CanvasGroup>().SetInteractable(false);
    ui.PointerMove(kMousePointerId, {350, 350});
    f.scene.engine.StepSeconds(0.02);
    EXPECT_TRUE(ui.IsPointerOverUI(kMousePointerId)) << "non-interactable elements still count as UI";
}

// One row of the click table: a press, optional moves and a release. The expected lines hold no
// enter or exit entries, since the test filters those out.
struct ClickCase {
    const char* name;
    Vector2 down;
    std::vector<Vector2> moves;
    Vector2 up;
    PointerButton button;
    Log expected;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

const ClickCase kClickCases[] = {
    {"down and up on the same element", {150, 150}, {}, {160, 160}, PointerButton::Left,
     {"down Front", "up Front", "click Front"}},
    {"released off every element: up but no click", {150, 150}, {}, {900, 600}, PointerButton::Left,
     {"down Front", "up Front"}},
    {"moved off and back: still a click", {150, 150}, {{50, 50}}, {150, 150}, PointerButton::Left,
     {"down Front", "up Front", "click Front"}},
    {"released on the parent: up to the pressed element, no click", {150, 150}, {}, {20, 20}, PointerButton::Left,
     {"down Front", "up Front"}},
    {"right button", {50, 50}, {}, {50, 50}, PointerButton::Right,
     {"down Back right", "up Back right", "click Back right"}},
    {"middle button", {50, 50}, {}, {50, 50}, PointerButton::Middle,
     {"down Back middle", "up Back middle", "click Back middle"}},
    {"pressed on nothing, released on an element", {900, 600}, {}, {150, 150}, PointerButton::Left, {}},
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, ClicksOnlyWhenPressAndReleaseMeetOnOneElement) {
    const ClickCase& c = GetParam();
    OverlapFixture f;
    UiModule& ui = f.scene.ui;
    // No drags here (the recorder handles them too), and enter and exit are left out.
    ui.SetDragThreshold(10000.0f);
    // The whole gesture is handed over before a single step, so its parts must be handled in the
    // order given and not merged into a final state.
    ui.PointerDown(kMousePointerId, c.down, c.button);
    for (Vector2 move : c.moves) ui.PointerMove(kMousePointerId, move);
    ui.PointerUp(kMousePointerId, c.up, c.button);
    f.scene.engine.StepSeconds(0.02);
    Log pressEvents;
    for (const std::string& line : f.log)
        if (line.rfind("enter", 0) != 0 && line.rfind("exit", 0) != 0) pressEvents.push_back(line);
    EXPECT_EQ(pressEvents, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(kClickCases));

TEST(PointerEvents, BubbleFromTheHitGraphicToTheNearestHandler) {
    UiTestScene scene;
    Log log;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& button = scene.AddPanel("Button", canvas, {0, 0, 200, 100});
    button.AddComponent<EventRecorder>(log);
    GameObject& label = scene.AddPanel("Label", button, {10, 10, 100, 50});
    // Icon covers (10, 10) to (30, 30) on screen, so the click at (15, 15) hits it. Neither Icon
    // nor Label has a recorder, so the events climb two levels to Button, which gets each of them
    // once.
    scene.AddPanel("Icon", label, {0, 0, 20, 20});

    scene.driver.ClickAt({15, 15});
    EXPECT_EQ(log, (Log{"enter Button", "down Button", "up Button", "click Button", "exit Button"}));
}

TEST(PointerEvents, DragsReportTheirDeltasAfterTheThreshold) {
    OverlapFixture f;
    // Three moves of (20, -10) make up the drag. Each is about 22 px long, and the log shows the
    // first one already passing the default threshold. Having dragged, the release gives no click.
    f.scene.driver.Drag(Vector2{150, 150}, {60, -30}, 3);
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "down Front", "begin-drag Front", "drag Front (20,-10)",
                          "drag Front (20,-10)", "drag Front (20,-10)", "up Front", "end-drag Front", "exit Front",
                          "exit Back"}));
}

TEST(PointerEvents, TheFirstDragCarriesTheMovementBelowTheThreshold) {
    OverlapFixture f;
    // Distance is measured from the press: 4 and 7 px stay below the limit, 12 px passes it. The
    // last step of 5 px would not do so by itself.
    f.scene.ui.SetDragThreshold(10.0f);
    PointerDriver& driver = f.scene.driver;
    driver.Press({150, 150});
    driver.MoveTo({154, 150});
    driver.MoveTo({157, 150});
    driver.MoveTo({162, 150});
    driver.MoveTo({170, 150});
    driver.Release();
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "down Front", "begin-drag Front", "drag Front (12,0)",
                          "drag Front (8,0)", "up Front", "end-drag Front", "exit Front", "exit Back"}))
        << "the drag began at 12 px and took the whole 12; no click after a drag";
}

TEST(PointerEvents, ASmallWobbleIsStillAClick) {
    OverlapFixture f;
    // The full movement of (4, 3) is 5 px long, which stays under the default threshold, so no
    // drag starts and the click survives.
    f.scene.driver.Drag(Vector2{150, 150}, {4, 3}, 2);
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "down Front", "up Front", "click Front", "exit Front", "exit Back"}));
}

// Only the difference between the old and new chain of hovered elements is reported. Going from
// Back to its child Front enters Front without leaving Back, moving inside Front reports nothing,
// and going to Dialog leaves Front and Back, inner first, before Dialog is entered.
TEST(PointerEvents, EnterAndExitFollowTheHoveredChain) {
    OverlapFixture f;
    UiModule& ui = f.scene.ui;
    auto moveMouse = [&](Vector2 to) {
        ui.PointerMove(kMousePointerId, to);
        f.scene.engine.StepSeconds(0.02);
    };
    moveMouse({50, 50});
    moveMouse({150, 150});
    moveMouse({160, 160});
    moveMouse({350, 350});
    moveMouse({900, 600});
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "exit Front", "exit Back", "enter Dialog", "exit Dialog"}));

    // An element that moves under a still mouse is entered without a move.
    f.log.clear();
    moveMouse({50, 50});
    // Front moves from (100, 100) to Back's corner and now covers (50, 50), where the mouse rests.
    f.front.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    f.scene.engine.StepSeconds(0.02);
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front"}));
}

TEST(PointerEvents, TouchesAreIndependent) {
    OverlapFixture f;
    UiModule& ui = f.scene.ui;
    // The two touches overlap in time: the second presses and clicks Dialog while the first is
    // held on Back. The first then moves 100 px, ending at y 50, below Front, so its drag stays
    // with Back. A lifted touch also leaves what it hovered.
    ui.PointerDown(0, {50, 50});
    ui.PointerDown(1, {350, 350});
    ui.PointerUp(1, {350, 350});
    ui.PointerMove(0, {150, 50});
    ui.PointerUp(0, {150, 50});
    f.scene.engine.StepSeconds(0.02);
    EXPECT_EQ(f.log, (Log{"enter Back", "down Back", "enter Dialog", "down Dialog", "up Dialog", "click Dialog",
                          "exit Dialog", "begin-drag Back", "drag Back (100,0)", "up Back", "end-drag Back", "exit Back"}));
}

TEST(PointerEvents, TheGlobalSwitchStopsAndResumesDispatch) {
    OverlapFixture f;
    UiModule& ui = f.scene.ui;
    PointerDriver& driver = f.scene.driver;

    // Switched off mid-drag: the press is released, without a click, from the next input step.
    driver.Press({150, 150});
    driver.MoveTo({180, 150});
    // The query answers false at once, while the release, drag end and exits are delivered by the
    // frame that follows.
    ui.SetPointerEventsEnabled(false);
    EXPECT_FALSE(ui.IsPointerOverUI(0));
    driver.Frame();
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "down Front", "begin-drag Front", "drag Front (30,0)",
                          "up Front", "end-drag Front", "exit Front", "exit Back"}));

    f.log.clear();
    // This touch was down when dispatch stopped. Its remaining moves and release must leave no
    // trace, and neither may the complete click and drag after it.
    driver.MoveTo({190, 150});
    driver.Release();
    driver.ClickAt({150, 150});
    driver.Drag(Vector2{50, 50}, {100, 0}, 2);
    EXPECT_TRUE(f.log.empty()) << "nothing while switched off";

    // The log holds just the new click, so input given while switched off is not replayed.
    ui.SetPointerEventsEnabled(true);
    driver.ClickAt({350, 350});
    EXPECT_EQ(f.log, (Log{"enter Dialog", "down Dialog", "up Dialog", "click Dialog", "exit Dialog"}));
    EXPECT_TRUE(ui.pointerEventsEnabled());
}

// Throws from its click handler, and records when it is clicked again.
class ThrowingHandler final : public Component, public IPointerClickHandler {
public:
    explicit ThrowingHandler(GameObject& owner) : Component(owner) {}
    void OnPointerClick(const PointerEventData& /*event*/) override { throw std::runtime_error("broken handler"); }
};

TEST(PointerEvents, AFailingHandlerIsReportedAndOthersStillRun) {
    OverlapFixture f;
    // Front now has two click handlers, its recorder and this one. The recorder's click line and
    // the later exits show that the exception stops neither the other handler nor the rest of the
    // dispatch.
    f.front.AddComponent<ThrowingHandler>();
    CapturingLogSink log;
    f.scene.driver.ClickAt({150, 150});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken handler"));
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "down Front", "up Front", "click Front", "exit Front", "exit Back"}));
}

TEST(PointerEvents, ElementsThatVanishDuringAPressGetNothingMore) {
    OverlapFixture f;
    f.scene.driver.Press({150, 150});
    // Front goes inactive while pressed, so it gets no release, click or exit. Its parent Back is
    // still active and is left normally.
    f.front.SetActive(false);
    f.scene.driver.Release();
    EXPECT_EQ(f.log, (Log{"enter Back", "enter Front", "down Front", "exit Back"}));
}

TEST(PointerEvents, BadInputIsRefusedWithAWarning) {
    OverlapFixture f;
    UiModule& ui = f.scene.ui;
    CapturingLogSink log;
    // The refused press leaves touch 0 up, so the release below has nothing to act on and the log
    // stays empty.
    ui.PointerDown(0, {std::nanf(""), 10});
    ui.PointerUp(0, {50, 50});  // an up with no press: nothing to release
    f.scene.engine.StepSeconds(0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not finite"));
    EXPECT_TRUE(f.log.empty());

    ui.PointerDown(0, {50, 50});
    // A second press without a release first closes the old one: Back gets its up but no click,
    // and then the new press starts on Front.
    ui.PointerDown(0, {150, 150});
    f.scene.engine.StepSeconds(0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "went down twice"));
    EXPECT_EQ(f.log, (Log{"enter Back", "down Back", "up Back", "enter Front", "down Front"}));
}

}  // namespace
}  // namespace engine::testing
