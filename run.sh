#!/usr/bin/env bash
# Sets everything up and runs the main job: the game on the demo installation.
# The game has no window yet, so it runs headless for FRAMES frames (default
# 600, ten seconds of game time) and its log is printed.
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

status=0
"$build_dir/bx/game" -wdir "$installation" -edition 1 -language en -headless "${FRAMES:-600}" || status=$?
iconv -f UTF-16 -t UTF-8 "$installation/game.log"
echo "game exited with code $status; its installation is $installation"
exit $status
