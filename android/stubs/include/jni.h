/* Stand-in for the JNI header (the Java Native Interface specification's types and the
 * JNIEnv calls the Android backend makes), for compiling and linking where no NDK is. The
 * function table holds only those calls, so its layout is not the VM's: never run against it. */
#pragma once

#include <stdarg.h>
#include <stdint.h>

#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL

typedef uint8_t jboolean;
typedef int32_t jint;
typedef int64_t jlong;
typedef float jfloat;
typedef double jdouble;
typedef jint jsize;

#ifdef __cplusplus
class _jobject {};
class _jclass : public _jobject {};
class _jstring : public _jobject {};
typedef _jobject* jobject;
typedef _jclass* jclass;
typedef _jstring* jstring;
#else
typedef void* jobject;
typedef jobject jclass;
typedef jobject jstring;
#endif
struct _jmethodID;
typedef struct _jmethodID* jmethodID;

#define JNI_FALSE 0
#define JNI_TRUE 1

struct JNINativeInterface;
#ifdef __cplusplus
struct _JNIEnv;
typedef _JNIEnv JNIEnv;
#else
typedef const struct JNINativeInterface* JNIEnv;
#endif

struct JNINativeInterface {
    jclass (*FindClass)(JNIEnv*, const char*);
    jboolean (*ExceptionCheck)(JNIEnv*);
    void (*ExceptionDescribe)(JNIEnv*);
    void (*ExceptionClear)(JNIEnv*);
    void (*DeleteLocalRef)(JNIEnv*, jobject);
    jclass (*GetObjectClass)(JNIEnv*, jobject);
    jmethodID (*GetMethodID)(JNIEnv*, jclass, const char*, const char*);
    jobject (*CallObjectMethodV)(JNIEnv*, jobject, jmethodID, va_list);
    jboolean (*CallBooleanMethodV)(JNIEnv*, jobject, jmethodID, va_list);
    jint (*CallIntMethodV)(JNIEnv*, jobject, jmethodID, va_list);
    void (*CallVoidMethodV)(JNIEnv*, jobject, jmethodID, va_list);
    jmethodID (*GetStaticMethodID)(JNIEnv*, jclass, const char*, const char*);
    jobject (*CallStaticObjectMethodV)(JNIEnv*, jclass, jmethodID, va_list);
    jstring (*NewStringUTF)(JNIEnv*, const char*);
    const char* (*GetStringUTFChars)(JNIEnv*, jstring, jboolean*);
    void (*ReleaseStringUTFChars)(JNIEnv*, jstring, const char*);
};

#ifdef __cplusplus
struct _JNIEnv {
    const JNINativeInterface* functions;

    jclass FindClass(const char* name) { return functions->FindClass(this, name); }
    jboolean ExceptionCheck() { return functions->ExceptionCheck(this); }
    void ExceptionDescribe() { functions->ExceptionDescribe(this); }
    void ExceptionClear() { functions->ExceptionClear(this); }
    void DeleteLocalRef(jobject ref) { functions->DeleteLocalRef(this, ref); }
    jclass GetObjectClass(jobject object) { return functions->GetObjectClass(this, object); }
    jmethodID GetMethodID(jclass c, const char* name, const char* signature) {
        return functions->GetMethodID(this, c, name, signature);
    }
    jmethodID GetStaticMethodID(jclass c, const char* name, const char* signature) {
        return functions->GetStaticMethodID(this, c, name, signature);
    }
    jobject CallObjectMethod(jobject object, jmethodID method, ...) {
        va_list args;
        va_start(args, method);
        jobject result = functions->CallObjectMethodV(this, object, method, args);
        va_end(args);
        return result;
    }
    jboolean CallBooleanMethod(jobject object, jmethodID method, ...) {
        va_list args;
        va_start(args, method);
        jboolean result = functions->CallBooleanMethodV(this, object, method, args);
        va_end(args);
        return result;
    }
    jint CallIntMethod(jobject object, jmethodID method, ...) {
        va_list args;
        va_start(args, method);
        jint result = functions->CallIntMethodV(this, object, method, args);
        va_end(args);
        return result;
    }
    void CallVoidMethod(jobject object, jmethodID method, ...) {
        va_list args;
        va_start(args, method);
        functions->CallVoidMethodV(this, object, method, args);
        va_end(args);
    }
    jobject CallStaticObjectMethod(jclass c, jmethodID method, ...) {
        va_list args;
        va_start(args, method);
        jobject result = functions->CallStaticObjectMethodV(this, c, method, args);
        va_end(args);
        return result;
    }
    jstring NewStringUTF(const char* text) { return functions->NewStringUTF(this, text); }
    const char* GetStringUTFChars(jstring s, jboolean* isCopy) {
        return functions->GetStringUTFChars(this, s, isCopy);
    }
    void ReleaseStringUTFChars(jstring s, const char* chars) {
        functions->ReleaseStringUTFChars(this, s, chars);
    }
};
#endif
