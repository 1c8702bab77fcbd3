#!/usr/bin/env python3
"""Draws the program's named cursors into resources/curseurs/<name>.cur.

Each cursor is a 32x32 picture stored as PNG inside a .cur file, its hot spot at the arrow's
tip (or the middle for the shapes without an arrow): a white arrow outlined in black with a
badge at the bottom right that tells the cursors apart (a shape, a colour). Run it again after
changing a picture; the build embeds the files.
"""

import math
import os
import struct
import sys
import zlib

COTE = 32
NOIR = (0, 0, 0, 255)
BLANC = (255, 255, 255, 255)

# The arrow's outline, the tip at (0, 0).
FLECHE = [(0, 0), (0, 16), (4, 12), (7, 19), (9, 18), (6, 11), (11, 11)]


def dedans(polygone, x, y):
    """Even-odd test of the pixel's centre."""
    px, py = x + 0.5, y + 0.5
    resultat = False
    n = len(polygone)
    for i in range(n):
        x1, y1 = polygone[i]
        x2, y2 = polygone[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            xc = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < xc:
                resultat = not resultat
    return resultat


class Image:
    def __init__(self):
        self.pixels = [[(0, 0, 0, 0)] * COTE for _ in range(COTE)]

    def poser(self, x, y, couleur):
        if 0 <= x < COTE and 0 <= y < COTE:
            self.pixels[y][x] = couleur

    def polygone(self, points, fond, trait=NOIR):
        interieur = {(x, y) for y in range(COTE) for x in range(COTE) if dedans(points, x, y)}
        for x, y in interieur:
            voisins = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            bord = any(v not in interieur for v in voisins)
            self.poser(x, y, trait if bord else fond)

    def disque(self, cx, cy, r, fond, trait=NOIR):
        for y in range(COTE):
            for x in range(COTE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.poser(x, y, trait if d > r - 1.2 else fond)

    def trait(self, x1, y1, x2, y2, couleur, epaisseur=1.5):
        for y in range(COTE):
            for x in range(COTE):
                px, py = x + 0.5, y + 0.5
                dx, dy = x2 - x1, y2 - y1
                t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)))
                if math.hypot(px - (x1 + t * dx), py - (y1 + t * dy)) <= epaisseur:
                    self.poser(x, y, couleur)

    def png(self):
        lignes = b"".join(b"\0" + bytes(c for p in ligne for c in p) for ligne in self.pixels)

        def bloc(genre, donnees):
            corps = genre + donnees
            return struct.pack(">I", len(donnees)) + corps + struct.pack(">I", zlib.crc32(corps))

        entete = struct.pack(">IIBBBBB", COTE, COTE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete) +
                bloc(b"IDAT", zlib.compress(lignes, 9)) + bloc(b"IEND", b""))


def cur(image, x, y):
    png = image.png()
    return (struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", COTE, COTE, 0, 0, x, y, len(png), 22) +
            png)


def rgb(r, g, b):
    return (r, g, b, 255)


ROUGE, VERT, BLEU = rgb(220, 30, 30), rgb(30, 160, 60), rgb(30, 80, 220)
ORANGE, GRIS = rgb(245, 140, 20), rgb(128, 128, 128)


def triangle(direction, cx=23, cy=23, t=6):
    d = {"bas": [(cx - t, cy - t / 2), (cx + t, cy - t / 2), (cx, cy + t)],
         "haut": [(cx - t, cy + t / 2), (cx + t, cy + t / 2), (cx, cy - t)],
         "droite": [(cx - t / 2, cy - t), (cx - t / 2, cy + t), (cx + t, cy)],
         "gauche": [(cx + t / 2, cy - t), (cx + t / 2, cy + t), (cx - t, cy)]}
    return d[direction]


def poignee(*directions):
    def dessiner(im):
        if len(directions) == 1:
            im.polygone(triangle(directions[0]), BLEU)
        else:
            a, b = directions
            decalage = (0, -4) if a == "haut" else (-4, 0)
            im.polygone(triangle(a, 23 + decalage[0], 23 + decalage[1], 4), BLEU)
            im.polygone(triangle(b, 23 - decalage[0], 23 - decalage[1], 4), BLEU)
    return dessiner


def pastille(couleur):
    return lambda im: im.disque(23, 23, 7, couleur)


def pinceau(couleur):
    def dessiner(im):
        im.trait(29, 14, 20, 25, rgb(140, 90, 40), 1.6)
        im.disque(19, 26, 4.5, couleur)
    return dessiner


def interdit(im):
    im.disque(23, 23, 7.5, BLANC, ROUGE)
    im.disque(23, 23, 6.2, BLANC, ROUGE)
    im.trait(18.5, 27.5, 27.5, 18.5, ROUGE, 1.4)


