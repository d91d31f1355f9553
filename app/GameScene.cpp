#include "app/GameScene.h"

#include "app/EventLog.h"
#include "audio/AudioTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/GameTypes.h"
#include "game/presentation/ModalPanel.h"
#include "game/run/FirstRunLesson.h"

void RegisterAllTypes() {
    static const bool kRegistered = [] {
        // Each module's own, in the module order (docs/layers.txt).
        engine::RegisterPhysicsTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        RegisterGameTypes();
        RegisterAudioTypes();
        return true;
    }();
    (void)kRegistered;
}

const engine::ContentLibrary& GameContent() {
    static const engine::ContentLibrary& library = []() -> engine::ContentLibrary& {
        RegisterAllTypes();
        // Never freed: the program's content lasts until the process ends, and taking its
        // thousands of objects apart at exit is work no one sees.
        static engine::ContentLibrary& loaded = *new engine::ContentLibrary();
        loaded.LoadFolder("content");
        return loaded;
    }();
    return library;
}

engine::SceneLoadResult BuildGameScene(engine::Scene& scene, Driver driver, Lesson lesson) {
    const engine::ContentLibrary& library = GameContent();
    scene.BeginLoad();
    const engine::SceneLoadResult result = engine::LoadScene(scene, "scenes/Game.json", library);
    // The program's own: the game's events to the console.
    scene.CreateObject("Event Log").AddComponent<EventLog>();
    scene.EndLoad();
    if (driver == Driver::Machine) ModalPanel::PutAwayAll();
    if (driver == Driver::Machine && lesson == Lesson::AsStored) lesson = Lesson::Skip;
    if (auto* teacher = scene.FindComponent<FirstRunLesson>(true);
        teacher && lesson != Lesson::AsStored) {
        teacher->SetPending(lesson == Lesson::Take);
    }
    return result;
}
