#!/bin/sh
# Run by ctest after the tests (CTEST_CUSTOM_POST_TEST): ctest marks a
# skipped test as skipped but does not say why, so each one is printed here
# with its reason, from the log of the run: skipped.sh LastTest.log
[ -f "$1" ] || exit 0
awk '
  / Skipped$/ && !/^\[/ { reason = ""; taking = 1; next }
  /^\[  SKIPPED \] [^ ]+ \(/ {
    if (taking) print "  " $4 ": " (reason == "" ? "(no reason given)" : reason)
    taking = 0
    next
  }
  taking { reason = reason (reason == "" ? "" : " ") $0 }
' "$1" | sort >"$1.skipped"
if [ -s "$1.skipped" ]; then
  echo "Skipped tests and why:"
  cat "$1.skipped"
fi
rm -f "$1.skipped"
exit 0
