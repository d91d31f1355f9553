// TextRenderer: draws lines of text on top of the frame (SDL2_ttf, OpenGL ES 3). The printable
// ASCII glyphs of one font are rendered once into an atlas texture; a string is then one batch
// of textured quads, so drawing allocates nothing. Other characters show as '?'.
//
//   TextRenderer text;
//   if (!text.Init(TextRenderer::FindFont(), 28, why)) ...;   // with the GL context current
//   text.Draw("Score 120 m", 16, 16, {1, 1, 1, 1}, Screen::Width(), Screen::Height());
//
// Positions are in pixels from the top-left corner of the screen to the top-left of the line.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Math.h"

namespace engine::sdl {

class TextRenderer {
public:
    static constexpr int kMaxChars = 256;  // per Draw call; the rest of a longer line is cut

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // $SKIDWAY_FONT if set, else DejaVu Sans from the system's fonts (fonts-dejavu-core); empty
    // when neither exists.
    static std::filesystem::path FindFont();

    bool Init(const std::filesystem::path& fontFile, int pixelSize, std::string& why);
    bool Ready() const { return texture_ != 0; }

    // With a one-pixel dark shadow, so the text reads on any background.
    void Draw(std::string_view text, float x, float y, Color color, int screenWidth,
              int screenHeight, bool shadow = true);
    float LineHeight() const { return static_cast<float>(lineHeight_); }
    float Measure(std::string_view text) const;

private:
    static constexpr char kFirst = ' ', kLast = '~';
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle
        int width = 0, height = 0, advance = 0;
    };
    const Glyph& GlyphFor(char c) const;
    void DrawRun(std::string_view text, float x, float y, Color color);

    GlProgram program_;
    unsigned texture_ = 0, vao_ = 0, vbo_ = 0;
    int uScreen_ = -1, uColor_ = -1, uAtlas_ = -1;
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    int lineHeight_ = 0;
    bool ttfStarted_ = false;
    std::vector<float> quads_;  // reserved for kMaxChars quads
};

}  // namespace engine::sdl
