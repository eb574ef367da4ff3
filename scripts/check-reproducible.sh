#!/usr/bin/env bash
# Builds the release of the current commit twice, from two clean clones in
# folders of different names, the second later with another time zone and
# umask and by another user, and compares the bytes. A difference names the
# file and the first differing offset; an entry of either zip with an extra
# field (owner ids, more times) is named too. Uncommitted changes are not
# part of what is checked.
#
# The other user: as root, the system user pailoom-builder (made if missing);
# otherwise the same user mapped to root in a user namespace, so that its
# files show another owner id. Without either the check says so and fails.
set -euo pipefail
root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$root" rev-parse HEAD)
jobs=${PAILOOM_REPRO_JOBS:-6}
version=$(git -C "$root" show "$commit:VERSION" | head -n 1)
name=Pailoom-$version

work=$(mktemp -d "${TMPDIR:-/tmp}/pailoom-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the other builder works in here too

builder=pailoom-builder
if [ "$(id -u)" = 0 ]; then
  # Two checks at once may both find the user missing: the second useradd
  # then fails, and the user is there all the same.
  id -u "$builder" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$builder" ||
    id -u "$builder" >/dev/null
  as_other() {  # folder, command...
    local dir=$1; shift
    chown -R "$builder:$builder" "$dir"
    mkdir -p "$dir.home" && chown "$builder:$builder" "$dir.home"
    runuser -u "$builder" -- env HOME="$dir.home" "$@"
  }
  other="user $builder (uid $(id -u "$builder"))"
elif unshare --user --map-root-user true 2>/dev/null; then
  as_other() { shift; unshare --user --map-root-user "$@"; }
  other="uid $(id -u) seen as 0 in a user namespace"
else
  echo "check-reproducible: no other user to build as (run as root, or allow user namespaces)" >&2
  exit 1
fi
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "check-reproducible: uncommitted changes are left out; checking $commit" >&2

build() {  # folder name, time zone, umask, "other" for the other builder
  local dir=$work/$1
  git clone -q --no-checkout "$root" "$dir"
  git -C "$dir" checkout -q --detach "$commit"
  local run=(env)
  [ "${4:-}" = other ] && run=(as_other "$dir")
  "${run[@]}" bash -c 'cd "$1" && umask "$2" && TZ=$3 make -s dist JOBS="$4"' build "$dir" "$3" "$2" "$jobs" \
    >"$dir.log" 2>&1 || {
    echo "check-reproducible: the build in $dir failed:" >&2
    tail -n 30 "$dir.log" >&2
    exit 1
  }
}

build a UTC 022
sleep 2  # a later second, so anything taken from the clock would show
build second-clone-elsewhere Asia/Tokyo 077 other
echo "second build by $other"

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
# Extra fields would carry each builder's owner ids and file times.
for build in a second-clone-elsewhere; do
  zip=$work/$build/dist/$name-win64.zip
  [ -f "$zip" ] || continue
  if extra=$(zipinfo -v "$zip" | grep -E 'length of extra field: *[1-9]'); then
    echo "DIFFERENT $name-win64.zip ($build): entries with extra fields:" >&2
    echo "$extra" >&2
    status=1
  fi
done
[ "$status" = 0 ] && echo "reproducible: $commit"
exit "$status"
