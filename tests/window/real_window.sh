#!/usr/bin/env bash
# Plays the built game in a real X window with the mouse, as a player would: from the title screen to the floors, into
# the kitchen's floor, and back with Escape; then it must quit cleanly. Xvfb stands in for the screen, xdotool for
# the hand.
# Usage: real_window.sh GAME
set -euo pipefail
game=$1
scratch=$(mktemp -d)
log=$scratch/log
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*" >&2
    [[ -f $log ]] && cat "$log" >&2
    exit 1
}

# Xvfb takes a free display and writes its number.
width=800 height=450
Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for ((tenths = 0; tenths < 100; ++tenths)); do
    [[ -s $scratch/display ]] && break
    sleep 0.1
done
[[ -s $scratch/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(<"$scratch/display")

# In a home of its own, with the null sound backend and a session bus that nobody answers, so that nothing of the
# machine's is touched and no bus is launched for it.
mkdir -m 700 "$scratch/home" "$scratch/runtime"
env -u XDG_DATA_HOME HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" ALSOFT_DRIVERS=null \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/runtime/bus" \
    "$game" --fullscreen 2>"$log" &
game_pid=$!
pids+=($game_pid)

# await TEXT SECONDS: until the log holds the text.
await() {
    for ((tenths = 0; tenths < $2 * 10; ++tenths)); do
        grep -qF "$1" "$log" && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game stopped while waiting for '$1'"
        sleep 0.1
    done
    fail "no '$1' in $2 s"
}
# repeat_until TEXT ACTION...: the action each second, until the log holds the text. A touch while the screen is changing
# may be let pass, as a player's would.
repeat_until() {
    local text=$1
    shift
    for ((tries = 0; tries < 30; ++tries)); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game stopped while waiting for '$text'"
        "$@"
        for ((tenths = 0; tenths < 10; ++tenths)); do
            grep -qF "$text" "$log" && return 0
            sleep 0.1
        done
    done
    fail "$* brought no '$text'"
}
# tap X Y: a click at that fraction of the screen.
tap() {
    xdotool mousemove "$(awk -v f="$1" -v w=$width 'BEGIN { printf "%d", f * w }')" \
        "$(awk -v f="$2" -v h=$height 'BEGIN { printf "%d", f * h }')" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

await "state changed to IntroState" 120
# The play button, at the foot of the title screen; then the kitchen's button, the pizza, on the floors' screen.
repeat_until "state changed to LevelState" tap 0.5 0.847
repeat_until "state changed to GameState, debugName=GameState, floor=1" tap 0.376 0.625
repeat_until "from OnBack()" xdotool key Escape

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
((status == 0)) || fail "the game quit with status $status"
if grep -qE '^(Error|Exception):' "$log"; then fail "the game logged a fault"; fi
echo "The game went from its title into the kitchen and back by the mouse, in a real window, and quit cleanly."
