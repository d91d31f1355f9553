// InstanceInputs: the vertex inputs every instanced program of the scene shares, in the one
// vertex array's layout (position and normal per vertex; per instance the model matrix's four
// columns, then a colour). A program's vertex source is its body after these lines.
//
//   program.Build(WithInstanceInputs(kMyVertexBody).c_str(), kMyFragmentShader, why);
#pragma once

#include <string>

namespace engine::sdl {

inline constexpr const char* kInstanceInputs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColumn0;
layout(location = 3) in vec3 aColumn1;
layout(location = 4) in vec3 aColumn2;
layout(location = 5) in vec3 aColumn3;
layout(location = 6) in vec4 aColor;
)";

inline std::string WithInstanceInputs(const char* body) {
    return std::string(kInstanceInputs) + body;
}

}  // namespace engine::sdl
