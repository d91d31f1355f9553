// ShadowShading: the program of the blob shadows, kept apart from the scene's so the scene's
// fragments pay nothing for them (on a software rasteriser every extra step in the shared
// shader cost the whole screen). Each instance is a flat disc laid on the ground, in the
// opaque pass's instance layout (matrix columns, then colour whose alpha is the darkness);
// the blob is solid to half its radius and fades out to its edge, and with the fog. The disc's
// round faces lie across its local z, so its local z must point up.
#pragma once

namespace engine::sdl {

// After the instance inputs (WithInstanceInputs).
inline constexpr const char* kShadowVertexBody = R"(uniform mat4 uViewProj;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec2 vDisc;
out float vDark;
void main() {
    vec3 world = mat3(aColumn0, aColumn1, aColumn2) * aPosition + aColumn3;
    float fog = clamp((distance(world, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    vDisc = aPosition.xy * 2.0;
    vDark = aColor.a * (1.0 - fog);
    // Only the disc's upper face: its lower face and rim go beyond the far plane, so the blob
    // is blended once.
    gl_Position = aNormal.z > 0.5 ? uViewProj * vec4(world, 1.0) : vec4(0.0, 0.0, 2.0, 1.0);
}
)";

inline constexpr const char* kShadowFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vDisc;
in float vDark;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, vDark * (1.0 - smoothstep(0.5, 1.0, length(vDisc))));
}
)";

}  // namespace engine::sdl
