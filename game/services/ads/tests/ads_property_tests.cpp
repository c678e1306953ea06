// Randomised SDK orders and latencies over many seeds: whatever the SDK does, every rewarded
// request gets exactly one state, every interstitial continuation runs exactly once (except a
// return-to-application request that finds an interstitial on screen or the suppress flag set),
// and the application never stays paused once no advert is on screen. A failing seed is printed;
// SNORF_ADS_SEED=N replays one, SNORF_ADS_SEEDS=N runs that many.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/ads/tests/ads_test_world.h"

namespace ads_test {
namespace {

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::RewardedState;

// An unset or empty variable gives the fallback. Text that does not start with a number is read by
// strtoull as 0, which for the seed variable means no replay.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 10);
}

// The single source of chance for a run, so a seed fixes the world and the actions alike. Adding,
// removing or reordering a draw shifts all later ones and gives old seeds another meaning. The
// standard leaves the distributions' algorithms open, so a seed may also play differently with
// another standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : random_(seed) {}
    // Both ends are included: Millis(3) gives 0, 1, 2 or 3.
    std::int64_t Millis(std::int64_t most) { return std::uniform_int_distribution<std::int64_t>(0, most)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Gives 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

private:
    std::mt19937_64 random_;
};

WorldOptions RandomWorld(Dice& dice) {
    WorldOptions options;
    options.remote["ads_interval"] = std::to_string(dice.Millis(3));
    options.remote["list_interstitial_id"] = R"(["i1", "i2"])";
    options.remote["list_rewarded_id"] = R"(["r1", "r2"])";
    sdk::MediationScript& script = options.mediation;
    // Scripts count in microseconds and the dice in milliseconds, hence the factor of 1000 here
    // and below.
    script.initialise = sdk::ScriptedSequence(sdk::MediationInitStep{dice.Millis(300) * 1000, false});
    script.resumeOrder = dice.Chance(0.5) ? sdk::ResumeOrder::ResumeThenHidden : sdk::ResumeOrder::HiddenThenResume;
    sdk::MediationUnitScript any;
    std::vector<sdk::MediationLoadStep> loads;
    std::vector<sdk::FullScreenShowStep> shows;
    for (int i = 0; i < 12; ++i) {
        // About seven loads in ten fill. The NoFill code is given to the filling steps as well.
        loads.push_back({dice.Millis(1500) * 1000, dice.Chance(0.7), sdk::MediationErrorCode::NoFill, "", "AppLovin"});
        sdk::FullScreenShowStep show;
        show.latencyMicros = dice.Millis(400) * 1000;
        if (dice.Chance(0.15)) show.fail = "AdDisplayFailed";
        show.closeAfterMicros = dice.Millis(3000) * 1000;
        // Casts 0, 1 or 2, so RewardTiming must keep valid enumerators for these values.
        show.reward = static_cast<sdk::RewardTiming>(dice.Pick(3));
        // Drawn independently of the closing time, so the reward delay may be shorter or longer
        // than the time to close.
        show.rewardAfterMicros = dice.Millis(2500) * 1000;
        if (dice.Chance(0.3)) show.clickAfterMicros = dice.Millis(2000) * 1000;
        shows.push_back(show);
    }
    any.load = sdk::ScriptedSequence(std::move(loads));
    any.show = sdk::ScriptedSequence(std::move(shows));
    // One entry under "*" serves the units that have none of their own. It also leaves the map
    // non-empty, which makes the world take this script instead of QuickMediation.
    script.units["*"] = std::move(any);
    // PlayOneSeed initialises the adverts itself and does not wait, so requests can come in while
    // the SDK is still starting.
    options.startAds = false;
    return options;
}

// What one run asked for and what came back, keyed by request number. Rewarded and interstitial
// requests draw from the same counter, so a number belongs to one kind only.
struct Ledger {
    // Keeps every state received, not just the last, so that a second answer is noticed.
    std::map<int, std::vector<RewardedState>> rewarded;
    std::map<int, int> continued;
    std::map<int, int> expectedContinuations;
};

// What the seeds made happen, so that the properties are not held by runs where nothing showed.
struct Tally {
    std::map<RewardedState, int> states;
    std::size_t interstitialsShown = 0;
    std::size_t resumeEndedSilently = 0;
};

// Plays sixty random actions, stepping the engine for a random time after each, then lets
// everything finish and settles the ledger. Failures are recorded in the test and the outcomes are
// added to the tally.
void PlayOneSeed(std::uint64_t seed, Tally& tally) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with SNORF_ADS_SEED=" + std::to_string(seed) + ")");
    Dice dice(seed);
    World w(RandomWorld(dice));
    w.ads().InitAdService();
    w.ads().LoadInters();
    w.ads().LoadReward();
    Ledger ledger;
    int next = 0;
    InterstitialAdManager& inters = InterstitialAdManager::Instance();
    for (int step = 0; step < 60; ++step) {
        // Of eight equal faces, two ask for a rewarded advert, two for an interstitial and one for
        // a return-to-application advert; one sets the flags, one changes the network and one
        // loads again.
        switch (dice.Pick(8)) {
            case 0:
            case 1: {
                const int id = next++;
                // Creates the empty entry before asking. Without it a request that is never
                // answered would be absent from the ledger and escape the final check.
                ledger.rewarded[id];
                w.ads().ShowReward("FigureOffer", [&ledger, id](RewardedState s) { ledger.rewarded[id].push_back(s); });
                break;
            }
            case 2:
            case 3: {
                const int id = next++;
                ledger.expectedContinuations[id] = 1;
                w.ads().ShowInter("Lobby", [&ledger, id] { ++ledger.continued[id]; });
                break;
            }
            case 4: {
                const int id = next++;
                // Must be worked out before the call, which can itself change whether an
                // interstitial is showing.
                ledger.expectedContinuations[id] = inters.IsShowingAds() || inters.DontShowResumeAds ? 0 : 1;
                inters.ShowInterstitial("Resume", [&ledger, id] { ++ledger.continued[id]; }, true);
                break;
            }
            case 5:
                if (dice.Chance(0.3)) w.ads().DontShowResumeAds();
                if (dice.Chance(0.3)) AdService::isBannerClick = true;
                break;
            case 6:
                w.engine.SetInternetReachability(dice.Chance(0.8) ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                  : engine::NetworkReachability::NotReachable);
                break;
            default:
                w.ads().LoadInters();
                w.ads().LoadReward();
                break;
        }
        const std::int64_t wait = dice.Millis(2500);
        // Steps of 20 ms with the pause checked after each one, so a pause that outlives its
        // advert is caught even if it ends later. A wait of 50 gives three steps, 60 ms in all.
        for (std::int64_t t = 0; t < wait; t += 20) {
            w.engine.Step(20'000);
            if (!w.sdks.adStage.fullScreen()) {
                ASSERT_FALSE(w.engine.applicationPaused()) << "paused with nothing on screen";
            }
        }
    }
    // Puts the network back and leaves 15 seconds for pending work; the longest scripted show
    // takes 400 ms to open and 3 seconds to close.
    w.engine.SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    w.RunMillis(15'000);
    EXPECT_FALSE(w.sdks.adStage.fullScreen());
    EXPECT_FALSE(w.engine.applicationPaused());
    for (const auto& [id, states] : ledger.rewarded) {
        EXPECT_EQ(states.size(), 1U) << "rewarded request " << id;
        for (RewardedState state : states) ++tally.states[state];
    }
    tally.interstitialsShown += w.CountOf("inters_show");
    for (const auto& [id, expected] : ledger.expectedContinuations) tally.resumeEndedSilently += expected == 0 ? 1U : 0U;
    // Indexing continued creates a zero for a request that never continued, so it fails where 1 is
    // expected and passes where 0 is.
    for (const auto& [id, expected] : ledger.expectedContinuations)
        EXPECT_EQ(ledger.continued[id], expected) << "interstitial request " << id;
}

TEST(AdvertProperties, EveryRequestIsAnsweredOnceAndNothingStaysPaused) {
    engine::CapturingLogSink quiet;
    Tally tally;
    // Zero stands for no replay, which fits the loop below starting at seed 1. A single seed need
    // not produce every outcome, so a replay returns before the tally checks.
    if (const std::uint64_t only = EnvNumber("SNORF_ADS_SEED", 0); only != 0) {
        PlayOneSeed(only, tally);
        return;
    }
    const std::uint64_t seeds = EnvNumber("SNORF_ADS_SEEDS", 40);
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        PlayOneSeed(seed, tally);
        // An ASSERT inside PlayOneSeed only leaves that function, so the failure has to be asked
        // for here to stop at the first bad seed.
        if (::testing::Test::HasFailure()) {
            std::printf("advert properties failed at seed %llu\n", static_cast<unsigned long long>(seed));
            return;
        }
    }
    // Summed over all seeds; a very small SNORF_ADS_SEEDS may not reach every outcome and can fail
    // here although each run held.
    EXPECT_GT(tally.states[RewardedState::Completed], 0);
    EXPECT_GT(tally.states[RewardedState::Skip], 0);
    EXPECT_GT(tally.states[RewardedState::NotAvailable], 0);
    EXPECT_GT(tally.interstitialsShown, 0U);
    EXPECT_GT(tally.resumeEndedSilently, 0U);
    std::printf("%llu seeds: %d completed, %d skipped, %d not available; %zu interstitials shown\n",
                static_cast<unsigned long long>(seeds), tally.states[RewardedState::Completed],
                tally.states[RewardedState::Skip], tally.states[RewardedState::NotAvailable], tally.interstitialsShown);
}

}  // namespace
}  // namespace ads_test
