#!/usr/bin/env bash
# Installs what is missing, checks that the includes follow couches.txt: its layers, the door
# to Linux and Qt, the loops among units (fails at once if not), then builds everything twice:
# Debug with the sanitizers (KT_BUILD_TESTS, build/tests by default) and Release with
# assertions on (KT_BUILD_RELEASE, build/release by default), where what the sanitizers'
# quarantine hides shows. Runs the fuzz targets for a bounded time (KT_FUZZ_SECONDES, 60 by
# default; 0 skips them), then every test with ctest in each build. A third, small build
# (KT_BUILD_TSAN, build/tsan by default) runs the suites of the run time's threads and of the
# product's drawing threads under ThreadSanitizer.
# All must pass; the two ctest summaries and the thread suites' line end the output.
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
tsan="${KT_BUILD_TSAN:-$racine/build/tsan}"
# Lightly optimised, with line tables: ThreadSanitizer's reports stay readable.
cmake -S "$racine" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_TSAN=ON \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build "$tsan" --target tests_fils_tsan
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
# Every data race or lock-order fault fails the run.
fils="réussis"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
    "$tsan/tests/tests_fils_tsan" >"$tsan/fils.log" 2>&1 || { fils="en échec"; echec=1; }
resume "Debug, sanitizers" "$essais"
resume "Release, assertions" "$release"
echo "Fils sous ThreadSanitizer : $fils ($tsan/fils.log)"
[ "$fils" = "réussis" ] || tail -n 60 "$tsan/fils.log"
exit "$echec"
