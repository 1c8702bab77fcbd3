#!/usr/bin/env python3
"""Checks that the product's quoted includes go one way through the layers of couches.txt.

Every .h and .cpp under the product folders (every top folder but the tooling and test ones)
belongs to a floor: its top folder, or <folder>/<module> for a folder that the list splits
into modules (platform/). An include that reaches a file of another floor must be named by
the including floor's line. Includes of system headers (<...>) and includes of files that
are not in the tree are ignored. Prints one line per offending include and exits 1; exits 2
when the list itself is wrong.
"""

import argparse
import fnmatch
import os
import re
import sys

# Not product code: tests, tooling, build trees.
HORS_PRODUIT = {"tests", "bench", "fuzz", "build", "scripts", "cmake"}
EXTENSIONS = (".h", ".cpp")
INCLUSION = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class ListeInvalide(Exception):
    pass


def lire_liste(chemin, nom):
    """Returns {floor: set of floors it may include}, in the order of the file."""
    couches = {}
    with open(chemin, encoding="utf-8") as f:
        for numero, ligne in enumerate(f, 1):
            ligne = ligne.split("#", 1)[0].strip()
            if not ligne:
                continue
            couche, deux_points, suite = ligne.partition(":")
            couche = couche.strip()
            if not deux_points or not couche or " " in couche:
                raise ListeInvalide(f"{nom}:{numero} : « couche: couches permises » attendu")
            if couche in couches:
                raise ListeInvalide(f"{nom}:{numero} : couche « {couche} » déjà déclarée")
            permises = set()
            for nom_permis in suite.split():
                # Only floors declared above: the list is its own topological order.
                trouvees = [c for c in couches if fnmatch.fnmatchcase(c, nom_permis)]
                if not trouvees:
                    raise ListeInvalide(
                        f"{nom}:{numero} : « {nom_permis} » ne désigne aucune couche déclarée"
                        f" plus haut que « {couche} »"
                    )
                permises.update(trouvees)
            couches[couche] = permises
    return couches


def couche_de(relatif, scindes):
    parties = relatif.split("/")
    if parties[0] in scindes and len(parties) > 2:
        return parties[0] + "/" + parties[1]
    return parties[0]


def est_arbre_de_build(dossier):
    return os.path.isfile(os.path.join(dossier, "CMakeCache.txt"))


def fichiers_produit(racine):
    for dossier_haut in sorted(os.listdir(racine)):
        chemin_haut = os.path.join(racine, dossier_haut)
        if (
            dossier_haut.startswith(".")
            or dossier_haut in HORS_PRODUIT
            or not os.path.isdir(chemin_haut)
            or est_arbre_de_build(chemin_haut)
        ):
            continue
        for dossier, sous_dossiers, fichiers in os.walk(chemin_haut):
            sous_dossiers[:] = sorted(
                d
                for d in sous_dossiers
                if not d.startswith(".") and not est_arbre_de_build(os.path.join(dossier, d))
            )
            for fichier in sorted(fichiers):
                if fichier.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(dossier, fichier), racine).replace(
                        os.sep, "/"
                    )


def resoudre(racine, relatif, inclus):
    """The included file as the compiler finds it: beside the includer first, then from the
    root (the only include folder); None when it is not in the tree."""
    for base in (os.path.dirname(os.path.join(racine, relatif)), racine):
        candidat = os.path.normpath(os.path.join(base, inclus))
        trouve = os.path.relpath(candidat, racine).replace(os.sep, "/")
        if os.path.isfile(candidat) and not trouve.startswith("../"):
            return trouve
    return None


def verifier(racine, couches, nom_liste):
    scindes = {c.split("/", 1)[0] for c in couches if "/" in c}
    fautes = []
    nombre = 0
    for relatif in fichiers_produit(racine):
        nombre += 1
        source = couche_de(relatif, scindes)
        if source not in couches:
            fautes.append(f"{relatif} : couche « {source} » absente de {nom_liste}")
            continue
        with open(os.path.join(racine, relatif), encoding="utf-8", errors="replace") as f:
            for numero, ligne in enumerate(f, 1):
                m = INCLUSION.match(ligne)
                if not m:
                    continue
                cible = resoudre(racine, relatif, m.group(1))
                if cible is None:
                    continue
                destination = couche_de(cible, scindes)
                if destination == source or destination in couches[source]:
                    continue
                fautes.append(
                    f'{relatif}:{numero} : {source} -> {destination} (#include "{m.group(1)}")'
                    f" non permis par {nom_liste}"
                )
    return nombre, fautes


def main():
    racine_depot = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parseur = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parseur.add_argument("--racine", default=racine_depot, help="tree to check")
    parseur.add_argument("--liste", help="list of layers (RACINE/couches.txt by default)")
    args = parseur.parse_args()
    racine = os.path.abspath(args.racine)
    liste = args.liste or os.path.join(racine, "couches.txt")
    nom_liste = os.path.basename(liste)
    try:
        couches = lire_liste(liste, nom_liste)
    except OSError as e:
        print(f"Couches : {liste} illisible ({e.strerror})", file=sys.stderr)
        return 2
    except ListeInvalide as e:
        print(f"Couches : {e}", file=sys.stderr)
        return 2
    nombre, fautes = verifier(racine, couches, nom_liste)
    for faute in fautes:
        print(faute, file=sys.stderr)
    if fautes:
        print(f"Couches : {len(fautes)} faute(s) dans {nombre} fichiers.", file=sys.stderr)
        return 1
    print(f"Couches : {nombre} fichiers, toutes les inclusions suivent {nom_liste}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
