#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix (made on first use by
# wine-prefix.sh), with the Japanese locale so the ANSI code page is 932
# (PAILOOM_WINE_LOCALE picks another, e.g. C.UTF-8 for code page 1252). Used
# by CTest as the cross-compiling emulator and by `make play`.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX=${PAILOOM_WINEPREFIX:-$here/../build/wineprefix}
"$here/wine-prefix.sh" "$WINEPREFIX"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=${PAILOOM_WINE_LOCALE:-ja_JP.UTF-8}
exec wine "$@"
