#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/vcl/AlignementControles.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/EcransVirtuels.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/RessourcesFiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// A push button as the class library's: a click gives its form its modal result; Enter
// and Escape, as dialog keys, click the default and the cancel button.
class TBoutonEssai : public TCustomControl {
    KT_CLASSE(TBoutonEssai, TCustomControl)
    KT_TABLE_MESSAGES(TBoutonEssai)
public:
    explicit TBoutonEssai(TComponent* AOwner) : TCustomControl(AOwner) {
        ControlStyle.Inclure(csClickEvents);
        SetTabStop(true);
    }
    TModalResult ModalResult = mrNone;
    bool Cancel = false;
    bool Default = false;

protected:
    void Click() override {
        if (TCustomForm* f = FormeDe(this)) f->SetModalResult(ModalResult);
        TCustomControl::Click();
    }
    void CMDialogKey(TMessage& AMessage) {
        if (((AMessage.WParam == VK_RETURN && Default) ||
             (AMessage.WParam == VK_ESCAPE && Cancel)) &&
            CanFocus()) {
            Click();
            AMessage.Result = 1;
        } else
            DispatchHerite(TBoutonEssai::ClassInfo(), AMessage);
    }
};
KT_DEFINIR_CLASSE(TBoutonEssai, TCustomControl)
KT_DEFINIR_MESSAGES(TBoutonEssai, KT_MESSAGE(CM_DIALOGKEY, CMDialogKey))

// A form class with its resource, and one without.
class TFicheEssai : public TForm {
    KT_CLASSE(TFicheEssai, TForm)
public:
    using TForm::TForm;
    TBoutonEssai* BtnValider = nullptr;
    bool CreationPendantLecture = false;
    std::vector<String> Journal;
};
KT_DEFINIR_CLASSE(TFicheEssai, TForm)

class TFicheSansRessource : public TForm {
    KT_CLASSE(TFicheSansRessource, TForm)
public:
    using TForm::TForm;
};
KT_DEFINIR_CLASSE(TFicheSansRessource, TForm)

class TCadreEssai : public TFrame {
    KT_CLASSE(TCadreEssai, TFrame)
public:
    using TFrame::TFrame;
};
KT_DEFINIR_CLASSE(TCadreEssai, TFrame)

void RessourceFicheEssai(TFicheEssai& AFiche) {
    AFiche.CreationPendantLecture = AFiche.FormState().Contient(fsCreating);
    AFiche.SetName(u"FicheEssai");
    AFiche.SetBounds(10, 20, 300, 200);
    AFiche.BtnValider = new TBoutonEssai(&AFiche);
    AFiche.BtnValider->SetName(u"BtnValider");
    AFiche.BtnValider->SetParent(&AFiche);
    AFiche.BtnValider->SetBounds(8, 8, 75, 25);
    AFiche.BtnValider->ModalResult = mrOk;
    AFiche.OnCreate = [&AFiche](TObject*) { AFiche.Journal.push_back(u"OnCreate"); };
}

void RessourceCadreEssai(TCadreEssai& ACadre) {
    ACadre.SetBounds(0, 0, 120, 60);
}

} // namespace

KT_RESSOURCE_FICHE(TFicheEssai, RessourceFicheEssai)
KT_RESSOURCE_FICHE(TCadreEssai, RessourceCadreEssai)

namespace {

class Fiches : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ASSERT_EQ(Application, app_);
    }
    void TearDown() override { FreeAndNil(app_); }

    // A plain form made in code, with a size and a place.
    TForm* NouvelleFiche(int32_t AGauche, int32_t AHaut, int32_t ALargeur, int32_t AHauteur) {
        auto* f = Creer<TForm>(app_, CreateNew);
        f->SetBounds(AGauche, AHaut, ALargeur, AHauteur);
        return f;
    }

    TApplication* app_ = nullptr;
};

