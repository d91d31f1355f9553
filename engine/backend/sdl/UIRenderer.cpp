/*
 * Turns a scene's interface into triangles for the batch, back to front: labels standing in the
 * world, then canvases by sorting order, then the caller's screen lines. Draw first sets the state
 * the drawing methods share: size, text renderer, white cell and camera values. DrawElement walks
 * a canvas from parent to child, handing down an unturned layout frame and a separate map that
 * holds the turns. Layout has y up and the batch y down, so y is flipped as positions are handed
 * over. A patterned raw image needs its own texture and splits the batch.
 */
#include "engine/backend/sdl/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/backend/sdl/UIPatterns.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

// Alpha at or below this is not drawn; it is less than one step of an 8-bit channel (1/255, about
// 0.004).
constexpr float kInvisible = 0.002f;

// An image that is not Filled gets None, for which ShapeTriangles ignores origin and amount and
// returns the whole shape.
FillKind FillKindOf(const Image& image) {
    if (image.type != Image::Type::Filled) return FillKind::None;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            return FillKind::Horizontal;
        case Image::FillMethod::Vertical:
            return FillKind::Vertical;
        case Image::FillMethod::Radial90:
            return FillKind::Radial90;
        case Image::FillMethod::Radial180:
            return FillKind::Radial180;
        case Image::FillMethod::Radial360:
            return FillKind::Radial360;
    }
    return FillKind::None;
}

// Agrees with ForEachLine: an empty text has one line, and a final newline adds an empty one,
// which takes up height when the text is centred.
int LineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Calls f(line, index) for each line of `text`.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    int index = 0;
    for (;;) {
        const size_t end = text.find('\n');
        // On the last line `end` is npos, and substr then takes all that remains. "a\n\nb" gives
        // "a", "" and "b" with indices 0, 1 and 2, so blank lines keep their place.
        f(text.substr(0, end), index++);
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

UIRenderer::~UIRenderer() {
    for (const auto& [name, texture] : patterns_) {
        // A zero entry records a name without a pattern and has no texture to delete.
        if (texture) glDeleteTextures(1, &texture);
    }
    GlState::Deleted();
}

bool UIRenderer::Init(std::string& why) {
    canvases_.reserve(16);
    return batch_.Init(why);
}

bool UIRenderer::RecreateGpuResources(std::string& why) {
    // Forget comes first so that no name from the lost context outlives it; the patterns are made
    // again when an image next asks for them.
    batch_.Forget();
    patterns_.clear();  // their names went with the old context
    return batch_.Init(why);
}

void UIRenderer::Draw(const Scene& scene, int width, int height, const TextRenderer* text,
                      std::span<const ScreenLine> lines) {
    drawn_ = 0;
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // Null when there is no usable text renderer; the text paths test this, and the world labels
    // are not walked at all without it.
    text_ = text && text->Ready() ? text : nullptr;
    whiteUv_ = text_ ? text_->WhiteUv() : Vector2(0.5f);
    GlState::Viewport(0, 0, width, height);
    batch_.Begin(width, height, whiteUv_);

    if (const Camera* camera = Camera::Main(scene); camera && text_) {
        const Matrix4 projection =
            camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height));
        viewProj_ = projection * camera->ViewMatrix();
        // The projection's vertical scale, which DrawWorldLabel uses to turn a height in the world
        // into pixels.
        focal_ = projection[1][1];
        for (const auto& root : scene.Roots())
            DrawWorldLabels(*root);
    }

    // Canvases follow the world labels in the same batch, so they cover them; the screen lines
    // come last and lie on top.
    CollectCanvases(scene);
    const Frame screen = UITransform::ScreenFrame();
    for (const Canvas* canvas : canvases_)
        DrawElement(canvas->sceneObject(), screen, Affine2{});
    if (text_) {
        for (const ScreenLine& line : lines)
            text_->Append(batch_, line.text, line.topLeft.x, line.topLeft.y, line.pixelSize,
                          line.color);
    }
    batch_.Flush(text_ ? text_->Texture() : 0);
}

