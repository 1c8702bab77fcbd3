// The resolution helpers and the preparation of a control by the toolkit's constructors; the
// content sizes, the stacking of aligned controls, the safe focus and scrolling into view.

#include "CommunProduits/Affichage/base/KtControlsUtils.h"

#include "CommunProduits/Affichage/base/I_ClientRectAtypique.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The length is multiplied by the resolution and divided by 96. 5 at 120 gives 600 / 96 = 6.25,
// hence 6; -5 at 144 gives -720 / 96 = -7.5, hence -7. One billion at 192 passes through 192
// billion, which needs 64 bits, although the result fits in 32.
TEST(KtControlsUtils, MulDiv96TronqueVersZero) {
    struct Cas {
        int32_t Longueur;
        int32_t Dpi;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {16, 96, 16},  {16, 144, 24},
        {13, 144, 19},                                // 19.5 truncated
        {5, 120, 6},   {-5, 144, -7},                 // -7.5 towards zero, not -8
        {0, 192, 0},   {1000000000, 192, 2000000000}, // no 32-bit overflow on the way
    };
    for (const Cas& c : cas)
        EXPECT_EQ(KtControlsUtils::MulDiv96(c.Longueur, c.Dpi), c.Attendu)
            << c.Longueur << " at " << c.Dpi;
}

// The main form's resolution is the current one; the screen's without a main form.
class Resolution : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        app_ = std::make_unique<TApplication>(nullptr);
        fiche_ = std::make_unique<TForm>(nullptr, CreateNew);
        // The helpers take their resolution from this form, so a test changes the resolution
        // simply by setting it on the form.
        app_->DefinirFormePrincipale(fiche_.get());
    }
    void TearDown() override {
        // The application lets go of the form before it is destroyed, so it never holds a pointer
        // to a dead main form.
        app_->DefinirFormePrincipale(nullptr);
        fiche_.reset();
        app_.reset();
    }
    std::unique_ptr<TApplication> app_;
    std::unique_ptr<TForm> fiche_;
};

TEST_F(Resolution, ArithmetiqueSelonLaResolutionDeLaFichePrincipale) {
    struct Cas {
        int32_t Dpi;
        // High means above 96; 120 already counts.
        bool Eleve;
        int32_t Standard; // DpiEcran(20)
        // 3 at 120 is 3.75, hence 3, and at 144 it is 4.5, hence 4: small lengths do not grow at
        // every step.
        int32_t Trois;    // DpiEcran(3), truncated
    };
    const Cas cas[] = {
        {96, false, 20, 3}, {120, true, 25, 3}, {144, true, 30, 4}, {192, true, 40, 6}};
    int32_t ajustePrecedent = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Dpi);
        fiche_->SetCurrentPPI(c.Dpi);
        EXPECT_EQ(c.Dpi, KtControlsUtils::DpiCourant());
        EXPECT_EQ(c.Eleve, KtControlsUtils::EstDpiEleve());
        EXPECT_EQ(c.Standard, KtControlsUtils::HauteurStandard());
        EXPECT_EQ(c.Trois, KtControlsUtils::DpiEcran(3));
        // The expected height is asked of the system for the same resolution, as it is not a plain
        // multiple of a base size.
        EXPECT_EQ(GetSystemMetricsForDpi(SM_CYMENUCHECK, uint32_t(c.Dpi)),
                  KtControlsUtils::HauteurCocheMenu());
        // By the default font's height: unchanged at 96, growing with the resolution.
        const int32_t ajuste = KtControlsUtils::AjusterSelonPolice(140);
        // Above 96 the result depends on the font's measured heights, so only its growth from one
        // resolution to the next is checked.
        if (c.Dpi == 96) {
            EXPECT_EQ(140, ajuste);
        }
        EXPECT_GT(ajuste, ajustePrecedent);
        ajustePrecedent = ajuste;
    }
}

