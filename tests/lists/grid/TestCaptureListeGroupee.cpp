// A grouped list in a shown window, light and dark: three grouping levels with their totals,
// a bottom row of grand totals, check boxes, a glyph, an HTML cell and a column whose
// painting raises on one line in four. The window's pixels against a reference image
// (offscreen, with a tolerance), probes of the band, selection, title, level and total
// colours, and the same cells painted on a recording canvas for the exact calls.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/ComparaisonImages.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using essais::TGenreColonneGroupee;

// Where a recorded primitive draws: a text's starting point, a smooth fill's first point (its
// path in hundredths after the brush), else its first two numbers (a rectangle's or a
// polygon's first corner).
TPoint PointPrimitive(const essais::TPrimitive& P) {
    const std::vector<int64_t>& a = P.Arguments;
    if (P.Nom == "TextRect" && a.size() >= 6) return TPoint(int32_t(a[4]), int32_t(a[5]));
    if (P.Nom == "RemplirCheminLisse" && a.size() >= 8)
        return TPoint(int32_t(a[6] / 100), int32_t(a[7] / 100));
    if (a.size() >= 2) return TPoint(int32_t(a[0]), int32_t(a[1]));
    return TPoint(-1, -1);
}

constexpr int32_t kLargeur = 960;
constexpr int32_t kHauteur = 400;

class CaptureListeGroupee : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Ressources = std::make_unique<essais::TRessourcesAffichageEssai>();
        // Two regions of two departments of two agencies of three lines; the second
        // agency of the first department and the second department of each region are
        // collapsed, so that both arrows show.
        Table.reset(essais::CreerTableGroupee({2, 2, 2, 3}, [](int32_t ANiveau, int32_t AIndice) {
            return (ANiveau == 3 && AIndice % 2 == 1) || (ANiveau == 2 && AIndice % 2 == 1);
        }));
    }
    void TearDown() override {
        Fermer();
        Table.reset();
        Ressources.reset();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FAncien;
        TOptionsXiEssai::TearDown();
    }

    void Montrer(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(20, 20, kLargeur, kHauteur);
        Grille = ::Creer<essais::TGrilleGroupee>();
        Grille->SetParent(Fiche);
        Grille->SetBounds(0, 0, kLargeur, kHauteur);
        essais::PreparerGrilleGroupee(*Grille, *Table);
        Fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Fiche->Widget()));
    }
    void Fermer() {
        if (!Fiche) return;
        Grille->SetParent(nullptr);
        Fiche->Free();
        Grille->Free();
        Fiche = nullptr;
        Grille = nullptr;
    }
    void Selectionner(std::initializer_list<Cardinal> ALignes) {
        TypeEnsemble<Cardinal> lignes;
        for (Cardinal l : ALignes)
            lignes.Ajouter(l);
        Grille->AjouterLignesSelection(lignes);
    }
    // What the window shows, as its paint event draws it.
    void Lire() {
        Fenetre = Grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(kLargeur, Fenetre.width());
        ASSERT_EQ(kHauteur, Fenetre.height());
    }
    TColor Pixel(int32_t X, int32_t Y) const {
        const QRgb p = Fenetre.pixel(X, Y);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    }

    // The meta cell of a structure line (0 the title) at a column position.
    TMetaInfosCell& Cellule(int32_t ALigne, int32_t APosition) {
        return Grille->StructPaint().FMatricesInfosCells[size_t(ALigne)][size_t(APosition)];
    }
    int32_t Position(TGenreColonneGroupee AGenre) {
        for (int32_t j = 0; j < Grille->ColonnesVisibles().Count(); ++j)
            if (Grille->ColonnesVisibles()[j] == essais::ColonneGroupee(*Grille, AGenre)) return j;
        return -1;
    }
    // A point inside a cell, near its right end and away from its text.
    TColor FondCellule(int32_t ALigne, TGenreColonneGroupee AGenre) {
        const TRect& r = Cellule(ALigne, Position(AGenre)).FCellRect;
        return Pixel(r.Right - 3, r.Top + 2);
    }

    // Each used cell's content painted again on ACanevas, as the paint pass hands it over
    // (after the cell's lines and background).
    void Enregistrer(essais::TCanevasEnregistreur& ACanevas) {
        Grille->ConstruireStructPaint();
        TypeStructPaint& s = Grille->StructPaint();
        Grille->SetCanvasSubstitut(&ACanevas);
        for (int32_t l = 0; l < s.FNbRowsVisible; ++l)
            for (int32_t j = 0; j < s.FNBColsVisible; ++j) {
                TMetaInfosCell& m = Cellule(l, j);
                if (m.FInitialized && m.FPositionCell.X >= 0)
                    Grille->DessinerMetaCellule(s.FDrawInfo, m);
            }
        Grille->SetCanvasSubstitut(nullptr);
    }

    struct TLiberer {
        void operator()(essais::TTableGroupee* T) const { T->Free(); }
    };
    std::unique_ptr<essais::TRessourcesAffichageEssai> Ressources;
    std::unique_ptr<essais::TTableGroupee, TLiberer> Table;
    TForm* Fiche = nullptr;
    essais::TGrilleGroupee* Grille = nullptr; // the form's
    QImage Fenetre;
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

