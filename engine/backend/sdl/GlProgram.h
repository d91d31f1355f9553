// GlProgram: a linked OpenGL ES shader program built from vertex and fragment sources, deleted
// with the object. Needs a current GL context.
//
//   GlProgram program;
//   if (!program.Build(vertexSource, fragmentSource, why)) Log::Error(why);
//   glUseProgram(program.id());  int loc = program.Uniform("uColor");
#pragma once

#include <string>

namespace engine::sdl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* vertexSource, const char* fragmentSource, std::string& why);
    unsigned id() const { return id_; }
    int Uniform(const char* name) const;
    // Drops the name without deleting it: its context is gone.
    void Forget() { id_ = 0; }

private:
    unsigned id_ = 0;
};

}  // namespace engine::sdl
