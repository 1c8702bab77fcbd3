#!/usr/bin/python3
"""Builds the toolkit's icon font, resources/polices/TessFont.ttf.

The codes are read from the glyph table (CommunProduits/Affichage/base/KtTessFontCodes.h).
U+F000 to U+F2D4 come from Debian's Font Awesome 4.7 (fonts-font-awesome, SIL Open Font
License 1.1: the family is renamed, the notice is kept beside the font in OFL.txt); the
codes U+E900 to U+EA52 get the few shapes drawn below, and the others one visible
placeholder. The output depends only on the inputs: regenerating gives the same bytes.

    construire-police-icones.py [--sortie FICHIER] [--source FICHIER]
"""
import argparse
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


# Shapes drawn on the font's 1792-unit em: contours of (x, y) points, outer ones clockwise,
# holes counter-clockwise, as TrueType fills them.
def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def trou(contour):
    return list(reversed(contour))


def cercle(cx, cy, r, n=48):
    import math
    return [(round(cx + r * math.sin(2 * math.pi * i / n)),
             round(cy + r * math.cos(2 * math.pi * i / n))) for i in range(n)]


def coche(x, y, e):
    # A tick whose short stroke starts at (x, y + 3e) and long stroke ends at (x + 9e, y + 8e).
    return [(x, y + 3 * e), (x + 3 * e, y), (x + 9 * e, y + 6 * e), (x + 8 * e, y + 7 * e),
            (x + 3 * e, y + 2 * e), (x + e, y + 4 * e)]


BAS, HAUT, GAUCHE, DROITE = -128, 1408, 128, 1664
CADRE = rectangle(GAUCHE, BAS, DROITE, HAUT)
CADRE_TROU = trou(rectangle(GAUCHE + 128, BAS + 128, DROITE - 128, HAUT - 128))
MILIEU = (896, 640)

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
    police.setGlyphOrder(ordre)

    for cmap in police["cmap"].tables:
        if not cmap.isUnicode():
            continue
        for c, nom in codes.items():
            if 0xE900 <= c <= 0xEA52:
                cmap.cmap[c] = nom if nom in DESSINS else "espace_reserve"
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


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--sortie", type=pathlib.Path, default=SORTIE)
    args.add_argument("--source", type=pathlib.Path, default=SOURCE)
    a = args.parse_args()
    construire(a.source, a.sortie)


if __name__ == "__main__":
    main()
