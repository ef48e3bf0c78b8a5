#!/bin/sh
# Runs the README's run command with "/nosplash /x" and checks its staged folder and GUI log.
# Usage: run_command_test.sh <source folder>; BRX_RUN_BUILD_DIR names its build folder.
set -eu
cd "$1"

fail() {
    echo "run_command: $*" >&2
    exit 1
}

install="$BRX_RUN_BUILD_DIR/install"
rm -f "$install/gui_out.txt" "$install/lastdb.lst"
status=0
timeout -k 10 2000 ./scripts/run.sh /nosplash /x || status=$?
[ "$status" -eq 0 ] || fail "the run command ended with status $status"

for path in bin/brindlex default.db Gen Data/Resource Data/Template/Blank Data/Template/Basic Data/Db/Demo; do
    [ -e "$install/$path" ] || fail "the staged folder has no $path"
done
[ "$(head -n 1 "$install/lastdb.lst")" = "Demo" ] || fail "lastdb.lst does not name Demo first"
log="$install/gui_out.txt"
! grep -q "Cannot load the Database!" "$log" || fail "the database did not load: $(cat "$log")"
! grep -q "^Error " "$log" || fail "the log holds an error: $(cat "$log")"
[ "$(tail -c 5 "$log" | tr '\n' '|')" = "Quit|" ] || fail "the log does not end with Quit: $(cat "$log")"
