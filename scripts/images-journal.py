#!/usr/bin/env python3
"""Draws the event journal's pictures into resources/images/journal/<name>.png.

The three level pictures (16 x 16): a blue disc with an "i" for information, an orange
triangle with a "!" for a warning, a red disc with a cross for an error; and the picture of
the button that sends the journal to support (20 x 20): an envelope with a small page. Run it
again after changing a picture; the build embeds the files.
"""

import math
import os

from dessin_png import distance_segment, png


def peindre(largeur, hauteur, formes):
    """formes: (coverage function of a point, colour) in drawing order, soft edges."""
    pixels = [[(0, 0, 0, 0)] * largeur for _ in range(hauteur)]
    for y in range(hauteur):
        for x in range(largeur):
            r, v, b, a = pixels[y][x]
            for couverture, couleur in formes:
                # 4 x 4 samples per pixel.
                c = sum(couverture(x + (i + 0.5) / 4, y + (j + 0.5) / 4)
                        for i in range(4) for j in range(4)) / 16.0
                if c <= 0:
                    continue
                alpha = c * couleur[3] / 255.0
                total = alpha + a / 255.0 * (1 - alpha)
                if total <= 0:
                    continue
                r = (couleur[0] * alpha + r * a / 255.0 * (1 - alpha)) / total
                v = (couleur[1] * alpha + v * a / 255.0 * (1 - alpha)) / total
                b = (couleur[2] * alpha + b * a / 255.0 * (1 - alpha)) / total
                a = total * 255
            pixels[y][x] = (round(r), round(v), round(b), round(a))
    return png(largeur, hauteur, pixels)


def disque(cx, cy, rayon):
    return lambda x, y: 1.0 if math.hypot(x - cx, y - cy) <= rayon else 0.0


def trait(x1, y1, x2, y2, epaisseur):
    return lambda x, y: 1.0 if distance_segment(x, y, x1, y1, x2, y2) <= epaisseur / 2 else 0.0


def triangle(points):
    (ax, ay), (bx, by), (cx, cy) = points

    def dedans(x, y):
        d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
        d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
        d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
        negatif = d1 < 0 or d2 < 0 or d3 < 0
        positif = d1 > 0 or d2 > 0 or d3 > 0
        return 0.0 if negatif and positif else 1.0
    return dedans


def rectangle(x1, y1, x2, y2):
    return lambda x, y: 1.0 if x1 <= x <= x2 and y1 <= y <= y2 else 0.0


def cadre(x1, y1, x2, y2, e):
    return lambda x, y: (1.0 if x1 <= x <= x2 and y1 <= y <= y2 and
                         not (x1 + e <= x <= x2 - e and y1 + e <= y <= y2 - e) else 0.0)


BLANC = (255, 255, 255, 255)
BLEU = (37, 99, 185, 255)
ORANGE = (236, 151, 23, 255)
ROUGE = (206, 44, 44, 255)
SOMBRE = (51, 40, 20, 255)
GRIS = (96, 96, 96, 255)
PAPIER = (250, 247, 235, 255)
VERT = (40, 140, 70, 255)

IMAGES = {
    "EvenementInformation": (16, 16, [
        (disque(8, 8, 7.3), BLEU),
        (disque(8, 4.6, 1.25), BLANC),
        (trait(8, 7.2, 8, 12, 2.2), BLANC),
    ]),
    "EvenementAvertissement": (16, 16, [
        (triangle([(8, 0.8), (15.4, 14.6), (0.6, 14.6)]), ORANGE),
        (trait(8, 5.2, 8, 9.6, 2.0), SOMBRE),
        (disque(8, 12.2, 1.15), SOMBRE),
    ]),
    "EvenementErreur": (16, 16, [
        (disque(8, 8, 7.3), ROUGE),
        (trait(5.2, 5.2, 10.8, 10.8, 2.2), BLANC),
        (trait(10.8, 5.2, 5.2, 10.8, 2.2), BLANC),
    ]),
    "EnvoyerJournalSav": (20, 20, [
        (rectangle(1, 6, 17, 17), PAPIER),
        (cadre(1, 6, 17, 17, 1.2), GRIS),
        (trait(1.6, 6.6, 9, 12.4, 1.2), GRIS),
        (trait(16.4, 6.6, 9, 12.4, 1.2), GRIS),
        (triangle([(13, 1), (19.4, 5), (13, 9)]), VERT),
        (rectangle(9, 3.8, 13.5, 6.2), VERT),
    ]),
}


def main():
    dossier = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources",
                           "images", "journal")
    os.makedirs(dossier, exist_ok=True)
    for nom, (largeur, hauteur, formes) in IMAGES.items():
        with open(os.path.join(dossier, nom + ".png"), "wb") as f:
            f.write(peindre(largeur, hauteur, formes))


if __name__ == "__main__":
    main()
