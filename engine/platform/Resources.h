// Resources: data assets loaded by name from the asset folder, and data assets made at run time.
// Both kinds are kept by the engine (never freed while the game runs) and shared by every caller.
//
//   auto* types = engine::Resources::Load<AdvancedLogTypeData>("AdvancedLogTypeData");
//   if (types) ...                            // nullptr: no such resource, or unreadable
//   auto& copy = engine::Resources::CreateInstance<FloatVariable>();
//
// A resource named N is the file <assets>/resources/N.json (N may hold '/' for subfolders):
//   {"type": "AdvancedLogTypeData", "fields": {"types": ["Gameplay", "Audio"]}}
// "type" must be the asset class's type name; "fields" is read through the class's field list
// (engine/reflect/JsonFields.h) and may leave fields out. References inside a resource cannot be
// resolved yet: they must be null.
//
// The asset folder is engine::AssetsFolder::Root() (engine/platform/AssetsFolder.h). Files are read
// through engine::AssetReader::Shared() (engine/platform/AssetReader.h), on every load. A missing
// file gives nullptr without a message, and the next Load tries again; a file that cannot be read
// is logged as an error. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"

namespace engine {

class Resources {
public:
    static std::filesystem::path PathOf(std::string_view name);

    // The loaded asset of this name and type; loaded now if it is not loaded yet.
    template <class T>
    static T* Load(std::string_view name) {
        return dynamic_cast<T*>(
            LoadAsset(name, T::StaticTypeName(), [] { return std::make_unique<T>(); }));
    }

    // A new asset owned by the engine, as if it had been loaded.
    template <class T>
    static T& CreateInstance(std::string name = {}) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T& ref = *asset;
        Keep(std::move(asset));
        return ref;
    }

    // Hands an asset made elsewhere (a run-time copy of another) to the engine, as if loaded.
    template <class T>
    static T& Adopt(std::unique_ptr<T> asset) {
        T& ref = *asset;
        Keep(std::move(asset));
        return ref;
    }

    // Frees every loaded and created asset (their Refs read as absent), as a relaunch of the
    // program would. Used by tests.
    static void UnloadAll();

private:
    static DataAsset* LoadAsset(std::string_view name, std::string_view typeName,
                                const std::function<std::unique_ptr<DataAsset>()>& make);
    static void Keep(std::unique_ptr<DataAsset> asset);
};

}  // namespace engine
