// ContentFingerprint: a fingerprint of the game's content files (assets/content, scenes), so a
// recording (a replay, a ghost) made with other content, whose track or values may differ, is
// told apart and refused.
//
//   if (recorded != engine::ContentFingerprint()) refuse();   // "5f3c9a21e07b44d0"
#pragma once

#include <string>

namespace engine {

std::string ContentFingerprint();

}  // namespace engine