void UIRenderer::CollectCanvases(const Scene& scene) {
    canvases_.clear();
    for (const Canvas* c : Canvas::EnabledCanvases()) {
        // A nested canvas is left out because the walk from its root reaches it as a child;
        // listing it too would draw it twice.
        if (c->scene() != &scene || c->IsDestroyed() || !c->IsRootCanvas() ||
            !c->sceneObject().activeInHierarchy())
            continue;
        // Insertion keeps the enabling order among equal sorting orders.
        auto at = std::upper_bound(
            canvases_.begin(), canvases_.end(), c,
            [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        canvases_.insert(at, c);
    }
}

// Draws an object's own graphics, then its children over them, depth first. An inactive or
// destroyed object hides its whole subtree.
void UIRenderer::DrawElement(const SceneObject& o, const Frame& parentFrame,
                             const Affine2& parentMap) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    const UITransform* t = o.GetComponent<UITransform>();
    if (!t) {
        // Children of an object without a layout lay out against the screen.
        for (const auto& child : o.Children())
            DrawElement(*child, UITransform::ScreenFrame(), parentMap);
        return;
    }
    const Frame frame =
        t->IsScreenSized() ? UITransform::ScreenFrame() : UITransform::ChildFrame(parentFrame, *t);
    // The turn goes into the map alone and the frame stays unturned, so children are laid out in
    // straight rectangles and pick up the turns of all their ancestors through the map.
    const Affine2 map = ElementMap(parentMap, frame, ZTurnDegrees(o.localRotation()));

    // Graphics on one object are painted in component order, a later one over an earlier one.
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(*image, frame, map);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(c.get())) {
            DrawRawImage(*raw, frame, map);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            DrawText(*text, frame, map);
        }
    }
    // A scroll view shows its content only through its viewport: the batch cuts the triangles
    // of its children (nested views to the overlap).
    const auto* view = o.GetComponent<ScrollView>();
    const UITransform* viewport = view && view->isActiveAndEnabled() ? view->Viewport() : nullptr;
    // The batch holds a single clip, so this local copy serves as the stack for nested views. The
    // object's own graphics are already added, so its viewport cuts its children and not itself.
    const std::optional<UIBatchBuilder::Box> outer = batch_.Clip();
    if (viewport) {
        // The layout's y runs up from the bottom; the batch's runs down from the top.
        const Rect r = viewport->WorldRect();
        const float h = static_cast<float>(height_);
        // Top and bottom swap in the flip: on a screen 600 high, a viewport at y 100 and 200 high
        // becomes y0 = 300, y1 = 500.
        UIBatchBuilder::Box clip{r.x, h - (r.y + r.height), r.x + r.width, h - r.y};
        if (outer) {
            clip = {std::max(clip.x0, outer->x0), std::max(clip.y0, outer->y0),
                    std::min(clip.x1, outer->x1), std::min(clip.y1, outer->y1)};
        }
        batch_.SetClip(clip);
    }
    for (const auto& child : o.Children())
        DrawElement(*child, frame, map);
    // Siblings drawn after this view must get the clip that held before it.
    if (viewport) batch_.SetClip(outer);
}

void UIRenderer::DrawImage(const Image& image, const Frame& frame, const Affine2& map) {
    const UIFill fill{FillKindOf(image), image.fillOrigin, image.fillAmount()};
    DrawShape(ShapeForSprite(image.sprite), fill, image.EffectiveColor(), frame, map);
}

