#include "foundations/SortingLayerMask.h"

#include <algorithm>

#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

bool SortingLayerMask::HasBit(int32_t mask, int32_t position) {
    // The low five bits of the position, as a shift by a 32-bit count takes them: a negative
    // position wraps around too instead of shifting by a negative amount.
    const uint32_t bit = static_cast<uint32_t>(position) & 31u;
    return ((static_cast<uint32_t>(mask) >> bit) & 1u) != 0;
}

// Parallel bit count: sums of pairs, then of nibbles, then all bytes added into the top byte.
// Unsigned arithmetic, so the multiplication may wrap.
int32_t SortingLayerMask::NumberOfSetBits(int32_t i) {
    uint32_t v = static_cast<uint32_t>(i);
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int32_t>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 16843009u) >> 24);
}

bool SortingLayerMask::Compare(const engine::SortingLayer& layer) const {
    return HasBit(value, layer.value);
}

bool SortingLayerMask::CompareByID(int32_t id) const {
    const std::optional<int32_t> position = engine::SortingLayers::ValueOfId(id);
    return position && HasBit(value, *position);
}

int32_t SortingLayerMask::Count() const {
    const auto layers = static_cast<int32_t>(engine::SortingLayers::Layers().size());
    return std::min(NumberOfSetBits(value), layers);
}

// With more than 32 layers one bit selects several of them; the list stops at Count() entries.
std::vector<engine::SortingLayer> SortingLayerMask::Layers() const {
    std::vector<engine::SortingLayer> result(static_cast<size_t>(Count()));
    const auto& layers = engine::SortingLayers::Layers();
    size_t next = 0;
    for (size_t j = 0; j < layers.size() && next < result.size(); ++j) {
        if (HasBit(value, static_cast<int32_t>(j))) result[next++] = layers[j];
    }
    return result;
}

std::vector<int32_t> SortingLayerMask::LayerIDs() const {
    std::vector<int32_t> ids;
    for (const engine::SortingLayer& layer : Layers())
        ids.push_back(layer.id);
    return ids;
}

int32_t SortingLayerMask::FindIdIndex(int32_t id) const {
    const std::vector<int32_t> ids = LayerIDs();
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int32_t>(it - ids.begin());
}

void SortingLayerMask::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "value", value);
}

}  // namespace Thornquill
