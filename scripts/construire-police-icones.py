#!/usr/bin/python3
"""Builds the toolkit's icon font, resources/polices/TessFont.ttf.

The codes are read from the glyph table (CommunProduits/Affichage/base/KtTessFontCodes.h).
U+F000 to U+F2D4 come from Debian's Font Awesome 4.7 (fonts-font-awesome, SIL Open Font
License 1.1: the family is renamed, the notice is kept beside the font in OFL.txt); the
codes U+E900 to U+EA52 that the console shows get the pictograms drawn below, and the
others one visible placeholder. The digits 0 to 9 are drawn too, narrower than a pictogram:
the list's level buttons write a level's number after its glyph in this font, and the text
engine takes no character from another font. The output depends only on the inputs:
regenerating gives the same bytes.

The codes of that block which the product's code uses (by name, as a 0xE9.. number, a
u-escape or the decimal code of an HTML tessfont tag, in a folder of couches.txt, the glyph
table aside) must each have their drawing:
--utilises lists them, each with its drawing or "espace reserve" and the files that use it,
and the font's test fails on a used code left as a placeholder. A new screen's glyphs are
drawn here with the screen.

    construire-police-icones.py [--sortie FICHIER] [--source FICHIER]
    construire-police-icones.py --utilises
    construire-police-icones.py --dessins
"""
import argparse
import math
import os
import pathlib
import re
import sys

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

RACINE = pathlib.Path(__file__).resolve().parent.parent
TABLE = RACINE / "CommunProduits/Affichage/base/KtTessFontCodes.h"
SOURCE = pathlib.Path("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf")
SORTIE = RACINE / "resources/polices/TessFont.ttf"
COUCHES = RACINE / "couches.txt"
FAMILLE = "Tess-Font"
# A fixed date (2024-01-01 in seconds since 1904) keeps the file reproducible.
DATE = 3786825600


def codes_de_la_table():
    texte = TABLE.read_text(encoding="utf-8")
    codes = {int(c, 16): n for n, c in
             re.findall(r"constexpr TypeCodeChar (C_icon_\w+) = 0x([0-9A-F]{4});", texte)}
    if not codes:
        sys.exit(f"aucun code dans {TABLE}")
    return codes


def bloc_propre(code):
    return 0xE900 <= code <= 0xEA52


def dossiers_du_produit():
    # The product's top folders are the floors of couches.txt ("platform/rtl" counts as
    # "platform").
    dossiers = set()
    for ligne in COUCHES.read_text(encoding="utf-8").splitlines():
        m = re.match(r"([A-Za-z]\w*)(?:/\w+)?:(?:\s|$)", ligne)
        if m and (RACINE / m.group(1)).is_dir():
            dossiers.add(m.group(1))
    if not dossiers:
        sys.exit(f"aucun dossier du produit dans {COUCHES}")
    return sorted(dossiers)


def codes_utilises():
    # {code: files} for every code of our own block that the product's sources name or write
    # as a number: what the console can show, so what must be drawn.
    codes = codes_de_la_table()
    par_nom = {n: c for c, n in codes.items()}
    utilises = {}
    for dossier in dossiers_du_produit():
        for racine, sous, fichiers in os.walk(RACINE / dossier):
            sous.sort()
            for nom in sorted(fichiers):
                if not nom.endswith((".cpp", ".h")) or nom.startswith("KtTessFontCodes."):
                    continue
                chemin = pathlib.Path(racine, nom)
                texte = chemin.read_text(encoding="utf-8")
                relatif = chemin.relative_to(RACINE).as_posix()
                trouves = set()
                for n in re.findall(r"\bC_icon_\w+", texte):
                    if n not in par_nom:
                        sys.exit(f"{relatif} : {n} n'est pas dans {TABLE.name}")
                    trouves.add(par_nom[n])
                for h in re.findall(r"\b0x([0-9A-Fa-f]{4})\b|\\u([0-9A-Fa-f]{4})", texte):
                    trouves.add(int(h[0] or h[1], 16))
                # The HTML renderer's tag gives its codes in decimal.
                for d in re.findall(r"tesscode=\\?[\"']?(\d+)", texte):
                    trouves.add(int(d))
                for code in trouves:
                    if bloc_propre(code) and code in codes:
                        utilises.setdefault(code, []).append(relatif)
    return utilises


