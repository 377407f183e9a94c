#!/usr/bin/env bash
# The window's CPU cost: starts the game in a real window on $DISPLAY, lets it settle, then reads the
# process's CPU time from /proc/PID/stat over a measuring span and prints it as a percentage of one core.
#
#   DISPLAY=:83 bench/window_cpu.sh [BUILD_DIR]
#
# Needs xdotool (taps and keys in the window). Cases: the home screen left idle, a run played by the
# bot at 60 fps, the run paused, the credits (a still screen). Each case gets a fresh profile past its
# first launch and a fixed date whose daily award is already taken. SDL_RENDER_DRIVER=opengl measures
# the GL renderer the window would otherwise take.
# WARMUP and SPAN (seconds) change the timing; CASES picks cases by name ("home run paused credits").
set -euo pipefail

build="${1:-$(dirname "$0")/../build/dev}"
game="$build/src/app/gloomhop"
warmup="${WARMUP:-5}"
span="${SPAN:-20}"
cases="${CASES:-home run paused credits}"
[[ -x "$game" ]] || { echo "no game program at $game" >&2; exit 2; }
[[ -n "${DISPLAY:-}" ]] || { echo "set DISPLAY to the X server to measure on" >&2; exit 2; }

ticks="$(getconf CLK_TCK)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# CPU seconds (user + system) the process has used so far.
cpu_seconds() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"
}

# measure NAME ACTIONS ARGS...: ACTIONS (xdotool commands on the window %1, or "") happen 3 s in.
measure() {
    local name="$1" actions="$2"
    shift 2
    local profile="$work/$name.db"
    "$game" --profile "$profile" --date 2030-01-01 --set Day=string:2030-01-01 --set FirstTime=int:1 \
        --set Tut=int:1 --seconds $((warmup + span + 5)) "$@" \
        >"$work/$name.log" 2>&1 &
    local pid=$!
    if [[ -n "$actions" ]]; then
        sleep 3
        # shellcheck disable=SC2086 # the actions are xdotool words
        xdotool search --sync --onlyvisible --pid "$pid" --name Gloomhop $actions
    fi
    sleep "$warmup"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$name: the game ended early; its log:" >&2
        cat "$work/$name.log" >&2
        return 1
    fi
    local before after
    before="$(cpu_seconds "$pid")"
    sleep "$span"
    after="$(cpu_seconds "$pid")"
    kill -INT "$pid" 2>/dev/null || true  # closes the window as its close button does
    wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v a="$before" -v b="$after" -v s="$span" \
        'BEGIN { printf "%-8s %6.1f %% of one core over %d s\n", n, 100 * (b - a) / s, s }'
    grep -h -E '^(Drawing with|[0-9]+ frames in)' "$work/$name.log" | sed 's/^/         /' || true
}

for c in $cases; do
    case "$c" in
        # The home screen after a tap has put its start layer away ("Tap to start").
        home) measure home "mousemove --window %1 270 900 click 1" ;;
        run) measure run "" --scene gameE0 --autoplay ;;
        # The bot's run with the back key pressed once it is going: the pause screen stays up.
        paused) measure paused "key --window %1 Escape" --scene gameE0 --autoplay ;;
        # A screen where nothing moves once it is up.
        credits) measure credits "" --scene credits ;;
        *) echo "unknown case '$c'" >&2; exit 2 ;;
    esac
done