void UIRenderer::DrawRawImage(const RawImage& image, const Frame& frame, const Affine2& map) {
    // Zero stands for both no name and an unknown one; either way the image is drawn as a flat
    // rectangle in the shared batch.
    const unsigned pattern = image.texture.empty() ? 0 : Pattern(image.texture);
    const Color color = image.EffectiveColor();
    if (!pattern) {
        DrawShape(UIShape::Rect, {}, color, frame, map);
        return;
    }
    // Tested before the flush, so an invisible image does not split the batch.
    if (color.a <= kInvisible) return;
    // Its own draw, in painter's order: what was gathered before it is drawn first, and the
    // gathering starts again after it (under the same scroll view's cut).
    const std::optional<UIBatchBuilder::Box> clip = batch_.Clip();
    const unsigned atlas = text_ ? text_->Texture() : 0;
    batch_.Flush(atlas);
    // Flush leaves the vertices in the builder; without a new Begin they would be drawn a second
    // time, with the pattern as their texture.
    batch_.Begin(width_, height_, whiteUv_);
    batch_.SetClip(clip);
    const Affine2 toScreen = UnitSquareToScreen(map, frame);
    const float h = static_cast<float>(height_);
    const Rect& uv = image.uvRect;
    // Takes a corner of the unit square to its pixel and its place in the pattern. A uvRect 3 wide
    // at x 0 gives u = 3 on the right edge, which the repeating texture shows as three tiles.
    auto corner = [&](float u, float v) -> UIBatch::Vertex {
        const Vector2 p = toScreen.Apply({u, v});
        return {{p.x, h - p.y}, {uv.x + u * uv.width, uv.y + v * uv.height}, color};
    };
    batch_.BeginElement();  // sampling the pattern's coverage
    for (const Vector2 c :
         {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 0), Vector2(1, 1), Vector2(0, 1)})
        batch_.Add(corner(c.x, c.y));
    batch_.EndElement();
    batch_.Flush(pattern);
    batch_.Begin(width_, height_, whiteUv_);
    batch_.SetClip(clip);
    ++drawn_;
}

// Makes a pattern's texture on first use and returns the cached name afterwards. It needs a
// current GL context.
unsigned UIRenderer::Pattern(const std::string& name) {
    if (auto it = patterns_.find(name); it != patterns_.end()) return it->second;
    constexpr int kSize = 64;
    const std::vector<unsigned char> pixels = PatternPixels(name, kSize);
    unsigned texture = 0;
    if (!pixels.empty()) {
        glGenTextures(1, &texture);
        GlState::BindTexture(texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels.data());
        // No mipmaps are made, and the default minifying filter needs them: without this line the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // Stored even when zero, so an unknown name is looked up in PatternPixels once and not on
    // every frame.
    patterns_.emplace(name, texture);
    return texture;
}

void UIRenderer::DrawShape(UIShape shape, const UIFill& fill, Color color, const Frame& frame,
                           const Affine2& map) {
    if (color.a <= kInvisible) return;
    const Rect& r = frame.rect;
    // A negative scale mirrors the shape, so its size is taken without sign. ShapeTriangles needs
    // pixels to keep rounded corners round: 100 by 50 gives a radius of 10.
    const Vector2 pixels = glm::abs(frame.scale * Vector2(r.width, r.height));
    if (pixels.x < 0.5f || pixels.y < 0.5f) return;
    const int n = ShapeTriangles(shape, pixels, fill, vertices_);
    if (n == 0) return;
    const Affine2 toScreen = UnitSquareToScreen(map, frame);
    // The layout's y runs up from the bottom; the batch's runs down from the top.
    const float h = static_cast<float>(height_);
    batch_.BeginElement();
    for (int i = 0; i < n; ++i) {
        const Vector2 p = toScreen.Apply(vertices_[static_cast<size_t>(i)]);
        // All vertices sample the same white cell, so the colour alone decides how the shape
        // looks.
        batch_.Add({{p.x, h - p.y}, whiteUv_, color});
    }
    batch_.EndElement();
    ++drawn_;
}

void UIRenderer::DrawText(const Text& text, const Frame& frame, const Affine2& map) {
    if (!text_ || text.text.empty() || text.fontSize <= 0) return;
    const Color color = text.EffectiveColor();
    if (color.a <= kInvisible) return;
    const float size = static_cast<float>(text.fontSize);
    // Scale from atlas pixels to layout units: text of size 32 from an atlas made at 64 gives 0.5.
    const float k = size / text_->AtlasSize();
    const float lineHeight = text_->LineHeight(size);
    const Rect& r = frame.rect;
    // Centres the block of lines on the rectangle's height. With y up, a rectangle from 0 to 100
    // and two lines of 20 give top = 70, so the lines start at 70 and 50.
    const float top =
        r.y + r.height * 0.5f + lineHeight * static_cast<float>(LineCount(text.text)) * 0.5f;
    const Affine2 toScreen =
        map * Affine2{{frame.scale.x, 0.0f}, {0.0f, frame.scale.y}, frame.origin};
    // The text renderer's screen runs downwards.
    const float h = static_cast<float>(height_);
    auto down = [h](Vector2 p) { return Vector2(p.x, h - p.y); };
    // A direction has no position, so its y changes sign without the screen height that a point
    // needs.
    auto downVector = [](Vector2 v) { return Vector2(v.x, -v.y); };
    const Vector2 axisU = downVector(toScreen.ApplyVector({k, 0.0f}));
    // The minus makes this axis run down the glyph: unturned and at scale 1 it ends up as (0, k)
    // in the batch's coordinates.
    const Vector2 axisV = downVector(toScreen.ApplyVector({0.0f, -k}));

    ForEachLine(text.text, [&](std::string_view line, int index) {
        if (line.empty()) return;
        // Negative when the line is wider than the rectangle; a centred line then sticks out on
        // both sides and a right-aligned one on the left. With 50 to spare, centring moves x by 25
        // and right alignment by 50.
        const float spare = r.width - text_->Measure(line, size);
        float x = r.x;
        if (text.alignment == Text::Alignment::Center) x += spare * 0.5f;
        if (text.alignment == Text::Alignment::Right) x += spare;
        const Vector2 topLeft{x, top - lineHeight * static_cast<float>(index)};
        text_->AppendPlaced(batch_, line, down(toScreen.Apply(topLeft)), axisU, axisV, color);
    });
    ++drawn_;
}

void UIRenderer::DrawWorldLabels(const SceneObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    // The subtree of an enabled canvas belongs to DrawElement; going on into it would draw its
    // texts again as labels in the world.
    if (const Canvas* canvas = o.GetComponent<Canvas>(); canvas && canvas->enabled()) return;
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* text = dynamic_cast<const Text*>(c.get())) DrawWorldLabel(*text);
    }
    for (const auto& child : o.Children())
        DrawWorldLabels(*child);
}

