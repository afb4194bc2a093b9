#!/bin/sh
# Packages the VS Code extension into a .vsix with the dependencies its
# package-lock.json pins, and lists the files in it:
#   editors/vscode/package.sh [out.vsix]
set -e
cd "$(dirname "$0")"
out=$(realpath -m "${1:-quavert.vsix}")
cp ../../LICENSE LICENSE  # vsce wants one beside the manifest
trap 'rm -f LICENSE' EXIT
npm ci --no-audit --no-fund --loglevel=error
npx vsce package --allow-missing-repository -o "$out" >/dev/null
unzip -l "$out"
