#!/bin/sh
# Checks skipped.sh on reports of the form GoogleTest writes: a test skipped
# with a reason of two lines and XML escapes, one skipped without a reason,
# and one that ran are printed as the two skipped ones, sorted, each on its
# line; a folder without skipped tests prints nothing.
set -e
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/B.Why.xml" <<'XML'
<testsuites><testsuite name="B">
    <testcase name="Why" file="x.cpp" line="3" status="run" result="skipped" time="0" classname="B">
      <skipped message="x.cpp:3&#x0A;no &quot;player&quot; &amp; &lt;no&gt; sound&#x0A;second line"><![CDATA[x.cpp:3
no "player" & <no> sound
second line]]></skipped>
    </testcase>
</testsuite></testsuites>
XML
cat >"$dir/A.Bare.xml" <<'XML'
<testsuites><testsuite name="A">
    <testcase name="Bare" file="x.cpp" line="9" status="run" result="skipped" time="0" classname="A">
      <skipped message="x.cpp:9&#x0A;"><![CDATA[x.cpp:9
]]></skipped>
    </testcase>
</testsuite></testsuites>
XML
cat >"$dir/C.Ran.xml" <<'XML'
<testsuites><testsuite name="C">
    <testcase name="Ran" file="x.cpp" line="1" status="run" result="completed" time="0" classname="C" />
</testsuite></testsuites>
XML
expected='Skipped tests and why:
  A.Bare: (no reason given)
  B.Why: no "player" & <no> sound second line'
actual=$(sh "$here/skipped.sh" "$dir")
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\nactual:\n%s\n' "$expected" "$actual"
  exit 1
fi
rm "$dir/A.Bare.xml" "$dir/B.Why.xml"
actual=$(sh "$here/skipped.sh" "$dir")
[ -z "$actual" ] || { printf 'printed without a skipped test:\n%s\n' "$actual"; exit 1; }
echo "skipped.sh: reasons printed as expected"
