file(REMOVE_RECURSE
  "libquavert_player.a"
)
