#!/bin/sh
# Runs Neovim headless with its built-in language client on a song through
# nvim_client.lua:   nvim_test.sh path/to/quavert-lsp
# Exit status 77 (skipped) when Neovim is not installed.
set -e
if ! command -v nvim >/dev/null 2>&1; then
  echo "SKIPPED: nvim is not installed (Debian: neovim)"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Line 3 holds the mistake, "U50" at byte 14 (unit 10 in UTF-16) after a
# comment with a character beyond the BMP and one within it.
printf '#title Test Song\n#voice sine.ptvoice\n/* \360\237\216\265\351\237\263 */ U50 c\n#unitname@1 bass\nU1 o4 l8 [2 c d\ne f]\n' >"$work/song.mml"
cp "$here/../fixtures/sine.ptvoice" "$work/"
# A home of its own: no user configuration or plugins.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
  QUAVERT_LSP="$1" MISTAKE_COL=14 \
  timeout 60 nvim --headless --clean -n -c "luafile $here/nvim_client.lua" "$work/song.mml" </dev/null
