#!/usr/bin/env bash
# Shows a form holding every standard control, then a skinned list with its grid, bars and
# free zone, each in the light and the dark style, under an in-memory X server and keeps the
# screenshots for a person to look at (not a test: CI runs the same forms offscreen, where
# nothing is captured).
#
#   scripts/vitrine-controles.sh [build folder] [captures folder]
#
# The build folder defaults to build/tests (built with the test executables).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/tests}"
dossier="${2:-$construction/captures-ecran}"
controles="$construction/tests/tests_platform"
listes="$construction/tests/tests_lists"
for programme in "$controles" "$listes"; do
    if [ ! -x "$programme" ]; then
        echo "Programme d'essai absent : $programme (construire d'abord les essais)." >&2
        exit 2
    fi
done
code=0
"$racine/scripts/capture-ecran.sh" "$controles" 'VitrineControles.*' "$dossier" || code=$?
"$racine/scripts/capture-ecran.sh" "$listes" 'VitrineListe.*' "$dossier" || code=$?
exit "$code"
