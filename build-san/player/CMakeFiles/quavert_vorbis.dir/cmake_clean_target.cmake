file(REMOVE_RECURSE
  "libquavert_vorbis.a"
)
