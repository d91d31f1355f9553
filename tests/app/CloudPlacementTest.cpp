#include <gtest/gtest.h>

#include <cmath>

#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITransform.h"
#include "game/player/PlayerController.h"
#include "tests/support/DataDir.h"

namespace {

// A point as the main camera sees it, in normalised device coordinates.
engine::Vector3 Ndc(const engine::Camera& camera, engine::Vector3 p) {
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    const engine::Vector4 clip =
        camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * engine::Vector4(p, 1.0f);
    return engine::Vector3(clip) / clip.w;
}

// Height on the screen, in pixels from the bottom.
float ScreenY(const engine::Camera& camera, engine::Vector3 p) {
    return (Ndc(camera, p).y * 0.5f + 0.5f) * static_cast<float>(engine::Screen::Height());
}

}  // namespace

// Every cloud, however the sky has turned, sits between the horizon and the interface's top
// readout: in the driving view below the best-score plate, in the start view below the high
// score title. Never behind the text, never on the road.
TEST(CloudPlacement, CloudsStayAboveTheHorizonAndBelowTheReadout) {
    struct View {
        const char* name;
        bool driving;
        const char* readout;
    };
    for (const View& view : {View{"driving", true, "Interface/Content/Score/Best Plate"},
                             View{"start", false, "Interface/Content/Score/Score Text"}}) {
        SCOPED_TRACE(view.name);
        test::ScopedDataDir data;
        engine::InputSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Scene scene;
        BuildGameScene(scene, Driver::Machine);
        scene.RunFrame(1.0f / 60);
        if (view.driving) {
            engine::InputSystem::QueueKey(engine::Key::D, true);
            scene.RunFrame(1.0f / 60);
            engine::InputSystem::QueueKey(engine::Key::D, false);
            ASSERT_TRUE(scene.FindComponent<PlayerController>()->playerActive);
        }
        for (int i = 0; i < 75; ++i)  // the camera settles on its view
            scene.RunFrame(1.0f / 60);
        const engine::Camera* camera = engine::Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        const engine::SceneObject* sky = scene.Find("Sky");
        ASSERT_NE(sky, nullptr);
        const engine::Vector3 eye = camera->sceneObject().Position();
        const float horizon = ScreenY(*camera, eye + engine::Vector3(0, 0, 1e5f));
        const engine::Rect readout =
            scene.Find(view.readout)->GetComponent<engine::UITransform>()->WorldRect();
        int seen = 0;
        for (const auto& cloud : sky->Children()) {
            SCOPED_TRACE(cloud->Name());
            const engine::Vector3 local = cloud->localPosition();
            const float halfHeight = cloud->localScale().y * 0.5f;
            for (int degrees = 0; degrees < 360; degrees += 10) {
                const float a = glm::radians(static_cast<float>(degrees));
                const engine::Vector3 centre =
                    sky->Position() +
                    engine::Vector3(local.x * std::cos(a) + local.z * std::sin(a), local.y,
                                    -local.x * std::sin(a) + local.z * std::cos(a));
                const engine::Vector4 inView = camera->ViewMatrix() * engine::Vector4(centre, 1.0f);
                // Behind the camera (the view looks down -z), or off the screen's sides.
                if (inView.z > 0.0f || std::abs(Ndc(*camera, centre).x) > 1.0f) continue;
                ++seen;
                EXPECT_GT(ScreenY(*camera, centre - engine::Vector3(0, halfHeight, 0)), horizon)
                    << "below the horizon at " << degrees;
                EXPECT_LT(ScreenY(*camera, centre + engine::Vector3(0, halfHeight, 0)), readout.y)
                    << "behind the readout at " << degrees;
            }
        }
        EXPECT_GT(seen, 20);
        engine::InputSystem::Reset();
    }
}
