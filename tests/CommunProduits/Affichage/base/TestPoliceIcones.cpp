// The icon font checked in under resources/: built from the glyph table, reproducible, every
// code of our own block that the product uses drawn (not the placeholder), the drawings on
// boards to look at, and installed for the process only.

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/base/KtTessFontImage.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Outils.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kPolice = std::string(KT_DOSSIER_RESSOURCES) + "/polices/TessFont.ttf";

const std::string kScript = std::string(KT_DOSSIER_SCRIPTS) + "/construire-police-icones.py";

bool DuBlocPropre(TypeCodeChar ACode) {
    return ACode >= 0xE900 && ACode <= 0xEA52;
}

struct TGlypheNomme {
    TypeCodeChar Code;
    std::string Nom;
};

// The build script's list (--utilises or --dessins): a code in hexadecimal, then its name.
std::vector<TGlypheNomme> ListeDuScript(const std::string& AOption) {
    const std::string dossier = essais::SousDossierEssai("liste" + AOption);
    EXPECT_TRUE(essais::ExecuterDans(dossier, "/usr/bin/python3 '" + kScript + "' " + AOption +
                                                  " > liste.txt"));
    std::vector<TGlypheNomme> glyphes;
    std::istringstream lignes(essais::LireFichier(dossier + "/liste.txt"));
    for (std::string ligne; std::getline(lignes, ligne);) {
        std::istringstream mots(ligne);
        std::string code, nom;
        if (mots >> code >> nom)
            glyphes.push_back({static_cast<TypeCodeChar>(std::stoi(code, nullptr, 16)), nom});
    }
    return glyphes;
}

// A board of glyphs for a person to look at: each at 48 and at 16 pixels, black on white,
// with its code and its name; gives the 48-pixel picture of each, from the shown window.
std::vector<QImage> Planche(const std::vector<TGlypheNomme>& AGlyphes, const std::string& ANom) {
    constexpr int32_t colonnes = 5, largeur = 376, hauteur = 60;
    const int32_t lignes = (static_cast<int32_t>(AGlyphes.size()) + colonnes - 1) / colonnes;
    TForm* fiche = Creer<TForm>(nullptr, CreateNew);
    fiche->SetBounds(10, 10, colonnes * largeur + 16, lignes * hauteur + 16);
    fiche->SetColor(clWhite);
    std::vector<TKtTessFontImage*> grandes;
    for (size_t i = 0; i < AGlyphes.size(); ++i) {
        const int32_t x = 8 + static_cast<int32_t>(i) % colonnes * largeur;
        const int32_t y = 8 + static_cast<int32_t>(i) / colonnes * hauteur;
        auto* grande = new TKtTessFontImage(fiche);
        grande->SetParent(fiche);
        grande->SetBounds(x, y, 48, 48);
        grande->SetGlyphe(AGlyphes[i].Code, clBlack);
        grandes.push_back(grande);
        auto* petite = new TKtTessFontImage(fiche);
        petite->SetParent(fiche);
        petite->SetBounds(x + 54, y + 16, 16, 16);
        petite->SetGlyphe(AGlyphes[i].Code, clBlack);
        auto* libelle = Creer<TLabel>(fiche);
        libelle->SetParent(fiche);
        libelle->SetBounds(x + 78, y + 16, largeur - 82, 16);
        char code[8];
        std::snprintf(code, sizeof code, "%04X ", static_cast<unsigned>(AGlyphes[i].Code));
        libelle->SetCaption(plateforme::DeUtf8(code + AGlyphes[i].Nom));
    }
    fiche->Show();
    essais::CapturerEcran(ANom);
    const QImage image = fiche->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QImage> images;
    for (TKtTessFontImage* g : grandes)
        images.push_back(image.copy(g->Left(), g->Top(), g->Width(), g->Height()));
    fiche->Free();
    return images;
}

