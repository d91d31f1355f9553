#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/InstanceInputs.h"
#include "engine/backend/sdl/ShadowShading.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/Mipmap.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SurfacePattern.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace engine::sdl {

namespace {

// The normal matrix is the cofactor matrix of the model's linear part (the inverse transpose
// times the determinant), made of cross products of its columns; a mirrored model (negative
// determinant) turns it the right way round again. Its length grows with the scale, so it is
// normalised here, in high precision, before the fragment shader's medium precision sees it.
// The pattern's coordinate is the world's x and z in pattern sizes (uPatternMap.xy), x = 0 mid-
// texture, counted from a whole number of sizes near the instance so it stays small enough for
// the fragment's interpolation however far the track has run.
// After the instance inputs (WithInstanceInputs).
const char* kVertexBody = R"(uniform mat4 uViewProj;
uniform vec2 uPatternMap;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out highp vec2 vPattern;
void main() {
    vec3 world = mat3(aColumn0, aColumn1, aColumn2) * aPosition + aColumn3;
    vec2 origin = uPatternMap * floor(aColumn3.xz / uPatternMap);
    vPattern = (world.xz - origin) / uPatternMap + vec2(0.5, 0.0);
    vec3 c12 = cross(aColumn1, aColumn2);
    mat3 cofactor = mat3(c12, cross(aColumn2, aColumn0), cross(aColumn0, aColumn1));
    vWorld = world;
    vNormal = normalize(cofactor * aNormal * sign(dot(aColumn0, c12)));
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr unsigned kFirstInstanceAttribute = 2;  // four columns, then the colour
constexpr GLsizei kStride = SceneRenderer::kInstanceFloats * sizeof(float);

const Color kNoCameraSky{0.45f, 0.7f, 0.95f, 1.0f};

// The six planes of the view's frustum from its matrix, each (normal, distance) facing inwards.
void FrustumPlanes(const Matrix4& m, Vector4 (&planes)[6]) {
    const Vector4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = row[3] + row[i];
        planes[2 * i + 1] = row[3] - row[i];
    }
}

// Whether a unit box centred on the origin and placed by `model` lies wholly outside a plane.
// Its world box has half extents the sum of the absolute columns, whatever their signs.
bool OutsideView(const Matrix4& model, const Vector4 (&planes)[6]) {
    const Vector3 centre(model[3]);
    const Vector3 half = 0.5f * (glm::abs(Vector3(model[0])) + glm::abs(Vector3(model[1])) +
                                 glm::abs(Vector3(model[2])));
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        if (glm::dot(n, centre) + p.w < -glm::dot(glm::abs(n), half)) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (PatternSlot& slot : patterns_) {
        if (slot.texture) glDeleteTextures(1, &slot.texture);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GlState::Deleted();
}

bool SceneRenderer::Init(std::string& why) {
    if (!program_.Build(WithInstanceInputs(kVertexBody).c_str(), kSurfaceFragmentShader, why))
        return false;
    view_.Find(program_);
    patternedUniform_ = program_.Uniform("uPatterned");
    patternMapUniform_ = program_.Uniform("uPatternMap");
    patternSamplerUniform_ = program_.Uniform("uPattern");
    if (!shadowProgram_.Build(WithInstanceInputs(kShadowVertexBody).c_str(), kShadowFragmentShader,
                              why))
        return false;
    shadowView_.Find(shadowProgram_);
    emitters_.reserve(64);  // every effect of a busy frame, so no frame grows the lists
    trailList_.reserve(64);

    if (!shapes_.Init(why)) return false;
    glGenVertexArrays(1, &vao_);
    GlState::BindVertexArray(vao_);
    shapes_.BindAttributes(0, 1);
    glGenBuffers(1, &shadowVbo_);
    shadowBytes_ = 0;
    shadows_.reserve(128 * kInstanceFloats);
    glGenBuffers(1, &instanceVbo_);
    GlState::BindArrayBuffer(instanceVbo_);
    for (unsigned i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    gpuBytes_ = 0;
    for (auto& list : instances_)
        list.reserve(256 * kInstanceFloats);
    if (glGetError() != GL_NO_ERROR) {
        why = "the renderer's vertex buffers could not be set up";
        return false;
    }
    return particles_.Init(shapes_, why) && trails_.Init(why);
}

void SceneRenderer::ForgetGpuResources() {
    program_.Forget();
    shadowProgram_.Forget();
    shapes_.Forget();
    vao_ = instanceVbo_ = shadowVbo_ = 0;
    for (PatternSlot& slot : patterns_)
        slot.texture = 0;  // made again when next drawn
    particles_.Forget();
    trails_.Forget();
}

bool SceneRenderer::RecreateGpuResources(std::string& why) {
    ForgetGpuResources();
    return Init(why);
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    drawn_ = culled_ = 0;
    emitters_.clear();
    trailList_.clear();
    for (auto& list : instances_)
        list.clear();
    shadows_.clear();
    particles_.Begin();
    trails_.Begin();
    GlState::Viewport(0, 0, width, height);
    const Camera* camera = Camera::Main(scene);
    const Color sky = camera ? camera->background : kNoCameraSky;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    // The clear writes depth only where writes are on.
    GlState::DepthMask(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || width <= 0 || height <= 0) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    SceneView view;
    view.viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    view.eye = camera->sceneObject().Position();
    view.light = glm::normalize(settings.lightDirection);
    lightDirection_ = view.light;
    view.ambient = settings.ambient;
    view.lightColor = camera->lightColor;
    view.fogColor = sky;
    view.fogStart = camera->fogStart;
    view.fogEnd = camera->fogEnd;
    FrustumPlanes(view.viewProj, planes_);

    for (const auto& root : scene.Roots())
        Gather(*root);

    // Mirrored sections flip their triangles' winding, so both faces are drawn.
    GlState::Enable(GL_CULL_FACE, false);
    GlState::Enable(GL_DEPTH_TEST, true);
    GlState::DepthFunc(GL_LEQUAL);
    GlState::Enable(GL_BLEND, false);
    GlState::UseProgram(program_.id());
    view_.Set(view);
    glUniform1i(patternSamplerUniform_, 0);
    glUniform2f(patternMapUniform_, 1.0f, 1.0f);
    glUniform1i(patternedUniform_, 0);
    DrawInstances();
    DrawShadows(view);
    DrawEffects(view);
}

void SceneRenderer::DrawShadows(const SceneView& view) {
    if (shadows_.empty()) return;
    // Blended onto the ground, tested against the scene and pulled towards the camera like the
    // trails, writing no depth; the opaque pass's vertex array with the shadow's program.
    GlState::Enable(GL_BLEND, true);
    GlState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    GlState::DepthMask(false);
    GlState::Enable(GL_POLYGON_OFFSET_FILL, true);
    GlState::PolygonOffset(-1.0f, -4.0f);
    GlState::UseProgram(shadowProgram_.id());
    shadowView_.Set(view);
    StreamUpload(shadowVbo_, shadows_.data(), shadows_.size() * sizeof(float), shadowBytes_);
    for (unsigned i = 0; i < 5; ++i) {
        glVertexAttribPointer(kFirstInstanceAttribute + i, i < 4 ? 3 : 4, GL_FLOAT, GL_FALSE,
                              kStride, reinterpret_cast<const void*>(3 * i * sizeof(float)));
    }
    const ShapeBuffer::Range& r = shapes_.range(Shape::Disc);
    glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count,
                          static_cast<GLsizei>(shadows_.size() / kInstanceFloats));
    GpuStats::Draw();
    GlState::Enable(GL_POLYGON_OFFSET_FILL, false);
}

// The opaque lists, then the see-through ones (a ghost car) blended over them without writing
// depth: one more draw per shape that has a see-through material this frame.
void SceneRenderer::DrawInstances() {
    GlState::BindVertexArray(vao_);
    if (!StreamUpload(instanceVbo_, instances_, gpuBytes_)) return;
    // Every draw of the program sees the same texture on unit 0, so the driver builds one
    // variant of it, not one with the pattern's texture and another with whatever was bound.
    for (size_t slot = 0; slot < kPatternSlots; ++slot) {
        if (!patterns_[slot].pattern) continue;
        UsePattern(slot);
        break;
    }
    size_t offset = 0, patterned = kPatternSlots;  // the slot whose pattern is on, none yet
    for (size_t s = 0; s < instances_.size(); ++s) {
        const std::vector<float>& list = instances_[s];
        if (list.empty()) continue;
        const size_t group = s / kShapes;
        const size_t slot = group >= 1 && group <= kPatternSlots ? group - 1 : kPatternSlots;
        if (slot != patterned) {
            if (slot < kPatternSlots) UsePattern(slot);
            glUniform1i(patternedUniform_, slot < kPatternSlots ? 1 : 0);
            patterned = slot;
        }
        if (group > kPatternSlots) {
            GlState::Enable(GL_BLEND, true);
            GlState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            GlState::DepthMask(false);
        }
        for (unsigned i = 0; i < 5; ++i) {
            glVertexAttribPointer(kFirstInstanceAttribute + i, i < 4 ? 3 : 4, GL_FLOAT, GL_FALSE,
                                  kStride,
                                  reinterpret_cast<const void*>(offset + 3 * i * sizeof(float)));
        }
        const ShapeBuffer::Range& r = shapes_.range(static_cast<Shape>(s % kShapes));
        glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count,
                              static_cast<GLsizei>(list.size() / kInstanceFloats));
        GpuStats::Draw();
        offset += list.size() * sizeof(float);
    }
}

// Binds the slot's texture, made from its pattern the first time, and its map.
void SceneRenderer::UsePattern(size_t slot) {
    PatternSlot& p = patterns_[slot];
    if (!p.texture) {
        glGenTextures(1, &p.texture);
        GlState::BindTexture(p.texture);
        // The chain made here: the driver's own would build a blit program on the first frame.
        std::vector<uint8_t> texels =
            p.pattern->Rasterise(kPatternTexelsAcross, kPatternTexelsAlong);
        int w = kPatternTexelsAcross, h = kPatternTexelsAlong;
        for (int level = 0;; ++level) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texels.data());
            if (w == 1 && h == 1) break;
            texels = HalfSize(texels, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    GlState::BindTexture(p.texture);
    const Vector2 size = glm::max(p.pattern->size, Vector2(0.01f));
    glUniform2f(patternMapUniform_, size.x, size.y);
}

void SceneRenderer::DrawEffects(const SceneView& view) {
    if (emitters_.empty() && trailList_.empty()) return;
    // Blended over the opaque scene and tested against it, but writing no depth, so effects
    // never hide each other; the framebuffer's alpha is left alone.
    GlState::Enable(GL_BLEND, true);
    GlState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    GlState::DepthMask(false);

    const double now = Time::Now();
    for (const TrailRenderer* trail : trailList_)
        trails_.Add(*trail, now);
    // Ribbons lie just above the road: pulled towards the camera so the road never shows through.
    if (trails_.StripsDrawn() > 0) {
        GlState::Enable(GL_POLYGON_OFFSET_FILL, true);
        GlState::PolygonOffset(-1.0f, -4.0f);
        trails_.Draw(view);
        GlState::Enable(GL_POLYGON_OFFSET_FILL, false);
    }

    for (const ParticleEmitter* emitter : emitters_) {
        const auto* renderer = emitter->sceneObject().GetComponent<ParticleRenderer>();
        if (renderer && !renderer->isActiveAndEnabled()) continue;  // a hidden renderer
        particles_.Add(*emitter, renderer);
    }
    particles_.Draw(view);
}

// A disc lying on the ground under the object's world box, a little wider than it and pushed
// away from the light by its height, so higher objects cast their blob further off.
void SceneRenderer::AddShadow(const Matrix4& model, float strength) {
    const Vector3 centre(model[3]);
    const Vector3 half = 0.5f * (glm::abs(Vector3(model[0])) + glm::abs(Vector3(model[1])) +
                                 glm::abs(Vector3(model[2])));
    const float ground = centre.y - half.y;
    if (ground > kShadowMaxHeight) return;
    const float lift = std::max(0.0f, centre.y);
    const Vector3 away = -lightDirection_ / std::max(0.2f, -lightDirection_.y);
    const float x = centre.x + away.x * lift * 0.5f, z = centre.z + away.z * lift * 0.5f;
    const float w = 2.8f * half.x, d = 2.8f * half.z;
    // The disc's round faces lie across its local z: local y goes along the world's z, local z up.
    shadows_.insert(shadows_.end(), {w, 0, 0, 0, 0, d, 0, kShadowThickness, 0, x, kShadowHeight, z,
                                     0, 0, 0, strength});
}

// Which list an instance joins: see-through, patterned (opaque only; a pattern past the slots
// is drawn plain) or plain.
size_t SceneRenderer::ListFor(Shape shape, const Material* material, const Color& color) {
    const size_t s = static_cast<size_t>(shape);
    if (color.a < 1.0f) return (1 + kPatternSlots) * kShapes + s;
    const SurfacePattern* pattern = material ? material->pattern.Get() : nullptr;
    if (!pattern) return s;
    for (size_t slot = 0; slot < kPatternSlots; ++slot) {
        if (!patterns_[slot].pattern) patterns_[slot].pattern = pattern;
        if (patterns_[slot].pattern == pattern) return (1 + slot) * kShapes + s;
    }
    return s;
}

void SceneRenderer::Gather(const SceneObject& o) {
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
        const Shape shape = mesh ? ShapeForMesh(*mesh) : Shape::Box;
        const Matrix4& world = o.WorldMatrix();
        Matrix4 model = world;
        model[3] = world * Vector4(bounds.center, 1.0f);
        for (int i = 0; i < 3; ++i)
            model[i] = world[i] * bounds.size[i];
        // A flattened object has no area to show and no normal matrix.
        const bool flat = std::abs(glm::determinant(glm::mat3(model))) < 1e-12f;
        if (!flat && OutsideView(model, planes_)) {
            ++culled_;
        } else if (!flat) {
            const Material* material = mr->material.Get();
            const Color c = material ? material->color : Color{1, 1, 1, 1};
            std::vector<float>& out = instances_[ListFor(shape, material, c)];
            out.insert(out.end(), {model[0].x, model[0].y, model[0].z, model[1].x, model[1].y,
                                   model[1].z, model[2].x, model[2].y, model[2].z, model[3].x,
                                   model[3].y, model[3].z, c.r, c.g, c.b, c.a});
            ++drawn_;
            if (material && material->shadow > 0.0f) AddShadow(model, material->shadow);
        }
    }
    for (const auto& child : o.Children())
        Gather(*child);
}

}  // namespace engine::sdl
