// The title bar: its levels (colours, fonts, heights at 96 and 144 dpi), the lazy layout with
// its shrink ratio, the places of buttons and docked controls worked out from the layout rules,
// the separators, the title buttons and the buttons added through IPanelTitre, the expand
// button, the cut caption's hint; and a capture of each level.

#include "CommunProduits/Affichage/controls/KtPanelTitre.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

class TMonsieurFicheEssai : public TInterfacedObject, public IMonsieurFiche {
    KT_CLASSE(TMonsieurFicheEssai, TInterfacedObject)
public:
    std::vector<String> Fiches;
    int32_t AfficherFiche(const String& ANom) override {
        Fiches.push_back(ANom);
        return 1;
    }
    String TitreFiche(const String& ANom) override { return u"Fiche " + ANom; }
};

} // namespace

KT_DEFINIR_CLASSE(TMonsieurFicheEssai, TInterfacedObject, IMonsieurFiche)

namespace {

struct PanelTitre : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        police_ = InstallerPoliceTessFont();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(0, 0, 500, 300);
    }
    void TearDown() override {
        Fiche->Free();
        if (police_) RemoveFontMemResourceEx(police_);
    }
    TKtPanelTitre* Titre(int32_t ALargeur = 400) {
        auto* p = Creer<TKtPanelTitre>(Fiche);
        p->SetParent(Fiche);
        p->SetBounds(0, 0, ALargeur, 50);
        return p;
    }
    // A windowed block of the given size docked at a side with the usual spacing of 5.
    TPanel* Bloc(TKtPanelTitre* P, uint8_t ACote, int32_t ALargeur, int32_t AHauteur = 18) {
        auto* b = Creer<TPanel>(Fiche);
        b->SetBounds(0, 0, ALargeur, AHauteur);
        EXPECT_GE(P->AjouterControle(b, ACote, 5), 0);
        return b;
    }
    static void Peindre(TKtCustomPanelTitre* P, essais::TCanevasEnregistreur& ACanevas) {
        P->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&ACanevas)), 0);
    }
    static void Peindre(TKtCustomPanelTitre* P) {
        TBitmap bitmap;
        bitmap.SetSize(P->Width(), P->Height());
        essais::TCanevasEnregistreur canevas(bitmap.Canvas());
        Peindre(P, canevas);
    }
    static TRect Place(const TControl* C) { return C->BoundsRect(); }

    TForm* Fiche = nullptr;
    void* police_ = nullptr;
};

// --- levels -----------------------------------------------------------------------------------

TEST_F(PanelTitre, ChaqueNiveauDonneCouleurPoliceEtHauteur) {
    // Backgrounds that follow another rule.
    constexpr TColor Panneau = 1, Skin = 2;
    struct Cas {
        TypeTitre Niveau;
        TColor Clair;
        TColor Sombre;
        bool Gras;
        // Scaled 22, plus scaled 4 for TT_Principal: at 144 dpi Trunc(33) and Trunc(33) + 6.
        int32_t Hauteur96;
        int32_t Hauteur144;
    };
    const Cas cas[] = {
        {TT_Principal, 0xDCDBD9, 0x4B4B4B, true, 26, 39},
        {TT_Secondaire, Panneau, Panneau, true, 22, 33},
        {TT_SecondaireSkin, Skin, Skin, true, 22, 33},
        {TT_PiedDePage, 0xE2E2E2, 0x808080, false, 22, 33},
        {TT_CommandesApplication, Panneau, Panneau, true, 22, 33},
    };
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    for (bool sombre : {false, true}) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::to_string(int(c.Niveau)) + (sombre ? " sombre" : " clair"));
            TKtPanelTitre* p = Titre();
            p->SetNiveauTitre(c.Niveau);
            TColor fond = sombre ? c.Sombre : c.Clair;
            if (fond == Panneau) fond = KtJeuxCouleurs::CouleurFondPanneau();
            if (fond == Skin) fond = p->CouleurSecondaireSkin();
            EXPECT_EQ(fond, p->Color());
            EXPECT_EQ(KtJeuxCouleurs::CouleurTexte(true), p->Font()->Color());
            EXPECT_EQ(KtJeuxCouleurs::CouleurTexte(true), p->CouleurPoliceTitre());
            EXPECT_EQ(c.Gras, p->StylePoliceTitre().Contient(fsBold));
            EXPECT_EQ(c.Hauteur96, p->Height());
            EXPECT_EQ(5, p->Espacement());
            // The bar keeps its height (but at TT_CommandesApplication).
            p->SetHeight(60);
            EXPECT_EQ(c.Niveau == TT_CommandesApplication ? 60 : c.Hauteur96, p->Height());
            p->SetHeight(c.Hauteur96);
            static_cast<TControl*>(p)->ChangeScale(144, 96);
            EXPECT_EQ(c.Hauteur144, p->Height());
            EXPECT_EQ(7, p->Espacement()) << "Trunc(5 x 1.5)";
            p->Free();
        }
    }
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
}

