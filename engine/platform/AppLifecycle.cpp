#include "engine/platform/AppLifecycle.h"

#include "engine/platform/AppFocus.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {
bool g_inBackground = false;
bool g_quitRequested = false;
}  // namespace

void AppLifecycle::EnterBackground() {
    if (g_inBackground) return;
    g_inBackground = true;
    // Listeners first, so what they change on the way out (the paused run) is saved too.
    AppFocus::OnFocusLost.Raise();
    OnBackground.Raise();  // sound goes quiet
    // A phone may end a background app without another word: nothing may stay unwritten.
    SettingsStore::Shared().SaveInBackground();
    BackgroundFileWriter::Shared().Flush();
}

void AppLifecycle::EnterForeground() {
    if (!g_inBackground) return;
    g_inBackground = false;
    OnForeground.Raise();
}

bool AppLifecycle::InBackground() {
    return g_inBackground;
}

void AppLifecycle::RequestQuit() {
    g_quitRequested = true;
    BackgroundFileWriter::Shared().Flush();  // what is saved later waits for the exit
}

bool AppLifecycle::QuitRequested() {
    return g_quitRequested;
}

void AppLifecycle::Reset() {
    g_inBackground = false;
    g_quitRequested = false;
}

}  // namespace engine
