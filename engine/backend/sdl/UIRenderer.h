// UIRenderer: draws the interface over the 3D frame (OpenGL ES 3). Every active root canvas of
// the scene is drawn, lower sorting orders first, each in hierarchy order (an element before
// its children, children in order):
//   - an Image as its sprite's shape (UIGeometry.h: "Star", "Circle", "Rounded", "Triangle",
//     else a rectangle) in its colour, cut to its fill when it is a filled image;
//   - a RawImage as a rectangle in its colour; one whose texture names a pattern (UIPatterns.h)
//     is drawn with it through its uv rectangle, in a draw of its own;
//   - a Text through the TextRenderer: fontSize in canvas units, lines split at "\n", each
//     aligned left, centred or right in the element's rectangle, the block centred vertically.
// Colours are the graphics' effective colours (tint and alpha groups included). Elements are laid
// out by their UITransforms; an object's local scale scales it (UITransform), and the turn about
// z of its local rotation rotates it and its children about its pivot. The children of a scroll
// view are cut to its viewport's rectangle (the batch cuts their triangles; nested views cut to
// the overlap).
//
// A Text on an object with no canvas above it is a label in the world: it is drawn, before the
// canvases, centred where its position appears through the main camera, at a height of
// fontSize / 100 scene units times its object's scale, so it shrinks with distance.
//
//   UIRenderer ui;
//   if (!ui.Init(why)) ...;                           // with the window's context current
//   sceneRenderer.Draw(scene, w, h);
//   ui.Draw(scene, w, h, &text);                      // text may be null: no texts then
//   ui.Draw(scene, w, h, &text, lines);               // and lines of text on top (the overlay)
//
// A frame walks the hierarchy in place and gathers every shape and text into one UIBatch, drawn
// at the end in one draw from one buffer in painter's order (shapes sampling the text atlas's
// white cell; a patterned RawImage adds a draw); its buffers keep their storage, so it allocates
// nothing.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/UIBatch.h"
#include "engine/backend/sdl/UIGeometry.h"
#include "engine/math/Math.h"
#include "engine/ui/UITransform.h"

namespace engine {
class Canvas;
class Image;
class RawImage;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace engine::sdl {

class TextRenderer;

class UIRenderer {
public:
    // Scene units of a world label's height per font-size unit.
    static constexpr float kWorldUnitsPerFontUnit = 0.01f;

    UIRenderer() = default;
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // A line of text drawn over the interface: pixels from the top-left to the line's top-left.
    struct ScreenLine {
        std::string_view text;
        Vector2 topLeft;
        float pixelSize = 16;
        Color color{1, 1, 1, 1};
    };

    bool Init(std::string& why);
    // Drops every GL name without deleting it and builds them again on the current context.
    bool RecreateGpuResources(std::string& why);
    void Draw(const Scene& scene, int width, int height, const TextRenderer* text,
              std::span<const ScreenLine> lines = {});
    // The batch of the last Draw (for benchmarks that draw the same triangles).
    const UIBatchBuilder& Built() const { return batch_.Built(); }
    // Graphics drawn by the last Draw.
    int ElementsDrawn() const { return drawn_; }

private:
    using Frame = UITransform::Frame;

    void CollectCanvases(const Scene& scene);
    void DrawElement(const SceneObject& object, const Frame& parentFrame, const Affine2& parentMap);
    void DrawShape(UIShape shape, const UIFill& fill, Color color, const Frame& frame,
                   const Affine2& map);
    void DrawImage(const Image& image, const Frame& frame, const Affine2& map);
    void DrawRawImage(const RawImage& image, const Frame& frame, const Affine2& map);
    // The texture of a pattern name (UIPatterns.h), made on first use; 0 for no pattern.
    unsigned Pattern(const std::string& name);
    void DrawText(const Text& text, const Frame& frame, const Affine2& map);
    void DrawWorldLabels(const SceneObject& object);
    void DrawWorldLabel(const Text& text);

    UIBatch batch_;
    Vector2 whiteUv_{0.5f};
    std::array<Vector2, kMaxShapeVertices> vertices_{};
    std::vector<const Canvas*> canvases_;                 // this frame's root canvases, reused
    std::unordered_map<std::string, unsigned> patterns_;  // 0: the name has no pattern

    const TextRenderer* text_ = nullptr;
    int width_ = 0, height_ = 0;
    Matrix4 viewProj_{1.0f};
    float focal_ = 1.0f;  // the projection's vertical scale
    int drawn_ = 0;
};

}  // namespace engine::sdl
