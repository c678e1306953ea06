#pragma once
// Which of the 32 layers meet which: symmetric, everything meets everything at first.

#include <array>
#include <cstdint>

namespace engine::physics_detail {

class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

    // Layers must be 0 to 31; the caller checks.
    bool Collide(int a, int b) const { return (rows_[Index(a)] & Bit(b)) != 0; }
    void SetIgnore(int a, int b, bool ignore) {
        if (ignore) {
            rows_[Index(a)] &= ~Bit(b);
            rows_[Index(b)] &= ~Bit(a);
        } else {
            rows_[Index(a)] |= Bit(b);
            rows_[Index(b)] |= Bit(a);
        }
    }

private:
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }
    static std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

    std::array<std::uint32_t, 32> rows_{};
};

}  // namespace engine::physics_detail
