/*
 * Checks the compiled build constants, then that runtime overrides of them take effect and that
 * Reset brings the compiled values back.
 */
#include "engine/platform/Build.h"

#include <gtest/gtest.h>

TEST(Build, TheDevelopmentFlagFollowsNdebugAndResetUndoesATestsSettings) {
#ifdef NDEBUG
    EXPECT_FALSE(engine::Build::kCompiledDevelopmentBuild);
#else
    EXPECT_TRUE(engine::Build::kCompiledDevelopmentBuild);
#endif
    EXPECT_EQ(engine::Build::kCompiledTarget, engine::BuildTarget::StandaloneLinux);

    // Negating the compiled flag makes the override a real change with or without NDEBUG.
    engine::Build::SetDevelopmentBuild(!engine::Build::kCompiledDevelopmentBuild);
    engine::Build::SetTarget(engine::BuildTarget::Android);
    EXPECT_EQ(engine::Build::IsDevelopmentBuild(), !engine::Build::kCompiledDevelopmentBuild);
    EXPECT_EQ(engine::Build::Target(), engine::BuildTarget::Android);

    // The settings are process-wide, so later tests rely on this too.
    engine::Build::Reset();
    EXPECT_EQ(engine::Build::IsDevelopmentBuild(), engine::Build::kCompiledDevelopmentBuild);
    EXPECT_EQ(engine::Build::Target(), engine::Build::kCompiledTarget);
}
