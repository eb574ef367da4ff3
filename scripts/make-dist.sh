#!/usr/bin/env bash
# Packs the release: dist/Pailoom-<version>-win64.zip, dist/SHA256SUMS and
# dist/Pailoom-<version>-win64.commit.txt, the commit it was built from.
#   scripts/make-dist.sh [Pailoom.exe as linked] [output folder]
# Everything that could vary between two builds of one commit is pinned to the
# commit: the PE timestamp, every entry's time (its date, in UTC), the entries'
# order and their attributes. Nothing is taken from the clock or the umask.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/windows/app/Pailoom.exe}
out=${2:-$root/dist}
strip=${STRIP:-x86_64-w64-mingw32-strip}

version=$(head -n 1 "$root/VERSION")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
[ -f "$exe" ] || { echo "make-dist: $exe is missing (make windows)" >&2; exit 1; }

# The commit the release is built from, named in the readmes and beside the
# zip; a tree with changes not committed says so.
if commit=$(git -C "$root" rev-parse HEAD 2>/dev/null); then
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then commit="$commit (with local changes)"; fi
else
  commit="unknown (not built from a git checkout)"
fi

name=Pailoom-$version
zip=$name-win64.zip
commit_file=$name-win64.commit.txt
mkdir -p "$out"
stage=$out/$name
rm -rf "$stage" "${out:?}/$zip" "$out/SHA256SUMS" "$out/$commit_file"
mkdir "$stage"

# strip stamps the PE header with SOURCE_DATE_EPOCH instead of the clock.
"$strip" -o "$stage/Pailoom.exe" "$exe"

# Texts for Notepad: CRLF line ends; a byte-order mark on those that are not
# plain ASCII, so older Notepads read them as UTF-8.
text() {  # source, name in the zip
  local dest=$stage/$2
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"; then printf '\xef\xbb\xbf' >"$dest"; else : >"$dest"; fi
  sed -e "s/@VERSION@/$version/g" -e "s/@COMMIT@/$commit/g" -e 's/\r$//' -e 's/$/\r/' "$1" >>"$dest"
}
text "$root/release/README-en.txt" README-en.txt
text "$root/release/README-ja.txt" README-ja.txt
text "$root/LICENSE" LICENSE.txt
text "$root/release/FONTS.txt" FONTS.txt

# The order inside the zip: the program first, then the texts.
entries=(Pailoom.exe README-ja.txt README-en.txt LICENSE.txt FONTS.txt)
chmod 755 "$stage/Pailoom.exe"
for e in "${entries[@]:1}"; do chmod 644 "$stage/$e"; done
for e in "${entries[@]}"; do touch -h -d "@$SOURCE_DATE_EPOCH" "$stage/$e"; done

# -X: no extra fields (owner ids, times beyond the DOS one); -D: no folder
# entries, whose times would come from the file system.
(cd "$out" && zip -q -X -D -9 "$zip" "${entries[@]/#/$name/}")
# A plain list that sha256sum -c reads; beside the zip alone, with
# --ignore-missing for the unpacked program.
(cd "$out" && sha256sum "$zip" "$name/Pailoom.exe" >SHA256SUMS)
echo "$commit" >"$out/$commit_file"
touch -d "@$SOURCE_DATE_EPOCH" "$out/$commit_file"
echo "dist: $out/$zip"
cat "$out/SHA256SUMS" "$out/$commit_file"
