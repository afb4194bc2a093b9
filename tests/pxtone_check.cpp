#include "pxtone_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "support.h"
#if QUAVERT_HAS_PLAYER
#include "render.h"
#endif

namespace qt {

#if QUAVERT_HAS_PLAYER

void CheckWithPxtone(const std::string& project) {
  // One library for all the checks of a test program: its start-up costs
  // more than most loads.
  static player::Library library;
  try {
    // A low rate keeps the check cheap; every part of the mix still runs.
    const player::Format format{11025, 2};
    player::Renderer renderer(library, project, format);
    if (!renderer.HasVoices()) return;
    std::vector<int16_t> second(static_cast<size_t>(format.rate * format.channels));
    renderer.Render(second);
  } catch (const player::LoadError& e) {
    ADD_FAILURE() << "the pxtone library refuses the written project: " << e.what();
  } catch (const player::LengthError&) {
    // Loaded; longer than the library can count in samples, so not rendered.
  }
}

void CheckWithPxtoneMadeUpVoices(const std::string& project) {
  const std::string fixtures = QUAVERT_TEST_FIXTURES;
  const std::string ptvoice = ReadFileBytes(fixtures + "/sine.ptvoice");
  const std::string ptnoise = ReadFileBytes(fixtures + "/hat.ptnoise");
  const std::string ogg = ReadFileBytes(fixtures + "/sine441_m_11k.ogg");
  const Project parsed = ParseProject(project);
  std::string real = project.substr(0, 20);
  for (const Chunk& c : parsed.chunks) {
    std::string body = c.body;
    int32_t size = c.size;
    if (c.tag == "matePTV " && body.size() >= 12) {
      body = body.substr(0, 8) + Le32(static_cast<int32_t>(ptvoice.size())) + ptvoice;
    } else if (c.tag == "matePTN " && body.size() >= 16) {
      body = body.substr(0, 16) + ptnoise;
    } else if (c.tag == "mateOGGV" && body.size() >= 28) {
      // mono, 11025 Hz, 2200 samples
      body = body.substr(0, 12) + Le32(1) + Le32(11025) + Le32(2200) +
             Le32(static_cast<int32_t>(ogg.size())) + ogg;
    }
    if (body != c.body) size = static_cast<int32_t>(body.size());
    real += c.tag + Le32(size) + body;
  }
  CheckWithPxtone(real);
}

bool PlayerBuilt() { return true; }
std::string PlayerMissing() { return ""; }

#else

void CheckWithPxtone(const std::string&) {}
void CheckWithPxtoneMadeUpVoices(const std::string&) {}
bool PlayerBuilt() { return false; }
std::string PlayerMissing() { return "no player in this build: " QUAVERT_PLAYER_MISSING; }

#endif

}  // namespace qt
