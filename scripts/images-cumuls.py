#!/usr/bin/env python3
"""Draws the column chooser's grouping pictures into resources/images/<name>.png.

"Sigma" marks a column that can be grouped and "SigmaInactif" one that is not grouped now
(16 x 16). "DeployerPourListe1" to "DeployerPourListe9" are the level badges and "CumulSans"
the badge of no level: strips of six 16 x 16 frames (normal, hot, pressed, disabled and two
spare ones), of which the chooser shows the first. Run it again after changing a picture; the
build embeds the files.
"""

import math
import os

from dessin_png import distance_segment, png

COTE = 16

# Digits 3 x 5, drawn at twice their size.
CHIFFRES = {
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"],
    "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"],
    "9": ["111", "101", "111", "001", "111"],
    "-": ["000", "000", "111", "000", "000"],
}


def vide():
    return [[(0, 0, 0, 0)] * COTE for _ in range(COTE)]


def sigma(couleur):
    """The letter drawn in strokes with a soft edge."""
    pixels = vide()
    traits = [(4, 3, 12, 3), (4, 3, 8.5, 8), (8.5, 8, 4, 13), (4, 13, 12, 13)]
    for y in range(COTE):
        for x in range(COTE):
            d = min(distance_segment(x + 0.5, y + 0.5, *t) for t in traits)
            couverture = max(0.0, min(1.0, 1.6 - d))
            if couverture > 0:
                pixels[y][x] = couleur + (round(255 * couverture),)
    return png(COTE, COTE, pixels)


def badge(texte, fond):
    """A disc in the level's colour with the white digit, six times over."""
    trame = vide()
    centre = COTE / 2
    for y in range(COTE):
        for x in range(COTE):
            d = math.hypot(x + 0.5 - centre, y + 0.5 - centre)
            couverture = max(0.0, min(1.0, 7.5 - d))
            if couverture > 0:
                trame[y][x] = fond + (round(255 * couverture),)
    motif = CHIFFRES[texte]
    x0, y0 = 5, 3
    for j, ligne in enumerate(motif):
        for i, c in enumerate(ligne):
            if c == "1":
                for dy in range(2):
                    for dx in range(2):
                        trame[y0 + 2 * j + dy][x0 + 2 * i + dx] = (255, 255, 255, 255)
    pixels = [ligne * 6 for ligne in trame]
    return png(COTE * 6, COTE, pixels)


def main():
    dossier = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources",
                           "images")
    os.makedirs(dossier, exist_ok=True)
    fichiers = {"Sigma": sigma((0, 90, 170)), "SigmaInactif": sigma((160, 160, 160)),
                "CumulSans": badge("-", (128, 128, 128))}
    for n in range(1, 10):
        fichiers["DeployerPourListe%d" % n] = badge(str(n), (0, 90, 170))
    for nom, donnees in fichiers.items():
        with open(os.path.join(dossier, nom + ".png"), "wb") as f:
            f.write(donnees)


if __name__ == "__main__":
    main()
