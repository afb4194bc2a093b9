// Every project a test writes is also loaded by the pxtone playback library,
// the format's own reader: the load must succeed and a project with voices
// must render its first second. Without the player in the build the check is
// skipped.
#pragma once

#include <string>

namespace qt {

// Fails the running test when the library refuses the project image or
// cannot render it.
void CheckWithPxtone(const std::string& project);

// A test that embeds made-up voice files (bytes behind a voice signature,
// not a sound) checks its project with each embedded file swapped for a real
// one of its kind: the chunks and fields the compiler wrote are loaded all
// the same, only the bytes copied verbatim from the test's file are not.
void CheckWithPxtoneMadeUpVoices(const std::string& project);

// Whether the player is built; if not, why (for the tests that skip).
bool PlayerBuilt();
std::string PlayerMissing();

}  // namespace qt
