// The toast window: its kinds and placements (and the refusal of values past their tables),
// its size, its painting, how it is hidden (click, owner's timer, its own), the factory and
// the holder of component services; and captures of a skinned form with its toast in the
// light and the dark look.

#include "CommunProduits/Affichage/base/KtToastForm.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/base/InstanciateurToast.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontImage.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "CommunProduits/Application/InstanciateursServicesComposants.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "platform/vcl/ZonesListe.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace KtToastForm;

// The primary screen's work area in the tests: (0, 0, 1920, 1040); scroll bars 17 at 96.
constexpr int32_t Barre = 17;

// Gives every test a fresh application and a fresh holder of component services, and undoes the
// global state a test may have changed. The skin service is optional: a test that needs it calls
// ServiceSkin before it creates its windows.
class Toast : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            Ref<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesComposants>()));
    }
    void TearDown() override {
        // The services and the skin extension are global registrations, so they are withdrawn
        // before the application is freed, and the next test starts without them. Freeing the
        // application also frees the forms it owns.
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        if (skin_) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
        skin_ = nullptr;
        FreeAndNil(app_);
        OptionsLibrairiesCourantes.GestionThemesVCL = options_;
    }
    void ServiceSkin(bool ASombre) {
        // A second call in the same test replaces the service: the old registration is removed
        // first, then the styles are reset and registered again. The options are written before
        // TGestionSkin is created, so the new object finds the wanted look already set.
        if (skin_) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
        plateforme::ReinitialiserStyles();
        ImplGestionSkin::EnregistrerStylesIntegres();
        auto& o = OptionsLibrairiesCourantes.GestionThemesVCL;
        o.themeactif = true;
        o.ModeSombre = ASombre;
        o.chargementdepuisfichier = false;
        skin_ = Ref<IGestionSkin>(Creer<TGestionSkin>(nullptr));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, skin_.Get());
    }
    // The main form, a plain form of the class library, shown.
    TForm* Principale(const TRect& ALimites) {
        auto* f = Creer<TForm>(app_, CreateNew);
        f->SetBounds(ALimites.Left, ALimites.Top, ALimites.Width(), ALimites.Height());
        // Declared as the main form before it is shown; the toasts created without an owner rely
        // on such a form being present in these tests.
        app_->DefinirFormePrincipale(f);
        f->Show();
        return f;
    }
    // A skinned window built in code, shown there.
    TKtSkinForm* Fenetre(const TRect& ALimites) {
        auto* f = Creer<TKtSkinForm>(app_, u"Serveurs publiés", 1);
        f->SetBounds(ALimites.Left, ALimites.Top, ALimites.Width(), ALimites.Height());
        // The position is requested as well as set through the bounds, so that showing the window
        // leaves it at the given corner.
        f->DemanderPosition(ALimites.TopLeft());
        f->Show();
        return f;
    }
    static TListBox* Liste(TWinControl* AParent, const TRect& ALimites) {
        // The parent is also the owner, so the list counts among the form's components and is
        // freed with it unless a test frees it earlier.
        auto* l = new TListBox(AParent);
        l->SetParent(AParent);
        l->SetBounds(ALimites.Left, ALimites.Top, ALimites.Width(), ALimites.Height());
        return l;
    }
    // Client area in screen coordinates, which is the space the toast's bounds are expressed in.
    static TRect RectEcran(TControl* AControle) {
        const TPoint o = AControle->ClientToScreen(TPoint{0, 0});
        return Bounds(o.X, o.Y, AControle->ClientWidth(), AControle->ClientHeight());
    }
    // The form hands out its toast as an interface; the cast reaches the window behind it and
    // yields null if there is none.
    static TKtToastForm* ToastDe(TKtCustomForm* AForme) {
        return dynamic_cast<TKtToastForm*>(AForme->Toast());
    }

    TApplication* app_ = nullptr;
    Ref<IGestionSkin> skin_;
    // Copied when the fixture is constructed, before a test can alter the options, and written
    // back in TearDown.
    TypeOptionsLibrairies_GestionThemesVCL options_ = OptionsLibrairiesCourantes.GestionThemesVCL;
};

// --- tables ---------------------------------------------------------------------------------

