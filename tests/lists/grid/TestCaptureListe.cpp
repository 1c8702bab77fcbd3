// A plain grid of 10 000 lines in a shown window, light and dark: the window's own pixels
// (its paint event, not the bitmap) at the first page and at the last one, with the title
// colour, the bands of successive lines, the lines between cells and the background past the
// columns; under the capture script, the screen of each for a person to look at.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

namespace {

struct TypeLigneCapture {
    Integer Code;
    String Nom;
    String Ville;
    Double Montant;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneCapture, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Ville),
                KT_CHAMP(Montant), KT_CHAMP(ChampTri))

namespace {

using TTableCapture = TXiTableAffListe<TypeLigneCapture>;

// One field of the line, with the band look; numbers on the right.
class TColonneCapture : public TInfoColonne {
    KT_CLASSE(TColonneCapture, TInfoColonne)
public:
    TColonneCapture(const String& ANom, int32_t ALargeur, TTableCapture* ATable, int32_t AChamp)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
        SetEditable(true);
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneCapture* l = FTable->Contenu(ANumero);
        if (!l) return false;
        switch (FChamp) {
        case 0:
            AInfosCell.CreateNombre(l->Code, 0, azDefaut, false);
            break;
        case 1:
            AInfosCell.CreateStd(l->Nom, taLeftJustify, {});
            break;
        case 2:
            AInfosCell.CreateStd(l->Ville, taLeftJustify, {});
            break;
        default:
            AInfosCell.CreateNombre(l->Montant, 2, azDefaut, false);
            break;
        }
        AInfosCell.Alterne = true;
        return true;
    }

private:
    TTableCapture* FTable;
    int32_t FChamp;
};

class TGrilleCapture : public TKorvaListe {
    KT_CLASSE(TGrilleCapture, TKorvaListe)
public:
    TGrilleCapture() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int32_t DerniereHaute() { return TopRowMax(); }
};

constexpr int32_t kLignes = 10000;

