// The grid's paint entry and pass over a real display table: the stages of the paint event and
// what cancelling them leaves, a pass that raises, the creation line, the titles' sort arrows
// and sizing line, the selected columns' tint, the paint trace; the window overlays (moving
// dashes on their timer, the crosshair frame, the sizing feedback) and the lookups in the
// paint structure.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/SurcouchesListe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TypeLignePeinture {
    Integer A;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLignePeinture, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(ChampTri))

namespace {

using TTableEssai = TXiTableAffListe<TypeLignePeinture>;

// A column showing "<name><A>" of its line; it can give no record and paint itself (then
// raise when asked), and notes its creation-line and title paintings.
class TColonneEssai : public TInfoColonne {
    KT_CLASSE(TColonneEssai, TInfoColonne)
public:
    TColonneEssai(const String& ANom, int32_t ALargeur, TTableEssai* ATable)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        if (SansEnregistrement) return false;
        const TypeLignePeinture* ligne = FTable->Contenu(ANumero);
        if (!ligne) return false;
        if (Html)
            AInfosCell.CreateHtmlStd(u"<b>" + Nom + IntToStr(ligne->A) + u"</b>");
        else
            AInfosCell.CreateStd(Nom + IntToStr(ligne->A), taLeftJustify, {});
        if (ANumero == FusionNumero) AInfosCell.ColSpan = 2;
        return true;
    }
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOrmelDrawState) override {
        Journal.push_back(u"cellule " + IntToStr(ARow));
        if (Lever) throw Exception(u"panne");
        (void)ACol;
        for (int32_t i = 0; i < Peintres; ++i)
            Grille->Peintres().FillStdCell(ARect, {});
    }
    void DessinerCelluleCreation(int32_t, int32_t ARow, TRect&, TListOrmelDrawState) override {
        Journal.push_back(u"creation " + IntToStr(ARow));
    }
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override {
        Journal.push_back(u"titre " + IntToStr(ARow));
        TInfoColonne::DessinerCelluleTitre(ACol, ARow, ARect, AState);
    }

    bool SansEnregistrement = false;
    bool Html = false;
    bool Lever = false;
    int32_t Peintres = 0;
    // The article whose cell spans the next column too.
    uint32_t FusionNumero = 0;
    TKorvaListe* Grille = nullptr;
    std::vector<String> Journal;

private:
    TTableEssai* FTable;
};

class TGrilleEssai : public TKorvaListe {
    KT_CLASSE(TGrilleEssai, TKorvaListe)
public:
    TGrilleEssai() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    using TKorvaListe::FEtatSuivi;
    using TKorvaListe::FModeAppui;
    using TKorvaListe::FRechercheAffichee;
    using TKorvaListe::FTexteRecherche;
    using TKorvaListe::FTraceMax;
    using TKorvaListe::FTraceMaxCellule;

    // The numbers of the columns of sort keys 1 and 2.
    int32_t Cles[2] = {0, 0};
    int32_t ColonneCleTri(int32_t ACle) override { return Cles[ACle - 1]; }
    int32_t Cadres = 0;
    void DessinerCadreEdition() override { ++Cadres; }
    int32_t Apres = 0;
    void ApresPeinture() override { ++Apres; }
    std::vector<TPoint> Sorties;
    void SourisSortie(const TPoint& APoint) override { Sorties.push_back(APoint); }
    std::vector<String> Sources;
    void MontrerSourceHtml(const String& AHtml) override { Sources.push_back(AHtml); }
    // One paint of the window on ACanvas.
    void PeindreSur(TCanvas& ACanvas) { Perform(WM_PAINT, reinterpret_cast<WPARAM>(&ACanvas), 0); }
};

constexpr int32_t kHauteurLigne = 20;

class KorvaListePeinture : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = false;
    }
    void TearDown() override {
        if (Fiche)
            Fiche->Free();
        else if (Grille)
            Grille->Free();
        Table.reset();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FSombre;
        TPeintresCellules::TracePeintureActive = false;
        TOptionsXiEssai::TearDown();
    }

    // Columns f [0, 40), a [41, 121), b [122, 202), none fixed; rows of 20 with a line under
    // each.
    void Creer(int32_t ALignes, int32_t ALargeur = 300, int32_t AHauteur = 150) {
        Table.reset(::Creer<TTableEssai>());
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= ALignes; ++i)
            Table->AjouterLigne(TypeLignePeinture{i, i});
        Grille = ::Creer<TGrilleEssai>();
        Grille->SetBounds(0, 0, ALargeur, AHauteur);
        Grille->SetDefaultRowHeight(kHauteurLigne);
        for (const char16_t* nom : {u"f", u"a", u"b"}) {
            auto* c = new TColonneEssai(nom, nom[0] == u'f' ? 40 : 80, Table.get());
            c->Grille = Grille;
            Colonnes.push_back(c);
            Grille->AjouterColonne(c);
        }
        Grille->SetInterfaceur(Table->Interfaceur());
        Grille->SetRowCount(Grille->FixedRows() + ALignes);
    }
    // The grid in a shown form, for its window and timers.
    void Montrer() {
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(0, 0, 320, 170);
        Grille->SetParent(Fiche);
        Grille->SetBounds(0, 0, 300, 150);
        Fiche->Show();
        Grille->Handle();
    }
    TColor Pixel(int32_t X, int32_t Y) const { return Grille->Bitmap()->Canvas()->Pixel(X, Y); }
    TColor Cadre() const { return Grille->Peintres().Couleur(TPeintresCellules::ccCadre); }

    struct TLiberer {
        void operator()(TTableEssai* T) const { T->Free(); }
    };
    std::unique_ptr<TTableEssai, TLiberer> Table;
    TGrilleEssai* Grille = nullptr;
    TForm* Fiche = nullptr;
    std::vector<TColonneEssai*> Colonnes;
    bool FSombre = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

