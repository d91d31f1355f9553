// stb's TrueType rasteriser (a header-only library) compiled once, here, for the glyph atlas:
// like the PNG writer, a phone has no shared libstb and libmain.so links with --no-undefined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop
