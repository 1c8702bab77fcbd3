// The list drag object: the action state from the action, the place and the acceptance; what
// each state shows; the title kept while the mouse visits other lists; the masked drag image
// with its title and action blocks, seen through the class library's drag.

#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Polices.h"
#include "tests/support/EcransEssai.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

class DragControlKorva : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(100, 100, 500, 300);
        source_ = Creer<TPanel>(fiche_);
        source_->SetParent(fiche_);
        source_->SetBounds(10, 10, 200, 250);
        cible_ = Creer<TPanel>(fiche_);
        cible_->SetParent(fiche_);
        cible_->SetBounds(260, 10, 200, 250);
        fiche_->Show();
        objet_ = Creer<TDragControlKorva>(source_, dlaChangerPosition);
    }
    void TearDown() override {
        if (objet_) objet_->Free();
        RestrictionsApiWindows::DefinirRestrictions(restrictions_);
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }
    // The mouse over ATarget (null: over nothing); the class library then asks the cursor.
    TCursor Survoler(TControl* ATarget) {
        objet_->DragTarget = ATarget;
        return objet_->GetDragCursor(false, 0, 0);
    }
    QImage Image() {
        TDragImageList* liste = objet_->GetDragImages();
        liste->BeginDrag(TPoint{600, 400});
        QImage image;
        if (auto* f = qobject_cast<QLabel*>(liste->FenetreImage())) image = f->pixmap().toImage();
        liste->EndDrag();
        return image;
    }

    void* police_ = nullptr;
    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TPanel* source_ = nullptr;
    TPanel* cible_ = nullptr;
    TDragControlKorva* objet_ = nullptr;
    const TypeRestrictionsApiWindows restrictions_ = RestrictionsApiWindows::Restrictions();
};

TEST_F(DragControlKorva, EtatSelonActionPlaceEtAcceptation) {
    enum TPlace { Ailleurs, Origine, Nulle };
    struct TCas {
        TDragAction Action;
        TPlace Place;
        bool Accepte;
        int32_t Etat;
    };
    const TCas cas[] = {
        {dlaSuppression, Nulle, false, 1},       {dlaSuppression, Ailleurs, true, 1},
        {dlaDeplacement, Ailleurs, true, 2},     {dlaDeplacement, Origine, false, 3},
        {dlaChangerPosition, Ailleurs, true, 4}, {dlaChangerPosition, Ailleurs, false, 5},
        {dlaChangerPosition, Origine, true, 6},  {dlaChangerPosition, Origine, false, 7},
        {dlaInsererDedans, Ailleurs, true, 8},   {dlaInsererDedans, Origine, false, 9},
        {dlaExtraire, Origine, true, 10},        {dlaExtraire, Ailleurs, false, 11},
        {dlaAucun, Ailleurs, true, 0},           {dlaDeplacement, Nulle, true, 0},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(&k - cas);
        objet_->DragTarget = k.Place == Ailleurs ? cible_ : k.Place == Origine ? source_ : nullptr;
        objet_->SetLookDragAction(k.Action);
        objet_->SetAcceptDrag(k.Accepte);
        EXPECT_EQ(objet_->EtatAction(), k.Etat);
    }
}

TEST_F(DragControlKorva, AspectDeChaqueEtat) {
    const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
    struct TCas {
        int32_t Etat;
        TDropLinePosition Ligne;
        const char16_t* Caption;
        TypeCodeChar Glyphe;
        TColor Couleur;
        TCursor Curseur;
    };
    const TCas cas[] = {
        {0, dlpNone, u"", 0, clNone, crDrag},
        {1, dlpNone, u"Supprimer la sélection", C_icon_remove, rouge, 42},
        {2, dlpNone, u"Déplacement", C_icon_exchange, clNone, 40},
        {3, dlpNone, u"Ce déplacement ne peut pas être effectué", C_icon_sens_interdit, rouge, 38},
        {4, dlpNone, u"Insérer au rang", C_icon_fleche_droite, clNone, 39},
        {5, dlpNone, u"L'insertion à ce rang n'est pas possible", C_icon_sens_interdit, rouge, 38},
        {6, dlpNone, u"Changer de rang", C_icon_random, clNone, 41},
        {6, dlpBottom, u"Déplacer en-dessous", C_icon_random, clNone, 41},
        {6, dlpTop, u"Déplacer au-dessus", C_icon_random, clNone, 41},
        {6, dlpInside, u"", C_icon_random, clNone, 41},
        {7, dlpNone, u"Ce rang est réservé", C_icon_sens_interdit, rouge, 38},
        {8, dlpNone, u"Déposer dedans", C_icon_signin, KtJeuxCouleurs::CouleurVerte(false), 31},
        {9, dlpNone, u"Impossible d'ajouter ici", 0, clNone, 38},
        {10, dlpNone, u"Retirer", C_icon_signout, KtJeuxCouleurs::CouleurOrange(false), 42},
        {11, dlpNone, u"Impossible de retirer", C_icon_sens_interdit, rouge, 38},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(&k - cas);
        const KtDragControlKorva::TypeAspectEtat a =
            KtDragControlKorva::AspectEtat(k.Etat, k.Ligne);
        EXPECT_EQ(a.Caption, k.Caption);
        EXPECT_EQ(a.Glyphe, k.Glyphe);
        EXPECT_EQ(a.Couleur, k.Couleur);
        EXPECT_EQ(a.Curseur, k.Curseur);
    }
}

