file(REMOVE_RECURSE
  "libpxtone_playback.a"
)
