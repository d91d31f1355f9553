#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/backend/sdl/UIBatchBuilder.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::sdl::UIBatchBuilder;
using engine::sdl::UIInk;
using Box = UIBatchBuilder::Box;
using Vertex = UIBatchBuilder::Vertex;

// A rectangle as two triangles; its colour's red channel carries `id` so a test can find it.
void AddRect(UIBatchBuilder& b, UIInk ink, Box r, float id, Vector2 uv = {0.5f, 0.5f}) {
    const Color c{id, 0, 0, 1};
    b.BeginElement(ink);
    const Vector2 p[6] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1},
                          {r.x0, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    for (const Vector2& v : p)
        b.Add({v, uv, c});
    b.EndElement();
}

// The draw an element went into, found by its id.
int DrawOf(const UIBatchBuilder& b, float id) {
    for (int d = 0; d < UIBatchBuilder::kDraws; ++d)
        for (const Vertex& v : b.Draw(d))
            if (v.color.r == id) return d;
    return -1;
}

float Area(const std::vector<Vertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 p = v[i].pixel, q = v[i + 1].pixel, r = v[i + 2].pixel;
        a += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    return a;
}

TEST(UIBatchBuilder, ShapesStayInTheSolidDrawUntilTheyLieOverText) {
    struct Element {
        UIInk ink;
        Box box;
        int draw;
    };
    const Box panel{0, 0, 100, 100}, label{10, 10, 90, 30}, beside{200, 0, 300, 100},
        cover{0, 0, 400, 400}, onCover{150, 150, 160, 160};
    const std::vector<Element> elements = {
        {UIInk::Solid, panel, 0},                 // nothing below it
        {UIInk::Glyphs, label, 1},                // text is always textured
        {UIInk::Solid, beside, 0},                // clear of the text
        {UIInk::Solid, cover, 1},                 // over the text: after it
        {UIInk::Solid, onCover, 1},               // over the cover, which is after the text
        {UIInk::Solid, {500, 500, 510, 510}, 0},  // off by itself
    };
    UIBatchBuilder b;
    b.Begin({0.5f, 0.5f});
    for (size_t i = 0; i < elements.size(); ++i)
        AddRect(b, elements[i].ink, elements[i].box, static_cast<float>(i + 1));
    for (size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(DrawOf(b, static_cast<float>(i + 1)), elements[i].draw) << "element " << i;
    EXPECT_EQ(b.DrawsUsed(), 2);
    EXPECT_EQ(b.VertexCount(), 6 * static_cast<int>(elements.size()));

    b.Begin({0.5f, 0.5f});
    AddRect(b, UIInk::Solid, panel, 1);
    EXPECT_EQ(b.DrawsUsed(), 1) << "a frame starts empty";
}

TEST(UIBatchBuilder, EveryOverlappingPairIsDrawnInPaintersOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0, 1000), size(5, 300);
    std::bernoulli_distribution glyphs(0.4);
    UIBatchBuilder b;
    b.Begin({0.5f, 0.5f});
    std::vector<Box> boxes;
    for (int i = 0; i < 300; ++i) {
        const float x = at(random), y = at(random);
        boxes.push_back({x, y, x + size(random), y + size(random)});
        AddRect(b, glyphs(random) ? UIInk::Glyphs : UIInk::Solid, boxes.back(),
                static_cast<float>(i + 1));
    }
    // Where each element is drawn: its draw, then its place in that draw.
    std::vector<std::pair<int, size_t>> place(boxes.size());
    for (int d = 0; d < UIBatchBuilder::kDraws; ++d) {
        const auto& v = b.Draw(d);
        for (size_t k = 0; k < v.size(); k += 6)
            place[static_cast<size_t>(v[k].color.r) - 1] = {d, k};
    }
    int solid = 0;
    for (size_t e = 0; e < boxes.size(); ++e) {
        solid += place[e].first == 0;
        for (size_t f = 0; f < e; ++f) {
            if (boxes[f].Overlaps(boxes[e])) {
                ASSERT_LT(place[f], place[e]) << f << " lies under " << e;
            }
        }
    }
    EXPECT_GT(solid, 0) << "some shapes sample no texture";
}

TEST(UIBatchBuilder, AClipCutsTrianglesAndCarriesTheirAtlasCoordinates) {
    UIBatchBuilder b;
    b.Begin({0.5f, 0.5f});
    b.SetClip(Box{50, 0, 150, 100});
    // A glyph quad from x 0 to 100 whose u runs 0 to 1: cut at x 50, u 0.5.
    b.BeginElement(UIInk::Glyphs);
    const Vertex quad[6] = {{{0, 0}, {0, 0}, {}}, {{100, 0}, {1, 0}, {}},  {{100, 50}, {1, 1}, {}},
                            {{0, 0}, {0, 0}, {}}, {{100, 50}, {1, 1}, {}}, {{0, 50}, {0, 1}, {}}};
    for (const Vertex& v : quad)
        b.Add(v);
    b.EndElement();
    AddRect(b, UIInk::Solid, {110, 60, 120, 70}, 2);  // wholly inside: as it was
    AddRect(b, UIInk::Solid, {300, 10, 400, 20}, 3);  // wholly outside: gone
    b.SetClip(std::nullopt);
    AddRect(b, UIInk::Solid, {300, 10, 400, 20}, 4);  // no clip any more

    const auto& text = b.Draw(UIBatchBuilder::kTexturedDraw);
    EXPECT_NEAR(Area(text), 50.0f * 50.0f, 1e-2f);
    for (const Vertex& v : text) {
        EXPECT_GE(v.pixel.x, 50.0f - 1e-4f);
        EXPECT_NEAR(v.uv.x, v.pixel.x / 100.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.pixel.y / 50.0f, 1e-5f);
    }
    EXPECT_NEAR(Area(b.Draw(UIBatchBuilder::kSolidDraw)), 100.0f + 1000.0f, 1e-2f);
    EXPECT_EQ(DrawOf(b, 3), -1);
    EXPECT_EQ(DrawOf(b, 4), 0);
}

}  // namespace
