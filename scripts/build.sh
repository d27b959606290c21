#!/usr/bin/env bash
# Configures and builds one build tree.
# Usage: scripts/build.sh <build dir> [cmake options...] [--target NAME]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
shift
options=()
targets=()
while (($#)); do
  if [[ "$1" == --target ]]; then
    targets+=(--target "$2")
    shift 2
  else
    options+=("$1")
    shift
  fi
done
cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
