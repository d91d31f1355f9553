// Android's safe area: SkidwayActivity hands its window insets (system bars and the display
// cutout, in pixels of the surface SDL draws to) to nativeSetSafeAreaInsets on the UI thread
// whenever they change; Screen::SafeArea reads them on the game's thread. Compiled only for
// Android. The JNI entry sits in the file Screen.cpp calls into, so a static link keeps it.
#include <jni.h>

#include <mutex>

#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

// One lock, so the game never reads half of an update.
std::mutex g_lock;
ScreenInsets g_insets;

}  // namespace

ScreenInsets SafeAreaInsets() {
    const std::lock_guard<std::mutex> hold(g_lock);
    return g_insets;
}

}  // namespace engine::platform

extern "C" JNIEXPORT void JNICALL
Java_com_thornquill_skidway_SkidwayActivity_nativeSetSafeAreaInsets(JNIEnv*, jclass, jint left,
                                                                    jint top, jint right,
                                                                    jint bottom) {
    const std::lock_guard<std::mutex> hold(engine::platform::g_lock);
    engine::platform::g_insets = {left, top, right, bottom};
}
