// stb's PNG writer (a header-only library) compiled once, here: a phone has no shared libstb, and
// the NDK links libmain.so with --no-undefined, so every function the game calls must be in it.
// Its own code initialises structs with `{ 0 }`, which -Wextra reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop
