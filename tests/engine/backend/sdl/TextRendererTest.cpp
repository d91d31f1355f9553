#include "engine/backend/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlAssetReader.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// A font that cannot be had fails before any GL call, so no window is needed; the message must
// say which file, since on a phone it is the only clue to a badly packed APK.
TEST(TextRendererTest, AFontThatCannotBeReadOrOpenedIsNamedInTheError) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "fonts");
    engine::test::WriteFile(assets / "fonts" / "empty.ttf", "");
    engine::test::WriteFile(assets / "fonts" / "junk.ttf", "not a TrueType font at all");
    engine::AssetReader::SetShared(std::make_unique<engine::sdl::SdlAssetReader>(assets.Path()));
    struct Case {
        const char* asset;
        std::string expected;
    };
    const Case cases[] = {
        {"fonts/absent.ttf", (assets / "fonts" / "absent.ttf").string()},
        {"fonts/empty.ttf", "cannot open font fonts/empty.ttf"},
        {"fonts/junk.ttf", "cannot open font fonts/junk.ttf"},
    };
    for (const Case& c : cases) {
        engine::sdl::TextRenderer text;
        std::string why;
        EXPECT_FALSE(text.Init(c.asset, 96, why)) << c.asset;
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.asset << ": " << why;
        EXPECT_FALSE(text.Ready());
    }
    engine::AssetReader::SetShared(nullptr);
}

}  // namespace