TEST_F(Toast, ChaqueGenreDonneSonGlypheBlancEtSaCouleur) {
    Principale(Bounds(100, 100, 800, 600));
    auto* toast = Creer<TKtToastForm>(nullptr);
    struct TCas {
        uint8_t Genre;
        TypeCodeChar Code;
        TColor Couleur;
    };
    // A TColor holds its bytes as blue, green, red from high to low, so 0x0000B5 is a dark red and
    // 0x345700 has blue 0x34, green 0x57 and no red.
    const TCas cas[] = {{0, 0xF00C, TColor(0x345700)},
                        {1, 0xE931, TColor(0xA85900)},
                        {2, 0xF12A, TColor(0xB40091)},
                        {3, 0xF071, TColor(0x0000B5)}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(int(c.Genre));
        // The same window is reused for the four kinds, so this also shows that a later kind
        // replaces the glyph and colour of the one before.
        toast->Afficher(c.Genre, u"Texte", ptCentre);
        const TypeInfoChar& info = toast->TessFontImage->InfoChar();
        EXPECT_EQ(info.FCodeChar, c.Code);
        EXPECT_EQ(info.FontColor, clWhite);
        EXPECT_EQ(info.PictoState, efsNormal);
        EXPECT_EQ(info.FRatio, rNormal);
        EXPECT_EQ(toast->CouleurGenre(), c.Couleur);
        EXPECT_EQ(toast->TessFontImage->Color(), c.Couleur);
        EXPECT_EQ(toast->Color(), clWhite);
        EXPECT_EQ(toast->ShowCaption(), u"Texte");
    }
}

// Never read past a table: an unknown kind is refused before anything changes (a placement
// above 3 is placement 1).
TEST_F(Toast, UnGenreHorsTableEstRefuse) {
    Principale(Bounds(100, 100, 800, 600));
    auto* toast = Creer<TKtToastForm>(nullptr);
    struct TCas {
        uint8_t Genre, Placement;
        const char16_t* Message;
    };
    const TCas cas[] = {{4, 0, u"Genre de toast inconnu : 4"},
                        {255, 2, u"Genre de toast inconnu : 255"}};
    // Caught by hand because the message, which quotes the refused number, is checked too.
    for (const TCas& c : cas) {
        try {
            toast->Afficher(c.Genre, u"Refusé", c.Placement);
            ADD_FAILURE() << "no exception for " << int(c.Genre) << "/" << int(c.Placement);
        } catch (const EArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.Message, c.Message);
        }
        // The refusal leaves the toast hidden and its caption empty, so it must happen before the
        // text is stored.
        EXPECT_FALSE(toast->Visible());
        EXPECT_EQ(toast->ShowCaption(), u"");
    }
    // The requested point belongs to the window and cannot be worked out from an anchor, so this
    // function refuses that placement although Afficher accepts it.
    EXPECT_THROW(PointPlacement(ptPointDemande, Rect(0, 0, 10, 10), TSize{5, 5}, 1, 1),
                 EArgumentOutOfRangeException);
}

// For the first centre, (100 + 501) / 2 truncates to 300. For the negative one, (-301 - 100) / 2 =
// -200.5 must become -200, where rounding down would give -201. The corner placements leave two
// scroll bars free, 2 * 17 = 34, so the left edge is 500 - 240 - 34 = 226.
TEST_F(Toast, PointDeChaquePlacement) {
    struct TCas {
        const char* Nom;
        uint8_t Placement;
        TRect Ancre;
        TPoint Attendu;
    };
    // A 240 × 50 toast, bars of 17; the divisions truncate toward zero.
    const TCas cas[] = {
        {"centre", ptCentre, Rect(100, 200, 501, 401), {300 - 120, 300 - 25}},
        {"centre en negatif", ptCentre, Rect(-301, -101, -100, 0), {-200 - 120, -50 - 25}},
        {"coin bas droit",
         ptCoinBasDroit,
         Rect(100, 200, 500, 400),
         {500 - 240 - 34, 400 - 50 - 34}},
        {"sous a droite", ptSousADroite, Rect(100, 200, 500, 400), {500 - 240 - 34, 400}},
        {"4 comme 1", 4, Rect(100, 200, 500, 400), {500 - 240 - 34, 400 - 50 - 34}},
        {"255 comme 1", 255, Rect(100, 200, 500, 400), {500 - 240 - 34, 400 - 50 - 34}},
    };
    // Values above 3 fall back to placement 1, so 4 and 255 expect the same point as the bottom
    // right corner.
    for (const TCas& c : cas)
        EXPECT_EQ(PointPlacement(c.Placement, c.Ancre, TSize{240, 50}, Barre, Barre), c.Attendu)
            << c.Nom;
}

