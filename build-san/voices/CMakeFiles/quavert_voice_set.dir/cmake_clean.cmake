file(REMOVE_RECURSE
  "../bin/voice/bass.ptvoice"
  "../bin/voice/bell.ptvoice"
  "../bin/voice/brass.ptvoice"
  "../bin/voice/choir.ptvoice"
  "../bin/voice/clap.ptnoise"
  "../bin/voice/clarinet.ptvoice"
  "../bin/voice/crash.ptnoise"
  "../bin/voice/epiano.ptvoice"
  "../bin/voice/flute.ptvoice"
  "../bin/voice/guitar.ptvoice"
  "../bin/voice/hightom.ptnoise"
  "../bin/voice/hihat.ptnoise"
  "../bin/voice/kick.ptnoise"
  "../bin/voice/lowtom.ptnoise"
  "../bin/voice/openhat.ptnoise"
  "../bin/voice/organ.ptvoice"
  "../bin/voice/pad.ptvoice"
  "../bin/voice/piano.ptvoice"
  "../bin/voice/saw.ptvoice"
  "../bin/voice/slapbass.ptvoice"
  "../bin/voice/snare.ptnoise"
  "../bin/voice/square.ptvoice"
  "../bin/voice/strings.ptvoice"
  "../bin/voice/triangle.ptvoice"
  "CMakeFiles/quavert_voice_set"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/quavert_voice_set.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
