// Android's link opener: SkidwayActivity.openLink starts an ACTION_VIEW intent (a browser, the
// store app). Compiled only for Android.
#include "engine/backend/android/AndroidJni.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

bool OpenLinkOnPlatform(const std::string& address, std::string& error) {
    android::Activity activity;
    jmethodID open = activity ? activity.Method("openLink", "(Ljava/lang/String;)Z") : nullptr;
    if (!open) {
        error = "the activity cannot open links";
        return false;
    }
    android::LocalRef text = activity.NewString(address);
    const bool opened = activity.Env()->CallBooleanMethod(activity.Object(), open, text.ref);
    if (android::Failed(activity.Env()) || !opened) {
        error = "no app on the device opens it";
        return false;
    }
    return true;
}

}  // namespace engine::platform
