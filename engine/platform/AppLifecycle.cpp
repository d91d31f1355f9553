#include "engine/platform/AppLifecycle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {
bool g_inBackground = false;
}  // namespace

Event<>& AppLifecycle::WillEnterBackground() {
    static Event<> event("AppLifecycle::WillEnterBackground");
    return event;
}

Event<>& AppLifecycle::DidEnterForeground() {
    static Event<> event("AppLifecycle::DidEnterForeground");
    return event;
}

void AppLifecycle::EnterBackground() {
    if (g_inBackground) return;
    g_inBackground = true;
    // Listeners first, so what they change on the way out (a paused run's state) is saved too.
    WillEnterBackground().Raise();
    AudioSystem::SetFocusPaused(true);
    // A phone may end a background app without another word: nothing may stay unwritten.
    SettingsStore::Shared().Save();
}

void AppLifecycle::EnterForeground() {
    if (!g_inBackground) return;
    g_inBackground = false;
    AudioSystem::SetFocusPaused(false);
    DidEnterForeground().Raise();
}

bool AppLifecycle::InBackground() {
    return g_inBackground;
}

void AppLifecycle::Reset() {
    g_inBackground = false;
}

}  // namespace engine
