// Input inside the frame: a throwing input callback or input step is logged and the frame, and
// input, go on.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/input/InputActionAssetBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace {

using Context = engine::InputAction::CallbackContext;

// Throws on every press it hears, counts the releases.
class Jumper : public engine::Component {
    ENGINE_COMPONENT(Jumper)
public:
    int presses = 0;
    int releases = 0;
    // Valid only once OnCreate has built the asset, since it dereferences both the asset and the
    // found action. The second test calls it straight after AddComponent.
    engine::InputAction& Jump() { return *asset->FindAction("Jump"); }

protected:
    void OnCreate() override {
        asset = engine::InputActionAssetBuilder("Controls")
                    .Map("Player")
                    .Action("Jump", engine::InputActionType::Button, "Button")
                    .Binding("<Keyboard>/space")
                    .Build();
        // Press and release go to separate handlers, so a failure in the first can be told apart
        // from a lost release.
        Jump().performed.Add<&Jumper::Press>(this);
        Jump().canceled.Add<&Jumper::Release>(this);
    }
    void OnEnable() override { asset->Enable(); }
    void OnDisable() override { asset->Disable(); }

public:
    void Press(const Context&) {
        // Counted before the throw, so the tests still see that the failed call was made.
        ++presses;
        throw std::runtime_error("jump failed");
    }
    void Release(const Context&) { ++releases; }

private:
    std::unique_ptr<engine::InputActionAsset> asset;
};

class InputGuardTest : public ::testing::Test {
protected:
    // The input system is static state shared by the tests, so it is reset on both sides to keep
    // queued or held keys from reaching another test.
    void SetUp() override { engine::InputSystem::Reset(); }
    void TearDown() override { engine::InputSystem::Reset(); }
};

// Press and release are run in separate frames, so one tap gives one performed and one canceled.
void Tap(engine::Scene& scene) {
    engine::InputSystem::QueueKey(engine::Key::Space, true);
    scene.RunFrame(0.02f);
    engine::InputSystem::QueueKey(engine::Key::Space, false);
    scene.RunFrame(0.02f);
}

}  // namespace

TEST_F(InputGuardTest, AThrowingInputCallbackIsLoggedWithItsComponentAndInputGoesOn) {
    engine::Scene scene;
    auto& jumper = scene.CreateObject("Car").AddComponent<Jumper>();
    engine::LogCapture log;
    EXPECT_NO_THROW(Tap(scene));
    EXPECT_NO_THROW(Tap(scene));
    EXPECT_EQ(2, jumper.presses);
    EXPECT_EQ(2, jumper.releases) << "the release after a failed press still arrives";
    // Two taps throw once each, hence two entries. The text names the map and action, the phase,
    // the component type, its object and the exception's message.
    EXPECT_EQ(2, log.Count(engine::LogLevel::Error,
                           "Input callback 'Player/Jump' performed failed in Jumper on 'Car': "
                           "jump failed"));
}

TEST_F(InputGuardTest, AThrowingInputStepIsLoggedAndTheQueuedInputStillArrives) {
    engine::Scene scene;
    auto& jumper = scene.CreateObject("Car").AddComponent<Jumper>();
    // Takes the throwing handler off, leaving the input step as the one source of failure; Release
    // stays attached for the last check.
    jumper.Jump().performed.Remove<&Jumper::Press>(&jumper);
    int presses = 0;
    jumper.Jump().performed.Add([&](const Context&) { ++presses; });
    bool fail = true;
    scene.SetInputStep([&] {
        if (fail) throw std::runtime_error("no window");
    });
    engine::LogCapture log;
    engine::InputSystem::QueueKey(engine::Key::Space, true);
    EXPECT_NO_THROW(scene.RunFrame(0.02f));
    EXPECT_EQ(1, presses);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Input step failed: no window"));
    // With the step working again, the release must still reach the action pressed during the
    // failed frame.
    fail = false;
    engine::InputSystem::QueueKey(engine::Key::Space, false);
    scene.RunFrame(0.02f);
    EXPECT_EQ(1, jumper.releases);
}
