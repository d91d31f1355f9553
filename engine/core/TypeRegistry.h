// TypeRegistry: component and data-asset classes by type name, so a loader can make the objects
// a file names. Each module registers its classes in one function that the program calls at
// start, in the module order (a static library drops classes that register themselves from
// static initialisers, since nothing references them), e.g. engine::RegisterPhysicsTypes()
// (engine/physics/PhysicsTypes.h) for the physics module's:
//
//   void RegisterGameTypes() {
//       engine::TypeRegistry::Component<PlayerController>();
//       engine::TypeRegistry::Asset<Effect>();
//   }
//   std::unique_ptr<engine::Component> c = engine::TypeRegistry::NewComponent("PlayerController");
//
// Registering a class again changes nothing. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"

namespace engine {

class TypeRegistry {
public:
    using ComponentFactory = std::unique_ptr<engine::Component> (*)();
    using AssetFactory = std::unique_ptr<DataAsset> (*)();

    template <class T>
    static void Component() {
        AddComponent(T::StaticTypeName(),
                     [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); });
    }
    template <class T>
    static void Asset() {
        AddAsset(T::StaticTypeName(),
                 [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); });
    }

    // A new, empty instance of the class registered under `type`; nullptr if none is.
    static std::unique_ptr<engine::Component> NewComponent(std::string_view type);
    static std::unique_ptr<DataAsset> NewAsset(std::string_view type);

private:
    static void AddComponent(std::string_view type, ComponentFactory make);
    static void AddAsset(std::string_view type, AssetFactory make);
};

}  // namespace engine
