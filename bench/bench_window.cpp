// The windowed game, on whatever GL the display offers (under xvfb-run: Mesa's software
// renderer, llvmpipe). Without a display every benchmark here is skipped with one line.
//
// BM_RenderFrame: the real game (GameApp, autopilot) drawn into a 1080 x 1920 framebuffer by the
// game's renderers (scene and interface), against a minimal hand-written GLES 3 program drawing
// the same triangles (the instances, particles and trail strip the scene renderer uploaded that
// frame, the same lighting and fog, the road's markings from the same pattern texture, and the
// interface's triangles in one textured draw over the same atlas) into the same framebuffer,
// interleaved in one run; and the same program once more with the road drawn plain, the picture
// before the road had markings (ratio_frame_vs_plain_road). Each side ends with glFinish, so the
// GPU's (here the CPU's) work is inside the time. Reports draw calls (all, and the interface's) and
// GL state changes per frame as GpuStats counts them, for a returning player (the first launch's
// terms card is in the cold start below; its frames are counted by scripts/frame-allocations on the
// real program).
//
// BM_ColdStart: the executable from launch to its first presented frame (its own log line),
// with the driver's shader cache warm and with it disabled (MESA_SHADER_CACHE_DISABLE=true), on
// a data folder where the terms were never accepted (the terms card shows), launched in turn
// with a minimal SDL2 + GLES 3 program (bench/minimal) that presents one triangle drawn by one
// trivial program, so the machine's load falls on both alike. Reports both medians and their
// ratio, and the medians of the launch's stages as the game logs them, in ms from its start: the
// scene built, the window open, the renderers ready (programs built, glyph atlas uploaded), the
// first frame presented.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/GameApp.h"
#include "bench/AllocationCounter.h"
#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/ParticleDrawer.h"
#include "engine/backend/sdl/SceneShading.h"
#include "engine/backend/sdl/TrailDrawer.h"
#include "engine/backend/sdl/UIBatch.h"
#include "engine/backend/sdl/Window.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SurfacePattern.h"
#include "mobile/menus/TOSMenu.h"
#include "tests/support/DataDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine::sdl;

constexpr int kWidth = 1080, kHeight = 1920;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// An off-screen target of the phone's size, whatever the window's.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    bool Init() {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kWidth, kHeight);
    }
};