TEST_F(PanelTitre, SecondaireSkinSansDonneesDeSkinEtSecondaireSouligneAvecPuce) {
    TKtPanelTitre* p = Titre();
    p->SetNiveauTitre(TT_SecondaireSkin);
    if (!p->KtSkinInformations()->GetKtSkinData()) {
        EXPECT_EQ(TColor(0x00D7FF), p->Color());
    }
    p->SetNiveauTitre(TT_Secondaire);
    static_cast<TControl*>(p)->ChangeScale(144, 96);
    TBitmap bitmap;
    bitmap.SetSize(p->Width(), p->Height());
    essais::TCanevasEnregistreur canevas(bitmap.Canvas());
    Peindre(p, canevas);
    // At 144 dpi: bar 33 high, spacing 7, bullet side Trunc(3 x 1.5) = 4 at y (33 - 4) div 2.
    bool puce = false, trait = false;
    for (const essais::TPrimitive& pr : canevas.Primitives()) {
        if (pr.Nom == "Rectangle" && pr.Arguments == std::vector<int64_t>{7, 14, 11, 18}) {
            puce = true;
            EXPECT_EQ(clBlack, pr.Etat.CouleurPinceau);
        }
        if (pr.Nom == "LineTo" &&
            pr.Arguments == std::vector<int64_t>{2, 32, p->ClientWidth(), 32}) {
            trait = true;
            EXPECT_EQ(KtJeuxCouleurs::CouleurTrait(), pr.Etat.CouleurStylo);
        }
    }
    EXPECT_TRUE(puce);
    EXPECT_TRUE(trait);
}

// --- layout -----------------------------------------------------------------------------------

// Two title buttons, an added button, a caption, a block at the left and one at the right, at
// 96 then 144 dpi.
TEST_F(PanelTitre, PlacesA96PuisA144Dpi) {
    TKtPanelTitre* p = Titre(400);
    p->SetBoutonQuitter(true);
    p->SetBoutonBasculeCours(true);
    TKtBoutonTitre* ajoute = p->AjouterBouton(-1, u"ajout");
    ajoute->SetGlyphe(C_icon_cog, clNone);
    p->SetCaption(u"Titre");
    TPanel* gauche = Bloc(p, CoteGauche, 100);
    TPanel* droite = Bloc(p, CoteDroit, 60);
    p->Redisposer();
    const int32_t cw = p->TailleCaption().cx;
    ASSERT_GT(cw, 0);
    // 96 dpi, height 26, spacing 5, buttons 20 x 20 at y (26 - 20) div 2 = 3.
    // right = 400 - 5 = 395: button 9 at 375, right 370; button 1 at 350, right 345; the added
    // button at 325, right 320; right + 5 = 325. left = 0.
    EXPECT_EQ(Bounds(375, 3, 20, 20), Place(p->Bouton(NumBoutonQuitter)));
    EXPECT_EQ(Bounds(350, 3, 20, 20), Place(p->Bouton(NumBoutonBasculeCours)));
    EXPECT_EQ(Bounds(325, 3, 20, 20), Place(ajoute));
    // need = (5 + 100) + (5 + 60) = 170 < 325: ratio 1; left 0 takes the spacing: the caption
    // at 5, as wide as its text (at most 325 - 5 - 170 = 150).
    EXPECT_EQ((TRect{5, 0, 5 + cw, 26}), p->RectCaption());
    // Left block at 5 + cw + 5, its 100; blocks 18 high at y (26 - 18) div 2 = 4.
    EXPECT_EQ(Bounds(10 + cw, 4, 100, 18), Place(gauche));
    // Right block: right = max(left, 325 - 60 - 5) = 260.
    EXPECT_EQ(Bounds(260, 4, 60, 18), Place(droite));

    static_cast<TControl*>(p)->ChangeScale(144, 96);
    p->Redisposer();
    const int32_t cw144 = p->TailleCaption().cx;
    EXPECT_GT(cw144, cw);
    // 144 dpi: width 600, height 39, spacing 7, buttons 30 x 30 at y (39 - 30) div 2 = 4.
    // right = 593: button 9 at 563, right 556; button 1 at 526, right 519; added 489, right 482;
    // right + 7 = 489.
    EXPECT_EQ(600, p->Width());
    EXPECT_EQ(Bounds(563, 4, 30, 30), Place(p->Bouton(NumBoutonQuitter)));
    EXPECT_EQ(Bounds(526, 4, 30, 30), Place(p->Bouton(NumBoutonBasculeCours)));
    EXPECT_EQ(Bounds(489, 4, 30, 30), Place(ajoute));
    // The blocks were scaled to 150 and 90 (27 high): wanted widths now. Spacing Trunc(5 x
    // 1.5) = 7; need = 157 + 97 = 254; caption at 7; left block at 7 + cw + 7, y (39 - 27) div
    // 2 = 6; right block at 489 - 90 - 7 = 392.
    EXPECT_EQ((TRect{7, 0, 7 + cw144, 39}), p->RectCaption());
    EXPECT_EQ(Bounds(14 + cw144, 6, 150, 27), Place(gauche));
    EXPECT_EQ(Bounds(392, 6, 90, 27), Place(droite));
}