// --- the window -----------------------------------------------------------------------------

TEST_F(Toast, SansBordureEtSaHauteurDe50MalgreLeMinimumDeLaFicheDeBase) {
    // Must come before the window is built, since the toast's skin data is compared with this
    // service's further down.
    ServiceSkin(false);
    TKtSkinForm* principale = Fenetre(Bounds(100, 100, 800, 600));
    auto* toast = Creer<TKtToastForm>(principale);
    EXPECT_EQ(toast->Owner(), principale);
    EXPECT_EQ(toast->Controle(), principale);
    EXPECT_EQ(toast->ClientWidth(), 240);
    EXPECT_EQ(toast->ClientHeight(), 50);
    // A minimum size left on the window would stretch it beyond 50 pixels, so both minimums have
    // to be 0.
    EXPECT_EQ(toast->Constraints()->MinHeight(), 0);
    EXPECT_EQ(toast->Constraints()->MinWidth(), 0);
    EXPECT_EQ(toast->BorderStyle(), bsNone);
    EXPECT_TRUE(toast->StyleElements.EstVide());
    EXPECT_EQ(toast->GetKtSkinData(), skin_->GetSkinData(1));
    // The glyph at the left, inside its margins.
    EXPECT_EQ(toast->TessFontImage->Align(), alLeft);
    EXPECT_EQ(toast->TessFontImage->Width(), 20);
    EXPECT_EQ(toast->TessFontImage->Left(), 8);
    toast->Afficher(1, u"Information", ptCentre);
    // Measured again after the show, because showing could bring a minimum height back into play.
    EXPECT_EQ(toast->ClientHeight(), 50);
}

// At 120 dpi: the window designed at 96 scaled (client about 300 × 62), its height kept, the bars
// of its own resolution in the placement.
TEST_F(Toast, A120DpiTailleEtBarresDeSaResolution) {
    if (essais::AvecEcrans("120")) return;
    TForm* principale = Principale(Bounds(100, 100, 800, 600));
    TListBox* liste = Liste(principale, Bounds(20, 40, 500, 300));
    Ref<IToast> toast;
    Ref<IInstanciateurToast>(Creer<TInstanciateurToast>())->Instancier(toast, liste);
    auto* fenetre = dynamic_cast<TKtToastForm*>(toast.Get());
    EXPECT_EQ(fenetre->CurrentPPI(), 120);
    // Scaled as the class library scales a form (its rounding), not raised to the 125 minimum.
    EXPECT_NEAR(fenetre->ClientWidth(), 300, 1);
    EXPECT_NEAR(fenetre->ClientHeight(), 62, 1);
    toast->Afficher(2, u"Résolution", ptSousADroite);
    // The bar width is asked for at 120 dpi, and the next check makes sure it differs from the 96
    // dpi value. Otherwise a placement using the wrong resolution would pass unnoticed.
    const int32_t barre = GetSystemMetricsForDpi(SM_CXVSCROLL, 120);
    EXPECT_GT(barre, Barre);
    const TRect r = RectEcran(liste);
    EXPECT_EQ(fenetre->BoundsRect().TopLeft(),
              (TPoint{r.Right - fenetre->Width() - 2 * barre, r.Bottom}));
}

