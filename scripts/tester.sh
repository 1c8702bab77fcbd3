#!/usr/bin/env bash
# Installs what is missing, checks that the includes follow couches.txt (fails at once if
# not), configures the test build (sanitizers on), builds it, runs the
# fuzz targets for a bounded time (KT_FUZZ_SECONDES, 60 by default; 0 skips them), then
# every test with ctest, whose summary ends the output.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-paquets.sh"
python3 "$racine/scripts/verifier-couches.py"
build="${KT_BUILD_TESTS:-$racine/build/tests}"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZERS=ON >/dev/null
cmake --build "$build"
if [ "${KT_FUZZ_SECONDES:-60}" != "0" ]; then
    "$racine/scripts/fuzz.sh"
fi
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