TEST_F(CaptureListeGroupee, ImageDeReferenceDansLesDeuxThemes) {
    for (const bool sombre : {false, true}) {
        const std::string theme = sombre ? "sombre" : "clair";
        Montrer(sombre);
        Grille->Focus = true;
        // A data line and a grouping line selected.
        Selectionner({4, 9});
        Lire();
        EXPECT_TRUE(essais::ImageCommeReference(
            Fenetre, "lists/grid/references/liste-groupee-" + theme + ".png", {24, 600}));
        essais::CapturerEcran(theme);
        Fermer();
    }
}

// The lines of the window, from the top: 0 the titles; 1 a region, 2 a department, 3 an
// agency (all expanded), 4 to 6 its data lines (5 raises in the check column); 7 an agency
// and 8 a department, collapsed; 9 a region, 10 a department, 11 an agency, 12 to 14 data
// lines (13 raises); 15 an agency and 16 a department, collapsed; then the grand totals at
// the bottom.
constexpr int32_t kRegion = 1, kDepartement = 2, kAgence = 3, kDonnee = 4, kErreur = 5;
constexpr int32_t kRegionSelectionnee = 9;

TEST_F(CaptureListeGroupee, SondesDesCouleursDansLesDeuxThemes) {
    const TJeuxCouleurs& jeu = KtJeuxCouleurs::JeuCouleursNeutre();
    for (const bool sombre : {false, true})
        for (const bool focus : {true, false}) {
            const std::string quoi =
                std::string(sombre ? "dark" : "light") + (focus ? " focused" : "");
            Montrer(sombre);
            Grille->Focus = focus;
            Selectionner({kDonnee, kRegionSelectionnee});
            Lire();
            ASSERT_EQ(18, Grille->StructPaint().FNbRowsVisible) << quoi;
            const TPeintresCellules& p = Grille->Peintres();
            const TColor selection = focus ? 0xE47501 : 0x776E6B;
            const auto Ville = TGenreColonneGroupee::Ville;
            EXPECT_EQ(ColorToRGB(p.Couleur(TPeintresCellules::ccFondTitre)), FondCellule(0, Ville))
                << quoi;
            // Data lines on their bands, the first data line of the window on the first band
            // whatever the grouping lines above it.
            for (const int32_t l : {kErreur, 6, 12, 13, 14})
                EXPECT_EQ(l % 2 == 1 ? (sombre ? 0x9C9C9C : 0xF8F8F8) : (sombre ? 0 : 0xFFFFFF),
                          FondCellule(l, Ville))
                    << quoi << " line " << l;
            EXPECT_EQ(selection, FondCellule(kDonnee, Ville)) << quoi;
            // The three levels of four, the same in both themes; a selected grouping line
            // takes the selection colour.
            EXPECT_EQ(jeu.CouleurMoyen, FondCellule(kRegion, Ville)) << quoi;
            EXPECT_EQ(jeu.CouleurClaire, FondCellule(kDepartement, Ville)) << quoi;
            EXPECT_EQ(0xDCDBD9, FondCellule(kAgence, Ville)) << quoi;
            EXPECT_EQ(0xDCDBD9, FondCellule(7, Ville)) << quoi;
            EXPECT_EQ(selection, FondCellule(kRegionSelectionnee, Ville)) << quoi;
            // Totals: dark on the regions, light below, the means light; fixed greys in both
            // themes.
            const auto Montant = TGenreColonneGroupee::Montant;
            EXPECT_EQ(0x776E6B, FondCellule(kRegion, Montant)) << quoi;
            EXPECT_EQ(0xE2E2E2, FondCellule(kDepartement, Montant)) << quoi;
            EXPECT_EQ(0xE2E2E2, FondCellule(kAgence, TGenreColonneGroupee::Quantite)) << quoi;
            EXPECT_EQ(selection, FondCellule(kRegionSelectionnee, Montant)) << quoi;
            Fermer();
        }
}

