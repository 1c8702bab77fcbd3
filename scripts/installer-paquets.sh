#!/usr/bin/env bash
# Installs the Debian packages the project needs, and the locales its tests run under.
# Idempotent: apt-get runs only when a package is missing, through sudo when not root.
set -euo pipefail

paquets=(
    cmake ninja-build g++ pkg-config ccache locales
    # the layering check and its test
    python3
    # the independent decoder of the channel exchanges in the tests
    python3-cryptography
    # digests, ciphers, certificates and TLS of the platform layer; the openssl command
    # line makes the tests' keys and certificates and plays the TLS peer
    libssl-dev openssl
    # the registry stores of the platform layer
    libsqlite3-dev
    # the class-library layer (application loop, windows) over Qt 6 Widgets
    qt6-base-dev
    # the metric-compatible families that stand in for the Windows fonts, and the fallback
    fonts-liberation2 fonts-crosextra-carlito fonts-wine fonts-dejavu-core fonts-noto-color-emoji
    # the JPEG images of the class-library layer
    libjpeg62-turbo-dev
    # XML DOM and XPath of the platform layer; xmllint checks what the tests write
    libxml2-dev libxml2-utils
    # the federation metadata of the tests: signed by xmlsec1, validated against the SAML 2.0
    # metadata schema and the XML Signature and Encryption schemas it imports
    xmlsec1 opensaml-schemas xmltooling-schemas
    # the OpenID Connect key sets and signed tokens of the tests (tests/.../fabriquer-jwks.sh):
    # RSA keys by modulus and exponent and by certificate, RS256 signatures
    python3-jwcrypto
    # folding and case mapping of texts (national-language functions of the platform layer)
    libicu-dev
    # JSON values written by the journals
    nlohmann-json3-dev
    # regular expressions (tags, e-mail addresses) and CRC-32
    libpcre2-dev zlib1g-dev
    # the HTTP client of the platform layer
    libcurl4-openssl-dev
    # the proxy with basic authentication that the HTTP client's tests go through
    squid
    # the evaluator of proxy auto-configuration scripts, and its Python face as the tests'
    # oracle
    libpacparser-dev
    python3-pacparser
    # the plain proxy and the DNS server (the WPAD name) of the proxy detection's tests
    tinyproxy
    dnsmasq
    # the spell checker of the platform layer, its French and English dictionaries, and the
    # hunspell command the tests and the benchmark compare it with
    libhunspell-dev hunspell hunspell-fr hunspell-en-us
    libgtest-dev libgmock-dev libbenchmark-dev
    # the B-tree benchmark sets our tree beside abseil's
    libabsl-dev
    # the formatter benchmark sets the binary formatter beside protobuf (benchmarks only)
    libprotobuf-dev protobuf-compiler
    # archives made and checked by the standard tools in the zip tests
    zip unzip
    # fuzzing: clang with libFuzzer and its sanitizer runtimes, and the symbolizer of reports
    clang libclang-rt-dev llvm
    # the linker of every build (a third of the default linker's time on the test programs)
    lld
    # the icon font's source glyphs and its build script's library (fontTools also checks it)
    fonts-font-awesome python3-fonttools
    # decoding the PNG images the tests write
    python3-pil
    # the TIFF images of HTML data URIs (Qt's extra image plug-ins)
    qt6-image-formats-plugins
    # the reference colour names the alpha-colour names are checked against
    python3-webcolors
    # the in-memory X server some tests start for themselves (xcb platform), and the outside
    # clients they check with: xclip reads the clipboard, xdotool drives the mouse
    xvfb xauth xclip xdotool
)

# Optional tools, named in KT_OUTILS (space-separated), needed by neither the build nor the
# tests.
# "bench": gRPC's C++ library and its code generator, for the gRPC side of the call benchmark
# (bench/CMakeLists.txt leaves that side out without them).
if [[ " ${KT_OUTILS:-} " == *" bench "* ]]; then
    paquets+=(libgrpc++-dev protobuf-compiler-grpc)
fi

# Tests check that nothing depends on the machine's locale: they also run under these.
locales_essais=(fr_FR.UTF-8 tr_TR.UTF-8)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        manquants+=("$p")
    fi
done
if [ ${#manquants[@]} -gt 0 ]; then
    echo "Installation : ${manquants[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

a_generer=0
for l in "${locales_essais[@]}"; do
    nom_court="${l%%.*}.utf8"
    if ! locale -a 2>/dev/null | grep -qix "$nom_court"; then
        if grep -q "^# *$l UTF-8" /etc/locale.gen 2>/dev/null; then
            "${sudo_cmd[@]}" sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
        elif ! grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
        fi
        a_generer=1
    fi
done
if [ "$a_generer" -eq 1 ]; then
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