TEST_F(Resolution, DimensionsSuiventLaResolutionDuControle) {
    TWinControl controle(nullptr);
    TypeDimensionsDpi d;
    // Ties the dimensions to a control, whose resolution is then read at every set and get.
    d.Initialiser(&controle);
    EXPECT_EQ(96, d.DpiX);
    EXPECT_EQ(0, d.GetLargeur());
    // The value is stored with the resolution at which it was set, and each reading converts it to
    // the current one: 100 set at 96 reads 150 at 144, and 50 reads 75.
    d.SetLargeur(100);
    d.SetHauteur(50);
    controle.SetCurrentPPI(144);
    EXPECT_EQ(150, d.GetLargeur());
    EXPECT_EQ(75, d.GetHauteur());
    // Set at 144, read back at 120: 83.3 truncated.
    d.SetLargeur(100);
    controle.SetCurrentPPI(120);
    // 100 * 120 / 144. The basis is the 144 in force when the width was last set, not 96.
    EXPECT_EQ(83, d.GetLargeur());
    // While designing: stored as is, at the design basis once running.
    controle.SetDesigning(true);
    d.SetHauteur(40);
    // A zero resolution marks a value stored while designing, which is returned unconverted as
    // long as designing lasts.
    EXPECT_EQ(0, d.DpiY);
    EXPECT_EQ(40, d.GetHauteur());
    controle.SetDesigning(false);
    // With no resolution stored, 96 serves as the basis: 40 * 120 / 96 = 50.
    EXPECT_EQ(50, d.GetHauteur());
    // Without a control nothing is divided by zero.
    TypeDimensionsDpi seul;
    // Neither Initialiser nor a control here, so there is no resolution to convert with and the
    // value comes back as it was set.
    seul.SetLargeur(30);
    EXPECT_EQ(30, seul.GetLargeur());
}

TEST(KtControlsUtils, ElementsDeStyleDesFichesEtRecreation) {
    struct Cas {
        bool SansThemeNC, ThemesActifs;
        TStyleElements Actuels, Attendus;
        // Remaking the window is asked for only when the elements go from some to none. Going from
        // all to the border alone does not need it.
        bool Recreer;
    };
    const TStyleElements tous = KtJeuxCouleurs::StyleElementsTous;
    const TStyleElements aucun = KtJeuxCouleurs::StyleElementsAucun;
    const Cas cas[] = {
        {false, true, tous, KtJeuxCouleurs::StyleElementsBordure, false},
        {true, true, tous, aucun, true},
        {false, false, KtJeuxCouleurs::StyleElementsBordure, aucun, true},
        {true, false, aucun, aucun, false}, // already none: nothing to remake
    };
    for (const Cas& c : cas) {
        // Starts at the opposite of what is expected, so the check fails if the function leaves
        // the flag unwritten.
        bool recreer = !c.Recreer;
        EXPECT_TRUE(KtControlsUtils::ElementsStyleFiche(c.SansThemeNC, c.ThemesActifs, c.Actuels,
                                                        recreer) == c.Attendus);
        EXPECT_EQ(c.Recreer, recreer);
    }
}

TEST(KtControlsUtils, TaillesParDefautDesControlesEtDesBoutons) {
    plateforme::CreerApplicationQt();
    TWinControl controle(nullptr);
    // Size and place are both unlike the defaults: the call must replace the 300 by 300 size with
    // 60 by 20 and keep the corner at 7, 9.
    controle.SetBounds(7, 9, 300, 300);
    KtControlsUtils::PreparerControleTailleDefaut(&controle, KtJeuxCouleurs::StyleElementsTous);
    EXPECT_EQ(Rect(7, 9, 67, 29), controle.BoundsRect());
    TWinControl bouton(nullptr);
    bouton.SetBounds(3, 4, 10, 10);
    KtControlsUtils::PreparerBouton(&bouton);
    // A button gets 69 by 22 from the same corner: 72 - 3 and 26 - 4.
    EXPECT_EQ(Rect(3, 4, 72, 26), bouton.BoundsRect());
    EXPECT_TRUE(bouton.StyleElements == KtJeuxCouleurs::StyleElementsFondBordure);
    // A null control is accepted by both helpers and does nothing.
    KtControlsUtils::PreparerBouton(nullptr);
    KtControlsUtils::PreparerControleTailleDefaut(nullptr, {});
}

