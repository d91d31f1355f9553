#include "engine/backend/sdl/Screenshot.h"

#include <cstring>
#include <vector>

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include "engine/backend/sdl/GlState.h"

namespace engine::sdl {

bool ReadFrame(int width, int height, std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<size_t>(width) * 4 * static_cast<size_t>(height), 0);
    // Only the read's own error counts, not one an earlier call left flagged.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(GlState::FrameX(), GlState::FrameY(), width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& why) {
    if (width <= 0 || height <= 0) {
        why = "nothing to capture: the frame is empty";
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels;
    if (!ReadFrame(width, height, pixels)) {
        why = "the frame could not be read back";
        return false;
    }
    // GL's rows run bottom-up, PNG's top-down. The picture is opaque whatever alpha says.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * rowBytes],
                    &pixels[static_cast<size_t>(height - 1 - y) * rowBytes], rowBytes);
    }
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    // The folder must exist: a mistyped path fails here rather than growing folders.
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(),
                        static_cast<int>(rowBytes))) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::sdl
