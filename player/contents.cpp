/*
 * Loads a project image from memory through a fresh pxtone service. It then copies out each
 * voice's first-unit tuning and the whole event list, in the order the library keeps it. A refusal
 * from init or read becomes a LoadError carrying the library's text, with trailing blanks cut.
 */
#include "contents.h"

#include <pxtnService.h>

#include <memory>
#include <string>

#include "image.h"
#include "render.h"

namespace player {

Contents ReadContents(std::string_view project) {
  if (project.size() > static_cast<size_t>(INT32_MAX)) throw LoadError("project too large");
  const auto service = std::make_unique<pxtnService>(image::Read, image::NoWrite, image::Seek, image::Pos);
  image::Image image{project.data(), static_cast<int32_t>(project.size()), 0};
  pxtnERR result = service->init();
  if (result == pxtnOK) result = service->read(&image);
  if (result != pxtnOK) {
    std::string text = pxtnError_get_string(result);
    text.erase(text.find_last_not_of(' ') + 1);
    throw LoadError(text);
  }
  Contents contents;
  for (int32_t w = 0; w < service->Woice_Num(); ++w) {
    const pxtnWoice* woice = service->Woice_Get(w);
    VoiceTuning voice;
    // A voice that is missing or has no units keeps the default tuning, so the list still lines up
    // with voice numbers.
    if (woice != nullptr && woice->get_voice_num() > 0) {
      const pxtnVOICEUNIT* unit = woice->get_voice(0);
      voice = {woice->get_type() == pxtnWOICE_PTV, unit->basic_key, unit->tuning};
    }
    contents.voices.push_back(voice);
  }
  for (const EVERECORD* e = service->evels->get_Records(); e != nullptr; e = e->next)
    contents.events.push_back({e->clock, e->unit_no, e->kind, e->value});
  return contents;
}

}  // namespace player
