/*
 * Feeds small JSON documents to the content library and the scene loader and checks what gets
 * built, what gets refused and the wording of the errors. The fixture registers the component
 * types and fills a library with two assets and a template; LoadObjects then loads a list of
 * objects against that library into a new scene and returns the logged errors. References are
 * compared by pointer with the object they should reach, so a copy in the wrong place fails. The
 * last tests read from temporary folders through the asset reader, or add a mixer to the library.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/backend/posix/PosixAssetReader.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/BoundEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using nlohmann::json;

// A component with every kind of reference a loader resolves.
class Linker : public engine::Component {
    ENGINE_COMPONENT(Linker)
public:
    // The text form picks what a reference reaches: "Shelf/Crate" is an object by its path,
    // "Shelf/Crate#MeshFilter" a component on it, "@Crate" a library entry, and "." the object
    // that holds the field.
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::MeshFilter> filter;
    engine::Ref<engine::Template> spawn;
    engine::BoundEvent<> onPoke;
    int pokes = 0;
    void Poke() { ++pokes; }
    // These strings are both the JSON keys and the names the expected messages quote, as in: field
    // "target" names no object. Renaming one means changing the documents and the messages below
    // with it.
    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "target", target);
        engine::Visit(v, "filter", filter);
        engine::Visit(v, "spawn", spawn);
        engine::Visit(v, "onPoke", onPoke);
    }
};
// Registers the operation during static initialisation, before a test runs, so that "operation":
// "Poke" in a document can be matched to the method. The bool is only there to give the call a
// place to run.
const bool kPokeBindable = engine::RegisterOperation<&Linker::Poke>("Poke");

class ContentLoaderTest : public ::testing::Test {
protected:
    // Runs anew for each test, so the registrations are repeated within one process and must bear
    // it. They come before LoadDocument because the Crate template names MeshFilter and
    // BoxCollider, and an unknown type would get it refused.
    ContentLoaderTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::TypeRegistry::Component<Linker>();
        library.LoadDocument(json::parse(R"({
            "assets": [
                {"name": "Box", "type": "Mesh", "fields": {"shape": 1}},
                {"name": "Red", "type": "Material", "fields": {"color": [1, 0, 0]}}
            ],
            "templates": [
                {"name": "Crate", "scale": [2, 2, 2], "components": [
                    {"type": "MeshFilter", "fields": {"sharedMesh": "@Box"}},
                    {"type": "BoxCollider", "fields": {"isTrigger": true}}]}
            ]})"),
                             "content/Good.json");
    }

    // Loads `objects` as a scene file and returns the error lines.
    std::string LoadObjects(const std::string& objects) {
        // Drops what earlier loads logged, so the returned text belongs to this load alone; the
        // table tests call this repeatedly on one fixture.
        log.Clear();
        // Destroys the scene of the previous call, so object and component pointers taken from it
        // must not be used after another LoadObjects.
        scene.emplace();
        scene->BeginLoad();
        // The path is only a label here: the document is passed in already parsed, and
        // "scenes/Test.json" comes back as the prefix of the messages. The argument must be the
        // text of a JSON array; malformed text makes json::parse throw and fails the test.
        result = engine::LoadScene(*scene, json::parse("{\"objects\": " + objects + "}"),
                                   "scenes/Test.json", library);
        scene->EndLoad();
        return Errors();
    }
    // Joins the error entries, one per line with a newline after each, and skips other levels. An
    // empty string therefore means that no error was logged, though there may have been warnings.
    std::string Errors() const {
        std::string out;
        for (const auto& e : log.Entries()) {
            if (e.level == engine::LogLevel::Error) out += e.message + "\n";
        }
        return out;
    }

    // Order matters: the log is constructed first, so it exists when the constructor fills the
    // library, and the scene is destroyed before the library whose meshes and materials its
    // components refer to.
    engine::LogCapture log;
    engine::ContentLibrary library;
    // Empty until the first LoadObjects, so it must not be dereferenced before that.
    std::optional<engine::Scene> scene;
    engine::SceneLoadResult result;
};

TEST_F(ContentLoaderTest, AGoodSceneResolvesEveryKindOfReferenceAndWiresEventsByName) {
    // Two assets and one template.
    EXPECT_EQ(library.loadedCount(), 3);
    // The number 1 in the document's "shape" field is read as the enum value Disc; the asset's
    // name, Box, has no bearing on its shape.
    EXPECT_EQ(library.Get<engine::Mesh>("Box")->shape, engine::MeshShape::Disc);
    // Hub is listed before Shelf, so its paths point at objects that come later in the file. They
    // can resolve only if the loader waits until the whole list has been built.
    const std::string errors = LoadObjects(R"([
        {"name": "Hub", "components": [{"type": "Linker", "fields": {
            "target": "Shelf/Crate", "filter": "Shelf/Crate#MeshFilter", "spawn": "@Crate",
            "onPoke": {"calls": [{"target": ".#Linker", "operation": "Poke", "argument": 1}]}}}]},
        {"name": "Shelf", "children": [{"template": "@Crate", "position": [0, 1, 5]}]}
    ])");
    EXPECT_EQ(errors, "");
    // Counts the entries of the list, Hub and Shelf; the crate nested under Shelf is not added,
    // though the scene then holds three objects.
    EXPECT_EQ(result.objects, 2);
    auto* hub = scene->Find("Hub")->GetComponent<Linker>();
    engine::SceneObject* crate = scene->Find("Shelf/Crate");
    ASSERT_NE(crate, nullptr) << "a template's copy takes the template's name";
    EXPECT_EQ(hub->target.Get(), crate);
    EXPECT_EQ(hub->filter.Get(), crate->GetComponent<engine::MeshFilter>());
    EXPECT_EQ(hub->spawn.Get(), library.Get<engine::Template>("Crate"));
    EXPECT_EQ(crate->localPosition(), engine::Vector3(0, 1, 5)) << "the entry's own position";
    EXPECT_EQ(crate->localScale(), engine::Vector3(2, 2, 2)) << "the template's scale kept";
    EXPECT_EQ(crate->GetComponent<engine::MeshFilter>()->sharedMesh.Get(),
              library.Get<engine::Mesh>("Box"));
    // The call was bound by ".#Linker", the component on Hub itself, so one Invoke takes its
    // counter from 0 to 1.
    hub->onPoke.Invoke();
    EXPECT_EQ(hub->pokes, 1);
}

// Each bad entry is refused with the file, the object path and the field; the rest loads.
TEST_F(ContentLoaderTest, ABadSceneObjectIsLeftOutWithAMessageNamingFileObjectAndField) {
    // leftOut is the path that must not be found afterwards, "Bad" unless a case says otherwise.
    // The unknown template case sets it to "Keeper": a child that cannot be built takes the parent
    // entry with it.
    struct Case {
        const char* what;
        const char* entry;
        const char* message;
        const char* leftOut = "Bad";
    };
    const Case cases[] = {
        {"unknown component type", R"({"name": "Bad", "components": [{"type": "Spring"}]})",
         "scenes/Test.json: Bad: components[0]: unknown component type \"Spring\""},
        {"unknown field", R"({"name": "Bad", "components": [{"type": "BoxCollider",
            "fields": {"sise": [1, 1, 1]}}]})",
         "scenes/Test.json: Bad [BoxCollider]: unknown field \"sise\""},
        {"value of the wrong type", R"({"name": "Bad", "components": [{"type": "BoxCollider",
            "fields": {"isTrigger": 1}}]})",
         "scenes/Test.json: Bad [BoxCollider]: field \"isTrigger\" expects true or false"},
        {"nested in a child", R"({"name": "Bad", "children": [{"name": "Deep", "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}]}]})",
         "scenes/Test.json: Bad/Deep [BoxCollider]: field \"size\" expects [x, y, z]", "Bad/Deep"},
        {"dangling object path", R"({"name": "Bad", "components": [{"type": "Linker",
            "fields": {"target": "Nowhere/Else"}}]})",
         "scenes/Test.json: Bad [Linker]: field \"target\" names no object: \"Nowhere/Else\""},
        {"dangling asset", R"({"name": "Bad", "components": [{"type": "MeshFilter",
            "fields": {"sharedMesh": "@Sphere"}}]})",
         "scenes/Test.json: Bad [MeshFilter]: field \"sharedMesh\" names no asset or template "
         "(or a refused one): \"@Sphere\""},
        {"reference of another type", R"({"name": "Bad", "components": [{"type": "MeshFilter",
            "fields": {"sharedMesh": "@Red"}}]})",
         "scenes/Test.json: Bad [MeshFilter]: field \"sharedMesh\" names an object of another "
         "type: \"@Red\""},
        {"component missing on the object", R"({"name": "Bad", "components": [{"type": "Linker",
            "fields": {"filter": ".#MeshFilter"}}]})",
         "scenes/Test.json: Bad [Linker]: field \"filter\" names no component MeshFilter on \".\""},
        {"ambiguous path", R"({"name": "Bad", "children": [{"name": "Twin"}, {"name": "Twin"}],
            "components": [{"type": "Linker", "fields": {"target": "./Twin"}}]})",
         "scenes/Test.json: Bad [Linker]: field \"target\" names more than one object: \"./Twin\" "
         "(names on a path must be unique among their siblings)"},
        {"bound call in a list", R"({"name": "Bad", "components": [{"type": "Linker",
            "fields": {"onPoke": {"calls": [{"target": "Ghost", "operation": "Poke"}]}}}]})",
         "scenes/Test.json: Bad [Linker]: field \"onPoke.calls[0].target\" names no object: "
         "\"Ghost\""},
        {"unknown template", R"({"name": "Keeper", "children": [{"name": "Bad",
            "template": "@Barrel"}]})",
         "scenes/Test.json: Keeper/Bad: field \"template\" names no asset or template (or a "
         "refused one): \"@Barrel\"",
         "Keeper"},
        {"unknown object key", R"({"name": "Bad", "positon": [0, 0, 0]})",
         "scenes/Test.json: Bad: unknown field \"positon\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts a good neighbour after the bad entry, giving for the last case [{"name": "Bad",
        // "positon": [0, 0, 0]}, {"name": "Fine"}], so the loop also shows that loading carries on
        // past a refusal.
        const std::string errors =
            LoadObjects(std::string("[") + c.entry + R"(, {"name": "Fine"}])");
        // A substring match, so further error lines would pass here; the refusal count below is
        // what limits the damage to one entry.
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(result.refused, 1);
        // The scene is searched only after a frame has run, so these checks say nothing about
        // whether a refused object can still be found before that.
        scene->RunFrame(1.0f / 60);
        EXPECT_EQ(scene->Find(c.leftOut), nullptr) << "left out";
        EXPECT_NE(scene->Find("Fine"), nullptr) << "the rest loads";
    }
}

TEST_F(ContentLoaderTest, WhatRefersToARefusedObjectIsRefusedInTurn) {
    // The fault sits in Broken, whose "center" is text instead of a vector. Its child Part goes
    // with it, and User, listed earlier, loses its target and is refused too. The message says "a
    // refused object" rather than "no object", which points the reader to the real cause.
    const std::string errors = LoadObjects(R"([
        {"name": "User", "components": [{"type": "Linker", "fields": {"target": "Broken/Part"}}]},
        {"name": "Broken", "components": [{"type": "BoxCollider", "fields": {"center": "middle"}}],
         "children": [{"name": "Part"}]},
        {"name": "Bystander"}
    ])");
    EXPECT_NE(errors.find("scenes/Test.json: User [Linker]: field \"target\" names a refused "
                          "object: \"Broken/Part\""),
              std::string::npos)
        << errors;
    // User and Broken; Part is not counted apart from its parent.
    EXPECT_EQ(result.refused, 2);
    scene->RunFrame(1.0f / 60);
    EXPECT_EQ(scene->Find("User"), nullptr);
    EXPECT_NE(scene->Find("Bystander"), nullptr);
}

TEST_F(ContentLoaderTest, ABadLibraryEntryIsRefusedAndSoIsWhatNeedsIt) {
    // A library of its own, so the counts below are not mixed with the three entries of the
    // fixture's library.
    engine::ContentLibrary bad;
    bad.LoadDocument(json::parse(R"({
        "assets": [
            {"name": "Shiny", "type": "Material", "fields": {"color": "gold"}},
            {"name": "Odd", "type": "Metal"},
            {"name": "Fine", "type": "Material"}
        ],
        "templates": [
            {"name": "Lamp", "components": [{"type": "MeshRenderer",
                "fields": {"material": "@Shiny"}}]},
            {"name": "Loop", "children": [{"template": "@Loop"}]}
        ],
        "extras": []})"),
                     "content/Bad.json");
    const std::string errors = Errors();
    // Shiny logs two lines, one for the field and one for the entry. Lamp is well formed and fails
    // only through its material, while Loop would never finish expanding, so it is stopped at its
    // first copy of itself, Loop/Loop.
    for (const char* message : {
             "content/Bad.json: unknown field \"extras\"",
             "content/Bad.json: Shiny [Material]: field \"color\" expects [r, g, b] or [r, g, b, "
             "a]",
             "content/Bad.json: asset \"Shiny\" refused",
             "content/Bad.json: Odd: unknown asset type \"Metal\"",
             "content/Bad.json: Lamp [MeshRenderer]: field \"material\" names a refused entry: "
             "\"@Shiny\"",
             "content/Bad.json: template \"Lamp\" refused",
             "content/Bad.json: Loop/Loop: field \"template\" names a template that contains "
             "itself: \"@Loop\"",
         }) {
        EXPECT_NE(errors.find(message), std::string::npos) << message << "\n" << errors;
    }
    EXPECT_EQ(bad.loadedCount(), 1);
    EXPECT_NE(bad.Get<engine::Material>("Fine"), nullptr) << "the rest loads";
    EXPECT_EQ(bad.Find("Lamp"), nullptr);
    // Shiny, Odd, Lamp and Loop. The unknown "extras" key is reported but refuses no entry, so it
    // is not in the count.
    EXPECT_EQ(bad.refusedCount(), 4);
}

TEST_F(ContentLoaderTest, AFolderIsReadThroughTheAssetReaderFileByFileInNameOrder) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "content");
    // The first file refers forward into the second; the broken one is refused alone.
    engine::test::WriteFile(assets / "content" / "A.json", R"({"templates": [
        {"name": "Lit", "components": [{"type": "MeshRenderer",
            "fields": {"material": "@Green"}}]}]})");
    engine::test::WriteFile(assets / "content" / "B.json",
                            R"({"assets": [{"name": "Green", "type": "Material"}]})");
    // The text breaks off inside the array, so this file fails at parsing, before any entry in it
    // can be looked at.
    engine::test::WriteFile(assets / "content" / "Broken.json", "{\"assets\": [");
    engine::ContentLibrary folder;
    log.Clear();
    folder.LoadFolder("content", engine::PosixAssetReader(assets.Path()));
    // Lit from A.json and Green from B.json. Lit counts only because its material was still looked
    // up after a later file had supplied it.
    EXPECT_EQ(folder.loadedCount(), 2);
    EXPECT_NE(folder.Get<engine::Template>("Lit"), nullptr);
    EXPECT_NE(Errors().find("content/Broken.json: cannot be read:"), std::string::npos) << Errors();

    engine::ContentLibrary none;
    log.Clear();
    none.LoadFolder("nowhere", engine::PosixAssetReader(assets.Path()));
    // A folder that cannot be listed is reported by its full path under the reader's root, whereas
    // a bad file inside a folder is named by its asset path, as with content/Broken.json above.
    EXPECT_NE(Errors().find("Content: " + (assets / "nowhere").string() + " cannot be listed"),
              std::string::npos)
        << Errors();
}

TEST_F(ContentLoaderTest, AMissingSceneFileIsNamedByItsAssetPathAndWhereItWasLookedFor) {
    engine::test::TempFolder assets;
    engine::Scene missing;
    log.Clear();
    missing.BeginLoad();
    // This overload takes a path and a reader in place of a parsed document. A missing file shows
    // in the read flag and the log, and the load is still closed with EndLoad.
    const engine::SceneLoadResult loaded = engine::LoadScene(
        missing, "scenes/Nope.json", library, engine::PosixAssetReader(assets.Path()));
    missing.EndLoad();
    EXPECT_FALSE(loaded.read);
    // Compares the whole text, so exactly one error may be logged; the final newline is the one
    // Errors adds.
    EXPECT_EQ(Errors(), "scenes/Nope.json: cannot be opened: " +
                            (assets / "scenes" / "Nope.json").string() + ": no such file\n");
}

// "@Name#part": a mixer's group from a library asset, a component type from a template's root.
TEST_F(ContentLoaderTest, APartOfALibraryEntryIsNamedAfterAHash) {
    // Adds to the fixture's library instead of replacing it: Crate from the first document is
    // still needed below.
    library.LoadDocument(json::parse(R"({"assets": [
        {"name": "Mix", "type": "AudioMixer", "fields": {"groups": [
            {"name": "Master"},
            {"name": "Music", "parent": "Master", "volumeParameter": "MusicVolume", "level": -6}]}}]})"),
                         "content/Mix.json");
    auto* mixer = library.Get<engine::AudioMixer>("Mix");
    ASSERT_NE(mixer, nullptr);
    engine::AudioMixerGroup* music = mixer->FindGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->parent.Get(), mixer->FindGroup("Master"));
    // Starts at 0 so that the -6 can only have come from the group's "level", read back through
    // the parameter named in "volumeParameter".
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -6.0f);

    EXPECT_EQ(LoadObjects(R"([{"name": "Radio", "components": [
        {"type": "AudioSource", "fields": {"output": "@Mix#Music"}},
        {"type": "Linker", "fields": {"filter": "@Crate#MeshFilter"}}]}])"),
              "");
    engine::SceneObject* radio = scene->Find("Radio");
    EXPECT_EQ(radio->GetComponent<engine::AudioSource>()->output.Get(), music);
    // A "@Crate#MeshFilter" reference reaches the component on the template's own root, not one on
    // a copy placed in the scene.
    EXPECT_EQ(radio->GetComponent<Linker>()->filter.Get(),
              library.Get<engine::Template>("Crate")->Root().GetComponent<engine::MeshFilter>());

    // Only the first hash separates the entry from its part, so "@Mix#Master#Music" asks for a
    // group called "Master#Music" and finds none, although both groups exist. The BoxCollider does
    // exist on Crate; it fails because the field it is given to holds another type.
    for (const auto& [reference, message] : {
             std::pair{"@Mix#Drums", "names no part \"Drums\" of \"Mix\""},
             std::pair{"@Mix#Master#Music", "names no part \"Master#Music\" of \"Mix\""},
             std::pair{"@Crate#BoxCollider", "names an object of another type"},
         }) {
        // rfind with position 0 tests for a prefix: the Crate reference goes into "clip" and the
        // two Mix references into "output", where a group would be accepted, so that only the
        // part's name is at fault.
        const json field = {
            {std::string_view(reference).rfind("@Crate", 0) == 0 ? "clip" : "output", reference}};
        // json::array keeps the outer braces a list, while the inner pairs that begin with a
        // string become objects. For the first reference this is the same document as [{"name":
        // "Radio", "components": [{"type": "AudioSource", "fields": {"output": "@Mix#Drums"}}]}].
        const std::string errors = LoadObjects(
            json::array({{{"name", "Radio"},
                          {"components", {{{"type", "AudioSource"}, {"fields", field}}}}}})
                .dump());
        EXPECT_NE(errors.find(message), std::string::npos) << reference << "\n" << errors;
        EXPECT_EQ(result.refused, 1) << reference << " is left out";
    }
}

}  // namespace
