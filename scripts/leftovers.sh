#!/bin/sh
# Removes what processes that are gone left in shared memory: the link segments of the user's
# workstations and test programs ("/dev/shm/brx_<uid>_<pid>_<key>") and the scratch folders of
# fuzz runs ("brx-fuzz-run-<pid>"), whatever ended them (a failure, a kill at a time limit).
# A process still alive keeps its own.
set -eu

gone() {
    case $1 in '' | *[!0-9]*) return 1 ;; esac
    [ ! -d "/proc/$1" ]
}

uid=$(id -u)
for segment in /dev/shm/brx_"$uid"_*_*; do
    [ -e "$segment" ] || continue
    rest=${segment#/dev/shm/brx_"$uid"_}
    if gone "${rest%%_*}"; then
        rm -f "$segment"
    fi
done

for parent in "${TMPDIR:-/tmp}" /dev/shm; do
    for scratch in "$parent"/brx-fuzz-run-*; do
        [ -d "$scratch" ] || continue
        if gone "${scratch##*-}"; then
            rm -rf "$scratch"
        fi
    done
done