# Shapes drawn on the font's 1792-unit em: contours of (x, y) points, outer ones clockwise,
# holes counter-clockwise, as TrueType fills them (nonzero winding: overlapping outer
# contours simply join). Angles are in degrees, counter-clockwise from the x axis.
def aire(contour):
    # Twice the signed area: negative when the contour turns clockwise.
    return sum(x0 * y1 - x1 * y0
               for (x0, y0), (x1, y1) in zip(contour, contour[1:] + contour[:1]))


def plein(contour):
    return contour if aire(contour) < 0 else list(reversed(contour))


def trou(contour):
    return contour if aire(contour) > 0 else list(reversed(contour))


def entiers(points):
    return [(round(x), round(y)) for x, y in points]


def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def polygone(*points):
    return plein(entiers(points))


def cercle(cx, cy, r, n=48):
    return [(round(cx + r * math.sin(2 * math.pi * i / n)),
             round(cy + r * math.cos(2 * math.pi * i / n))) for i in range(n)]


def ellipse(cx, cy, rx, ry, angle=0, n=40):
    a = math.radians(angle)
    points = []
    for i in range(n):
        t = -2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        points.append((cx + x * math.cos(a) - y * math.sin(a),
                       cy + x * math.sin(a) + y * math.cos(a)))
    return plein(entiers(points))


