/*
 * Streams per-frame vertex data into GL buffers and hands the frame's view to a shader program.
 * Both StreamUpload overloads size the store from the caller's high-water mark, then copy the data
 * in from byte 0. ViewUniforms looks its locations up in Find, and Set then writes through them to
 * the program in use.
 */
#include "engine/backend/sdl/SceneShading.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"

namespace engine::sdl {

void StreamUpload(unsigned vbo, const void* data, size_t bytes, size_t& storeBytes) {
    GlState::BindArrayBuffer(vbo);
    GpuStats::State();
    storeBytes = std::max(storeBytes, bytes);
    // The null pointer allocates without copying. After a 4096-byte frame, a 1000-byte one still
    // gets a 4096-byte store, with only its first 1000 bytes defined.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storeBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

bool StreamUpload(unsigned vbo, std::span<const std::vector<float>> lists, size_t& storeBytes) {
    size_t total = 0;
    for (const std::vector<float>& list : lists)
        total += list.size() * sizeof(float);
    if (total == 0) return false;
    GlState::BindArrayBuffer(vbo);
    GpuStats::State();
    storeBytes = std::max(storeBytes, total);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storeBytes), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (const std::vector<float>& list : lists) {
        const size_t bytes = list.size() * sizeof(float);
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                            static_cast<GLsizeiptr>(bytes), list.data());
        }
        // Lists of 32, 0 and 16 floats get offsets 0, 128 and 128, so a caller finds a list by
        // adding up sizes in the same order.
        offset += bytes;
    }
    return true;
}

void ViewUniforms::Find(const GlProgram& program) {
    viewProj = program.Uniform("uViewProj");
    light = program.Uniform("uLight");
    ambient = program.Uniform("uAmbient");
    camera = program.Uniform("uCamera");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
}

void ViewUniforms::Set(const SceneView& view) const {
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(light, view.light.x, view.light.y, view.light.z);
    glUniform1f(ambient, view.ambient);
    glUniform3f(camera, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    glUniform2f(fog, view.fogStart, view.fogEnd);
}

}  // namespace engine::sdl
