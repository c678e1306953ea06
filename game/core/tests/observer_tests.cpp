/*
 * Tests the topic bus from both ends: how handlers are compared, stored and dropped, and in what
 * order a publish reaches them, even when handlers change the bus, throw or publish again.
 * Handlers come from components, shared objects and plain or guarded functions; a table of subject
 * makers lets the same tests run over these kinds. The theft notice is tested both as a payload on
 * the bus and on its own. The fixtures declare the bus before the engine, so components that
 * unsubscribe while the engine is torn down still find it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/testing/case_printer.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"

namespace {

using ::engine::testing::PrintTo;
using Game01::Scripts::Tool::ObserverKey;
using Handler = Observer::CallBackObserver;

// A scene subscriber counting its calls.
class Listener : public engine::Component {
public:
    using engine::Component::Component;
    void OnTopic(const std::any& /*payload*/) { ++calls; }
    // A second operation with the same signature, so that two handlers can differ in the operation
    // alone.
    void OnOtherTopic(const std::any& /*payload*/) { ++otherCalls; }
    int calls = 0;
    int otherCalls = 0;
};

// A plain subscriber outside any scene.
struct PlainListener {
    void OnTopic(const std::any& /*payload*/) { ++calls; }
    int calls = 0;
};

// One way of subscribing: handler() gives a handler equal to every earlier one of the same
// subject; kill() ends the receiver without removing anything from the bus.
struct Subject {
    std::function<Handler()> handler;
    // Must still answer after kill(), so an implementation may not simply read from the receiver.
    std::function<int()> calls;
    // Left empty by a kind without a receiver. Calling an empty std::function throws, so such a
    // kind must stay out of the list of mortal kinds.
    std::function<void()> kill;
};

// A plain function pointer takes both the named makers and the lambdas without captures in the
// tables below.
struct SubjectKind {
    const char* name;
    Subject (*make)(engine::Engine& engine);
};

// The receiver is a component that ends either by destroying its object or by unloading its scene.
// The raw pointer serves for binding and for kill(), so handler() must not be called after kill().
Subject ComponentSubject(engine::Engine& engine, bool byUnloadingItsScene) {
    auto* listener = &engine.CreateGameObject("Listener").AddComponent<Listener>();
    const engine::Handle<Listener> handle = engine::MakeHandle(*listener);
    // Remembers the last count seen while the listener lived. calls() has to be read before kill()
    // for the number to be carried over.
    auto counted = std::make_shared<int>(0);
    return {
        [listener] { return Handler::Bind(*listener, &Listener::OnTopic); },
        [handle, counted] {
            if (handle) *counted = handle->calls;
            return *counted;
        },
        [&engine, listener, byUnloadingItsScene] {
            // Loading another scene ends the objects of the current one, so the listener goes
            // without being destroyed by name.
            if (byUnloadingItsScene) {
                engine.RegisterScene("Empty", [](engine::Engine&) {});
                engine.LoadSceneNow("Empty");
            } else {
                engine.Destroy(listener->gameObject());
                // The frame lets the destruction take effect before kill() returns.
                engine.StepSeconds(0.02);
            }
        },
    };
}

Subject SharedSubject(engine::Engine& /*engine*/) {
    // The outer pointer is shared by the lambdas, the inner one is the single strong reference to
    // the receiver. Had each lambda copied the inner pointer, resetting one copy would not end the
    // receiver.
    auto owner = std::make_shared<std::shared_ptr<PlainListener>>(std::make_shared<PlainListener>());
    // Weak, so that counting does not keep the receiver alive past kill().
    const std::weak_ptr<PlainListener> receiver = *owner;
    auto counted = std::make_shared<int>(0);
    return {
        [owner] { return Handler::Bind(*owner, &PlainListener::OnTopic); },
        [receiver, counted] {
            if (const auto alive = receiver.lock()) *counted = alive->calls;
            return *counted;
        },
        [owner] { owner->reset(); },
    };
}

// Function handlers equal nothing but copies of themselves, so one handler is made once and
// handler() returns copies of it. Building a new one each time would break the duplicate and
// removal checks.
Subject FunctionSubject(engine::Engine& /*engine*/) {
    auto calls = std::make_shared<int>(0);
    const Handler stored = Handler::FromFunction([calls](const std::any&) { ++*calls; });
    return {[stored] { return stored; }, [calls] { return *calls; }, {}};
}

