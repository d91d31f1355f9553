// SceneLoader: a scene file's objects into a scene, with references into the content library.
//
//   {"objects": [ ...object entries (engine/content/HierarchyReader.h)... ]}
//
//   scene.BeginLoad();
//   engine::LoadScene(scene, "scenes/Game.json", library);   // through the asset reader
//   scene.EndLoad();                            // the loaded objects are created here
//
// An object with a fault (unknown component type or field, wrong value, a reference to nothing)
// is left out with its children, and so is every object that refers to one left out; each is
// logged as an error naming the file, object path and field. The rest of the scene loads.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/AssetReader.h"

namespace engine {

class ContentLibrary;
class Scene;

struct SceneLoadResult {
    bool read = false;  // the file could be read at all
    int objects = 0;    // root objects loaded
    int refused = 0;    // objects left out (outermost)
};

// The scene file at `path` in the assets, named by that path in messages.
SceneLoadResult LoadScene(Scene& scene, std::string_view path, const ContentLibrary& library,
                          const AssetReader& reader = AssetReader::Shared());
SceneLoadResult LoadScene(Scene& scene, const nlohmann::json& document, const std::string& file,
                          const ContentLibrary& library);

}  // namespace engine
