#include "engine/backend/sdl/SceneRenderer.h"

#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace engine::sdl {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    vColor = vec4(uColor.rgb, 1.0);
    gl_Position = uViewProj * world;
}
)";

const Color kNoCameraSky{0.45f, 0.7f, 0.95f, 1.0f};

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SceneRenderer::Init(std::string& why) {
    if (!program_.Build(kVertexShader, kSceneFragmentShader, why)) return false;
    view_.Find(program_);
    uModel_ = program_.Uniform("uModel");
    uNormal_ = program_.Uniform("uNormal");
    uColor_ = program_.Uniform("uColor");

    if (!shapes_.Init(why)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    shapes_.BindAttributes(0, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        why = "the renderer's vertex buffers could not be set up";
        return false;
    }
    return particles_.Init(shapes_, why) && trails_.Init(why);
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    drawn_ = 0;
    emitters_.clear();
    trailList_.clear();
    particles_.Begin();
    trails_.Begin();
    glViewport(0, 0, width, height);
    const Camera* camera = Camera::Main(scene);
    const Color sky = camera ? camera->background : kNoCameraSky;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || width <= 0 || height <= 0) return;

    // Mirrored sections flip their triangles' winding, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glBindVertexArray(vao_);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    SceneView view;
    view.viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    view.eye = camera->sceneObject().Position();
    view.light = glm::normalize(settings.lightDirection);
    view.ambient = settings.ambient;
    view.fogColor = sky;
    view.fogStart = settings.fogStart;
    view.fogEnd = settings.fogEnd;
    view_.Set(view);

    for (const auto& root : scene.Roots())
        DrawTree(*root);
    glBindVertexArray(0);
    DrawEffects(view);
}

void SceneRenderer::DrawEffects(const SceneView& view) {
    if (emitters_.empty() && trailList_.empty()) return;
    // Blended over the opaque scene and tested against it, but writing no depth, so effects
    // never hide each other; the framebuffer's alpha is left alone.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);

    const double now = Time::Now();
    for (const TrailRenderer* trail : trailList_)
        trails_.Add(*trail, now);
    // Ribbons lie just above the road: pulled towards the camera so the road never shows through.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    trails_.Draw(view);
    glDisable(GL_POLYGON_OFFSET_FILL);

    for (const ParticleEmitter* emitter : emitters_) {
        const auto* renderer = emitter->sceneObject().GetComponent<ParticleRenderer>();
        if (renderer && !renderer->isActiveAndEnabled()) continue;  // a hidden renderer
        particles_.Add(*emitter, renderer);
    }
    particles_.Draw(view);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawTree(const SceneObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (const auto* emitter = o.GetComponent<ParticleEmitter>();
        emitter && emitter->isActiveAndEnabled() && emitter->particleCount() > 0)
        emitters_.push_back(emitter);
    if (const auto* trail = o.GetComponent<TrailRenderer>();
        trail && trail->isActiveAndEnabled() && trail->pointCount() >= 2)
        trailList_.push_back(trail);
    if (const MeshRenderer* mr = o.GetComponent<MeshRenderer>(); mr && mr->isActiveAndEnabled()) {
        const MeshFilter* filter = o.GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
        const Bounds bounds = mesh ? mesh->bounds : Bounds{{0, 0, 0}, {1, 1, 1}};
        const ShapeBuffer::Range& range = shapes_.range(mesh ? ShapeForMesh(*mesh) : Shape::Box);
        const Matrix4 model =
            glm::scale(glm::translate(o.WorldMatrix(), bounds.center), bounds.size);
        const glm::mat3 linear(model);
        // A flattened object has no area to show and no normal matrix.
        if (std::abs(glm::determinant(linear)) < 1e-12f) return DrawChildren(o);
        const glm::mat3 normal = glm::inverseTranspose(linear);
        const Color c = mr->material ? mr->material->color : Color{1, 1, 1, 1};
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor_, c.r, c.g, c.b, c.a);
        glDrawArrays(GL_TRIANGLES, range.first, range.count);
        ++drawn_;
    }
    DrawChildren(o);
}

void SceneRenderer::DrawChildren(const SceneObject& o) {
    for (const auto& child : o.Children())
        DrawTree(*child);
}

}  // namespace engine::sdl
