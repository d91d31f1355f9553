/*
 * Checks text identifiers and the process-wide registry that maps each one to a live object. An
 * identifier is generated or read from stored state, then tied to an object by TryRegisterObject;
 * if another live object holds it, the newcomer gets a new identifier and a warning is logged.
 * Later tests drive the same path through components and data assets, which register when they are
 * created, read or loaded. Because the registry outlives a test, identifiers are made fresh each
 * time instead of being written as constants.
 */
#include "foundations/UniqueId.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/reflect/JsonFields.h"
#include "foundations/GuidComponent.h"
#include "foundations/GuidDataAsset.h"
#include "tests/engine/platform/TempFolder.h"

using Thornquill::UniqueId;

namespace {

// A bare asset that serves as something to register; its name is what appears in the clash
// warning.
class Thing : public engine::DataAsset {
    ENGINE_ASSET(Thing)
public:
    using engine::DataAsset::DataAsset;
};

// Has to match the logged text character for character. The identifier in it is the contested one,
// not the replacement.
std::string ClashWarning(const std::string& name, const std::string& id) {
    return fmt::format(
        "Attempting to register object {} with ID: {}. Object with that ID already exists, "
        "generating new ID.",
        name, id);
}

// A UniqueId that carries a chosen identifier, as one read from stored state does.
UniqueId WithId(const std::string& id) {
    UniqueId u;
    // Reading sets just the identifier. No object is known at this point, so registering remains a
    // separate step for the caller.
    engine::ReadJsonFields(nlohmann::json{{"id", id}}, u);
    return u;
}

// Identifiers unique to each test, so the process-wide registry never links two tests.
std::string FreshId() {
    // The temporary is dropped without being registered, so the identifier is free for the test to
    // use.
    return UniqueId().Id();
}

}  // namespace

TEST(UniqueId, ANewIdentifierIsAVersion4UuidInLowercase) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        UniqueId u;
        EXPECT_FALSE(u.IsEmpty());
        const std::string id = u.Id();
        ASSERT_EQ(id.size(), 36u);
        for (size_t p = 0; p < id.size(); ++p) {
            // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12.
            if (p == 8 || p == 13 || p == 18 || p == 23) {
                EXPECT_EQ(id[p], '-') << id;
            } else {
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[p])) &&
                            !std::isupper(static_cast<unsigned char>(id[p])))
                    << id;
            }
        }
        EXPECT_EQ(id[14], '4') << id;                                          // version
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;  // variant
        seen.insert(id);
    }
    // A set drops duplicates, so any repeat among the 200 would make it smaller.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(UniqueId, ClearingLeavesItEmptyUntilTheNextRead) {
    UniqueId u;
    const std::string before = u.Id();
    u.ClearId();
    EXPECT_TRUE(u.IsEmpty());
    EXPECT_TRUE(u.IsEmpty());  // asking does not generate
    // This read is what generates the replacement: clearing leaves the identifier empty, and
    // IsEmpty above merely looks.
    const std::string after = u.Id();
    EXPECT_FALSE(u.IsEmpty());
    EXPECT_NE(after, before);
    EXPECT_EQ(u.Id(), after);
    u.GenerateId();  // only fills an empty identifier
    EXPECT_EQ(u.Id(), after);
}

TEST(UniqueId, ASecondLiveObjectWithATakenIdentifierGetsANewOne) {
    Thing first("first"), second("second");
    const std::string id = FreshId();
    // Both hold the same text without conflict until they are registered; the order of the two
    // calls below decides who keeps it.
    UniqueId a = WithId(id), b = WithId(id);
    engine::LogCapture log;
    a.TryRegisterObject(&first);
    b.TryRegisterObject(&second);
    EXPECT_EQ(a.Id(), id);
    // The losing UniqueId is itself rewritten, so its owner must read Id() again after registering
    // and not rely on an earlier copy.
    EXPECT_NE(b.Id(), id);
    EXPECT_EQ(b.Id().size(), 36u);
    EXPECT_EQ(UniqueId::Find(id), &first);
    EXPECT_EQ(UniqueId::Find(b.Id()), &second);
    // Exactly one entry: the first registration and the replacement's own registration log
    // nothing.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, ClashWarning("second", id));
}

