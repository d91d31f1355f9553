/*
 * Runs the shared asset reader contract tests against sdl::SdlAssetReader.
 */
#include "engine/backend/sdl/SdlAssetReader.h"

#include "tests/engine/platform/AssetReaderContract.h"

namespace engine::test {

INSTANTIATE_TYPED_TEST_SUITE_P(Sdl, AssetReaderContract, sdl::SdlAssetReader);

}  // namespace engine::test
