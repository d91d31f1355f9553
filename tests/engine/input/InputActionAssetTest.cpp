/*
 * Checks how an input action asset is built, from JSON text or in code, and how its maps, actions
 * and bindings are then found, enabled and driven. Most tests load the same two-map text or use
 * the builder, then compare flattened strings, pointers or captured log entries with what is
 * expected. Where behaviour matters too, an action is watched by a PhaseLog, the asset is enabled,
 * a key is queued and InputSystem::Update delivers it, in that order. Bad input has two outcomes:
 * an unknown binding path costs only that binding, while malformed JSON gives a null asset.
 */
#include "engine/input/InputActionAsset.h"

#include <gtest/gtest.h>

#include "engine/input/InputActionAssetBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "tests/engine/input/PhaseLog.h"

namespace {

using engine::InputActionType;
using engine::InputSystem;
using engine::Key;
using engine::LogLevel;
using Entries = std::vector<std::string>;

// The input system is static, so queued events, key states and enabled actions would carry over
// between tests. Resetting on both sides keeps each test independent of what ran before it.
class InputActionAssetTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
};

// Both maps have an action called Left, which the lookup tests rely on. The second Left leaves out
// the control type and the initial check, so it also covers the defaults.
constexpr const char* kTwoMaps = R"({
  "name": "Game Input",
  "maps": [
    {"name": "Player", "actions": [
      {"name": "Left", "type": "Button", "expectedControlType": "Button",
       "initialStateCheck": false, "bindings": [{"path": "<Keyboard>/a"}]},
      {"name": "Right", "type": "Button", "expectedControlType": "Button",
       "initialStateCheck": true, "bindings": [{"path": "<Keyboard>/d"}, {"path": "<Keyboard>/rightArrow"}]}
    ]},
    {"name": "Touch", "actions": [
      {"name": "TouchPosition", "type": "PassThrough", "expectedControlType": "Vector2",
       "bindings": [{"path": "<Touchscreen>/primaryTouch/position"}]},
      {"name": "Left", "type": "Button", "bindings": [{"path": "<Touchscreen>/Press"}]}
    ]}
  ]
})";

TEST_F(InputActionAssetTest, LoadsFromJsonWithEveryField) {
    const auto asset = engine::InputActionAsset::FromJson(kTwoMaps);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "Game Input");

    std::vector<std::string> seen;
    for (engine::InputActionMap& m : asset->actionMaps()) {
        for (engine::InputAction& a : m.actions()) {
            // Flattens one action to map/name:type:control:check:bindings, so a single comparison
            // covers the fields and the order. Right, with its check on and two paths, becomes
            // "Player/Right:Button:Button:1:2".
            seen.push_back(m.name() + "/" + a.name() + ":" +
                           std::string(engine::InputActionTypeName(a.type())) + ":" +
                           a.expectedControlType() + ":" + (a.initialStateCheck() ? "1" : "0") +
                           ":" + std::to_string(a.bindings().size()));
        }
    }
    EXPECT_EQ(seen,
              (Entries{"Player/Left:Button:Button:0:1", "Player/Right:Button:Button:1:2",
                       "Touch/TouchPosition:PassThrough:Vector2:0:1", "Touch/Left:Button::0:1"}));
    EXPECT_EQ(asset->FindAction("Player/Right")->bindings()[1].path, "<Keyboard>/rightArrow");

    // The loaded asset works: the second binding of Right drives it.
    test::PhaseLog log;
    // Watching comes before the key event, since the log can only record phases reported after it
    // is attached.
    log.Watch(*asset->FindAction("Player/Right"));
    asset->Enable();
    InputSystem::QueueKey(Key::RightArrow, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Right.started", "Right.performed"}));
}

