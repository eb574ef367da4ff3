#!/usr/bin/env bash
# Runs scores_wine_test's full-disk case on a small tmpfs filled to the last
# block, in a private mount namespace; Wine and its server start inside it
# (the prefix is this test's alone), so both see the same full disk. Exits
# 77 (skipped) where no mount namespace can be made.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${PAILOOM_WINEPREFIX:?set PAILOOM_WINEPREFIX to the prefix to use}"
exe=$1
if [[ -z ${PAILOOM_FULL_DISK_INSIDE:-} ]]; then
  export PAILOOM_FULL_DISK_INSIDE=1
  for flags in -m -rm; do
    if unshare "$flags" true 2>/dev/null; then exec unshare "$flags" --propagation private "$0" "$@"; fi
  done
  echo "full-disk.sh: no mount namespace here: skipped"
  exit 77
fi
# A server of this prefix left from an earlier run lives in another namespace.
WINEPREFIX=$PAILOOM_WINEPREFIX timeout 60 wineserver -k 2>/dev/null || true
disk=$(mktemp -d)
mount -t tmpfs -o size=256k tmpfs "$disk"
cleanup() {
  WINEPREFIX=$PAILOOM_WINEPREFIX timeout 60 wineserver -w 2>/dev/null || true
  umount "$disk" 2>/dev/null || true
  rmdir "$disk" 2>/dev/null || true
}
trap cleanup EXIT
printf 'the record before' >"$disk/record.bin"
dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null || true
"$here/../../scripts/wine-run.sh" "$exe" whole_file_on_a_full_disk "Z:${disk//\//\\}"