// The error cell: its inside hatched through the smooth fill with alpha 150, " Erreur " in
// red, or " X " when the word does not fit; the column's painting raised on exactly the lines
// it should, and nothing else of the line or of the list was lost.
TEST_F(CaptureListeGroupee, CelluleEnErreur) {
    for (const int32_t largeur : {90, 24}) {
        Montrer(false);
        essais::TColonneGroupee* controle =
            essais::ColonneGroupee(*Grille, TGenreColonneGroupee::Controle);
        const int32_t position = Position(TGenreColonneGroupee::Controle);
        Grille->SetColWidth(position, largeur);
        essais::TCanevasEnregistreur canevas(Grille->Bitmap()->Canvas());
        controle->Peintes = controle->Levees = 0;
        Enregistrer(canevas);
        // Six data lines show, two of them raise.
        EXPECT_EQ(6, controle->Peintes) << largeur;
        EXPECT_EQ(2, controle->Levees) << largeur;
        const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
        const String attendu = largeur > 60 ? u" Erreur " : u" X ";
        const String autre = largeur > 60 ? u" X " : u" Erreur ";
        for (int32_t l = 1; l < Grille->StructPaint().FNbRowsVisible; ++l) {
            const TRect r = Cellule(l, position).FCellRect;
            const auto dans = [&](const essais::TPrimitive& P) {
                return r.Contains(PointPrimitive(P));
            };
            int32_t textes = 0, hachures = 0, verdicts = 0;
            for (const essais::TPrimitive& pr : canevas.Primitives()) {
                const bool texte = pr.Nom == "TextOut" || pr.Nom == "TextRect";
                if (texte && pr.Texte == attendu && dans(pr)) {
                    ++textes;
                    EXPECT_EQ(rouge, pr.Etat.CouleurPolice) << largeur << " line " << l;
                }
                EXPECT_FALSE(texte && pr.Texte == autre) << largeur;
                if (texte && pr.Texte == u"Conforme" && dans(pr)) ++verdicts;
                if (pr.Nom == "RemplirCheminLisse" && pr.Arguments[2] != 0 && dans(pr)) {
                    ++hachures;
                    EXPECT_EQ(150, pr.Arguments[1]) << largeur << " line " << l;
                    EXPECT_EQ(rouge, TColor(pr.Arguments[0])) << largeur << " line " << l;
                }
            }
            const bool erreur = l == kErreur || l == 13;
            EXPECT_EQ(erreur ? 1 : 0, textes) << largeur << " line " << l;
            EXPECT_EQ(erreur ? 1 : 0, hachures) << largeur << " line " << l;
            const bool donnee = (l >= kDonnee && l <= 6) || (l >= 12 && l <= 14);
            EXPECT_EQ(donnee && !erreur && largeur > 60 ? 1 : 0, verdicts)
                << largeur << " line " << l;
        }
        Fermer();
    }
}

