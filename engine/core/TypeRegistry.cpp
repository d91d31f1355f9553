/*
 * Maps type names to factory functions, with one table for components and another for assets, told
 * apart by the factory type. Registration fills them; the New functions look a name up and call
 * its factory.
 */
#include "engine/core/TypeRegistry.h"

#include <map>
#include <string>

namespace engine {

namespace {

template <class Factory>
std::map<std::string, Factory, std::less<>>& Table() {
    // Built on first use, so registration works even during static initialisation. The transparent
    // comparison finds a string_view without building a string.
    static std::map<std::string, Factory, std::less<>> table;
    return table;
}

template <class Factory>
auto Make(std::string_view type) -> decltype(std::declval<Factory>()()) {
    const auto& table = Table<Factory>();
    const auto it = table.find(type);
    if (it == table.end()) return nullptr;
    return it->second();
}

}  // namespace

void TypeRegistry::AddComponent(std::string_view type, ComponentFactory make) {
    Table<ComponentFactory>()[std::string(type)] = make;
}

void TypeRegistry::AddAsset(std::string_view type, AssetFactory make) {
    Table<AssetFactory>()[std::string(type)] = make;
}

std::unique_ptr<Component> TypeRegistry::NewComponent(std::string_view type) {
    return Make<ComponentFactory>(type);
}

std::unique_ptr<DataAsset> TypeRegistry::NewAsset(std::string_view type) {
    return Make<AssetFactory>(type);
}

}  // namespace engine
