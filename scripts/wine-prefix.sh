#!/usr/bin/env bash
# Makes a Wine prefix ready for Pailoom: `wineboot -i`, then the fonts of the
# menus, boxes and dialogs pinned to one with Latin letters and Japanese. Every prefix of the project is made here: `make play`'s, the Wine
# tests' (through wine-run.sh) and the end-to-end harness's template.
#
#   wine-prefix.sh <prefix>
#
# Safe to run from several processes at once: one makes the prefix under the
# lock <prefix>.lock, the others wait for it. A prefix is ready once it holds
# the mark below; until then every step is run again on what is there (both
# are idempotent), so a making that was cut short is finished next time and a
# prefix already in use keeps its files. Wine's output goes to
# <prefix>.boot.log; a failure exits non-zero and names that log.
set -euo pipefail
prefix=${1:?usage: wine-prefix.sh <prefix>}
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")
mark=$prefix/.pailoom-prefix-ready
# What the mark says; a prefix marked by an older version of this script is
# brought up to date by running the steps again.
ready="ready: fonts pinned for every locale"
log=$prefix.boot.log

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Made in the Japanese locale whatever locale its programs run in later, so
# every prefix starts the same. PAILOOM_PREFIX_LOCALE makes one as a player's
# own prefix may have been made, in another locale (the font test does).
export LC_ALL=${PAILOOM_PREFIX_LOCALE:-ja_JP.UTF-8}

exec 9>"$prefix.lock"
flock 9
grep -qxF "$ready" "$mark" 2>/dev/null && exit 0

fail() {
  echo "wine-prefix.sh: $1 for $prefix; see $log" >&2
  exit 1
}
: >"$log"
wineboot -i >>"$log" 2>&1 || fail "wineboot -i failed"
# Every face the menus, boxes and dialogs ask for becomes IPAPGothic, which has
# both Latin letters and Japanese. Wine chooses these faces anew for each
# locale a prefix is run in (and in a non-Japanese one may land on a face
# without Latin letters); the replacements hold in all of them, so the screen
# is the same in every locale and does not change with the installed fonts.
pinned_faces=("ＭＳ Ｐゴシック" "MS Shell Dlg" "MS Shell Dlg 2" "MS UI Gothic" "Tahoma" "MS Sans Serif")
for face in "${pinned_faces[@]}"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f \
    >>"$log" 2>&1 || fail "pinning the font '$face' failed"
done
# The registry reaches the disk only when the server ends.
wineserver -w >>"$log" 2>&1 || fail "the prefix's wineserver did not end"
[ "$(grep -c '="IPAPGothic"$' "$prefix/user.reg")" -ge "${#pinned_faces[@]}" ] ||
  fail "the font pins are not in user.reg"
echo "$ready" >"$mark"
