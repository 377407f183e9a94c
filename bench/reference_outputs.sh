#!/usr/bin/env bash
# Writes what a set of headless runs produce (reports, traces, screenshots) into one folder, so two
# builds of the game can be compared byte for byte: a change that only makes the game faster must
# leave every file the same.
#
#   bench/reference_outputs.sh OUT_DIR [GLOOMHOP]        write the outputs
#   bench/reference_outputs.sh --compare DIR_A DIR_B     compare two such folders (exit 1 on a difference)
#
# GLOOMHOP defaults to build/dev/src/app/gloomhop.
set -euo pipefail

if [[ "${1:-}" == "--compare" ]]; then
    a="$2" b="$3"
    if diff -r -q "$a" "$b"; then
        echo "identical: $(ls "$a" | wc -l) files"
        exit 0
    fi
    exit 1
fi

out="${1:?usage: reference_outputs.sh OUT_DIR [GLOOMHOP] | --compare DIR_A DIR_B}"
game="${2:-$(dirname "$0")/../build/dev/src/app/gloomhop}"
mkdir -p "$out"

run() {  # run NAME ARGS...: the report to NAME.json
    local name="$1"
    shift
    "$game" --headless "$@" --report >"$out/$name.json"
}

# The bot's runs for several seeds.
for seed in 1 2 3 4 5; do
    run "autoplay-seed$seed" --autoplay --seconds 60 --seed "$seed"
done

# A resumed run: a stored height and the pickups left around it.
saved=$'c/(1.25, 1503.50, 0.00)\nc/(-1.00, 1504.00, 0.00)\nx/(1.50, 1510.00, 2.00)\nch/(1.50, 1512.00, 2.00)\nj/(-2.50, 1497.25, 1.00)\nb/(0.75, 1508.00, 2.00)\n'
run resumed --autoplay --seconds 40 --seed 11 --set TempHeight=float:1500 --set "TempLvl=string:$saved"

# Two players.
run two-players --autoplay --seconds 40 --seed 12 --set Multi=int:1

# Frame-by-frame traces.
run traced-seed3 --autoplay --seconds 20 --seed 3 --trace "$out/trace-seed3.jsonl"
run traced-two-players --autoplay --seconds 20 --seed 4 --set Multi=int:1 --trace "$out/trace-two-players.jsonl"

# The menus from the start-up scene, taps included.
run startup --seconds 12 --seed 5 --date 2024-05-01 --tap 4@540,300 --tap 8@540,960

# Pictures: the home screen, the shop tab, and the run at a few moments (one of them two-player).
run shots-home --scene "scene 1" --seconds 3 --seed 6 --date 2024-05-01 --set FirstTime=int:1 \
    --screenshot "1@$out/home.png" --tap 1.5@540,150 --screenshot "2.5@$out/home-tapped.png"
run shots-run --autoplay --seconds 12 --seed 7 --screen 540x960 \
    --screenshot "0@$out/run-first.png" --screenshot "4@$out/run-4s.png" --screenshot "11@$out/run-11s.png"
run shots-two-players --autoplay --seconds 6 --seed 8 --screen 540x960 --set Multi=int:1 \
    --screenshot "5@$out/two-players-5s.png"
echo "wrote $(ls "$out" | wc -l) files to $out"
