/*
 * Parses a scene document into a JsonTree and builds its root entries into the given scene. Both
 * LoadScene overloads end in LoadTree, which runs HierarchyReader's two passes with the library as
 * its lookup, then destroys the refused objects and counts what is left.
 */
#include "engine/content/SceneLoader.h"

#include <fmt/format.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/HierarchyReader.h"
#include "engine/core/Scene.h"
#include "engine/platform/JsonTree.h"
#include "engine/platform/Log.h"

namespace engine {

using json = JsonNode;

namespace {

SceneLoadResult LoadTree(Scene& scene, const json& document, const std::string& file,
                         const ContentLibrary& library);

}  // namespace

SceneLoadResult LoadScene(Scene& scene, std::string_view path, const ContentLibrary& library,
                          const AssetReader& reader) {
    const std::string shown(path);
    std::string text, error;
    if (reader.Read(path, text, error) != FileRead::Ok) {
        Log::Error(fmt::format("{}: cannot be opened: {}", shown, error));
        return {};
    }
    // Must outlive the LoadTree call, because the reader keeps pointers to nodes in this tree
    // until the fields are read.
    JsonTree document;
    if (!document.Parse(text, error)) {
        Log::Error(fmt::format("{}: cannot be read: {}", shown, error));
        return {};
    }
    return LoadTree(scene, document.Root(), shown, library);
}

SceneLoadResult LoadScene(Scene& scene, const nlohmann::json& document, const std::string& file,
                          const ContentLibrary& library) {
    // Read as the text it writes, as a file is.
    JsonTree tree;
    std::string error;
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
    // would throw.
    if (!tree.Parse(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    error)) {
        Log::Error(fmt::format("{}: cannot be read: {}", file, error));
        return {};
    }
    return LoadTree(scene, tree.Root(), file, library);
}

namespace {

SceneLoadResult LoadTree(Scene& scene, const json& document, const std::string& file,
                         const ContentLibrary& library) {
    SceneLoadResult result;
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        Log::Error(fmt::format("{}: expects {{\"objects\": [...]}}", file));
        return result;
    }
    // An unknown key at the top level is only logged; it refuses nothing, unlike one inside an
    // object entry.
    for (const auto& item : document.items()) {
        if (item.key() != "objects")
            Log::Error(fmt::format("{}: unknown field \"{}\"", file, item.key()));
    }
    // Stays true even if every object is refused below.
    result.read = true;
    content::HierarchyReader reader(file, [&library](std::string_view name, std::string& why) {
        Object* found = library.Find(name);
        if (!found)
            why = fmt::format("names no asset or template (or a refused one): \"@{}\"", name);
        return found;
    });
    std::vector<SceneObject*> roots;
    for (const json& entry : *objects) {
        // An entry that gives null was logged by Build and enters neither count.
        if (SceneObject* o = reader.Build(entry, &scene, nullptr)) roots.push_back(o);
    }
    // Has to follow the whole loop, so that references to later roots find them.
    reader.ReadFields();
    for (SceneObject* o : reader.RefusedRoots()) {
        Log::Error(fmt::format("{}: {}: left out of the scene", file, reader.PathOf(*o)));
        scene.Destroy(*o);
        ++result.refused;
    }
    // Counts surviving roots only. With three roots, one refused and another holding a refused
    // child, `objects` is 2 and `refused` is 2.
    for (SceneObject* o : roots)
        result.objects += o->IsDestroyed() ? 0 : 1;
    return result;
}

}  // namespace

}  // namespace engine
