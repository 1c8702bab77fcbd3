#!/usr/bin/env bash
# Shows a form holding every standard control, in the light and the dark style, under an
# in-memory X server and keeps the two screenshots for a person to look at (not a test: CI
# runs the same form offscreen, where nothing is captured).
#
#   scripts/vitrine-controles.sh [build folder] [captures folder]
#
# The build folder defaults to build/tests (built with the test executables).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/tests}"
dossier="${2:-$construction/captures-ecran}"
programme="$construction/tests/tests_platform"
if [ ! -x "$programme" ]; then
    echo "Programme d'essai absent : $programme (construire d'abord les essais)." >&2
    exit 2
fi
exec "$racine/scripts/capture-ecran.sh" "$programme" 'VitrineControles.*' "$dossier"
