// TextRenderer: text for the interface (OpenGL ES 3). The glyphs of one font, rendered once,
// large (GlyphAtlas.h), are a mipmapped atlas texture (with a white cell for solid shapes); a
// string is then textured quads at any size, appended to a UIBatch as one element, so the
// interface draws its shapes and texts from one buffer, and drawing allocates nothing.
// Other characters show as '?'.
//
//   TextRenderer text;
//   if (!text.Init(TextRenderer::kInterfaceFont, 96, why)) ...;   // with the GL context current
//   text.Init(GlyphAtlas::Render(font, 96), why);                 // or an atlas made elsewhere
//   text.Append(batch, "Score 120 m", 16, 16, 28, {1, 1, 1, 1});
//
// Positions are in pixels from the top-left corner of the screen to the top-left of the line.
// AppendPlaced takes the line through any affine map (scaled, rotated) instead.
#pragma once

#include <string>
#include <string_view>

#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/UIBatch.h"
#include "engine/math/Math.h"

namespace engine::sdl {

class TextRenderer {
public:
    static constexpr int kMaxChars = 256;  // per line drawn; the rest of a longer line is cut

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The game's interface font, an asset (DejaVu Sans, licence beside it).
    static constexpr std::string_view kInterfaceFont = "fonts/DejaVuSans.ttf";

    // The font is read through the shared asset reader (`fontAsset` relative to the asset
    // root); a missing one fails naming its path. `atlasPixelSize` is the size the glyphs are
    // rendered at; other sizes are scaled from it, so it should be about the largest size drawn.
    bool Init(std::string_view fontAsset, int atlasPixelSize, std::string& why);
    // Uploads an atlas rendered beforehand; one that is not Ok() fails with its error.
    bool Init(GlyphAtlas atlas, std::string& why);
    bool Ready() const { return texture_ != 0; }
    // The atlas again on a new context (its pixels are kept); Ready() is false if it fails.
    bool RecreateGpuResources(std::string& why);
    unsigned Texture() const { return texture_; }
    Vector2 WhiteUv() const { return atlas_.WhiteUv(); }

    // One line at `pixelSize`, axis-aligned, with a dark shadow so it reads on any background.
    void Append(UIBatch& batch, std::string_view text, float x, float y, float pixelSize,
                Color color, bool shadow = true) const;
    // One line placed by an affine map: the point (u, v) of the line, in atlas pixels from its
    // top-left (u along the line, v down), is drawn at origin + u * axisU + v * axisV (screen
    // pixels, y down).
    void AppendPlaced(UIBatch& batch, std::string_view text, Vector2 origin, Vector2 axisU,
                      Vector2 axisV, Color color, bool shadow = true) const;

    float AtlasSize() const { return static_cast<float>(atlas_.PixelSize()); }
    float LineHeight(float pixelSize) const { return Scaled(atlas_.LineHeight(), pixelSize); }
    float Measure(std::string_view text, float pixelSize) const;

private:
    float Scaled(int atlasPixels, float pixelSize) const;
    void AppendRun(UIBatch& batch, std::string_view text, Vector2 origin, Vector2 axisU,
                   Vector2 axisV, Color color) const;
    bool UploadAtlas(std::string& why);

    unsigned texture_ = 0;
    GlyphAtlas atlas_;  // kept for a new context
};

}  // namespace engine::sdl
