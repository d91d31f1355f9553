#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <GLES3/gl3.h>
#include <SDL_ttf.h>
#include <glm/geometric.hpp>

namespace engine::sdl {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUv).r);
}
)";

constexpr int kFloatsPerQuad = 6 * 4;  // two triangles of (x, y, u, v)

}  // namespace

std::filesystem::path TextRenderer::FindFont() {
    if (const char* chosen = std::getenv("SKIDWAY_FONT"); chosen && *chosen) return chosen;
    for (const char* candidate :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return {};
}

TextRenderer::~TextRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(const std::filesystem::path& fontFile, int atlasPixelSize,
                        std::string& why) {
    if (fontFile.empty()) {
        why = "no font found (install fonts-dejavu-core or set SKIDWAY_FONT)";
        return false;
    }
    if (TTF_Init() != 0) {
        why = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), atlasPixelSize);
    if (!font) {
        why = "cannot open font " + fontFile.string() + ": " + TTF_GetError();
        return false;
    }
    atlasSize_ = atlasPixelSize;
    lineHeight_ = TTF_FontHeight(font);

    // Render every glyph first to size the atlas's cells.
    std::array<SDL_Surface*, kLast - kFirst + 1> surfaces{};
    int cellW = 1, cellH = lineHeight_;
    for (int c = kFirst; c <= kLast; ++c) {
        const size_t i = static_cast<size_t>(c - kFirst);
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance);
        glyphs_[i].advance = advance;
        surfaces[i] = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(c), {255, 255, 255, 255});
        if (surfaces[i]) {
            cellW = std::max(cellW, surfaces[i]->w);
            cellH = std::max(cellH, surfaces[i]->h);
        }
    }
    TTF_CloseFont(font);

    // Cells are padded so the smaller mipmap levels do not blend neighbouring glyphs.
    constexpr int kColumns = 16, kPad = 6;
    const int rows = (static_cast<int>(surfaces.size()) + kColumns - 1) / kColumns;
    const int atlasW = kColumns * (cellW + kPad), atlasH = rows * (cellH + kPad);
    std::vector<unsigned char> atlas(static_cast<size_t>(atlasW * atlasH), 0);
    for (size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        const int ox = static_cast<int>(i % kColumns) * (cellW + kPad);
        const int oy = static_cast<int>(i / kColumns) * (cellH + kPad);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                atlas[static_cast<size_t>((oy + y) * atlasW + ox + x)] =
                    static_cast<unsigned char>(row[x] >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        Glyph& g = glyphs_[i];
        g.width = argb->w;
        g.height = argb->h;
        g.u0 = static_cast<float>(ox) / static_cast<float>(atlasW);
        g.v0 = static_cast<float>(oy) / static_cast<float>(atlasH);
        g.u1 = static_cast<float>(ox + argb->w) / static_cast<float>(atlasW);
        g.v1 = static_cast<float>(oy + argb->h) / static_cast<float>(atlasH);
        SDL_FreeSurface(argb);
    }

    if (!program_.Build(kVertexShader, kFragmentShader, why)) return false;
    uScreen_ = program_.Uniform("uScreen");
    uColor_ = program_.Uniform("uColor");
    uAtlas_ = program_.Uniform("uAtlas");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasW, atlasH, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.data());
    glGenerateMipmap(GL_TEXTURE_2D);  // text is mostly drawn smaller than the atlas
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    quads_.resize(static_cast<size_t>(kMaxChars * kFloatsPerQuad));
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        why = "the text atlas could not be set up";
        return false;
    }
    return true;
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(char c) const {
    if (c < kFirst || c > kLast) c = '?';
    return glyphs_[static_cast<size_t>(c - kFirst)];
}

float TextRenderer::Scaled(int atlasPixels, float pixelSize) const {
    return atlasSize_ > 0 ? static_cast<float>(atlasPixels) * pixelSize / AtlasSize() : 0.0f;
}

float TextRenderer::Measure(std::string_view text, float pixelSize) const {
    int w = 0;
    for (char c : text.substr(0, kMaxChars))
        w += GlyphFor(c).advance;
    return Scaled(w, pixelSize);
}

void TextRenderer::Draw(std::string_view text, float x, float y, float pixelSize, Color color,
                        int screenWidth, int screenHeight, bool shadow) {
    const float k = atlasSize_ > 0 ? pixelSize / AtlasSize() : 0.0f;
    DrawPlaced(text, {x, y}, {k, 0}, {0, k}, color, screenWidth, screenHeight, shadow);
}

void TextRenderer::DrawPlaced(std::string_view text, Vector2 origin, Vector2 axisU, Vector2 axisV,
                              Color color, int screenWidth, int screenHeight, bool shadow) {
    if (!Ready() || text.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    Begin(screenWidth, screenHeight);
    if (shadow) {
        // About a twentieth of the glyph height, down and to the right on the screen.
        const float pixelSize = glm::length(axisV) * AtlasSize();
        const float offset = std::clamp(pixelSize / 20.0f, 1.0f, 4.0f);
        DrawRun(text, origin + Vector2(offset), axisU, axisV, {0, 0, 0, color.a * 0.6f});
    }
    DrawRun(text, origin, axisU, axisV, color);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void TextRenderer::Begin(int screenWidth, int screenHeight) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(uAtlas_, 0);
    glUniform2f(uScreen_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void TextRenderer::DrawRun(std::string_view text, Vector2 origin, Vector2 axisU, Vector2 axisV,
                           Color color) {
    text = text.substr(0, kMaxChars);
    float* out = quads_.data();
    int quads = 0;
    float pen = 0;
    for (char c : text) {
        const Glyph& g = GlyphFor(c);
        if (g.width > 0 && c != ' ') {
            const float u0 = pen, u1 = pen + static_cast<float>(g.width);
            const float v1 = static_cast<float>(g.height);
            const Vector2 a = origin + axisU * u0, b = origin + axisU * u1;
            const Vector2 c0 = b + axisV * v1, d = a + axisV * v1;
            const float v[kFloatsPerQuad] = {a.x,  a.y,  g.u0, g.v0, b.x, b.y, g.u1, g.v0,
                                             c0.x, c0.y, g.u1, g.v1, a.x, a.y, g.u0, g.v0,
                                             c0.x, c0.y, g.u1, g.v1, d.x, d.y, g.u0, g.v1};
            std::copy(std::begin(v), std::end(v), out);
            out += kFloatsPerQuad;
            ++quads;
        }
        pen += static_cast<float>(g.advance);
    }
    if (quads == 0) return;
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(quads * kFloatsPerQuad * sizeof(float)), quads_.data());
    glDrawArrays(GL_TRIANGLES, 0, quads * 6);
}

}  // namespace engine::sdl
