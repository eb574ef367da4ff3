#!/usr/bin/env bash
# Makes a Wine prefix ready for Pailoom: `wineboot -i`, then the dialog font
# pinned. Every prefix of the project is made here: `make play`'s, the Wine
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
log=$prefix.boot.log

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Made in the Japanese locale whatever locale its programs run in later, so
# every prefix starts the same.
export LC_ALL=ja_JP.UTF-8

exec 9>"$prefix.lock"
flock 9
[ -f "$mark" ] && exit 0

fail() {
  echo "wine-prefix.sh: $1 for $prefix; see $log" >&2
  exit 1
}
: >"$log"
wineboot -i >>"$log" 2>&1 || fail "wineboot -i failed"
# Without this the dialog font falls to whatever Japanese font is found
# first, and the screen would change with the installed fonts.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "ＭＳ Ｐゴシック" /d IPAPGothic /f \
  >>"$log" 2>&1 || fail "pinning the dialog font failed"
# The registry reaches the disk only when the server ends.
wineserver -w >>"$log" 2>&1 || fail "the prefix's wineserver did not end"
grep -q 'IPAPGothic' "$prefix/user.reg" || fail "the font pin is not in user.reg"
echo ready >"$mark"
