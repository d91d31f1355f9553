// The garage in the real game scene: five cars that differ in look only, bought with coins
// through a confirmed press, the car driven kept as a setting across a relaunch.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshComponents.h"
#include "game/garage/Garage.h"
#include "game/player/PlayerController.h"
#include "game/run/GameManager.h"
#include "tests/mobile/save/SaveRecord.h"
#include "tests/support/Clicks.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

// Runs the real game without a window, over a data directory and device id that belong to the
// fixture, and checks the garage in its scene. Each test calls Launch first, because Panel, Car
// and Paint look everything up in the scene of the current app_. A second Launch in the same test
// acts as a relaunch over the same data. Tests press the garage directly or click its interface
// paths, then read the outcome from the labels, the coin count and the materials on the car.
class GarageTest : public ::testing::Test {
protected:
    GarageTest() { engine::InputSystem::Reset(); }
    ~GarageTest() override {
        app_.reset();
        engine::InputSystem::Reset();
    }
    void Launch() {
        // The old app must go first: make_unique would otherwise build the second one while the
        // first still lived. Writes are flushed and the settings reopened in between, so the new
        // app starts from what was stored.
        app_.reset();
        engine::BackgroundFileWriter::Shared().Flush();
        engine::SettingsStore::ReopenShared();
        app_ = std::make_unique<GameApp>(test::HeadlessGame(5));
        app_->RunHeadless(2);
    }
    Garage& Panel() { return *app_->scene().FindComponent<Garage>(); }
    engine::SceneObject& Car() {
        return app_->scene().FindComponent<PlayerController>()->sceneObject();
    }
    engine::Material* Paint(const char* part) {
        return Car().Find(part)->GetComponent<engine::MeshRenderer>()->material.Get();
    }
    void ShowCar(const std::string& name) {
        // Takes at most one step per car, so an unknown name ends the loop after a full round. The
        // assertion then fails, but it returns from this helper only and the calling test runs on.
        for (size_t i = 0; i < Panel().cars.size() && Panel().Shown()->Name() != name; ++i)
            Panel().NextCar();
        ASSERT_EQ(Panel().Shown()->Name(), name);
    }

    // Declared ahead of app_ so that it outlives it, as members are destroyed in reverse order.
    test::ScopedDataDir data;
    test::DeviceIdOverride device{"garage-test-device"};
    std::unique_ptr<GameApp> app_;
};

TEST_F(GarageTest, FiveCarsDifferInShapeAndPaintOnlyEachWithAPrice) {
    Launch();
    ASSERT_GE(Panel().cars.size(), 5u);
    std::set<std::string> looks;
    const engine::BoxCollider* collider = Car().GetComponent<engine::BoxCollider>();
    // A copy taken before any look is applied, so the loop compares against the original size.
    const engine::Vector3 size = collider->size();
    for (const auto& look : Panel().cars) {
        look->ApplyTo(Car());
        const engine::SceneObject& body = *Car().Find("Body");
        const engine::SceneObject& cabin = *Car().Find("Cabin");
        // Two cars alike in all four values would give the same string, and the set would end up
        // smaller than the list of cars.
        looks.insert(fmt::format("{} {} {} {}", body.localScale().z, cabin.localScale().y,
                                 cabin.localPosition().z, Paint("Body")->Name()));
        EXPECT_EQ(collider->size(), size) << "the collider is the same for every car";
        EXPECT_EQ(look->Owned(), look->price == 0) << look->Name()
                                                   << ": a fresh player owns "
                                                      "the free car only";
    }
    EXPECT_EQ(looks.size(), Panel().cars.size()) << "each car has a shape and paint of its own";
}

