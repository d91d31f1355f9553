/*
 * Loads a scene whose overlay object carries a DebugEnabler and runs one frame, checking that a
 * release build switches the overlay off and its child never records a first frame.
 */
#include "foundations/DebugEnabler.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Build.h"
#include "tests/support/Recorder.h"

TEST(DebugEnabler, KeepsItsObjectActiveOnlyInADevelopmentBuild) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        engine::Build::SetDevelopmentBuild(development);
        test::Journal journal;
        engine::Scene scene;
        scene.BeginLoad();
        engine::SceneObject& overlay = scene.CreateObject("DebugOverlay");
        overlay.AddComponent<Thornquill::Debugging::DebugEnabler>();
        auto& child = scene.CreateObject("Counter", &overlay).AddComponent<test::Recorder>();
        child.journal = &journal;
        scene.EndLoad();
        scene.RunFrame(0.02f);
        EXPECT_EQ(overlay.activeSelf(), development);
        EXPECT_EQ(test::CountOf(journal, "r.first"), development ? 1 : 0);
    }
    // The build flag is process-wide, so later tests need it put back.
    engine::Build::Reset();
}
