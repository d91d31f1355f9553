// Android's assets are inside the APK: the root is the package's own (an empty path, which
// SDL_RWFromFile reads from the APK), and folders are listed through the activity's
// AssetManager. Compiled only for Android.
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <algorithm>

#include "engine/backend/android/AndroidJni.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

std::filesystem::path DefaultAssetsRoot() {
    return {};
}

bool ListAssetFolder(const std::filesystem::path& root, std::string_view folder,
                     std::string_view extension, std::vector<std::string>& names,
                     std::string& error) {
    names.clear();
    const std::string path = (root / std::filesystem::path(folder)).string();
    android::Activity activity;
    jmethodID getAssets =
        activity ? activity.Method("getAssets", "()Landroid/content/res/AssetManager;") : nullptr;
    if (!getAssets) {
        error = "the activity's assets cannot be reached";
        return false;
    }
    JNIEnv* env = activity.Env();
    android::LocalRef assets{env, env->CallObjectMethod(activity.Object(), getAssets)};
    AAssetManager* manager =
        android::Failed(env) || !assets.ref ? nullptr : AAssetManager_fromJava(env, assets.ref);
    AAssetDir* dir = manager ? AAssetManager_openDir(manager, path.c_str()) : nullptr;
    if (!dir) {
        error = "the APK's asset folder \"" + path + "\" cannot be listed";
        return false;
    }
    while (const char* name = AAssetDir_getNextFileName(dir)) {
        const std::string_view file = name;
        if (file.size() > extension.size() && file.ends_with(extension)) names.emplace_back(file);
    }
    AAssetDir_close(dir);
    // AAssetManager_openDir opens any name, present or not: a folder with nothing to list
    // counts as missing.
    if (names.empty()) {
        error = "the APK's asset folder \"" + path + "\" holds no " + std::string(extension);
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace engine::platform