TEST_F(GarageTest, ACarIsBoughtOnASecondPressAndDrivenAfterARelaunch) {
    Launch();
    const CarLook& first = *Panel().cars.front();
    // Lies between the two prices used below: 150 short of 600, but enough for 400 with 50 left.
    Panel().coins->SetCount(450);
    Panel().OpenGarage();
    EXPECT_EQ(Panel().Shown(), &first) << "the garage opens on the car driven";
    ShowCar("Car/Box Van");  // 600: too dear
    Panel().PressAction();
    EXPECT_EQ(Panel().actionLabel->text, "Not enough coins") << "nothing to confirm";
    // A refused press must not count as the first half of a confirmation, so a second one changes
    // nothing either.
    Panel().PressAction();
    EXPECT_FALSE(Panel().Shown()->Owned());
    EXPECT_EQ(Panel().actionLabel->text, "Not enough coins");
    EXPECT_EQ(Panel().coins->Count(), 450);

    ShowCar("Car/Sprinter");  // 400
    Panel().PressAction();
    EXPECT_FALSE(Panel().Shown()->Owned()) << "the first press asks to confirm";
    EXPECT_EQ(Panel().actionLabel->text, "Confirm: pay 400");
    Panel().PressAction();
    EXPECT_TRUE(Panel().Shown()->Owned());
    EXPECT_EQ(Panel().coins->Count(), 50);
    EXPECT_EQ(Panel().Driven(), Panel().Shown()) << "a bought car is driven";
    EXPECT_EQ(Panel().actionLabel->text, "Driving");
    EXPECT_EQ(Paint("Body")->Name(), "Paint/Sprinter Body");

    // Coins, choice and paint must now all come back from storage, since the app that held them is
    // destroyed.
    Launch();
    EXPECT_EQ(Panel().coins->Count(), 50);
    EXPECT_EQ(Panel().Driven()->Name(), "Car/Sprinter");
    EXPECT_EQ(Paint("Body")->Name(), "Paint/Sprinter Body") << "the setting is applied at start";

    Panel().OpenGarage();
    ShowCar(first.Name());
    Panel().PressAction();  // owned: drive it, nothing to pay
    EXPECT_EQ(Panel().coins->Count(), 50);
    EXPECT_EQ(Paint("Body")->Name(), "Paint/Car Body");
}

TEST_F(GarageTest, ThePanelsButtonsBrowseAndDrive) {
    Launch();
    test::Clicks click(app_->scene());
    click.On("Interface/Content/Terms/Card/Accept");
    click.On("Interface/Content/Garage/Garage Button");
    ASSERT_TRUE(Panel().IsOpen());
    const std::string panel = "Interface/Content/Garage/Garage Panel/Panel/";
    click.On(panel + "Next");
    EXPECT_EQ(Panel().Shown(), Panel().cars[1].Get());
    EXPECT_EQ(Panel().nameText->text, Panel().cars[1]->displayName);
    click.On(panel + "Previous");
    // From index 1 the first click returns to index 0, and this one wraps round to the last car.
    click.On(panel + "Previous");
    EXPECT_EQ(Panel().Shown(), Panel().cars.back().Get()) << "browsing goes round";
    const float before = Panel().previewBody->sizeDelta.x;
    app_->RunHeadless(20);
    EXPECT_NE(Panel().previewBody->sizeDelta.x, before) << "the preview turns";
    // Enough coins for the last car, so the two clicks that follow can ask and then pay.
    Panel().coins->SetCount(5000);
    click.On(panel + "Action");
    click.On(panel + "Action");
    EXPECT_TRUE(Panel().cars.back()->Owned());
    click.On(panel + "Done");
    app_->RunHeadless(20);
    EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(GarageTest, TheButtonShowsOnTheStartScreenAndARunClosesThePanel) {
    Launch();
    Panel().OpenGarage();
    app_->RunHeadless(30);
    EXPECT_TRUE(Panel().IsOpen());
    // The run is started on the manager and not through the panel, so the panel has to close in
    // response to the run.
    GameManager::Instance->PlayGame();
    app_->RunHeadless(30);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(Panel().openButton->activeSelf());
    GameManager::Instance->EndGame();
    app_->RunHeadless(2);
    EXPECT_FALSE(Panel().openButton->activeSelf()) << "not over the end screen";
    GameManager::Instance->ResetGame();
    app_->RunHeadless(150);
    EXPECT_TRUE(Panel().openButton->activeSelf()) << "back on the start screen";
}

}  // namespace