// --- paint entry ---

// Stages 0, 1 and 2 around the pass; cancelling stage 0 keeps the last bitmap on the window,
// cancelling stage 1 leaves the background alone in the bitmap.
TEST_F(KorvaListePeinture, EtapesDeLEvenementDePeinture) {
    Creer(3);
    TBitmap fenetre(300, 150);
    std::vector<int32_t> etapes;
    int32_t annulee = -1;
    Grille->FOnPeinture = [&](TObject*, int32_t AEtape, bool& ADefaut) {
        etapes.push_back(AEtape);
        if (AEtape == annulee) ADefaut = false;
    };
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), etapes);
    EXPECT_EQ(1, Grille->Apres);
    const TColor bande = fenetre.Canvas()->Pixel(200, 25);
    EXPECT_NE(Grille->CouleurFond(), bande);

    // Stage 0 refused: no pass; the window shows the bitmap as it was, not the new selection.
    etapes.clear();
    annulee = 0;
    TypeEnsemble<Cardinal> lignes;
    lignes.Ajouter(1);
    Grille->AjouterLignesSelection(lignes);
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_EQ((std::vector<int32_t>{0}), etapes);
    EXPECT_EQ(1, Grille->Apres);
    EXPECT_EQ(bande, fenetre.Canvas()->Pixel(200, 25));

    // Stage 1 refused: the pass runs without its matrix.
    etapes.clear();
    annulee = 1;
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), etapes);
    EXPECT_EQ(Grille->CouleurFond(), Pixel(200, 25));
    EXPECT_EQ(Grille->CouleurFond(), fenetre.Canvas()->Pixel(60, 5));
}

// A cell whose painting raises is filled with pure red and the pass raises; the pass's end
// still runs (flag cleared, editor frame drawn, brush back to the background). A column's own
// painting that raises stays inside its cell.
TEST_F(KorvaListePeinture, PasseQuiLeve) {
    Creer(3);
    Grille->OnDrawCell = [](TObject*, int32_t ACol, int32_t ARow, TRect&, TListOrmelDrawState) {
        if (ACol == 1 && ARow == 2) throw Exception(u"panne");
    };
    EXPECT_THROW(Grille->PeindreBitmap(), Exception);
    EXPECT_FALSE(Grille->EnPeinture());
    EXPECT_EQ(1, Grille->Cadres);
    EXPECT_EQ(Grille->CouleurFond(), Grille->Bitmap()->Canvas()->Brush()->Color());
    EXPECT_EQ(TColor(0x0000FF), Pixel(100, 45));
    EXPECT_NE(TColor(0x0000FF), Pixel(100, 25));

    Grille->OnDrawCell = nullptr;
    Colonnes[2]->Journal.clear();
    Colonnes[2]->SansEnregistrement = true;
    Colonnes[2]->Lever = true;
    EXPECT_NO_THROW(Grille->PeindreBitmap());
    EXPECT_EQ((std::vector<String>{u"titre 0", u"cellule 1", u"cellule 2", u"cellule 3"}),
              Colonnes[2]->Journal);
    EXPECT_EQ(2, Grille->Cadres);
    EXPECT_FALSE(Grille->EnPeinture());
}

