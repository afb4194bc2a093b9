// What a written project holds beyond its notes, read through the pxtone
// library: each voice's tuning and each unit's events, for the views of a
// song that want the pitch a note sounds at and the unit's volume and pan.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "render.h"  // LoadError

namespace player {

struct VoiceTuning {
  bool synthesized = false;  // a pxtone voice (its wave made by the library), else a sample or noise
  int32_t basicKey = 0;      // of its first voice unit, in 1/256 semitone
  float tuning = 1;          // its frequency factor
};

struct UnitEvent {
  int32_t clock;
  int unit;
  int kind;       // as the format numbers event kinds (5 volume, 3 pan, 12 voice, 14 tuning, ...)
  int32_t value;  // a tuning's value is the bits of a float
};

struct Contents {
  std::vector<VoiceTuning> voices;  // by voice number
  std::vector<UnitEvent> events;    // by clock, as the project orders them
};

// Throws LoadError (render.h) when the library refuses the project.
Contents ReadContents(std::string_view project);

}  // namespace player
