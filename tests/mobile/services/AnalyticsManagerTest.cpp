#include "mobile/services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "tests/support/LiveOpsWorld.h"

namespace {

using MobileGameSystems::AnalyticsManager;

// A service whose check completes when the test says, from a thread of the test's own.
class ControlledService : public engine::AnalyticsService {
public:
    int checks = 0;
    // Null until a check has begun, so CompleteOnWorker needs a manager to exist first. A second
    // check replaces it, and the earlier result can then no longer be completed from here.
    std::shared_ptr<engine::AsyncResult<engine::AnalyticsStatus>> pending;
    std::shared_ptr<engine::AnalyticsApp> app;

    std::shared_ptr<engine::AsyncResult<engine::AnalyticsStatus>> CheckDependencies() override {
        ++checks;
        pending = std::make_shared<engine::AsyncResult<engine::AnalyticsStatus>>();
        return pending;
    }
    std::shared_ptr<engine::AnalyticsApp> DefaultApp() override { return app; }

    void CompleteOnWorker(engine::AnalyticsStatus status) {
        // The lambda holds its own reference to the result. Joining makes the completion finish
        // before the test goes on, so the next frame is certain to find it and no test depends on
        // timing.
        std::thread worker([result = pending, status] { result->Complete(status); });
        worker.join();
    }
};

class CountingApp : public engine::AnalyticsApp {
public:
    std::vector<std::string> events;
    void LogEvent(std::string_view name, const engine::AnalyticsParameters&) override {
        // Copies the name, since a string_view need not outlive the call.
        events.emplace_back(name);
    }
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        auto owned = std::make_unique<ControlledService>();
        // The raw pointer is taken before ownership moves to the shared slot, and is good only
        // while this service stays installed there.
        service = owned.get();
        service->app = app;
        engine::AnalyticsService::SetShared(std::move(owned));
    }

    // Declared first because its constructor clears the shared analytics service. The fixture's
    // constructor body runs after that, so the service it installs stays in place.
    test::LiveOpsWorld world{"UTC0", *engine::DateTime::FromDate(2024, 5, 1)};
    ControlledService* service = nullptr;
    std::shared_ptr<CountingApp> app = std::make_shared<CountingApp>();
    engine::Scene scene;
};

TEST_F(AnalyticsManagerTest, TheHandleIsTakenOnAFrameAfterTheWorkerCompletes) {
    auto& manager = scene.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    scene.CreateObject("Second").AddComponent<AnalyticsManager>();
    // One frame is enough for the second manager's object to be gone. The first keeps the
    // instance, and only its check was made.
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(service->checks, 1);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(AnalyticsManager::Instance.Get(), &manager);

    manager.LogEvent("too early");
    service->CompleteOnWorker(engine::AnalyticsStatus::Available);
    EXPECT_FALSE(manager.App());  // not until the main thread takes it
    scene.RunFrame(1.0f / 60);
    ASSERT_TRUE(manager.App());
    manager.LogEvent("run_end");
    // The event logged before the handle was taken is dropped, not queued: the list holds run_end
    // alone.
    EXPECT_EQ(app->events, std::vector<std::string>{"run_end"});
}

TEST_F(AnalyticsManagerTest, AFailedCheckLogsTheStatusAndLeavesNoHandle) {
    auto& manager = scene.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    // No frame has run yet, so this relies on the check being started as the component is added.
    service->CompleteOnWorker(engine::AnalyticsStatus::UnavailableMissing);
    engine::LogCapture log;
    scene.RunFrame(1.0f / 60);
    // The second frame shows that the failure is reported once and not again on each frame.
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Could not resolve all analytics dependencies: UnavailableMissing"),
              1);
    EXPECT_FALSE(manager.App());
}

TEST_F(AnalyticsManagerTest, ACheckThatEndsAfterTheManagerIsGoneChangesNothing) {
    engine::SceneObject& holder = scene.CreateObject("Analytics");
    holder.AddComponent<AnalyticsManager>();
    scene.Destroy(holder);
    scene.RunFrame(1.0f / 60);
    engine::LogCapture log;
    // The service still holds the pending result, so it can be completed although the manager that
    // asked for it has been destroyed.
    service->CompleteOnWorker(engine::AnalyticsStatus::UnavailableOther);
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(log.Entries().empty());
    // A new manager (a later scene's) may start again.
    scene.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    // The count covers both managers: one check from the destroyed one and one from its successor.
    EXPECT_EQ(service->checks, 2);
}

}  // namespace
