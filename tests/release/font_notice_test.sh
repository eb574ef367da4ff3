#!/usr/bin/env bash
# The committed FONTS.txt is what scripts/font-notice.sh makes from the
# installed fonts' copyright files: a changed licence must reach the release.
set -uo pipefail
root=$1
for p in fonts-kouzan-mouhitsu fonts-ipafont-mincho fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra fonts-misaki xfonts-efont-unicode; do
  [ -r "/usr/share/doc/$p/copyright" ] || { echo "$p is not installed (make deps-res installs it)" >&2; exit 1; }
done
if ! diff -u "$root/release/FONTS.txt" <("$root/scripts/font-notice.sh"); then
  echo "release/FONTS.txt is out of date: scripts/font-notice.sh > release/FONTS.txt" >&2
  exit 1
fi