TEST(UniqueId, RegisteringTheSameObjectAgainOrTakingOverFromAFreedOneIsSilent) {
    const std::string id = FreshId();
    UniqueId a = WithId(id);
    engine::LogCapture log;
    {
        Thing gone("gone");
        a.TryRegisterObject(&gone);
        // The entry already points to this very object, so it is not a clash and the identifier
        // stays.
        a.TryRegisterObject(&gone);
        EXPECT_EQ(a.Id(), id);
        EXPECT_EQ(UniqueId::Find(id), &gone);
    }
    EXPECT_EQ(UniqueId::Find(id), nullptr);  // a freed object reads as none
    Thing next("next");
    UniqueId b = WithId(id);
    // The entry's object is gone, so the identifier counts as free and the new object takes it
    // over without a warning.
    b.TryRegisterObject(&next);
    EXPECT_EQ(b.Id(), id);
    EXPECT_EQ(UniqueId::Find(id), &next);
    a.TryRegisterObject(nullptr);  // none is ignored
    EXPECT_EQ(UniqueId::Find(id), &next);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(UniqueId, DeregisteringRemovesOnlyTheRegisteredObject) {
    Thing owner("owner"), stranger("stranger");
    UniqueId u;
    const std::string id = u.Id();
    u.TryRegisterObject(&owner);

    // The object has to match the entry as well as the identifier; otherwise one object could
    // remove another's registration.
    UniqueId::DeregisterObject(id, &stranger);
    UniqueId::DeregisterObject(id, nullptr);
    EXPECT_EQ(UniqueId::Find(id), &owner);
    UniqueId::DeregisterObject(FreshId(), &owner);  // not registered at all
    EXPECT_EQ(UniqueId::Find(id), &owner);
    UniqueId::DeregisterObject(id, &owner);
    EXPECT_EQ(UniqueId::Find(id), nullptr);
    EXPECT_EQ(UniqueId::Find(FreshId()), nullptr);
}

TEST(UniqueId, AFreedObjectMatchesAnEntryWhoseObjectWasFreed) {
    UniqueId u;
    const std::string id = u.Id();
    // Declared outside the block so that it outlives the object and can stand for a freed one in
    // the calls below.
    engine::Ref<engine::Object> held;
    {
        auto temp = std::make_unique<Thing>("temp");
        u.TryRegisterObject(temp.get());
        held = temp.get();
    }
    Thing replacement("replacement");
    // This is how an object that is already gone can still clear its own entry.
    UniqueId::DeregisterObject(id, held);  // both freed: equal, so the entry goes
    UniqueId again = WithId(id);
    again.TryRegisterObject(&replacement);
    EXPECT_EQ(UniqueId::Find(id), &replacement);
    // The same call now meets a live object under that identifier, so a late deregistration can't
    // evict the successor.
    UniqueId::DeregisterObject(id, held);  // freed against live: unequal, stays
    EXPECT_EQ(UniqueId::Find(id), &replacement);
}

namespace {

// Opens up the inherited guid so that tests can read it.
class Marker : public Thornquill::GuidComponent {
    ENGINE_COMPONENT(Marker)
public:
    Thornquill::UniqueId& Id() { return guid; }
};

class Level : public Thornquill::GuidDataAsset {
    ENGINE_ASSET(Level)
public:
    int32_t number = 0;
    Thornquill::UniqueId& Id() { return guid; }
    void Fields(engine::FieldVisitor& v) override {
        // The base call has to stay: it visits the guid, without which the identifier would be
        // neither read nor written.
        GuidDataAsset::Fields(v);
        engine::Visit(v, "number", number);
    }
};

}  // namespace

TEST(GuidComponent, AnInstantiatedCopyGetsAFreshIdentifierWhenCreated) {
    engine::Scene scene;
    engine::SceneObject& original = scene.CreateObject("Checkpoint");
    Marker& marker = original.AddComponent<Marker>();
    const std::string id = marker.Id().Id();
    // Adding the component to a scene object was enough to register it; the test makes no explicit
    // call.
    EXPECT_EQ(UniqueId::Find(id), &marker);

    // Capture starts after the original is registered, so what it holds comes from the copy.
    engine::LogCapture log;
    // The copy starts with the original's identifier, clashes while the original is alive and is
    // given a new one. The original keeps its entry.
    engine::SceneObject& copy = scene.Instantiate(original);
    Marker* copied = copy.GetComponent<Marker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->Id().Id(), id);
    EXPECT_EQ(UniqueId::Find(id), &marker);
    EXPECT_EQ(UniqueId::Find(copied->Id().Id()), copied);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ClashWarning("Checkpoint", id)));
}

TEST(GuidComponent, StoredStateKeepsTheIdentifierAndRegistersOnRead) {
    Marker marker;  // not in a scene: no creation call
    const std::string id = FreshId();
    // With no creation call, the registration checked below must come from reading the state.
    EXPECT_TRUE(engine::ReadJsonFields(nlohmann::json{{"guid", {{"id", id}}}}, marker));
    EXPECT_EQ(marker.Id().Id(), id);
    EXPECT_EQ(UniqueId::Find(id), &marker);
    EXPECT_EQ(engine::WriteJsonFields(marker)["guid"]["id"], id);
}

TEST(GuidDataAsset, LoadedAssetsRegisterAndAClashingCopyIsRenamed) {
    engine::test::TempFolder folder;
    engine::test::EnvOverride env("SKIDWAY_ASSETS_DIR", folder.Path().string());
    // Drops assets that are already loaded, so the loads below read the files in the temporary
    // folder.
    engine::Resources::UnloadAll();
    std::filesystem::create_directories(folder / "resources");
    const std::string id = FreshId();
    // Doubled braces are format escapes for single ones; the lone pair receives the identifier.
    const std::string text = fmt::format(
        R"({{"type": "Level", "fields": {{"guid": {{"id": "{}"}}, "number": 3}}}})", id);
    engine::test::WriteFile(engine::Resources::PathOf("Level1"), text);
    // Both files hold the same text, and so the same identifier, like an asset file that was
    // duplicated by hand.
    engine::test::WriteFile(engine::Resources::PathOf("Level1Copy"), text);

    engine::LogCapture log;
    Level* level = engine::Resources::Load<Level>("Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->number, 3);
    EXPECT_EQ(level->Id().Id(), id);
    EXPECT_EQ(UniqueId::Find(id), level);
    // Checked before the second load, so the warning found later can only come from the copy.
    EXPECT_TRUE(log.Entries().empty());

    Level* copy = engine::Resources::Load<Level>("Level1Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Id().Id(), id);
    EXPECT_EQ(UniqueId::Find(copy->Id().Id()), copy);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ClashWarning("Level1Copy", id)));
    // Unloads while the override and the folder still exist, and leaves no assets of this test
    // loaded for others.
    engine::Resources::UnloadAll();
}
