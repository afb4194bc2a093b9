#!/bin/sh
# Run by ctest after the tests (CTEST_CUSTOM_POST_TEST): ctest marks a
# skipped test as skipped but does not say why, so each one is printed here
# with its reason, from the XML reports GoogleTest wrote in this run (ctest
# empties their folder before it, CTEST_CUSTOM_PRE_TEST).
#   skipped.sh report-folder
[ -d "$1" ] || exit 0
find "$1" -name '*.xml' -exec awk '
  function attr(line, key) {
    if (!match(line, " " key "=\"[^\"]*\"")) return ""
    return substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
  }
  /<testcase / { name = /result="skipped"/ ? attr($0, "classname") "." attr($0, "name") : ""; next }
  /<skipped message="/ && name != "" {
    reason = attr($0, "message")
    # The first line is where the test skipped; the rest is its reason.
    if (!sub(/^[^&]*&#x0A;/, "", reason)) reason = ""
    gsub(/&#x0A;/, " ", reason)
    gsub(/&quot;/, "\"", reason); gsub(/&apos;/, "'"'"'", reason)
    gsub(/&lt;/, "<", reason); gsub(/&gt;/, ">", reason); gsub(/&amp;/, "\\&", reason)
    sub(/ +$/, "", reason)
    print "  " name ": " (reason == "" ? "(no reason given)" : reason)
    name = ""
  }
' {} + | sort >"$1/skipped.txt"
if [ -s "$1/skipped.txt" ]; then
  echo "Skipped tests and why:"
  cat "$1/skipped.txt"
fi
exit 0
