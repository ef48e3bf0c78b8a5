#!/bin/sh
# Runs a command on the current X display, or on a private virtual one when none is set. The
# server takes a free display number itself (-displayfd) and writes it once it takes clients, so
# that servers started beside each other never hand their commands one display.
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/brx-display-XXXXXX") || exit 1
server=
end() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server"
    rm -rf "$folder"
}
trap end EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mkfifo "$folder/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$folder/number" >"$folder/log" 2>&1 &
server=$!
# The number and its newline come apart: the line is read whole.
read -r number <"$folder/number"
case $number in
'' | *[!0-9]*)
    echo "with-display.sh: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
    ;;
esac
DISPLAY=":$number" "$@"
