#include "engine/backend/sdl/ParticleDrawer.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/ParticleEmitter.h"

namespace engine::sdl {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPlace;  // centre, size
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uScale;
uniform vec3 uNormalScale;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec3 world = aPlace.xyz + aPosition * uScale * aPlace.w;
    vWorld = world;
    vNormal = aNormal * uNormalScale;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr unsigned kPlace = 2, kColor = 3;

}  // namespace

ParticleDrawer::~ParticleDrawer() {
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleDrawer::Init(const ShapeBuffer& shapes, std::string& why) {
    shapes_ = &shapes;
    if (!program_.Build(kVertexShader, kSceneFragmentShader, why)) return false;
    view_.Find(program_);
    uScale_ = program_.Uniform("uScale");
    uNormalScale_ = program_.Uniform("uNormalScale");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    shapes.BindAttributes(0, 1);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (unsigned location : {kPlace, kColor}) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        why = "the particle buffers could not be set up";
        return false;
    }
    return true;
}

void ParticleDrawer::Begin() {
    instances_.clear();
    batches_.clear();
}

void ParticleDrawer::Add(const ParticleEmitter& emitter, const ParticleRenderer* renderer) {
    if (emitter.particleCount() == 0) return;
    Batch batch;
    Color color = emitter.color;
    if (renderer) {
        const Mesh* mesh = renderer->mesh.Get();
        if (mesh) {
            batch.shape = ShapeForMesh(*mesh);
            const Vector3 size = glm::abs(mesh->bounds.size);
            const float longest = std::max({size.x, size.y, size.z});
            // A flat mesh has no area to show and no normal matrix.
            if (std::min({size.x, size.y, size.z}) < 1e-6f * longest || longest <= 0.0f) return;
            batch.scale = size / longest;
        }
        if (renderer->material) color = renderer->material->color;
    }
    batch.first = static_cast<int>(instances_.size() / kFloats);
    emitter.ForEachSprite([&](const ParticleEmitter::Sprite& s) {
        const float alpha = color.a * s.fade;
        if (s.size <= 0.0f || alpha <= 0.0f) return;
        instances_.insert(instances_.end(), {s.position.x, s.position.y, s.position.z, s.size,
                                             color.r, color.g, color.b, alpha});
    });
    batch.count = static_cast<int>(instances_.size() / kFloats) - batch.first;
    if (batch.count > 0) batches_.push_back(batch);
}

void ParticleDrawer::Draw(const SceneView& view) {
    if (batches_.empty()) return;
    StreamUpload(instanceVbo_, instances_.data(), instances_.size() * sizeof(float), gpuBytes_);

    glUseProgram(program_.id());
    view_.Set(view);
    glBindVertexArray(vao_);
    constexpr GLsizei kStride = kFloats * sizeof(float);
    for (const Batch& b : batches_) {
        const size_t offset = static_cast<size_t>(b.first) * kStride;
        glVertexAttribPointer(kPlace, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offset + 4 * sizeof(float)));
        glUniform3f(uScale_, b.scale.x, b.scale.y, b.scale.z);
        glUniform3f(uNormalScale_, 1.0f / b.scale.x, 1.0f / b.scale.y, 1.0f / b.scale.z);
        const ShapeBuffer::Range& r = shapes_->range(b.shape);
        glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count, b.count);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine::sdl
