#!/usr/bin/env bash
# The release zip as a player gets it: its entries, their order, times and
# attributes, the checksums, and the program inside it (stripped, stamped
# with the commit's date, carrying its version block and manifest).
#   dist_contents_test.sh <source dir> [dist dir]
set -uo pipefail
root=$1
dist=${2:-$root/dist}
version=$(head -n 1 "$root/VERSION")
name=Pailoom-$version
zip=$dist/$name-win64.zip
objdump=x86_64-w64-mingw32-objdump
epoch=$(git -C "$root" log -1 --format=%ct)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ -f "$zip" ] || { echo "FAIL: $zip is missing (make dist)" >&2; exit 1; }
unzip -tqq "$zip" || fail "the zip does not test whole"

# Entries in order, with their attributes. A DOS time has two-second steps.
expected=(
  "-rwxr-xr-x $name/Pailoom.exe"
  "-rw-r--r-- $name/README-ja.txt"
  "-rw-r--r-- $name/README-en.txt"
  "-rw-r--r-- $name/LICENSE.txt"
  "-rw-r--r-- $name/FONTS.txt"
)
mapfile -t listing < <(zipinfo -T "$zip" | awk '$1 ~ /^[-d]r/ {print $1, $7, $8}')
[ "${#listing[@]}" = "${#expected[@]}" ] || fail "the zip holds ${#listing[@]} entries, not ${#expected[@]}"
early=$(date -u -d "@$((epoch - epoch % 2))" +%Y%m%d.%H%M%S)
late=$(date -u -d "@$((epoch + 1 - (epoch + 1) % 2))" +%Y%m%d.%H%M%S)
for i in "${!expected[@]}"; do
  read -r mode when entry <<<"${listing[$i]:-}"
  [ "$mode $entry" = "${expected[$i]}" ] || fail "entry $i is '$mode $entry', not '${expected[$i]}'"
  [ "$when" = "$early" ] || [ "$when" = "$late" ] ||
    fail "$entry is dated $when, not the commit's $early (UTC); is dist/ from an older commit?"
done

# The checksums hold for the zip and for the program as it comes out of it.
(cd "$dist" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not match dist/"
listed=$(awk -v f="$name/Pailoom.exe" '$2 == f {print $1}' "$dist/SHA256SUMS")
unpacked=$(unzip -p "$zip" "$name/Pailoom.exe" | sha256sum | cut -d' ' -f1)
[ -n "$listed" ] && [ "$listed" = "$unpacked" ] || fail "the exe in the zip is not the one SHA256SUMS lists"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -qq "$zip" -d "$work"
exe=$work/$name/Pailoom.exe

headers=$($objdump -p "$exe")
grep -q "^Time/Date[[:space:]]*$(LC_ALL=C TZ=UTC date -u -d "@$epoch" '+%a %b %e %H:%M:%S %Y')\$" <<<"$headers" ||
  fail "the PE timestamp is not the commit's date: $(grep '^Time/Date' <<<"$headers")"
$objdump -t "$exe" 2>&1 | grep -q "no symbols" || fail "the exe still has a symbol table"
! $objdump -h "$exe" | grep -q '\.debug' || fail "the exe still has debug sections"
size=$(stat -c %s "$exe")
# Linked, it is over 900 KB; stripped, under 600 KB (490 KB on 2027-01-05).
[ "$size" -lt 600000 ] || fail "the exe is $size bytes: not stripped?"

resources=$(wrestool -l "$exe")
grep -q -- "--type=16 --name=1 " <<<"$resources" || fail "no version block in the exe"
grep -q -- "--type=24 --name=1 " <<<"$resources" || fail "no process manifest in the exe"
# The manifest is its template with VERSION's numbers put in.
sed -e "s/@PAILOOM_VERSION_MAJOR@/${version%%.*}/" -e "s/@PAILOOM_VERSION_MINOR@/${version#*.}/" \
  "$root/res/pailoom.manifest.in" >"$work/manifest"
wrestool -x --raw --type=24 --name=1 "$exe" | cmp -s - "$work/manifest" ||
  fail "the exe's manifest is not res/pailoom.manifest.in at version $version"
grep -qF "name=\"Pailoom\" version=\"$version.0.0\"" "$work/manifest" ||
  fail "the manifest does not name version $version"
# The version block's FileVersion string, as UTF-16 in the exe.
wrestool -x --raw --type=16 --name=1 "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' |
  grep -q "FileVersion.*$version" || fail "the version block does not say $version"
# Both string tables, English and Japanese, each with the version (its
# FileVersion is the first value with a V in its name).
for table in 040904B0 041104B0; do
  wrestool -x --raw --type=16 --name=1 "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' |
    grep -aq "$table[^V]*FileVersion$version" || fail "the version block has no table $table with $version"
done

# Texts for Notepad: CRLF only, the version filled in, UTF-8 marked where needed.
for t in README-ja.txt README-en.txt LICENSE.txt FONTS.txt; do
  f=$work/$name/$t
  if LC_ALL=C grep -q $'[^\r]$' "$f"; then fail "$t has a line without CR"; fi
  ! grep -q '@VERSION@' "$f" || fail "$t still holds @VERSION@"
  iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || fail "$t is not UTF-8"
done
for t in README-ja.txt FONTS.txt; do
  [ "$(head -c 3 "$work/$name/$t" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$t has no byte-order mark"
done
for t in README-ja.txt README-en.txt; do
  grep -q "Pailoom $version" "$work/$name/$t" || fail "$t does not name version $version"
done
grep -q '^MIT License' "$work/$name/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
for p in fonts-kouzan-mouhitsu fonts-ipafont-mincho fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra fonts-misaki xfonts-efont-unicode; do
  grep -q "^$p: " "$work/$name/FONTS.txt" || fail "FONTS.txt does not name $p"
done

# The commit the release names, beside the zip and in both readmes.
commit_file=$dist/$name-win64.commit.txt
head=$(git -C "$root" rev-parse HEAD)
if [ -f "$commit_file" ]; then
  named=$(cat "$commit_file")
  case "$named" in
    "$head" | "$head (with local changes)") ;;
    *) fail "$commit_file names '$named', not the commit $head" ;;
  esac
  for t in README-ja.txt README-en.txt; do
    grep -qF "$named" "$work/$name/$t" || fail "$t does not name the commit $named"
    ! grep -q '@COMMIT@' "$work/$name/$t" || fail "$t still holds @COMMIT@"
  done
else
  fail "no $commit_file beside the zip"
fi

# Beside the zip alone, the checksum list still checks it.
alone=$work/alone
mkdir "$alone" && cp "$zip" "$dist/SHA256SUMS" "$alone/"
(cd "$alone" && sha256sum -c --quiet --ignore-missing SHA256SUMS) ||
  fail "sha256sum -c --ignore-missing does not check the zip alone"

# What a player must know before trusting and after playing.
for t in README-ja.txt README-en.txt; do
  for phrase in "Get-FileHash Pailoom-$version-win64.zip" "certutil -hashfile Pailoom-$version-win64.zip SHA256" \
    "sha256sum -c --ignore-missing SHA256SUMS" '%LOCALAPPDATA%\Pailoom' 'C:\Windows\Pailoom2.hsc' \
    "HKCU\\Software\\Wine\\Fonts\\Replacements"; do
    grep -qF -- "$phrase" "$work/$name/$t" || fail "$t does not say '$phrase'"
  done
done

[ "$failures" = 0 ] && echo "dist contents: all checks hold for $name"
exit $((failures > 0))
