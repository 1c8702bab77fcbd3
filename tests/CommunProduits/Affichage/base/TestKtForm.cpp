/*
 * Checks the base form of the application's windows from creation to closing: defaults, resource
 * reading, placement on one or two screens, fitting to the work area, grouped resize events, keys,
 * help, toasts and painting. The test form reads a resource that records the state it finds, which
 * reveals the order of creation. Factories and services are replaced by doubles that keep a
 * journal, and these are registered globally, so the tests that install them also remove them.
 * Modal windows block their caller, so what happens inside them is run by a call posted
 * beforehand.
 */
#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComposantsGlobaux.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/RessourcesFiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window of the console: 300 × 200 at (10, 20), its resource asking a minimum of 50.
class TFicheKtEssai : public TKtCustomForm {
    KT_CLASSE(TFicheKtEssai, TKtCustomForm)
public:
    using TKtCustomForm::TKtCustomForm;
    // These two flags are written by the resource reader, not by the form, so they hold the state
    // at the moment of reading.
    bool LueEnCreation = false;
    bool DefautsAvantLecture = false;
    int32_t Creations = 0;

protected:
    // Counting the calls, where a flag would do for presence, also catches a second call after the
    // resource is read.
    void ApresCreation() override { ++Creations; }
};
KT_DEFINIR_CLASSE(TFicheKtEssai, TKtCustomForm)

class TFicheKtSansRessource : public TKtCustomForm {
    KT_CLASSE(TFicheKtSansRessource, TKtCustomForm)
public:
    using TKtCustomForm::TKtCustomForm;
};
// No resource is registered for this class, so creating it must raise EResNotFound.
KT_DEFINIR_CLASSE(TFicheKtSansRessource, TKtCustomForm)

void RessourceFicheKtEssai(TFicheKtEssai& AFiche) {
    // The state is captured before the reader changes anything. Moved below the setters, these
    // lines could see the resource's values in place of the form's defaults.
    AFiche.LueEnCreation = AFiche.FormState().Contient(fsCreating);
    AFiche.DefautsAvantLecture = AFiche.KeyPreview && AFiche.BorderWidth() == 1 &&
                                 AFiche.BorderStyle() == bsSingle && AFiche.CurrentPPI() == 96;
    AFiche.SetBounds(10, 20, 300, 200);
    // The minimum of 50 is there to be overridden: the form must end with its own, larger minimum,
    // which proves that it is applied after the resource.
    AFiche.Constraints()->SetMinHeight(50);
    AFiche.Constraints()->SetMinWidth(50);
    AFiche.SetCaption(u"Fiche d'essai");
}

} // namespace

KT_RESSOURCE_FICHE(TFicheKtEssai, RessourceFicheKtEssai)

