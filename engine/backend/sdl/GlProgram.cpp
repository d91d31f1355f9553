/*
 * Compiles two shader sources, links them and keeps the program's name in id_, where 0 means none.
 * Build returns at the first failure with the driver's log in `why`, leaving id_ at 0. The
 * destructor tells GlState, whose cache could otherwise hold a name that GL hands out again.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"

namespace engine::sdl {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& why) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    why = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
    GlState::Deleted();
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& why) {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only flagged here; GL frees them once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    why = std::string("shader program does not link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
}

// Gives -1 for a name that is not an active uniform, which the glUniform calls ignore.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace engine::sdl
