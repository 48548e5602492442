#pragma once
// A set of the 32 object layers as bits: bit n stands for layer n.
#include <cstdint>
#include <initializer_list>

namespace engine {

class FieldVisitor;

struct LayerMask {
    int32_t value = 0;  // the bits; layer 31 is the sign bit

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(int32_t(bits)) {}

    // The mask of one layer; none for a number outside 0..31.
    static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(uint32_t(1) << layer) : LayerMask();
    }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m = m | Layer(l);
        return m;
    }
    static constexpr LayerMask All() { return LayerMask(~uint32_t(0)); }
    static constexpr LayerMask None() { return LayerMask(); }

    constexpr uint32_t bits() const { return uint32_t(value); }
    constexpr bool Contains(int layer) const { return (bits() & Layer(layer).bits()) != 0; }
    constexpr bool empty() const { return value == 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.bits() | b.bits()); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.bits() & b.bits()); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.bits()); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }

    void Visit(FieldVisitor& v);
};

}  // namespace engine
