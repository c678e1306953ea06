#pragma once
// A plain single instance: not a scene object, created on first access and kept for the whole
// run (the event bus is one). It survives every scene load and every engine, so it must never
// hold raw pointers into a scene; handles and weak pointers are what it may keep.

#include <memory>

template <class T>
class PlainSingleton {
public:
    PlainSingleton(const PlainSingleton&) = delete;
    PlainSingleton& operator=(const PlainSingleton&) = delete;

    // The one instance, created with T's parameterless constructor on first access and never
    // cleared. Main loop only: there is no lock.
    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

protected:
    PlainSingleton() = default;
    ~PlainSingleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};
