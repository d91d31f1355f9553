#include "engine/backend/sdl/TrailDrawer.h"

#include <algorithm>
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"

namespace engine::sdl {

namespace {

using Vertex = TrailRenderer::RibbonVertex;
// Three position floats and four colour floats with no padding; the attribute pointers in Init
// rely on this layout.
static_assert(sizeof(Vertex) == 7 * sizeof(float), "ribbon vertices upload as they are");

}  // namespace

TrailDrawer::~TrailDrawer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    // Forget leaves both names at zero, so nothing is deleted here after the context is lost.
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GlState::Deleted();
}

bool TrailDrawer::Init(std::string& why) {
    if (!program_.Build(kTrailVertexShader, kSceneFragmentShader, why)) return false;
    view_.Find(program_);
    gpuBytes_ = 0;
    // Room for a few full trails (two vertices a point), so no frame grows the lists.
    constexpr size_t kTrails = 16, kVertices = kTrails * 2 * TrailRenderer::kCapacity;
    vertices_.reserve(kVertices);
    joined_.reserve(kVertices + 2 * kVertices / 4);
    strips_.reserve(kVertices / 4);
    glGenVertexArrays(1, &vao_);
    GlState::BindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    GlState::BindArrayBuffer(vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    if (glGetError() != GL_NO_ERROR) {
        why = "the trail buffers could not be set up";
        return false;
    }
    return true;
}

void TrailDrawer::Forget() {
    program_.Forget();
    vao_ = vbo_ = 0;
}

void TrailDrawer::Begin() {
    vertices_.clear();
    strips_.clear();
    joined_.clear();
}

void TrailDrawer::Draw(const SceneView& view) {
    // Nothing to draw; the joined list is already empty from Begin.
    if (strips_.empty()) return;
    // Repeating the last vertex of one strip and the first of the next makes triangles of no
    // area between them; faces are not culled, so the joined strip's winding does not matter.
    joined_.clear();
    for (const TrailRenderer::RibbonStrip& s : strips_) {
        const auto first = vertices_.begin() + s.first;
        // The first strip needs no link. After it, each join costs two extra vertices: strips of 4
        // and 6 become 4 + 2 + 6 = 12.
        if (!joined_.empty()) {
            joined_.push_back(joined_.back());
            joined_.push_back(*first);
        }
        joined_.insert(joined_.end(), first, first + s.count);
    }
    StreamUpload(vbo_, joined_.data(), joined_.size() * sizeof(Vertex), gpuBytes_);
    GlState::UseProgram(program_.id());
    // Uniforms go to the program in use, so this has to follow UseProgram.
    view_.Set(view);
    GlState::BindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(joined_.size()));
    GpuStats::Draw();
}

}  // namespace engine::sdl
