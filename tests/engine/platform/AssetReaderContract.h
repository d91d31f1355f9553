// What every asset reader must do, as a typed test suite: each reader's test file instantiates
// it with its class (constructible from a root folder, and without one to follow the asset
// root).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AssetReader.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine::test {

// Fixture holding one small asset tree. Googletest constructs it anew for each test, so a test may
// change files or the environment without affecting the next.
template <class Reader>
class AssetReaderContract : public ::testing::Test {
protected:
    AssetReaderContract() {
        // A folder whose name ends in .json: List must leave it out, since it returns files only.
        // This call also creates content itself.
        std::filesystem::create_directories(root / "content" / "nested.json");
        WriteFile(root / "content" / "b.json", "{\"b\": 2}");
        // The explicit length 6 keeps the NUL; built from the bare literal, the string would stop
        // after "a".
        WriteFile(root / "content" / "a.json", std::string("a\0b\r\n\xff", 6));
        WriteFile(root / "content" / "notes.txt", "not listed");
        // A leading dot starts a name, not an extension, in std::filesystem, so List must not
        // return this file.
        WriteFile(root / "content" / ".json", "a name that is all extension");
    }
    TempFolder root;
};

TYPED_TEST_SUITE_P(AssetReaderContract);

TYPED_TEST_P(AssetReaderContract, ReadsWholeFilesIntoOneReusedBuffer) {
    const TypeParam reader(this->root.Path());
    // Longer than either file, so leftover x's would show if Read failed to shorten the text to
    // the file's size.
    std::string text(4096, 'x'), error;
    const auto* storage = text.data();
    ASSERT_EQ(reader.Read("content/a.json", text, error), FileRead::Ok) << error;
    EXPECT_EQ(text, std::string("a\0b\r\n\xff", 6)) << "bytes as stored, none translated";
    EXPECT_EQ(text.data(), storage) << "a buffer large enough is reused";
    ASSERT_EQ(reader.Read("content/b.json", text, error), FileRead::Ok) << error;
    EXPECT_EQ(text, "{\"b\": 2}");
}

TYPED_TEST_P(AssetReaderContract, AMissingFileIsMissingAndNamedInTheMessage) {
    const TypeParam reader(this->root.Path());
    std::string text = "left over", error;
    EXPECT_EQ(reader.Read("content/nope.json", text, error), FileRead::Missing);
    EXPECT_TRUE(text.empty());
    EXPECT_NE(error.find((this->root / "content" / "nope.json").string()), std::string::npos)
        << error;
}

TYPED_TEST_P(AssetReaderContract, ListsAFoldersFilesOfOneExtensionInNameOrder) {
    const TypeParam reader(this->root.Path());
    std::vector<std::string> names{"stale"};
    std::string error;
    ASSERT_TRUE(reader.List("content", ".json", names, error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.json"}));
    // names still holds a.json and b.json here, so the emptiness check shows that a failed listing
    // clears its output.
    EXPECT_FALSE(reader.List("missing", ".json", names, error));
    EXPECT_TRUE(names.empty());
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TYPED_TEST_P(AssetReaderContract, WithoutARootItFollowsTheAssetRoot) {
    // Set before the reader exists and kept through the read, so the test does not depend on which
    // of the two looks up the root.
    EnvOverride assets("SKIDWAY_ASSETS_DIR", this->root.Path().string());
    const TypeParam reader;
    std::string text, error;
    ASSERT_EQ(reader.Read("content/b.json", text, error), FileRead::Ok) << error;
    EXPECT_EQ(text, "{\"b\": 2}");
}

// A test added above must be listed here as well; googletest rejects a mismatch.
REGISTER_TYPED_TEST_SUITE_P(AssetReaderContract, ReadsWholeFilesIntoOneReusedBuffer,
                            AMissingFileIsMissingAndNamedInTheMessage,
                            ListsAFoldersFilesOfOneExtensionInNameOrder,
                            WithoutARootItFollowsTheAssetRoot);

}  // namespace engine::test
