#!/usr/bin/env bash
# expect-clash.sh TYPE OUTPUT COMPILER OPTIONS... SOURCES...
# Compiles and links the sources into OUTPUT and succeeds only when the link fails because TYPE has two
# different definitions.
set -u
type=$1 out=$2
shift 2
rm -f "$out"
log=$("$@" -o "$out" 2>&1)
status=$?
echo "$log"
if ((status == 0)); then
    echo "expect-clash: the link succeeded; two definitions of $type went unnoticed"
    exit 1
fi
if ! grep -qF "type '$type' violates the C++ One Definition Rule" <<<"${log//[‘’]/\'}"; then
    echo "expect-clash: the link failed, but not on the two definitions of $type"
    exit 1
fi
echo "expect-clash: two definitions of $type fail the link"
