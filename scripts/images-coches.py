#!/usr/bin/env python3
"""Draws the lists' check-box pictures into resources/images/<name>.png.

Each check state has a normal picture (16 x 16) and a small one (12 x 12): a framed white box,
with a green tick when checked, a grey tick when partly checked, and paler colours for the
inactive states. Beside them, the state marks of a cell drawn alone on a transparent ground: the
green and grey ticks, the red cross and the yellow padlock. Run it again after changing a
picture; the build embeds the files.
"""

import os

from dessin_png import distance_segment, png


def coche(cote, cadre, fond, tique):
    """A box with a one-pixel frame; tique: the tick's colour, or None."""
    pixels = [[(0, 0, 0, 0)] * cote for _ in range(cote)]
    for y in range(cote):
        for x in range(cote):
            bord = x in (0, cote - 1) or y in (0, cote - 1)
            coin = x in (0, cote - 1) and y in (0, cote - 1)
            if coin:
                pixels[y][x] = cadre[:3] + (96,)
            else:
                pixels[y][x] = cadre if bord else fond
    if tique:
        # The tick's two strokes, in the box's inner square, drawn with a soft edge.
        s = cote / 16.0
        points = [(3.5 * s, 8.2 * s), (6.6 * s, 11.3 * s), (12.6 * s, 4.6 * s)]
        epaisseur = 1.25 * s
        for y in range(1, cote - 1):
            for x in range(1, cote - 1):
                px, py = x + 0.5, y + 0.5
                d = min(distance_segment(px, py, *points[0], *points[1]),
                        distance_segment(px, py, *points[1], *points[2]))
                couverture = max(0.0, min(1.0, epaisseur + 0.5 - d))
                if couverture > 0:
                    base = pixels[y][x]
                    pixels[y][x] = tuple(
                        round(base[i] * (1 - couverture) + tique[i] * couverture)
                        for i in range(3)) + (255,)
    return png(cote, cote, pixels)


def tique_seule(cote, tique):
    """The green tick alone on a transparent ground, its edge in the alpha channel."""
    pixels = [[(0, 0, 0, 0)] * cote for _ in range(cote)]
    s = cote / 16.0
    points = [(2.5 * s, 8.5 * s), (6.2 * s, 12.2 * s), (13.5 * s, 3.8 * s)]
    epaisseur = 1.5 * s
    for y in range(cote):
        for x in range(cote):
            px, py = x + 0.5, y + 0.5
            d = min(distance_segment(px, py, *points[0], *points[1]),
                    distance_segment(px, py, *points[1], *points[2]))
            couverture = max(0.0, min(1.0, epaisseur + 0.5 - d))
            if couverture > 0:
                pixels[y][x] = tique + (round(255 * couverture),)
    return png(cote, cote, pixels)


def croix_seule(cote, couleur):
    """A cross alone on a transparent ground, its edge in the alpha channel."""
    pixels = [[(0, 0, 0, 0)] * cote for _ in range(cote)]
    s = cote / 16.0
    a, b = 3.5 * s, 12.5 * s
    epaisseur = 1.5 * s
    for y in range(cote):
        for x in range(cote):
            px, py = x + 0.5, y + 0.5
            d = min(distance_segment(px, py, a, a, b, b), distance_segment(px, py, a, b, b, a))
            couverture = max(0.0, min(1.0, epaisseur + 0.5 - d))
            if couverture > 0:
                pixels[y][x] = couleur + (round(255 * couverture),)
    return png(cote, cote, pixels)


def verrou(cote, corps, bord):
    """A padlock: a shackle above a filled body with a darker edge and keyhole."""
    pixels = [[(0, 0, 0, 0)] * cote for _ in range(cote)]
    s = cote / 16.0
    gauche, droite, haut, bas = 3 * s, 13 * s, 7 * s, 14.5 * s
    cx, cy, rayon, epaisseur = 8 * s, 6 * s, 3 * s, 1.1 * s
    for y in range(cote):
        for x in range(cote):
            px, py = x + 0.5, y + 0.5
            if gauche <= px <= droite and haut <= py <= bas:
                dedans = gauche + s <= px <= droite - s and haut + s <= py <= bas - s
                trou = abs(px - cx) < 0.8 * s and haut + 2.2 * s <= py <= haut + 5 * s
                pixels[y][x] = (bord if (not dedans or trou) else corps) + (255,)
            elif py < haut:
                # The shackle: a half ring over the body, legs down to it.
                if py <= cy:
                    d = abs(((px - cx) ** 2 + (py - cy) ** 2) ** 0.5 - rayon)
                else:
                    d = min(abs(px - (cx - rayon)), abs(px - (cx + rayon)))
                couverture = max(0.0, min(1.0, epaisseur + 0.5 - d))
                if couverture > 0:
                    pixels[y][x] = bord + (round(255 * couverture),)
    return png(cote, cote, pixels)


BLANC = (255, 255, 255, 255)
PALE = (240, 240, 240, 255)
CADRE = (112, 112, 112, 255)
CADRE_INACTIF = (178, 178, 178, 255)
VERT = (34, 139, 34)
VERT_INACTIF = (150, 190, 150)
GRIS = (128, 128, 128)
GRIS_INACTIF = (190, 190, 190)
ROUGE = (204, 32, 32)
JAUNE = (244, 196, 48)
JAUNE_BORD = (150, 110, 10)

# (normal name, small name, frame, background, tick)
ETATS = [
    ("CocheVerteAvecCadre", "CocheVerteAvecCadrePetit", CADRE, BLANC, VERT),
    ("CocheGriseAvecCadre", "CocheGriseAvecCadrePetit", CADRE, BLANC, GRIS),
    ("CocheVideAvecCadre", "CocheVideAvecCadrePetit", CADRE, BLANC, None),
    ("CocheCocheeInactiveAvecCadre", "CocheCocheeInactiveAvecCadrePetit", CADRE_INACTIF, PALE,
     VERT_INACTIF),
    ("CocheCocheeGriseInactiveAvecCadre", "CocheCocheeGriseInactiveAvecCadrePetit",
     CADRE_INACTIF, PALE, GRIS_INACTIF),
    ("cocheInactiveAvecCadre", "CocheInactiveAvecCadrePetit", CADRE_INACTIF, PALE, None),
]


def main():
    dossier = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources",
                           "images")
    os.makedirs(dossier, exist_ok=True)
    for normale, petite, cadre, fond, tique in ETATS:
        for nom, cote in ((normale, 16), (petite, 12)):
            with open(os.path.join(dossier, nom + ".png"), "wb") as f:
                f.write(coche(cote, cadre, fond, tique))
    # The tick that marks a chosen or active line in a cell.
    # The marks of a cell's state: done, done elsewhere, failed, locked.
    for nom, image in (("CocheVerte", tique_seule(16, VERT)), ("CocheGrise", tique_seule(16, GRIS)),
                       ("CocheCroixRouge", croix_seule(16, ROUGE)),
                       ("VerrouJaune", verrou(16, JAUNE, JAUNE_BORD))):
        with open(os.path.join(dossier, nom + ".png"), "wb") as f:
            f.write(image)


if __name__ == "__main__":
    main()