// With AvecCreation the last fixed row is painted by the columns' creation painting, never as
// a title; its clickable part starts after the check-box column. A grid whose only fixed row
// is the creation line paints no title and no sort arrow.
TEST_F(KorvaListePeinture, LigneDeCreation) {
    Creer(3);
    Grille->SetFixedRows(2);
    Grille->SetRowCount(5);
    Grille->SetOrmelOptions({AvecCreation});
    Grille->PeindreBitmap();
    EXPECT_EQ((std::vector<String>{u"titre 0", u"creation 1"}), Colonnes[1]->Journal);
    EXPECT_EQ(TRect(0, 21, 203, 41), Grille->RectClickCreation());
    Grille->SetAvecCocheSelection(true);
    Grille->PeindreBitmap();
    EXPECT_EQ(40, Grille->RectClickCreation().Left);
    EXPECT_EQ(Grille->CouleurFond(), Pixel(20, 30));

    // Only the creation line: no title, and a sort key shows no arrow.
    Grille->SetAvecCocheSelection(false);
    Grille->SetFixedRows(1);
    Colonnes[1]->Journal.clear();
    Grille->PeindreBitmap();
    std::vector<TColor> sansCle;
    for (int32_t x = 41; x < 121; ++x)
        for (int32_t y = 0; y < 21; ++y)
            sansCle.push_back(Pixel(x, y));
    Grille->Cles[0] = Colonnes[1]->Numero;
    Grille->PeindreBitmap();
    std::vector<TColor> avecCle;
    for (int32_t x = 41; x < 121; ++x)
        for (int32_t y = 0; y < 21; ++y)
            avecCle.push_back(Pixel(x, y));
    EXPECT_EQ(sansCle, avecCle);
    for (const String& e : Colonnes[1]->Journal)
        EXPECT_NE(u"titre 0", e);
}

// The sort keys' arrows sit at the bottom centre of their columns' titles: the first key's
// framed in white, the second's smaller with a white inside (the arrow itself is drawn by the
// grid's DessinerFlecheTri).
TEST_F(KorvaListePeinture, FlechesDeTri) {
    Creer(3);
    const auto compter = [&](int32_t AGauche, TColor ACouleur) {
        int32_t n = 0;
        for (int32_t x = AGauche; x < AGauche + 80; ++x)
            for (int32_t y = 10; y < 21; ++y)
                n += Pixel(x, y) == ACouleur;
        return n;
    };
    Grille->PeindreBitmap();
    const int32_t blancs = compter(41, TColor(0xFFFFFF));
    const int32_t blancsB = compter(122, TColor(0xFFFFFF));
    const int32_t cadres = compter(122, Cadre());
    Grille->Cles[0] = Colonnes[1]->Numero;
    Grille->Cles[1] = Colonnes[2]->Numero;
    Table->Interfaceur()->SetSensTris({1, -1});
    Grille->PeindreBitmap();
    EXPECT_GT(compter(41, TColor(0xFFFFFF)), blancs + 5);
    // The second is small: its white outline shows more than its inside.
    EXPECT_GT(compter(122, TColor(0xFFFFFF)), blancsB + 3);
    EXPECT_NE(cadres, compter(122, Cadre()));
}

// With goColSizing the last scrolling column's title gets a line at its right edge, unless the
// owner refuses the resize.
TEST_F(KorvaListePeinture, TraitDeRedimensionnement) {
    Creer(3, 180);
    Grille->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing});
    std::vector<int32_t> demandes;
    bool refus = false;
    Grille->SurAutoriserChangerTailleColonne = [&](TObject*, int32_t ACol, bool& AAccepter) {
        demandes.push_back(ACol);
        if (refus) AAccepter = false;
    };
    Grille->PeindreBitmap();
    // b is cut at the client's right edge: the line is at 179.
    EXPECT_EQ(std::vector<int32_t>{2}, demandes);
    EXPECT_EQ(Grille->CouleurTrait(), Pixel(179, 10));
    refus = true;
    Grille->PeindreBitmap();
    EXPECT_NE(Grille->CouleurTrait(), Pixel(179, 10));
}

// A selected column is tinted with the frame colour and framed in it.
TEST_F(KorvaListePeinture, ColonneSelectionnee) {
    Creer(3);
    Grille->PeindreBitmap();
    const TColor avant = Pixel(100, 25);
    Colonnes[1]->Selected = true;
    Grille->PeindreBitmap();
    EXPECT_NE(avant, Pixel(100, 25));
    EXPECT_EQ(Cadre(), Pixel(41, 30));
    EXPECT_EQ(Cadre(), Pixel(120, 30));
}

// With the paint trace on, a cell painted by three painters one after the other shows " 3 "
// on orange and is remembered as the highest.
TEST_F(KorvaListePeinture, TraceDePeinture) {
    Creer(3);
    Colonnes[2]->SansEnregistrement = true;
    Colonnes[2]->Peintres = 3;
    TPeintresCellules::TracePeintureActive = true;
    Grille->PeindreBitmap();
    EXPECT_EQ(3, Grille->FTraceMax);
    EXPECT_EQ((TListCoord{2, 1}), Grille->FTraceMaxCellule);
    int32_t orange = 0;
    for (int32_t x = 170; x < 202; ++x)
        orange += Pixel(x, 30) == KtJeuxCouleurs::CouleurOrange(false);
    EXPECT_GT(orange, 3);
    // A record painter calls the text painter inside it: one outermost painter, on green.
    int32_t vert = 0;
    for (int32_t x = 90; x < 121; ++x)
        vert += Pixel(x, 30) == KtJeuxCouleurs::CouleurVerte(false);
    EXPECT_GT(vert, 3);
}

