#!/usr/bin/env bash
# Installs what is missing, checks that the includes follow couches.txt: its layers, the door
# to Linux and Qt, the loops among units (fails at once if not), then builds everything twice:
# Debug with the sanitizers (KT_BUILD_TESTS, build/tests by default) and Release with
# assertions on (KT_BUILD_RELEASE, build/release by default), where what the sanitizers'
# quarantine hides shows. Runs the fuzz targets for a bounded time (KT_FUZZ_SECONDES, 60 by
# default; 0 skips them), then every test with ctest in each build. A third, small build
# (KT_BUILD_TSAN, build/tsan by default) runs the suites of the run time's threads, of the
# periodic wake-up's thread, of the communication's action queues and of the product's drawing
# threads under ThreadSanitizer.
# Each header is compiled alone once, in the first build (KT_ENTETES_AUTONOMES); every build
# parses the standard headers once per target (KT_ENTETES_PRECOMPILEES).
# All must pass; the two ctest summaries, the thread suites' line and each step's time end
# the output.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

# Each step's wall time, printed at the end whatever the outcome (the step that failed last).
etapes=()
etape_nom=""
etape_debut=0
debut_total=$SECONDS
etape() {
    finir_etape
    etape_nom="$1"
    etape_debut=$SECONDS
}
finir_etape() {
    if [ -n "$etape_nom" ]; then
        etapes+=("$etape_nom|$((SECONDS - etape_debut))")
        etape_nom=""
    fi
}
afficher_durees() {
    finir_etape
    echo "Durées des étapes (charge au départ : $charge_depart ; à la fin : $(cut -d' ' -f1-3 /proc/loadavg)) :"
    local ligne
    for ligne in "${etapes[@]}"; do
        printf '  %-44s %3d min %02d s\n' "${ligne%|*}" $((${ligne##*|} / 60)) $((${ligne##*|} % 60))
    done
    local total=$((SECONDS - debut_total))
    printf '  %-44s %3d min %02d s\n' "Total" $((total / 60)) $((total % 60))
}
charge_depart="$(cut -d' ' -f1-3 /proc/loadavg)"
trap afficher_durees EXIT

etape "Paquets et couches"
"$racine/scripts/installer-paquets.sh"
python3 "$racine/scripts/verifier-couches.py"

essais="${KT_BUILD_TESTS:-$racine/build/tests}"
release="${KT_BUILD_RELEASE:-$racine/build/release}"
etape "Construction Debug, sanitizers, en-têtes seuls"
cmake -S "$racine" -B "$essais" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZERS=ON \
    -DKT_ENTETES_AUTONOMES=ON >/dev/null
cmake --build "$essais"
# The Release flags without -DNDEBUG, so that assertions stay on; the headers were compiled
# alone by the first build.
etape "Construction Release, assertions"
cmake -S "$racine" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE=-O2 -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DKT_ENTETES_AUTONOMES=OFF >/dev/null
cmake --build "$release"
tsan="${KT_BUILD_TSAN:-$racine/build/tsan}"
# Lightly optimised, with line tables: ThreadSanitizer's reports stay readable.
etape "Construction ThreadSanitizer"
cmake -S "$racine" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_TSAN=ON \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DKT_ENTETES_AUTONOMES=OFF >/dev/null
cmake --build "$tsan" --target tests_fils_tsan
if [ "${KT_FUZZ_SECONDES:-60}" != "0" ]; then
    etape "Construction des cibles de fuzz"
    KT_FUZZ_ETAPES=construire "$racine/scripts/fuzz.sh"
fi

# Each build's tests run even when the other's or the fuzz targets fail, so that every
# summary shows.
echec=0
fuzz="réussi"
if [ "${KT_FUZZ_SECONDES:-60}" != "0" ]; then
    etape "Fuzz (${KT_FUZZ_SECONDES:-60} s par cible, côte à côte)"
    KT_FUZZ_ETAPES=lancer "$racine/scripts/fuzz.sh" || { fuzz="en échec"; echec=1; }
else
    fuzz="non lancé"
fi
lancer_ctest() {
    echo "Tests ($1) : $2"
    (cd "$2" && ctest --output-on-failure -j "$(nproc)" --timeout 300) 2>&1 | tee "$2/ctest.log" ||
        echec=1
}
resume() {
    echo "Résumé ($1) : $2"
    sed -n '/% tests passed, /,$p' "$2/ctest.log"
}
etape "Tests Debug, sanitizers"
lancer_ctest "Debug, sanitizers" "$essais"
etape "Tests Release, assertions"
lancer_ctest "Release, assertions" "$release"
# Every data race or lock-order fault fails the run.
etape "Fils sous ThreadSanitizer"
fils="réussis"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
    "$tsan/tests/tests_fils_tsan" >"$tsan/fils.log" 2>&1 || { fils="en échec"; echec=1; }
finir_etape
resume "Debug, sanitizers" "$essais"
resume "Release, assertions" "$release"
echo "Fils sous ThreadSanitizer : $fils ($tsan/fils.log)"
echo "Fuzz : $fuzz"
[ "$fils" = "réussis" ] || tail -n 60 "$tsan/fils.log"
exit "$echec"
