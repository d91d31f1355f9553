/*
 * Gathers triangles element by element into one list in the order the elements end. Vertices wait
 * in a pending list until EndElement, which cuts them to the clip box if one is set and appends
 * the result. Begin starts a frame by clearing the lists and the clip, so a clip has to be set
 * again each frame.
 */
#include "engine/backend/sdl/UIBatchBuilder.h"

#include <algorithm>
#include <array>

namespace engine::sdl {

namespace {

using Vertex = UIBatchBuilder::Vertex;
using Box = UIBatchBuilder::Box;

// An element has one colour, so only positions and atlas coordinates are interpolated.
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.pixel + (b.pixel - a.pixel) * t, a.uv + (b.uv - a.uv) * t, a.color};
}

// A triangle cut by four half-planes has at most seven corners.
struct Polygon {
    std::array<Vertex, 8> p{};
    int n = 0;

    // Keeps the part where coordinate `axis` of the pixel is >= limit (sign 1) or <= it (-1).
    void Cut(int axis, float limit, float sign) {
        std::array<Vertex, 8> out{};
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vertex& a = p[static_cast<size_t>(i)];
            const Vertex& b = p[static_cast<size_t>((i + 1) % n)];
            const float da = sign * (a.pixel[axis] - limit), db = sign * (b.pixel[axis] - limit);
            if (da >= 0 && m < 8) out[static_cast<size_t>(m++)] = a;
            // The edge crosses the limit, so the crossing point is added. With limit 100 and sign
            // -1, corners at 90 and 110 give da = 10 and db = -10, so t = 10 / 20 = 0.5.
            if ((da >= 0) != (db >= 0) && m < 8)
                out[static_cast<size_t>(m++)] = Lerp(a, b, da / (da - db));
        }
        p = out;
        n = m;
    }
};

}  // namespace

UIBatchBuilder::UIBatchBuilder() {
    pending_.reserve(2048);
    clipped_.reserve(2048);
    vertices_.reserve(16384);
}

void UIBatchBuilder::Begin(Vector2 whiteUv) {
    whiteUv_ = whiteUv;
    clip_.reset();
    pending_.clear();
    vertices_.clear();
}

void UIBatchBuilder::BeginElement() {
    pending_.clear();
}

void UIBatchBuilder::EndElement() {
    // The clip in force when the element ends applies to all of its triangles.
    if (clip_) ClipPending();
    if (pending_.size() >= 3) vertices_.insert(vertices_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void UIBatchBuilder::ClipPending() {
    const Box& c = *clip_;
    clipped_.clear();
    for (size_t i = 0; i + 2 < pending_.size(); i += 3) {
        const Vertex* t = &pending_[i];
        const Box box = {std::min({t[0].pixel.x, t[1].pixel.x, t[2].pixel.x}),
                         std::min({t[0].pixel.y, t[1].pixel.y, t[2].pixel.y}),
                         std::max({t[0].pixel.x, t[1].pixel.x, t[2].pixel.x}),
                         std::max({t[0].pixel.y, t[1].pixel.y, t[2].pixel.y})};
        // A triangle wholly inside is copied as it is; one that misses the box is dropped below.
        // Only those crossing an edge pay for the cutting.
        if (box.x0 >= c.x0 && box.x1 <= c.x1 && box.y0 >= c.y0 && box.y1 <= c.y1) {
            clipped_.insert(clipped_.end(), t, t + 3);
            continue;
        }
        if (!box.Overlaps(c)) continue;
        Polygon poly;
        poly.n = 3;
        std::copy(t, t + 3, poly.p.begin());
        poly.Cut(0, c.x0, 1.0f);
        poly.Cut(0, c.x1, -1.0f);
        poly.Cut(1, c.y0, 1.0f);
        poly.Cut(1, c.y1, -1.0f);
        // Splits the convex remainder into a fan around corner 0: five corners give three
        // triangles, and fewer than three give none.
        for (int k = 1; k + 1 < poly.n; ++k) {
            clipped_.push_back(poly.p[0]);
            clipped_.push_back(poly.p[static_cast<size_t>(k)]);
            clipped_.push_back(poly.p[static_cast<size_t>(k + 1)]);
        }
    }
    // Swapping hands over the result and keeps both lists' storage for the next element.
    pending_.swap(clipped_);
}

}  // namespace engine::sdl