// The same bar on a 144 dpi screen: the form scales it when shown.
TEST_F(PanelTitre, PlacesSurUnEcranA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    TKtPanelTitre* p = Titre(400);
    p->SetBoutonQuitter(true);
    p->SetBoutonBasculeCours(true);
    p->AjouterBouton(-1, u"ajout")->SetGlyphe(C_icon_cog, clNone);
    p->SetCaption(u"Titre");
    TPanel* gauche = Bloc(p, CoteGauche, 100);
    TPanel* droite = Bloc(p, CoteDroit, 60);
    Fiche->Show();
    ASSERT_EQ(144, p->CurrentPPI());
    p->Redisposer();
    // As worked out for 144 dpi above: height 39, spacing 7, buttons 30 wide from 563 down.
    EXPECT_EQ(39, p->Height());
    EXPECT_EQ(7, p->Espacement());
    EXPECT_EQ(563, p->Bouton(NumBoutonQuitter)->Left());
    EXPECT_EQ(526, p->Bouton(NumBoutonBasculeCours)->Left());
    EXPECT_EQ(489, p->BoutonsAjoutes()[0]->Left());
    EXPECT_EQ(Bounds(14 + p->TailleCaption().cx, 6, 150, 27), Place(gauche));
    EXPECT_EQ(Bounds(392, 6, 90, 27), Place(droite));
}

TEST_F(PanelTitre, LesCotesSeReduisentEnProportionSaufLesBoutonsPlats) {
    TKtPanelTitre* p = Titre(300);
    p->SetCaption(u"Sans place");
    TPanel* a = Bloc(p, CoteGauche, 300);
    auto* plat = Creer<TKtFlatBoutonImage>(Fiche);
    plat->SetAutosize(false);
    plat->SetBounds(0, 0, 20, 20);
    ASSERT_EQ(1, p->AjouterControle(plat, CoteGauche, 5));
    TPanel* b = Bloc(p, CoteDroit, 200);
    p->Redisposer();
    // right = 300 - 5 + 5 = 300, left 0. need = 305 + 25 + 205 = 535 > 300: ratio 300 / 535
    // = 0.5607477; no room for the caption.
    EXPECT_TRUE(p->RectCaption().IsEmpty());
    // a: Trunc(300 x ratio) = 168 at 0 + 5; the flat button keeps 20 at 173 + 5;
    // b: Trunc(200 x ratio) = 112, right = max(198, 300 - 112 - 5 = 183) = 198.
    EXPECT_EQ(Bounds(5, 4, 168, 18), Place(a));
    EXPECT_EQ(Bounds(178, 3, 20, 20), Place(plat));
    EXPECT_EQ(Bounds(198, 4, 112, 18), Place(b));
    // The caption is not drawn.
    TBitmap bitmap;
    bitmap.SetSize(300, 26);
    essais::TCanevasEnregistreur canevas(bitmap.Canvas());
    p->SetCaption(u"Sans place!");
    Peindre(p, canevas);
    for (const essais::TPrimitive& pr : canevas.Primitives())
        EXPECT_NE(u"Sans place!", pr.Texte);
}

// The buttons reach the left part: the sides get nothing (TT_CommandesApplication: unchanged).
TEST_F(PanelTitre, SansPlaceLesCotesPrennentZero) {
    for (TypeTitre niveau : {TT_Principal, TT_CommandesApplication}) {
        SCOPED_TRACE(int(niveau));
        TKtPanelTitre* p = Titre(50);
        p->SetNiveauTitre(niveau);
        p->SetBoutonQuitter(true);
        p->SetBoutonConfiguration(true);
        TPanel* a = Bloc(p, CoteGauche, 40);
        TPanel* b = Bloc(p, CoteDroit, 30);
        p->Redisposer();
        // right = 45: button 9 at 25, right 20; button 8 at 0, right -5; + 5 = 0 = left.
        EXPECT_EQ(0, p->Bouton(NumBoutonConfiguration)->Left());
        const bool zero = niveau != TT_CommandesApplication;
        EXPECT_EQ(zero ? 0 : 40, a->Width());
        EXPECT_EQ(zero ? 0 : 30, b->Width());
        // Room again: the wanted widths come back.
        p->SetWidth(300);
        p->Redisposer();
        EXPECT_EQ(40, a->Width());
        EXPECT_EQ(30, b->Width());
        p->Free();
    }
}

