#!/usr/bin/env bash
# Instruction-count profiles (valgrind's callgrind: the counts repeat on a loaded machine) of a headless
# start and of the frames of three minutes of the bot's play, each with its top functions.
#
#   bench/profile.sh [OUT_DIR] [GLOOMHOP]      OUT_DIR defaults to build/profile
set -euo pipefail
out="${1:-$(dirname "$0")/../build/profile}"
built="${2:-$(dirname "$0")/../build/dev/src/app/gloomhop}"
mkdir -p "$out"
# Valgrind 3.19 cannot read the debug information clang 16 writes: a copy without it is profiled (the
# symbols stay).
game="$out/gloomhop"
objcopy --strip-debug "$built" "$game"

# The start: process start to the first frame (and its exit), nothing drawn.
valgrind --tool=callgrind --callgrind-out-file="$out/start.callgrind" \
    "$game" --headless --frames 1 >/dev/null 2>"$out/start.log"
# The frames only: counting is on inside Engine::frame.
valgrind --tool=callgrind --callgrind-out-file="$out/frames.callgrind" --toggle-collect='gloom::Engine::frame(float)' \
    "$game" --headless --autoplay --seconds 180 --seed 7 >/dev/null 2>"$out/frames.log"

for p in start frames; do
    echo "== $p: $(grep -o 'refs: .*' "$out/$p.log")"
    callgrind_annotate --inclusive=yes "$out/$p.callgrind" 2>/dev/null | sed -n '/^Ir/,$p' | sed -n 3,25p | cut -c1-150
done
