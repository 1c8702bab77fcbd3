// The icon font checked in under resources/: built from the glyph table, reproducible, and
// installed for the process only.

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"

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
