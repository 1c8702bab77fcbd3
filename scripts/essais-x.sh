#!/usr/bin/env bash
# Runs a test program, or some of its tests, on an in-memory X server with the xcb platform
# instead of the offscreen one, so that outside X clients (xclip, xdotool) can work beside it.
# Tests written with essais::SousServeurX() start a server of their own anyway (that is how
# ctest runs them); this runs the others on X too, to look at what differs.
#
#   scripts/essais-x.sh <test program> [gtest filter] [more arguments...]
#   scripts/essais-x.sh build/tests/tests/tests_lists 'CopieListe*'
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "Usage : $0 <programme d'essai> [filtre gtest] [arguments...]" >&2
    exit 2
fi
programme="$1"
filtre="${2:-*}"
shift $(($# >= 2 ? 2 : 1))

if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xclip >/dev/null 2>&1; then
    "$racine/scripts/installer-paquets.sh"
fi

# One 1920x1080 screen at 96 DPI, as the tests' offscreen default; a free display number.
# The X platform's D-Bus client keeps a buffer to the end: leaks are the offscreen runs' concern.
ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0:strict_string_checks=0" KT_ESSAI_AFFICHAGE=xcb \
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96 -nolisten tcp" \
    "$programme" --gtest_filter="$filtre" "$@"