TEST_F(PanelTitre, LeCentrePartageCeQuiResteEtUnCacheGardeSesEspaces) {
    TKtPanelTitre* p = Titre(400);
    TPanel* c1 = Bloc(p, CoteCentre, 10);
    TPanel* c2 = Bloc(p, CoteCentre, 10);
    TPanel* c3 = Bloc(p, CoteCentre, 10);
    c2->SetVisible(false);
    p->Redisposer();
    // left 0, right 400; spaces 3 x 2 x 5 = 30; w = (400 - 30) div 2 = 185: c1 at 5, c3 at
    // 5 + 185 + 5 + 5 = 200.
    EXPECT_EQ(Bounds(5, 4, 185, 18), Place(c1));
    EXPECT_EQ(Bounds(200, 4, 185, 18), Place(c3));
}

// Each letter a control (lower case: hidden), '|' a separator; the answer tells, for each
// separator, whether it shows.
TEST_F(PanelTitre, SeparateursVisiblesSeulementEntreDeuxControles) {
    struct Cas {
        std::string Suite;
        std::string Visibles;
    };
    const Cas cas[] = {{"|A|B|", "010"}, {"A||B", "10"},  {"A|b", "0"},
                       {"|", "0"},       {"A|b|C", "10"}, {"a|B|C", "01"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Suite);
        TKtPanelTitre* p = Titre(400);
        for (char ch : c.Suite) {
            if (ch == '|') {
                p->AjouterSeparateur(CoteGauche);
                continue;
            }
            Bloc(p, CoteGauche, 20)->SetVisible(std::isupper(static_cast<unsigned char>(ch)));
        }
        p->Redisposer();
        std::string visibles;
        for (const auto& ref : p->Controles(CoteGauche))
            if (ref->TitleSep) visibles += ref->FCtrl->Visible() ? '1' : '0';
        EXPECT_EQ(c.Visibles, visibles);
        p->Free();
    }
}

TEST_F(PanelTitre, UnSeparateurEspaceDeHuitEtSesNomsRestentUniques) {
    TKtPanelTitre* p = Titre(400);
    TPanel* a = Bloc(p, CoteGauche, 50);
    p->AjouterSeparateur(CoteGauche);
    TPanel* b = Bloc(p, CoteGauche, 50);
    // Position 0 of the right side would be named as position 0 of another side.
    TPanel* d = Bloc(p, CoteDroit, 50);
    p->AjouterSeparateur(CoteDroit);
    p->AjouterSeparateur(CoteDroit);
    p->Redisposer();
    TControl* sep = p->Controles(CoteGauche)[1]->FCtrl;
    // a at 5; the separator spaced by its own 8: at 63, 1 wide, 24 high at y 1; b spaced by
    // the separator's 8: at 64 + 8 = 72.
    EXPECT_EQ(Bounds(5, 4, 50, 18), Place(a));
    EXPECT_EQ(Bounds(63, 1, 1, 24), Place(sep));
    EXPECT_EQ(Bounds(72, 4, 50, 18), Place(b));
    EXPECT_TRUE(d->Visible());
    std::vector<String> noms;
    for (uint8_t cote : {CoteGauche, CoteDroit})
        for (const auto& ref : p->Controles(cote))
            if (ref->TitleSep) noms.push_back(ref->FCtrl->Name());
    EXPECT_EQ((std::vector<String>{u"Sep1", u"Sep1_2", u"Sep2"}), noms);
    EXPECT_EQ(sep, p->FindComponent(u"Sep1"));
}

