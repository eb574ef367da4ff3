#!/usr/bin/env bash
# Writes the notice shipped as FONTS.txt: the fonts tools/resgen draws the
# pictures in Pailoom.exe from, each with its Debian package's copyright file.
# The result is committed (release/FONTS.txt), so a release does not depend on
# what happens to be installed; the res tests compare it with this output.
set -euo pipefail

# Package, then what its glyphs became (see res/README.md).
fonts=(
  "fonts-kouzan-mouhitsu|the title glyphs"
  "fonts-ipafont-mincho|the large tiles' characters"
  "fonts-ipafont-gothic|the large Japanese labels and the 32 x 32 icon"
  "fonts-dejavu-core|the English labels"
  "fonts-dejavu-extra|the counter digits"
  "fonts-misaki|the small tiles' numerals"
  "xfonts-efont-unicode|the small tiles' characters and the small Japanese labels"
)

cat <<'HEAD'
Fonts the pictures were drawn from
==================================

Every bitmap and icon inside Pailoom.exe was drawn by the game's own
generator. Where a picture holds a character, its shape was taken from a
glyph of one of the fonts below (reduced to whole pixels). No font file is
shipped. Each font's copyright and licence follow, as Debian distributes them
in /usr/share/doc/<package>/copyright.
HEAD

for entry in "${fonts[@]}"; do
  package=${entry%%|*}
  use=${entry#*|}
  file=/usr/share/doc/$package/copyright
  [ -r "$file" ] || { echo "font-notice: $file is missing (apt-get install $package)" >&2; exit 1; }
  printf '\n\n%s\n' "========================================================================"
  printf '%s: %s\n' "$package" "$use"
  printf '%s\n\n' "========================================================================"
  cat "$file"
done