// With the debug option each HTML cell gets a button that shows its source, made again at
// each pass; without it no such button is ever made.
TEST_F(KorvaListePeinture, BoutonsDebugHtml) {
    Creer(3);
    Colonnes[2]->Html = true;
    const bool avant = OptionsLibrairiesCourantes.debug;
    const auto boutons = [&] {
        std::vector<TDrawControl*> b;
        for (const TKorvaListe::TControleCouche& c : Grille->Couche(0))
            if (c.Controle->Nom == u"DebugHtml") b.push_back(c.Controle.get());
        return b;
    };
    OptionsLibrairiesCourantes.debug = false;
    Grille->PeindreBitmap();
    Grille->PeindreBitmap();
    EXPECT_TRUE(boutons().empty());

    OptionsLibrairiesCourantes.debug = true;
    Grille->PeindreBitmap();
    Grille->PeindreBitmap();
    const std::vector<TDrawControl*> b = boutons();
    ASSERT_EQ(3u, b.size());
    EXPECT_TRUE(b[0]->Visible);
    EXPECT_EQ(u"Voir le source HTML de la cellule", b[0]->Hint);
    EXPECT_EQ(202, b[0]->GetRect().Right);
    b[1]->OnClick(b[1]);
    EXPECT_EQ(std::vector<String>{u"<b>b2</b>"}, Grille->Sources);

    OptionsLibrairiesCourantes.debug = false;
    Grille->PeindreBitmap();
    EXPECT_TRUE(boutons().empty());
    OptionsLibrairiesCourantes.debug = avant;
}

// --- overlays ---

// The crosshair frame: bands, then the cell in white, frame colour, frame colour, white.
TEST(SurcouchesListe, EncadrerCellule) {
    plateforme::CreerApplicationQt();
    essais::TCanevasEnregistreur canevas;
    const TRect r{50, 40, 70, 60};
    SurcouchesListe::EncadrerCellule(canevas, r, 0x654321);
    std::vector<std::pair<TRect, TColor>> cadres;
    for (const essais::TPrimitive& p : canevas.Primitives()) {
        ASSERT_EQ("FrameRect", p.Nom);
        cadres.emplace_back(TRect(int32_t(p.Arguments[0]), int32_t(p.Arguments[1]),
                                  int32_t(p.Arguments[2]), int32_t(p.Arguments[3])),
                            p.Etat.CouleurPinceau);
    }
    const TColor c = 0x654321, w = 0xFFFFFF;
    EXPECT_EQ((std::vector<std::pair<TRect, TColor>>{
                  {{0, 40, 70, 60}, c},
                  {{-1, 39, 71, 61}, w},
                  {{50, 0, 70, 60}, c},
                  {{49, -1, 71, 61}, w},
                  {{50, 40, 70, 60}, w},
                  {{49, 39, 71, 61}, c},
                  {{48, 38, 72, 62}, c},
                  {{47, 37, 73, 63}, w},
              }),
              cadres);
}

// Dashes of 3 pixels and gaps of 3 along the top side, shifted by the phase; each side runs
// clockwise, so the bottom side runs from the right.
TEST(SurcouchesListe, TiretsSelonLaPhase) {
    plateforme::CreerApplicationQt();
    struct Cas {
        int32_t Phase;
        std::string Haut;
        std::string Bas;
    };
    for (const Cas& cas :
         {Cas{0, "GGGwwwGGGwww", "wwwGGGwwwGGG"}, Cas{1, "wGGGwwwGGGww", "wwGGGwwwGGGw"},
          Cas{4, "GwwwGGGwwwGG", "GGwwwGGGwwwG"}}) {
        TBitmap image(12, 12);
        image.Canvas()->Brush()->SetColor(0);
        image.Canvas()->FillRect(TRect{0, 0, 12, 12});
        SurcouchesListe::DessinerTirets(*image.Canvas(), TRect{0, 0, 12, 12}, 3, cas.Phase);
        std::string haut, bas;
        for (int32_t x = 0; x < 12; ++x) {
            haut += image.Canvas()->Pixel(x, 0) == 0xFFFFFF ? 'w' : 'G';
            bas += image.Canvas()->Pixel(x, 11) == 0xFFFFFF ? 'w' : 'G';
        }
        // The corners belong to the sides that meet there.
        EXPECT_EQ(cas.Haut.substr(1, 10), haut.substr(1, 10)) << cas.Phase;
        EXPECT_EQ(cas.Bas.substr(1, 10), bas.substr(1, 10)) << cas.Phase;
        EXPECT_EQ(KtJeuxCouleurs::CouleurVerte(false), image.Canvas()->Pixel(cas.Phase, 0));
    }
    EXPECT_EQ(1, SurcouchesListe::PhaseSuivante(0, 3));
    EXPECT_EQ(0, SurcouchesListe::PhaseSuivante(5, 3));
}

