// The baseline of the cold-start benchmark (bench_window's BM_ColdStart): what a careful
// programmer writes to put one frame on screen with SDL2 and OpenGL ES 3: the video subsystem,
// a window and its context as the game asks for them, one trivial program, one triangle, the
// swap. It logs the same "first frame presented" line as the game and exits.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {

const auto g_start = std::chrono::steady_clock::now();

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER,
                                    "#version 300 es\n"
                                    "in vec2 p;\n"
                                    "void main() { gl_Position = vec4(p, 0, 1); }\n"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                    "#version 300 es\n"
                                    "precision mediump float;\n"
                                    "out vec4 color;\n"
                                    "void main() { color = vec4(1, 0.5, 0, 1); }\n"));
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    const float triangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint buffer = 0, vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    SDL_PumpEvents();
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start)
            .count();
    std::fprintf(stderr, "[info] first frame presented after %.0f ms\n", ms);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