Subject GuardedFunctionSubject(engine::Engine& engine) {
    auto* guard = &engine.CreateGameObject("Owner").AddComponent<Listener>();
    // The count belongs to the function, not to the guard, so a call made after the guard's death
    // would still show up as an extra one.
    auto calls = std::make_shared<int>(0);
    const Handler stored = Handler::FromFunction(*guard, [calls](const std::any&) { ++*calls; });
    return {
        [stored] { return stored; },
        [calls] { return *calls; },
        [&engine, guard] {
            // Destroys just the guarding component; the object that holds it stays.
            engine.Destroy(*guard);
            engine.StepSeconds(0.02);
        },
    };
}

// Kinds whose receiver can end; a plain function handler has none.
const SubjectKind kMortalSubjectKinds[] = {
    {"ComponentMember", [](engine::Engine& e) { return ComponentSubject(e, false); }},
    {"ComponentMemberOfAnUnloadedScene", [](engine::Engine& e) { return ComponentSubject(e, true); }},
    {"SharedObjectMember", SharedSubject},
    {"GuardedFunction", GuardedFunctionSubject},
};
// Leaves out the unloaded-scene kind at index 1: it differs from index 0 in kill() alone, which
// the tests on this list do not use. The entries are picked by position, so reordering the table
// above changes what is tested here.
const SubjectKind kSubjectKinds[] = {
    kMortalSubjectKinds[0], kMortalSubjectKinds[2], kMortalSubjectKinds[3], {"Function", FunctionSubject},
};

class ObserverHandlerKindTest : public testing::TestWithParam<SubjectKind> {
protected:
    Observer bus;  // declared first: like the real bus, it outlives the scenes
    engine::Engine engine;
};

