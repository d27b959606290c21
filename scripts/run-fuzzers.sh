#!/usr/bin/env bash
# Runs every fuzz target in a folder for a bounded time, in parallel.
# Usage: scripts/run-fuzzers.sh <folder with *_fuzz programs> <seconds each>
set -euo pipefail
folder="$1"
seconds="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
logs="$(mktemp -d)"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt"
pids=()
names=()
for target in $(find "$folder" -maxdepth 3 -type f -name "*_fuzz" | sort); do
  [[ -x "$target" ]] || continue
  name="$(basename "$target")"
  corpus="$logs/$name.corpus"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name%_fuzz}"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 "$corpus" >"$logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: clean ($(grep -m1 'stat::number_of_executed_units' "$logs/${names[$i]}.log" | awk '{print $2}') runs)"
  else
    echo "fuzz ${names[$i]}: FAILED" >&2
    tail -n 60 "$logs/${names[$i]}.log" >&2
    status=1
  fi
done
echo "${#names[@]} fuzz targets run"
exit $status
