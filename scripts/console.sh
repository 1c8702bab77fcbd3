#!/usr/bin/env bash
# Builds the administration console in Release (build/console) and starts it with the given
# words. With --offscreen it needs no display: it paints its main window once into
# build/console/DarudEreraduHttpVellary.png and ends with 0.
#
#   ./scripts/console.sh [words...]
#   ./scripts/console.sh --offscreen
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$racine/build/console"

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT_TESTS=OFF >/dev/null
cmake --build "$construction" --target DarudEreraduHttpVellary -j"${KT_TACHES:-4}"
programme="$construction/DarudEreraduHttpVellary"

code=0
"$programme" "$@" || code=$?
for mot in "$@"; do
    [ "$mot" = "--" ] && break
    if [ "$mot" = "--offscreen" ] && [ "$code" -eq 0 ]; then
        echo "Fenêtre principale peinte dans $programme.png"
    fi
done
exit "$code"
