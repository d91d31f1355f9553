/*
 * Checks the plane geometry of UI elements without a window: which triangles a shape and its fill
 * give, which shape a sprite name picks, and how nested elements turn about their pivots. The fill
 * and shape tests collect triangles through one helper and judge them by summed area and by where
 * their corners lie, both in a unit square with y up. The last test builds a small scene, chains a
 * parent's map into its child's and compares screen points. It sets the shared screen size, so it
 * must reset it when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/backend/sdl/UIGeometry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"

namespace {

using engine::Vector2;
using engine::sdl::Affine2;
using engine::sdl::FillKind;
using engine::sdl::UIFill;
using engine::sdl::UIShape;

struct Triangles {
    std::array<Vector2, engine::sdl::kMaxShapeVertices> v{};
    int n = 0;

    // Only the first n entries of v are written; the rest stay at (0, 0), so every loop here stops
    // at n. The size is in pixels, though the vertices come back as fractions of the rectangle.
    Triangles(UIShape shape, UIFill fill = {}, Vector2 size = {100, 100}) {
        n = engine::sdl::ShapeTriangles(shape, size, fill, v);
    }
    float Area() const {
        float a = 0;
        for (int i = 0; i + 2 < n; i += 3) {
            const Vector2 p = v[static_cast<size_t>(i)], q = v[static_cast<size_t>(i + 1)],
                          r = v[static_cast<size_t>(i + 2)];
            // Half the cross product of two edges. The absolute value keeps triangles of opposite
            // winding from cancelling, and overlapping triangles count twice, so a doubled piece
            // shows up as too much area.
            a += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
        }
        return a;
    }
    // Testing corners is enough for a convex region, since a triangle lies within the hull of its
    // corners. With no triangles this returns true, so it needs the area check beside it.
    bool All(const std::function<bool(Vector2)>& inside) const {
        for (int i = 0; i < n; ++i)
            if (!inside(v[static_cast<size_t>(i)])) return false;
        return true;
    }
};

constexpr float kEps = 1e-4f;

TEST(UIGeometry, FillsCoverTheirShareOfTheRectangleFromTheirOrigin) {
    struct Case {
        const char* what;
        UIFill fill;
        float area;
        std::function<bool(Vector2)> inside;
    };
    // The number after the kind is the origin, read according to the kind: 0 and 1 are left and
    // right for Horizontal, bottom and top for Vertical. Horizontal from 1 with 0.3 keeps x from
    // 0.7 to 1, an area of 0.3.
    const Case cases[] = {
        {"no fill", {}, 1.0f, [](Vector2) { return true; }},
        {"left 0.3",
         {FillKind::Horizontal, 0, 0.3f},
         0.3f,
         [](Vector2 p) { return p.x <= 0.3f + kEps; }},
        {"right 0.3",
         {FillKind::Horizontal, 1, 0.3f},
         0.3f,
         [](Vector2 p) { return p.x >= 0.7f - kEps; }},
        {"bottom 0.6",
         {FillKind::Vertical, 0, 0.6f},
         0.6f,
         [](Vector2 p) { return p.y <= 0.6f + kEps; }},
        {"top 0.6",
         {FillKind::Vertical, 1, 0.6f},
         0.6f,
         [](Vector2 p) { return p.y >= 0.4f - kEps; }},
        // Clockwise from the bottom, a quarter turn is the bottom-left quadrant.
        {"radial 360 quarter",
         {FillKind::Radial360, 0, 0.25f},
         0.25f,
         [](Vector2 p) { return p.x <= 0.5f + kEps && p.y <= 0.5f + kEps; }},
        // Three quarters: all but the bottom-right quadrant (the one reached last).
        {"radial 360 three quarters",
         {FillKind::Radial360, 0, 0.75f},
         0.75f,
         [](Vector2 p) { return !(p.x > 0.5f + kEps && p.y < 0.5f - kEps); }},
        {"radial 360 from the top, half",
         {FillKind::Radial360, 2, 0.5f},
         0.5f,
         [](Vector2 p) { return p.x >= 0.5f - kEps; }},
        // About the bottom-left corner, from the left edge clockwise: the half above the diagonal.
        {"radial 90 half",
         {FillKind::Radial90, 0, 0.5f},
         0.5f,
         [](Vector2 p) { return p.y >= p.x - kEps; }},
        // About the bottom edge's middle, from the left clockwise: the left half.
        {"radial 180 half",
         {FillKind::Radial180, 0, 0.5f},
         0.5f,
         [](Vector2 p) { return p.x <= 0.5f + kEps; }},
        {"full radial", {FillKind::Radial360, 1, 1.0f}, 1.0f, [](Vector2) { return true; }},
        {"beyond full is full",
         {FillKind::Horizontal, 0, 3.0f},
         1.0f,
         [](Vector2) { return true; }},
    };
    for (const Case& c : cases) {
        const Triangles t(UIShape::Rect, c.fill);
        // Area alone would accept the right amount at the wrong end, and position alone would
        // accept too little, so each case needs both.
        EXPECT_NEAR(t.Area(), c.area, 1e-3f) << c.what;
        EXPECT_TRUE(t.All(c.inside)) << c.what;
        // The full cases accept any point in their own predicate; this bound is what holds them to
        // the rectangle.
        EXPECT_TRUE(t.All([](Vector2 p) {
            return p.x >= -kEps && p.x <= 1 + kEps && p.y >= -kEps && p.y <= 1 + kEps;
        })) << c.what;
    }
}

TEST(UIGeometry, AnEmptyFillDrawsNothingAndShapesFillByTheSameRules) {
    // Zero, below zero and not a number must all give no vertices. NAN compares false with
    // everything, so a plain test for amount <= 0 would let it through.
    for (const UIFill fill :
         {UIFill{FillKind::Horizontal, 0, 0.0f}, UIFill{FillKind::Radial360, 0, -1.0f},
          UIFill{FillKind::Vertical, 0, NAN}}) {
        EXPECT_EQ(Triangles(UIShape::Star, fill).n, 0);
    }
    const float circle = Triangles(UIShape::Circle).Area();
    // The circle fills pi / 4, about 0.785, of its square; straight edges fall slightly short of
    // the arc, hence the wider tolerance.
    EXPECT_NEAR(circle, std::numbers::pi_v<float> / 4, 0.01f);
    // Halves are measured against the circle's own polygon rather than pi / 8, so its shortfall
    // drops out and the tolerance can be tight.
    EXPECT_NEAR(Triangles(UIShape::Circle, {FillKind::Radial360, 0, 0.5f}).Area(), circle / 2,
                1e-3f);
    EXPECT_NEAR(Triangles(UIShape::Circle, {FillKind::Horizontal, 0, 0.5f}).Area(), circle / 2,
                1e-3f);

    const Triangles star(UIShape::Star);
    EXPECT_GT(star.Area(), 0.15f);
    EXPECT_LT(star.Area(), circle * 0.6f) << "points, not a disc";
    EXPECT_NEAR(Triangles(UIShape::Triangle).Area(), 0.5f, 1e-4f);
    // Rounded corners are cut by the same radius in pixels whatever the aspect.
    const float wide = Triangles(UIShape::Rounded, {}, {400, 100}).Area();
    EXPECT_LT(wide, 1.0f);
    // The rectangle has 40,000 square pixels, so the corners may take at most 800. Four round
    // corners of radius r remove (4 - pi) r², which keeps r to about 30 pixels.
    EXPECT_GT(wide, 0.98f);
}

TEST(UIGeometry, SpritesNameTheirShapes) {
    // The match ignores case and position for stars, as "big_star_fill" shows, and a name that
    // matches no shape, such as "panel", falls back to the plain rectangle.
    const std::pair<const char*, UIShape> cases[] = {{"", UIShape::Rect},
                                                     {"panel", UIShape::Rect},
                                                     {"Star", UIShape::Star},
                                                     {"big_star_fill", UIShape::Star},
                                                     {"Circle", UIShape::Circle},
                                                     {"Rounded", UIShape::Rounded},
                                                     {"RoundedBox", UIShape::Rounded},
                                                     {"Arrow", UIShape::Triangle}};
    for (const auto& [sprite, shape] : cases)
        EXPECT_EQ(engine::sdl::ShapeForSprite(sprite), shape) << sprite;
}

// Looser than kEps because these are pixels in the hundreds, where neighbouring floats are already
// about 0.00006 apart.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST(UIGeometry, TurnsAboutPivotsCarryTheChildrenAlong) {
    EXPECT_NEAR(engine::sdl::ZTurnDegrees(engine::Euler({0, 0, 8})), 8.0f, 1e-4f)
        << "a positive z angle turns anticlockwise, y up";
    // The turn keeps its sign: -30 must not come back as 330.
    EXPECT_NEAR(engine::sdl::ZTurnDegrees(engine::Euler({0, 0, -30})), -30.0f, 1e-4f);
    EXPECT_NEAR(engine::sdl::ZTurnDegrees(engine::Euler({0, 40, 0})), 0.0f, 1e-4f)
        << "only the turn in the screen's plane counts";

    // The screen size is shared state and must be set before the frames are computed: its centre
    // (270, 480) plus the parent's offset of 100 gives the pivot below.
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    engine::SceneObject& parentObject = scene.CreateObject("Parent");
    auto& parent = parentObject.AddComponent<engine::UITransform>();
    parent.anchoredPosition = {0, 100};  // pivot at (270, 580)
    parent.SetSize({200, 100});
    engine::SceneObject& childObject = scene.CreateObject("Child", &parentObject);
    auto& child = childObject.AddComponent<engine::UITransform>();
    child.anchoredPosition = {50, 0};  // 50 to the parent's right
    child.SetSize({20, 10});
    childObject.SetLocalScale({2, 2, 1});

    const auto parentFrame = parent.GetFrame();
    // The quarter turn is passed in directly; the parent object itself is never rotated. The child
    // gets 0 degrees, so all of its turn comes through parentMap.
    const Affine2 parentMap = engine::sdl::ElementMap({}, parentFrame, 90.0f);
    const auto childFrame = engine::UITransform::ChildFrame(parentFrame, child);
    const Affine2 childMap = engine::sdl::ElementMap(parentMap, childFrame, 0.0f);
    const Affine2 square = engine::sdl::UnitSquareToScreen(childMap, childFrame);
    // Unturned the child's centre would be at (320, 580); a quarter turn about the parent's
    // pivot takes it above the pivot, and its 40 x 20 rectangle now stands 20 wide, 40 tall.
    ExpectNear(square.Apply({0.5f, 0.5f}), {270, 630}, "centre");
    // The corner lies (-20, -10) from the child's centre; a quarter turn anticlockwise makes that
    // (10, -20), and adding (270, 630) gives (280, 610).
    ExpectNear(square.Apply({0, 0}), {280, 610}, "bottom-left corner");
    ExpectNear(square.Apply({1, 1}), {260, 650}, "top-right corner");
    ExpectNear(engine::sdl::UnitSquareToScreen(parentMap, parentFrame).Apply({0.5f, 0.5f}),
               {270, 580}, "a turn keeps its pivot");
    // Keeps the 540 x 960 size from leaking into tests that run later in the same process.
    engine::Screen::Reset();
}

}  // namespace
