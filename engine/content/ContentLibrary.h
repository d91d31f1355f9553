// ContentLibrary: the data assets and templates of a game, read from JSON files and found by
// name. Every file of a content folder may hold both kinds:
//
//   {"assets":    [{"name": "Oil", "type": "Effect", "fields": {"duration": 3}}],
//    "templates": [{"name": "Coin", "tag": "Collectable", "components": [...], "children": [...]}]}
//
// An asset's "type" is a class registered with engine::TypeRegistry; its "fields" are read
// through the class's field list. A template entry is the root object of the template (see
// engine/content/HierarchyReader.h for object entries and references). Names are shared by
// both kinds and unique across the files. References between entries ("@Name") may point
// forward and across files; each entry is read when first needed.
//
//   engine::ContentLibrary library;
//   library.LoadFolder("content");          // assets/content/*.json, through the asset reader
//   auto* oil = library.Get<Effect>("Oil");          // nullptr: unknown or refused
//   scene.Instantiate(*library.Get<engine::Template>("Coin"), at, engine::kIdentity);
//
// A bad entry (unknown type or field, a value of the wrong type, a reference that names nothing
// or a refused entry) is refused, with an error naming the file, object path and field; the
// rest of the library loads. Loaded objects live as long as the library.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/JsonTree.h"

namespace engine {

class ContentLibrary {
public:
    ContentLibrary() = default;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    ~ContentLibrary();

    // Every *.json file in the asset folder `folder`, in name order, named in messages by their
    // path in the assets ("content/Pieces.json").
    void LoadFolder(std::string_view folder, const AssetReader& reader = AssetReader::Shared());
    // One document; `file` names it in messages. Read as the text it writes, as a file is.
    void LoadDocument(const nlohmann::json& document, const std::string& file);

    Object* Find(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        return dynamic_cast<T*>(Find(name));
    }
    int loadedCount() const;
    int refusedCount() const;

private:
    enum class State { Waiting, Building, Ready, Refused };
    struct Entry {
        std::string file;
        const JsonNode* json = nullptr;
        bool isTemplate = false;
        State state = State::Waiting;
        std::unique_ptr<DataAsset> object;
    };

    void AddEntries(const JsonNode& document, const std::string& file);
    void BuildWaiting();
    Object* Ensure(std::string_view name, std::string& why);
    void BuildAsset(const std::string& name, Entry& entry);
    void BuildTemplate(const std::string& name, Entry& entry);

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::unique_ptr<JsonTree>> documents_;  // kept while entries are read
};

}  // namespace engine
