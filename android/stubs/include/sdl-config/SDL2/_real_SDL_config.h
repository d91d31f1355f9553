/* Stand-in for SDL's build configuration on Android (Debian's SDL_config.h includes this name),
 * so that Debian's SDL headers declare the phone's SDL: a 64-bit C library with the usual
 * headers, no x86 intrinsics, Android's video and GLES. Only what the public headers read. */
#pragma once

#define SIZEOF_VOIDP 8
#define HAVE_GCC_ATOMICS 1
#define HAVE_LIBC 1
#define STDC_HEADERS 1
#define HAVE_STDARG_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDINT_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_CTYPE_H 1
#define HAVE_MATH_H 1
#define HAVE_LIMITS_H 1
#define HAVE_ALLOCA_H 1

#define SDL_VIDEO_DRIVER_ANDROID 1
#define SDL_VIDEO_OPENGL_ES2 1
#define SDL_VIDEO_OPENGL_EGL 1
