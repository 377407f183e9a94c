#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a bounded time: FUZZ_SECONDS each (30 by default).
# Each starts from a copy of its seeds (fuzz/corpus/NAME) and of the inputs that once made it fail
# (fuzz/regressions/NAME), so the repository's corpus stays small. An input that makes a target fail is
# copied to fuzz/regressions/NAME/ (keep it there once the fault is fixed) and the script exits with 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target fuzz_all

work=build/sanitize/fuzz-work
rm -rf "$work"
failed=0
for program in build/sanitize/fuzz/fuzz_*; do
  name="${program##*/fuzz_}"
  dir="$work/$name"
  mkdir -p "$dir/corpus" "$dir/failures"
  cp -r "fuzz/corpus/$name/." "$dir/corpus/"
  if [ -d "fuzz/regressions/$name" ]; then cp -r "fuzz/regressions/$name/." "$dir/corpus/"; fi
  start=$(date +%s)
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
       -artifact_prefix="$dir/failures/" "$dir/corpus" >"$dir/log" 2>&1; then
    outcome="no failure"
  else
    outcome="FAILED"
    failed=1
    tail -n 40 "$dir/log"
    mkdir -p "fuzz/regressions/$name"
    cp "$dir"/failures/* "fuzz/regressions/$name/" 2>/dev/null || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  echo "fuzz $name: ${runs:-?} inputs in $(( $(date +%s) - start )) s, $(ls "$dir/corpus" | wc -l) in its corpus, $outcome"
done
exit "$failed"
