// Small helpers for calling the activity's Java side from the game's thread (SDL's main
// thread, attached to the VM by SDL). Compiled only for Android.
//
//   engine::android::Activity activity;
//   if (activity) activity.CallBoolean("openLink", "(Ljava/lang/String;)Z", text.ref);
#pragma once

#include <SDL_system.h>
#include <jni.h>

#include <string>

namespace engine::android {

// Deletes a JNI local reference when it goes out of scope.
struct LocalRef {
    JNIEnv* env;
    jobject ref;
    LocalRef(JNIEnv* e, jobject r) : env(e), ref(r) {}
    ~LocalRef() {
        if (ref) env->DeleteLocalRef(ref);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
};

// True (and the exception cleared) when the last call threw.
inline bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // into the log, where a developer looks
    env->ExceptionClear();
    return true;
}

inline std::string ToString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The running SkidwayActivity; its methods are found through the object itself, since the
// system class loader of a native thread does not know the app's classes.
class Activity {
public:
    Activity()
        : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())),
          object_(env_, env_ ? static_cast<jobject>(SDL_AndroidGetActivity()) : nullptr),
          class_(env_, object_.ref ? env_->GetObjectClass(object_.ref) : nullptr) {}

    explicit operator bool() const { return class_.ref != nullptr; }
    JNIEnv* Env() const { return env_; }
    jobject Object() const { return object_.ref; }

    // The method, or null (exception cleared) when the activity has none of that name.
    jmethodID Method(const char* name, const char* signature) const {
        jmethodID id = env_->GetMethodID(static_cast<jclass>(class_.ref), name, signature);
        return Failed(env_) ? nullptr : id;
    }

    LocalRef NewString(const std::string& text) const {
        return {env_, env_->NewStringUTF(text.c_str())};
    }

private:
    JNIEnv* env_;
    LocalRef object_;
    LocalRef class_;
};

}  // namespace engine::android