// The dash timer (40 ms) moves the dashes on the window, not while a column is being resized;
// an empty set stops it.
TEST_F(KorvaListePeinture, TiretsSurLeurTimer) {
    essais::THorlogeEssai horloge;
    Creer(3);
    Montrer();
    TBitmap fenetre(300, 150);
    Grille->PeindreSur(*fenetre.Canvas());
    Grille->SetRectsCopie({TRect{41, 21, 121, 41}});
    EXPECT_TRUE(Grille->TimerActif(TKorvaListe::kTimerTirets));
    EXPECT_EQ(0, Grille->PhaseTirets());
    horloge.Avancer(40);
    EXPECT_EQ(1, Grille->PhaseTirets());
    Grille->FEtatSuivi = 2;
    horloge.Avancer(80);
    EXPECT_EQ(1, Grille->PhaseTirets());
    Grille->FEtatSuivi = 0;
    horloge.Avancer(40);
    EXPECT_EQ(SurcouchesListe::PhaseSuivante(1, Grille->LongueurTirets()), Grille->PhaseTirets());
    // The dashes are drawn over the bitmap's copy on the window.
    Grille->PeindreSur(*fenetre.Canvas());
    int32_t verts = 0, blancs = 0;
    for (int32_t x = 41; x < 121; ++x) {
        verts += fenetre.Canvas()->Pixel(x, 21) == KtJeuxCouleurs::CouleurVerte(false);
        blancs += fenetre.Canvas()->Pixel(x, 21) == TColor(0xFFFFFF);
    }
    EXPECT_GT(verts, 10);
    EXPECT_GT(blancs, 10);
    Grille->SetRectsCopie({});
    EXPECT_FALSE(Grille->TimerActif(TKorvaListe::kTimerTirets));
    EXPECT_TRUE(Grille->RectsCopie().empty());
}

// The hover timer (150 ms) does nothing while the cursor is over the grid; once it left,
// the hover state and the overlays go and the owner hears of it, at the cursor's screen point.
TEST_F(KorvaListePeinture, FinDuSurvol) {
    essais::THorlogeEssai horloge;
    Creer(3);
    Montrer();
    Grille->AfficherTailleLigne(30);
    Grille->DemarrerTimer(TKorvaListe::kTimerSurvol, TKorvaListe::kDelaiSurvol);
    const TPoint dedans = Grille->ClientToScreen(TPoint{50, 50});
    ASSERT_TRUE(SetCursorPos(dedans.X, dedans.Y));
    horloge.Avancer(150);
    EXPECT_TRUE(Grille->Sorties.empty());
    EXPECT_TRUE(Grille->TimerActif(TKorvaListe::kTimerSurvol));
    EXPECT_TRUE(Grille->OverlayAffiche());
    const TPoint dehors = Grille->ClientToScreen(TPoint{400, 50});
    ASSERT_TRUE(SetCursorPos(dehors.X, dehors.Y));
    horloge.Avancer(150);
    ASSERT_EQ(1u, Grille->Sorties.size());
    EXPECT_EQ(dehors, Grille->Sorties[0]);
    EXPECT_FALSE(Grille->TimerActif(TKorvaListe::kTimerSurvol));
    EXPECT_FALSE(Grille->OverlayAffiche());
}

// Sizing feedback is drawn on the window over the bitmap without a new pass, and goes at the
// next refresh.
TEST_F(KorvaListePeinture, RetoursDeRedimensionnement) {
    Creer(3);
    TBitmap fenetre(300, 150);
    int32_t passes = 0;
    Grille->FOnPeinture = [&](TObject*, int32_t AEtape, bool&) { passes += AEtape == 0; };
    Grille->PeindreSur(*fenetre.Canvas());
    ASSERT_EQ(1, passes);
    const TColor avant = fenetre.Canvas()->Pixel(100, 31);
    const TColor vide = fenetre.Canvas()->Pixel(95, 38);

    Grille->AfficherTailleLigne(30);
    EXPECT_TRUE(Grille->OverlayAffiche());
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_EQ(1, passes);
    EXPECT_EQ(Cadre(), fenetre.Canvas()->Pixel(100, 31));
    Grille->EffacerCalque();
    EXPECT_FALSE(Grille->OverlayAffiche());
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_EQ(1, passes);
    EXPECT_EQ(avant, fenetre.Canvas()->Pixel(100, 31));

    std::vector<std::pair<int32_t, TRect>> dessins;
    Grille->FOnDessinerRedimensionnement = [&](TObject*, TCanvas*, int32_t ACol, const TRect& R) {
        dessins.emplace_back(ACol, R);
    };
    Grille->AfficherTailleColonne(1, 100);
    Grille->PeindreSur(*fenetre.Canvas());
    ASSERT_EQ(1u, dessins.size());
    EXPECT_EQ(1, dessins[0].first);
    EXPECT_EQ(TRect(41, 0, 100, 150), dessins[0].second);
    EXPECT_EQ(Cadre(), fenetre.Canvas()->Pixel(41, 80));
    EXPECT_NE(vide, fenetre.Canvas()->Pixel(95, 38));
}

