/*
 * Checks how services, scene managers and plain singletons settle on one instance, and what
 * becomes of a second one. Test services append a letter to a shared record when they set up, so
 * its order and length show who ran and when. A loader in a boot scene creates them from templates
 * by name. Extra instances are followed through handles, which turn empty once their object is
 * destroyed; that happens at the end of a frame, so tests step the engine before looking for the
 * result. The published instances are static and outlast an engine, which is why several tests run
 * two engines or load a scene twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/core/base_manager.h"
#include "game/core/plain_singleton.h"
#include "game/core/singleton.h"
#include "game/core/singleton_loader.h"

namespace {

using ::engine::testing::PrintTo;
using MainGame::Controllers::BaseManager;
using MainGame::Services::Utils::Singleton;
using MainGame::Services::Utils::SingletonLoader;

using Record = std::vector<std::string>;

// A service that writes its name into the record when it sets up.
template <char Name>
class RecordingService : public Singleton<RecordingService<Name>> {
public:
    // Each Name gives a separate type with its own InstancePrivate, so A, B and C do not compete
    // for one slot. The record belongs to the test and has to outlive the service.
    RecordingService(engine::GameObject& owner, Record* record)
        : Singleton<RecordingService<Name>>(owner), record_(record) {}
    // Runs for the instance that is kept, not for a copy, so the number of letters in the record
    // equals the number of real setups.
    void Initial() override { record_->push_back(std::string(1, Name)); }

private:
    Record* record_;
};
using ServiceA = RecordingService<'A'>;
using ServiceB = RecordingService<'B'>;
using ServiceC = RecordingService<'C'>;

// Another component on a service's object: gone when the whole object is.
class Companion : public engine::Component {
public:
    using engine::Component::Component;
};

// Added after the loader on the same object: its Awake runs once the loader's has ended.
class AwakeProbe : public engine::Component {
public:
    AwakeProbe(engine::GameObject& owner, Record* record) : engine::Component(owner), record_(record) {}
    void Awake() override { record_->push_back("loader done"); }

private:
    Record* record_;
};

// The template keeps a reference to record, so the record must live as long as the engine may
// instantiate it. Companion is added after the service, so a copy's object has one too until the
// frame ends.
template <class Service>
void RegisterService(engine::Engine& engine, const std::string& name, Record& record) {
    engine.RegisterTemplate(name, [&record](engine::GameObject& root) {
        root.AddComponent<Service>(&record);
        root.AddComponent<Companion>();
    });
}

void RegisterBootScene(engine::Engine& engine, std::vector<std::string> core, std::vector<std::string> game,
                       Record& record) {
    // The lists are captured by value because the scene can be built again long after this
    // function has returned; only record is shared with the test.
    engine.RegisterScene("Boot", [core, game, &record](engine::Engine& e) {
        engine::GameObject& loader = e.CreateGameObject("Loader");
        loader.AddComponent<SingletonLoader>(core, game);
        loader.AddComponent<AwakeProbe>(&record);
    });
}

// Returns a handle rather than a pointer so the caller can still ask about the copy after its
// destruction. The handle is empty if first is the only instance.
engine::Handle<ServiceA> OtherInstanceThan(const engine::Engine& engine, const ServiceA* first) {
    for (ServiceA* service : engine.FindObjectsOfType<ServiceA>(true))
        if (service != first) return engine::MakeHandle(*service);
    return {};
}

// Describes two ways to get a second ServiceA: loading the boot scene again, which brings a new
// loader, or naming the service twice in one list.
struct DuplicateCase {
    const char* name;
    std::vector<std::string> coreList;
    bool loadBootSceneAgain;
};

class SingletonDuplicateTest : public testing::TestWithParam<DuplicateCase> {};

// Follows both instances across a frame: before the step they coexist and only the first has set
// up, after it the copy and its companion are gone.
TEST_P(SingletonDuplicateTest, FirstInstanceKeepsServingAndTheCopyNeverSetsUpAndIsGoneNextFrame) {
    engine::Engine engine;
    Record record;
    RegisterService<ServiceA>(engine, "ServiceA", record);
    RegisterBootScene(engine, GetParam().coreList, {}, record);

    engine.LoadSceneNow("Boot");
    // When the service is listed twice both instances already exist here, so this relies on the
    // search returning the older one first; the comparison with InstancePrivate below confirms it.
    ServiceA* const first = engine.FindObjectsOfType<ServiceA>(true).front();
    if (GetParam().loadBootSceneAgain) engine.LoadSceneNow("Boot");

    ASSERT_EQ(ServiceA::InstancePrivate.get(), first);
    // Being in the persistent scene is what lets the first instance survive the second load of
    // Boot.
    EXPECT_TRUE(first->gameObject().scene().persistent());
    const engine::Handle<ServiceA> copy = OtherInstanceThan(engine, first);
    // The copy must still be there before the step; otherwise the later check for an empty handle
    // would prove nothing.
    ASSERT_TRUE(copy);
    const engine::Handle<Companion> copyCompanion = engine::MakeHandle(copy->gameObject().GetComponent<Companion>());
    EXPECT_EQ(std::count(record.begin(), record.end(), "A"), 1);

    engine.StepSeconds(0.02);
    EXPECT_FALSE(copy) << "the copy is destroyed by the end of the frame";
    EXPECT_FALSE(copyCompanion) << "with its whole object";
    EXPECT_EQ(engine.FindObjectsOfType<ServiceA>(true), std::vector<ServiceA*>{first});
    EXPECT_EQ(ServiceA::InstancePrivate.get(), first);
    // Counted again after the frame, so a setup that ran late on the copy would show as 2.
    EXPECT_EQ(std::count(record.begin(), record.end(), "A"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingletonDuplicateTest,
                         testing::Values(DuplicateCase{"FirstSceneLoadedTwice", {"ServiceA"}, true},
                                         DuplicateCase{"ServiceListedTwice", {"ServiceA", "ServiceA"}, false}),
                         [](const testing::TestParamInfo<DuplicateCase>& duplicate) { return duplicate.param.name; });

TEST(SingletonTest, AnInstanceTheEngineDestroyedCountsAsAbsent) {
    engine::Engine engine;
    Record record;
    RegisterService<ServiceA>(engine, "ServiceA", record);
    engine::GameObject* first = engine.Instantiate("ServiceA");
    ASSERT_NE(first, nullptr);
    engine.Destroy(*first);
    // Destroy takes effect at the end of the frame, so the handle is checked only after a step.
    engine.StepSeconds(0.02);
    ASSERT_FALSE(ServiceA::InstancePrivate);

    engine::GameObject* second = engine.Instantiate("ServiceA");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ServiceA::InstancePrivate.get(), second->GetComponent<ServiceA>());
    // Two letters mean the second instance went through setup itself instead of being treated as a
    // copy of the destroyed one.
    EXPECT_EQ(record, (Record{"A", "A"}));
}

TEST(SingletonTest, AnInstanceOfAFinishedEngineCountsAsAbsent) {
    // Declared ahead of both engines because the templates registered in each hold a reference to
    // it.
    Record record;
    {
        engine::Engine earlier;
        RegisterService<ServiceA>(earlier, "ServiceA", record);
        earlier.Instantiate("ServiceA");
        ASSERT_TRUE(ServiceA::InstancePrivate);
    }
    // InstancePrivate is static and still exists here, but the service it pointed to went with the
    // earlier engine.
    EXPECT_FALSE(ServiceA::InstancePrivate);
    engine::Engine engine;
    RegisterService<ServiceA>(engine, "ServiceA", record);
    engine.Instantiate("ServiceA");
    EXPECT_TRUE(ServiceA::InstancePrivate);
    EXPECT_EQ(record, (Record{"A", "A"}));
}

TEST(SingletonLoaderTest, CreatesCoreThenGameServicesInListOrderBeforeItsAwakeEnds) {
    engine::Engine engine;
    Record record;
    RegisterService<ServiceA>(engine, "A", record);
    RegisterService<ServiceB>(engine, "B", record);
    RegisterService<ServiceC>(engine, "C", record);
    // The lists hold template names, here the single letters registered above, not class names.
    RegisterBootScene(engine, {"A", "B"}, {"C"}, record);

    engine.LoadSceneNow("Boot");

    // The probe's entry comes last, so components added after the loader can count on all listed
    // services being set up.
    EXPECT_EQ(record, (Record{"A", "B", "C", "loader done"}));
    EXPECT_TRUE(ServiceA::InstancePrivate && ServiceB::InstancePrivate && ServiceC::InstancePrivate);
}

TEST(SingletonLoaderTest, EmptyListsCreateNothingAndAnUnknownTemplateIsReportedWhileTheRestLoad) {
    struct Case {
        std::vector<std::string> core;
        std::vector<std::string> game;
        Record expected;
        bool expectError;
    };
    const Case cases[] = {
        {{}, {}, {"loader done"}, false},
        {{"A", "Missing"}, {"B"}, {"A", "B", "loader done"}, true},
    };
    for (const Case& c : cases) {
        // A sink for each case, so the error from the case with the missing template cannot leak
        // into another.
        engine::CapturingLogSink log;
        engine::Engine engine;
        Record record;
        RegisterService<ServiceA>(engine, "A", record);
        RegisterService<ServiceB>(engine, "B", record);
        RegisterBootScene(engine, c.core, c.game, record);

        engine.LoadSceneNow("Boot");

        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Missing"), c.expectError);
        // One persistent object is expected per created service, and expected holds one extra
        // entry for the probe: three entries give 2 objects, and the empty lists give 1 - 1 = 0.
        EXPECT_EQ(engine.persistentScene().objects().size(), c.expected.size() - 1);
    }
}

// A scene manager that publishes the instance it is given, as a game's manager does.
class TestGameManager : public BaseManager<TestGameManager> {
public:
    // Records which manager ran Initial and which instance it was given; the two differ when a
    // copy runs it.
    struct Call {
        const TestGameManager* receiver;
        const TestGameManager* argument;
        bool operator==(const Call&) const = default;
    };
    static inline engine::Handle<TestGameManager> Global;

    TestGameManager(engine::GameObject& owner, std::vector<Call>* calls) : BaseManager(owner), calls_(calls) {}
    // Unlike a service's Initial, this also runs on a copy, with the first manager as argument.
    // Publishing the argument and not this keeps Global on the manager that stays.
    void Initial(TestGameManager& instanceObject) override {
        Global = engine::MakeHandle(instanceObject);
        calls_->push_back({this, &instanceObject});
    }

private:
    std::vector<Call>* calls_;
};

TEST(BaseManagerTest, SecondManagerInOneSceneRunsInitialWithTheFirstAndIsGoneNextFrame) {
    engine::Engine engine;
    std::vector<TestGameManager::Call> calls;
    engine.RegisterScene("Game", [&calls](engine::Engine& e) {
        e.CreateGameObject("GameManager").AddComponent<TestGameManager>(&calls);
        e.CreateGameObject("GameManager copy").AddComponent<TestGameManager>(&calls);
    });

    engine.LoadSceneNow("Game");
    const std::vector<TestGameManager*> managers = engine.FindObjectsOfType<TestGameManager>(true);
    ASSERT_EQ(managers.size(), 2u);
    TestGameManager* const first = managers[0];
    // Held as a handle because this object is destroyed in the step below, after which a raw
    // pointer would dangle.
    const engine::Handle<TestGameManager> copy = engine::MakeHandle(*managers[1]);

    // The copy's call names first as its argument, so its run of Initial publishes the surviving
    // manager again.
    EXPECT_EQ(calls, (std::vector<TestGameManager::Call>{{first, first}, {copy.get(), first}}));
    EXPECT_EQ(TestGameManager::Global.get(), first);
    EXPECT_EQ(TestGameManager::InstanceObject.get(), first);
    EXPECT_FALSE(first->gameObject().scene().persistent()) << "managers live with their scene";

    engine.StepSeconds(0.02);
    EXPECT_FALSE(copy);
    EXPECT_EQ(TestGameManager::InstanceObject.get(), first);
}

TEST(BaseManagerTest, AfterASceneReloadTheNewScenesManagerServes) {
    engine::Engine engine;
    std::vector<TestGameManager::Call> calls;
    engine.RegisterScene("Game", [&calls](engine::Engine& e) {
        e.CreateGameObject("GameManager").AddComponent<TestGameManager>(&calls);
    });
    engine.LoadSceneNow("Game");
    // A copy of the handle, not a reference: InstanceObject moves on to the new manager, while
    // this one keeps following the old.
    const engine::Handle<TestGameManager> first = TestGameManager::InstanceObject;
    ASSERT_TRUE(first);

    engine.LoadScene("Game");
    // LoadScene does not switch at once as LoadSceneNow does, so a step is needed before the new
    // manager is looked up.
    engine.StepSeconds(0.02);

    EXPECT_FALSE(first);
    TestGameManager* const second = TestGameManager::InstanceObject.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TestGameManager::Global.get(), second);
    // The new manager received itself as argument, so it was taken as the first of its scene and
    // not as a copy of the old one.
    EXPECT_EQ(calls.back(), (TestGameManager::Call{second, second}));
}

struct CountingPlainSingleton : PlainSingleton<CountingPlainSingleton> {
    int value = 0;
};

TEST(PlainSingletonTest, InstanceIsOneObjectAcrossReadsSceneLoadsAndEngines) {
    CountingPlainSingleton& first = CountingPlainSingleton::Instance();
    // Assigned rather than counted up from the initial 0, because the object keeps its value for
    // as long as the process runs.
    first.value = 41;
    EXPECT_EQ(&CountingPlainSingleton::Instance(), &first);
    {
        engine::Engine engine;
        engine.RegisterScene("Game", [](engine::Engine&) {});
        engine.LoadSceneNow("Game");
        engine.LoadSceneNow("Game");
        // Raises 41 to 42 while this engine is alive. Reading 42 after it has ended and another
        // has started shows that the state does not depend on an engine.
        ++CountingPlainSingleton::Instance().value;
    }
    engine::Engine later;
    EXPECT_EQ(&CountingPlainSingleton::Instance(), &first);
    EXPECT_EQ(CountingPlainSingleton::Instance().value, 42);
}

}  // namespace