// Changes mark the bar; the paint lays it out and tells so; a change of a docked control's
// width or visibility is noticed by the paint alone.
TEST_F(PanelTitre, DispositionPareuseALaPeinture) {
    TKtPanelTitre* p = Titre(400);
    TPanel* a = Bloc(p, CoteGauche, 100);
    TPanel* b = Bloc(p, CoteGauche, 50);
    int32_t misesAJour = 0;
    p->OnCtrlPosUpdated = [&](TObject* S) {
        EXPECT_EQ(p, S);
        ++misesAJour;
    };
    p->Redisposer();
    EXPECT_EQ(0, misesAJour) << "Redisposer is no paint";
    EXPECT_FALSE(p->DispositionRequise());
    // a at 0 + 5, b at 105 + 5.
    EXPECT_EQ(110, b->Left());

    p->SetCaption(u"Un titre");
    EXPECT_TRUE(p->DispositionRequise());
    EXPECT_TRUE(p->RectCaption().IsEmpty()) << "no layout before the paint";
    EXPECT_EQ(110, b->Left());
    Peindre(p);
    EXPECT_EQ(1, misesAJour);
    EXPECT_FALSE(p->RectCaption().IsEmpty());
    const int32_t apresCaption = p->RectCaption().Right;
    EXPECT_EQ(apresCaption + 5 + 100 + 5, b->Left());
    Peindre(p);
    EXPECT_EQ(1, misesAJour) << "nothing changed";

    // A width set from outside becomes the wanted width.
    a->SetWidth(80);
    EXPECT_FALSE(p->DispositionRequise());
    Peindre(p);
    EXPECT_EQ(2, misesAJour);
    EXPECT_EQ(80, p->Controles(CoteGauche)[0]->FDefaultWidth);
    EXPECT_EQ(apresCaption + 5 + 80 + 5, b->Left());
    a->SetVisible(false);
    Peindre(p);
    EXPECT_EQ(3, misesAJour);
    EXPECT_EQ(apresCaption + 5, b->Left());

    // A size change marks the bar.
    p->SetWidth(380);
    EXPECT_TRUE(p->DispositionRequise());
}

// On a shown form the window's own paint (a grab renders it) lays the bar out.
TEST_F(PanelTitre, SurUneFicheAfficheeLaPeintureDeLaFenetreDispose) {
    TKtPanelTitre* p = Titre(400);
    Fiche->Show();
    p->Widget()->grab();
    ASSERT_TRUE(p->DejaDispose());
    int32_t misesAJour = 0;
    p->OnCtrlPosUpdated = [&misesAJour](TObject*) { ++misesAJour; };
    p->SetCaption(u"Affichée");
    EXPECT_TRUE(p->RectCaption().IsEmpty());
    p->Widget()->grab();
    EXPECT_EQ(1, misesAJour);
    EXPECT_FALSE(p->DispositionRequise());
    EXPECT_EQ(5, p->RectCaption().Left);
}

TEST_F(PanelTitre, SansFenetreLaDispositionAttend) {
    auto* p = Creer<TKtPanelTitre>(Fiche);
    p->SetParent(Fiche);
    p->SetBounds(0, 0, 300, 26);
    p->SetBoutonQuitter(true);
    if (p->WidgetAllocated()) GTEST_SKIP() << "the parent made the window";
    Peindre(p);
    EXPECT_TRUE(p->DispositionRequise());
    EXPECT_FALSE(p->DejaDispose());
    EXPECT_EQ(p->Width(), p->LargeurPreferee(true)) << "no window: the current width";
}

// Title buttons 9 down to 1 from the right, then the added buttons; the keyboard order goes
// from left to right.
TEST_F(PanelTitre, OrdreDesBoutonsEtDeLaTabulation) {
    TKtPanelTitre* p = Titre(500);
    for (uint8_t n = 1; n <= NombreBoutonsTitre; ++n)
        p->SetBoutonPresent(n, true);
    TKtBoutonTitre* a = p->AjouterBouton(-1, u"a");
    TKtBoutonTitre* b = p->AjouterBouton(0, u"b");
    ASSERT_EQ((std::vector<TKtBoutonTitre*>{b, a}), p->BoutonsAjoutes());
    TPanel* g1 = Bloc(p, CoteGauche, 10);
    TPanel* g2 = Bloc(p, CoteGauche, 10);
    TPanel* centre = Bloc(p, CoteCentre, 10);
    TPanel* d1 = Bloc(p, CoteDroit, 10);
    TPanel* d2 = Bloc(p, CoteDroit, 10);
    p->Redisposer();
    std::vector<TControl*> deDroiteAGauche;
    for (uint8_t n = NombreBoutonsTitre; n >= 1; --n)
        deDroiteAGauche.push_back(p->Bouton(n));
    deDroiteAGauche.push_back(b);
    deDroiteAGauche.push_back(a);
    // 500 - 5 - 20 = 475 for button 9, then every 25 pixels to the left.
    int32_t x = 475;
    for (TControl* c : deDroiteAGauche) {
        EXPECT_EQ(x, c->Left());
        x -= 25;
    }
    std::vector<TWinControl*> ordre = {g1, g2, centre, d2, d1, a, b};
    for (uint8_t n = 1; n <= NombreBoutonsTitre; ++n)
        ordre.push_back(p->Bouton(n));
    for (size_t i = 0; i < ordre.size(); ++i)
        EXPECT_EQ(int32_t(i), ordre[i]->TabOrder()) << i;
    EXPECT_LT(d2->Left(), d1->Left());

    // Removing by identifier; an unknown one does nothing.
    EXPECT_EQ(1, p->ProchainNumeroGroupe());
    b->SetGroupIndex(4);
    EXPECT_EQ(5, p->ProchainNumeroGroupe());
    p->SupprimerBouton(u"inconnu");
    p->SupprimerBouton(u"B");
    EXPECT_EQ(2u, p->BoutonsAjoutes().size());
    p->SupprimerBouton(u"b");
    EXPECT_EQ(std::vector<TKtBoutonTitre*>{a}, p->BoutonsAjoutes());
    // Through the interface, without knowing the class.
    Ref<IPanelTitre> interface;
    IInterface* objet = static_cast<IPanelTitre*>(p);
    ASSERT_TRUE(Supports(objet, interface));
    EXPECT_EQ(a, p->BoutonsAjoutes()[0]);
    interface->SupprimerBouton(u"a");
    EXPECT_TRUE(p->BoutonsAjoutes().empty());
}

