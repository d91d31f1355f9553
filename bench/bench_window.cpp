// The windowed game, on whatever GL the display offers (under xvfb-run: Mesa's software
// renderer, llvmpipe). Without a display every benchmark here is skipped with one line.
//
// BM_RenderFrame: the real game (GameApp, autopilot) drawn into a 1080 x 1920 framebuffer by the
// game's renderers, against a minimal hand-written GLES 3 program drawing the same instanced
// geometry (the instances the scene renderer uploaded that frame, one instanced draw per shape,
// the same lighting and fog) into the same framebuffer, interleaved in one run. Each side ends
// with glFinish, so the GPU's (here the CPU's) work is inside the time. Reports draw calls and
// GL state changes per frame as GpuStats counts them.
//
// BM_ColdStart: the executable from launch to its first presented frame (its own log line),
// with the driver's shader cache warm and with it disabled (MESA_SHADER_CACHE_DISABLE=true).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SceneShading.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/backend/sdl/UIRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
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

// What a programmer would write by hand for these instances: one program, one vertex array,
// the shapes' vertices and the instances' matrices and colours, a draw per shape.
const char* kMinimalVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aC0;
layout(location = 3) in vec3 aC1;
layout(location = 4) in vec3 aC2;
layout(location = 5) in vec3 aC3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat3 m = mat3(aC0, aC1, aC2);
    vWorld = m * aPosition + aC3;
    vNormal = normalize(transpose(inverse(m)) * aNormal);
    vColor = vec4(aColor.rgb, 1.0);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

struct MinimalProgram {
    GlProgram program;
    ViewUniforms view;
    GLuint vao = 0, vbo = 0;
    size_t bytes = 0;
    std::vector<float> all;

