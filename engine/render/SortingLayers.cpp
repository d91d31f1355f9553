/*
 * Keeps one shared list of layers in a function-local static, built on first use with the single
 * default layer, and answers lookups by scanning it from the front. SetLayers and Reset replace
 * its contents, so a pointer from FindById or FindByName must not be kept across either call.
 */
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<SortingLayer>& List() {
    static std::vector<SortingLayer> layers{SortingLayer{}};
    return layers;
}
}  // namespace

const std::vector<SortingLayer>& SortingLayers::Layers() {
    return List();
}

void SortingLayers::SetLayers(const std::vector<Definition>& layers) {
    std::vector<SortingLayer> list;
    // Each value is the list's size just before the layer is added: 0, 1, 2 and so on.
    list.reserve(layers.size());
    for (const Definition& d : layers)
        list.push_back({d.id, d.name, static_cast<int32_t>(list.size())});
    List() = std::move(list);
}

void SortingLayers::Reset() {
    List() = {SortingLayer{}};
}

const SortingLayer* SortingLayers::FindById(int32_t id) {
    for (const SortingLayer& layer : List()) {
        if (layer.id == id) return &layer;
    }
    return nullptr;
}

const SortingLayer* SortingLayers::FindByName(std::string_view name) {
    for (const SortingLayer& layer : List()) {
        if (layer.name == name) return &layer;
    }
    return nullptr;
}

std::optional<int32_t> SortingLayers::ValueOfId(int32_t id) {
    if (const SortingLayer* layer = FindById(id)) return layer->value;
    return std::nullopt;
}

}  // namespace engine