// handler() is called three times and may build a new handler each time, so adding twice and
// removing once work here through equality and not through identity.
TEST_P(ObserverHandlerKindTest, RegisteringTwiceCallsOnceAndOneRemovalLeavesNone) {
    const Subject subject = GetParam().make(engine);
    bus.AddObserver("Gold", subject.handler());
    bus.AddObserver("Gold", subject.handler());
    EXPECT_EQ(bus.CountObservers("Gold"), 1u);

    bus.Notify("Gold");
    EXPECT_EQ(subject.calls(), 1);

    // If the second registration had been stored as well, one would survive this removal and the
    // next publish would raise the count to 2.
    bus.RemoveObserver("Gold", subject.handler());
    bus.Notify("Gold");
    EXPECT_EQ(subject.calls(), 1);
    EXPECT_EQ(bus.CountObservers("Gold"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObserverHandlerKindTest, testing::ValuesIn(kSubjectKinds),
                         [](const testing::TestParamInfo<SubjectKind>& kind) { return kind.param.name; });

// Adds nothing to its base; a class of its own lets these tests be instantiated with the mortal
// kinds alone.
class ObserverMortalReceiverTest : public ObserverHandlerKindTest {};

TEST_P(ObserverMortalReceiverTest, AReceiverThatEndedWithoutRemovingItsHandlerIsSkippedAndDropped) {
    const Subject subject = GetParam().make(engine);
    PlainListener survivor;
    // Added after the subject, so it also shows that dropping a dead handler does not make the
    // delivery miss the next one.
    const Handler survivorHandler = Handler::FromFunction([&survivor](const std::any& p) { survivor.OnTopic(p); });
    bus.AddObserver("Gold", subject.handler());
    bus.AddObserver("Gold", survivorHandler);
    bus.Notify("Gold");
    ASSERT_EQ(subject.calls(), 1);

    // Nothing tells the bus about the death, which is why the count is still 2 on the next line.
    // The dead handler goes during the following Notify.
    subject.kill();
    EXPECT_EQ(bus.CountObservers("Gold"), 2u) << "still registered until the next delivery";
    bus.Notify("Gold");

    EXPECT_EQ(subject.calls(), 1);
    EXPECT_EQ(survivor.calls, 2);
    EXPECT_EQ(bus.CountObservers("Gold"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObserverMortalReceiverTest, testing::ValuesIn(kMortalSubjectKinds),
                         [](const testing::TestParamInfo<SubjectKind>& kind) { return kind.param.name; });

class ObserverTest : public testing::Test {
protected:
    Observer bus;  // declared first: like the real bus, it outlives the scenes
    engine::Engine engine;
};

// Varies one thing at a time: first the receiver with the same operation, then the operation with
// the same receiver.
TEST_F(ObserverTest, HandlersAreTheSameOnlyForTheSameReceiverAndOperation) {
    auto& a = engine.CreateGameObject("A").AddComponent<Listener>();
    auto& b = engine.CreateGameObject("B").AddComponent<Listener>();
    const auto shared = std::make_shared<PlainListener>();
    // The same lambda is wrapped twice below. Two std::function objects cannot be compared for
    // equal content, so the handlers come out different.
    const auto sameAction = [](const std::any&) {};

    EXPECT_EQ(Handler::Bind(a, &Listener::OnTopic), Handler::Bind(a, &Listener::OnTopic));
    EXPECT_EQ(Handler::Bind(shared, &PlainListener::OnTopic), Handler::Bind(shared, &PlainListener::OnTopic));
    // Bound through the component base or the class itself, it is the same receiver.
    EXPECT_EQ(Handler::Bind(a, &Listener::OnTopic), Handler::Bind(static_cast<Listener&>(a), &Listener::OnTopic));
    EXPECT_NE(Handler::Bind(a, &Listener::OnTopic), Handler::Bind(b, &Listener::OnTopic));
    EXPECT_NE(Handler::Bind(a, &Listener::OnTopic), Handler::Bind(a, &Listener::OnOtherTopic));
    EXPECT_NE(Handler::Bind(shared, &PlainListener::OnTopic),
              Handler::Bind(std::make_shared<PlainListener>(), &PlainListener::OnTopic));
    EXPECT_NE(Handler::FromFunction(sameAction), Handler::FromFunction(sameAction))
        << "a function handler is only equal to the one that was stored";
}

TEST_F(ObserverTest, AHandlerThatRemovesItselfAndAddsAnotherDuringDeliveryBreaksNothing) {
    int before = 0;
    int after = 0;
    int replacementCalls = 0;
    int selfRemovingCalls = 0;
    const Handler replacement = Handler::FromFunction([&](const std::any&) { ++replacementCalls; });
    // Declared empty and assigned afterwards because the lambda refers to the handler it is stored
    // in. It is captured by reference, so the finished handler is seen when the lambda runs.
    Handler selfRemoving;
    selfRemoving = Handler::FromFunction([&](const std::any&) {
        ++selfRemovingCalls;
        bus.RemoveObserver("Gold", selfRemoving);
        bus.AddObserver("Gold", replacement);
    });
    bus.AddObserver("Gold", Handler::FromFunction([&](const std::any&) { ++before; }));
    bus.AddObserver("Gold", selfRemoving);
    bus.AddObserver("Gold", Handler::FromFunction([&](const std::any&) { ++after; }));

    // The delivery covers the three handlers present when it began. The one after the
    // self-removing handler must still be reached although the list shrinks and grows in between.
    bus.Notify("Gold");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_EQ(replacementCalls, 0) << "added during the delivery, so not part of it";

    // The topic now holds before, after and the replacement, so each of these gains one call and
    // the removed handler none.
    bus.Notify("Gold");
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_EQ(replacementCalls, 1);
}

// A bot in a state that listens for thefts: it reacts by leaving the state, which unsubscribes.
class StealListeningBot : public engine::Component {
public:
    // The owner comes from AddComponent; the bus is the extra argument passed to it by the test.
    StealListeningBot(engine::GameObject& owner, Observer* bus) : engine::Component(owner), bus_(bus) {}
    void EnterState() { bus_->AddObserver(ObserverKey::Steal, Handler::Bind(*this, &StealListeningBot::OnSteal)); }
    // Unsubscribes by building an equal handler anew, so the bot need not keep the one it added.
    // The removal happens whether or not the payload could be read.
    void OnSteal(const std::any& payload) {
        if (const auto notice = StealNotice::FromPayload(payload)) seenThief = notice->thiefTransform();
        bus_->RemoveObserver(ObserverKey::Steal, Handler::Bind(*this, &StealListeningBot::OnSteal));
    }
    engine::Transform* seenThief = nullptr;

private:
    Observer* bus_;
};

// Three bots are enough to expose a delivery that walks the live list: when the first removes
// itself, the second moves into its place and would be passed over.
TEST_F(ObserverTest, StealReachesEveryBotInAListeningStateAlthoughEachUnsubscribesWhileReacting) {
    std::vector<StealListeningBot*> bots;
    for (int i = 0; i < 3; ++i) {
        bots.push_back(&engine.CreateGameObject("Bot").AddComponent<StealListeningBot>(&bus));
        bots.back()->EnterState();
    }
    engine::GameObject& thief = engine.CreateGameObject("Player");
    engine::GameObject& figure = engine.CreateGameObject("Figure");
    auto& figureComponent = figure.AddComponent<Listener>();

    // The figure handle is made as a handle to the component base, since that is the type the
    // notice holds; a subscriber asks for the concrete class later.
    bus.Notify(ObserverKey::Steal, StealNotice{engine::MakeHandle<engine::Component>(figureComponent), thief.handle()});

    for (const StealListeningBot* bot : bots) EXPECT_EQ(bot->seenThief, &thief.transform());
    EXPECT_EQ(bus.CountObservers(ObserverKey::Steal), 0u);
}

// Subscribes while it lives and removes its handler when destroyed, as scene subscribers must.
class TidySubscriber : public engine::Component {
public:
    // The counter lives outside the component, so the test can read it after the component is
    // destroyed.
    TidySubscriber(engine::GameObject& owner, Observer* bus, int* calls)
        : engine::Component(owner), bus_(bus), calls_(calls) {}
    void Awake() override { bus_->AddObserver("Gold", Handler::Bind(*this, &TidySubscriber::OnGold)); }
    // Binds the same receiver and operation as Awake did, which makes an equal handler and so
    // removes the one added there.
    void OnDestroy() override { bus_->RemoveObserver("Gold", Handler::Bind(*this, &TidySubscriber::OnGold)); }
    void OnGold(const std::any& /*payload*/) { ++*calls_; }

private:
    Observer* bus_;
    int* calls_;
};

// Two publishes with a scene reload between them: the first scene's subscriber may get just the
// first one, and the service and the plain object get both.
TEST_F(ObserverTest, ASceneSubscriberIsNotCalledAfterTheReloadWhileOtherRegistrationsStay) {
    // Each counter is allocated on its own because subscribers keep its address; plain ints in the
    // vector would move when it grows on the second load.
    std::vector<std::unique_ptr<int>> sceneCalls;
    // Runs at each load of the scene, so every load gets its own counter and its own subscriber.
    engine.RegisterScene("Game", [&](engine::Engine& e) {
        sceneCalls.push_back(std::make_unique<int>(0));
        e.CreateGameObject("HUD").AddComponent<TidySubscriber>(&bus, sceneCalls.back().get());
    });
    int persistentCalls = 0;
    engine.LoadSceneNow("Game");
    engine::GameObject& service = engine.CreateGameObject("Service");
    service.AddComponent<TidySubscriber>(&bus, &persistentCalls);
    // Without this the service would be destroyed together with the scene it was created in.
    engine.DontDestroyOnLoad(service);
    const auto plain = std::make_shared<PlainListener>();
    bus.AddObserver("Gold", Handler::Bind(plain, &PlainListener::OnTopic));

    bus.Notify("Gold");
    engine.LoadScene("Game");
    // The load requested above is carried out during a frame, unlike LoadSceneNow, so one step is
    // needed before the second publish.
    engine.StepSeconds(0.02);
    bus.Notify("Gold");

    ASSERT_EQ(sceneCalls.size(), 2u);
    EXPECT_EQ(*sceneCalls[0], 1) << "the first scene's subscriber is gone";
    EXPECT_EQ(*sceneCalls[1], 1);
    EXPECT_EQ(persistentCalls, 2);
    EXPECT_EQ(plain->calls, 2);
    // Left are the second scene's subscriber, the service and the plain listener. A fourth would
    // mean that the first scene's handler had stayed.
    EXPECT_EQ(bus.CountObservers("Gold"), 3u);
}

// A handler cannot tell a publish without payload from one with an empty std::any, so it has to
// test for a value before it reads one.
TEST_F(ObserverTest, NotifyWithoutPayloadAndWithAnEmptyPayloadAreTheSameForHandlers) {
    std::vector<bool> hadValue;
    bus.AddObserver("HideUI", Handler::FromFunction([&](const std::any& p) { hadValue.push_back(p.has_value()); }));

    bus.Notify("HideUI");
    bus.Notify("HideUI", std::any());
    bus.Notify("HideUI", std::any(5));

    EXPECT_EQ(hadValue, (std::vector<bool>{false, false, true}));
}

// The variants differ in case or in a single space, and one is empty. None may reach the handler,
// so a misspelt topic goes nowhere without any report.
TEST_F(ObserverTest, TopicsAreExactAndCaseSensitive) {
    int calls = 0;
    bus.AddObserver(ObserverKey::GoldKey, Handler::FromFunction([&](const std::any&) { ++calls; }));
    for (const char* other : {"gold", "GOLD", "Gold ", " Gold", ""}) {
        bus.Notify(other);
        EXPECT_EQ(calls, 0) << "'" << other << "' is another topic";
    }
    bus.Notify("Gold");
    EXPECT_EQ(calls, 1);
}

// One handler throws a standard exception and one an int, because these take different paths: the
// first is logged with its own text, the second as unknown.
TEST_F(ObserverTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    engine::CapturingLogSink log;
    int calls = 0;
    bus.AddObserver("Gold", Handler::FromFunction([](const std::any&) { throw std::runtime_error("boom"); }));
    bus.AddObserver("Gold", Handler::FromFunction([](const std::any&) { throw 7; }));
    bus.AddObserver("Gold", Handler::FromFunction([&](const std::any&) { ++calls; }));

    EXPECT_NO_THROW(bus.Notify("Gold"));
    EXPECT_NO_THROW(bus.Notify("Gold"));

    EXPECT_EQ(calls, 2);
    const std::vector<std::string> errors = log.TextsAt(engine::LogLevel::Error);
    // Two failures in each of two publishes. The count also shows that a handler which threw stays
    // registered and is called again.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "<color=red><b><size=14>GameLog:</size></b></color> Observer: a handler of 'Gold' failed: boom");
    EXPECT_EQ(errors[1],
              "<color=red><b><size=14>GameLog:</size></b></color> Observer: a handler of 'Gold' failed with an "
              "unknown exception");
}

// Delivery is synchronous and nested: the inner publish runs to its end inside the first outer
// handler, before the second outer handler gets its turn.
TEST_F(ObserverTest, APublishInsideAHandlerIsDeliveredWholeBeforeTheOuterDeliveryGoesOn) {
    std::vector<std::string> order;
    bus.AddObserver("Outer", Handler::FromFunction([&](const std::any&) {
        order.push_back("outer 1");
        bus.Notify("Inner");
    }));
    bus.AddObserver("Outer", Handler::FromFunction([&](const std::any&) { order.push_back("outer 2"); }));
    bus.AddObserver("Inner", Handler::FromFunction([&](const std::any&) { order.push_back("inner 1"); }));
    bus.AddObserver("Inner", Handler::FromFunction([&](const std::any&) { order.push_back("inner 2"); }));

    bus.Notify("Outer");

    EXPECT_EQ(order, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

TEST_F(ObserverTest, UnknownTopicsAndUnregisteredHandlersAreQuietButAnEmptyHandlerIsRefused) {
    engine::CapturingLogSink log;
    const Handler never = Handler::FromFunction([](const std::any&) {});
    bus.RemoveObserver("Nobody", never);
    bus.Notify("Nobody");
    bus.Notify("Nobody", std::any(1));
    // Checked before the empty handler is added, since that step is the one expected to log.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(bus.CountObservers("Nobody"), 0u);

    // A default-constructed handler has nothing to call. It is refused with an error when added
    // and so never reaches a delivery.
    bus.AddObserver("Gold", Handler());
    EXPECT_EQ(bus.CountObservers("Gold"), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be added to 'Gold'"));
}

// No handler is registered here, so a publish is recorded even when nobody listens. The payload
// field tells whether there was a payload, not what it held.
TEST_F(ObserverTest, EveryPublishIsRecordedOnTheTimeline) {
    std::vector<engine::TimelineEvent> events;
    engine.timeline().SetSink([&](const engine::TimelineEvent& e) { events.push_back(e); });

    bus.Notify("Gold");
    bus.Notify("PlayerInit", std::any(1));

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "bus");
    EXPECT_EQ(events[0].fields, (nlohmann::json{{"topic", "Gold"}, {"payload", false}}));
    EXPECT_EQ(events[1].fields, (nlohmann::json{{"topic", "PlayerInit"}, {"payload", true}}));
}

TEST(ObserverInstanceTest, TheBusIsOneObjectForTheWholeRun) {
    Observer& first = Observer::Instance();
    { engine::Engine engine; }
    EXPECT_EQ(&Observer::Instance(), &first);
}

// Topics are matched by their exact text, so changing a constant would cut off anyone who uses the
// literal. The unusual spelling of the last three is part of the key.
TEST(ObserverKeyTest, TopicNamesAreTheGamesOwnTexts) {
    const std::pair<std::string_view, std::string_view> keys[] = {
        {ObserverKey::GoldKey, "Gold"},         {ObserverKey::LockOffer, "LockOffer"},
        {ObserverKey::FirstBuy, "FirstBuy"},    {ObserverKey::Reconnect, "Reconnect"},
        {ObserverKey::HideUI, "HideUI"},        {ObserverKey::Steal, "Steal"},
        {ObserverKey::ChangceSkin, "ChangceSkin"}, {ObserverKey::ChangcePet, "ChangcePet"},
        {ObserverKey::ChangceWing, "ChangceWing"},
    };
    for (const auto& [constant, text] : keys) EXPECT_EQ(constant, text);
}

TEST(StealNoticeTest, OnlyAWellFormedNoticeWithBothItemsAliveIsRead) {
    engine::Engine engine;
    engine::GameObject& thief = engine.CreateGameObject("Bot");
    auto& figure = engine.CreateGameObject("Figure").AddComponent<Listener>();
    engine::GameObject& doomed = engine.CreateGameObject("Doomed");
    auto& doomedFigure = doomed.AddComponent<Listener>();
    const engine::Handle<engine::Component> figureHandle = engine::MakeHandle<engine::Component>(figure);
    // The handles are taken while both objects live. The thief stays alive, so the dead figure is
    // the sole reason for this notice to be refused.
    const StealNotice destroyedFigure{engine::MakeHandle<engine::Component>(doomedFigure), thief.handle()};
    engine.Destroy(doomed);
    // Completes the destruction, so the figure's handle is already dead when the cases below are
    // read.
    engine.StepSeconds(0.02);

    struct Case {
        const char* name;
        std::any payload;
        bool readable;
    };
    // Each unreadable case has one fault, so a check left out of FromPayload makes exactly the
    // cases for that fault fail.
    const Case cases[] = {
        {"notice", StealNotice{figureHandle, thief.handle()}, true},
        {"empty payload", std::any(), false},
        {"another type", std::any(std::string("Steal")), false},
        {"no figure", StealNotice{{}, thief.handle()}, false},
        {"no thief", StealNotice{figureHandle, {}}, false},
        {"destroyed figure", destroyedFigure, false},
    };
    for (const Case& c : cases) {
        const std::optional<StealNotice> notice = StealNotice::FromPayload(c.payload);
        EXPECT_EQ(notice.has_value(), c.readable) << c.name;
        // The checks below look inside the notice, which exists for readable payloads alone.
        if (!notice) continue;
        EXPECT_EQ(notice->FigureAs<Listener>(), &figure);
        // The figure is alive but is a Listener, so the dynamic cast yields null. A subscriber
        // must check for this even after the notice was read.
        EXPECT_EQ(notice->FigureAs<StealListeningBot>(), nullptr) << "a figure of another class";
        EXPECT_EQ(notice->thiefTransform(), &thief.transform());
    }
}

}  // namespace