TEST(KtControlsUtils, PreparerControleCoupeLeDoubleTamponEtPoseLesElementsDeStyle) {
    plateforme::CreerApplicationQt();
    const TStyleElements cas[] = {
        KtJeuxCouleurs::StyleElementsBordure, KtJeuxCouleurs::StyleElementsFondBordure,
        KtJeuxCouleurs::StyleElementsTous, KtJeuxCouleurs::StyleElementsAucun};
    for (const TStyleElements& elements : cas) {
        auto controle = std::make_unique<TWinControl>(nullptr);
        // The three properties are switched on first, so that finding them off afterwards is the
        // work of the helper and not a default.
        controle->DoubleBuffered = true;
        controle->ParentDoubleBuffered = true;
        controle->SetParentBackground(true);
        KtControlsUtils::PreparerControle(controle.get(), elements);
        EXPECT_FALSE(controle->ParentBackground());
        EXPECT_FALSE(controle->DoubleBuffered);
        EXPECT_FALSE(controle->ParentDoubleBuffered);
        EXPECT_TRUE(controle->StyleElements == elements);
    }
    KtControlsUtils::PreparerControle(nullptr, KtJeuxCouleurs::StyleElementsTous);
}

// A container whose client area starts below a band of 15 pixels and left of 4.
class TConteneurAtypique : public TWinControl, public IClientRectAtypique {
    KT_CLASSE(TConteneurAtypique, TWinControl)
public:
    using TWinControl::TWinControl;
    // The band is 4 pixels wide on the right as well: a container of 600 by 600 answers (4, 15,
    // 596, 600).
    TRect GetClientRectAtypique() override { return Rect(4, 15, Width() - 4, Height()); }
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    // There is no reference counting: the container belongs to the test's unique_ptr, and taking
    // or dropping an interface pointer must not destroy it.
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
};
KT_DEFINIR_CLASSE(TConteneurAtypique, TWinControl, IClientRectAtypique)

// A child of the content fixtures: its alignment, size, place and margins.
struct TEnfant {
    TAlign Align;
    int32_t Largeur, Hauteur;
    int32_t Gauche = 0, Haut = 0;
    bool Marges = false;
    bool Visible = true;
};

// Creates a child owned by its parent, which destroys it; callers must not delete the pointer they
// get. The alignment is set last, once size, margins and parent are in place.
TWinControl* AjouterEnfant(TWinControl* AParent, const TEnfant& AEnfant) {
    auto* c = new TWinControl(AParent);
    c->SetBounds(AEnfant.Gauche, AEnfant.Haut, AEnfant.Largeur, AEnfant.Hauteur);
    c->SetVisible(AEnfant.Visible);
    if (AEnfant.Marges) {
        // 3 pixels on each side, so a child with margins takes 6 more in width and in height.
        c->SetAlignWithMargins(true);
        c->Margins()->SetBounds(3, 3, 3, 3);
    }
    c->SetParent(AParent);
    c->SetAlign(AEnfant.Align);
    return c;
}

class Contenus : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
    // Builds a 600 by 600 container of the wanted class with its children in the given order.
    // Alignment is not enabled again here, so the children are not laid out behind the test's
    // back.
    template <class T = TWinControl>
    std::unique_ptr<T> Parent(const std::vector<TEnfant>& AEnfants) {
        auto p = std::make_unique<T>(nullptr);
        p->SetBounds(0, 0, 600, 600);
        // The children keep the sizes given: what is measured is what they have.
        p->DisableAlign();
        for (const TEnfant& e : AEnfants)
            AjouterEnfant(p.get(), e);
        return p;
    }
};

TEST_F(Contenus, CalculerTailleContenuSelonLesAlignements) {
    const TEnfant haut{alTop, 180, 30}, bas{alBottom, 180, 40}, client{alClient, 200, 100};
    // Top and bottom children add their heights, side children their widths. The first case gives
    // 30 + 40 + 100 = 170 high and the widest, 200, across; a left child of 50 makes it 250. For
    // the two side children alone the height is that of the last, 60. A free child counts up to
    // its far corner: 10 + 50 and 20 + 30.
    const struct {
        const char* Nom;
        std::vector<TEnfant> Enfants;
        TSize Attendue;
    } cas[] = {
        {"haut, bas et client", {haut, bas, client}, {200, 170}},
        {"plus un enfant a gauche", {haut, bas, client, {alLeft, 50, 100}}, {250, 170}},
        {"gauche et droite seuls", {{alLeft, 50, 100}, {alRight, 30, 60}}, {80, 60}},
        // The last top child counts, not the widest.
        {"deux enfants en haut", {{alTop, 300, 10}, {alTop, 120, 10}}, {120, 20}},
        {"marges d'un enfant", {{alTop, 100, 20, 0, 0, true}}, {106, 26}},
        {"enfant cache ignore", {client, {alTop, 500, 50, 0, 0, false, false}}, {200, 100}},
        {"enfant libre", {{alNone, 50, 30, 10, 20}}, {60, 50}},
        {"libre et client", {{alNone, 50, 30, 10, 20}, client}, {200, 100}},
        {"aucun enfant", {}, {0, 0}},
    };
    for (const auto& c : cas) {
        auto p = Parent(c.Enfants);
        EXPECT_EQ(CalculerTailleContenu(p.get(), false), c.Attendue) << c.Nom;
    }
    // Free children count from where an atypical client area starts.
    auto atypique = Parent<TConteneurAtypique>({{alNone, 50, 30, 10, 20}});
    // 10 + 50 - 4 = 56 and 20 + 30 - 15 = 35: the corner is measured from the client area's
    // origin, not from the control's.
    EXPECT_EQ(CalculerTailleContenu(atypique.get(), false), (TSize{56, 35}));
    // A null container has no content, hence a zero size.
    EXPECT_EQ(CalculerTailleContenu(nullptr, false), (TSize{}));
}