def points_arc(cx, cy, r, a0, a1, n=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def bande(points, e):
    # A stroke of width e along an open polyline, mitred at its corners, squared at its ends.
    gauche, droite = [], []
    for i, (x, y) in enumerate(points):
        avant = points[max(i - 1, 0)]
        apres = points[min(i + 1, len(points) - 1)]
        normales = []
        for (xa, ya), (xb, yb) in ((avant, (x, y)), ((x, y), apres)):
            d = math.hypot(xb - xa, yb - ya)
            if d:
                normales.append((-(yb - ya) / d, (xb - xa) / d))
        nx, ny = (sum(n[0] for n in normales), sum(n[1] for n in normales))
        d = math.hypot(nx, ny)
        nx, ny = nx / d, ny / d
        echelle = e / 2 / max(nx * normales[0][0] + ny * normales[0][1], 0.5)
        gauche.append((x + nx * echelle, y + ny * echelle))
        droite.append((x - nx * echelle, y - ny * echelle))
    return plein(entiers(gauche + droite[::-1]))


def trait(x0, y0, x1, y1, e):
    return bande([(x0, y0), (x1, y1)], e)


def arc(cx, cy, r, e, a0, a1):
    return bande(points_arc(cx, cy, r, a0, a1), e)


def anneau(cx, cy, r, e):
    return [cercle(cx, cy, r), trou(cercle(cx, cy, r - e))]


def arrondi(x0, y0, x1, y1, r):
    # A rectangle with rounded corners.
    points = (points_arc(x1 - r, y1 - r, r, 0, 90, 6) + points_arc(x0 + r, y1 - r, r, 90, 180, 6)
              + points_arc(x0 + r, y0 + r, r, 180, 270, 6)
              + points_arc(x1 - r, y0 + r, r, 270, 360, 6))
    return plein(entiers(points))


def cadre(x0, y0, x1, y1, e, r=0):
    if r:
        return [arrondi(x0, y0, x1, y1, r), trou(arrondi(x0 + e, y0 + e, x1 - e, y1 - e, r - e))]
    return [rectangle(x0, y0, x1, y1), trou(rectangle(x0 + e, y0 + e, x1 - e, y1 - e))]


def points_ovale(cx, cy, rx, ry, a0, a1, n=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def arc_ovale(cx, cy, rx, ry, e, a0, a1):
    # An arc of an ellipse: its centre line has the radii rx and ry.
    return bande(points_ovale(cx, cy, rx, ry, a0, a1), e)


def demi_disque(cx, cy, r, vers_le_haut=True):
    return plein(entiers(points_arc(cx, cy, r, 0, 180 if vers_le_haut else -180)))


def transformer(contours, f):
    # Moves every point by f, each contour keeping its part: filled or hole.
    return [(plein if aire(c) < 0 else trou)(entiers([f(x, y) for x, y in c])) for c in contours]


def tourner(contours, angle, centre=(896, 640)):
    a = math.radians(angle)
    cx, cy = centre
    c, s = math.cos(a), math.sin(a)
    return transformer(contours, lambda x, y: (cx + (x - cx) * c - (y - cy) * s,
                                               cy + (x - cx) * s + (y - cy) * c))


def miroir(contours):
    # The same shapes mirrored about the em's vertical middle line.
    return transformer(contours, lambda x, y: (1792 - x, y))


def coche(x, y, e):
    # A tick whose short stroke starts at (x, y + 3e) and long stroke ends at (x + 9e, y + 8e).
    return polygone((x, y + 3 * e), (x + 3 * e, y), (x + 9 * e, y + 6 * e),
                    (x + 8 * e, y + 7 * e), (x + 3 * e, y + 2 * e), (x + e, y + 4 * e))


def croissant(cx, cy, r, dx, dy, r2):
    # The disc (cx, cy, r) less the disc of radius r2 moved by (dx, dy).
    d = math.hypot(dx, dy)
    base = math.degrees(math.atan2(dy, dx))
    ouverture = math.degrees(math.acos((r * r + d * d - r2 * r2) / (2 * r * d)))
    ouverture2 = math.degrees(math.acos((r2 * r2 + d * d - r * r) / (2 * r2 * d)))
    exterieur = points_arc(cx, cy, r, base + ouverture, base + 360 - ouverture, 36)
    interieur = points_arc(cx + dx, cy + dy, r2, base + 180 + ouverture2,
                           base + 180 - ouverture2, 24)
    return plein(entiers(exterieur + interieur[1:-1]))


def personne(cx, y, t):
    # Head and shoulders, t high, standing on y.
    return [cercle(cx, y + t * 0.72, t * 0.22), demi_disque(cx, y, t * 0.45)]


def bulle(x0, y0, x1, y1, e):
    # A speech-bubble outline with its tail under the bottom left.
    queue = polygone((x0 + 128, y0 + e), (x0 + 64, y0 - 256), (x0 + 448, y0 + e))
    return cadre(x0, y0, x1, y1, e, 192) + [queue]


def crayon(x0, y0, x1, y1, e):
    # A pencil from its end (x0, y0) to its point (x1, y1).
    d = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / d, (y1 - y0) / d
    nx, ny = -uy * e / 2, ux * e / 2
    bx, by = x1 - ux * e * 1.2, y1 - uy * e * 1.2
    return polygone((x0 + nx, y0 + ny), (bx + nx, by + ny), (x1, y1), (bx - nx, by - ny),
                    (x0 - nx, y0 - ny))


def chiffre_1(x, y0, y1, e):
    return [rectangle(x - e // 2, y0, x + e // 2, y1),
            trait(x, y1 - e // 2, x - 2 * e, y1 - 2 * e, e)]


def lettre_i_en_creux(cx, y0, y1, e):
    return [trou(rectangle(cx - e // 2, y0, cx + e // 2, y1 - 2 * e)),
            trou(cercle(cx, y1 - e // 2 - 8, e * 0.62))]


def trois_disques_partage(cx, cy, t):
    a, b, c = (cx - t, cy), (cx + t, cy + t * 0.8), (cx + t, cy - t * 0.8)
    return [cercle(*a, t * 0.36), cercle(*b, t * 0.36), cercle(*c, t * 0.36),
            trait(*a, *b, t * 0.2), trait(*a, *c, t * 0.2)]


def demi_laurier():
    # The left half of a wreath: a stem and leaves tilted out and in along it.
    cx, cy, r = 896, 760, 600
    feuilles = [arc(cx, cy, r, 56, 265, 130)]
    for a in range(250, 125, -30):
        for decalage, penche in ((110, 40), (-90, -40)):
            x = cx + (r + decalage) * math.cos(math.radians(a))
            y = cy + (r + decalage) * math.sin(math.radians(a))
            feuilles.append(ellipse(x, y, 150, 62, a - 90 + penche))
    return feuilles


BAS, HAUT, GAUCHE, DROITE = -128, 1408, 128, 1664
CADRE = rectangle(GAUCHE, BAS, DROITE, HAUT)
CADRE_TROU = trou(rectangle(GAUCHE + 128, BAS + 128, DROITE - 128, HAUT - 128))
MILIEU = (896, 640)
# Letters and digits are strokes of this width.
E = 176


def lettres_vs():
    s_haut = arc(1264, 916, 276 - E // 2, E, 25, 270)
    s_bas = arc(1264, 364, 276 - E // 2, E, 90, -155)
    v = polygone((160, 1280), (352, 1280), (512, 400), (672, 1280), (864, 1280), (608, 40),
                 (416, 40))
    return [v, s_haut, s_bas]


def papillon():
    ailes = [ellipse(560, 880, 330, 230, 35), ellipse(1232, 880, 330, 230, -35),
             ellipse(620, 340, 230, 170, -30), ellipse(1172, 340, 230, 170, 30)]
    corps = [ellipse(896, 600, 80, 480)]
    antennes = [bande([(880, 1040), (760, 1340)], 56), bande([(912, 1040), (1032, 1340)], 56)]
    return ailes + corps + antennes


def trombone():
    chemin = (points_arc(896, 340, 200, 0, -180, 12) + points_arc(896, 1100, 200, 180, 0, 12)
              + points_arc(896, 200, 340, 0, -180, 16)[:-1] + [(556, 1000)])
    chemin = [(896 + 200, 1000), (1096, 340)] + chemin[1:]
    return tourner([bande(chemin, 104)], -40)


def balance():
    plateaux = []
    for cx in (416, 1376):
        plateaux += [demi_disque(cx, 384, 288, vers_le_haut=False),
                     trait(cx, 1120, cx - 260, 400, 56), trait(cx, 1120, cx + 260, 400, 56)]
    return [rectangle(832, -64, 960, 1216), rectangle(448, -128, 1344, 0),
            rectangle(256, 1088, 1536, 1184), cercle(896, 1248, 128)] + plateaux


DESSINS = {
    # A frame with a diagonal bar: clearly "no drawing of ours yet".
    "espace_reserve": [CADRE, CADRE_TROU,
                       [(GAUCHE + 128, BAS + 256), (GAUCHE + 256, BAS + 128),
                        (DROITE - 128, HAUT - 256), (DROITE - 256, HAUT - 128)]],
    "C_icon_rond": [cercle(*MILIEU, 640)],
    "C_icon_carre": [rectangle(GAUCHE, BAS, DROITE, HAUT)],
    "C_icon_radio_off": [cercle(*MILIEU, 768), trou(cercle(*MILIEU, 640))],
    "C_icon_radio_on": [cercle(*MILIEU, 768), trou(cercle(*MILIEU, 640)), cercle(*MILIEU, 384)],
    "C_icon_case_inactive": [CADRE, CADRE_TROU],
    "C_icon_case_indetermine": [CADRE, CADRE_TROU, rectangle(512, 512, 1280, 768)],
    "C_icon_case_on": [CADRE, CADRE_TROU, coche(384, 128, 112)],
    "C_icon_check_fin": [coche(256, 0, 144)],
    "C_icon_plus_fin": [rectangle(832, BAS, 960, HAUT), rectangle(GAUCHE, 576, 832, 704),
                        rectangle(960, 576, DROITE, 704)],
    "C_icon_egal": [rectangle(GAUCHE, 320, DROITE, 512), rectangle(GAUCHE, 768, DROITE, 960)],
    # A clipboard with its list: paste.
    "C_icon_coller_liste": cadre(320, BAS, 1472, 1280, 112) + [
        rectangle(640, 1152, 1152, 1408), rectangle(512, 768, 1280, 880),
        rectangle(512, 448, 1280, 560), rectangle(512, 128, 1280, 240)],
    # A list sheet in front of the edges of another: copy.
    "C_icon_copier_liste": [
        rectangle(128, 256, 240, 1408), rectangle(128, 1296, 1152, 1408),
        rectangle(1040, 1136, 1152, 1408), rectangle(128, 256, 400, 368),
        rectangle(512, BAS, 1536, 1024), trou(rectangle(704, 704, 1344, 816)),
        trou(rectangle(704, 416, 1344, 528)), trou(rectangle(704, 128, 1344, 240))],
    "C_icon_vs": lettres_vs(),
    # A page and a pencil: the editor.
    "C_icon_editeur": cadre(192, BAS, 1152, 1408, 112) + [
        rectangle(384, 1024, 960, 1136), rectangle(384, 736, 768, 848),
        crayon(1600, 1216, 832, 192, 240)],
    # A pupil in a mortar board.
    "C_icon_eleve": personne(896, BAS, 1400) + [
        polygone((896, 1408), (1600, 1160), (896, 912), (192, 1160)),
        rectangle(1440, 832, 1504, 1184)],
    # A building with its windows and its door: a company.
    "C_icon_entreprise": [polygone((384, BAS), (384, 1408), (1408, 1408), (1408, BAS),
                                   (992, BAS), (992, 192), (800, 192), (800, BAS))] + [
        trou(rectangle(x, y, x + 160, y + 160))
        for y in (1120, 832, 544) for x in (512, 816, 1120)],
    # A gavel over its block: a punishment. The head lies across the handle, its two faces
    # wider than its middle.
    "C_icon_punition": tourner([rectangle(480, 910, 1040, 1170), rectangle(440, 860, 580, 1220),
                                rectangle(940, 860, 1080, 1220)], 45, (760, 1040)) + [
        trait(760, 1040, 1560, 240, 150), rectangle(128, BAS, 1088, 64),
        rectangle(256, 64, 960, 192)],
    # A megaphone: broadcast an information.
    "C_icon_diffuser_information": [
        polygone((192, 448), (192, 832), (512, 832), (1088, 1216), (1088, 64), (512, 448)),
        rectangle(320, 96, 480, 448), arc(1088, 640, 256, 112, -45, 45),
        arc(1088, 640, 464, 112, -45, 45)],
    # Competence not assessed (absent): an A in a ring.
    "C_icon_competence_absent": anneau(*MILIEU, 768, 128) + [
        bande([(576, 256), (896, 1088), (1216, 256)], 160), rectangle(704, 480, 1088, 592)],
    # A fax: handset, body with its keys and display, sheet coming out.
    "C_icon_tel_fax": [arrondi(128, BAS, 416, 1152, 112), arrondi(512, BAS, 1664, 768, 96),
                       trou(rectangle(704, 480, 1472, 640))] + [
        trou(rectangle(x, 96, x + 160, 256)) for x in (704, 1008, 1312)] + [
        rectangle(704, 864, 1472, 1408), trou(rectangle(832, 1152, 1344, 1248)),
        trou(rectangle(832, 960, 1344, 1056))],
    # A broad smile: very satisfied.
    "C_icon_tres_satisfait": [cercle(*MILIEU, 768), trou(cercle(608, 896, 128)),
                              trou(cercle(1184, 896, 128)),
                              trou(demi_disque(896, 576, 448, vers_le_haut=False))],
    # No entry: a disc crossed by a white bar.
    "C_icon_sens_interdit": [cercle(*MILIEU, 768), trou(rectangle(384, 512, 1408, 768))],
    # Triangles showing a folded (right, left) or unfolded (down) level.
    "C_icon_fleche_num": [polygone((512, 64), (512, 1216), (1312, 640))],
    "C_icon_fleche_num_bas": [polygone((320, 1040), (1472, 1040), (896, 240))],
    "C_icon_fleche_num_gauche": [polygone((1280, 64), (1280, 1216), (480, 640))],
    # A list grouped by headings: lines and indented lines.
    "C_icon_cumul_liste": [rectangle(GAUCHE, 1152, DROITE, 1344),
                           rectangle(GAUCHE, 256, DROITE, 448)]
    + [r for y in (832, 576, BAS + 32) for r in (rectangle(320, y, 448, y + 128),
                                                 rectangle(576, y, DROITE, y + 128))],
    # A course sheet and the share sign: shared.
    "C_icon_fiche_cours_partage": cadre(GAUCHE, BAS, DROITE, HAUT, 112, 192)
    + trois_disques_partage(896, 640, 352),
    # A butterfly: the notification flyer.
    "C_icon_papillon_notif": papillon(),
    "C_icon_piece_jointe": trombone(),
    # An hourglass: the standing service hours.
    "C_icon_ormel_permanence": [rectangle(320, 1280, 1472, 1408), rectangle(320, BAS, 1472, 0),
                                polygone((448, 1280), (1344, 1280), (976, 640), (1344, 0),
                                         (448, 0), (816, 640)),
                                trou(polygone((592, 1184), (1200, 1184), (896, 720)))],
    # A speech bubble waiting for its words: missing appreciation.
    "C_icon_appreciation_manquante": bulle(GAUCHE, 128, DROITE, HAUT, 128) + [
        cercle(x, 768, 112) for x in (512, 896, 1280)],
    "C_icon_comment_vide": bulle(GAUCHE, 128, DROITE, HAUT, 128),
    # The cross that closes a widget.
    "C_icon_fermeture_widget": [trait(320, 64, 1472, 1216, 240), trait(320, 1216, 1472, 64, 240)],
    "C_icon_info_widget": [cercle(*MILIEU, 768)] + lettre_i_en_creux(896, 160, 1184, 208),
    # Actual size, 1:1.
    "C_icon_cent_pourcent": cadre(GAUCHE, BAS, DROITE, HAUT, 112, 192)
    + chiffre_1(576, 128, 1152, 160) + chiffre_1(1280, 128, 1152, 160)
    + [cercle(896, 384, 96), cercle(896, 832, 96)],
    # Next and previous: a triangle against a bar.
    "C_icon_fleche_suivant": [polygone((256, 96), (256, 1184), (1152, 640)),
                              rectangle(1216, 96, 1408, 1184)],
    "C_icon_fleche_precedent": [polygone((1536, 96), (1536, 1184), (640, 640)),
                                rectangle(384, 96, 576, 1184)],
    # A rosette: an assessment badge.
    "C_icon_pastille_evaluation": [
        polygone((560, 560), (384, BAS), (592, 32), (768, BAS), (864, 320)),
        polygone((1232, 560), (1408, BAS), (1200, 32), (1024, BAS), (928, 320)),
        cercle(896, 864, 544), trou(cercle(896, 864, 432)), cercle(896, 864, 336)],
    # A globe: published on the net.
    "C_icon_info_sondage_publier": anneau(*MILIEU, 768, 112) + [
        ellipse(896, 640, 352, 720), trou(ellipse(896, 640, 240, 608)),
        rectangle(160, 584, 1632, 696), rectangle(280, 944, 1512, 1040),
        rectangle(280, 240, 1512, 336)],
    # A crescent moon: do not disturb.
    "C_icon_ne_pas_deranger": [croissant(896, 640, 768, 448, 320, 600)],
    # The T card, filled with a T in hollow, or outlined around a filled T.
    "C_icon_fiche_T": [arrondi(GAUCHE, BAS, DROITE, HAUT, 192),
                       trou(polygone((448, 1088), (1344, 1088), (1344, 896), (992, 896),
                                     (992, 192), (800, 192), (800, 896), (448, 896)))],
    "C_icon_fiche_t_vide": cadre(GAUCHE, BAS, DROITE, HAUT, 128, 192) + [
        polygone((448, 1088), (1344, 1088), (1344, 896), (992, 896), (992, 192), (800, 192),
                 (800, 896), (448, 896))],
    # A portrait in its frame.
    "C_icon_photo": cadre(GAUCHE, BAS, DROITE, HAUT, 112) + [
        cercle(896, 800, 256), polygone(*entiers(points_arc(896, 16, 512, 0, 180)))],
    "C_icon_fleche_droite": [polygone((128, 448), (128, 832), (896, 832), (896, 1216), (1664, 640),
                                      (896, 64), (896, 448))],
    # Two chain links: a link between parties.
    "C_icon_lien_entrepartie": tourner(cadre(128, 400, 1040, 880, 128, 240)
                                       + cadre(752, 400, 1664, 880, 128, 240), 45),
    # A key: a ring, its shaft, its bits.
    "C_icon_cle": anneau(512, 640, 384, 144) + [
        rectangle(864, 560, 1632, 720), rectangle(1280, 320, 1408, 560),
        rectangle(1504, 384, 1632, 560)],
    # A laurel wreath: the competence booklet.
    "C_icon_livret_competence": demi_laurier() + miroir(demi_laurier()),
    "C_icon_percent": anneau(480, 1056, 288, 128) + anneau(1312, 224, 288, 128) + [
        trait(384, BAS, 1408, HAUT, 160)],
    # Two arrows each way: alternation.
    "C_icon_alternance": [rectangle(192, 848, 1280, 1040), polygone((1216, 672), (1216, 1216),
                                                                     (1632, 944)),
                          rectangle(512, 240, 1600, 432), polygone((576, 64), (576, 608),
                                                                    (160, 336))],
    # Two scales of justice.
    "C_icon_balance": balance(),
    "C_icon_diffuser_info": [cercle(*MILIEU, 448)] + lettre_i_en_creux(896, 352, 928, 128) + [
        arc(896, 640, r, 112, a - 35, a + 35) for r in (608, 784) for a in (0, 180)],
}


# The digits stand in the height of the level glyph's triangle (64 to 1216) on an advance of
# about half an em, so that a level reads as the triangle and its number on one line. Their
# strokes are E wide; the centre lines run from 152 to 744 across and from 152 to 1128 up.
AVANCE_CHIFFRE = 960


def chiffre_6():
    return [ellipse(448, 432, 384, 368), trou(ellipse(448, 432, 208, 192)),
            arc_ovale(768, 432, 616, 696, E, 180, 98)]


CHIFFRES = {
    0x30: cadre(64, 64, 832, 1216, E, 384),
    0x31: chiffre_1(520, 64, 1216, E),
    0x32: [bande(points_ovale(448, 848, 296, 280, 160, -32) + [(152, 152)], E),
           rectangle(64, 64, 832, 240)],
    0x33: [arc_ovale(448, 904, 272, 224, E, 155, -90), arc_ovale(448, 416, 296, 264, E, 90, -155),
           rectangle(320, 592, 448, 768)],
    0x34: [polygone((64, 312), (544, 312), (544, 64), (720, 64), (720, 312), (832, 312),
                    (832, 488), (720, 488), (720, 1216), (520, 1216), (64, 488)),
           trou(polygone((264, 488), (544, 488), (544, 936)))],
    0x35: [bande([(800, 1128), (232, 1128), (196, 660)], E),
           arc_ovale(440, 424, 304, 272, E, 140, -155)],
    0x36: chiffre_6(),
    0x37: [polygone((64, 1216), (832, 1216), (832, 1060), (400, 64), (208, 64), (640, 1040),
                    (64, 1040))],
    0x38: [ellipse(448, 920, 320, 296), trou(ellipse(448, 920, 144, 120)),
           ellipse(448, 384, 384, 320), trou(ellipse(448, 384, 208, 144))],
    # A 9 is a 6 turned half round.
    0x39: transformer(chiffre_6(), lambda x, y: (896 - x, 1280 - y)),
}


def glyphe(contours, glyphes):
    stylo = TTGlyphPen(glyphes)
    for contour in contours:
        stylo.moveTo(contour[0])
        for point in contour[1:]:
            stylo.lineTo(point)
        stylo.closePath()
    return stylo.glyph()


def construire(source, sortie):
    codes = codes_de_la_table()
    hautes = sorted(c for c in codes if 0xF000 <= c <= 0xF2D4)
    police = TTFont(str(source), recalcTimestamp=False)
    manquants = [f"{c:04X}" for c in hautes if c not in police.getBestCmap()]
    if manquants:
        sys.exit("codes absents de la police source : " + " ".join(manquants))

    options = subset.Options()
    options.layout_features = []
    options.name_IDs = []
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM", "GDEF"]
    sous = subset.Subsetter(options)
    sous.populate(unicodes=hautes)
    sous.subset(police)

    glyphes = police["glyf"]
    ordre = list(police.getGlyphOrder())
    for nom, contours in DESSINS.items():
        glyphes[nom] = glyphe(contours, glyphes)
        glyphes[nom].recalcBounds(glyphes)
        police["hmtx"][nom] = (1792, glyphes[nom].xMin)
        ordre.append(nom)
    for code, contours in CHIFFRES.items():
        nom = f"chiffre_{chr(code)}"
        glyphes[nom] = glyphe(contours, glyphes)
        glyphes[nom].recalcBounds(glyphes)
        police["hmtx"][nom] = (AVANCE_CHIFFRE, glyphes[nom].xMin)
        ordre.append(nom)
    police.setGlyphOrder(ordre)

    for cmap in police["cmap"].tables:
        if not cmap.isUnicode():
            continue
        for c, nom in codes.items():
            if bloc_propre(c):
                cmap.cmap[c] = nom if nom in DESSINS else "espace_reserve"
        for c in CHIFFRES:
            cmap.cmap[c] = f"chiffre_{chr(c)}"
    police["cmap"].tables = [t for t in police["cmap"].tables if t.isUnicode()]

    noms = police["name"]
    noms.names = []
    textes = {
        0: "Font Awesome 4.7 glyphs: Copyright Dave Gandy 2016, SIL Open Font License 1.1 "
           "(see OFL.txt). Other glyphs drawn for this font.",
        1: FAMILLE, 2: "Regular", 3: FAMILLE + " 1.0", 4: FAMILLE, 5: "Version 1.0",
        6: "TessFont-Regular", 13: "SIL Open Font License 1.1",
        14: "https://openfontlicense.org",
    }
    for ident, texte in textes.items():
        noms.setName(texte, ident, 3, 1, 0x409)

    police["head"].created = DATE
    police["head"].modified = DATE
    police["maxp"].numGlyphs = len(ordre)
    sortie.parent.mkdir(parents=True, exist_ok=True)
    police.save(str(sortie), reorderTables=True)


def lister_utilises():
    codes = codes_de_la_table()
    for code, fichiers in sorted(codes_utilises().items()):
        nom = codes[code]
        dessin = nom if nom in DESSINS else "espace reserve"
        print(f"{code:04X} {nom} {dessin} {' '.join(fichiers)}")


def lister_dessins():
    codes = codes_de_la_table()
    for code in sorted(c for c, n in codes.items() if bloc_propre(c) and n in DESSINS):
        print(f"{code:04X} {codes[code]}")


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--sortie", type=pathlib.Path, default=SORTIE)
    args.add_argument("--source", type=pathlib.Path, default=SOURCE)
    args.add_argument("--utilises", action="store_true",
                      help="liste les codes du bloc propre que le produit utilise")
    args.add_argument("--dessins", action="store_true",
                      help="liste les codes du bloc propre qui ont leur dessin")
    a = args.parse_args()
    if a.utilises:
        lister_utilises()
    elif a.dessins:
        lister_dessins()
    else:
        construire(a.source, a.sortie)


if __name__ == "__main__":
    main()
