// Test support: the driving scene plus the interface that answers a run: the score readout,
// the end screen (a ticker with three stars, started by the end screen's bound event), the
// left and right button displays, the black cover, floating texts and the camera rig.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/ui/Image.h"
#include "game/presentation/EndScreenBehaviour.h"
#include "game/presentation/FloatingTextManager.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/ScoreUI.h"
#include "game/presentation/TransitionBehaviour.h"
#include "tests/support/DrivingScene.h"
#include "ui/UIDisplay.h"

namespace test {

// Adds the interface on top of a track that is already built and a car that is ready. Like its
// bases it hands out pointers to its own members, here coinText, so it must stay in place.
struct PresentationScene : DrivingScene {
    ScoreUI* readout = nullptr;
    ScoreTickerBehaviour* ticker = nullptr;
    engine::Text* tickerText = nullptr;
    engine::Image* black = nullptr;
    Thornquill::UI::UIDisplay* left = nullptr;
    Thornquill::UI::UIDisplay* right = nullptr;
    engine::VirtualCamera* startCamera = nullptr;
    engine::VirtualCamera* drivingCamera = nullptr;
    engine::Template coinText{"CoinText"};

    PresentationScene() {
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        engine::SceneObject& readoutObject = scene.CreateObject("Readout", &canvas);
        readout = &readoutObject.AddComponent<ScoreUI>();
        readout->text = &scene.CreateObject("Main", &readoutObject).AddComponent<engine::Text>();
        readout->highscoreText =
            &scene.CreateObject("High", &readoutObject).AddComponent<engine::Text>();

        // Created by the base scene, whose constructor has to have set Instance before this
        // dereference. Only the fields that CarScene left unset are filled in here.
        UserInterfaceManager& ui = *UserInterfaceManager::Instance;
        ui.Left = &Button(canvas, "Left", left);
        ui.Right = &Button(canvas, "Right", right);
        black = &scene.CreateObject("Black", &canvas).AddComponent<engine::Image>();
        // Alpha 0 makes the cover start fully transparent, so a test can see it darken.
        black->color = {0, 0, 0, 0};
        ui.Black = black;

        engine::SceneObject& endScreen = scene.CreateObject("EndScreen", &canvas);
        tickerText = &scene.CreateObject("Count", &endScreen).AddComponent<engine::Text>();
        ticker = &endScreen.AddComponent<ScoreTickerBehaviour>();
        ticker->scoreText = tickerText;
        // With 0.02 s frames, one second is 50 frames.
        ticker->tickTime = 1.0f;
        // Needs ticker to be set already, because Star registers each star with it. The thresholds
        // go in ascending order, so the ticker's list is ascending too.
        for (int required : {25, 50, 100})
            Star(endScreen, required);
        auto& screen = endScreen.AddComponent<EndScreenBehaviour>();
        // The call is bound by method name, so renaming CountScore means changing this text as
        // well; the compiler will not notice a mismatch.
        screen.onGameEnd.AddCall(ticker, "CountScore", engine::BoundCall::Argument::None);

        // Half a second is 25 frames of the test's 0.02 s step, which keeps waits for a text to
        // expire short.
        coinText.Root().AddComponent<FloatingTextBehaviour>().durationInSeconds = 0.5f;
        scene.CreateObject("Texts").AddComponent<FloatingTextManager>().coinTextTemplate =
            &coinText;

        engine::SceneObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        // The blend also takes 25 frames, so a test must run at least that many after a camera
        // change before it looks at the settled view.
        camera.AddComponent<engine::CameraRig>().blendTime = 0.5f;
        startCamera = &scene.CreateObject("StartView").AddComponent<engine::VirtualCamera>();
        drivingCamera = &scene.CreateObject("DriveView").AddComponent<engine::VirtualCamera>();
        // The start view begins with the higher priority, 10 against 0.
        startCamera->priority = 10;
        drivingCamera->priority = 0;
        auto& transition = scene.CreateObject("Transition").AddComponent<TransitionBehaviour>();
        transition.startCamera = startCamera;
        transition.drivingCamera = drivingCamera;
        transition.startToDriving =
            &scene.CreateObject("StartToDriving").AddComponent<engine::TimelinePlayer>();
        transition.drivingToStart =
            &scene.CreateObject("DrivingToStart").AddComponent<engine::TimelinePlayer>();
    }

    // Gives back two things: the image as the result, for the interface manager, and the display
    // through the reference parameter, which sets the fixture's left or right pointer.
    engine::Image& Button(engine::SceneObject& canvas, const char* name,
                          Thornquill::UI::UIDisplay*& display) {
        engine::SceneObject& o = scene.CreateObject(name, &canvas);
        auto& image = o.AddComponent<engine::Image>();
        display = &o.AddComponent<Thornquill::UI::UIDisplay>();
        return image;
    }

    void Star(engine::SceneObject& endScreen, int required) {
        engine::SceneObject& o = scene.CreateObject("Star", &endScreen);
        auto& star = o.AddComponent<StarBehaviour>();
        star.requiredScore = required;
        star.starAnimator = &o.AddComponent<engine::Animator>();
        // The fill is a child object of its own, so it can be handled apart from the star that
        // holds it.
        star.fillingStar = &scene.CreateObject("Fill", &o);
        // Each star is registered twice, in the ticker's list and as a listener of its event. The
        // event therefore calls the handler on all three stars, not just on the one whose score
        // was reached.
        ticker->stars.emplace_back(&star);
        ticker->onActivateStar.AddCall(&star, "OnActivateStarHandler");
    }
};

}  // namespace test