    bool Init(const ShapeBuffer& shapes) {
        std::string why;
        if (!program.Build(kMinimalVertex, kSceneFragmentShader, why)) return false;
        view.Find(program);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        shapes.BindAttributes(0, 1);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        for (GLuint i = 2; i <= 6; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        return glGetError() == GL_NO_ERROR;
    }

    void Draw(const SceneRenderer& scene, const ShapeBuffer& shapes, const SceneView& v) {
        glClearColor(v.fogColor.r, v.fogColor.g, v.fogColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(program.id());
        view.Set(v);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        all.clear();
        for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
            const auto& list = scene.Instances(static_cast<Shape>(s));
            all.insert(all.end(), list.begin(), list.end());
        }
        bytes = std::max(bytes, all.size() * sizeof(float));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(all.size() * sizeof(float)),
                        all.data());
        size_t offset = 0;
        constexpr GLsizei kStride = SceneRenderer::kInstanceFloats * sizeof(float);
        for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
            const auto& list = scene.Instances(static_cast<Shape>(s));
            if (list.empty()) continue;
            for (GLuint i = 0; i < 5; ++i) {
                glVertexAttribPointer(2 + i, i < 4 ? 3 : 4, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<const void*>(offset + 12 * i));
            }
            const ShapeBuffer::Range& r = shapes.range(static_cast<Shape>(s));
            glDrawArraysInstanced(
                GL_TRIANGLES, r.first, r.count,
                static_cast<GLsizei>(list.size() / SceneRenderer::kInstanceFloats));
            offset += list.size() * sizeof(float);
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
    SceneRenderer renderer;
    UIRenderer ui;
    TextRenderer text;
    MinimalProgram minimal;
    std::string why;
    if (!target.Init() || !renderer.Init(why) || !ui.Init(why) ||
        !text.Init(TextRenderer::FindFont(), 96, why) || !minimal.Init(renderer.Shapes())) {
        state.SkipWithError(("GL set-up failed: " + why).c_str());
        return;
    }
    GameApp app(GameOptions());
    engine::Screen::SetSize(kWidth, kHeight);
    for (int i = 0; i < 4 * 60; ++i)
        app.RunFrame(AppOptions::kFixedDt);  // the run is on by now

    std::vector<double> ours, scene, baseline;
    double drawCalls = 0, stateChanges = 0, maxDraws = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        app.RunFrame(AppOptions::kFixedDt);
        const engine::Camera* camera = engine::Camera::Main(app.scene());
        if (!camera) continue;
        const auto drawOurs = [&] {
            target.Bind();
            GpuStats::Reset();
            const auto t0 = Clock::now();
            renderer.Draw(app.scene(), kWidth, kHeight);
            glFinish();
            const auto t1 = Clock::now();
            ui.Draw(app.scene(), kWidth, kHeight, &text);
            glFinish();
            const auto t2 = Clock::now();
            scene.push_back(Ms(t0, t1));
            ours.push_back(Ms(t0, t2));
            drawCalls += GpuStats::Frame().drawCalls;
            stateChanges += GpuStats::Frame().stateChanges;
            maxDraws = std::max(maxDraws, double(GpuStats::Frame().drawCalls));
        };
        const auto drawMinimal = [&] {
            SceneView v;
            v.viewProj =
                camera->ProjectionMatrix(float(kWidth) / float(kHeight)) * camera->ViewMatrix();
            v.eye = camera->sceneObject().Position();
            v.light = glm::normalize(renderer.settings.lightDirection);
            v.ambient = renderer.settings.ambient;
            v.fogColor = camera->background;
            v.fogStart = renderer.settings.fogStart;
            v.fogEnd = renderer.settings.fogEnd;
            target.Bind();
            const auto t0 = Clock::now();
            minimal.Draw(renderer, renderer.Shapes(), v);
            glFinish();
            baseline.push_back(Ms(t0, Clock::now()));
        };
        // Alternate who goes first, so neither always pays for a cold cache; going first, the
        // minimal program draws what the renderer gathered the frame before.
        if (oursFirst) {
            drawOurs();
            drawMinimal();
        } else {
            drawMinimal();
            drawOurs();
        }
        oursFirst = !oursFirst;
    }
    const double n = static_cast<double>(ours.size());
    const double base = Median(baseline);
    state.counters["frame_ms"] = Median(ours);
    state.counters["scene_ms"] = Median(scene);
    state.counters["minimal_ms"] = base;
    state.counters["ratio_frame"] = base > 0 ? Median(ours) / base : 0;
    state.counters["ratio_scene"] = base > 0 ? Median(scene) / base : 0;
    state.counters["draw_calls"] = n > 0 ? drawCalls / n : 0;
    state.counters["max_draw_calls"] = maxDraws;
    state.counters["state_changes"] = n > 0 ? stateChanges / n : 0;
    state.counters["objects"] = renderer.ObjectsDrawn();
    state.counters["culled"] = renderer.ObjectsCulled();
}
BENCHMARK(BM_RenderFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// Launches the game for one frame and returns the milliseconds from launch to its "first
// frame presented" line (-1 if it never came).
double LaunchToFirstFrame(bool shaderCache, double& ownMs) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).starts_with("MESA_SHADER_CACHE_DISABLE=")) continue;
        env.emplace_back(*e);
    }
    if (!shaderCache) env.emplace_back("MESA_SHADER_CACHE_DISABLE=true");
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
    std::string exe = SKIDWAY_EXECUTABLE;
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
            if (ms < 0 &&
                std::string_view(line).find("first frame presented") != std::string_view::npos) {
                ms = Ms(t0, Clock::now());
                std::sscanf(std::strstr(line, "after ") + 6, "%lf", &ownMs);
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

void BM_ColdStart(benchmark::State& state) {
    const bool cache = state.range(0) == 1;
    test::ScopedDataDir data;
    double own = 0;
    if (cache) LaunchToFirstFrame(true, own);  // fills the driver's cache
    std::vector<double> launch, reported;
    for (auto _ : state) {
        const double ms = LaunchToFirstFrame(cache, own);
        if (ms < 0) {
            state.SkipWithError("the game showed no first frame");
            return;
        }
        launch.push_back(ms);
        reported.push_back(own);
    }
    state.counters["launch_to_first_frame_ms"] = Median(launch);
    state.counters["reported_ms"] = Median(reported);
}
BENCHMARK(BM_ColdStart)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