// The same cells on a recording canvas: which call draws each kind, with its arguments and the
// tools in force.
TEST_F(CaptureListeGroupee, AppelsExactsSurUnCanevasEnregistreur) {
    Montrer(false);
    Grille->Focus = true;
    Selectionner({kDonnee});
    essais::TCanevasEnregistreur canevas(Grille->Bitmap()->Canvas());
    Enregistrer(canevas);
    const auto rect = [&](int32_t ALigne, TGenreColonneGroupee AGenre) {
        return Cellule(ALigne, Position(AGenre)).FCellRect;
    };
    // The primitives whose first point (or whose rectangle's top left) lies in R.
    const auto dans = [&](const TRect& R, std::initializer_list<const char*> ANoms) {
        std::vector<const essais::TPrimitive*> trouvees;
        for (const essais::TPrimitive& p : canevas.Primitives()) {
            bool nomme = false;
            for (const char* n : ANoms)
                nomme = nomme || p.Nom == n;
            if (nomme && R.Contains(PointPrimitive(p))) trouvees.push_back(&p);
        }
        return trouvees;
    };
    const auto texte = [&](const TRect& R, const String& ATexte) -> const essais::TPrimitive* {
        for (const essais::TPrimitive* p : dans(R, {"TextOut", "TextRect"}))
            if (p->Texte == ATexte) return p;
        return nullptr;
    };

    // The glyph of a waiting line, in its colour, in the icon font.
    const essais::TPrimitive* glyphe = texte(rect(6, TGenreColonneGroupee::Etat), u"\uF071");
    ASSERT_NE(nullptr, glyphe);
    EXPECT_EQ(u"Tess-Font", glyphe->Etat.Police);
    EXPECT_EQ(TColor(0x008CFF), glyphe->Etat.CouleurPolice);

    // A check box per data line, a square picture of at most 13 px in the top part of its
    // cell; the grey one of the agency through its grouping line.
    for (const int32_t l : {kAgence, kDonnee, kErreur, 6}) {
        const TRect r = rect(l, TGenreColonneGroupee::Coche);
        const auto images = dans(r, {"DessinerImage"});
        ASSERT_EQ(1u, images.size()) << "line " << l;
        const std::vector<int64_t>& a = images[0]->Arguments;
        EXPECT_EQ(a[2] - a[0], a[3] - a[1]) << "line " << l;
        EXPECT_LE(a[2] - a[0], 13) << "line " << l;
        EXPECT_GE(a[2] - a[0], 9) << "line " << l;
        EXPECT_LE(a[3], r.Bottom) << "line " << l;
        EXPECT_LE(a[1] - r.Top, r.Bottom - a[3]) << "line " << l;
    }

    // The HTML comment: its bold and its italic runs.
    const TRect commentaire = rect(6, TGenreColonneGroupee::Commentaire);
    bool gras = false, italique = false;
    for (const essais::TPrimitive* p : dans(commentaire, {"TextOut", "TextRect"})) {
        gras =
            gras || (p->Texte.find(u"Lot") != String::npos && p->Etat.StylePolice.Contient(fsBold));
        italique = italique || (p->Texte.find(u"relanc") != String::npos &&
                                p->Etat.StylePolice.Contient(fsItalic));
    }
    EXPECT_TRUE(gras);
    EXPECT_TRUE(italique);

    // The region's line: filled in its level's colour, its button glyph before its caption,
    // its caption bold, its amount total in white on the dark total grey.
    const TJeuxCouleurs& jeu = KtJeuxCouleurs::JeuCouleursNeutre();
    bool rempli = false;
    for (const essais::TPrimitive* p :
         dans(rect(kRegion, TGenreColonneGroupee::Ville), {"FillRect"}))
        rempli = rempli || p->Etat.CouleurPinceau == jeu.CouleurMoyen;
    EXPECT_TRUE(rempli);
    const TRect libelle = rect(kRegion, TGenreColonneGroupee::Libelle);
    const essais::TPrimitive* bouton = texte(libelle, u"\uF067");
    ASSERT_NE(nullptr, bouton);
    EXPECT_EQ(u"Tess-Font", bouton->Etat.Police);
    const essais::TPrimitive* legende = texte(libelle, essais::LibelleGroupe(1, 0));
    ASSERT_NE(nullptr, legende);
    EXPECT_GT(legende->Arguments[0], bouton->Arguments[0]);
    TypeInfosCell somme;
    somme.CreateNombre(Table->Contenu(Table->GetNumeroALaLigne(kRegion))->Montant, 2, azDefaut,
                       true);
    const essais::TPrimitive* total =
        texte(rect(kRegion, TGenreColonneGroupee::Montant), somme.ToString(iceDefault));
    ASSERT_NE(nullptr, total);
    EXPECT_EQ(TColor(0xFFFFFF), total->Etat.CouleurPolice);

    // The arrows: expanded, a right-angled triangle in the bottom right half of its square;
    // collapsed, pointing right.
    for (const int32_t l : {kRegion, 7}) {
        const auto triangles = dans(rect(l, TGenreColonneGroupee::Libelle), {"Polygon"});
        ASSERT_EQ(1u, triangles.size()) << "line " << l;
        const std::vector<int64_t>& a = triangles[0]->Arguments;
        ASSERT_EQ(6u, a.size());
        const int64_t droite = std::max({a[0], a[2], a[4]}), gauche = std::min({a[0], a[2], a[4]});
        int32_t aDroite = 0;
        for (size_t i = 0; i < 6; i += 2)
            aDroite += a[i] == droite;
        EXPECT_EQ(l == kRegion ? 2 : 1, aDroite) << "line " << l;
        EXPECT_LT(gauche, droite);
    }

    // The titles: bold, in the title colour.
    const essais::TPrimitive* titre = texte(rect(0, TGenreColonneGroupee::Libelle), u"Libellé");
    ASSERT_NE(nullptr, titre);
    EXPECT_TRUE(titre->Etat.StylePolice.Contient(fsBold));
    EXPECT_EQ(Grille->CouleurPoliceTitre(), titre->Etat.CouleurPolice);
}