// What a programmer would write by hand for the same triangles: the scene's instances (one
// program, one vertex array, a draw per shape, and one per shape painted with the road's
// markings, sampling the same texture under the same switch), the particles (instanced the same
// way), the trail strip, and the interface's triangles in one textured draw in painter's order over
// the same glyph atlas. Every list is the one our renderers built that frame. The shaders are the
// renderers' own (taken from their headers, so they cannot drift apart) but for the scene's
// vertex shader, written the plain way: the normal matrix by inverse and transpose.
const char* kMinimalVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aC0;
layout(location = 3) in vec3 aC1;
layout(location = 4) in vec3 aC2;
layout(location = 5) in vec3 aC3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec2 uPatternMap;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out highp vec2 vPattern;
void main() {
    mat3 m = mat3(aC0, aC1, aC2);
    vWorld = m * aPosition + aC3;
    vPattern = vWorld.xz / uPatternMap + vec2(0.5, 0.0);
    vNormal = normalize(transpose(inverse(m)) * aNormal);
    vColor = vec4(aColor.rgb, 1.0);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Fills `vbo` with the lists one after another (a fresh store each frame).
template <class List>
void Upload(GLuint vbo, const List& lists, size_t& bytes) {
    size_t total = 0;
    for (const auto* list : lists)
        total += list->size() * sizeof((*list)[0]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    bytes = std::max(bytes, total);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    size_t at = 0;
    for (const auto* list : lists) {
        const size_t n = list->size() * sizeof((*list)[0]);
        if (n) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(at), GLsizeiptr(n), list->data());
        at += n;
    }
}

struct MinimalProgram {
    GlProgram scene, plainScene, particles, trails, ui;
    ViewUniforms sceneView, plainView, particleView, trailView;
    GLint uScreen = -1, uAtlas = -1, uPatterned = -1, uPatternMap = -1, uPattern = -1;
    GLuint sceneVao = 0, sceneVbo = 0, particleVao = 0, particleVbo = 0, trailVao = 0, trailVbo = 0,
           uiVao = 0, uiVbo = 0;
    size_t sceneBytes = 0, particleBytes = 0, trailBytes = 0, uiBytes = 0;

    bool Init(const ShapeBuffer& shapes) {
        std::string why;
        if (!scene.Build(kMinimalVertex, kSurfaceFragmentShader, why) ||
            !plainScene.Build(kMinimalVertex, kSceneFragmentShader, why) ||
            !particles.Build(kParticleVertexShader, kSceneFragmentShader, why) ||
            !trails.Build(kTrailVertexShader, kSceneFragmentShader, why) ||
            !ui.Build(kUIVertexShader, kUIFragmentShader, why))
            return false;
        sceneView.Find(scene);
        plainView.Find(plainScene);
        uPatterned = scene.Uniform("uPatterned");
        uPatternMap = scene.Uniform("uPatternMap");
        uPattern = scene.Uniform("uPattern");
        particleView.Find(particles);
        trailView.Find(trails);
        uScreen = ui.Uniform("uScreen");
        uAtlas = ui.Uniform("uAtlas");
        const auto instanced = [&](GLuint& vao, GLuint& vbo, GLuint first, GLuint last) {
            glGenVertexArrays(1, &vao);
            glBindVertexArray(vao);
            shapes.BindAttributes(0, 1);
            glGenBuffers(1, &vbo);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            for (GLuint i = first; i <= last; ++i) {
                glEnableVertexAttribArray(i);
                glVertexAttribDivisor(i, 1);
            }
        };
        instanced(sceneVao, sceneVbo, 2, 6);
        instanced(particleVao, particleVbo, 2, 4);
        glGenVertexArrays(1, &trailVao);
        glBindVertexArray(trailVao);
        glGenBuffers(1, &trailVbo);
        glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
        using Ribbon = engine::TrailRenderer::RibbonVertex;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Ribbon), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Ribbon),
                              reinterpret_cast<const void*>(offsetof(Ribbon, color)));
        glGenVertexArrays(1, &uiVao);
        glBindVertexArray(uiVao);
        glGenBuffers(1, &uiVbo);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        using UiVertex = UIBatch::Vertex;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);
        return glGetError() == GL_NO_ERROR;
    }

    // `painted` false: the road drawn plain, by a program without the pattern's texture read,
    // the picture before the road had markings.
    void DrawScene(const FrameRenderer& frame, const SceneView& v, bool painted) {
        const SceneRenderer& ours = frame.scene();
        const ShapeBuffer& shapes = ours.Shapes();
        glViewport(0, 0, kWidth, kHeight);
        glDepthMask(GL_TRUE);
        glClearColor(v.fogColor.r, v.fogColor.g, v.fogColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(painted ? scene.id() : plainScene.id());
        (painted ? sceneView : plainView).Set(v);
        glBindVertexArray(sceneVao);
        if (painted) {
            glUniform1i(uPattern, 0);
            glUniform1i(uPatterned, 0);
            glUniform2f(uPatternMap, 1.0f, 1.0f);
        }
        constexpr size_t kShapes = size_t(Shape::Count);
        constexpr size_t kSlots = SceneRenderer::kPatternSlots;
        std::array<const std::vector<float>*, (1 + kSlots) * kShapes> lists{};
        for (size_t s = 0; s < kShapes; ++s) {
            lists[s] = &ours.Instances(Shape(s));
            for (size_t slot = 0; slot < kSlots; ++slot)
                lists[(1 + slot) * kShapes + s] = &ours.PatternedInstances(slot, Shape(s));
        }
        Upload(sceneVbo, lists, sceneBytes);
        size_t offset = 0, group = 0;
        constexpr GLsizei kStride = SceneRenderer::kInstanceFloats * sizeof(float);
        for (size_t s = 0; s < lists.size(); ++s) {
            const auto& list = *lists[s];
            if (list.empty()) continue;
            if (painted && s / kShapes != group) {
                group = s / kShapes;
                const size_t slot = group - 1;
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, ours.PatternTexture(slot));
                glUniform1i(uPatterned, 1);
                glUniform2f(uPatternMap, ours.PatternIn(slot)->size.x,
                            ours.PatternIn(slot)->size.y);
            }
            for (GLuint i = 0; i < 5; ++i) {
                glVertexAttribPointer(2 + i, i < 4 ? 3 : 4, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<const void*>(offset + 12 * i));
            }
            const ShapeBuffer::Range& r = shapes.range(Shape(s % kShapes));
            glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count,
                                  GLsizei(list.size() / SceneRenderer::kInstanceFloats));
            offset += list.size() * sizeof(float);
        }

        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        const auto& strip = ours.Trails().Joined();
        if (!strip.empty()) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
            glUseProgram(trails.id());
            trailView.Set(v);
            glBindVertexArray(trailVao);
            const std::array<const std::remove_reference_t<decltype(strip)>*, 1> one{&strip};
            Upload(trailVbo, one, trailBytes);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(strip.size()));
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        for (int s = 0; s < int(Shape::Count); ++s)
            lists[size_t(s)] = &ours.Particles().Instances(Shape(s));
        if (ours.ParticlesDrawn() > 0) {
            glUseProgram(particles.id());
            particleView.Set(v);
            glBindVertexArray(particleVao);
            Upload(particleVbo, lists, particleBytes);
            constexpr GLsizei kParticleStride = ParticleDrawer::kFloats * sizeof(float);
            offset = 0;
            for (int s = 0; s < int(Shape::Count); ++s) {
                const auto& list = *lists[size_t(s)];
                if (list.empty()) continue;
                const auto at = [&](size_t f) {
                    return reinterpret_cast<const void*>(offset + f * sizeof(float));
                };
                glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kParticleStride, at(0));
                glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kParticleStride, at(4));
                glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, kParticleStride, at(8));
                const ShapeBuffer::Range& r = shapes.range(Shape(s));
                glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count,
                                      GLsizei(list.size() / ParticleDrawer::kFloats));
                offset += list.size() * sizeof(float);
            }
        }

        glBindVertexArray(0);
    }

    // The interface: every triangle our batch drew, in one draw, in painter's order.
    void DrawInterface(const FrameRenderer& frame) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const std::vector<UIBatch::Vertex>& vertices = frame.ui().Built().Vertices();
        if (!vertices.empty()) {
            glUseProgram(this->ui.id());
            glUniform2f(uScreen, float(kWidth), float(kHeight));
            glUniform1i(uAtlas, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, frame.text().Texture());
            glBindVertexArray(uiVao);
            const std::array<const std::vector<UIBatch::Vertex>*, 1> one{&vertices};
            Upload(uiVbo, one, uiBytes);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        }
        glBindVertexArray(0);
    }
};