class CaptureListe : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        // Checking the indexes after each addition would make the table quadratic to fill.
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableCapture>());
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        static const char16_t* villes[] = {u"Besançon", u"Nîmes", u"Saint-Étienne", u"Orléans"};
        for (int32_t i = 1; i <= kLignes; ++i)
            Table->AjouterLigne(TypeLigneCapture{i, u"Élément " + IntToStr(i),
                                                 villes[i % std::size(villes)], i * 1.25, i});
    }
    void TearDown() override {
        Fermer();
        Table.reset();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FAncien;
        TOptionsXiEssai::TearDown();
    }

    // The grid over the table in a shown form, wider than its columns so that the area past
    // them shows.
    void Montrer(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(30, 30, 640, 420);
        Grille = ::Creer<TGrilleCapture>();
        Grille->SetParent(Fiche);
        Grille->SetBounds(0, 0, 640, 420);
        Grille->SetFixedCols(0);
        Grille->SetDefaultRowHeight(
            TKorvaListe::HauteurLigneNiveau(Grille->NiveauHauteurLignes(), Grille->CurrentPPI()));
        Grille->AjouterColonne(new TColonneCapture(u"Code", 70, Table.get(), 0));
        Grille->AjouterColonne(new TColonneCapture(u"Nom", 160, Table.get(), 1));
        Grille->AjouterColonne(new TColonneCapture(u"Ville", 140, Table.get(), 2));
        Grille->AjouterColonne(new TColonneCapture(u"Montant", 100, Table.get(), 3));
        Grille->SetInterfaceur(Table->Interfaceur());
        Grille->SetRowCount(Grille->FixedRows() + kLignes);
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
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

    // What the grid's window shows, as a paint event draws it; the paint structure then holds
    // the cells of that paint.
    void Lire() {
        Fenetre = Grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(640, Fenetre.width());
        ASSERT_EQ(420, Fenetre.height());
    }
    TColor Pixel(int32_t X, int32_t Y) const {
        const QRgb p = Fenetre.pixel(X, Y);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    }
    const TRect& Cellule(int32_t ALigne, int32_t APosition) {
        return Grille->StructPaint()
            .FMatricesInfosCells[size_t(ALigne)][size_t(APosition)]
            .FCellRect;
    }
    // Whether some pixel of the cell differs from its background, read at its right end.
    bool TexteDans(const TRect& R) const {
        const TColor fond = Pixel(R.Right - 2, (R.Top + R.Bottom) / 2);
        for (int32_t y = R.Top; y < R.Bottom; ++y)
            for (int32_t x = R.Left; x < R.Right; ++x)
                if (Pixel(x, y) != fond) return true;
        return false;
    }

    // Each line's band, its lines and the title, from the window's pixels.
    void VerifierPage(const std::string& AQuoi, bool ASombre) {
        TypeStructPaint& s = Grille->StructPaint();
        const TPeintresCellules& p = Grille->Peintres();
        const TColor titre = ColorToRGB(p.Couleur(TPeintresCellules::ccFondTitre));
        const TColor bande1 = ASombre ? 0x9C9C9C : 0xF8F8F8;
        const TColor bande2 = ASombre ? 0x000000 : 0xFFFFFF;
        const TColor trait = ColorToRGB(Grille->CouleurTrait());
        ASSERT_EQ(4, s.FNBColsVisible) << AQuoi;
        ASSERT_GT(s.FNbRowsVisible, 15) << AQuoi;
        for (int32_t j = 0; j < 4; ++j) {
            const TRect& t = Cellule(0, j);
            EXPECT_EQ(titre, Pixel(t.Right - 2, t.Top + 2)) << AQuoi << " title " << j;
        }
        EXPECT_TRUE(TexteDans(Cellule(0, 1))) << AQuoi;
        for (int32_t l = 1; l < s.FNbRowsVisible; ++l) {
            const TRect& r = Cellule(l, 3);
            if (r.Bottom > Fenetre.height()) break;
            const std::string quoi = AQuoi + " line " + std::to_string(l);
            // The first data line takes the first band, whatever the page.
            EXPECT_EQ(l % 2 == 1 ? bande1 : bande2, Pixel(r.Right - 2, r.Top + 2)) << quoi;
            EXPECT_EQ(l % 2 == 1 ? bande1 : bande2, Pixel(Cellule(l, 0).Left + 1, r.Bottom - 2))
                << quoi;
            // The line under the cell and the line at its right.
            EXPECT_EQ(trait, Pixel((r.Left + r.Right) / 2, r.Bottom)) << quoi;
            EXPECT_EQ(trait, Pixel(Cellule(l, 1).Right, (r.Top + r.Bottom) / 2)) << quoi;
            EXPECT_TRUE(TexteDans(Cellule(l, 1))) << quoi;
        }
        // Past the last column, the background down the whole height.
        const int32_t droite = Cellule(0, 3).Right + Grille->ListLineWidth();
        ASSERT_LT(droite + 10, Fenetre.width());
        for (const int32_t y : {2, 100, Fenetre.height() - 2})
            EXPECT_EQ(ColorToRGB(Grille->CouleurFond()), Pixel(droite + 10, y))
                << AQuoi << " " << y;
    }

    struct TLiberer {
        void operator()(TTableCapture* T) const { T->Free(); }
    };
    std::unique_ptr<TTableCapture, TLiberer> Table;
    TForm* Fiche = nullptr;
    TGrilleCapture* Grille = nullptr; // the form's
    QImage Fenetre;
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

TEST_F(CaptureListe, DixMilleLignesDansLesDeuxThemes) {
    for (const bool sombre : {false, true}) {
        const std::string theme = sombre ? "sombre" : "clair";
        Montrer(sombre);
        ASSERT_EQ(kLignes + Grille->FixedRows(), Grille->RowCount());
        Lire();
        VerifierPage(theme + " first page", sombre);
        // The first page shows the first elements in order.
        EXPECT_EQ(Table->GetNumeroALaLigne(1), Grille->StructPaint().FLignes[1].Numero);
        essais::CapturerEcran(theme + "-debut");

        // The last page: the last line whole at the bottom, the background below it.
        Grille->SetTopRow(Grille->DerniereHaute());
        Lire();
        VerifierPage(theme + " last page", sombre);
        TypeStructPaint& s = Grille->StructPaint();
        EXPECT_EQ(Table->GetNumeroALaLigne(kLignes),
                  s.FLignes[size_t(s.FNbRowsVisible - 1)].Numero);
        const TRect& derniere = Cellule(s.FNbRowsVisible - 1, 0);
        EXPECT_LE(derniere.Bottom, Fenetre.height());
        for (int32_t y = derniere.Bottom + Grille->ListLineWidth(); y < Fenetre.height(); ++y)
            EXPECT_EQ(ColorToRGB(Grille->CouleurFond()), Pixel(derniere.Left + 5, y)) << y;
        essais::CapturerEcran(theme + "-fin");

        Fermer();
    }
}

} // namespace

KT_DEFINIR_CLASSE(TColonneCapture, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleCapture, TKorvaListe)
