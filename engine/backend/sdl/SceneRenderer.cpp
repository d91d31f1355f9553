#include "engine/backend/sdl/SceneRenderer.h"

#include <cmath>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshComponents.h"

namespace engine::sdl {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uViewProj * world;
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse);
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), 1.0);
}
)";

const Color kNoCameraSky{0.45f, 0.7f, 0.95f, 1.0f};

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SceneRenderer::Init(std::string& why) {
    if (!program_.Build(kVertexShader, kFragmentShader, why)) return false;
    uModel_ = program_.Uniform("uModel");
    uNormal_ = program_.Uniform("uNormal");
    uViewProj_ = program_.Uniform("uViewProj");
    uColor_ = program_.Uniform("uColor");
    uLight_ = program_.Uniform("uLight");
    uAmbient_ = program_.Uniform("uAmbient");
    uCamera_ = program_.Uniform("uCamera");
    uFogColor_ = program_.Uniform("uFogColor");
    uFog_ = program_.Uniform("uFog");

    // All shapes in one buffer, each a range of it.
    std::vector<float> all;
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const ShapeData& shape = ShapeVertices(static_cast<Shape>(i));
        ranges_[i] = {static_cast<int>(all.size() / 6), shape.VertexCount()};
        all.insert(all.end(), shape.vertices.begin(), shape.vertices.end());
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        why = "the renderer's vertex buffers could not be set up";
        return false;
    }
    return true;
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    drawn_ = 0;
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
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glBindVertexArray(vao_);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Matrix4 viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    const Vector3 eye = camera->sceneObject().Position();
    const Vector3 light = glm::normalize(settings.lightDirection);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(uLight_, light.x, light.y, light.z);
    glUniform1f(uAmbient_, settings.ambient);
    glUniform3f(uCamera_, eye.x, eye.y, eye.z);
    glUniform3f(uFogColor_, sky.r, sky.g, sky.b);
    glUniform2f(uFog_, settings.fogStart, settings.fogEnd);

    for (const auto& root : scene.Roots())
        DrawTree(*root);
    glBindVertexArray(0);
}

void SceneRenderer::DrawTree(const SceneObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (const MeshRenderer* mr = o.GetComponent<MeshRenderer>(); mr && mr->isActiveAndEnabled()) {
        const MeshFilter* filter = o.GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
        const Bounds bounds = mesh ? mesh->bounds : Bounds{{0, 0, 0}, {1, 1, 1}};
        const Range& range =
            ranges_[static_cast<size_t>(mesh ? ShapeForMesh(mesh->Name()) : Shape::Box)];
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
