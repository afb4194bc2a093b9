#!/bin/sh
# Checks the grammar, packages the VS Code extension into a .vsix with the
# dependencies its package-lock.json pins, and lists the files in it:
#   editors/vscode/package.sh [out.vsix]
set -e
# The output's name is taken from where the script was called.
out=$(realpath -m "${1:-$(dirname "$0")/quavert.vsix}")
mkdir -p "$(dirname "$out")"
cd "$(dirname "$0")"
cp ../../LICENSE LICENSE  # vsce wants one beside the manifest
trap 'rm -f LICENSE' EXIT
# The grammar is JSON and each of its patterns a valid expression.
node -e '
  const check = (p) => {
    for (const key of ["match", "begin", "end"]) if (p[key]) new RegExp(p[key]);
    (p.patterns || []).forEach(check);
    Object.values(p.repository || {}).forEach(check);
  };
  check(require("./syntaxes/quavert.tmLanguage.json"));'
npm ci --no-audit --no-fund --loglevel=error
# The grammar through VS Code's own TextMate engine.
npm test --silent
npx vsce package --allow-missing-repository -o "$out" >/dev/null
unzip -l "$out"