TEST_F(Toast, GenreTroisSousLaListeADroiteGardeDansLaZoneDeTravail) {
    struct TCas {
        const char* Nom;
        TRect Fiche;
        TRect Liste;
        bool AuBasDeLEcran;
    };
    const TCas cas[] = {
        {"place dessous", Bounds(100, 100, 800, 600), Bounds(20, 40, 500, 300), false},
        // The list's bottom on the screen's bottom (1080), below the work area (1040).
        {"ecran touche", Bounds(100, 480, 800, 600), Bounds(20, 40, 500, 600 - 40), true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TForm* principale = Principale(c.Fiche);
        // Without a border the client area fills the whole window, so the list's coordinates add
        // directly to the form's. The bounds are set again afterwards so that the outer size is
        // that of the table. In the second case the list ends at 480 + 40 + 560 = 1080.
        principale->SetBorderStyle(bsNone);
        principale->SetBounds(c.Fiche.Left, c.Fiche.Top, c.Fiche.Width(), c.Fiche.Height());
        TListBox* liste = Liste(principale, c.Liste);
        Ref<IToast> toast;
        Ref<IInstanciateurToast>(Creer<TInstanciateurToast>())->Instancier(toast, liste);
        ASSERT_TRUE(toast);
        toast->Afficher(3, u"Le port 443 est déjà utilisé", ptSousADroite);
        auto* fenetre = dynamic_cast<TKtToastForm*>(toast.Get());
        const TRect r = RectEcran(liste);
        const TRect t = fenetre->BoundsRect();
        EXPECT_EQ(fenetre->Owner(), principale);
        // In both cases the list's right edge is 100 + 20 + 500 = 620, so a toast 240 wide starts
        // at 620 - 240 - 34 = 346.
        EXPECT_EQ(t.Left, r.Right - t.Width() - 2 * Barre);
        if (c.AuBasDeLEcran) {
            EXPECT_GT(r.Bottom + t.Height(), 1040) << "no room below the list";
            // The toast slides up until its bottom meets the work area's, and so covers part of
            // the list instead of leaving the screen.
            EXPECT_EQ(t.Bottom, 1040);
        } else {
            EXPECT_EQ(t.Top, r.Bottom);
        }
        EXPECT_EQ(fenetre->CouleurGenre(), TColor(0x0000B5));
        EXPECT_EQ(fenetre->TessFontImage->InfoChar().FCodeChar, C_icon_warning_sign);
        // The reference goes before the form that owns the window, so that it does not outlive
        // what it points to.
        toast = nullptr;
        principale->Free();
    }
}

TEST_F(Toast, PlacementTroisAuPointDemande) {
    Principale(Bounds(100, 100, 800, 600));
    auto* toast = Creer<TKtToastForm>(nullptr);
    // The point has to be given before Afficher, which reads it for this placement.
    toast->DemanderPosition(TPoint{400, 300});
    toast->Afficher(0, u"Enregistré", ptPointDemande);
    EXPECT_EQ(toast->BoundsRect().TopLeft(), (TPoint{400, 300}));
    // Shown already: asked again, moved at once, kept inside the work area.
    toast->DemanderPosition(TPoint{1900, 1030});
    toast->Afficher(0, u"Enregistré", ptPointDemande);
    // At (1900, 1030) the 240 by 50 toast would end at (2140, 1080). It is pulled back on both
    // axes, which puts its corner at (1680, 990).
    EXPECT_EQ(toast->BoundsRect().BottomRight(), (TPoint{1920, 1040}));
}

// The whole window in the kind's colour, the text in Arial bold 10 white, centred right of the
// glyph within the padding.
TEST_F(Toast, PeintLaCouleurDuGenreEtLeTexteCentreApresLeGlyphe) {
    Principale(Bounds(100, 100, 800, 600));
    auto* toast = Creer<TKtToastForm>(nullptr);
    toast->Afficher(3, u"Attention", ptCentre);
    essais::TCanevasEnregistreur canevas;
    // The conversion to TCanvas* comes first because the receiver reads the integer back as a
    // pointer to that base type.
    toast->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
    bool fond = false, texte = false;
    // The text area starts 8 pixels after the glyph and ends 8 before the window's right edge.
    // With the glyph at 8 and 20 wide, it runs from 36 to 232 and its centre is 134.
    const int32_t gauche = toast->TessFontImage->BoundsRect().Right + 8;
    for (const essais::TPrimitive& p : canevas.Primitives()) {
        // The flag is rewritten at each fill of the whole window, so the last such fill decides
        // the colour that counts.
        if (p.Nom == "FillRect" &&
            p.Arguments == std::vector<int64_t>{0, 0, toast->Width(), toast->Height()})
            fond = p.Etat.CouleurPinceau == TColor(0x0000B5);
        if (p.Texte == u"Attention") {
            texte = p.Etat.Police == u"Arial" && p.Etat.StylePolice.Contient(fsBold) &&
                    p.Etat.CouleurPolice == clWhite;
            ASSERT_EQ(p.Arguments.size(), 2u) << p.Ligne();
            // Measures with the same font on a second canvas, which leaves the one being walked
            // through untouched.
            essais::TCanevasEnregistreur mesure;
            KtJeuxCouleurs::InitialiserPolice(mesure.Font(), TFontStyles{fsBold}, 10, clWhite);
            const int64_t largeur = mesure.TextWidth(u"Attention");
            EXPECT_GE(p.Arguments[0], gauche) << p.Ligne();
            // The start of the text plus half its width must fall on the middle of the text area,
            // within the one pixel that integer halving can lose.
            EXPECT_NEAR(p.Arguments[0] + largeur / 2, (gauche + toast->Width() - 8) / 2, 1)
                << p.Ligne();
        }
    }
    EXPECT_TRUE(fond);
    EXPECT_TRUE(texte);
}

// --- hiding ---------------------------------------------------------------------------------

TEST_F(Toast, UnClicNImporteOuLeMasque) {
    Principale(Bounds(100, 100, 800, 600));
    auto* toast = Creer<TKtToastForm>(nullptr);
    // The first point lies over the text and the second over the glyph, which is a control of its
    // own: a click there has to hide the toast as well.
    const TPoint points[] = {{150, 25}, {18, 25}};
    for (const TPoint& p : points) {
        // The previous click hid the window, so it is shown again for the next point.
        toast->Afficher(2, u"Cliquez-moi", ptCentre);
        ASSERT_TRUE(toast->Visible());
        toast->EnvoyerMessagePeer(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(p.X, p.Y));
        toast->EnvoyerMessagePeer(WM_LBUTTONUP, 0, PointVersLParam(p.X, p.Y));
        EXPECT_FALSE(toast->Visible()) << p.X;
    }
}

TEST_F(Toast, MasqueParLaMinuterieDeSaFicheOuParLaSienne) {
    // Created before the form so that the test clock is in place when the timers start, and
    // destroyed after the last check.
    essais::THorlogeEssai horloge;
    TKtSkinForm* principale = Fenetre(Bounds(100, 100, 800, 600));
    principale->AfficherToastTemporaire(3, u"Connexion perdue", ptSousADroite, 500);
    TKtToastForm* toast = ToastDe(principale);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->Visible());
    // One millisecond before the 500 asked for, the toast must still be there; 10 more reach 509,
    // past the end.
    horloge.Avancer(499);
    EXPECT_TRUE(toast->Visible());
    horloge.Avancer(10);
    EXPECT_FALSE(toast->Visible());
    // The next show brings the same window back; through IToast, its own timer hides it.
    principale->AfficherToast(0, u"Reconnecté", ptCentre);
    // The form keeps its toast after hiding it, so the pointer taken earlier is still the right
    // one.
    EXPECT_EQ(ToastDe(principale), toast);
    EXPECT_TRUE(toast->Visible());
    // Called on the toast itself this time, so the delay of 300 is counted by the toast's timer
    // and not by the form's.
    principale->Toast()->AfficherToastTemporaire(1, u"Synchronisé", ptCentre, 300);
    EXPECT_TRUE(toast->Visible());
    EXPECT_EQ(toast->ShowCaption(), u"Synchronisé");
    horloge.Avancer(310);
    EXPECT_FALSE(toast->Visible());
    // Its form releases it: freed with its last reference.
    const int32_t composants = principale->ComponentCount();
    principale->Free();
    EXPECT_GT(composants, 0);
}

