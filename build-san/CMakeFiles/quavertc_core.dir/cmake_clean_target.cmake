file(REMOVE_RECURSE
  "libquavertc_core.a"
)
