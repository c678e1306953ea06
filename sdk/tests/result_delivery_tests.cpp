/*
 * Checks when callbacks given to ResultDelivery::After run: once their latency has passed, in call
 * order for equal latencies, and not at all after the delivery is destroyed. The engine's clock
 * moves as the tests step frames, so arrival times can be held to exact bounds.
 */
#include <memory>
#include <optional>
#include <ostream>

#include "sdk/common/result_delivery.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using ResultDeliveryTest = SdkTest;

// The pairs try a latency of zero, one below a frame, one on a frame boundary (100 and 10) and
// some between frames (100 and 16).
struct LatencyCase {
    std::int64_t latencyMillis;
    std::int64_t frameMillis;
};
void PrintTo(const LatencyCase& c, std::ostream* out) { *out << c.latencyMillis << " ms latency, " << c.frameMillis << " ms frames"; }

class ResultDeliveryLatency : public ResultDeliveryTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(ResultDeliveryLatency, ArrivesAtTheFirstFrameAfterItsLatencyAndNeverInsideTheCall) {
    const auto [latencyMillis, frameMillis] = GetParam();
    ResultDelivery delivery(engine);
    RunMillis(35, frameMillis);  // not at time zero
    const std::int64_t calledAt = nowMillis();
    std::optional<std::int64_t> arrivedAt;
    delivery.After(latencyMillis * 1000, [&] { arrivedAt = nowMillis(); });
    EXPECT_FALSE(arrivedAt) << "ran inside the call";
    // Three spare frames let a late result still arrive, so it fails the upper bound with its
    // value.
    RunMillis(latencyMillis + 3 * frameMillis, frameMillis);
    ASSERT_TRUE(arrivedAt);
    EXPECT_GE(*arrivedAt - calledAt, latencyMillis);
    // With 16 ms frames the call comes at 48 ms. A latency of 100 is due at 148 and met by the
    // frame at 160, which is 112 ms later and within 116.
    EXPECT_LE(*arrivedAt - calledAt, latencyMillis + frameMillis);
}

INSTANTIATE_TEST_SUITE_P(Latencies, ResultDeliveryLatency,
                         ::testing::Values(LatencyCase{0, 16}, LatencyCase{1, 16}, LatencyCase{100, 10},
                                           LatencyCase{100, 16}, LatencyCase{250, 100}, LatencyCase{1500, 33}));

// A component that asks for a result during Update, when the main-loop queue last drained a frame
// earlier: the latency still counts from the call.
class AsksDuringUpdate : public engine::Component {
public:
    AsksDuringUpdate(engine::GameObject& owner, ResultDelivery& delivery, std::int64_t latencyMicros)
        : Component(owner), delivery_(&delivery), latencyMicros_(latencyMicros) {}
    void Update() override {
        // calledAt doubles as the flag that the request was made, so later frames do not ask
        // again.
        if (calledAt) return;
        calledAt = delivery_->nowMicros();
        delivery_->After(latencyMicros_, [this] { arrivedAt = delivery_->nowMicros(); });
    }
    std::optional<std::int64_t> calledAt;
    std::optional<std::int64_t> arrivedAt;

private:
    ResultDelivery* delivery_;
    std::int64_t latencyMicros_;
};

TEST_F(ResultDeliveryTest, LatencyCountsFromACallMadeDuringUpdate) {
    ResultDelivery delivery(engine);
    engine.StepSeconds(0.05);
    auto& asker = engine.CreateGameObject("asker").AddComponent<AsksDuringUpdate>(delivery, 30'000);
    RunMillis(200, 50);
    ASSERT_TRUE(asker.calledAt && asker.arrivedAt);
    // Counted from a drain 50 ms before the call, the 30 ms would already be over and the
    // difference would fall short.
    EXPECT_GE(*asker.arrivedAt - *asker.calledAt, 30'000);
}

TEST_F(ResultDeliveryTest, ResultsQueuedForADestroyedOwnerAreDropped) {
    bool arrived = false;
    {
        ResultDelivery delivery(engine);
        delivery.After(10'000, [&] { arrived = true; });
    }
    RunMillis(100);
    EXPECT_FALSE(arrived);
}

TEST_F(ResultDeliveryTest, EqualLatenciesArriveInCallOrder) {
    ResultDelivery delivery(engine);
    std::vector<int> order;
    // `i` is captured by value so that each callback keeps its own number.
    for (int i = 0; i < 4; ++i) delivery.After(20'000, [&order, i] { order.push_back(i); });
    RunMillis(50);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace sdk::testing