TEST_F(PanelTitre, AjouterControleRefuseSansRienLever) {
    TKtPanelTitre* p = Titre();
    p->SetBoutonAide(true);
    auto* c = Creer<TPanel>(Fiche);
    c->SetAlign(alClient);
    EXPECT_EQ(-1, p->AjouterControle(nullptr, CoteGauche, 5));
    EXPECT_EQ(-1, p->AjouterControle(p->Bouton(NumBoutonAide), CoteGauche, 5));
    EXPECT_EQ(-1, p->AjouterControle(c, 3, 5));
    EXPECT_EQ(alNone, c->Align()) << "prepared before the side was checked";
    EXPECT_NE(p, c->Parent());
    EXPECT_EQ(0, p->AjouterControle(c, CoteDroit, 5));
    EXPECT_EQ(-1, p->AjouterControle(c, CoteGauche, 5));
    EXPECT_TRUE(p->EstControleDuTitre(c));
    EXPECT_TRUE(c->ParentFont());
    EXPECT_TRUE(c->ParentColor());
    EXPECT_EQ(p, c->Parent());
}

TEST_F(PanelTitre, UnControleLibereAilleursQuitteLaBarre) {
    TKtPanelTitre* p = Titre();
    TPanel* a = Bloc(p, CoteGauche, 50);
    Bloc(p, CoteGauche, 50);
    p->Redisposer();
    a->Free();
    ASSERT_EQ(1u, p->Controles(CoteGauche).size());
    p->SetCaption(u"Encore");
    Peindre(p);
    EXPECT_EQ(5, p->Controles(CoteGauche)[0]->FCtrl->Left() - p->RectCaption().Right);
}

// --- title buttons ----------------------------------------------------------------------------

TEST_F(PanelTitre, LesNeufBoutonsDeTitre) {
    struct Cas {
        uint8_t Numero;
        TypeCodeChar Glyphe;
        String Hint;
        bool Bascule;
    };
    const Cas cas[] = {
        {NumBoutonBasculeCours, C_icon_fiche_T, u"", true},
        {NumBoutonPhoto, C_icon_photo, u"Photo", true},
        {NumBoutonContact, C_icon_uniF2BC, u"Fiche contact", true},
        {NumBoutonAssistant, C_icon_pencil, u"", true},
        {NumBoutonAide, C_icon_question, u"Aide", false},
        {NumBoutonPunaise, C_icon_pushpin, u"", true},
        {NumBoutonPleinEcran, C_icon_uniF2D0, u"", true},
        {NumBoutonConfiguration, C_icon_cog, u"Paramètres de l'affichage", false},
        {NumBoutonQuitter, C_icon_fermeture_widget, u"", false},
    };
    TKtPanelTitre* p = Titre(500);
    std::vector<std::pair<std::string, TObject*>> clics;
    auto noter = [&clics](std::string ANom) {
        return [&clics, ANom](TObject* S) { clics.emplace_back(ANom, S); };
    };
    p->OnBasculeCoursClick = noter("cours");
    p->OnPhotoClick = noter("photo");
    p->OnContactClick = noter("contact");
    p->OnAssistantClick = noter("assistant");
    p->OnAideClick = noter("aide");
    p->OnPunaiseClick = noter("punaise");
    p->OnPleinEcranClick = noter("plein");
    p->OnConfigurationClick = noter("config");
    p->OnQuitterClick = noter("quitter");
    const std::vector<std::string> attendus = {"cours",   "photo", "contact", "assistant", "aide",
                                               "punaise", "plein", "config",  "quitter"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Numero));
        EXPECT_EQ(nullptr, p->Bouton(c.Numero));
        p->SetBoutonPresent(c.Numero, true);
        TKtBoutonTitre* b = p->Bouton(c.Numero);
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(c.Glyphe, b->InfoChar().FCodeChar);
        EXPECT_EQ(c.Hint, b->Hint());
        EXPECT_EQ(c.Bascule ? c.Numero : 0, b->GroupIndex());
        EXPECT_TRUE(b->AllowAllUp());
        EXPECT_FALSE(b->TabStop());
        EXPECT_TRUE(p->EstControleDuTitre(b));
        b->Click();
        ASSERT_FALSE(clics.empty());
        EXPECT_EQ(attendus[c.Numero - 1], clics.back().first);
        EXPECT_EQ(b, clics.back().second);
        EXPECT_EQ(c.Bascule, b->EstEnfonce());
    }
    EXPECT_EQ(C_icon_uniF2D2, p->Bouton(NumBoutonPleinEcran)->InfoCharEnfonce().FCodeChar);
    EXPECT_EQ(fsAjouter,
              p->Bouton(NumBoutonBasculeCours)->InfoChar().InfoSuperposition.Superposition);
    // Button 1 toggled the course selection; the property drives its down state back.
    EXPECT_FALSE(p->AfficherCoursSelection());
    p->SetAfficherCoursSelection(true);
    EXPECT_FALSE(p->Bouton(NumBoutonBasculeCours)->EstEnfonce());
    p->SetBoutonQuitter(false);
    EXPECT_EQ(nullptr, p->Bouton(NumBoutonQuitter));
    EXPECT_FALSE(p->BoutonQuitter());
    EXPECT_EQ(nullptr, p->Bouton(0));
    EXPECT_EQ(nullptr, p->Bouton(10));
    // Created while the course selection is hidden: down from the start.
    p->SetBoutonBasculeCours(false);
    p->SetAfficherCoursSelection(false);
    p->SetBoutonBasculeCours(true);
    EXPECT_TRUE(p->Bouton(NumBoutonBasculeCours)->EstEnfonce());
}

