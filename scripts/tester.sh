#!/usr/bin/env bash
# Installs what is missing, configures the test build (sanitizers on), builds it and runs
# every test with ctest.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-paquets.sh"
build="${KT_BUILD_TESTS:-$racine/build/tests}"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZERS=ON >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