namespace {

// The help-sheet service, the flat button and the toast as the form sees them.
class TMonsieurFicheFactice : public TInterfacedObject, public IMonsieurFiche {
    KT_CLASSE(TMonsieurFicheFactice, TInterfacedObject)
public:
    std::vector<String> Fiches;
    // The double only notes the name asked for, which is enough to tell whether the help button
    // reached the service or fell back to the event.
    int32_t AfficherFiche(const String& ANom) override {
        Fiches.push_back(ANom);
        return 1;
    }
    String TitreFiche(const String&) override { return {}; }
};
KT_DEFINIR_CLASSE(TMonsieurFicheFactice, TInterfacedObject, IMonsieurFiche)

struct TJournalToast {
    // The journal belongs to the factory and not to the toast, so it can still be read after the
    // form has released its toast.
    int32_t Crees = 0;
    std::vector<String> Textes;
    bool Visible = false;
    TControl* Controle = nullptr;
};

class TToastFactice : public TInterfacedObject, public IToast {
    KT_CLASSE(TToastFactice, TInterfacedObject)
public:
    // Set by the factory right after creation. Afficher, Masquer and Visible dereference it, so a
    // toast created elsewhere must receive a journal before use.
    TJournalToast* Journal = nullptr;
    void Afficher(uint8_t, const String& ATexte, uint8_t) override {
        Journal->Textes.push_back(ATexte);
        Journal->Visible = true;
    }
    void Masquer() override { Journal->Visible = false; }
    void DemanderPosition(const TPoint&) override {}
    // Left empty on purpose of the check: a form that delegated its temporary toasts to this
    // method would leave no text in the journal. The form is expected to use Afficher, then
    // Masquer when its own delay ends.
    void AfficherToastTemporaire(uint8_t, const String&, uint8_t, uint32_t) override {}
    bool Visible() override { return Journal->Visible; }
};
KT_DEFINIR_CLASSE(TToastFactice, TInterfacedObject, IToast)

class TInstanciateursFactices : public TInterfacedObject,
                                public IInstanciateursServicesComposants,
                                public IInstanciateurToast {
    KT_CLASSE(TInstanciateursFactices, TInterfacedObject)
public:
    TJournalToast Journal;
    // One object plays both roles, so the form obtains the toast factory from the general one as
    // it does in the application.
    Ref<IInstanciateurToast> GetInstanciateurToast() override { return this; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return nullptr; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return nullptr; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
    void Instancier(Ref<IToast>& AToast, TControl* AControle) override {
        ++Journal.Crees;
        Journal.Controle = AControle;
        auto* toast = Creer<TToastFactice>();
        // The journal is attached before the toast is handed over, since the caller may use it at
        // once.
        toast->Journal = &Journal;
        AToast = toast;
    }
};
KT_DEFINIR_CLASSE(TInstanciateursFactices, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateurToast)

class FicheKt : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    // The main form, a plain form of the class library.
    TForm* Principale(int32_t AGauche, int32_t AHaut, int32_t ALargeur, int32_t AHauteur) {
        // CreateNew builds the form without looking for a resource, which a plain TForm does not
        // have here.
        auto* f = Creer<TForm>(app_, CreateNew);
        f->SetBounds(AGauche, AHaut, ALargeur, AHauteur);
        // Declared as the main form before it is shown, so that forms created afterwards find it
        // as their popup parent.
        app_->DefinirFormePrincipale(f);
        f->Show();
        return f;
    }
    TFicheKtEssai* Fiche(TPosition APosition = poDesigned) {
        // The application owns the form, so a test that does not free it leaves that to TearDown.
        auto* f = Creer<TFicheKtEssai>(app_);
        f->SetPosition(APosition);
        return f;
    }
    // The rectangle must fit entirely in the work area of a single monitor. One that straddles two
    // screens is refused, even if every part of it is visible.
    static bool DansUneZoneDeTravail(const TRect& ARect) {
        for (int32_t i = 0; i < Screen->MonitorCount(); ++i) {
            const TRect w = Screen->Monitors(i)->WorkareaRect();
            if (ARect.Left >= w.Left && ARect.Top >= w.Top && ARect.Right <= w.Right &&
                ARect.Bottom <= w.Bottom)
                return true;
        }
        return false;
    }

    TApplication* app_ = nullptr;
};

// --- creation -------------------------------------------------------------------------------

TEST_F(FicheKt, LesDefautsPrecedentLaRessourceLueEnCreationPuisDoCreate) {
    TFicheKtEssai* f = Fiche();
    // The reader saw the form's defaults and the creating state. That state is gone once creation
    // returns, and the hook after creation has run exactly once.
    EXPECT_TRUE(f->DefautsAvantLecture);
    EXPECT_TRUE(f->LueEnCreation);
    EXPECT_FALSE(f->FormState().Contient(fsCreating));
    EXPECT_EQ(f->Creations, 1);
    EXPECT_EQ(f->BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(f->Font()->Height(), -11);
    EXPECT_EQ(f->Color(), KtJeuxCouleurs::CouleurFondPanneau());
    // Owned by the application: above the main form.
    EXPECT_EQ(f->PopupParent(), nullptr);
    // The first form was created while there was no main form and has no popup parent. A second
    // one is needed to see the link made.
    TForm* principale = Principale(100, 100, 800, 600);
    TFicheKtEssai* g = Fiche();
    EXPECT_EQ(g->PopupParent(), principale);
    // Found through its interfaces.
    EXPECT_EQ(I_KtForm::KtFormDe(g), static_cast<IKtForm*>(g));
    // A form that does not implement the interface gives null, so callers can test any form this
    // way.
    EXPECT_EQ(I_KtForm::KtFormDe(principale), nullptr);
    try {
        // The exception leaves the creation itself, so no pointer is obtained and there is nothing
        // to free. The message names the class whose resource is absent.
        Creer<TFicheKtSansRessource>(app_);
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message, u"Ressource TFicheKtSansRessource non trouvée");
    }
    // The form base itself reads nothing.
    Creer<TKtCustomForm>(app_)->Free();
}

// The minimum size replaces the resource's: Trunc(100 × PPI / 96), the form designed at 96
// and scaled to the screen as it is read.
TEST_F(FicheKt, TailleMinimaleSelonLaResolution) {
    struct TCas {
        const char* Ecrans;
        int32_t Minimum;
        TSize Taille;
    };
    // At 120 the factor is 120 / 96 = 1.25: 300 x 200 becomes 375 x 250 and the minimum 125. At
    // 144 it is 1.5, which gives 450 x 300 and 150.
    const TCas cas[] = {
        {"96", 100, {300, 200}}, {"120", 125, {375, 250}}, {"144", 150, {450, 300}}};
    const std::string ecrans = essais::EcransDuProcessus();
    for (const TCas& c : cas) {
        // A process has one screen configuration, so it checks the row that matches its own. The
        // run at 96 asks AvecEcrans for the other rows. A run at another resolution skips them,
        // which keeps these requests from nesting.
        if (ecrans != c.Ecrans) {
            if (ecrans == "96") {
                EXPECT_TRUE(essais::AvecEcrans(c.Ecrans));
            }
            continue;
        }
        SCOPED_TRACE(c.Ecrans);
        TFicheKtEssai* f = Fiche();
        EXPECT_EQ(f->Constraints()->MinHeight(), c.Minimum);
        EXPECT_EQ(f->Constraints()->MinWidth(), c.Minimum);
        EXPECT_EQ(f->Width(), c.Taille.cx);
        EXPECT_EQ(f->Height(), c.Taille.cy);
    }
}

TEST_F(FicheKt, PositionsEtBorduresPubliees) {
    TFicheKtEssai* f = Fiche();
    // The first member is what is set and the second what is read back. The three system default
    // positions become poDesigned and poDesktopCenter becomes poScreenCenter, while the two
    // centred modes are kept.
    const std::pair<TPosition, TPosition> positions[] = {
        {poDefault, poDesigned},
        {poDefaultPosOnly, poDesigned},
        {poDefaultSizeOnly, poDesigned},
        {poDesktopCenter, poScreenCenter},
        {poMainFormCenter, poMainFormCenter},
        {poOwnerFormCenter, poOwnerFormCenter},
    };
    for (const auto& [donnee, lue] : positions) {
        f->SetPosition(donnee);
        EXPECT_EQ(f->Position(), lue);
    }
    struct TCas {
        bool Resizeable, Maximiser, SansBordure;
        TFormBorderStyle Style;
        TBorderIcons Icones;
    };
    const TCas bordures[] = {
        {false, false, false, bsSingle, {biSystemMenu}},
        {true, false, false, bsSizeable, {biSystemMenu}},
        {true, true, false, bsSizeable, {biSystemMenu, biMaximize}},
        {true, true, true, bsNone, {biSystemMenu, biMaximize}},
    };
    for (const TCas& c : bordures) {
        // Borderless mode is left before the other settings change and applied last, so each row
        // starts from a bordered form. The last row shows that bsNone hides the border style but
        // leaves the icons as they were.
        f->SetSansBordure(false);
        f->SetMaximiser(c.Maximiser);
        f->SetResizeable(c.Resizeable);
        f->SetSansBordure(c.SansBordure);
        EXPECT_EQ(f->BorderStyle(), c.Style);
        EXPECT_EQ(f->BorderIcons(), c.Icones);
    }
    // Back from borderless: the border of the sizeable mode again.
    f->SetSansBordure(false);
    // The sizeable setting survived the borderless period, since nothing has set it again.
    EXPECT_EQ(f->BorderStyle(), bsSizeable);
}

// --- placement ------------------------------------------------------------------------------

// Over the main form (800 × 600 at 100, 100) and a modal dialog (400 × 300 at 600, 400), on
// the primary's work area (0, 0, 1920, 1040), the mouse read at show time.
TEST_F(FicheKt, PlaceeSelonLaReferenceLePointDemandeEtLaSouris) {
    // Protects against a modal loop that would not end. The later checks that it did not trigger
    // prove that the loops were closed by the posted calls.
    essais::TGardeBoucle garde;
    TForm* principale = Principale(100, 100, 800, 600);
    auto* dialogue = Creer<TForm>(app_, CreateNew);
    dialogue->SetBounds(600, 400, 400, 300);
    struct TCas {
        const char* Nom;
        TPosition Position;
        TPoint Souris;
        TRect Attendu;
    };
    // The mouse point moved right by a cursor width (32 at 96), kept inside the work area;
    // centred on the dialog: 600 + (400 − 300) div 2, 400 + (300 − 200) div 2.
    const TCas surModale[] = {
        {"souris", poDesigned, {500, 300}, Bounds(532, 300, 300, 200)},
        {"souris au bord", poDesigned, {1800, 1000}, Bounds(1620, 840, 300, 200)},
        {"centree sur la modale", poMainFormCenter, {5, 5}, Bounds(650, 450, 300, 200)},
    };
    std::vector<TFicheKtEssai*> fiches;
    // ShowModal does not return until the dialog closes, so the work is posted first and runs
    // inside its loop, while the dialog is the active modal window.
    plateforme::PosterAppelThreadPrincipal([&] {
        for (const TCas& c : surModale) {
            // The cursor is moved before Show because the position is read at that moment. At the
            // edge, 1800 + 32 + 300 exceeds 1920, so the left becomes 1920 − 300 = 1620, and 1000
            // + 200 exceeds 1040, so the top becomes 840.
            SetCursorPos(c.Souris.X, c.Souris.Y);
            TFicheKtEssai* f = Fiche(c.Position);
            f->Show();
            EXPECT_EQ(f->FormeReference(), dialogue) << c.Nom;
            EXPECT_EQ(f->BoundsRect(), c.Attendu) << c.Nom;
            fiches.push_back(f);
        }
        // Ends the modal loop. Without it the ShowModal below would keep waiting.
        dialogue->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialogue->ShowModal(), mrOk);
    EXPECT_FALSE(garde.Declenchee());

    // Not modal over the main form: the place of its resource.
    SetCursorPos(700, 700);
    TFicheKtEssai* libre = Fiche();
    // The cursor stands at (700, 700), far from the designed place, so a form wrongly placed at
    // the mouse would be noticed.
    libre->Show();
    EXPECT_EQ(libre->FormeReference(), principale);
    EXPECT_EQ(libre->BoundsRect(), Bounds(10, 20, 300, 200));
    // A point asked afterwards moves it at once, kept inside the work area.
    libre->DemanderPosition(TPoint{1900, 5});
    EXPECT_EQ(libre->BoundsRect(), Bounds(1620, 5, 300, 200));
    // Shown modally itself: at the mouse.
    SetCursorPos(400, 500);
    TFicheKtEssai* modale = Fiche();
    TRect vu;
    plateforme::PosterAppelThreadPrincipal([&] {
        // The bounds are copied while the form is on screen in its modal loop, then compared after
        // it closes. The expected left is 400 + 32 = 432.
        vu = modale->BoundsRect();
        modale->SetModalResult(mrOk);
    });
    modale->ShowModal();
    EXPECT_EQ(vu, Bounds(432, 500, 300, 200));
    EXPECT_FALSE(garde.Declenchee());
}

// On double-120: the main form and a modal dialog on the second screen (1920, 0, 3840, 1200)
// at 120 dpi, work area (1920, 0, 3840, 1160).
TEST_F(FicheKt, SurLeSecondEcranA120) {
    // When AvecEcrans returns true the test ends here. The rest is for a process that really has
    // the two screens, since the coordinates below exist only there.
    if (essais::AvecEcrans("double-120")) return;
    essais::TGardeBoucle garde;
    TForm* principale = Principale(2000, 100, 800, 600);
    principale->SetCurrentPPI(120);
    auto* dialogue = Creer<TForm>(app_, CreateNew);
    dialogue->SetCurrentPPI(120);
    dialogue->SetBounds(2200, 200, 400, 300);
    TRect vu;
    int32_t ppp = 0, minimum = 0;
    plateforme::PosterAppelThreadPrincipal([&] {
        // The mouse is on the second screen, whose resolution decides both the size of the form
        // and the offset: 32 x 120 / 96 = 40, so the left is 2500 + 40 = 2540.
        SetCursorPos(2500, 500);
        TFicheKtEssai* f = Fiche();
        f->Show();
        // The values are copied before the dialog closes and compared outside the loop.
        vu = f->BoundsRect();
        ppp = f->CurrentPPI();
        minimum = f->Constraints()->MinHeight();
        dialogue->SetModalResult(mrOk);
    });
    dialogue->ShowModal();
    EXPECT_FALSE(garde.Declenchee());
    // Scaled to 375 × 250, at the mouse plus a cursor width at 120 (40).
    EXPECT_EQ(ppp, 120);
    EXPECT_EQ(minimum, 125);
    EXPECT_EQ(vu, Bounds(2540, 500, 375, 250));
}

// Whatever is asked or designed, the window opens inside a work area, at once.
TEST_F(FicheKt, NeSOuvreJamaisHorsDeToutesLesZonesDeTravail) {
    Principale(100, 100, 800, 600);
    struct TCas {
        const char* Nom;
        TPoint Demande;
        TRect Concue;
    };
    const TCas cas[] = {
        {"point loin a gauche", {-5000, -5000}, Bounds(10, 20, 300, 200)},
        {"point loin a droite", {9000, 9000}, Bounds(10, 20, 300, 200)},
        {"place concue hors ecran", {0, 0}, Bounds(-4000, 3000, 300, 200)},
        {"place concue sous l'ecran", {0, 0}, Bounds(500, 5000, 300, 200)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TFicheKtEssai* f = Fiche();
        f->SetBounds(c.Concue.Left, c.Concue.Top, c.Concue.Width(), c.Concue.Height());
        // (0, 0) in the table means that no point is requested, so the last two rows test the
        // designed place alone.
        if (c.Demande != TPoint{0, 0}) f->DemanderPosition(c.Demande);
        f->Show();
        EXPECT_TRUE(DansUneZoneDeTravail(f->BoundsRect()))
            << f->BoundsRect().Left << "," << f->BoundsRect().Top;
        // The form must be inside as soon as Show returns. Processing the pending messages then
        // checks that no delayed placement takes it out again.
        app_->ProcessMessages();
        EXPECT_TRUE(DansUneZoneDeTravail(f->BoundsRect()));
        // Each row needs a form that has never been shown, as it is the opening that is tested.
        f->Free();
    }
}

TEST_F(FicheKt, PlacerPresDUneAncre) {
    TFicheKtEssai* f = Fiche();
    f->Show();
    struct TCas {
        const char* Nom;
        TRect Ancre;
        TPoint Attendu;
    };
    // The form is 300 x 200. Left of the first anchor, 800 − 300 = 500. For the second, 100 − 300
    // is negative, so its right edge 200 is used, and 980 + 200 exceeds 1040, so the top is 950 −
    // 200 = 750. In the third, 100 remains on the left and 120 on the right, so the form goes
    // against the right edge, at 1920 − 300 = 1620.
    const TCas cas[] = {
        // Left of the anchor, below it.
        {"a gauche dessous", Rect(800, 300, 900, 330), {500, 330}},
        // No room on the left: right of it; no room below: above it.
        {"a droite dessus", Rect(100, 950, 200, 980), {200, 750}},
        // Wider than the room on both sides: against the farther edge.
        {"bord", Rect(100, 100, 1800, 130), {1620, 130}},
    };
    for (const TCas& c : cas) {
        f->PlacerPresDe(c.Ancre);
        EXPECT_EQ(f->BoundsRect().TopLeft(), c.Attendu) << c.Nom;
    }
}

// --- fitting --------------------------------------------------------------------------------

TEST_F(FicheKt, TropLargeCoupeeALaZoneAvecUneBarreQuiPartQuandToutTient) {
    TFicheKtEssai* f = Fiche();
    f->SetBounds(100, 100, 2500, 400);
    // Cut to the work area's width, moved to its left edge, a horizontal bar, one bar higher.
    EXPECT_EQ(f->AjusterAEcran(), KtForm::AjusteHorizontalement | KtForm::LargeurCoupee);
    // The height of 417 is the original 400 plus 17 for the bar, so the bar does not cover any
    // content.
    EXPECT_EQ(f->BoundsRect(), Bounds(0, 100, 1920, 417));
    EXPECT_TRUE(f->HorzScrollBar()->IsScrollBarVisible());
    // The range keeps the full width of the content. A range no larger than the client area would
    // leave nothing to scroll.
    EXPECT_GT(f->HorzScrollBar()->Range(), f->ClientWidth());
    // The content fits again: the bar goes and the height shrinks back.
    f->HorzScrollBar()->SetRange(1000);
    EXPECT_EQ(f->AjusterAEcran(), 0);
    EXPECT_FALSE(f->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(f->BoundsRect(), Bounds(0, 100, 1920, 400));
    // Too high as well, before its first show: fitted where it was asked to open (0, 100),
    // the bar's height within the work area, so only moved up.
    f->SetBounds(0, 0, 2500, 1500);
    EXPECT_EQ(f->AjusterAEcran(),
              KtForm::AjusteHorizontalement | KtForm::AjusteVerticalement | KtForm::LargeurCoupee);
    EXPECT_EQ(f->BoundsRect(), Rect(0, 0, 1920, 1040));
    // Both cuts once placed.
    f->Show();
    // The width is exactly that of the work area, so no horizontal flag is expected. The height of
    // 1600 is cut to 1040, and the vertical bar gives access to the remainder.
    f->SetBounds(0, 0, 1920, 1600);
    EXPECT_EQ(f->AjusterAEcran(), KtForm::AjusteVerticalement | KtForm::HauteurCoupee);
    EXPECT_EQ(f->BoundsRect(), Rect(0, 0, 1920, 1040));
    EXPECT_TRUE(f->VertScrollBar()->IsScrollBarVisible());
}

TEST_F(FicheKt, MaximiseeNiBarresNiPointDemandeNiRecadrage) {
    TFicheKtEssai* f = Fiche();
    f->Show();
    f->SetWindowState(wsMaximized);
    // The bounds chosen for the maximised window are the reference: neither a requested point nor
    // the message that brings a form back on screen may alter them.
    const TRect maximisee = f->BoundsRect();
    // Starts true, so only the call itself can turn it to false.
    bool peut = true;
    f->PeutAjusterAEcran(peut);
    EXPECT_FALSE(peut);
    f->DemanderPosition(TPoint{300, 300});
    EXPECT_EQ(f->BoundsRect(), maximisee);
    f->Perform(KtForm::WM_KT_GARDERDANSECRAN, 0, 0);
    EXPECT_EQ(f->BoundsRect(), maximisee);
}

// --- resizing, keys, closing ----------------------------------------------------------------

TEST_F(FicheKt, UneRafaleDeTaillesDonneUnSeulPostResize) {
    // With the test clock, time passes when Avancer is called, so the delay can be checked without
    // real waiting.
    essais::THorlogeEssai horloge;
    TFicheKtEssai* f = Fiche();
    int32_t apres = 0;
    f->OnPostResize = [&](TObject*) { ++apres; };
    f->Show();
    essais::THorlogeEssai::Pomper();
    // Opening the form may already have raised the event. The counter is cleared so that the burst
    // alone is counted.
    apres = 0;
    // Ten different sizes, from 301 x 201 to 310 x 210, so each call is a real change. None raises
    // the event directly: it waits for the end of the delay.
    for (int32_t i = 0; i < 10; ++i)
        f->SetBounds(10, 20, 300 + i + 1, 200 + i + 1);
    EXPECT_EQ(apres, 0);
    horloge.Avancer(50);
    EXPECT_EQ(apres, 1);
    // A second period without any new size checks that the timer stops after firing.
    horloge.Avancer(50);
    EXPECT_EQ(apres, 1);
    // Shown while the timer is pending: at once.
    f->Hide();
    // The change made while hidden leaves the event pending. Show delivers it and must also cancel
    // the timer, or the next 50 ms would raise the count to 3.
    f->SetBounds(10, 20, 350, 250);
    f->Show();
    EXPECT_EQ(apres, 2);
    horloge.Avancer(50);
    EXPECT_EQ(apres, 2);
}

TEST_F(FicheKt, EchapFermeLaFenetreMaisPasLaFicheIncluse) {
    TForm* hote = Principale(100, 100, 800, 600);
    TFicheKtEssai* incluse = Fiche();
    // The panel is owned by the host form, which frees it.
    auto* panneau = new TPanel(hote);
    panneau->SetParent(hote);
    panneau->SetBounds(10, 10, 400, 300);
    incluse->SetBounds(50, 60, 200, 150);
    // Giving the form a parent is what turns it from a window into embedded content. The place
    // (50, 60) set just before is dropped, while the size is kept.
    incluse->SetParent(panneau);
    // Embedded: a plain panel at (0, 0), no border, no minimum size.
    EXPECT_EQ(incluse->BoundsRect(), Bounds(0, 0, 200, 150));
    EXPECT_EQ(incluse->BorderStyle(), bsNone);
    EXPECT_EQ(incluse->Constraints()->MinHeight(), 0);
    incluse->Show();

    TFicheKtEssai* fenetre = Fiche();
    fenetre->Show();
    for (TFicheKtEssai* f : {incluse, fenetre}) {
        uint16_t touche = VK_ESCAPE;
        // The key is passed by reference, and setting it to 0 marks it as handled. The embedded
        // form leaves VK_ESCAPE untouched, so its host can still react, while the window consumes
        // it and closes.
        f->KeyDown(touche, {});
        EXPECT_EQ(touche, f == incluse ? VK_ESCAPE : 0);
    }
    EXPECT_TRUE(incluse->Visible());
    EXPECT_FALSE(fenetre->Visible());
    // As the window system gives the key.
    fenetre->Show();
    // Takes the path of a real key message instead of calling KeyDown directly, so the dispatch to
    // the form is checked too.
    fenetre->EnvoyerMessagePeer(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(fenetre->Visible());
}

TEST_F(FicheKt, FermetureForceeSansQuestion) {
    TFicheKtEssai* f = Fiche();
    int32_t questions = 0;
    // The handler refuses every time, so the form can only close by not asking it.
    f->OnCloseQuery = [&](TObject*, bool& APeut) {
        ++questions;
        APeut = false;
    };
    f->Show();
    f->Close();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(f->Visible());
    // Forced closing skips the question: the counter stays at 1 and the form closes despite the
    // refusal. Show then clears the flag, so it serves for one closing and does not affect the
    // next opening.
    f->SetFermetureForcee(true);
    f->Close();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(f->Visible());
    // Cleared at each show.
    f->Show();
    EXPECT_FALSE(f->GetFermetureForcee());
}

// --- help glyph, toast ----------------------------------------------------------------------

TEST_F(FicheKt, LeGlypheDAideOuvreLaFicheNommeeSinonLEvenement) {
    TFicheKtEssai* f = Fiche();
    auto* bouton = Creer<TKtFlatBoutonImage>(f);
    std::vector<TObject*> clics;
    f->OnBoutonAideTitreClick = [&](TObject* Sender) { clics.push_back(Sender); };
    // One call gives both the sheet to open and the button that opens it, and the button receives
    // its glyph at that point.
    f->SetFicheAide(u"MFicheIdentificationENT", bouton);
    EXPECT_EQ(bouton->InfoChar().FCodeChar, 0xF128u);
    EXPECT_EQ(bouton->InfoChar().FontColor, clNone);

    // No help service: the event, with the button as sender.
    bouton->Click();
    EXPECT_EQ(clics, std::vector<TObject*>{bouton});

    // The reference keeps the double alive for the whole test, so its list can be read after the
    // clicks.
    Ref<TMonsieurFicheFactice> service(Creer<TMonsieurFicheFactice>());
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IMonsieurFiche::IID}, static_cast<IMonsieurFiche*>(service.Get()));
    bouton->Click();
    EXPECT_EQ(service->Fiches, std::vector<String>{u"MFicheIdentificationENT"});
    EXPECT_EQ(clics.size(), 1u);
    // No sheet named: the event again.
    f->SetFicheAide(u"", nullptr);
    bouton->Click();
    EXPECT_EQ(clics.size(), 2u);
    EXPECT_EQ(service->Fiches.size(), 1u);
    // The dictionary is shared by the whole process, so the service is removed here, or later
    // tests would find it.
    TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
}

TEST_F(FicheKt, ToastParLesInstanciateursSinonAucun) {
    essais::THorlogeEssai horloge;
    TFicheKtEssai* f = Fiche();
    f->Show();
    // Before the application setup: no toast, nothing reported.
    f->AfficherToast(0, u"Enregistré", 1);
    EXPECT_EQ(f->Toast(), nullptr);

    Ref<TInstanciateursFactices> instanciateurs(Creer<TInstanciateursFactices>());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
        static_cast<IInstanciateursServicesComposants*>(instanciateurs.Get()));
    f->AfficherToast(0, u"Enregistré", 1);
    f->AfficherToastTemporaire(3, u"Attention", 2, 500);
    const TJournalToast& j = instanciateurs->Journal;
    // Two requests gave one creation: the form keeps its toast and changes its text. The second
    // text is in the journal, which shows that temporary display also goes through Afficher.
    EXPECT_EQ(j.Crees, 1);
    EXPECT_EQ(j.Controle, f);
    EXPECT_EQ(j.Textes, (std::vector<String>{u"Enregistré", u"Attention"}));
    EXPECT_TRUE(j.Visible);
    // One millisecond before the 500 requested the toast must still be there. The next step
    // reaches 509, past the delay.
    horloge.Avancer(499);
    EXPECT_TRUE(j.Visible);
    horloge.Avancer(10);
    EXPECT_FALSE(j.Visible);
    // The form is freed while the factory is still alive, because its toast writes to the journal
    // through a plain pointer. The global registration is removed afterwards for the following
    // tests.
    f->Free();
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
}

// --- painting, finder -----------------------------------------------------------------------

TEST_F(FicheKt, LegendeDessineeDansLaZoneCliente) {
    // The main form covers the whole work area in white, which gives the screen capture a uniform
    // background.
    Principale(0, 0, 1920, 1040)->SetColor(clWhite);
    TFicheKtEssai* f = Fiche();
    f->Padding()->SetBounds(10, 10, 10, 10);
    f->SetShowCaption(u"Aucun serveur n'est sélectionné");
    f->SetShowCaptionFormat(pcfMainInformation);
    f->SetBounds(200, 150, 420, 220);
    f->DemanderPosition(TPoint{200, 150});
    f->Show();
    essais::TCanevasEnregistreur canevas;
    // The recording canvas is passed in WPARAM and takes the place of the window's own, so the
    // checks bear on drawing calls and their state, not on pixels. The caption rectangle is read
    // after this paint.
    f->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
    const TRect r = f->RectCaption();
    const TRect client = f->ClientRect();
    EXPECT_FALSE(r.IsEmpty());
    // Centred in the client area less the padding.
    EXPECT_GE(r.Left, client.Left + 10);
    EXPECT_LE(r.Right, client.Right - 10);
    // Two pixels of tolerance absorb the rounding of the text size and of the divisions by two.
    EXPECT_NEAR((r.Left + r.Right) / 2, client.Width() / 2, 2);
    EXPECT_NEAR((r.Top + r.Bottom) / 2, client.Height() / 2, 2);
    // The padded zone filled with the form's colour, the text in Arial 8 bold.
    bool rempli = false, texte = false;
    // The text is searched by one word because wrapping may split the caption over several calls.
    // Each flag takes the result of the last matching call, so a later call with a wrong state
    // makes the check fail.
    for (const essais::TPrimitive& p : canevas.Primitives()) {
        if (p.Nom == "FillRect" &&
            p.Arguments == std::vector<int64_t>{10, 10, client.Right - 10, client.Bottom - 10})
            rempli = p.Etat.CouleurPinceau == f->Color();
        if (!p.Texte.empty() && p.Texte.find(u"serveur") != String::npos)
            texte = p.Etat.Police == u"Arial" && p.Etat.StylePolice.Contient(fsBold);
    }
    EXPECT_TRUE(rempli);
    EXPECT_TRUE(texte);
    essais::CapturerEcran("fiche-legende");
    f->SetShowCaption(u"");
    // Emptied before each new paint, or the calls recorded earlier would still be found.
    canevas.Vider();
    f->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
    // Painting without a caption must also clear the rectangle, so that it does not keep the place
    // of the previous text.
    EXPECT_TRUE(f->RectCaption().IsEmpty());
    // Borderless and framed: a thin frame in the line colour.
    f->SetSansBordure(true);
    f->SetEncadre(true);
    canevas.Vider();
    f->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
    // Starts false, so the test fails if no rectangle with these exact corners is drawn, as well
    // as if its pen colour is wrong.
    bool cadre = false;
    for (const essais::TPrimitive& p : canevas.Primitives())
        if (p.Nom == "Rectangle" &&
            p.Arguments == std::vector<int64_t>{0, 0, f->Width() - 2, f->Height() - 2})
            cadre = p.Etat.CouleurStylo == KtJeuxCouleurs::CouleurTrait();
    EXPECT_TRUE(cadre);
}

TEST_F(FicheKt, LesFichesSontTrouveesParLeurNomSansCasse) {
    TFicheKtEssai* f = Fiche();
    f->SetName(u"FicheParametres");
    // The name was set with capitals and is searched without them. An unknown name gives null and
    // raises nothing.
    EXPECT_EQ(FindGlobalComponent(u"ficheparametres"), f);
    EXPECT_EQ(FindGlobalComponent(u"Inconnue"), nullptr);
}

} // namespace
