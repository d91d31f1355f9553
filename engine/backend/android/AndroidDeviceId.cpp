// Android's device name: Settings.Secure.ANDROID_ID, asked through the activity's Java side
// (stable for this app, signing key and user, across reinstalls). Compiled only for Android.
#include <SDL_system.h>
#include <jni.h>

#include <string>

#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

// Deletes a JNI local reference when it goes out of scope.
struct LocalRef {
    JNIEnv* env;
    jobject ref;
    ~LocalRef() {
        if (ref) env->DeleteLocalRef(ref);
    }
};

bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

std::string PlatformDeviceId() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return {};
    LocalRef activity{env, static_cast<jobject>(SDL_AndroidGetActivity())};
    if (!activity.ref) return {};
    LocalRef activityClass{env, env->GetObjectClass(activity.ref)};
    jmethodID getResolver =
        env->GetMethodID(static_cast<jclass>(activityClass.ref), "getContentResolver",
                         "()Landroid/content/ContentResolver;");
    if (Failed(env) || !getResolver) return {};
    LocalRef resolver{env, env->CallObjectMethod(activity.ref, getResolver)};
    if (Failed(env) || !resolver.ref) return {};
    LocalRef secure{env, env->FindClass("android/provider/Settings$Secure")};
    if (Failed(env) || !secure.ref) return {};
    jmethodID getString = env->GetStaticMethodID(
        static_cast<jclass>(secure.ref), "getString",
        "(Landroid/content/ContentResolver;Ljava/lang/String;)Ljava/lang/String;");
    if (Failed(env) || !getString) return {};
    LocalRef key{env, env->NewStringUTF("android_id")};
    LocalRef value{env, env->CallStaticObjectMethod(static_cast<jclass>(secure.ref), getString,
                                                    resolver.ref, key.ref)};
    if (Failed(env) || !value.ref) return {};
    const char* chars = env->GetStringUTFChars(static_cast<jstring>(value.ref), nullptr);
    if (!chars) return {};
    std::string id = chars;
    env->ReleaseStringUTFChars(static_cast<jstring>(value.ref), chars);
    return id;
}

}  // namespace engine::platform
