#!/usr/bin/env bash
# Runs a Windows program through scripts/wine-run.sh on a private Xvfb
# display, in the prefix named by PAILOOM_WINEPREFIX. The X server picks a
# free display number itself (-displayfd); its screen is the size in
# tests/screen-size.txt. Before the server is stopped (by its process id) the
# prefix's wineserver is waited for, so no Wine process of this run is left
# talking to a display that is gone.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${PAILOOM_WINEPREFIX:?set PAILOOM_WINEPREFIX to the prefix to use}"
size=$(grep -v '^#' "$here/../screen-size.txt" | head -n 1)
if ! [[ $size =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "wine-with-display.sh: no WIDTHxHEIGHT line in tests/screen-size.txt" >&2
  exit 1
fi
work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  WINEPREFIX=$PAILOOM_WINEPREFIX timeout 60 wineserver -w 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if ! read -r number <"$work/display"; then
  echo "wine-with-display.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$number "$here/../../scripts/wine-run.sh" "$@"