// --- factory and holder ---------------------------------------------------------------------

TEST_F(Toast, LInstanciateurEtLesServicesDeComposants) {
    TKtSkinForm* principale = Fenetre(Bounds(100, 100, 800, 600));
    Ref<IInstanciateursServicesComposants> services =
        I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    ASSERT_TRUE(services);
    Ref<IInstanciateurToast> instanciateur = services->GetInstanciateurToast();
    ASSERT_TRUE(instanciateur);
    // A caller receives its own factory, so two requests must not return the same object.
    EXPECT_FALSE(instanciateur == services->GetInstanciateurToast()) << "a new one each time";
    // The windows of later services are not part of the program yet.
    EXPECT_FALSE(services->GetInstanciateurMemoDebugger());
    EXPECT_FALSE(services->GetInstanciateurTVDebugger());
    // The popup menus' search window and the correction dialog are.
    Ref<IInstanciateurSpellRichEditDialog> correcteur =
        services->GetInstanciateurSpellRichEditDialog();
    ASSERT_TRUE(correcteur);
    EXPECT_FALSE(correcteur == services->GetInstanciateurSpellRichEditDialog());
    Ref<IInstanciateurSearchPopupMenuItem> recherche =
        services->GetInstanciateurSearchPopupMenuItem();
    ASSERT_TRUE(recherche);
    EXPECT_FALSE(recherche == services->GetInstanciateurSearchPopupMenuItem());

    // Without a control: none.
    Ref<IToast> toast;
    // A null control is not an error: the call returns normally and the reference stays empty.
    instanciateur->Instancier(toast, nullptr);
    EXPECT_FALSE(toast);
    // For a control on a form: owned by that form, freed with its last reference.
    TListBox* liste = Liste(principale, Bounds(10, 10, 200, 100));
    // Taken once the list exists, so the increase of one after the call is the toast alone.
    const int32_t avant = principale->ComponentCount();
    instanciateur->Instancier(toast, liste);
    ASSERT_TRUE(toast);
    auto* fenetre = dynamic_cast<TKtToastForm*>(toast.Get());
    EXPECT_EQ(fenetre->Owner(), principale);
    EXPECT_EQ(fenetre->Controle(), liste);
    EXPECT_EQ(principale->ComponentCount(), avant + 1);
    // The control going first is forgotten: no placement is computed from it.
    liste->Free();
    EXPECT_EQ(fenetre->Controle(), nullptr);
    toast->Afficher(1, u"Sans ancre", ptSousADroite);
    EXPECT_TRUE(toast->Visible());
    toast = nullptr;
    // Both are gone by now, the list freed by hand and the toast with its last reference, hence
    // one fewer than when the list alone was counted.
    EXPECT_EQ(principale->ComponentCount(), avant - 1);
    // A control on no form.
    auto* orpheline = new TListBox(nullptr);
    orpheline->SetName(u"ListeSeule");
    try {
        instanciateur->Instancier(toast, orpheline);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message, u"Le contrôle 'ListeSeule' n'a pas de fenêtre parente");
    }
    // The failed call must not leave a half-built toast in the caller's reference.
    EXPECT_FALSE(toast);
    orpheline->Free();
}

