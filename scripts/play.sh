#!/usr/bin/env bash
# Starts the game under Wine on the current display.
set -euo pipefail
exe=${1:?usage: play.sh Pailoom.exe}
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): run 'make play' from a desktop session." >&2
  exit 1
fi
exec "$(dirname "$0")/wine-run.sh" "$exe"
