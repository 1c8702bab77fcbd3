#!/usr/bin/env bash
# Installs what is missing, checks that the includes follow couches.txt: its layers, the door
# to Linux and Qt, the loops among units (fails at once if not), then builds everything twice:
# Debug with the sanitizers (KT_BUILD_TESTS, build/tests by default) and Release with
# assertions on (KT_BUILD_RELEASE, build/release by default), where what the sanitizers'
# quarantine hides shows. Runs the fuzz targets for a bounded time (KT_FUZZ_SECONDES, 60 by
# default; 0 skips them), then every test with ctest in each build.
# Both must pass; the two ctest summaries end the output.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-paquets.sh"
python3 "$racine/scripts/verifier-couches.py"

essais="${KT_BUILD_TESTS:-$racine/build/tests}"
release="${KT_BUILD_RELEASE:-$racine/build/release}"
cmake -S "$racine" -B "$essais" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZERS=ON >/dev/null
cmake --build "$essais"
# The Release flags without -DNDEBUG, so that assertions stay on.
cmake -S "$racine" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE=-O2 -DCMAKE_CXX_FLAGS_RELEASE=-O2 >/dev/null
cmake --build "$release"
if [ "${KT_FUZZ_SECONDES:-60}" != "0" ]; then
    "$racine/scripts/fuzz.sh"
fi

# Each build's tests run even when the other's fail, so that both summaries show.
echec=0
lancer_ctest() {
    echo "Tests ($1) : $2"
    (cd "$2" && ctest --output-on-failure -j "$(nproc)" --timeout 300) 2>&1 | tee "$2/ctest.log" ||
        echec=1
}
resume() {
    echo "Résumé ($1) : $2"
    sed -n '/% tests passed, /,$p' "$2/ctest.log"
}
lancer_ctest "Debug, sanitizers" "$essais"
lancer_ctest "Release, assertions" "$release"
resume "Debug, sanitizers" "$essais"
resume "Release, assertions" "$release"
exit "$echec"