// The image built for a place: its caption and glyph; a hint replaces the caption only.
TEST_F(DragControlKorva, LegendeEtGlypheDeLImage) {
    struct TCas {
        TDragAction Action;
        bool Accepte;
        TDropLinePosition Ligne;
        const char16_t* Hint;
        const char16_t* Caption;
        TypeCodeChar Glyphe;
    };
    const TCas cas[] = {
        {dlaChangerPosition, true, dlpTop, u"", u"Déplacer au-dessus", C_icon_random},
        {dlaChangerPosition, false, dlpTop, u"", u"Ce rang est réservé", C_icon_sens_interdit},
        {dlaInsererDedans, false, dlpNone, u"", u"Impossible d'ajouter ici", 0},
        {dlaChangerPosition, true, dlpTop, u"Placer ici", u"Placer ici", C_icon_random},
    };
    objet_->Title = u"Trois lignes";
    for (const TCas& k : cas) {
        SCOPED_TRACE(&k - cas);
        objet_->DragTarget = source_;
        objet_->SetLookDragAction(k.Action);
        objet_->SetAcceptDrag(k.Accepte);
        objet_->OverlayLine = k.Ligne;
        objet_->Hint = k.Hint;
        objet_->RecreateImgDrag(source_, dsDragMove);
        EXPECT_EQ(objet_->CaptionAction(), k.Caption);
        EXPECT_EQ(objet_->Icone().Initialized(), k.Glyphe != 0);
        if (k.Glyphe != 0) {
            EXPECT_EQ(objet_->Icone().FCodeChar, k.Glyphe);
        }
        objet_->Reinitialiser();
    }
    // The red of the refusals.
    objet_->SetLookDragAction(dlaChangerPosition);
    objet_->RecreateImgDrag(source_, dsDragMove);
    EXPECT_EQ(objet_->Icone().FontColor, KtJeuxCouleurs::CouleurRouge(false));
}

// Over another list the title may change; back over the source, the title it had when the
// drag started is shown again, as often as the mouse comes back.
TEST_F(DragControlKorva, TitreDeLaSourceRetrouve) {
    objet_->Title = u"Lignes de la source";
    objet_->DefaultWidth = 300;
    for (int passage = 0; passage < 2; ++passage) {
        SCOPED_TRACE(passage);
        Survoler(cible_);
        EXPECT_EQ(objet_->Target(), cible_);
        objet_->Title = u"Vu par la cible";
        objet_->DefaultWidth = 180;
        objet_->SetLookDragAction(dlaDeplacement);
        objet_->SetAcceptDrag(true);
        Survoler(source_);
        EXPECT_EQ(objet_->Title, u"Lignes de la source");
        EXPECT_EQ(objet_->DefaultWidth, 300);
        // Reset to the default action, not accepted.
        EXPECT_EQ(objet_->LookDragAction(), dlaChangerPosition);
        EXPECT_EQ(objet_->EtatAction(), 7);
    }
    int32_t changements = 0;
    objet_->OnNotifyTargetChange = [&](TObject* S) {
        EXPECT_EQ(S, objet_);
        ++changements;
    };
    Survoler(nullptr);
    Survoler(nullptr);
    EXPECT_EQ(changements, 1);
}

TEST_F(DragControlKorva, CurseurSelonLeSupportDesImages) {
    objet_->Title = u"x";
    objet_->SetLookDragAction(dlaInsererDedans);
    objet_->SetAcceptDrag(true);
    objet_->DragTarget = cible_;
    TypeRestrictionsApiWindows r = restrictions_;
    r.SansSupportDragImageList = false;
    RestrictionsApiWindows::DefinirRestrictions(r);
    EXPECT_EQ(objet_->GetDragCursor(true, 0, 0), crDefault);
    r.SansSupportDragImageList = true;
    RestrictionsApiWindows::DefinirRestrictions(r);
    objet_->SetLookDragAction(dlaInsererDedans);
    objet_->SetAcceptDrag(true);
    EXPECT_EQ(objet_->GetDragCursor(true, 0, 0), 31);
    objet_->DragTarget = nullptr;
    EXPECT_EQ(objet_->GetDragCursor(true, 0, 0), crDrag);
}