AppOptions GameOptions() {
    AppOptions o;
    o.autoplay = true;
    o.fixedDt = true;
    o.seed = 7;
    return o;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_RenderFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    test::ScopedDataDir data;
    Target target;
    FrameRenderer frame;
    MinimalProgram minimal;
    std::string why, noText;
    if (!target.Init() || !frame.Init(TextRenderer::kInterfaceFont, 96, why, &noText) ||
        !frame.TextReady() || !minimal.Init(frame.scene().Shapes())) {
        state.SkipWithError(("GL set-up failed: " + why + noText).c_str());
        return;
    }
    // A returning player, who accepted the terms, so no terms card covers the road.
    engine::SettingsStore::Shared().SetString(MobileGameSystems::Menus::TOSMenu::kAcceptedKey,
                                              "1/1/2026");
    GameApp app(GameOptions());
    engine::Screen::SetSize(kWidth, kHeight);
    for (int i = 0; i < 4 * 60; ++i)
        app.RunFrame(AppOptions::kFixedDt);  // the run is on by now

    std::vector<double> ours, scene, baseline, baselineScene, plain;
    double drawCalls = 0, uiDraws = 0, maxDraws = 0, stateChanges = 0, steadyFrames = 0;
    long long allocations = 0, ownAllocations = 0;
    size_t turn = 0;
    for (auto _ : state) {
        app.RunFrame(AppOptions::kFixedDt);
        const engine::Camera* camera = engine::Camera::Main(app.scene());
        if (!camera) continue;
        const auto drawOurs = [&] {
            target.Bind();
            // The minimal program changed GL state behind the cache.
            GlState::Forget();
            GpuStats::Reset();
            const auto t0 = Clock::now();
            frame.scene().Draw(app.scene(), kWidth, kHeight);
            glFinish();
            const auto t1 = Clock::now();
            const int sceneDraws = GpuStats::Frame().drawCalls;
            frame.ui().Draw(app.scene(), kWidth, kHeight, &frame.text());
            glFinish();
            const auto t2 = Clock::now();
            scene.push_back(Ms(t0, t1));
            ours.push_back(Ms(t0, t2));
            drawCalls += GpuStats::Frame().drawCalls;
            uiDraws += GpuStats::Frame().drawCalls - sceneDraws;
            maxDraws = std::max(maxDraws, double(GpuStats::Frame().drawCalls));
            // State changes as the game's loop makes them, frame after frame with nothing
            // between: an untimed second draw of the same frame.
            // Allocations counted there too, on every thread: Mesa's software renderer
            // allocates inside GL calls (a fresh store for each orphaned buffer, its binning)
            // and on its own threads. Ours are the frame thread's, less those made from inside
            // the driver's libraries.
            if (ours.size() % 8 == 0) {
                GpuStats::Reset();
                const long long before = bench::AllocationCount();
                const long long thread = bench::ThisThreadAllocationCount();
                const long long driver = bench::DriverAllocationCount();
                frame.Draw(app.scene(), kWidth, kHeight);
                allocations += bench::AllocationCount() - before;
                ownAllocations += (bench::ThisThreadAllocationCount() - thread) -
                                  (bench::DriverAllocationCount() - driver);
                stateChanges += GpuStats::Frame().stateChanges;
                ++steadyFrames;
            }
        };
        const auto drawMinimal = [&](bool painted) {
            SceneView v;
            v.viewProj =
                camera->ProjectionMatrix(float(kWidth) / float(kHeight)) * camera->ViewMatrix();
            v.eye = camera->sceneObject().Position();
            v.light = glm::normalize(frame.scene().settings.lightDirection);
            v.ambient = frame.scene().settings.ambient;
            v.lightColor = camera->lightColor;
            v.fogColor = camera->background;
            v.fogStart = camera->fogStart;
            v.fogEnd = camera->fogEnd;
            target.Bind();
            const auto t0 = Clock::now();
            minimal.DrawScene(frame, v, painted);
            glFinish();
            const auto t1 = Clock::now();
            minimal.DrawInterface(frame);
            glFinish();
            if (!painted) {
                plain.push_back(Ms(t0, Clock::now()));
                return;
            }
            baselineScene.push_back(Ms(t0, t1));
            baseline.push_back(Ms(t0, Clock::now()));
        };
        // Take turns at going first, so none always pays for a cold cache; going first, the
        // minimal program draws what the renderers gathered the frame before.
        const std::array<std::function<void()>, 3> sides = {drawOurs, [&] { drawMinimal(true); },
                                                            [&] { drawMinimal(false); }};
        for (size_t k = 0; k < sides.size(); ++k)
            sides[(turn + k) % sides.size()]();
        ++turn;
    }
    const double n = static_cast<double>(ours.size());
    const double base = Median(baseline);
    state.counters["frame_ms"] = Median(ours);
    state.counters["scene_ms"] = Median(scene);
    state.counters["minimal_ms"] = base;
    state.counters["minimal_scene_ms"] = Median(baselineScene);
    state.counters["ratio_frame"] = base > 0 ? Median(ours) / base : 0;
    state.counters["ratio_scene"] =
        Median(baselineScene) > 0 ? Median(scene) / Median(baselineScene) : 0;
    // Against the hand-written program drawing the road without its markings: what the
    // markings cost on top of the picture before them.
    state.counters["ratio_frame_vs_plain_road"] =
        Median(plain) > 0 ? Median(ours) / Median(plain) : 0;
    state.counters["allocs_per_frame_with_driver"] =
        steadyFrames > 0 ? double(allocations) / steadyFrames : 0;
    state.counters["allocs_per_frame_ours"] =
        steadyFrames > 0 ? double(ownAllocations) / steadyFrames : 0;
    state.counters["draw_calls"] = n > 0 ? drawCalls / n : 0;
    state.counters["ui_draw_calls"] = n > 0 ? uiDraws / n : 0;
    state.counters["max_draw_calls"] = maxDraws;
    state.counters["state_changes"] = steadyFrames > 0 ? stateChanges / steadyFrames : 0;
    state.counters["objects"] = frame.scene().ObjectsDrawn();
    state.counters["culled"] = frame.scene().ObjectsCulled();
}
BENCHMARK(BM_RenderFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The game's own account of its start, in ms from its first instruction.
struct StartupLine {
    double presented = -1, scene = 0, window = 0, renderers = 0;
};

// Launches `exe` (the game for one frame, or the minimal program) and returns the milliseconds
// from launch to its "first frame presented" line (-1 if it never came), with the game's
// figures in `own`.
double LaunchToFirstFrame(std::string exe, bool shaderCache, const std::string& dataDir,
                          StartupLine& own) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        if (var.starts_with("MESA_SHADER_CACHE_DISABLE=") || var.starts_with("SKIDWAY_DATA_DIR="))
            continue;
        env.emplace_back(*e);
    }
    if (!shaderCache) env.emplace_back("MESA_SHADER_CACHE_DISABLE=true");
    env.emplace_back("SKIDWAY_DATA_DIR=" + dataDir);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string a1 = "--frames", a2 = "2", a3 = "--fixed-dt", a4 = "--seed", a5 = "1";
    char* argv[] = {exe.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double ms = -1;
    if (rc == 0) {
        FILE* out = fdopen(pipeFds[0], "r");
        char line[512];
        while (out && std::fgets(line, sizeof line, out)) {
            const char* at = std::strstr(line, "first frame presented after ");
            if (ms < 0 && at) {
                ms = Ms(t0, Clock::now());
                std::sscanf(at,
                            "first frame presented after %lf ms (scene built %lf, window %lf, "
                            "renderers and text %lf)",
                            &own.presented, &own.scene, &own.window, &own.renderers);
            }
        }
        if (out) std::fclose(out);
        int status = 0;
        waitpid(pid, &status, 0);
    } else {
        close(pipeFds[0]);
    }
    return ms;
}

