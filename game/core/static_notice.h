#pragma once
// A notice with a fixed argument list that listeners join and leave by id. Raising it calls the
// listeners in the order they joined, from a snapshot taken when the raise began (listeners
// added meanwhile wait for the next raise; listeners removed meanwhile are skipped). A listener
// guarded by a scene object is skipped and dropped once that object is destroyed, so a bot that
// forgets to leave is never called after its death.
//
//   auto id = ConveyorControl::onSpawnFigure.Add(*this, [this](FigureControl& f) { Consider(f); });
//   ...
//   ConveyorControl::onSpawnFigure.Remove(id);

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/kernel/object.h"

namespace Game01::Scripts::Mechanic {

template <class... Args>
class StaticNotice {
public:
    using Function = std::function<void(Args...)>;
    // 0 is never a valid id: Add returns it when it refuses an empty function.
    using ListenerId = std::uint64_t;

    ListenerId Add(Function function) { return Join(std::move(function), {}, false); }
    ListenerId Add(engine::Object& guard, Function function) {
        return Join(std::move(function), engine::MakeHandle(guard), true);
    }
    // False when no listener has that id.
    bool Remove(ListenerId id) {
        const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                     [id](const Listener& listener) { return listener.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void Clear() { listeners_.clear(); }

    // Listeners whose guard is still alive.
    std::size_t SubscriberCount() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.Alive(); }));
    }
    bool HasSubscribers() const { return SubscriberCount() > 0; }

    void Raise(Args... args) {
        std::erase_if(listeners_, [](const Listener& listener) { return !listener.Alive(); });
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            if (!Contains(listener.id) || !listener.Alive()) continue;
            listener.function(args...);
        }
    }

private:
    struct Listener {
        ListenerId id = 0;
        Function function;
        engine::Handle<engine::Object> guard;
        bool guarded = false;
        bool Alive() const { return !guarded || static_cast<bool>(guard); }
    };

    ListenerId Join(Function function, engine::Handle<engine::Object> guard, bool guarded) {
        if (!function || (guarded && !guard)) return 0;
        const ListenerId id = nextId_++;
        listeners_.push_back(Listener{id, std::move(function), std::move(guard), guarded});
        return id;
    }
    bool Contains(ListenerId id) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [id](const Listener& listener) { return listener.id == id; });
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace Game01::Scripts::Mechanic