def croix(im):
    im.disque(23, 23, 7, ROUGE)
    im.trait(19.5, 19.5, 26.5, 26.5, BLANC, 1.2)
    im.trait(19.5, 26.5, 26.5, 19.5, BLANC, 1.2)


def plus(couleur):
    def dessiner(im):
        im.disque(23, 23, 7, couleur)
        im.trait(23, 18.5, 23, 27.5, BLANC, 1.2)
        im.trait(18.5, 23, 27.5, 23, BLANC, 1.2)
    return dessiner


def double_clic(im):
    im.disque(19, 23, 4.5, ORANGE)
    im.disque(27, 23, 4.5, ORANGE)


def clic_droit(im):
    im.polygone([(17, 16), (29, 16), (29, 30), (17, 30)], BLANC)
    im.polygone([(23, 16), (29, 16), (29, 22), (23, 22)], ORANGE)


def sablier(im):
    im.polygone([(17, 16), (29, 16), (23, 23), (29, 30), (17, 30), (23, 23)], rgb(250, 220, 120))


# (number, name, badge); the order is the table's.
CURSEURS = [
    (1, "CurseurDoubleClic", double_clic),
    (2, "CurseurClicDroit", clic_droit),
    (3, "CurseurFlecheAvecPoigneeVersLeBas", poignee("bas")),
    (4, "CurseurFlecheAvecPoigneeVersLeHaut", poignee("haut")),
    (5, "CurseurFlecheAvecPoigneeDoubleVerticale", poignee("haut", "bas")),
    (6, "CurseurFlecheAvecPoigneeVersLaDroite", poignee("droite")),
    (7, "CurseurFlecheAvecPoigneeVersLaGauche", poignee("gauche")),
    (8, "CurseurFlecheAvecPoigneeDoubleHorizontale", poignee("gauche", "droite")),
    (9, "CurseurAbsence", pastille(rgb(160, 60, 200))),
    (10, "CurseurRetard", sablier),
    (11, "CurseurEclusion", pastille(rgb(0, 150, 170))),
    (12, "CurseurSensInterdit", interdit),
    (13, "CurseurPinceau", pinceau(rgb(40, 40, 40))),
    (14, "CurseurPinceauBleu", pinceau(BLEU)),
    (15, "CurseurPinceauMagenta", pinceau(rgb(220, 0, 180))),
    (16, "CurseurPinceauViolet", pinceau(rgb(120, 40, 180))),
    (17, "CurseurPinceauBleuClair", pinceau(rgb(110, 180, 250))),
    (18, "CurseurPinceauOrange", pinceau(ORANGE)),
    (19, "CurseurPinceauRouge", pinceau(ROUGE)),
    (20, "CurseurPinceauVert", pinceau(VERT)),
    (21, "CurseurCliclong", pastille(rgb(250, 200, 0))),
    (22, "CurseurMainOuverte", pastille(rgb(240, 190, 150))),
    (23, "CurseurCreationCours", plus(BLEU)),
    (24, "CurseurInfirmerie", plus(ROUGE)),
    (25, "CurseurClic", pastille(ORANGE)),
    (26, "CurseurPinceauGris", pinceau(GRIS)),
    (27, "CurseurAssistantActive", pastille(VERT)),
    (28, "CurseurPeriodeCloturee", pastille(GRIS)),
    (29, "CurseurPinceauBlanc", pinceau(BLANC)),
    (30, "CurseurCtrl+Clic", plus(ORANGE)),
    (31, "CurseurInclureDans", poignee("droite")),
    (32, "CurseurDeplacerIci", poignee("bas")),
    (33, "CurseurCalcul2", pastille(rgb(60, 60, 160))),
    (34, "CurseurDevoirCloture", pastille(rgb(100, 70, 40))),
    (35, "CurseurSilhouetteEleve", pastille(rgb(90, 140, 90))),
    (36, "CurseurAppelVerrouille", pastille(rgb(200, 120, 0))),
    (37, "CurseurSeuil", pastille(rgb(180, 30, 90))),
    (38, "CurseurActionImpossible", interdit),
    (39, "CurseurChangerGroupe", poignee("haut", "bas")),
    (40, "CurseurChangerListe", poignee("gauche", "droite")),
    (41, "CurseurChangerOrdre", poignee("haut")),
    (42, "CurseurSuppression", croix),
]


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "curseurs")
    os.makedirs(dossier, exist_ok=True)
    for _, nom, badge in CURSEURS:
        im = Image()
        im.polygone(FLECHE, BLANC)
        badge(im)
        chemin = os.path.join(dossier, nom + ".cur")
        with open(chemin + ".tmp", "wb") as f:
            f.write(cur(im, 0, 0))
        os.replace(chemin + ".tmp", chemin)


if __name__ == "__main__":
    main()
