// SortingLayerMask: a stored set of the engine's sorting layers, as bits: bit k set includes the
// layer at position k (positions beyond 31 wrap around to bit k modulo 32).
//
//   Thornquill::SortingLayerMask mask;
//   mask.SetValue(0b101);                          // the first and third layers
//   if (mask.CompareByID(layer.id)) ...
//   for (const engine::SortingLayer& l : mask.Layers()) ...
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/SortingLayers.h"

namespace engine {
class FieldVisitor;
}

namespace Thornquill {

class SortingLayerMask {
public:
    int32_t Value() const { return value; }
    void SetValue(int32_t mask) { value = mask; }

    // Whether the bit at the layer's value (modulo 32) is set.
    bool Compare(const engine::SortingLayer& layer) const;
    // The same for the layer with this identifier; false when there is no such layer.
    bool CompareByID(int32_t id) const;

    // The included layers in the engine's order; Count() entries. Set bits beyond the end of the
    // layer list select nothing, and their places at the end hold the default layer (id 0).
    std::vector<engine::SortingLayer> Layers() const;
    // The identifiers of Layers(), in the same order.
    std::vector<int32_t> LayerIDs() const;
    // The number of set bits, but at most the number of sorting layers.
    int32_t Count() const;
    // The position of `id` in LayerIDs(), or -1.
    int32_t FindIdIndex(int32_t id) const;

    void Fields(engine::FieldVisitor& v);

private:
    static bool HasBit(int32_t mask, int32_t position);
    static int32_t NumberOfSetBits(int32_t i);

    int32_t value = 0;
};

}  // namespace Thornquill
