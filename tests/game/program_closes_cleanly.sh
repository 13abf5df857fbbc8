#!/usr/bin/env bash
# The program, started from an empty working directory, opens its window, runs frames, and
# ends with status 0 once the window is asked to close (as a window manager's close button
# does). Under the sanitizers the leak checker also proves that the shut-down freed the
# engine's singletons. Usage: program_closes_cleanly.sh MIVO CLOSE_WINDOW
set -euo pipefail
mivo="$(realpath "$1")"
close_window="$(realpath "$2")"

work="$(mktemp -d)"
display_file="$(mktemp)"
xvfb_pid=""
mivo_pid=""
cleanup() {
    [ -n "$mivo_pid" ] && kill "$mivo_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work" "$display_file"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work.log" ] && cat "$work.log"; rm -f "$work.log"; exit 1; }

# A display of its own: the test sends a request to the program's window.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$display_file")"
export ALSOFT_DRIVERS=null
# Mesa's driver stays loaded, so the leak checker does not take its own data for a leak.
driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
preload=()
if [ -f "$driver" ]; then
    preload=(env LD_PRELOAD="$driver" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
fi

(cd "$work" && exec "${preload[@]}" "$mivo") >"$work.log" 2>&1 &
mivo_pid=$!

window="$(timeout 60 xdotool search --sync --name '^Lumivane$' | head -n1)" || fail "no window appeared"
[ -n "$window" ] || fail "no window appeared"

# The program keeps running frames: it is still alive and its window shows the black frame.
sleep 1
kill -0 "$mivo_pid" 2>/dev/null || fail "the program stopped before it was asked to"
pixel="$(import -window "$window" -crop 1x1+10+10 txt:- | tail -n1)"
case "$pixel" in
    *"#000000"*) ;;
    *) fail "the window is not black: $pixel" ;;
esac

"$close_window" "$window" || fail "could not send the close request"

status=""
for _ in $(seq 300); do
    if ! kill -0 "$mivo_pid" 2>/dev/null; then
        set +e
        wait "$mivo_pid"
        status=$?
        set -e
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after the close request"
mivo_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
rm -f "$work.log"
echo "ok: window $window closed, exit status 0"
