#!/bin/sh
# localize.sh OBJECT PATTERN: makes every strong global symbol of OBJECT local unless its name
# matches the extended regular expression PATTERN. Weak symbols (inline and template code)
# stay as they are, so that their groups still merge with other objects' copies.
set -eu
list="$1.localize"
nm -g --defined-only "$1" | awk -v keep="$2" '$2 ~ /^[TDBR]$/ && $3 !~ keep { print $3 }' > "$list"
objcopy --localize-symbols="$list" "$1"
rm -f "$list"