TEST_F(Contenus, LeContenuRecursifEtLesMargesDuConteneur) {
    auto p = Parent({{alClient, 50, 50}});
    auto* interieur = static_cast<TWinControl*>(p->Controls(0));
    // Otherwise the inner container, only 50 by 50, would squeeze the 200 by 100 child added below
    // to its own size.
    interieur->DisableAlign();
    interieur->Padding()->SetBounds(2, 2, 2, 2);
    AjouterEnfant(interieur, {alClient, 200, 100});
    // Without recursion the child counts with its own size, whatever it contains.
    EXPECT_EQ(CalculerTailleContenu(p.get(), false), (TSize{50, 50}));
    // The child's content with its padding.
    EXPECT_EQ(CalculerTailleContenu(p.get(), true), (TSize{204, 104}));

    p->Padding()->SetBounds(4, 5, 6, 7);
    // The container's padding is added to the content: 50 + 4 + 6 and 50 + 5 + 7.
    EXPECT_EQ(TailleContenuAvecMarges(p.get(), false), (TSize{60, 62}));
    p->SetAlignWithMargins(true);
    p->Margins()->SetBounds(1, 2, 3, 4);
    // Its own margins come on top of the padding: 60 + 1 + 3 and 62 + 2 + 4.
    EXPECT_EQ(TailleContenuAvecMarges(p.get(), false), (TSize{64, 68}));
}

class Empilement : public Contenus {
protected:
    // Three visible top-aligned panels 20, 30 and 40 high, the parent's top padding 5.
    void SetUp() override {
        Contenus::SetUp();
        parent_ = Parent({});
        parent_->Padding()->SetTop(5);
        autre_ = AjouterEnfant(parent_.get(), {alNone, 10, 10, 300, 300});
        for (int32_t h : {20, 30, 40})
            panneaux_.push_back(AjouterEnfant(parent_.get(), {alTop, 100, h}));
        // The free control takes the first tab position, so the panels start at 1. That shows
        // whether numbering begins at their own smallest value or at zero.
        autre_->SetTabOrder(0);
    }
    // Tops in the order of panneaux_, whatever the order in which the controls were last stacked.
    std::vector<int32_t> Hauts() const {
        std::vector<int32_t> hauts;
        for (TControl* c : panneaux_)
            hauts.push_back(c->Top());
        return hauts;
    }
    std::unique_ptr<TWinControl> parent_;
    TWinControl* autre_ = nullptr;
    // Typed as TControl because that is what the stacking function takes, hence the casts where a
    // tab order is read. The parent owns the panels.
    std::vector<TControl*> panneaux_;
};

TEST_F(Empilement, OrdonnerControlesAlignesEmpileDepuisLeBordEtNumeroteLesTabulations) {
    // In another order than the parent's: the given one wins.
    std::vector<TControl*> ordre{panneaux_[2], nullptr, panneaux_[0], panneaux_[1]};
    // The result is the lower edge of the stack: the padding of 5, then 40 + 20 + 30. The tops
    // follow in the same way: 5, 45, 65.
    EXPECT_EQ(OrdonnerControlesAlignes(ordre), 95);
    EXPECT_EQ(panneaux_[2]->Top(), 5);
    EXPECT_EQ(panneaux_[0]->Top(), 45);
    EXPECT_EQ(panneaux_[1]->Top(), 65);
    // Numbered from the smallest of the three (1: the free control keeps 0).
    EXPECT_EQ(static_cast<TWinControl*>(panneaux_[2])->TabOrder(), 1);
    EXPECT_EQ(static_cast<TWinControl*>(panneaux_[0])->TabOrder(), 2);
    EXPECT_EQ(static_cast<TWinControl*>(panneaux_[1])->TabOrder(), 3);
    EXPECT_EQ(autre_->TabOrder(), 0);

    // The same panels in their first order: other tops, but the same lower edge, since the total
    // height has not changed.
    EXPECT_EQ(OrdonnerControlesAlignes(panneaux_), 95);
    EXPECT_EQ(Hauts(), (std::vector<int32_t>{5, 25, 55}));
}

