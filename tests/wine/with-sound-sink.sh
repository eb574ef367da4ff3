#!/usr/bin/env bash
# Runs wine-with-display.sh with a HOME whose ALSA default is a file sink in
# a folder emptied first: each sound the program begins becomes a file there.
#   with-sound-sink.sh <folder> <program> <case>
# The program gets the sink's folder after its case.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=$1
shift
rm -rf "$folder/sound"
mkdir -p "$folder/home" "$folder/sound"
cat >"$folder/home/.asoundrc" <<RC
pcm.!default {
  type file
  slave.pcm "null"
  file "$folder/sound/out.raw"
  format "raw"
  truncate false
}
RC
HOME=$folder/home exec "$here/wine-with-display.sh" "$@" "$folder/sound"
