#pragma once
// Numbers handed out per class: the first NextUID of a class is 1, then 2, 3, ...; each class
// counts on its own.

#include <cstdint>

namespace ScreenMgr {

template <class T>
class UniqueID {
public:
    static inline std::int32_t currentUID = 0;

    static std::int32_t NextUID() { return ++currentUID; }
};

}  // namespace ScreenMgr
