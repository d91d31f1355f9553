/*
 * Each frame runs Begin, Add for each emitter, then Draw. Add appends twelve floats per visible
 * particle to the list of its shape; Draw uploads the lists together and issues one instanced draw
 * for each list that is not empty. The float order in Add, the attribute offsets in Draw and the
 * inputs of kParticleVertexShader must change together.
 */
#include "engine/backend/sdl/ParticleDrawer.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"
#include "engine/render/ParticleEmitter.h"

namespace engine::sdl {

namespace {

// Locations of aPlace, aColor and aScale in kParticleVertexShader; 0 and 1 belong to the shape's
// own vertices.
constexpr unsigned kPlace = 2, kColor = 3, kScale = 4;

}  // namespace

ParticleDrawer::~ParticleDrawer() {
    // Names are zero before Init and after Forget, so nothing is deleted then; otherwise the
    // context that made them must be current.
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GlState::Deleted();
}

bool ParticleDrawer::Init(const ShapeBuffer& shapes, std::string& why) {
    shapes_ = &shapes;
    if (!program_.Build(kParticleVertexShader, kSceneFragmentShader, why)) return false;
    view_.Find(program_);
    // The buffer generated below has no storage yet, whatever an earlier one held.
    gpuBytes_ = 0;
    // Room for a few full emitters of each shape, so a burst never grows the lists.
    for (std::vector<float>& list : instances_)
        list.reserve(4 * 256 * kFloats);

    glGenVertexArrays(1, &vao_);
    GlState::BindVertexArray(vao_);
    shapes.BindAttributes(0, 1);
    glGenBuffers(1, &instanceVbo_);
    GlState::BindArrayBuffer(instanceVbo_);
    for (unsigned location : {kPlace, kColor, kScale}) {
        glEnableVertexAttribArray(location);
        // Advances once per particle instead of once per vertex. The pointers are left to Draw, as
        // they depend on where each shape's particles start.
        glVertexAttribDivisor(location, 1);
    }
    if (glGetError() != GL_NO_ERROR) {
        why = "the particle buffers could not be set up";
        return false;
    }
    return true;
}

void ParticleDrawer::Forget() {
    program_.Forget();
    vao_ = instanceVbo_ = 0;
}

int ParticleDrawer::ParticlesDrawn() const {
    size_t n = 0;
    for (const auto& list : instances_)
        n += list.size();
    return static_cast<int>(n / kFloats);
}

void ParticleDrawer::Begin() {
    for (auto& list : instances_)
        list.clear();
}

void ParticleDrawer::Add(const ParticleEmitter& emitter, const ParticleRenderer* renderer) {
    if (emitter.particleCount() == 0) return;
    Shape shape = Shape::Box;
    Vector3 scale{1.0f};
    Color color = emitter.color;
    if (renderer) {
        const Mesh* mesh = renderer->mesh.Get();
        if (mesh) {
            shape = ShapeForMesh(*mesh);
            const Vector3 size = glm::abs(mesh->bounds.size);
            // Dividing by the longest side makes it 1: bounds of (2, 1, 0.5) give (1, 0.5, 0.25).
            // With all sides zero the first test below is 0 < 0, so the second is what prevents
            // the division by zero.
            const float longest = std::max({size.x, size.y, size.z});
            // A flat mesh has no area to show and no normal matrix.
            if (std::min({size.x, size.y, size.z}) < 1e-6f * longest || longest <= 0.0f) return;
            scale = size / longest;
        }
        if (renderer->material) color = renderer->material->color;
    }
    std::vector<float>& out = instances_[static_cast<size_t>(shape)];
    emitter.ForEachSprite([&](const ParticleEmitter::Sprite& s) {
        const float alpha = color.a * s.fade;
        if (s.size <= 0.0f || alpha <= 0.0f) return;
        // The closing zero pads the particle to kFloats; Draw's stride steps over it.
        out.insert(out.end(), {s.position.x, s.position.y, s.position.z, s.size, color.r, color.g,
                               color.b, alpha, scale.x, scale.y, scale.z, 0.0f});
    });
}

void ParticleDrawer::Draw(const SceneView& view) {
    if (!StreamUpload(instanceVbo_, instances_, gpuBytes_)) return;
    // Uniforms are written to the program in use, so it is bound before the view is set.
    GlState::UseProgram(program_.id());
    view_.Set(view);
    GlState::BindVertexArray(vao_);
    constexpr GLsizei kStride = kFloats * sizeof(float);
    // Byte position of the current list, the lists lying end to end in shape order: after 10 boxes
    // of 48 bytes the next one starts at 480, its colours at 496 and its proportions at 512.
    size_t offset = 0;
    for (size_t s = 0; s < instances_.size(); ++s) {
        const std::vector<float>& list = instances_[s];
        if (list.empty()) continue;
        const auto at = [offset](size_t floats) {
            return reinterpret_cast<const void*>(offset + floats * sizeof(float));
        };
        // Set again for each shape because OpenGL ES 3.0 draws have no first-instance argument.
        // The call records the array buffer bound at that moment, which must be `instanceVbo_`.
        glVertexAttribPointer(kPlace, 4, GL_FLOAT, GL_FALSE, kStride, at(0));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kStride, at(4));
        glVertexAttribPointer(kScale, 3, GL_FLOAT, GL_FALSE, kStride, at(8));
        const ShapeBuffer::Range& r = shapes_->range(static_cast<Shape>(s));
        glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count,
                              static_cast<GLsizei>(list.size() / kFloats));
        GpuStats::Draw();
        offset += list.size() * sizeof(float);
    }
}

}  // namespace engine::sdl
