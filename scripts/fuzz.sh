#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build of their own, then runs each for a bounded time
# (KT_FUZZ_SECONDES, 60 by default) from a seed corpus written by the formatter itself, the
# targets side by side: KT_FUZZ_PARALLELES at once (by default as many as the machine has
# processors and, each allowed 2 GB, its free memory holds). KT_FUZZ_ETAPES: "construire",
# "lancer" or both (the default). KT_FUZZ_GRAINE: the seed of every target's mutations, 1 by
# default so that the test command explores the same inputs on every machine and a failure
# comes back with the commit; 0 draws a new one each run, for a search of new faults.
# Fails on any crash, sanitizer report, leak or oversized allocation.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-paquets.sh"
build="${KT_BUILD_FUZZ:-$racine/build/fuzz}"
secondes="${KT_FUZZ_SECONDES:-60}"
graine="${KT_FUZZ_GRAINE:-1}"
# KT_FUZZ_CIBLES: the targets to run (all by default), e.g. "fuzz_html_analyse fuzz_html_dessin";
# KT_FUZZ_TACHES: the build's parallel jobs (the build tool's default otherwise).
cibles="${KT_FUZZ_CIBLES:-}"
taches=(${KT_FUZZ_TACHES:+-j "$KT_FUZZ_TACHES"})

etapes="${KT_FUZZ_ETAPES:-construire lancer}"
if [[ " $etapes " == *" construire "* ]]; then
    # Coverage everywhere but in the standard library's own functions (fuzz/CouvertureIgnoree.txt).
    couverture="-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$racine/fuzz/CouvertureIgnoree.txt"
    cmake -S "$racine" -B "$build" -G Ninja \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_SANITIZERS=ON -DKT_TESTS=OFF \
        -DCMAKE_C_FLAGS="$couverture" -DCMAKE_CXX_FLAGS="$couverture" \
        -DKT_FUZZ=ON >/dev/null
    cmake --build "$build" "${taches[@]}" --target fuzz_binary_formatter corpus_binary_formatter fuzz_zip corpus_zip \
        fuzz_json corpus_json fuzz_xml corpus_xml fuzz_trame corpus_trame fuzz_descriptions \
        corpus_descriptions fuzz_interlocuteur corpus_interlocuteur fuzz_html_analyse fuzz_html_dessin \
        corpus_html
fi
if [[ " $etapes " != *" lancer "* ]]; then exit 0; fi

symboliseur="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0${symboliseur:+:external_symbolizer_path=$symboliseur}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each target: its seeds (rewritten on every run), its growing corpus, and a folder for the
# inputs that made it fail. The longest input allowed holds the seeds that reach the reader's
# limits (deepest nesting, longest names, largest frame), and inputs grow from the start
# (-len_control=0) instead of staying short for most of the run.
# Options past the third are the target's own libFuzzer options.
lancer() {
    local cible="$1" generateur="$2" longueur="$3"
    shift 3
    if [[ -n "$cibles" && " $cibles " != *" $cible "* ]]; then return 0; fi
    local graines="$build/fuzz/graines/$cible" corpus="$build/fuzz/corpus/$cible"
    local fautes="$build/fuzz/fautes/$cible"
    rm -rf "$graines"
    mkdir -p "$graines" "$corpus" "$fautes"
    "$build/fuzz/$generateur" "$graines"
    local journal="$build/fuzz/$cible.log"
    # A free slot first: at most $paralleles targets at once.
    while [ "$(jobs -rp | wc -l)" -ge "$paralleles" ]; do wait -n || true; done
    echo "Fuzz : $cible pendant $secondes s (journal : $journal)"
    lances+=("$cible")
    # No input of a payload needs more than a few megabytes: a larger allocation is a count
    # trusted before it was checked.
    (
        rm -f "$journal.echec"
        if ! "$build/fuzz/$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
            -malloc_limit_mb=64 -max_len="$longueur" -len_control=0 -print_final_stats=1 -seed="$graine" \
            -artifact_prefix="$fautes/" "$@" "$corpus" "$graines" >"$journal" 2>&1; then
            touch "$journal.echec"
        fi
    ) &
}

# Each target is alone in its process and single-threaded; its own limit is 2 GB.
memoire_go=$(($(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) / 1024 / 1024))
paralleles="${KT_FUZZ_PARALLELES:-$(( $(nproc) < memoire_go / 2 ? $(nproc) : memoire_go / 2 ))}"
[ "$paralleles" -ge 1 ] || paralleles=1
lances=()

lancer fuzz_binary_formatter corpus_binary_formatter 65536
lancer fuzz_zip corpus_zip 262144
lancer fuzz_json corpus_json 32768
lancer fuzz_xml corpus_xml 16384
lancer fuzz_trame corpus_trame 131072
lancer fuzz_descriptions corpus_descriptions 65536
lancer fuzz_interlocuteur corpus_interlocuteur 4096
# HTML: every byte goes through the whole parser (and the layout), so inputs stay short; the
# seeds reach thousands of levels and rows within that length. A run covers some ten thousand
# features: with the default threshold (255) of the rare features the fuzzer weighs, searching
# them at every run took a quarter of the drawing target's time; one process only, nothing to
# reload.
html=(-entropic_feature_frequency_threshold=32 -reload=0)
lancer fuzz_html_analyse corpus_html 8192 "${html[@]}"
lancer fuzz_html_dessin corpus_html 8192 "${html[@]}"
wait

# The outcomes in the targets' order, once all have run.
echec=0
for cible in "${lances[@]}"; do
    journal="$build/fuzz/$cible.log"
    if [ -e "$journal.echec" ]; then
        tail -n 150 "$journal"
        echo "Fuzz : $cible a échoué ; l'entrée fautive est dans $build/fuzz/fautes/$cible/" >&2
        echec=1
    else
        echo "Fuzz : $cible"
        grep '^stat::' "$journal"
    fi
done
exit "$echec"
