/*
 * Runs the shared asset reader contract tests against PosixAssetReader.
 */
#include "engine/backend/posix/PosixAssetReader.h"

#include "tests/engine/platform/AssetReaderContract.h"

namespace engine::test {

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, AssetReaderContract, PosixAssetReader);

}  // namespace engine::test
