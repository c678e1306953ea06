#pragma once
// An event whose listeners are bound to a receiver, a scene object that keeps the listener alive.
// A raise calls the listeners present when it began, in the order they were added; a listener
// whose receiver has been destroyed is skipped and dropped, so a forgotten removal never calls
// into a dead object.
//
//   const auto id = TickManager::OnTick().Add(*this, [this] { Refresh(); });
//   ...
//   TickManager::OnTick().Remove(id);

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/kernel/object.h"

template <class... Args>
class ReceiverEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // 0 (and nothing added) for an empty listener.
    Id Add(engine::Object& receiver, Listener listener) {
        if (!listener) return 0;
        const Id id = ++lastId_;
        entries_.push_back({engine::MakeHandle(receiver), std::move(listener), id});
        return id;
    }
    void Remove(Id id) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                       entries_.end());
    }

    void Raise(Args... args) {
        // A snapshot: listeners added or removed by a listener take effect from the next raise.
        const std::vector<Entry> present = entries_;
        bool sawDead = false;
        for (const Entry& entry : present) {
            if (!entry.receiver) {
                sawDead = true;
                continue;
            }
            entry.listener(args...);
        }
        if (sawDead)
            entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.receiver; }),
                           entries_.end());
    }

    // Listeners held now, dead ones not yet dropped included.
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        engine::Handle<engine::Object> receiver;
        Listener listener;
        Id id = 0;
    };

    std::vector<Entry> entries_;
    Id lastId_ = 0;
};
