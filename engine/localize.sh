#!/bin/sh
# localize.sh OBJECT PATTERN: makes every global symbol that OBJECT defines local unless its name
# matches the extended regular expression PATTERN. The section groups of inline and template
# code are dissolved first, so that no copy of the object's is dropped for another object's
# while its code still refers to it. The debugging sections go too.
set -eu
list="$1.localize"
objcopy --remove-section=.group --strip-debug "$1"
nm -g --defined-only "$1" | awk -v keep="$2" '$3 !~ keep { print $3 }' > "$list"
objcopy --localize-symbols="$list" "$1"
rm -f "$list"