TEST_F(Fiches, CreateLitLaRessourceDansLEtatDeCreationPuisOnCreate) {
    auto* f = Creer<TFicheEssai>(app_);
    EXPECT_TRUE(f->CreationPendantLecture);
    EXPECT_FALSE(f->FormState().Contient(fsCreating));
    EXPECT_FALSE(f->EnEtat(csLoading));
    ASSERT_NE(f->BtnValider, nullptr);
    EXPECT_EQ(f->FindComponent(u"BtnValider"), f->BtnValider);
    EXPECT_EQ(f->BtnValider->Parent(), f);
    EXPECT_EQ(f->BoundsRect(), Bounds(10, 20, 300, 200));
    // OnCreate, set by the resource, ran once after it.
    EXPECT_EQ(f->Journal, std::vector<String>{u"OnCreate"});
    // The screen knows the form as a TForm.
    ASSERT_NE(Screen, nullptr);
    EXPECT_EQ(Screen->CustomForms(Screen->CustomFormCount() - 1), f);
    f->Free();
}

TEST_F(Fiches, UneClasseSansRessourceLeve) {
    try {
        Creer<TFicheSansRessource>(app_);
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message, u"Ressource TFicheSansRessource non trouvée");
    }
    // The half-made form left the screen's list.
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
        EXPECT_FALSE(Screen->CustomForms(i)->InheritsFrom(TFicheSansRessource::ClassInfo()));
    // CreateNew reads nothing; TForm itself has no resource to read.
    auto* vide = Creer<TFicheSansRessource>(app_, CreateNew);
    EXPECT_EQ(vide->ControlCount(), 0);
    vide->Free();
    Creer<TForm>(app_)->Free();
}

TEST_F(Fiches, CadresLusDeLeurRessourceOuTaillesParDefaut) {
    auto* cadre = Creer<TCadreEssai>(app_);
    EXPECT_EQ(cadre->BoundsRect(), Bounds(0, 0, 120, 60));
    auto* simple = Creer<TFrame>(app_);
    EXPECT_EQ(simple->Width(), 320);
    EXPECT_EQ(simple->Height(), 240);
    cadre->Free();
    simple->Free();
}

