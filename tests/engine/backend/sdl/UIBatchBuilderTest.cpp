#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl/UIBatchBuilder.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::sdl::UIBatchBuilder;
using Box = UIBatchBuilder::Box;
using Vertex = UIBatchBuilder::Vertex;

// A rectangle as two triangles; its colour's red channel carries `id` so a test can find it.
void AddRect(UIBatchBuilder& b, Box r, float id, Vector2 uv = {0.5f, 0.5f}) {
    const Color c{id, 0, 0, 1};
    b.BeginElement();
    const Vector2 p[6] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1},
                          {r.x0, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    for (const Vector2& v : p)
        b.Add({v, uv, c});
    b.EndElement();
}

// Whether an element, found by its id, is in the frame's triangles.
bool Kept(const UIBatchBuilder& b, float id) {
    for (const Vertex& v : b.Vertices())
        if (v.color.r == id) return true;
    return false;
}

float Area(const std::vector<Vertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 p = v[i].pixel, q = v[i + 1].pixel, r = v[i + 2].pixel;
        a += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    return a;
}

TEST(UIBatchBuilder, ElementsKeepThePaintersOrderAndAFrameStartsEmpty) {
    UIBatchBuilder b;
    b.Begin({0.5f, 0.5f});
    for (int i = 0; i < 5; ++i)
        AddRect(b, {10.0f * i, 0, 10.0f * i + 100, 100}, static_cast<float>(i + 1));
    ASSERT_EQ(b.VertexCount(), 30);
    for (size_t k = 0; k < b.Vertices().size(); ++k)
        EXPECT_EQ(b.Vertices()[k].color.r, static_cast<float>(k / 6 + 1)) << "vertex " << k;

    b.BeginElement();
    b.Add({{0, 0}, {}, {}});
    b.Add({{1, 0}, {}, {}});
    b.EndElement();
    EXPECT_EQ(b.VertexCount(), 30) << "an element short of a triangle adds nothing";

    b.Begin({0.5f, 0.5f});
    EXPECT_EQ(b.VertexCount(), 0);
}

TEST(UIBatchBuilder, AClipCutsTrianglesAndCarriesTheirAtlasCoordinates) {
    UIBatchBuilder b;
    b.Begin({0.5f, 0.5f});
    b.SetClip(Box{50, 0, 150, 100});
    // A glyph quad from x 0 to 100 whose u runs 0 to 1: cut at x 50, u 0.5.
    b.BeginElement();
    const Vertex quad[6] = {{{0, 0}, {0, 0}, {}}, {{100, 0}, {1, 0}, {}},  {{100, 50}, {1, 1}, {}},
                            {{0, 0}, {0, 0}, {}}, {{100, 50}, {1, 1}, {}}, {{0, 50}, {0, 1}, {}}};
    for (const Vertex& v : quad)
        b.Add(v);
    b.EndElement();
    const std::vector<Vertex> text = b.Vertices();
    AddRect(b, {110, 60, 120, 70}, 2);  // wholly inside: as it was
    AddRect(b, {300, 10, 400, 20}, 3);  // wholly outside: gone
    b.SetClip(std::nullopt);
    AddRect(b, {300, 10, 400, 20}, 4);  // no clip any more

    EXPECT_NEAR(Area(text), 50.0f * 50.0f, 1e-2f);
    for (const Vertex& v : text) {
        EXPECT_GE(v.pixel.x, 50.0f - 1e-4f);
        EXPECT_NEAR(v.uv.x, v.pixel.x / 100.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.pixel.y / 50.0f, 1e-5f);
    }
    EXPECT_NEAR(Area(b.Vertices()), 50.0f * 50.0f + 100.0f + 1000.0f, 1e-2f);
    EXPECT_TRUE(Kept(b, 2));
    EXPECT_FALSE(Kept(b, 3));
    EXPECT_TRUE(Kept(b, 4));
}

}  // namespace
