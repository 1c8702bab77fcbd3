#!/usr/bin/env bash
# A server administered, without a display: starts the simulated administered server of the
# tests (tests/peers, on TCP loopback) and the console against it, offscreen. Both get an
# automatic-login key of their own, so the console logs on by itself; it paints its main
# window once the server's first screen shows, into <build>/DarudEreraduHttpVellary.png,
# and ends. Nothing outside a temporary home is read or written.
#
#   ./scripts/console-demo.sh               # builds build/demo (Release) first
#   KT_CONSTRUCTION=build/tests ./scripts/console-demo.sh   # an existing build tree
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${KT_CONSTRUCTION:-$racine/build/demo}"
case "$construction" in /*) ;; *) construction="$racine/$construction" ;; esac

if [ -z "${KT_CONSTRUCTION:-}" ]; then
    cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKT_ENTETES_AUTONOMES=OFF >/dev/null
fi
cmake --build "$construction" --target DarudEreraduHttpVellary pair_serveur
programme="$construction/DarudEreraduHttpVellary"
pair="$construction/tests/pair_serveur"
image="$programme.png"

maison="$(mktemp -d "${TMPDIR:-/tmp}/console-demo.XXXXXX")"
pid_pair=""
nettoyer() {
    if [ -n "$pid_pair" ]; then
        if [ -n "${entree:-}" ]; then exec {entree}>&-; fi
        kill "$pid_pair" 2>/dev/null || true
        wait "$pid_pair" 2>/dev/null || true
    fi
    rm -rf "$maison"
}
trap nettoyer EXIT

# The key, the same for both sides, readable by this account alone.
umask 077
mkdir -p "$maison/machine/parametres"
cle="$(od -An -tx1 -N32 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$cle" >"$maison/machine/parametres/CleLoginAutomatique"
printf 'authentification automatique\ncleauto %s\n' "$cle" >"$maison/serveur.table"

export HOME="$maison" XDG_CACHE_HOME="$maison/.cache" XDG_CONFIG_HOME="$maison/.config"
export XDG_DATA_HOME="$maison/.local/share" KT_RACINE_MACHINE="$maison/machine"

# The peer stops when its input closes: a pipe this script holds open.
mkfifo "$maison/entree" "$maison/sortie"
"$pair" "demo-console-$$" administre "$maison/serveur.table" clecanal tcp \
    <"$maison/entree" >"$maison/sortie" &
pid_pair=$!
exec {entree}>"$maison/entree"
exec {sortie}<"$maison/sortie"
read -r -t 20 -u "$sortie" ligne || { echo "Le serveur simulé ne répond pas." >&2; exit 1; }
port="${ligne#port }"
read -r -t 20 -u "$sortie" ligne || true
if [ "$ligne" != "pret" ] || ! [[ "$port" =~ ^[0-9]+$ ]]; then
    echo "Le serveur simulé n'a pas démarré : $ligne" >&2
    exit 1
fi
echo "Serveur simulé à l'écoute sur 127.0.0.1:$port"

rm -f "$image"
code=0
"$programme" -AdminDistance -AdresseServeur 127.0.0.1 -PortServeur "$port" \
    --offscreen --premier-ecran || code=$?
if [ -f "$image" ]; then
    echo "Fenêtre principale peinte dans $image"
fi
exit "$code"