// Moving feedback: the moved row's image at the target row (below it when moving down), the
// columns between shifted towards the origin and the moved one's image at the target, tinted.
TEST_F(KorvaListePeinture, RetoursDeDeplacement) {
    Creer(4);
    TBitmap fenetre(300, 150);
    Grille->PeindreSur(*fenetre.Canvas());
    TCanvas& bitmap = *Grille->Bitmap()->Canvas();
    const auto ligneEgale = [&](int32_t AYFenetre, int32_t AYBitmap) {
        for (int32_t x = 0; x < 203; ++x)
            if (fenetre.Canvas()->Pixel(x, AYFenetre) != bitmap.Pixel(x, AYBitmap)) return false;
        return true;
    };
    // Row 1 [21, 41) onto row 3 [63, 83), moving down: its bottom on row 3's line.
    Grille->AfficherDeplacementLigne(1, 3);
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_TRUE(Grille->OverlayAffiche());
    for (int32_t dy = 0; dy < 20; ++dy)
        EXPECT_TRUE(ligneEgale(64 + dy, 21 + dy)) << dy;
    // Moving up: at the target row's top.
    Grille->AfficherDeplacementLigne(3, 1);
    Grille->PeindreSur(*fenetre.Canvas());
    for (int32_t dy = 0; dy < 20; ++dy)
        EXPECT_TRUE(ligneEgale(21 + dy, 63 + dy)) << dy;

    // Column a [41, 122) onto b: b's image moves left into a's place, a's goes to b's, tinted.
    Grille->AfficherDeplacementColonne(1, 2);
    Grille->PeindreSur(*fenetre.Canvas());
    for (int32_t y = 22; y < 40; ++y)
        EXPECT_EQ(bitmap.Pixel(130, y), fenetre.Canvas()->Pixel(49, y)) << y;
    EXPECT_EQ(Cadre(), fenetre.Canvas()->Pixel(122, 30));
    EXPECT_NE(bitmap.Pixel(190, 30), fenetre.Canvas()->Pixel(190, 30));
    Grille->EffacerCalque();
    Grille->PeindreSur(*fenetre.Canvas());
    EXPECT_EQ(bitmap.Pixel(190, 30), fenetre.Canvas()->Pixel(190, 30));
}

// --- lookups ---

// Positions in the structure with a fixed column, a scrolled grid, a row of height 0 and an
// owner's fixed bottom row.
TEST_F(KorvaListePeinture, RecherchesDansLaStructure) {
    Creer(6);
    // Before any paint the structure holds nothing: the lookups find nothing (a hint asked
    // before the first paint must not read past its lines).
    EXPECT_EQ(-1, Grille->LigneStructureRang(2));
    EXPECT_EQ(nullptr, Grille->MetaCelluleCouvrante({1, 2}));
    Grille->SetFixedCols(1);
    Grille->SetRowHeight(3, 0);
    Grille->SetLeftCol(2);
    Grille->PeindreBitmap();
    const TypeStructPaint& s = Grille->StructPaint();
    ASSERT_EQ(2, Grille->TopLeft().X);
    ASSERT_EQ(2, s.FNBColsVisible); // f, then b
    // Rows: title 0, then 1, 2, 4, 5, 6 (row 3 has no height).
    EXPECT_EQ(0, Grille->PositionColonneStructure(0));
    EXPECT_EQ(1, Grille->PositionColonneStructure(2));
    struct Cas {
        int32_t Row;
        int32_t Ligne;
    };
    for (const Cas& c :
         {Cas{0, 0}, Cas{1, 1}, Cas{2, 2}, Cas{3, -1}, Cas{4, 3}, Cas{6, 5}, Cas{7, -1}})
        EXPECT_EQ(c.Ligne, Grille->LigneStructureRang(c.Row)) << c.Row;
    EXPECT_EQ(2, Grille->EtatPositionStructure({1, 3}));
    EXPECT_EQ(0, Grille->EtatPositionStructure({2, 0}));
    EXPECT_EQ(0, Grille->EtatPositionStructure({-1, 0}));
    EXPECT_EQ(1, Grille->EtatPositionStructure({0, 9}));
    EXPECT_EQ((TListCoord{1, 3}), Grille->PositionStructure({2, 4}));
    const TMetaInfosCell* m = Grille->MetaCelluleEnPoint(TPoint{60, 65}, cCentral);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ((TListCoord{2, 4}), m->FPositionCell);
    EXPECT_EQ(nullptr, Grille->MetaCelluleEnPoint(TPoint{250, 65}, cCentral));
    EXPECT_EQ(nullptr, Grille->MetaCelluleEnPoint(TPoint{60, 65}, cBottom));
    EXPECT_EQ(m, Grille->MetaCelluleCouvrante({2, 4}));
    // The cell under a rectangle's centre.
    EXPECT_EQ(Grille->RectTexteCellule({2, 4}, 4),
              Grille->RectTexteSousRect(TRect{45, 66, 75, 80}, 4));

    const TListOrmelDrawInfo& i = s.FDrawInfo;
    EXPECT_FALSE(Grille->ColonneDansZonePeinte(i, 1));
    EXPECT_TRUE(Grille->ColonneDansZonePeinte(i, 0));
    EXPECT_TRUE(Grille->ColonneDansZonePeinte(i, 2));
    for (const Cas& c : {Cas{-1, -1}, Cas{0, 0}, Cas{20, 0}, Cas{21, 1}, Cas{62, 2}, Cas{63, 4},
                         Cas{130, -1}, Cas{500, -1}})
        EXPECT_EQ(c.Ligne, Grille->RangEnY(c.Row, i)) << c.Row;
}