// The game's executable: this build's, or SKIDWAY_COLD_START_GAME (another build's, to compare).
std::string GameExecutable() {
    const char* other = std::getenv("SKIDWAY_COLD_START_GAME");
    return other && *other ? other : SKIDWAY_EXECUTABLE;
}

void BM_ColdStart(benchmark::State& state) {
    const bool cache = state.range(0) == 1;
    const std::string game = GameExecutable();
    test::ScopedDataDir data;
    const std::string folder = data.Path().string();
    StartupLine own;
    if (cache) {  // fills the driver's cache for both
        LaunchToFirstFrame(game, true, folder, own);
        LaunchToFirstFrame(MINIMAL_EXECUTABLE, true, folder, own);
    }
    std::vector<double> launch, minimal, presented, scene, window, renderers;
    bool gameFirst = true;
    for (auto _ : state) {
        own = {};
        StartupLine none;
        double ms = 0, baseline = 0;
        if (gameFirst) {
            ms = LaunchToFirstFrame(game, cache, folder, own);
            baseline = LaunchToFirstFrame(MINIMAL_EXECUTABLE, cache, folder, none);
        } else {
            baseline = LaunchToFirstFrame(MINIMAL_EXECUTABLE, cache, folder, none);
            ms = LaunchToFirstFrame(game, cache, folder, own);
        }
        gameFirst = !gameFirst;
        if (ms < 0 || baseline < 0) {
            state.SkipWithError(ms < 0 ? "the game showed no first frame"
                                       : "the minimal program showed no first frame");
            return;
        }
        launch.push_back(ms);
        minimal.push_back(baseline);
        presented.push_back(own.presented);
        scene.push_back(own.scene);
        window.push_back(own.window);
        renderers.push_back(own.renderers);
    }
    state.counters["launch_to_first_frame_ms"] = Median(launch);
    state.counters["minimal_ms"] = Median(minimal);
    state.counters["ratio"] = Median(minimal) > 0 ? Median(launch) / Median(minimal) : 0;
    state.counters["reported_ms"] = Median(presented);
    state.counters["scene_built_at_ms"] = Median(scene);
    state.counters["window_at_ms"] = Median(window);
    state.counters["renderers_at_ms"] = Median(renderers);
}
BENCHMARK(BM_ColdStart)->Arg(1)->Arg(0)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string why;
    WindowOptions options;
    options.vsync = false;
    std::unique_ptr<Window> window = Window::Open(options, why);
    if (!window) {
        std::printf("no display (%s): the windowed benchmarks are skipped\n", why.c_str());
        return 0;
    }
    bench::MarkDriverCode();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
