#!/usr/bin/env bash
# The sanitizer job: the game and its tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, its own build folder build/sanitize), every test, a few long bot runs, then every fuzz target
# for a bounded time (scripts/fuzz.sh). Any report of either sanitizer fails the job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
job_start=$(date +%s)
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
echo "sanitize: built in $(( $(date +%s) - job_start )) s"
ctest --preset sanitize

for seed in 1 2 3 4 5 6 7 8; do
  start=$(date +%s)
  build/sanitize/src/app/gloomhop --headless --autoplay --seconds "${BOT_SECONDS:-120}" --seed "$seed" --report \
    >build/sanitize/bot-$seed.json
  echo "sanitize: bot run with seed $seed ($(tr -d "\n " <build/sanitize/bot-$seed.json | grep -o '"autoplay":{[^}]*}')) in $(( $(date +%s) - start )) s"
done

scripts/fuzz.sh
echo "sanitize: the whole job took $(( $(date +%s) - job_start )) s"