TEST_F(Empilement, UnMelangeEstRefuseSansRienDeplacer) {
    OrdonnerControlesAlignes(panneaux_);
    const std::vector<int32_t> avant = Hauts();
    // Its only child is aligned to the top as well, so in that case nothing but the parent
    // differs.
    auto autreParent = Parent({{alTop, 100, 10}});
    const struct {
        const char* Nom;
        // Puts the fixture in the state to be refused. It runs just before the call, so one case
        // does not disturb those ahead of it.
        std::function<void()> Preparer;
        std::vector<TControl*> Controles;
    } cas[] = {
        {"un aligne a gauche", [&] { panneaux_[1]->SetAlign(alLeft); }, panneaux_},
        {"un aligne client", [&] { panneaux_[1]->SetAlign(alClient); }, panneaux_},
        {"un libre", [] {}, {panneaux_[0], autre_}},
        {"un autre parent", [] {}, {panneaux_[0], autreParent->Controls(0)}},
        {"aucun", [] {}, {nullptr}},
    };
    for (const auto& c : cas) {
        c.Preparer();
        // Zero means refused, or nothing to stack, as with a list that holds only a null.
        EXPECT_EQ(OrdonnerControlesAlignes(c.Controles), 0) << c.Nom;
        // Undoes the cases that changed the alignment, so the next one starts again from three
        // panels aligned to the top.
        panneaux_[1]->SetAlign(alTop);
        OrdonnerControlesAlignes(panneaux_);
        EXPECT_EQ(Hauts(), avant) << c.Nom;
    }
}

TEST_F(Empilement, VersLeBasDepuisLeBordInferieurEtLesCachesNeBougentPas) {
    parent_->Padding()->SetBottom(10);
    for (TControl* c : panneaux_)
        c->SetAlign(alBottom);
    panneaux_[1]->SetVisible(false);
    // Kept before the call, since a hidden panel must keep its place and take no room in the
    // stack.
    const int32_t hautCache = panneaux_[1]->Top();
    // 600 - 10 - 20 = 570, then 570 - 40 = 530.
    EXPECT_EQ(OrdonnerControlesAlignes(panneaux_), 530);
    EXPECT_EQ(panneaux_[0]->Top(), 570);
    EXPECT_EQ(panneaux_[2]->Top(), 530);
    EXPECT_EQ(panneaux_[1]->Top(), hautCache);
    // The visible ones numbered in the given order, from the smallest.
    EXPECT_LT(static_cast<TWinControl*>(panneaux_[0])->TabOrder(),
              static_cast<TWinControl*>(panneaux_[2])->TabOrder());
}

// --- focus and scrolling -----------------------------------------------------------------

// A control whose focus change raises what it is told to.
class TChampRefusant : public TWinControl {
    KT_CLASSE(TChampRefusant, TWinControl)
public:
    using TWinControl::TWinControl;
    std::function<void()> Refus;
    void SetFocus() override {
        // Runs before the inherited call, so when it throws the focus has not moved. Left empty,
        // the control behaves like an ordinary one.
        if (Refus) Refus();
        TWinControl::SetFocus();
    }
};
KT_DEFINIR_CLASSE(TChampRefusant, TWinControl)

class FocusEtDefilement : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        // The form goes first, while the application that owns it still exists.
        fiche_->Free();
        FreeAndNil(app_);
    }
    TChampRefusant* Champ(TWinControl* AParent, int32_t AHaut = 5) {
        auto* c = new TChampRefusant(AParent);
        c->SetParent(AParent);
        c->SetBounds(5, AHaut, 80, 20);
        c->SetTabStop(true);
        // Asking for the handle creates the window, without which a control cannot take the focus.
        // The parent has to be set by then.
        c->Handle();
        return c;
    }
    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
};