// For a person to look at: a skinned window with a warning toast under its list, in the light
// and the dark look.
TEST_F(Toast, CapturesClairEtSombre) {
    // Installed for the test only: the process's fonts are as found afterwards.
    void* police = InstallerPoliceTessFont();
    ASSERT_NE(police, nullptr);
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "sombre" : "clair");
        // Switches the look before any window of this pass is created, so that they are built with
        // the right skin.
        ServiceSkin(sombre);
        // A plain form over the whole work area gives the capture an even background behind the
        // skinned window.
        Principale(Bounds(0, 0, 1920, 1040))->SetColor(sombre ? clGray : clWhite);
        TKtSkinForm* principale = Fenetre(Bounds(200, 150, 640, 420));
        TListBox* liste = Liste(principale, Bounds(20, 20, 580, 250));
        for (const char16_t* nom : {u"Espace Parents", u"Espace Élèves", u"Espace Enseignants"})
            liste->Items()->Add(nom);
        Ref<IToast> toast;
        Ref<IInstanciateurToast>(Creer<TInstanciateurToast>())->Instancier(toast, liste);
        toast->Afficher(3, u"Le port 443 est déjà utilisé", ptSousADroite);
        EXPECT_TRUE(toast->Visible());
        essais::CapturerEcran(sombre ? "toast-sombre" : "toast-clair");
        // Released before the application, which owns the form that in turn owns the toast.
        toast = nullptr;
        // Frees both windows of this pass, so that the next look starts with an empty screen. The
        // new application also leaves TearDown something to free after the last pass.
        FreeAndNil(app_);
        app_ = Creer<TApplication>(nullptr);
    }
    // Removed after the loop, since both passes paint their glyphs with this font.
    RemoveFontMemResourceEx(police);
}

} // namespace