bool AUneEncre(const QImage& AImage) {
    for (int32_t y = 0; y < AImage.height(); ++y)
        for (int32_t x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != qRgb(0xFF, 0xFF, 0xFF)) return true;
    return false;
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

// The codes of our own block that the product uses are those the build script finds in its
// sources (the one list of them); the superposed signs come from KtTessFontCombinaisons as the
// program runs. Each has a drawing of its own, and every drawing of the block is sound.
TEST(PoliceIcones, ChaqueCodeUtiliseDuBlocPropreASonDessin) {
    std::string signes;
    for (int signe = fsNone; signe <= fsFood; ++signe) {
        const TypeCodeChar code = KtTessFontCombinaisons::CodeSuperposition(
            static_cast<TypeTessFontSuperposition>(signe));
        if (DuBlocPropre(code)) signes += std::to_string(code) + "\n";
    }
    std::string bloc;
    const std::unique_ptr<TStringList> table(KtTessFontCodes::CreerTableGlyphes());
    for (int i = 0; i < table->Count(); ++i) {
        const auto code = static_cast<TypeCodeChar>(ObjetVersEntier(table->Objects(i)));
        if (DuBlocPropre(code)) bloc += std::to_string(code) + "\n";
    }
    const std::string dossier = essais::SousDossierEssai("dessins");
    essais::EcrireFichier(dossier + "/signes.txt", signes);
    essais::EcrireFichier(dossier + "/bloc.txt", bloc);
    // The placeholder is the outline most codes of the block share; every used code has an
    // outline of its own, none the same as another's, polygons inside the em whose holes sit in
    // a clockwise outer contour (a reversed outer one would leave a hole unfilled).
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
import collections
import importlib.util
from fontTools.ttLib import TTFont
spec = importlib.util.spec_from_file_location("construction", ")" +
                                                    kScript + R"(")
construction = importlib.util.module_from_spec(spec)
spec.loader.exec_module(construction)
police = TTFont(")" + kPolice + R"(")
cmap = police.getBestCmap()
glyf = police["glyf"]

def trace(code):
    coords, fins, drapeaux = glyf[cmap[code]].getCoordinates(glyf)
    return tuple(coords), tuple(fins), tuple(drapeaux)

bloc = [int(l) for l in open("bloc.txt")]
signes = set(int(l) for l in open("signes.txt"))
utilises = construction.codes_utilises()
noms = construction.codes_de_la_table()
reserve, nombre = collections.Counter(trace(c) for c in bloc).most_common(1)[0]
assert nombre > len(bloc) // 2, nombre
erreurs = [f"{c:X} {noms[c]} : signe absent des codes utilises" for c in sorted(signes - set(utilises))]
dessines = set(c for c in bloc if trace(c) != reserve)
vus = {}
for code in sorted(set(utilises) | signes | dessines):
    coords, fins, drapeaux = trace(code)
    if (coords, fins, drapeaux) == reserve:
        erreurs.append(f"{code:X} {noms[code]} : espace reserve, utilise par "
                       + " ".join(utilises.get(code, ["les signes superposes"])))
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

// The scan reads names, 0x numbers, u-escapes and the HTML tag's decimal codes, in the
// product's folders only.
TEST(PoliceIcones, LesCodesUtilisesSontLusDansLesSourcesDuProduit) {
    const std::string dossier = essais::SousDossierEssai("utilises");
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
import importlib.util
import pathlib
spec = importlib.util.spec_from_file_location("construction", ")" +
                                                    kScript + R"(")
construction = importlib.util.module_from_spec(spec)
spec.loader.exec_module(construction)
racine = pathlib.Path("racine")
(racine / "CommunProduits").mkdir(parents=True, exist_ok=True)
(racine / "tests").mkdir(exist_ok=True)
(racine / "couches.txt").write_text("# floors\nCommunProduits: platform/*\nqt-visible: x\n")
(racine / "CommunProduits/Nom.cpp").write_text(
    "const auto a = C_icon_fermeture_widget; // C_icon_bug is outside our block\n")
(racine / "CommunProduits/Nombres.h").write_text(
    "constexpr int b[] = {0xE908, 0xea0f, 0xEA53, 0xE9080};\nconst char16_t* c = u\"\\uE95D\";\n")
(racine / "CommunProduits/Html.cpp").write_text(
    "auto d = u\"<tessfont tesscode=59904 fftesscode=\\\"59873\\\">\";\n")
(racine / "CommunProduits/KtTessFontCodes.h").write_text("C_icon_rond\n")
(racine / "tests/Essai.cpp").write_text("C_icon_carre\n")
construction.RACINE = racine
construction.COUCHES = racine / "couches.txt"
utilises = construction.codes_utilises()
attendus = {0xE98A: ["CommunProduits/Nom.cpp"], 0xE908: ["CommunProduits/Nombres.h"],
            0xEA0F: ["CommunProduits/Nombres.h"], 0xE95D: ["CommunProduits/Nombres.h"],
            0xEA00: ["CommunProduits/Html.cpp"], 0xE9E1: ["CommunProduits/Html.cpp"]}
assert utilises == attendus, utilises
)"));
}

// A level button writes the level glyph then the level's number in this font alone: each
// digit has an outline of its own, stands within the triangle's height and advances less
// than a pictogram, so that the pair fits on one line.
TEST(PoliceIcones, LesChiffresSuiventLeGlypheDeNiveau) {
    const std::string dossier = essais::SousDossierEssai("chiffres");
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
from fontTools.ttLib import TTFont
police = TTFont(")" + kPolice + R"(")
cmap = police.getBestCmap()
glyf = police["glyf"]
hmtx = police["hmtx"]
niveau = glyf[cmap[0xE95D]]
avance_niveau = hmtx[cmap[0xE95D]][0]
erreurs, vus = [], {}
for code in range(0x30, 0x3A):
    if code not in cmap or glyf[cmap[code]].numberOfContours <= 0:
        erreurs.append(f"{chr(code)} : absent ou sans contour")
        continue
    g = glyf[cmap[code]]
    coords, fins, _ = g.getCoordinates(glyf)
    if (tuple(coords), tuple(fins)) in vus:
        erreurs.append(f"{chr(code)} : meme dessin que {vus[(tuple(coords), tuple(fins))]}")
    vus[(tuple(coords), tuple(fins))] = chr(code)
    avance = hmtx[cmap[code]][0]
    if not (g.xMin >= 0 and g.xMax <= avance and avance * 3 <= avance_niveau * 2):
        erreurs.append(f"{chr(code)} : avance {avance}, encre {g.xMin}..{g.xMax}")
    if not (niveau.yMin <= g.yMin and g.yMax <= niveau.yMax and
            g.yMax - g.yMin >= (niveau.yMax - niveau.yMin) * 9 // 10):
        erreurs.append(f"{chr(code)} : hauteur {g.yMin}..{g.yMax}")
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

// The glyphs the product uses, then the other drawings of our block, on boards to look at
// (scripts/capture-ecran.sh); each shows ink of its own, unlike the placeholder's.
TEST(PoliceIcones, PlanchesDesGlyphesDessines) {
    plateforme::CreerApplicationQt();
    std::unique_ptr<void, bool (*)(HANDLE)> police(InstallerPoliceTessFont(),
                                                   RemoveFontMemResourceEx);
    ASSERT_TRUE(police);
    const std::vector<TGlypheNomme> utilises = ListeDuScript("--utilises");
    const std::vector<TGlypheNomme> dessins = ListeDuScript("--dessins");
    ASSERT_FALSE(utilises.empty());
    std::vector<TGlypheNomme> autres;
    for (const TGlypheNomme& d : dessins) {
        bool utilise = false;
        for (const TGlypheNomme& u : utilises)
            utilise = utilise || u.Code == d.Code;
        if (!utilise) autres.push_back(d);
    }
    // The first code of the block without a drawing shows the placeholder.
    TGlypheNomme reserve{0, "espace_reserve"};
    for (TypeCodeChar code = 0xE900; code <= 0xEA52 && !reserve.Code; ++code) {
        bool dessine = false;
        for (const TGlypheNomme& d : dessins)
            dessine = dessine || d.Code == code;
        if (!dessine) reserve.Code = code;
    }
    ASSERT_NE(reserve.Code, 0);
    std::vector<TGlypheNomme> premiere = utilises;
    premiere.push_back(reserve);
    const std::vector<QImage> images = Planche(premiere, "glyphes-utilises");
    ASSERT_EQ(images.size(), premiere.size());
    const QImage& imageReserve = images.back();
    ASSERT_TRUE(AUneEncre(imageReserve));
    for (size_t i = 0; i + 1 < images.size(); ++i) {
        SCOPED_TRACE(premiere[i].Nom);
        EXPECT_TRUE(AUneEncre(images[i]));
        EXPECT_NE(images[i], imageReserve);
    }
    const std::vector<QImage> autresImages = Planche(autres, "autres-dessins");
    for (size_t i = 0; i < autresImages.size(); ++i) {
        SCOPED_TRACE(autres[i].Nom);
        EXPECT_TRUE(AUneEncre(autresImages[i]));
        EXPECT_NE(autresImages[i], imageReserve);
    }
}