TEST_F(InputActionAssetTest, FindsActionsByPathOrNameAndEnumeratesInOrder) {
    const auto asset = engine::InputActionAsset::FromJson(kTwoMaps);
    ASSERT_TRUE(asset);
    engine::InputAction* playerLeft = asset->FindAction("Player/Left");
    engine::InputAction* touchLeft = asset->FindAction("Touch/Left");
    ASSERT_TRUE(playerLeft && touchLeft);
    // Action names need to be unique only within a map; the qualified path tells the two apart.
    EXPECT_NE(playerLeft, touchLeft);
    EXPECT_EQ(&playerLeft->actionMap(), asset->FindActionMap("Player"));
    EXPECT_EQ(asset->FindAction("Left"), playerLeft) << "a bare name: the first map that has it";
    EXPECT_EQ(asset->FindAction("TouchPosition"), asset->FindAction("Touch/TouchPosition"));
    EXPECT_EQ(asset->FindAction("Player/TouchPosition"), nullptr) << "not in that map";
    EXPECT_EQ(asset->FindAction("Nope"), nullptr);
    EXPECT_EQ(asset->FindAction("Nope/Left"), nullptr);
    EXPECT_EQ(asset->FindActionMap("Nope"), nullptr);

    std::vector<std::string> order;
    asset->ForEachAction([&](engine::InputAction& a) { order.push_back(a.name()); });
    // Map by map, and within a map in the order of the text, so Left appears first and last.
    EXPECT_EQ(order, (Entries{"Left", "Right", "TouchPosition", "Left"}));

    const auto other = engine::InputActionAsset::FromJson(kTwoMaps);
    EXPECT_TRUE(asset->Contains(*playerLeft));
    // Contains goes by identity: the other asset has an action of the same name and path, but it
    // is a different object.
    EXPECT_FALSE(other->Contains(*playerLeft));

    // The result is an action and an index into that action's bindings. Here it is Touch/Left and
    // 0, though the asset spells the path "<Touchscreen>/Press".
    const engine::InputBindingLocation b = asset->FindBinding("<touchscreen>/press");
    EXPECT_EQ(b.action, touchLeft) << "matched by control, not by spelling";
    EXPECT_EQ(b.index, 0);
    // The right arrow is the second binding of Right, after d, hence 1.
    EXPECT_EQ(asset->FindBinding("<Keyboard>/rightArrow").index, 1);
    // A real key that no action is bound to and a text that is no path at all give the same
    // answer, a null action.
    EXPECT_EQ(asset->FindBinding("<Keyboard>/q").action, nullptr);
    EXPECT_EQ(asset->FindBinding("garbage").action, nullptr);
}

TEST_F(InputActionAssetTest, EnableAndDisableReachEveryMap) {
    const auto asset = engine::InputActionAsset::FromJson(kTwoMaps);
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->enabled());
    asset->Enable();
    int enabled = 0;
    asset->ForEachAction([&](engine::InputAction& a) { enabled += a.enabled() ? 1 : 0; });
    EXPECT_EQ(enabled, 4);
    EXPECT_EQ(InputSystem::EnabledActionCount(), 4u);
    // One map going off leaves the asset enabled, because Touch is still on. The asset reports
    // disabled once no map is enabled.
    asset->FindActionMap("Player")->Disable();
    EXPECT_TRUE(asset->enabled());
    asset->Disable();
    EXPECT_FALSE(asset->enabled());
    EXPECT_EQ(InputSystem::EnabledActionCount(), 0u);
}

TEST_F(InputActionAssetTest, AnUnknownBindingPathIsLoggedAndIgnored) {
    // The capture has to exist before the builder runs, because bad paths are logged while the
    // asset is built, not when it is enabled.
    engine::LogCapture capture;
    auto asset = engine::InputActionAssetBuilder("T")
                     .Map("M")
                     .Action("Fire", InputActionType::Button, "Button")
                     .Binding("<Keyboard>/notAKey")
                     .Binding("<Keyboard>/space")
                     .Binding("<Gamepad>/buttonSouth")
                     .Build();
    engine::InputAction& fire = *asset->FindAction("Fire");
    // Of three bindings two are refused, so the surviving space binding moves up to index 0.
    // ASSERT stops the test here if the list is empty, before it is indexed.
    ASSERT_EQ(fire.bindings().size(), 1u);
    EXPECT_EQ(fire.bindings()[0].path, "<Keyboard>/space");
    EXPECT_EQ(capture.Entries().size(), 2u);
    for (const engine::LogEntry& e : capture.Entries())
        EXPECT_EQ(e.level, LogLevel::Error);
    EXPECT_TRUE(capture.ContainsText("<Keyboard>/notAKey"));
    EXPECT_TRUE(capture.ContainsText("<Gamepad>/buttonSouth"));
    // The message names the action by map and name as well as the path, so the entry can be traced
    // to its place in the asset.
    EXPECT_TRUE(capture.ContainsText("M/Fire"));

    // The same from JSON: the asset still loads, without the binding.
    capture.Clear();
    const auto loaded = engine::InputActionAsset::FromJson(
        R"({"name": "T", "maps": [{"name": "M", "actions": [{"name": "Go", "type": "Button",
            "bindings": [{"path": "<Keyboard>/aa"}, {"path": "<Keyboard>/g"}]}]}]})");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->FindAction("Go")->bindings().size(), 1u);
    // Clear dropped the two builder errors, so this one entry comes from the JSON load alone.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.ContainsText("<Keyboard>/aa"));

    // The refused paths do not harm their neighbour: the action still answers to space.
    test::PhaseLog log;
    log.Watch(fire);
    asset->Enable();
    InputSystem::QueueKey(Key::Space, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Fire.started", "Fire.performed"}));
}

