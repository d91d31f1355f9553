// Sorting layers: the engine's ordered list of the layers that 2D and particle renderers are
// sorted by. Each layer has an identifier (kept when layers are reordered), a name, and a value,
// its position in the list (0 for the first). The list always starts out as the one layer
// "Default" with identifier 0.
//
//   engine::SortingLayers::SetLayers({{0, "Default"}, {7, "Background"}, {3, "Effects"}});
//   for (const engine::SortingLayer& layer : engine::SortingLayers::Layers()) ...
//   std::optional<int32_t> v = engine::SortingLayers::ValueOfId(3);   // 2
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SortingLayer {
    int32_t id = 0;
    std::string name = "Default";
    int32_t value = 0;
    friend bool operator==(const SortingLayer&, const SortingLayer&) = default;
};

class SortingLayers {
public:
    struct Definition {
        int32_t id;
        std::string name;
    };

    static const std::vector<SortingLayer>& Layers();
    // Replaces the list; the layers' values follow their order. The first of several layers
    // with one identifier is the one found by it.
    static void SetLayers(const std::vector<Definition>& layers);
    // Back to the single "Default" layer.
    static void Reset();

    static const SortingLayer* FindById(int32_t id);
    static const SortingLayer* FindByName(std::string_view name);
    // The value of the layer with this identifier; none when there is no such layer.
    static std::optional<int32_t> ValueOfId(int32_t id);
};

}  // namespace engine