// Collapsing the first region and expanding it again keeps a selected data line of the
// second one, which the window shows on the selection colour at its new place.
TEST_F(CaptureListeGroupee, DeploiementGardeLaSelectionALEcran) {
    Montrer(false);
    Grille->Focus = true;
    Selectionner({12});
    const Cardinal article = Table->GetNumeroALaLigne(12);
    const auto selection = [&] {
        std::vector<Cardinal> s;
        for (int32_t i = 0; i < Grille->Selection().Nombre(); ++i)
            s.push_back(Grille->Selection().GetElement(i));
        return s;
    };
    // The lines of the window on the selection colour.
    const auto selectionnees = [&] {
        Lire();
        std::vector<int32_t> l;
        for (int32_t i = 1; i < Grille->StructPaint().FNbRowsVisible - 1; ++i)
            if (FondCellule(i, TGenreColonneGroupee::Ville) == TColor(0xE47501)) l.push_back(i);
        return l;
    };
    TypeInfoCumul region;
    ASSERT_TRUE(Grille->InfosCumulLigne(kRegion, region));
    // The region, then the second one, its department, its agency, then the line.
    ASSERT_TRUE(Grille->DeployerLigne(region, false));
    EXPECT_EQ((std::vector<Cardinal>{5}), selection());
    EXPECT_EQ(article, Table->GetNumeroALaLigne(5));
    EXPECT_EQ((std::vector<int32_t>{5}), selectionnees());

    ASSERT_TRUE(Grille->InfosCumulLigne(kRegion, region));
    ASSERT_TRUE(Grille->DeployerLigne(region, true));
    EXPECT_EQ((std::vector<Cardinal>{12}), selection());
    EXPECT_EQ((std::vector<int32_t>{12}), selectionnees());
}

} // namespace
