/*
 * Loads data assets from JSON files in a private folder and checks how they are found, cached,
 * refused and unloaded. The fixture points SKIDWAY_ASSETS_DIR at a temporary folder, its Write
 * puts a file where Resources will look for that name, and the tests then call Load and inspect
 * the asset or the captured log. Loaded and created assets are shared by the whole program, so the
 * fixture unloads them around each test.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// The names passed to Visit are the keys looked up under "fields" in the file. The default speed
// of 1 is what the tests expect when a file gives no usable speed, so the files use other numbers.
class Tuning : public engine::DataAsset {
    ENGINE_ASSET(Tuning)
public:
    float speed = 1;
    std::vector<std::string> lanes;
    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "speed", speed);
        engine::Visit(v, "lanes", lanes);
    }
};

// Exists only to be the wrong type: it is asked for where a Tuning is stored, and stored where a
// Tuning is asked for.
class Other : public engine::DataAsset {
    ENGINE_ASSET(Other)
};

// A private asset folder for one test; every resource is unloaded on entry and on exit.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : env_("SKIDWAY_ASSETS_DIR", folder_.Path().string()) {
        engine::Resources::UnloadAll();
        std::filesystem::create_directories(folder_ / "resources");
    }
    // Runs before the members are destroyed, so the assets are gone while the folder and the
    // variable are still in place.
    ~ResourcesTest() override { engine::Resources::UnloadAll(); }

    void Write(const std::string& name, const std::string& text) {
        const auto file = engine::Resources::PathOf(name);
        // A name may contain folders, as in "Sounds/Click", so the parent is created first.
        std::filesystem::create_directories(file.parent_path());
        engine::test::WriteFile(file, text);
    }

    // Must stay declared before env_: members are initialized in the order of their declaration,
    // and env_ takes this folder's path.
    engine::test::TempFolder folder_;
    engine::test::EnvOverride env_;
};

}  // namespace

TEST_F(ResourcesTest, TheAssetFolderComesFromTheEnvironmentElseBesideTheExecutable) {
    EXPECT_EQ(engine::AssetsFolder::Root(), folder_.Path());
    EXPECT_EQ(engine::Resources::PathOf("Sounds/Click"),
              folder_.Path() / "resources" / "Sounds" / "Click.json");
    // The test program sits in the build folder, whose assets link leads to the real assets.
    const std::filesystem::path beside = engine::AssetsFolder::ExecutableFolder() / "assets";
    // Makes sure the expected folder is really there, so the comparisons below are not about a
    // path that leads nowhere.
    EXPECT_TRUE(std::filesystem::exists(beside / "resources"));
    {
        // A variable that is set but empty must count as unset.
        engine::test::EnvOverride empty("SKIDWAY_ASSETS_DIR", "");
        EXPECT_EQ(engine::AssetsFolder::Root(), beside);
    }
    engine::test::EnvOverride unset("SKIDWAY_ASSETS_DIR", std::nullopt);
    EXPECT_EQ(engine::AssetsFolder::Root(), beside);
}

TEST(ResourcesLayout, AnInstalledGameReadsTheSharedAssetsElseThoseBesideIt) {
    engine::test::TempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    EXPECT_EQ(engine::AssetsFolder::Beside(prefix / "bin"), prefix / "bin" / "assets")
        << "nothing installed: beside the executable";
    // Only the existence of this folder changes between the two calls, so it alone moves the
    // answer from bin/assets to share/skidway/assets.
    std::filesystem::create_directories(prefix / "share" / "skidway" / "assets");
    EXPECT_EQ(engine::AssetsFolder::Beside(prefix / "bin"),
              prefix / "share" / "skidway" / "assets");
}

TEST_F(ResourcesTest, ALoadedAssetIsSharedUntilUnloaded) {
    Write("Tuning", R"({"type": "Tuning", "fields": {"speed": 2.5, "lanes": ["left", "right"]}})");
    Tuning* first = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->speed, 2.5f);
    EXPECT_EQ(first->lanes, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(first->Name(), "Tuning");

    // Cached: a change to the file is not seen, and a designer's change in memory is kept.
    first->speed = 9;
    // From here the three sources differ: the file first gave 2.5, memory holds 9 and the file now
    // says 4. Reading 9 proves that the cached object came back, and reading 4 after the unload
    // proves a fresh read.
    Write("Tuning", R"({"type": "Tuning", "fields": {"speed": 4}})");
    EXPECT_EQ(engine::Resources::Load<Tuning>("Tuning"), first);
    EXPECT_EQ(first->speed, 9.0f);

    // The Ref notices that its asset is gone, but the plain pointer first does not, so first must
    // not be used after the unload.
    engine::Ref<Tuning> held = first;
    engine::Resources::UnloadAll();
    EXPECT_FALSE(held);
    Tuning* again = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->speed, 4.0f);
}

TEST_F(ResourcesTest, AMissingResourceIsNoneSilentlyAndIsTriedAgain) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<Tuning>("Tuning"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // The file appears without an unload in between, so this load succeeds only if the earlier
    // miss was not remembered.
    Write("Tuning", R"({"type": "Tuning"})");
    Tuning* loaded = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->speed, 1.0f);  // no "fields": every field keeps its default
}

TEST_F(ResourcesTest, AFileThatCannotBeReadIsAnErrorAndNone) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The first two texts fail as JSON. The next three are valid JSON without a usable "type": an
    // array, an object lacking it, and one where it is a number. The last is well formed but names
    // another type.
    const Case cases[] = {
        {R"({"type": "Tuning", )", "cannot be read"},
        {"", "cannot be read"},
        {R"(["Tuning"])", "has no \"type\""},
        {R"({"fields": {}})", "has no \"type\""},
        {R"({"type": 5})", "has no \"type\""},
        {R"({"type": "Other", "fields": {}})", "holds a Other, not a Tuning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Tuning", c.text);
        // A new capture for each case, started after the file is written, so the count of one
        // below covers this load alone.
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::Load<Tuning>("Tuning"), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find(c.fragment), std::string::npos)
            << log.Entries()[0].message;
        // The message must also name the full path, so that whoever reads the log can find the
        // broken file.
        EXPECT_NE(log.Entries()[0].message.find(engine::Resources::PathOf("Tuning").string()),
                  std::string::npos);
    }
}

TEST_F(ResourcesTest, BadFieldValuesAreWarnedAndTheRestIsLoaded) {
    // A text where a number belongs spoils that field alone: speed keeps its default of 1, while
    // lanes, which comes after it, is still read.
    Write("Tuning", R"({"type": "Tuning", "fields": {"speed": "fast", "lanes": ["a"]}})");
    engine::LogCapture log;
    Tuning* loaded = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->speed, 1.0f);
    EXPECT_EQ(loaded->lanes, std::vector<std::string>{"a"});
    EXPECT_TRUE(log.ContainsText("Resources: Tuning: field \"speed\""));
}

TEST_F(ResourcesTest, OneNameCanHoldOnlyOneTypeOfAsset) {
    Write("Shared", R"({"type": "Tuning"})");
    EXPECT_NE(engine::Resources::Load<Tuning>("Shared"), nullptr);
    engine::LogCapture log;
    // The name has just been loaded as a Tuning, so this shows that an earlier success does not
    // let the asset out under another type.
    EXPECT_EQ(engine::Resources::Load<Other>("Shared"), nullptr);
    EXPECT_TRUE(log.ContainsText("holds a Tuning, not a Other"));
}

TEST_F(ResourcesTest, CreatedAssetsAreKeptUntilUnloaded) {
    // The caller gets a reference and owns nothing: the asset lives until UnloadAll, which empties
    // the Ref below.
    Tuning& made = engine::Resources::CreateInstance<Tuning>("made");
    engine::Ref<Tuning> held = &made;
    EXPECT_EQ(held->Name(), "made");
    EXPECT_EQ(engine::Resources::Load<Tuning>("made"), nullptr);  // not a resource by name
    engine::Resources::UnloadAll();
    EXPECT_FALSE(held);
}
