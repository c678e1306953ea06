#pragma once
// A value holder that tells its subscribers: each one is called with the current value when it
// subscribes and with every new value after that. A subscription ends when its token is reset or
// destroyed, so a screen that subscribes stops hearing as soon as it goes.
//
//   ReactiveProperty<int> number{5};
//   auto token = number.Subscribe([&text](int v) { text.SetText(std::to_string(v)); });
//   number.SetValue(6);
//
// A value set while a change is being delivered (a subscriber that resets the number it was
// told) is not delivered inside that delivery: the stale value goes to no further subscriber,
// and once the running delivery returns the newest value is delivered to every subscriber. So the
// last thing each subscriber hears is always the value the holder has.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace MainGame::Reactive {

template <class T>
class ReactiveProperty {
public:
    using Handler = std::function<void(const T&)>;

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
    };
    struct State {
        T value{};
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        std::uint64_t version = 0;
        bool delivering = false;
    };

public:
    // Ends its subscription when reset or destroyed; outliving the property is safe.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (const auto state = state_.lock()) {
                for (auto it = state->entries.begin(); it != state->entries.end(); ++it) {
                    if (it->id == id_) {
                        state->entries.erase(it);
                        break;
                    }
                }
            }
            state_.reset();
            id_ = 0;
        }
        bool active() const { return id_ != 0 && !state_.expired(); }

    private:
        friend class ReactiveProperty;
        Subscription(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    // A subscriber that keeps setting new values forever is a bug of ours; this many rounds of
    // one delivery stop it.
    static constexpr int kMaxRounds = 64;

    explicit ReactiveProperty(T initial = T{}) : state_(std::make_shared<State>()) { state_->value = std::move(initial); }

    const T& Value() const { return state_->value; }

    // Tells every subscriber when `value` differs from the current one.
    void SetValue(T value) {
        if (value == state_->value) return;
        state_->value = std::move(value);
        ++state_->version;
        if (state_->delivering) return;  // the running delivery starts over with this value
        Deliver();
    }

    // Calls `handler` at once with the current value, then with every new one.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = state_->nextId++;
        state_->entries.push_back({id, handler});
        Subscription subscription(state_, id);
        const std::shared_ptr<State> keep = state_;
        const std::uint64_t version = keep->version;
        const bool outer = !keep->delivering;
        keep->delivering = true;
        handler(keep->value);
        keep->delivering = !outer;
        // The new subscriber changed the value: everyone hears the newest one.
        if (outer && keep->version != version) Deliver();
        return subscription;
    }

    std::size_t subscriberCount() const { return state_->entries.size(); }

private:
    void Deliver() {
        // Kept alive for the delivery even if a subscriber destroys the property's owner.
        const std::shared_ptr<State> state = state_;
        state->delivering = true;
        for (int round = 0; round < kMaxRounds; ++round) {
            const std::uint64_t version = state->version;
            const T value = state->value;
            std::vector<std::uint64_t> ids;
            ids.reserve(state->entries.size());
            for (const Entry& entry : state->entries) ids.push_back(entry.id);
            bool stale = false;
            for (const std::uint64_t id : ids) {
                Handler handler = Find(*state, id);
                if (!handler) continue;  // removed during this delivery
                handler(value);
                if (state->version != version) {
                    stale = true;
                    break;
                }
            }
            if (!stale) {
                state->delivering = false;
                return;
            }
        }
        assert(false && "a subscriber keeps changing the value it is told");
        state->delivering = false;
    }

    static Handler Find(const State& state, std::uint64_t id) {
        for (const Entry& entry : state.entries)
            if (entry.id == id) return entry.handler;
        return {};
    }

    std::shared_ptr<State> state_;
};

}  // namespace MainGame::Reactive
