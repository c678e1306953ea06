#pragma once
// Generation-checked references to engine objects. A handle reads as empty once its object has
// been destroyed, even after the engine itself is gone: the slot table outlives both.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;

class SlotTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    std::uint32_t Allocate(Object* object);
    void Release(std::uint32_t index);
    // Every slot dies at once, for the engine's teardown.
    void ReleaseAll();

    std::uint32_t GenerationOf(std::uint32_t index) const { return slots_[index].generation; }
    Object* Get(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

private:
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer

    Handle(std::shared_ptr<const SlotTable> table, std::uint32_t index, std::uint32_t generation, T* object)
        : table_(std::move(table)), index_(index), generation_(generation), object_(object) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const {
        if (!table_ || table_->Get(index_, generation_) == nullptr) return nullptr;
        return object_;
    }
    // After `if (handle)` the object may still be gone by the next line in theory, so optimisers
    // warn about `handle->`; take `T* object = handle.get()` once and test that instead.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The same object seen as another class of its hierarchy, empty when it is not one.
    template <class U>
    Handle<U> As() const {
        U* cast = dynamic_cast<U*>(get());
        if (cast == nullptr) return {};
        return Handle<U>(table_, index_, generation_, cast);
    }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return table_ == other.table_ && index_ == other.index_ && generation_ == other.generation_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset() { *this = Handle(); }

private:
    template <class U>
    friend class Handle;

    std::shared_ptr<const SlotTable> table_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    T* object_ = nullptr;
};

}  // namespace engine