TEST_F(PanelTitre, AideParLeServiceDesFichesSinonLEvenement) {
    TKtPanelTitre* p = Titre();
    int32_t aides = 0;
    p->OnAideClick = [&aides](TObject*) { ++aides; };
    p->SetIdentifiantAide(u"MFicheTitre");
    EXPECT_FALSE(p->BoutonAide()) << "no service: no button";
    p->SetBoutonAide(true);
    p->Bouton(NumBoutonAide)->Click();
    EXPECT_EQ(1, aides);

    Ref<TMonsieurFicheEssai> service(Creer<TMonsieurFicheEssai>());
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IMonsieurFiche::IID}, static_cast<IMonsieurFiche*>(service.Get()));
    p->SetBoutonAide(false);
    p->SetIdentifiantAide(u"MFicheTitre");
    ASSERT_TRUE(p->BoutonAide());
    EXPECT_EQ(u"Fiche MFicheTitre", p->Bouton(NumBoutonAide)->Hint());
    p->Bouton(NumBoutonAide)->Click();
    EXPECT_EQ(std::vector<String>{u"MFicheTitre"}, service->Fiches);
    EXPECT_EQ(1, aides);
    TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
}

// --- expanding --------------------------------------------------------------------------------

TEST_F(PanelTitre, LeBoutonDeDeploiementMontreEtCacheLeVoletSousLaBarre) {
    TKtPanelTitre* p = Titre(400);
    p->SetAlign(alTop);
    auto* volet = Creer<TPanel>(Fiche);
    volet->SetParent(Fiche);
    volet->SetBounds(0, 150, 400, 80);
    volet->SetVisible(false);
    std::vector<std::string> journal;
    p->OnExpand = [&](TObject* S) {
        EXPECT_EQ(p, S);
        journal.push_back("expand");
    };
    p->OnCollapse = [&](TObject*) { journal.push_back("collapse"); };
    p->SetExpandControl(volet);
    ASSERT_EQ(volet, p->ExpandControl());
    ASSERT_NE(nullptr, p->BoutonDeploiement());
    EXPECT_TRUE(p->Expanded());
    EXPECT_TRUE(volet->Visible());
    EXPECT_EQ(alTop, volet->Align()) << "neither top nor client: set to top";
    EXPECT_EQ(u"Cliquer ici pour déployer le volet", p->BoutonDeploiement()->Hint());
    EXPECT_EQ((std::vector<std::string>{"expand"}), journal);
    p->Redisposer();
    // left 0 + 5; its width is the bar's height.
    EXPECT_EQ(5, p->BoutonDeploiement()->Left());
    EXPECT_EQ(p->Height(), p->BoutonDeploiement()->Width());
    EXPECT_EQ(p->Top() + p->Height(), volet->Top());

    p->BoutonDeploiement()->Click();
    EXPECT_FALSE(p->Expanded());
    EXPECT_FALSE(volet->Visible());
    EXPECT_EQ((std::vector<std::string>{"expand", "collapse"}), journal);

    // One title panel per control; one of another parent is ignored.
    TKtPanelTitre* autre = Titre(400);
    autre->SetExpandControl(volet);
    EXPECT_EQ(nullptr, autre->ExpandControl());
    auto* ailleurs = Creer<TPanel>(Fiche);
    autre->SetExpandControl(ailleurs);
    EXPECT_EQ(nullptr, autre->ExpandControl());

    p->SetExpandControl(nullptr);
    EXPECT_EQ(nullptr, p->BoutonDeploiement());
    EXPECT_FALSE(p->Expanded());
}

