// Android reads the game's files through SDL_RWops (SdlAssetReader); the desktop's executable
// reads its asset folder directly, so the SDL path is proven here on every file the game ships:
// each folder lists the same files through SDL, and each file reads byte for byte the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/posix/PosixAssetReader.h"
#include "engine/backend/sdl/SdlAssetReader.h"

namespace {

TEST(SdlAssetReaderAssets, EveryFileTheGameShipsReadsThroughSdlAsFromTheFolder) {
    const engine::sdl::SdlAssetReader sdl;
    const engine::PosixAssetReader folder;
    struct Kind {
        const char* folder;
        const char* extension;
    };
    const Kind kinds[] = {{"content", ".json"}, {"scenes", ".json"}, {"resources", ".json"},
                          {"sounds", ".wav"},   {"sounds", ".json"}, {"fonts", ".ttf"}};
    std::string error;
    for (const Kind& kind : kinds) {
        std::vector<std::string> names, listed;
        ASSERT_TRUE(folder.List(kind.folder, kind.extension, names, error)) << error;
        ASSERT_TRUE(sdl.List(kind.folder, kind.extension, listed, error)) << error;
        EXPECT_EQ(listed, names) << kind.folder;
        EXPECT_FALSE(names.empty()) << kind.folder << "/*" << kind.extension;
        for (const std::string& name : names) {
            const std::string path = std::string(kind.folder) + "/" + name;
            std::string expected, read;
            ASSERT_EQ(folder.Read(path, expected, error), engine::FileRead::Ok) << error;
            ASSERT_EQ(sdl.Read(path, read, error), engine::FileRead::Ok) << path << ": " << error;
            EXPECT_EQ(read.size(), expected.size()) << path;
            EXPECT_TRUE(read == expected) << path << " reads differently through SDL";
        }
    }
}

}  // namespace