// Draws a text at its object's projected position, upright and with every line centred, whatever
// its alignment. It uses text_ without a test, so Draw starts the walk only when there is one.
void UIRenderer::DrawWorldLabel(const Text& text) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const Color color = text.EffectiveColor();
    if (color.a <= kInvisible) return;
    const SceneObject& o = text.sceneObject();
    const Vector4 clip = viewProj_ * Vector4(o.Position(), 1.0f);
    // The limit also keeps the divisions by w below away from zero.
    if (clip.w <= 0.05f) return;  // behind the camera
    const float worldHeight =
        static_cast<float>(text.fontSize) * kWorldUnitsPerFontUnit * std::abs(o.LossyScale().x);
    const float h = static_cast<float>(height_);
    // Clip space spans two units over the screen's height, hence the half. A height of 0.5 with
    // focal 1, a screen of 600 and w = 10 gives 15 pixels.
    const float size = worldHeight * focal_ * h * 0.5f / clip.w;
    if (size < 1.0f) return;
    const Vector2 centre{(clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(width_),
                         (1.0f - clip.y / clip.w) * 0.5f * h};  // y down
    const float lineHeight = text_->LineHeight(size);
    // Here y already runs down, so the block starts above the centre and later lines add to y: two
    // lines of 15 about 300 start at 285 and 300.
    const float top = centre.y - lineHeight * static_cast<float>(LineCount(text.text)) * 0.5f;
    ForEachLine(text.text, [&](std::string_view line, int index) {
        if (line.empty()) return;
        const float x = centre.x - text_->Measure(line, size) * 0.5f;
        text_->Append(batch_, line, x, top + lineHeight * static_cast<float>(index), size, color);
    });
    ++drawn_;
}

}  // namespace engine::sdl
