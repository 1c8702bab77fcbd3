// The icon font checked in under resources/: built from the glyph table, reproducible, and
// installed for the process only.

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string kPolice = std::string(KT_DOSSIER_RESSOURCES) + "/polices/TessFont.ttf";

// The codes of our own block that the console shows by name or by code, and the toolkit's
// check boxes and marks; the superposed signs are added from KtTessFontCombinaisons.
constexpr TypeCodeChar kCodesAffiches[] = {
    C_icon_coller_liste,
    C_icon_copier_liste,
    C_icon_editeur,
    C_icon_punition,
    C_icon_diffuser_information,
    C_icon_diffuser_info,
    C_icon_tel_fax,
    C_icon_tres_satisfait,
    C_icon_fleche_num,
    C_icon_cumul_liste,
    C_icon_papillon_notif,
    C_icon_appreciation_manquante,
    C_icon_cent_pourcent,
    C_icon_fleche_suivant,
    C_icon_fleche_precedent,
    C_icon_photo,
    C_icon_fleche_droite,
    C_icon_balance,
    C_icon_rond,
    C_icon_carre,
    C_icon_radio_on,
    C_icon_case_inactive,
    C_icon_case_indetermine,
    C_icon_case_on,
    C_icon_check_fin,
    C_icon_plus_fin,
    C_icon_egal,
};

bool DuBlocPropre(TypeCodeChar ACode) {
    return ACode >= 0xE900 && ACode <= 0xEA52;
}

} // namespace

TEST(PoliceIcones, ChaqueCodeDeLaTableEstDansLaPolice) {
    const std::unique_ptr<TStringList> table(KtTessFontCodes::CreerTableGlyphes());
    std::string codes;
    for (int i = 0; i < table->Count(); ++i)
        codes += std::to_string(ObjetVersEntier(table->Objects(i))) + "\n";
    const std::string dossier = essais::SousDossierEssai("police");
    essais::EcrireFichier(dossier + "/codes.txt", codes);
    // Every code maps to a glyph with an outline; the family is ours.
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
from fontTools.ttLib import TTFont
police = TTFont(")" + kPolice + R"(")
cmap = police.getBestCmap()
glyf = police["glyf"]
codes = [int(l) for l in open("codes.txt")]
absents = [hex(c) for c in codes if c not in cmap]
vides = [hex(c) for c in codes if c in cmap and glyf[cmap[c]].numberOfContours == 0]
assert not absents, "absents : " + " ".join(absents)
assert not vides, "sans contour : " + " ".join(vides)
assert police["name"].getDebugName(1) == "Tess-Font", police["name"].getDebugName(1)
)"));
}

TEST(PoliceIcones, ChaqueCodeAfficheDuBlocPropreASonDessin) {
    std::string codes;
    for (const TypeCodeChar code : kCodesAffiches)
        codes += std::to_string(code) + "\n";
    for (int signe = fsNone; signe <= fsFood; ++signe) {
        const TypeCodeChar code = KtTessFontCombinaisons::CodeSuperposition(
            static_cast<TypeTessFontSuperposition>(signe));
        if (DuBlocPropre(code)) codes += std::to_string(code) + "\n";
    }
    std::string bloc;
    const std::unique_ptr<TStringList> table(KtTessFontCodes::CreerTableGlyphes());
    for (int i = 0; i < table->Count(); ++i) {
        const auto code = static_cast<TypeCodeChar>(ObjetVersEntier(table->Objects(i)));
        if (DuBlocPropre(code)) bloc += std::to_string(code) + "\n";
    }
    const std::string dossier = essais::SousDossierEssai("dessins");
    essais::EcrireFichier(dossier + "/affiches.txt", codes);
    essais::EcrireFichier(dossier + "/bloc.txt", bloc);
    // The placeholder is the outline most codes of the block share; every shown code has an
    // outline of its own, none the same as another's, polygons inside the em whose holes sit in
    // a clockwise outer contour (a reversed outer one would leave a hole unfilled).
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
import collections
from fontTools.ttLib import TTFont
police = TTFont(")" + kPolice + R"(")
cmap = police.getBestCmap()
glyf = police["glyf"]

def trace(code):
    coords, fins, drapeaux = glyf[cmap[code]].getCoordinates(glyf)
    return tuple(coords), tuple(fins), tuple(drapeaux)

bloc = [int(l) for l in open("bloc.txt")]
affiches = sorted(set(int(l) for l in open("affiches.txt")))
reserve, nombre = collections.Counter(trace(c) for c in bloc).most_common(1)[0]
assert nombre > len(bloc) // 2, nombre
erreurs = []
vus = {}
for code in affiches:
    coords, fins, drapeaux = trace(code)
    if (coords, fins, drapeaux) == reserve:
        erreurs.append(f"{code:X} : espace reserve")
        continue
    if (coords, fins) in vus:
        erreurs.append(f"{code:X} : meme dessin que {vus[(coords, fins)]:X}")
    vus[(coords, fins)] = code
    if not all(d & 1 for d in drapeaux):
        erreurs.append(f"{code:X} : point hors contour")
    if not all(0 <= x <= 1792 and -256 <= y <= 1536 for x, y in coords):
        erreurs.append(f"{code:X} : hors du carre")
    contours, debut = [], 0
    for fin in fins:
        contours.append(coords[debut:fin + 1])
        debut = fin + 1
    def aire(c):
        return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(c, c[1:] + c[:1]))
    def boite(c):
        xs, ys = [x for x, _ in c], [y for _, y in c]
        return min(xs), min(ys), max(xs), max(ys)
    pleins = [boite(c) for c in contours if aire(c) < 0]
    if not pleins:
        erreurs.append(f"{code:X} : aucun contour horaire")
    for c in contours:
        if aire(c) == 0:
            erreurs.append(f"{code:X} : contour plat")
        elif aire(c) > 0:
            x0, y0, x1, y1 = boite(c)
            if not any(a <= x0 and b <= y0 and x1 <= p and y1 <= q for a, b, p, q in pleins):
                erreurs.append(f"{code:X} : trou hors de tout contour horaire")
assert not erreurs, "\n".join(erreurs)
)"));
}

TEST(PoliceIcones, LaRegenererDonneLeMemeFichier) {
    const std::string dossier = essais::SousDossierEssai("regeneree");
    ASSERT_TRUE(essais::ExecuterDans(dossier,
                                     "/usr/bin/python3 '" KT_DOSSIER_SCRIPTS
                                     "/construire-police-icones.py' --sortie TessFont.ttf"));
    const std::string refaite = essais::LireFichier(dossier + "/TessFont.ttf");
    ASSERT_FALSE(refaite.empty());
    EXPECT_TRUE(refaite == essais::LireFichier(kPolice));
}

TEST(PoliceIcones, InstalleePourLeProcessusSeulement) {
    plateforme::CreerApplicationQt();
    const String fichier = plateforme::DeUtf8(kPolice);
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Tess-Font"), u"DejaVu Sans");
    EXPECT_EQ(AddFontResourceEx(fichier, FR_PRIVATE, nullptr), 1);
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Tess-Font"), u"Tess-Font");
    EXPECT_TRUE(RemoveFontResourceEx(fichier, FR_PRIVATE, nullptr));
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Tess-Font"), u"DejaVu Sans");
}