// A cell covered by a merged cell resolves to the merged cell on its left.
TEST_F(KorvaListePeinture, CelluleCouverteParUneFusion) {
    Creer(3);
    Colonnes[1]->FusionNumero = 1;
    Grille->SetFusionCellules(true);
    Grille->PeindreBitmap();
    const TMetaInfosCell* m = Grille->MetaCelluleCouvrante({2, 1});
    ASSERT_NE(nullptr, m);
    EXPECT_EQ((TListCoord{1, 1}), m->FPositionCell);
    EXPECT_EQ(202, m->FCellRect.Right);
    EXPECT_EQ((TListCoord{2, 2}), Grille->MetaCelluleCouvrante({2, 2})->FPositionCell);
}

// The border segments of a cell: the right line from its top to below its bottom by the
// vertical width, the bottom line to the right by the horizontal width, each shifted by its
// offset; a list breaker first gives up twice the separator.
TEST_F(KorvaListePeinture, TraitsDUneCellule) {
    Creer(1);
    struct Cas {
        bool Separateur;
        bool Vert;
        bool Horz;
        std::vector<TPoint> Droite;
        std::vector<TPoint> Bas;
    };
    for (const Cas& c : {Cas{false, true, true, {{100, 10}, {100, 33}}, {{20, 32}, {102, 32}}},
                         Cas{false, true, false, {{100, 10}, {100, 33}}, {}},
                         Cas{true, true, true, {{90, 10}, {90, 33}}, {{20, 32}, {92, 32}}}}) {
        TMetaInfosCell m;
        m.FCellRect = TRect{20, 10, 100, 30};
        TColonneEssai colonne(u"s", 80, Table.get());
        colonne.SetIsListBreaker(c.Separateur);
        m.FInfoCol = &colonne;
        Grille->DefinirTraitsCellule(m, 3, 2, c.Vert, c.Horz, 0x112233, 0, 2);
        EXPECT_EQ(c.Droite, m.FTabRightVertPoints) << c.Separateur;
        EXPECT_EQ(c.Bas, m.FTabHorzPoints) << c.Separateur;
        EXPECT_EQ(3, m.FWidthVert);
        EXPECT_EQ(c.Horz ? 2 : 0, m.FWidthHorz);
        EXPECT_EQ(TColor(0x112233), m.FColorVert);
    }
}

// A first visible cell that leaves space after the last column and row is pulled back to the
// largest one that still shows them.
TEST_F(KorvaListePeinture, CoinHautGaucheRamene) {
    Creer(20);
    Grille->SetFixedCols(1);
    Grille->SetTopRow(18);
    Grille->SetLeftCol(2);
    TListOrmelDrawInfo info;
    Grille->CalcDrawInfo(info);
    Grille->AjusterCoinHautGauche(info);
    // 150 px: the title and six rows of 21 fit; the three columns fit in 300 px.
    EXPECT_EQ((TListCoord{1, 15}), Grille->TopLeft());
    Grille->SetTopRow(3);
    Grille->AjusterCoinHautGauche(info);
    EXPECT_EQ(3, Grille->TopLeft().Y);
}

TEST(KorvaListeDirections, ApresEdition) {
    plateforme::CreerApplicationQt();
    class TGrilleDirections : public TKorvaListe {
    public:
        TGrilleDirections() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
        using TKorvaListe::FModeAppui;
    };
    auto* g = ::Creer<TGrilleDirections>();
    struct Cas {
        TypeToucheDeValidation Touche;
        TListCoord Normal;
        TListCoord Creation;
    };
    for (const Cas& c :
         {Cas{tvRetour, {0, 1}, {1, 0}}, Cas{tvTabulationAvant, {1, 0}, {1, 0}},
          Cas{tvTabulationArriere, {-1, 0}, {0, 0}}, Cas{tvFlecheBas, {0, 1}, {0, 0}},
          Cas{tvPageBas, {0, 1}, {0, 0}}, Cas{tvFin, {1, 0}, {0, 0}},
          Cas{tvFlecheDroite, {1, 0}, {0, 0}}, Cas{tvFlecheHaut, {0, -1}, {0, 0}},
          Cas{tvPageHaut, {0, -1}, {0, 0}}, Cas{tvDebut, {-1, 0}, {0, 0}},
          Cas{tvFlecheGauche, {-1, 0}, {0, 0}}, Cas{tvAucune, {0, 0}, {0, 0}}}) {
        g->FModeAppui = 0;
        EXPECT_EQ(c.Normal, g->DirectionApresEdition(c.Touche)) << int(c.Touche);
        g->FModeAppui = 0x04;
        EXPECT_EQ(c.Creation, g->DirectionApresEdition(c.Touche)) << int(c.Touche);
    }
    g->Free();
}