TEST_F(InputActionAssetTest, MalformedJsonIsLoggedAndLoadsNothing) {
    // One malformed text and the label that names it in a failure message.
    struct Case {
        const char* what;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", R"({"name": )"},
        {"not an object", R"(["name"])"},
        {"maps not a list", R"({"name": "T", "maps": {}})"},
        {"map not an object", R"({"maps": [3]})"},
        {"map without name", R"({"maps": [{"actions": []}]})"},
        {"action without name", R"({"maps": [{"name": "M", "actions": [{"type": "Button"}]}]})"},
        {"action without type", R"({"maps": [{"name": "M", "actions": [{"name": "A"}]}]})"},
        {"unknown type",
         R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Value"}]}]})"},
        {"name not text", R"({"maps": [{"name": 5, "actions": []}]})"},
        {"initialStateCheck not bool",
         R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "initialStateCheck": 1}]}]})"},
        {"bindings not a list",
         R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "bindings": "<Keyboard>/a"}]}]})"},
        {"binding without path",
         R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "bindings": [{}]}]}]})"},
        {"path not text",
         R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "bindings": [{"path": 1}]}]}]})"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so an error logged by an earlier row cannot make this one
        // pass.
        engine::LogCapture capture;
        EXPECT_EQ(engine::InputActionAsset::FromJson(c.json), nullptr) << c.what;
        // back() on an empty list is undefined, so the test stops here when nothing was logged.
        ASSERT_FALSE(capture.Entries().empty()) << c.what;
        EXPECT_EQ(capture.Entries().back().level, LogLevel::Error) << c.what;
    }
    // No failed load may leave actions registered with the input system.
    EXPECT_EQ(InputSystem::EnabledActionCount(), 0u);
}

TEST_F(InputActionAssetTest, OptionalJsonFieldsTakeDefaults) {
    // The asset has no name, the action has only its two required fields, and the second map has
    // no action list. The unknown "comment" field is no error.
    const auto asset = engine::InputActionAsset::FromJson(
        R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "PassThrough"}]},
                     {"name": "Empty"}], "comment": "ignored"})");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "");
    const engine::InputAction& a = *asset->FindAction("M/A");
    EXPECT_EQ(a.type(), InputActionType::PassThrough);
    EXPECT_EQ(a.expectedControlType(), "");
    EXPECT_FALSE(a.initialStateCheck());
    EXPECT_TRUE(a.bindings().empty());
    // A map without actions is kept and can be found; it is just empty.
    EXPECT_EQ(asset->FindActionMap("Empty")->actionCount(), 0u);
}

TEST_F(InputActionAssetTest, DuplicateNamesAndBuilderStepsOutOfOrderAreErrors) {
    engine::LogCapture capture;
    engine::InputActionAsset asset("T");
    engine::InputActionMap& m = asset.AddActionMap("M");
    // A repeated name gives back the existing map instead of a second one, so references already
    // held stay the right ones.
    EXPECT_EQ(&asset.AddActionMap("M"), &m);
    engine::InputAction& a = m.AddAction("A", InputActionType::Button);
    // The second type is not applied: the action stays the Button it was first added as, and the
    // call only logs.
    EXPECT_EQ(&m.AddAction("A", InputActionType::PassThrough), &a);
    EXPECT_EQ(a.type(), InputActionType::Button);
    EXPECT_EQ(capture.Entries().size(), 2u);

    capture.Clear();
    // The action comes before any map and the binding before any action of map M. Each step is
    // logged and skipped and the chain goes on, so two errors are expected and Build still returns
    // an asset.
    auto built = engine::InputActionAssetBuilder("B")
                     .Action("Orphan", InputActionType::Button)
                     .Map("M")
                     .Binding("<Keyboard>/a")
                     .Build();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->FindAction("Orphan"), nullptr);
    EXPECT_EQ(capture.Entries().size(), 2u);
    for (const engine::LogEntry& e : capture.Entries())
        EXPECT_EQ(e.level, LogLevel::Error);
}

TEST_F(InputActionAssetTest, AnActionAddedToAnEnabledMapIsEnabled) {
    engine::InputActionAsset asset("T");
    engine::InputActionMap& m = asset.AddActionMap("M");
    m.Enable();
    // The binding is attached after the action has joined the enabled map, so it has to take
    // effect on an action that is already listening.
    engine::InputAction& late =
        m.AddAction("Late", InputActionType::Button).WithBinding("<Keyboard>/l");
    EXPECT_TRUE(late.enabled());
    test::PhaseLog log;
    log.Watch(late);
    InputSystem::QueueKey(Key::L, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Late.started", "Late.performed"}));
}

}  // namespace