// The image: transparent where clFuchsia was, a white title block with its silver outline and
// shadow, under it the action block framed in $767679; over nothing, the title alone. An empty
// title builds nothing.
TEST_F(DragControlKorva, ImageMasqueeAvecSesDeuxBlocs) {
    objet_->RecreateImgDrag(source_, dsDragMove);
    EXPECT_EQ(objet_->GetDragImages()->Count(), 0);

    objet_->Title = u"Dupont Marie";
    objet_->DragTarget = cible_;
    objet_->SetLookDragAction(dlaInsererDedans);
    objet_->SetAcceptDrag(true);
    objet_->RecreateImgDrag(cible_, dsDragMove);
    const QImage image = Image();
    ASSERT_FALSE(image.isNull());
    const int32_t c = GetSystemMetrics(SM_CXCURSOR) / 2;
    const int32_t m = 5;
    EXPECT_EQ(objet_->GetDragImages()->DragHotspot(), (TPoint{-m, -m}));
    // Left of the action block, under the title: transparent.
    EXPECT_EQ(qAlpha(image.pixel(1, image.height() - 2)), 0);
    // The title block: outline, white inside, shadow on its last row.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white));
    // The action block's frame at (c, y), and its caption drawn inside.
    int32_t cadre = -1;
    for (int y = 0; y < image.height() && cadre < 0; ++y)
        if (QColor(image.pixel(c, y)) == QColor(0x79, 0x76, 0x76)) cadre = y;
    ASSERT_GT(cadre, 0);
    int32_t encre = 0;
    for (int y = cadre + 1; y < image.height() - 1; ++y)
        for (int x = c + 1; x < image.width() - 1; ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) < 100) ++encre;
    EXPECT_GT(encre, 20);

    // Over nothing: no action block, the image is the title block alone.
    objet_->DragTarget = nullptr;
    objet_->RecreateImgDrag(nullptr, dsDragLeave);
    const QImage seul = Image();
    EXPECT_EQ(seul.height(), cadre + m);
    EXPECT_EQ(objet_->CaptionAction(), u"");

    // An HTML title is laid out: its block takes the text's width, the marker none.
    objet_->Title = u"<korvahtml!>[120]<b>Dupont</b> Marie";
    objet_->RecreateImgDrag(nullptr, dsDragLeave);
    const QImage html = Image();
    EXPECT_GT(html.width(), c + 2 * m + 40);
    EXPECT_LT(html.width(), image.width() + 10);
}

TEST_F(DragControlKorva, ListeDImagesVide) {
    TDragImageList* vide = KtDragControlKorva::CreerListeImagesDragVide(fiche_);
    EXPECT_EQ(vide->Owner(), fiche_);
    EXPECT_EQ(vide->Count(), 1);
    EXPECT_EQ(vide->Width(), 1);
    EXPECT_EQ(vide->DragHotspot(), (TPoint{0, -1}));
    vide->BeginDrag(TPoint{10, 10});
    auto* f = qobject_cast<QLabel*>(vide->FenetreImage());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qAlpha(f->pixmap().toImage().pixel(0, 0)), 0);
    vide->EndDrag();
}

// The image during a real drag between two panels, for a person to look at.
TEST_F(DragControlKorva, ImagePendantUnGlisser) {
    objet_->Free();
    objet_ = nullptr;
    source_->OnStartDrag = [this](TObject*, TDragObject*& AObjet) {
        auto* o = Creer<TDragControlKorva>(source_, dlaChangerPosition);
        o->Title = u"<korvahtml!><b>3 élèves</b> : Dupont, Martin, Petit";
        AObjet = o;
    };
    bool vu = false;
    cible_->OnDragOver = [&](TObject*, TObject* ASource, int32_t, int32_t, TDragState,
                             bool& AAccept) {
        auto* o = dynamic_cast<TDragControlKorva*>(ASource);
        ASSERT_NE(o, nullptr);
        o->SetLookDragAction(dlaInsererDedans);
        o->SetAcceptDrag(true);
        o->RecreateImgDrag(cible_, dsDragMove);
        AAccept = true;
        vu = true;
    };
    const TPoint depart = source_->ClientToScreen(TPoint{50, 50});
    plateforme::CommencerGlisser(source_, true, 0, depart);
    // Entering the target resets what the host set; the next move shows it.
    plateforme::DeplacerGlisser(cible_->ClientToScreen(TPoint{40, 60}));
    plateforme::DeplacerGlisser(cible_->ClientToScreen(TPoint{42, 62}));
    EXPECT_TRUE(vu);
    auto* o = dynamic_cast<TDragControlKorva*>(plateforme::ObjetGlisser());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->CaptionAction(), u"Déposer dedans");
    EXPECT_NE(o->GetDragImages()->FenetreImage(), nullptr);
    essais::CapturerEcran("glisser");
    plateforme::TerminerGlisser(false);
}

} // namespace
