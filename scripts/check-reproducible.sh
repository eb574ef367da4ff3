#!/usr/bin/env bash
# Builds the release of the current commit twice, from two clean clones in
# folders of different names, the second later with another time zone and
# umask, and compares the bytes. A difference names the file and the first
# differing offset. Uncommitted changes are not part of what is checked.
set -euo pipefail
root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$root" rev-parse HEAD)
jobs=${PAILOOM_REPRO_JOBS:-6}
version=$(git -C "$root" show "$commit:VERSION" | head -n 1)
name=Pailoom-$version

work=$(mktemp -d "${TMPDIR:-/tmp}/pailoom-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "check-reproducible: uncommitted changes are left out; checking $commit" >&2

build() {  # folder name, time zone, umask
  local dir=$work/$1
  git clone -q --no-checkout "$root" "$dir"
  git -C "$dir" checkout -q --detach "$commit"
  (cd "$dir" && umask "$3" && TZ=$2 make -s dist JOBS="$jobs" >"$dir.log" 2>&1) || {
    echo "check-reproducible: the build in $dir failed:" >&2
    tail -n 30 "$dir.log" >&2
    exit 1
  }
}

build a UTC 022
sleep 2  # a later second, so anything taken from the clock would show
build second-clone-elsewhere Asia/Tokyo 077

status=0
for f in "$name-win64.zip" SHA256SUMS "$name/Pailoom.exe" "$name/README-ja.txt" \
         "$name/README-en.txt" "$name/LICENSE.txt" "$name/FONTS.txt"; do
  one=$work/a/dist/$f two=$work/second-clone-elsewhere/dist/$f
  if [ ! -f "$one" ] || [ ! -f "$two" ]; then
    echo "DIFFERENT $f: missing from a build" >&2; status=1; continue
  fi
  if ! diff=$(cmp "$one" "$two" 2>&1); then
    if [[ $diff =~ byte\ ([0-9]+) ]]; then
      printf 'DIFFERENT %s: first differing offset %d (0x%x)\n' "$f" $((BASH_REMATCH[1] - 1)) $((BASH_REMATCH[1] - 1)) >&2
    else
      echo "DIFFERENT $f: $diff" >&2  # one is a prefix of the other
    fi
    status=1
  else
    echo "same  $(sha256sum "$one" | cut -c1-16)  $f"
  fi
done
[ "$status" = 0 ] && echo "reproducible: $commit"
exit "$status"
