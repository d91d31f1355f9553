// TextRenderer: draws text on top of the frame (SDL2_ttf, OpenGL ES 3). The printable ASCII
// glyphs of one font are rendered once, large, into a mipmapped atlas texture; a string is then
// one batch of textured quads at any size, so drawing allocates nothing. Other characters show
// as '?'.
//
//   TextRenderer text;
//   if (!text.Init(TextRenderer::FindFont(), 96, why)) ...;   // with the GL context current
//   text.Draw("Score 120 m", 16, 16, 28, {1, 1, 1, 1}, Screen::Width(), Screen::Height());
//
// Positions are in pixels from the top-left corner of the screen to the top-left of the line.
// DrawPlaced takes the line through any affine map (scaled, rotated) instead.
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
    static constexpr int kMaxChars = 256;  // per line drawn; the rest of a longer line is cut

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // $SKIDWAY_FONT if set, else DejaVu Sans from the system's fonts (fonts-dejavu-core); empty
    // when neither exists.
    static std::filesystem::path FindFont();

    // `atlasPixelSize` is the size the glyphs are rendered at; other sizes are scaled from it,
    // so it should be about the largest size drawn.
    bool Init(const std::filesystem::path& fontFile, int atlasPixelSize, std::string& why);
    bool Ready() const { return texture_ != 0; }

    // One line at `pixelSize`, axis-aligned, with a dark shadow so it reads on any background.
    void Draw(std::string_view text, float x, float y, float pixelSize, Color color,
              int screenWidth, int screenHeight, bool shadow = true);
    // One line placed by an affine map: the point (u, v) of the line, in atlas pixels from its
    // top-left (u along the line, v down), is drawn at origin + u * axisU + v * axisV (screen
    // pixels, y down).
    void DrawPlaced(std::string_view text, Vector2 origin, Vector2 axisU, Vector2 axisV,
                    Color color, int screenWidth, int screenHeight, bool shadow = true);

    float AtlasSize() const { return static_cast<float>(atlasSize_); }
    float LineHeight(float pixelSize) const { return Scaled(lineHeight_, pixelSize); }
    float Measure(std::string_view text, float pixelSize) const;

private:
    static constexpr char kFirst = ' ', kLast = '~';
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle
        int width = 0, height = 0, advance = 0;
    };
    const Glyph& GlyphFor(char c) const;
    float Scaled(int atlasPixels, float pixelSize) const;
    void Begin(int screenWidth, int screenHeight);
    void DrawRun(std::string_view text, Vector2 origin, Vector2 axisU, Vector2 axisV, Color color);

    GlProgram program_;
    unsigned texture_ = 0, vao_ = 0, vbo_ = 0;
    int uScreen_ = -1, uColor_ = -1, uAtlas_ = -1;
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    int atlasSize_ = 0;
    int lineHeight_ = 0;
    bool ttfStarted_ = false;
    std::vector<float> quads_;  // reserved for kMaxChars quads
};

}  // namespace engine::sdl
