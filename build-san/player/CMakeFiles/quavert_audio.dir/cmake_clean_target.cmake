file(REMOVE_RECURSE
  "libquavert_audio.a"
)
