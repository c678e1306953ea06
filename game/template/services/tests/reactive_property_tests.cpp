#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/case_printer.h"
#include "game/services/analytics/tests/services_test_support.h"
#include "game/template/services/reactive_property.h"

namespace {

using ::engine::testing::PrintTo;

using MainGame::Reactive::ReactiveProperty;
using Heard = std::vector<int>;

TEST(ReactiveProperty, ASubscriberHearsTheCurrentValueAtOnceThenEveryChange) {
    ReactiveProperty<int> number{5};
    Heard heard;
    auto token = number.Subscribe([&heard](int v) { heard.push_back(v); });
    number.SetValue(6);
    number.SetValue(6);  // no change, nothing to tell
    number.SetValue(4);
    EXPECT_EQ(heard, (Heard{5, 6, 4}));
    token.Reset();
    number.SetValue(9);
    EXPECT_EQ(heard, (Heard{5, 6, 4}));
    EXPECT_EQ(number.subscriberCount(), 0U);
}

TEST(ReactiveProperty, ASubscriptionMayOutliveItsPropertyAndEndDuringADelivery) {
    Heard heard;
    ReactiveProperty<int>::Subscription late;
    {
        ReactiveProperty<int> number{1};
        ReactiveProperty<int>::Subscription first;
        first = number.Subscribe([&](int v) {
            heard.push_back(v);
            if (v == 2) late.Reset();  // the second subscriber leaves while the first is told
        });
        late = number.Subscribe([&heard](int v) { heard.push_back(100 + v); });
        number.SetValue(2);
    }
    late.Reset();  // the property is gone: nothing to do
    EXPECT_EQ(heard, (Heard{1, 101, 2}));
}

// A subscriber that puts the value back when it reaches a limit, as the lobby number does at 10,
// and a display that must end on the value the holder has, whichever of the two subscribed first.
struct ResetCase {
    const char* name;
    bool displayFirst;
    int set;
    std::optional<int> displayedLast;
};

class ValueSetDuringDelivery : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ValueSetDuringDelivery, LeavesTheNewestValueOnScreen) {
    const ResetCase& c = GetParam();
    ReactiveProperty<int> number{5};
    Heard display;
    int limits = 0;
    ReactiveProperty<int>::Subscription displayToken;
    auto subscribeDisplay = [&] { displayToken = number.Subscribe([&display](int v) { display.push_back(v); }); };
    if (c.displayFirst) subscribeDisplay();
    auto resetToken = number.Subscribe([&](int v) {
        if (v < 10) return;
        ++limits;
        number.SetValue(5);
    });
    if (!c.displayFirst) subscribeDisplay();
    number.SetValue(c.set);

    EXPECT_EQ(number.Value(), 5);
    ASSERT_FALSE(display.empty());
    EXPECT_EQ(display.back(), *c.displayedLast);
    EXPECT_EQ(limits, c.set >= 10 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Reactive, ValueSetDuringDelivery,
                         ::testing::Values(ResetCase{"DisplaySubscribedFirst", true, 10, 5},
                                           ResetCase{"DisplaySubscribedAfter", false, 10, 5},
                                           ResetCase{"FarPastTheLimit", false, 42, 5}),
                         services_test::CaseName());

TEST(ReactiveProperty, AStaleValueReachesNoSubscriberAfterTheNewerOne) {
    ReactiveProperty<int> number{5};
    auto reset = number.Subscribe([&number](int v) {
        if (v >= 10) number.SetValue(5);
    });
    Heard display;
    auto token = number.Subscribe([&display](int v) { display.push_back(v); });
    number.SetValue(10);
    // The display never hears the 10 that was already replaced when its turn came.
    EXPECT_EQ(std::count(display.begin(), display.end(), 10), 0) << ::testing::PrintToString(display);
    EXPECT_EQ(display.back(), 5);
}

}  // namespace
