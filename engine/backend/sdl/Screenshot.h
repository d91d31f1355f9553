// Screenshot: writes what the GL context's current frame shows to a PNG file. Call it after the
// frame is drawn and before the window presents it.
//
//   if (!SaveScreenshot("shot.png", Screen::Width(), Screen::Height(), why)) Log::Error(why);
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::sdl {

// The game's frame area's pixels (without a letterbox's bars), RGBA, rows bottom-up as GL gives
// them. False when they cannot be read.
bool ReadFrame(int width, int height, std::vector<unsigned char>& rgba);

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& why);

}  // namespace engine::sdl