TEST(KorvaListeCouches, ZonesEtGenres) {
    plateforme::CreerApplicationQt();
    auto* g = ::Creer<TKorvaListe>(static_cast<TComponent*>(nullptr));
    EXPECT_EQ(0, TKorvaListe::CoucheDeZone(dckInnerCells));
    EXPECT_EQ(0, TKorvaListe::CoucheDeZone(dckInnerCellsOverlay));
    EXPECT_EQ(2, TKorvaListe::CoucheDeZone(dckFixedBottomCells));
    EXPECT_EQ(1, TKorvaListe::CoucheDeZone(dckFixedRightCells));
    EXPECT_EQ(2, TKorvaListe::CoucheDeZone(dckFixedCellsOverlay));
    using G = Ensemble<TypeDrawCtrlKind>;
    struct Cas {
        int32_t Zone;
        int32_t Couche;
        G Mode1;
        G Mode2;
    };
    for (const Cas& c :
         {Cas{0, 0, {dckInnerCells, dckInnerCellsOverlay}, {dckInnerCellsOverlay}},
          Cas{1, 1, {dckFixedRightCells, dckFixedCellsOverlay}, {dckFixedCellsOverlay}},
          Cas{2, 2, {dckFixedBottomCells, dckFixedCellsOverlay}, {dckFixedCellsOverlay}},
          Cas{3, 1, {dckFixedRightCells, dckFixedCellsOverlay}, {dckFixedCellsOverlay}}}) {
        const TKorvaListe::TControlesZone z1 = g->ControlesDeZone(c.Zone, 1);
        EXPECT_EQ(&g->Couche(c.Couche), z1.Controles) << c.Zone;
        EXPECT_EQ(c.Mode1, z1.Genres) << c.Zone;
        EXPECT_EQ(c.Mode2, g->ControlesDeZone(c.Zone, 2).Genres) << c.Zone;
    }
    EXPECT_EQ(nullptr, g->ControlesDeZone(4, 1).Controles);
    g->Free();
}

// Ending the type-ahead search clears its text and, when a result was shown, stops timer 4
// and refreshes the window.
TEST_F(KorvaListePeinture, FinDeRecherche) {
    Creer(3);
    Montrer();
    Grille->FTexteRecherche = u"du";
    Grille->FRechercheAffichee = true;
    Grille->DemarrerTimer(TKorvaListe::kTimerRecherche, 1300);
    Grille->AfficherTailleLigne(10);
    Grille->TerminerRecherche();
    EXPECT_TRUE(Grille->FTexteRecherche.empty());
    EXPECT_FALSE(Grille->FRechercheAffichee);
    EXPECT_FALSE(Grille->TimerActif(TKorvaListe::kTimerRecherche));
    EXPECT_FALSE(Grille->OverlayAffiche());
}

// The grid in a window with a title row, a creation line, sort arrows on two columns, a
// selected column, a selected line and a dashed copied area: the look a person checks under
// the capture script.
TEST_F(KorvaListePeinture, GrilleDansUneFenetre) {
    for (const bool sombre : {false, true}) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
        Creer(12);
        Grille->SetFixedCols(1);
        Grille->SetFixedRows(2);
        Grille->SetRowCount(14);
        Grille->SetOrmelOptions({AvecCreation, AvecMultiSelec});
        Grille->SetCouleurLigneCreation(sombre ? 0x3C3C3C : 0xFFFFFF);
        Grille->Cles[0] = Colonnes[1]->Numero;
        Grille->Cles[1] = Colonnes[2]->Numero;
        Table->Interfaceur()->SetSensTris({1, -1});
        Colonnes[2]->Selected = true;
        TypeEnsemble<Cardinal> lignes;
        lignes.Ajouter(3);
        Grille->AjouterLignesSelection(lignes);
        Montrer();
        Grille->SetRectsCopie({TRect{41, 84, 122, 126}});
        Grille->Repaint();
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        EXPECT_FALSE(Grille->EnPeinture());
        Fiche->Free();
        Fiche = nullptr;
        Grille = nullptr;
        Colonnes.clear();
    }
}

} // namespace

KT_DEFINIR_CLASSE(TColonneEssai, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleEssai, TKorvaListe)
