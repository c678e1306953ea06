#pragma once
// A list of handlers raised synchronously, in the order they were added. Each Add returns a
// token that names that one handler for Remove and Contains; a token is never reused.
//
// Raising is safe against the handlers themselves: a handler removed during a raise is not called
// afterwards in that raise, and a handler added during a raise waits for the next one. Whoever
// adds a handler that points at an object removes it before the object goes away (components
// remove theirs when disabled or destroyed).
//
//   const auto token = scheduler.OnUpdatedAbilities.Add([this] { ResetActions(); });
//   ...
//   scheduler.OnUpdatedAbilities.Remove(token);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Vellotrix {

using EventToken = std::uint64_t;
inline constexpr EventToken kNoEventToken = 0;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // An event belongs to its owner: copying one would copy handlers bound to someone else.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler is refused and gets kNoEventToken.
    EventToken Add(Handler handler) {
        if (!handler) return kNoEventToken;
        const EventToken token = nextToken_++;
        (raising_ > 0 ? pending_ : entries_).push_back(Entry{token, std::move(handler), false});
        return token;
    }

    // Unknown tokens (and kNoEventToken) are ignored.
    void Remove(EventToken token) {
        if (token == kNoEventToken) return;
        for (auto& entry : entries_)
            if (entry.token == token) entry.removed = true;
        std::erase_if(pending_, [token](const Entry& entry) { return entry.token == token; });
        if (raising_ == 0) Compact();
    }

    bool Contains(EventToken token) const {
        if (token == kNoEventToken) return false;
        for (const auto& entry : entries_)
            if (entry.token == token && !entry.removed) return true;
        for (const auto& entry : pending_)
            if (entry.token == token) return true;
        return false;
    }

    std::size_t count() const {
        std::size_t alive = pending_.size();
        for (const auto& entry : entries_)
            if (!entry.removed) ++alive;
        return alive;
    }

    void Clear() {
        for (auto& entry : entries_) entry.removed = true;
        pending_.clear();
        if (raising_ == 0) Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        // The handlers vector does not grow while raising (additions wait in pending_), so the
        // reference stays valid for the call.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!entries_[i].removed) entries_[i].handler(args...);
        if (--raising_ == 0) {
            Compact();
            for (auto& entry : pending_) entries_.push_back(std::move(entry));
            pending_.clear();
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool removed;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    EventToken nextToken_ = 1;
    int raising_ = 0;
};

}  // namespace Vellotrix
