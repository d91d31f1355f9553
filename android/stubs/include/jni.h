/* Stand-in for the JNI header (the Java Native Interface's types and the
 * JNIEnv calls the Android backend makes), for compiling and linking where no NDK is. The
 * function table holds only those calls, so its layout is not the VM's: never run against it. */
#pragma once

#include <stdint.h>

/* Default visibility keeps a function marked JNIEXPORT in the shared library's symbol table even
   in a build that hides symbols, and that table is where the VM finds native methods by name. */
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL

typedef uint8_t jboolean;
typedef int32_t jint;
typedef int64_t jlong;
typedef float jfloat;
typedef double jdouble;
typedef jint jsize;

#ifdef __cplusplus
/* The empty classes give C++ its type checks: a jclass or jstring converts to jobject by itself,
   but a jobject, such as CallObjectMethod's result, needs a cast to become a jstring. In C all
   three are void*, so nothing is checked. */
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

/* Declared ahead of its body because JNIEnv must be named before the table's signatures can use
   it. C++ makes JNIEnv a struct holding the table pointer, C makes it the pointer itself, so C++
   writes env->FindClass(name) and C writes (*env)->FindClass(env, name). */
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
    jobject (*CallObjectMethod)(JNIEnv*, jobject, jmethodID, ...);
    jboolean (*CallBooleanMethod)(JNIEnv*, jobject, jmethodID, ...);
    jint (*CallIntMethod)(JNIEnv*, jobject, jmethodID, ...);
    void (*CallVoidMethod)(JNIEnv*, jobject, jmethodID, ...);
    jmethodID (*GetStaticMethodID)(JNIEnv*, jclass, const char*, const char*);
    jobject (*CallStaticObjectMethod)(JNIEnv*, jclass, jmethodID, ...);
    jstring (*NewStringUTF)(JNIEnv*, const char*);
    const char* (*GetStringUTFChars)(JNIEnv*, jstring, jboolean*);
    void (*ReleaseStringUTFChars)(JNIEnv*, jstring, const char*);
};

#ifdef __cplusplus
/* Each wrapper passes `this` as the table's first argument and adds no check of its own, so
   `functions` and the entry called must be set. */
struct _JNIEnv {
    const JNINativeInterface* functions;

    jclass FindClass(const char* name) { return functions->FindClass(this, name); }
    jboolean ExceptionCheck() { return functions->ExceptionCheck(this); }
    void ExceptionDescribe() { functions->ExceptionDescribe(this); }
    void ExceptionClear() { functions->ExceptionClear(this); }
    void DeleteLocalRef(jobject ref) { functions->DeleteLocalRef(this, ref); }
    jclass GetObjectClass(jobject object) { return functions->GetObjectClass(this, object); }
    /* The signature is a JNI descriptor: "(I)V" stands for a method that takes an int and returns
       nothing. */
    jmethodID GetMethodID(jclass c, const char* name, const char* signature) {
        return functions->GetMethodID(this, c, name, signature);
    }
    jmethodID GetStaticMethodID(jclass c, const char* name, const char* signature) {
        return functions->GetStaticMethodID(this, c, name, signature);
    }
    /* The arguments go on through C varargs, so the compiler can't check them against the method's
       signature. A float arrives as a double, and a Java long needs a jlong, since a plain int
       would pass only 32 bits. */
    template <class... A>
    jobject CallObjectMethod(jobject object, jmethodID method, A... args) {
        return functions->CallObjectMethod(this, object, method, args...);
    }
    template <class... A>
    jboolean CallBooleanMethod(jobject object, jmethodID method, A... args) {
        return functions->CallBooleanMethod(this, object, method, args...);
    }
    template <class... A>
    jint CallIntMethod(jobject object, jmethodID method, A... args) {
        return functions->CallIntMethod(this, object, method, args...);
    }
    template <class... A>
    void CallVoidMethod(jobject object, jmethodID method, A... args) {
        functions->CallVoidMethod(this, object, method, args...);
    }
    template <class... A>
    jobject CallStaticObjectMethod(jclass c, jmethodID method, A... args) {
        return functions->CallStaticObjectMethod(this, c, method, args...);
    }
    jstring NewStringUTF(const char* text) { return functions->NewStringUTF(this, text); }
    /* The characters returned must go back through ReleaseStringUTFChars with the same jstring
       once they are no longer needed. */
    const char* GetStringUTFChars(jstring s, jboolean* isCopy) {
        return functions->GetStringUTFChars(this, s, isCopy);
    }
    void ReleaseStringUTFChars(jstring s, const char* chars) {
        functions->ReleaseStringUTFChars(this, s, chars);
    }
};
#endif
