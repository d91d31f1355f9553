// Android's device name: Settings.Secure.ANDROID_ID, asked through the activity's Java side
// (stable for this app, signing key and user, across reinstalls). Compiled only for Android.
#include "engine/backend/android/AndroidJni.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

// Any step that fails gives an empty string, so callers must expect one. Each lookup or call is
// followed by a check that clears a pending exception, because JNI forbids most calls while one is
// set.
std::string PlatformDeviceId() {
    android::Activity activity;
    if (!activity) return {};
    JNIEnv* env = activity.Env();
    jmethodID getResolver =
        activity.Method("getContentResolver", "()Landroid/content/ContentResolver;");
    if (!getResolver) return {};
    android::LocalRef resolver{env, env->CallObjectMethod(activity.Object(), getResolver)};
    if (android::Failed(env) || !resolver.ref) return {};
    // FindClass works here because this is a framework class, which the system class loader knows;
    // the app's own classes have to be reached through the activity object.
    android::LocalRef secure{env, env->FindClass("android/provider/Settings$Secure")};
    if (android::Failed(env) || !secure.ref) return {};
    jmethodID getString = env->GetStaticMethodID(
        static_cast<jclass>(secure.ref), "getString",
        "(Landroid/content/ContentResolver;Ljava/lang/String;)Ljava/lang/String;");
    if (android::Failed(env) || !getString) return {};
    android::LocalRef key = activity.NewString("android_id");
    android::LocalRef value{env, env->CallStaticObjectMethod(static_cast<jclass>(secure.ref),
                                                             getString, resolver.ref, key.ref)};
    if (android::Failed(env)) return {};
    // A null answer from Java becomes an empty string here.
    return android::ToString(env, static_cast<jstring>(value.ref));
}

}  // namespace engine::platform
