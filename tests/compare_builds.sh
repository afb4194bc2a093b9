#!/bin/sh
# Compares the console program of two builds under LC_ALL=C: for each song,
# what it prints (the elapsed time masked), its exit status and the project
# it writes must be the same bytes. Run by hand or by CI against an older
# build:
#   sh tests/compare_builds.sh OLD/bin/quavert NEW/bin/quavert [song ...]
# Without songs: examples/*.mml and every file of fuzz/corpus/compile/.
# One difference is expected and counted apart: a UTF-8 source holding a
# character that code page 932 lacks, which the program once refused and
# now compiles. Exit status 0 when nothing else differs.
set -u
cd "$(dirname "$0")/.."
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
if [ $# -eq 0 ]; then
  set -- examples/*.mml fuzz/corpus/compile/*
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The elapsed-time line, コンパイルが0.00秒で完了しました。, in code page 932.
mask() { perl -pe 's/(\x83R\x83\x93\x83p\x83C\x83\x8B\x82\xAA)[0-9]+\.[0-9]+/${1}N.NN/g'; }

# Runs one build on a copy of the song beside the example voices.
run() { # program song dir
  rm -rf "$3" && mkdir -p "$3" && cp -r examples/voices "$3/voices" && cp "$2" "$3/song.mml"
  (cd "$3" && LC_ALL=C "$1" -- song.mml </dev/null 2>&1; echo "status $?") | mask >"$3.out"
}

# Whether a song is UTF-8 beyond ASCII with a character code page 932 lacks.
lacking() {
  LC_ALL=C grep -q -P '[\x80-\xFF]' "$1" && iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 &&
    ! iconv -f UTF-8 -t CP932 "$1" >/dev/null 2>&1
}

same=0 expected=0 differ=0
for song in "$@"; do
  run "$old" "$song" "$work/old"
  run "$new" "$song" "$work/new"
  if cmp -s "$work/old.out" "$work/new.out" && { [ ! -e "$work/old/song.ptcop" ] && [ ! -e "$work/new/song.ptcop" ] ||
     cmp -s "$work/old/song.ptcop" "$work/new/song.ptcop"; }; then
    same=$((same + 1))
  elif lacking "$song"; then
    expected=$((expected + 1))
  else
    differ=$((differ + 1))
    echo "differs: $song"
  fi
done
echo "songs: $#, the same: $same, expected differences: $expected, other differences: $differ"
[ "$differ" -eq 0 ]
