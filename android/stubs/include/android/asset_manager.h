/* Stand-in for the NDK's asset manager header (libandroid): listing a folder of the APK. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AAssetManager AAssetManager;
typedef struct AAssetDir AAssetDir;

AAssetDir* AAssetManager_openDir(AAssetManager* mgr, const char* dirName);
const char* AAssetDir_getNextFileName(AAssetDir* assetDir);
void AAssetDir_close(AAssetDir* assetDir);

#ifdef __cplusplus
}
#endif
