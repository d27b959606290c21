#!/usr/bin/env bash
# Sets everything up and runs the main job: the game on the demo installation.
# With a display (DISPLAY or WAYLAND_DISPLAY set) the game opens its window
# (the splash, then the menus) and runs until it is closed or left with Exit; without one it runs headless for FRAMES frames
# (default 600, ten seconds of game time). Its log is printed at the end.
# Extra arguments go to the game (for example: -initialmode shadertestmode).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo

# A fresh copy of the generated installation, so that a run's profile and log
# never change the generator's output.
installation="$build_dir/run-installation"
rm -rf "$installation"
cp -r "$build_dir/demo/installed" "$installation"

driver=(-headless "${FRAMES:-600}")
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  driver=()
fi
status=0
"$build_dir/bx/game" -wdir "$installation" -edition 1 -language en "${driver[@]}" "$@" || status=$?
iconv -f UTF-16 -t UTF-8 "$installation/game.log"
echo "game exited with code $status; its installation is $installation"
exit $status
