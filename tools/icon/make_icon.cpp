// The launcher icon, drawn from code like the sounds: a road bending up a dark disc, its dashed
// middle line, and the car. Run it to (re)make the APK's mipmaps, or with --check to verify that
// the committed files are what it draws.
//   build/skidway_make_icon android/app/src/main/res
//   build/skidway_make_icon --check android/app/src/main/res
// Only arithmetic and sqrt, so every IEEE build draws the same bytes.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kDisc{0.13f, 0.19f, 0.24f, 1};
constexpr Rgba kRoad{0.42f, 0.45f, 0.48f, 1};
constexpr Rgba kLine{0.98f, 0.80f, 0.20f, 1};
constexpr Rgba kCar{0.90f, 0.22f, 0.18f, 1};
constexpr Rgba kGlass{0.75f, 0.88f, 0.95f, 1};

// The road's middle at height y (both in 0..1 of the icon, y down): a gentle bend.
float RoadMiddle(float y) {
    const float t = y - 0.5f;
    return 0.5f + 0.9f * t * t - 0.12f;
}

// The colour at a point of the icon (0..1 each way, y down).
Rgba Colour(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    if (std::sqrt(dx * dx + dy * dy) > 0.47f) return kClear;
    const float middle = RoadMiddle(y);
    const float across = x - middle;
    // The car sits on the road, a little below the centre.
    const float carX = RoadMiddle(0.6f), carY = 0.6f;
    if (std::fabs(x - carX) < 0.07f && std::fabs(y - carY) < 0.12f) {
        const bool glass = std::fabs(x - carX) < 0.05f && y > carY - 0.08f && y < carY - 0.02f;
        return glass ? kGlass : kCar;
    }
    if (std::fabs(across) < 0.16f) {
        const bool dash = std::fabs(across) < 0.012f && std::fmod(y + 1.0f, 0.12f) < 0.06f;
        return dash ? kLine : kRoad;
    }
    return kDisc;
}

// Each pixel the average of 4x4 samples, so the edges are smooth at every size.
std::vector<unsigned char> Draw(int size) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px * kSamples + sx) + 0.5f) /
                                    static_cast<float>(size * kSamples);
                    const float y = (static_cast<float>(py * kSamples + sy) + 0.5f) /
                                    static_cast<float>(size * kSamples);
                    const Rgba c = Colour(x, y);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            unsigned char* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            const float alpha = sum.a / (kSamples * kSamples);
            auto channel = [&](float premultiplied) {
                const float v = sum.a > 0 ? premultiplied / sum.a : 0.0f;
                return static_cast<unsigned char>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::clamp(alpha * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
    return rgba;
}

std::string Png(int size) {
    const std::vector<unsigned char> rgba = Draw(size);
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int bytes) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(bytes));
        },
        &png, size, size, 4, rgba.data(), size * 4);
    return png;
}

// The launcher's sizes: 48 dp at each density Android packs a mipmap for.
struct Density {
    const char* folder;
    int size;
};
constexpr Density kDensities[] = {{"mipmap-mdpi", 48},
                                  {"mipmap-hdpi", 72},
                                  {"mipmap-xhdpi", 96},
                                  {"mipmap-xxhdpi", 144},
                                  {"mipmap-xxxhdpi", 192}};

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const int folderArg = check ? 2 : 1;
    if (argc != folderArg + 1) {
        std::fprintf(stderr, "usage: %s [--check] <res folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path res = argv[folderArg];
    int mismatches = 0;
    for (const Density& d : kDensities) {
        const std::filesystem::path file = res / d.folder / "ic_launcher.png";
        const std::string png = Png(d.size);
        if (check) {
            std::ifstream in(file, std::ios::binary);
            const std::string committed{std::istreambuf_iterator<char>(in), {}};
            if (committed != png) {
                std::fprintf(stderr, "%s is not what the recipe draws\n", file.c_str());
                ++mismatches;
            }
            continue;
        }
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << png;
    }
    if (check && mismatches == 0) std::puts("every launcher icon matches its recipe");
    return mismatches == 0 ? 0 : 1;
}