// A dialog shown modally over the main form, closed by its button: the loop runs until the
// modal result is set, the other windows are disabled meanwhile, a close query may refuse.
TEST_F(Fiches, ModaleSurUneAutreFermeeParUnBoutonAvecSonResultat) {
    essais::TGardeBoucle garde;
    TForm* principale = NouvelleFiche(100, 100, 640, 480);
    app_->DefinirFormePrincipale(principale);
    principale->Show();
    ASSERT_TRUE(principale->Widget()->isVisible());

    auto* dialogue = Creer<TFicheEssai>(app_);
    int32_t questions = 0;
    dialogue->OnCloseQuery = [&](TObject*, bool& APeut) { APeut = ++questions > 1; };
    struct TVu {
        bool Modale = false, Visible = false, PrincipaleDesactivee = false;
        int32_t Niveau = 0;
    } vu;
    plateforme::PosterAppelThreadPrincipal([&] {
        vu.Modale = dialogue->FormState().Contient(fsModal);
        vu.Visible = dialogue->Widget()->isVisible();
        vu.PrincipaleDesactivee = !principale->Widget()->isEnabled();
        vu.Niveau = app_->ModalLevel();
        // Refused by the close query: the dialog stays.
        QTest::mouseClick(dialogue->BtnValider->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
        plateforme::PosterAppelThreadPrincipal([&] {
            QTest::mouseClick(dialogue->BtnValider->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
        });
    });
    EXPECT_EQ(dialogue->ShowModal(), mrOk);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(vu.Modale);
    EXPECT_TRUE(vu.Visible);
    EXPECT_TRUE(vu.PrincipaleDesactivee);
    EXPECT_EQ(vu.Niveau, 1);
    EXPECT_EQ(questions, 2);
    // After: hidden, no longer modal, the other windows enabled again.
    EXPECT_FALSE(dialogue->Visible());
    EXPECT_FALSE(dialogue->Widget()->isVisible());
    EXPECT_FALSE(dialogue->FormState().Contient(fsModal));
    EXPECT_EQ(app_->ModalLevel(), 0);
    EXPECT_TRUE(principale->Widget()->isEnabled());
    // Shown again: a visible form cannot go modal.
    dialogue->Show();
    try {
        dialogue->ShowModal();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message, u"Impossible de rendre modale une fenêtre visible");
    }
    dialogue->Free();
}

TEST_F(Fiches, EchapCliqueLeBoutonAnnulerDUneModale) {
    essais::TGardeBoucle garde;
    TForm* dialogue = NouvelleFiche(50, 50, 300, 120);
    dialogue->KeyPreview = true;
    std::vector<String> ordre;
    dialogue->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        ordre.push_back(AKey == VK_F2 ? u"fiche F2" : u"fiche autre");
    };
    auto* annuler = new TBoutonEssai(dialogue);
    annuler->SetParent(dialogue);
    annuler->SetBounds(200, 80, 75, 25);
    annuler->Cancel = true;
    annuler->ModalResult = mrCancel;
    annuler->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        ordre.push_back(AKey == VK_F2 ? u"bouton F2" : u"bouton autre");
    };
    plateforme::PosterAppelThreadPrincipal([&] {
        annuler->SetFocus();
        QTest::keyClick(annuler->Widget(), Qt::Key_F2);
        QTest::keyClick(annuler->Widget(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialogue->ShowModal(), mrCancel);
    EXPECT_FALSE(garde.Declenchee());
    // The form saw F2 before its control; Escape, taken as a dialog key by the cancel
    // button, reached neither.
    EXPECT_EQ(ordre, (std::vector<String>{u"fiche F2", u"bouton F2"}));
    dialogue->Free();
}

TEST_F(Fiches, FermerUneModaleDonneAnnulerEtLeSystemeFermeParWMClose) {
    essais::TGardeBoucle garde;
    TForm* dialogue = NouvelleFiche(0, 0, 200, 100);
    plateforme::PosterAppelThreadPrincipal([&] { dialogue->Perform(WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(dialogue->ShowModal(), mrCancel);
    EXPECT_FALSE(garde.Declenchee());
    dialogue->Free();
}

// The form active when a modal loop began may be freed during the loop (a box that frees
// itself on close): the end of the loop does not touch it.
TEST_F(Fiches, LaFicheActiveAvantLaModalePeutEtreLibereePendant) {
    essais::TGardeBoucle garde;
    TForm* active = NouvelleFiche(0, 0, 200, 100);
    active->Show();
    active->Perform(CM_ACTIVATE, 0, 0);
    TForm* dialogue = NouvelleFiche(50, 50, 200, 100);
    plateforme::PosterAppelThreadPrincipal([&] {
        active->Free();
        dialogue->Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(dialogue->ShowModal(), mrCancel);
    EXPECT_FALSE(garde.Declenchee());
    dialogue->Free();
}

// Close of a form that is not modal, for each close action and close query.
TEST_F(Fiches, FermerSelonLActionEtLaQuestion) {
    struct TCas {
        const char* Nom;
        bool Peut;
        TCloseAction Action;
        bool VisibleApres;
        bool Liberee;
    };
    const TCas cas[] = {
        {"caHide", true, caHide, false, false},
        {"caNone", true, caNone, true, false},
        {"refusee", false, caHide, true, false},
        {"caFree", true, caFree, false, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TForm* f = NouvelleFiche(0, 0, 200, 100);
        bool fermeture = false, detruite = false;
        f->OnCloseQuery = [&](TObject*, bool& APeut) { APeut = c.Peut; };
        f->OnClose = [&](TObject*, TCloseAction& AAction) {
            fermeture = true;
            EXPECT_EQ(AAction, caHide);
            AAction = c.Action;
        };
        f->OnDestroy = [&](TObject*) { detruite = true; };
        f->Show();
        f->Close();
        EXPECT_EQ(fermeture, c.Peut);
        // caFree frees from the loop, after the message being handled.
        EXPECT_FALSE(detruite);
        app_->ProcessMessages();
        EXPECT_EQ(detruite, c.Liberee);
        if (!detruite) {
            EXPECT_EQ(f->Visible(), c.VisibleApres);
            f->Free();
        }
    }
    // Closing the main form ends the application.
    TForm* principale = NouvelleFiche(0, 0, 200, 100);
    app_->DefinirFormePrincipale(principale);
    principale->Show();
    principale->Close();
    app_->ProcessMessages();
    EXPECT_TRUE(app_->Terminated());
}

TEST_F(Fiches, ParentPopupGardeLaFenetreAuDessusEtSeRetireALaDestruction) {
    TForm* proprietaire = NouvelleFiche(0, 0, 400, 300);
    TForm* outil = NouvelleFiche(10, 10, 100, 80);
    proprietaire->Show();
    outil->SetPopupParent(proprietaire);
    EXPECT_EQ(outil->PopupMode(), pmExplicit);
    outil->Show();
    ASSERT_NE(outil->Widget()->windowHandle(), nullptr);
    EXPECT_EQ(outil->Widget()->windowHandle()->transientParent(),
              proprietaire->Widget()->windowHandle());
    // Another mode drops it.
    outil->SetPopupMode(pmNone);
    EXPECT_EQ(outil->PopupParent(), nullptr);
    EXPECT_EQ(outil->Widget()->windowHandle()->transientParent(), nullptr);
    // pmAuto: above the form active when shown.
    outil->Hide();
    outil->SetPopupMode(pmAuto);
    proprietaire->BringToFront();
    outil->Show();
    EXPECT_EQ(outil->FormeProprietaire(), proprietaire);
    EXPECT_EQ(outil->Widget()->windowHandle()->transientParent(),
              proprietaire->Widget()->windowHandle());
    // The popup parent freed first: the window stays, detached.
    outil->SetPopupParent(proprietaire);
    proprietaire->Free();
    EXPECT_EQ(outil->PopupParent(), nullptr);
    EXPECT_EQ(outil->Widget()->windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(outil->Widget()->isVisible());
    outil->Free();
}

// Placement at the first show by Position and DefaultMonitor, on the screens of
// double-120: the primary (0, 0, 1920, 1080) at 96 with the work area (0, 0, 1920, 1040),
// the second (1920, 0, 3840, 1200) at 120 with the work area (1920, 0, 3840, 1160).
TEST_F(Fiches, PlaceeSurLaZoneDeTravailDuSecondEcranA120) {
    if (essais::AvecEcrans("double-120")) return;
    ASSERT_EQ(plateforme::NombreEcrans(), 2);
    // The main form lies on the second screen (designed there at 120).
    TForm* principale = NouvelleFiche(2000, 100, 800, 600);
    principale->SetCurrentPPI(120);
    app_->DefinirFormePrincipale(principale);
    principale->Show();

    // Designed at 96, 400 × 300 with a panel 100 × 40: on the 120 screen it becomes
    // 500 × 375 and its panel 125 × 50; centred in the work area 1920 × 1160:
    // left 1920 + (1920 − 500) div 2 = 2630, top (1160 − 375) div 2 = 392.
    TForm* dialogue = NouvelleFiche(0, 0, 400, 300);
    dialogue->SetCurrentPPI(96);
    auto* panneau = new TCustomControl(dialogue);
    panneau->SetParent(dialogue);
    panneau->SetBounds(8, 8, 100, 40);
    dialogue->SetPosition(poScreenCenter);
    dialogue->SetDefaultMonitor(dmMainForm);
    dialogue->Show();
    EXPECT_EQ(dialogue->CurrentPPI(), 120);
    EXPECT_EQ(dialogue->BoundsRect(), Bounds(2630, 392, 500, 375));
    EXPECT_EQ(panneau->BoundsRect(), Bounds(10, 10, 125, 50));
    ASSERT_NE(dialogue->Monitor(), nullptr);
    EXPECT_EQ(dialogue->Monitor()->MonitorNum(), 1);

    // Designed on the second screen, asked on the primary: centred in its work area at 96:
    // (1920 − 250) div 2 = 835, (1040 − 200) div 2 = 420.
    TForm* outil = NouvelleFiche(2500, 300, 250, 200);
    outil->SetCurrentPPI(96);
    outil->SetPosition(poDesigned);
    outil->SetDefaultMonitor(dmPrimary);
    outil->Show();
    EXPECT_EQ(outil->BoundsRect(), Bounds(835, 420, 250, 200));
    // The place is taken once: hidden, moved and shown again, it stays.
    outil->Hide();
    outil->SetBounds(5, 6, 250, 200);
    outil->Show();
    EXPECT_EQ(outil->BoundsRect(), Bounds(5, 6, 250, 200));

    // Centred on the main form: 2000 + (800 − 200) div 2 = 2300, 100 + (600 − 100) div 2 =
    // 350 (the form, designed at 120 like the main form, keeps its size).
    TForm* centree = NouvelleFiche(0, 0, 200, 100);
    centree->SetCurrentPPI(120);
    centree->SetPosition(poMainFormCenter);
    centree->SetDefaultMonitor(dmMainForm);
    centree->Show();
    EXPECT_EQ(centree->BoundsRect(), Bounds(2300, 350, 200, 100));
    // Maximised: the work area of its monitor; back to normal, the former bounds.
    centree->SetWindowState(wsMaximized);
    EXPECT_EQ(centree->BoundsRect(), Rect(1920, 0, 3840, 1160));
    centree->SetWindowState(wsNormal);
    EXPECT_EQ(centree->BoundsRect(), Bounds(2300, 350, 200, 100));
}

// The scroll bars of a 200 × 100 control (no border) whose child grows: a bar shows when
// its range passes the client size along it, taking 17 pixels from the client area, and
// the position is kept within 0 .. range − page.
TEST_F(Fiches, BarresDeDefilementSelonLaPlageEtLaPosition) {
    auto* boite = Creer<TScrollingWinControl>(app_);
    boite->SetBounds(0, 0, 200, 100);
    auto* enfant = new TCustomControl(boite);
    enfant->SetParent(boite);
    TControlScrollBar* h = boite->HorzScrollBar();
    TControlScrollBar* v = boite->VertScrollBar();
    EXPECT_TRUE(boite->AutoScroll());

    struct TCas {
        const char* Nom;
        TRect Enfant;
        bool H, V;
        int32_t ClientL, ClientH;
        int32_t PlageH, PlageV;
    };
    const TCas cas[] = {
        // Fits: no bar.
        {"tient", Bounds(0, 0, 150, 80), false, false, 200, 100, 150, 80},
        // 300 high: the vertical bar (client 183 wide); 150 still fits in 183.
        {"haut", Bounds(0, 0, 150, 300), false, true, 183, 100, 150, 300},
        // 190 wide with the vertical bar there: 190 > 183, both bars.
        {"deux", Bounds(0, 0, 190, 300), true, true, 183, 83, 190, 300},
        // 190 wide but low: 190 < 200 without the other bar, none.
        {"large", Bounds(0, 0, 190, 90), false, false, 200, 100, 190, 90},
        // Wider only: the horizontal bar (client 83 high), 90 > 83 brings the vertical too.
        {"cascade", Bounds(0, 0, 250, 90), true, true, 183, 83, 250, 90},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        h->SetPosition(0);
        v->SetPosition(0);
        enfant->SetBoundsRect(c.Enfant);
        boite->Realign();
        EXPECT_EQ(h->Range(), c.PlageH);
        EXPECT_EQ(v->Range(), c.PlageV);
        EXPECT_EQ(h->IsScrollBarVisible(), c.H);
        EXPECT_EQ(v->IsScrollBarVisible(), c.V);
        EXPECT_EQ(boite->ClientWidth(), c.ClientL);
        EXPECT_EQ(boite->ClientHeight(), c.ClientH);
    }

    // Scrolling moves the child; the position stays within 0 .. 300 − 100.
    enfant->SetBoundsRect(Bounds(0, 0, 150, 300));
    boite->Realign();
    ASSERT_TRUE(v->IsScrollBarVisible());
    struct TDefilement {
        uint16_t Code;
        int32_t Pouce;
        int32_t Position;
    };
    const TDefilement defilements[] = {
        {SB_LINEDOWN, 0, 8},     {SB_LINEDOWN, 0, 16},         {SB_PAGEDOWN, 0, 116},
        {SB_BOTTOM, 0, 200},     {SB_LINEDOWN, 0, 200},        {SB_PAGEUP, 0, 100},
        {SB_THUMBTRACK, 7, 100}, {SB_THUMBPOSITION, 150, 150}, {SB_TOP, 0, 0},
        {SB_LINEUP, 0, 0},
    };
    for (const TDefilement& d : defilements) {
        boite->Perform(WM_VSCROLL, (WPARAM(uint16_t(d.Pouce)) << 16) | d.Code, 0);
        EXPECT_EQ(v->Position(), d.Position) << "code " << d.Code;
        EXPECT_EQ(enfant->Top(), -d.Position) << "code " << d.Code;
    }
    // Drawn in the right 17 pixels; the thumb between the 17-pixel arrows is as long as the
    // page is of the range: 66 × 100 / 300 = 22, at the top, then at the end (17 + 44).
    EXPECT_EQ(v->RectangleBarre(), Rect(183, 0, 200, 100));
    EXPECT_EQ(v->RectanglePouce(), Rect(183, 17, 200, 39));
    EXPECT_EQ(h->RectangleBarre(), TRect());
    v->SetPosition(500);
    EXPECT_EQ(v->Position(), 200);
    EXPECT_EQ(v->RectanglePouce(), Rect(183, 61, 200, 83));
    // An explicit range turns AutoScroll off and keeps the position within it.
    v->SetRange(150);
    EXPECT_FALSE(boite->AutoScroll());
    EXPECT_EQ(v->Position(), 50);
    EXPECT_EQ(enfant->Top(), -50);
    boite->Free();
}

// The border style and icons as window styles, and what the window's Qt flags make of
// them: a dialog or a tool window has no minimise or maximise button, no border has no
// caption and no icon.
TEST_F(Fiches, StylesDeBordureEtIcones) {
    struct TCas {
        const char* Nom;
        TFormBorderStyle Bordure;
        TBorderIcons Icones;
        uint32_t Style, ExStyle;
        Qt::WindowFlags Avec, Sans;
    };
    const TBorderIcons toutes{biSystemMenu, biMinimize, biMaximize};
    const TCas cas[] = {
        {"sizeable", bsSizeable, toutes,
         WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0,
         Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
             Qt::WindowCloseButtonHint,
         Qt::FramelessWindowHint},
        {"single sans maximiser",
         bsSingle,
         {biSystemMenu, biMinimize},
         WS_CAPTION | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX,
         0,
         Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint,
         Qt::WindowMaximizeButtonHint},
        {"dialog", bsDialog, TBorderIcons{biSystemMenu, biMinimize, biMaximize, biHelp},
         WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP,
         Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint,
         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint},
        {"tool", bsToolWindow, toutes, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
         Qt::Tool | Qt::WindowCloseButtonHint, Qt::WindowMaximizeButtonHint},
        {"none", bsNone, toutes, WS_POPUP, 0, Qt::FramelessWindowHint,
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TForm* f = NouvelleFiche(0, 0, 200, 100);
        f->SetBorderIcons(c.Icones);
        f->SetBorderStyle(c.Bordure);
        f->Show();
        TCreateParams p;
        f->CreateParams(p);
        EXPECT_EQ(p.Style & c.Style, c.Style);
        EXPECT_EQ(p.Style & WS_CHILD, 0u);
        EXPECT_EQ(p.ExStyle & (c.ExStyle | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP), c.ExStyle);
        const Qt::WindowFlags drapeaux = f->Widget()->windowFlags();
        EXPECT_EQ(drapeaux & c.Avec, c.Avec);
        EXPECT_EQ(drapeaux & c.Sans, Qt::WindowFlags());
        // Changed while shown: the window stays shown with its new flags.
        f->SetFormStyle(fsStayOnTop);
        EXPECT_TRUE(f->Widget()->isVisible());
        EXPECT_TRUE(f->Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        f->Free();
    }
}

// The bars are painted in the non-client area of the window: the track in the scroll bar
// colour, the thumb and arrows in the button face.
// Aligned children are placed in the scrolled area: an alTop panel 50 high and a plain
// child reaching 250 in a 200 × 100 control give the vertical range 250 (the bar shown, the
// client 183 wide); scrolled by 100, the panel sits at −100 and spans the client width.
TEST_F(Fiches, EnfantsAlignesDansLaZoneDefilee) {
    auto* boite = Creer<TScrollingWinControl>(app_);
    boite->SetBounds(0, 0, 200, 100);
    auto* haut = new TCustomControl(boite);
    haut->SetParent(boite);
    haut->SetBounds(0, 0, 10, 50);
    haut->SetAlign(alTop);
    auto* bas = new TCustomControl(boite);
    bas->SetParent(boite);
    bas->SetBounds(20, 150, 60, 100);
    TControlScrollBar* v = boite->VertScrollBar();
    EXPECT_EQ(v->Range(), 250);
    EXPECT_TRUE(v->IsScrollBarVisible());
    EXPECT_EQ(haut->BoundsRect(), Bounds(0, 0, 183, 50));
    v->SetPosition(100);
    boite->Realign();
    EXPECT_EQ(haut->BoundsRect(), Bounds(0, -100, 183, 50));
    EXPECT_EQ(bas->BoundsRect(), Bounds(20, 50, 60, 100));
    // The range does not count the scrolled distance twice.
    EXPECT_EQ(v->Range(), 250);
    boite->Free();
}

TEST_F(Fiches, BarresPeintesHorsDuClient) {
    TForm* f = NouvelleFiche(0, 0, 200, 100);
    f->SetColor(clWhite);
    auto* enfant = new TCustomControl(f);
    enfant->SetParent(f);
    enfant->SetBounds(0, 0, 100, 300);
    f->Show();
    ASSERT_TRUE(f->VertScrollBar()->IsScrollBarVisible());
    const QImage image = f->Widget()->grab().toImage();
    auto couleur = [&](int32_t AX, int32_t AY) {
        const QRgb p = image.pixel(AX, AY);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    // The track below the thumb (17..39), the thumb's inside, the upper arrow's inside.
    EXPECT_EQ(couleur(191, 60), ColorToRGB(clScrollBar));
    EXPECT_EQ(couleur(191, 28), ColorToRGB(clBtnFace));
    EXPECT_EQ(couleur(191, 8), ColorToRGB(clBtnFace));
    f->Free();
}

TEST_F(Fiches, AnimationEtOpacite) {
    TForm* f = NouvelleFiche(0, 0, 200, 100);
    f->Show();
    const HWND fenetre = f->Handle();
    EXPECT_FALSE(AnimateWindow(fenetre, 200, AW_BLEND));
    EXPECT_FALSE(AnimateWindow(fenetre, 200, AW_BLEND | AW_CENTER | AW_HIDE));
    EXPECT_TRUE(AnimateWindow(fenetre, 200, AW_BLEND | AW_HIDE));
    EXPECT_FALSE(f->Widget()->isVisible());
    EXPECT_FALSE(AnimateWindow(fenetre, 200, AW_BLEND | AW_HIDE));
    EXPECT_TRUE(AnimateWindow(fenetre, 200, AW_BLEND));
    EXPECT_TRUE(f->Widget()->isVisible());
    EXPECT_FALSE(AnimateWindow(nullptr, 200, AW_BLEND));
    f->SetAlphaBlendValue(128);
    EXPECT_DOUBLE_EQ(f->Widget()->windowOpacity(), 1.0);
    f->SetAlphaBlend(true);
    EXPECT_NEAR(f->Widget()->windowOpacity(), 128 / 255.0, 0.01);
    f->Free();
}

} // namespace