TEST_F(FocusEtDefilement, DonnerFocusSiPossibleSelonLEtatDuControle) {
    // Controls in a form that is not shown cannot take the focus, which is the subject of a case
    // further down.
    fiche_->Show();
    TChampRefusant* champ = Champ(fiche_);
    EXPECT_TRUE(DonnerFocusSiPossible(champ));
    EXPECT_TRUE(champ->Focused());
    // Already focused: still true, nothing asked.
    champ->Refus = [] { FAIL() << "focus asked again"; };
    EXPECT_TRUE(DonnerFocusSiPossible(champ));
    champ->Refus = nullptr;

    TChampRefusant* inactif = Champ(fiche_, 30);
    inactif->SetEnabled(false);
    // Built by hand because Champ would create the handle, and its absence is what this case is
    // about.
    TChampRefusant* sansHandle = new TChampRefusant(fiche_);
    sansHandle->SetParent(fiche_);
    // Never shown, so its field is enabled and has a handle but cannot be reached.
    TForm* cachee = Creer<TForm>(app_, CreateNew);
    TChampRefusant* dansCachee = Champ(cachee);
    TChampRefusant* refusant = Champ(fiche_, 60);
    // This kind of error is taken as a refusal: the helper swallows it and returns false.
    refusant->Refus = [] { throw EInvalidOperation(u"refus"); };
    const struct {
        const char* Nom;
        TWinControl* Controle;
    } cas[] = {{"desactive", inactif},
               {"sans handle", sansHandle},
               {"dans une fiche cachee", dansCachee},
               {"refuse par le focus", refusant}};
    for (const auto& c : cas) {
        EXPECT_FALSE(DonnerFocusSiPossible(c.Controle)) << c.Nom;
        // A failed attempt must leave the focus where it was, on the first field.
        EXPECT_TRUE(champ->Focused()) << c.Nom;
    }
    EXPECT_FALSE(DonnerFocusSiPossible(nullptr));
    // Any other error passes.
    refusant->Refus = [] { throw EListError(u"autre"); };
    EXPECT_THROW(DonnerFocusSiPossible(refusant), EListError);
    cachee->Free();
}

TEST_F(FocusEtDefilement, RendreVisibleDansParentsFaitDefilerChaqueDefilant) {
    fiche_->Show();
    // The form scrolls an inner scroller, which scrolls a panel holding the control.
    auto* defilant = new TScrollingWinControl(fiche_);
    defilant->SetParent(fiche_);
    defilant->SetBounds(0, 0, 200, 100);
    defilant->SetAutoScroll(true);
    fiche_->SetAutoScroll(true);
    // Placed far below the form's 200 pixels to give the form something to scroll. Without it, a
    // form position of 0 at the end would prove nothing.
    auto* loin = new TWinControl(fiche_);
    loin->SetParent(fiche_);
    loin->SetBounds(0, 900, 10, 10);
    auto* panneau = new TWinControl(defilant);
    panneau->SetParent(defilant);
    // 800 high inside a scroller of 100, with the field at 500: the field starts well outside the
    // visible part.
    panneau->SetBounds(0, 0, 150, 800);
    TChampRefusant* champ = Champ(panneau, 500);
    RendreVisibleDansParents(champ);
    EXPECT_GT(defilant->VertScrollBar()->Position(), 0);
    // Goes through screen coordinates to learn where the field now stands in the scroller's own
    // client area, after scrolling.
    const TPoint vu = defilant->ScreenToClient(champ->ClientToScreen({0, 0}));
    EXPECT_GE(vu.Y, 0);
    // Together with the check above, the whole height of the field must be in view and not just
    // its top edge.
    EXPECT_LE(vu.Y + champ->Height(), defilant->ClientHeight());
    EXPECT_EQ(fiche_->VertScrollBar()->Position(), 0) << "the inner scroller was in view";

    // A hidden ancestor stops the walk.
    defilant->VertScrollBar()->SetPosition(0);
    // The panel lies between the field and the scroller, so the walk ends before reaching the
    // scroller, whose position stays at the 0 set above.
    panneau->SetVisible(false);
    RendreVisibleDansParents(champ);
    EXPECT_EQ(defilant->VertScrollBar()->Position(), 0);
}

} // namespace
