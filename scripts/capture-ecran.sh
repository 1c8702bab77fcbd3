#!/usr/bin/env bash
# Runs a test program under an in-memory X server and keeps screenshots of its windows for a
# person to look at. The test support does not force the offscreen platform then
# (KT_ESSAI_AFFICHAGE=xcb), and every essais::CapturerEcran(name) call of the tests saves the
# screen as <folder>/<suite>.<test>-<name>.png.
#
#   scripts/capture-ecran.sh <test program> [gtest filter] [folder]
#   scripts/capture-ecran.sh build/tests/tests/tests_platform 'ControlePersonnalise.*' /tmp/captures
#
# The folder defaults to captures-ecran/ beside the test program. Installs xvfb when missing
# (scripts/installer-paquets.sh).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "Usage : $0 <programme d'essai> [filtre gtest] [dossier]" >&2
    exit 2
fi
programme="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
filtre="${2:-*}"
dossier="${3:-$(dirname "$programme")/captures-ecran}"
mkdir -p "$dossier"
dossier="$(cd "$dossier" && pwd)"

if ! command -v xvfb-run >/dev/null 2>&1; then
    "$racine/scripts/installer-paquets.sh"
fi

# One 1920x1080 screen at 96 DPI, as the tests' offscreen default; a free display number.
# Captures newer than this mark are the run's.
marque="$(mktemp)"
trap 'rm -f "$marque"' EXIT
code=0
# The X platform's D-Bus client keeps a buffer to the end: leaks are the offscreen runs' concern.
ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" \
    KT_ESSAI_AFFICHAGE=xcb KT_CAPTURE_ECRAN="$dossier" \
        xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96 -nolisten tcp" \
        "$programme" --gtest_filter="$filtre" || code=$?

captures="$(find "$dossier" -name '*.png' -newer "$marque" | sort)"
if [ -z "$captures" ]; then
    echo "Aucune capture : les essais choisis n'appellent pas essais::CapturerEcran." >&2
    [ "$code" -eq 0 ] && code=1
else
    echo "Captures :"
    echo "$captures"
fi
exit "$code"