// --- caption hint -----------------------------------------------------------------------------

TEST_F(PanelTitre, UnTitreCoupeSeMontreEnEntierDansLaBulle) {
    TKtPanelTitre* p = Titre(60);
    const String titre = u"Titre <b>long</b> & plus encore";
    p->SetCaption(titre);
    p->Redisposer();
    // left 0 + 5; at most 60 - 5 - 0 = 55 pixels.
    ASSERT_EQ((TRect{5, 0, 60, 26}), p->RectCaption());
    THintInfo info;
    info.HintStr = u"avant";
    info.CursorPos = TPoint{20, 10};
    p->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(
                  u"<div style=\"font-weight: bold\">Titre &lt;b&gt;long&lt;/b&gt; &amp; plus "
                  u"encore</div>",
                  0),
              info.HintStr);
    // Outside the caption, or a caption that fits: the hint stays.
    info.HintStr = u"avant";
    info.CursorPos = TPoint{2, 10};
    p->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(u"avant", info.HintStr);
    p->SetWidth(400);
    p->Redisposer();
    info.CursorPos = TPoint{20, 10};
    p->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(u"avant", info.HintStr);
    // The caption equal to the name counts as none.
    p->SetName(u"Barre");
    p->SetCaption(u"Barre");
    p->Redisposer();
    EXPECT_TRUE(p->RectCaption().IsEmpty());
    EXPECT_EQ(0, p->TailleCaption().cx);
}

TEST_F(PanelTitre, LargeurPreferee) {
    TKtPanelTitre* p = Titre(400);
    p->SetBoutonQuitter(true);
    TPanel* a = Bloc(p, CoteGauche, 100);
    p->AjouterSeparateur(CoteGauche);
    Bloc(p, CoteGauche, 40);
    p->SetCaption(u"Titre");
    p->Redisposer();
    a->SetWidth(70);
    // 5 + (20 + 5) for the button + (100 + 5) + (1 + 8) + (40 + 8) + 5 + the caption.
    const int32_t cw = p->TailleCaption().cx;
    EXPECT_EQ(197 + cw, p->LargeurPreferee(true));
    EXPECT_EQ(167 + cw, p->LargeurPreferee(false));
}

// --- capture ----------------------------------------------------------------------------------

TEST_F(PanelTitre, CaptureDesNiveaux) {
    Fiche->SetColor(0xFFFFFF);
    struct Cas {
        TypeTitre Niveau;
        String Texte;
    };
    // Each new bar aligned at the top goes above the ones before.
    const Cas cas[] = {{TT_CommandesApplication, u"Commandes de l'application"},
                       {TT_PiedDePage, u"Pied de page"},
                       {TT_SecondaireSkin, u"Secondaire du skin"},
                       {TT_Secondaire, u"Titre secondaire"},
                       {TT_Principal, u"Titre principal"}};
    for (const Cas& c : cas) {
        TKtPanelTitre* p = Titre(480);
        p->SetNiveauTitre(c.Niveau);
        p->SetAlign(alTop);
        p->SetCaption(c.Texte);
        p->SetBoutonQuitter(true);
        p->SetBoutonAide(true);
        p->SetBoutonPunaise(true);
        if (c.Niveau == TT_Principal) {
            TypeInfoChar icone;
            icone.CreateBasic(C_icon_cog, clNone, efsNormal, rNormal);
            p->SetIcone(icone);
        }
        auto* libelle = Creer<TLabel>(Fiche);
        libelle->SetCaption(u"Libellé");
        libelle->SetBounds(0, 0, 50, 14);
        p->AjouterControle(libelle, CoteDroit, 5);
        p->AjouterSeparateur(CoteDroit);
        Bloc(p, CoteDroit, 60);
    }
    Fiche->Show();
    essais::CapturerEcran("niveaux");
    // The same bars in the dark theme: the level gives its colours again.
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
    Fiche->SetColor(0x202020);
    for (int32_t i = 0; i < Fiche->ControlCount(); ++i)
        if (auto* p = dynamic_cast<TKtPanelTitre*>(Fiche->Controls(i)))
            p->SetNiveauTitre(p->NiveauTitre());
    essais::CapturerEcran("niveaux-sombres");
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
    SUCCEED();
}

} // namespace
