// The toolkit's group boxes: the inner area with and without caption, its height set or fitted
// to the content, the enabling passed to the children, and the group box whose caption is a
// check box (the gap of spaces under it, its state set without OnClick); a capture of both.

#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new form that is both owner and parent of its boxes. A box left undeleted by a
// test goes with Fiche->Free() in TearDown; the tests that loop delete theirs at each pass.
class KtGroupBox : public ::testing::Test {
protected:
    // The Qt application has to exist before any widget, so it comes before the form. CreateNew
    // builds the form without loading a form resource.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 460, 300);
        Fiche->Show();
    }
    void TearDown() override { Fiche->Free(); }

    template <class T>
    T* Nouveau(int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
        auto* c = new T(Fiche);
        c->SetParent(Fiche);
        c->SetBounds(AX, AY, AW, AH);
        return c;
    }
    // The control's font is put on the canvas first, since a canvas measures with the font it
    // currently holds. The cast is unchecked: AControle must really be a TCustomControl.
    int32_t HauteurZero(TWinControl* AControle) {
        TCanvas& c = *static_cast<TCustomControl*>(AControle)->Canvas();
        c.SetFont(AControle->Font());
        return c.TextHeight(u"0");
    }

    TForm* Fiche = nullptr;
};

TEST_F(KtGroupBox, LesDefautsDeLaBoite) {
    auto* boite = Nouveau<TKtGroupBox>(10, 10, 200, 100);
    EXPECT_TRUE(boite->GestionActivation());
    EXPECT_TRUE(boite->ParentColor());
    EXPECT_FALSE(boite->ParentFont());
    EXPECT_EQ(u"Arial", boite->Font()->Name());
    EXPECT_TRUE(boite->StyleElements == TStyleElements{seBorder});
    EXPECT_EQ(5, boite->Padding()->Left());
    EXPECT_EQ(5, boite->Padding()->Bottom());
    EXPECT_EQ(0, boite->BorderWidth());
}

// Without caption the band kept for it is given back: only the frame and the padding remain.
TEST_F(KtGroupBox, LaZoneInterieureRendLaBandeSansLegende) {
    auto* boite = Nouveau<TKtGroupBox>(10, 10, 200, 100);
    const TRect sans = boite->RectClientReel();
    // One pixel of frame and 5 of padding on each side: a 200 x 100 box leaves (6, 6, 194, 94),
    // that is 188 x 88.
    EXPECT_EQ(TRect(1 + 5, 1 + 5, 200 - 1 - 5, 100 - 1 - 5), sans);
    boite->SetCaption(u"Options");
    const TRect avec = boite->RectClientReel();
    // The caption moves only the top edge, by the height of a "0" in the box's own font; the
    // bottom stays at 94.
    EXPECT_EQ(sans.Top + HauteurZero(boite), avec.Top);
    EXPECT_EQ(sans.Bottom, avec.Bottom);
    EXPECT_EQ(avec, static_cast<IClientRectAtypique*>(boite)->GetClientRectAtypique());
}

TEST_F(KtGroupBox, LaHauteurInterieureSaufAlignementLateral) {
    struct Cas {
        TAlign Align;
        bool Change;
    };
    // With alClient and alLeft the parent's layout decides the height, so the request must change
    // nothing; with alTop and alNone the box is free to take it.
    for (const Cas c :
         {Cas{alTop, true}, Cas{alNone, true}, Cas{alClient, false}, Cas{alLeft, false}}) {
        auto* boite = Nouveau<TKtGroupBox>(10, 10, 200, 80);
        boite->SetCaption(u"Titre");
        boite->SetAlign(c.Align);
        // Read after SetAlign, because aligning may already have resized the box; this is the
        // height the refused cases must keep.
        const int32_t avant = boite->RectClientReel().Height();
        boite->SetHauteurInterieure(100);
        EXPECT_EQ(c.Change ? 100 : avant, boite->RectClientReel().Height()) << int(c.Align);
        // Removed before the next pass, or a box still aligned would take room from the following
        // one.
        delete boite;
    }
}

TEST_F(KtGroupBox, LaHauteurSAjusteAuContenu) {
    auto* boite = Nouveau<TKtGroupBox>(10, 10, 200, 300);
    boite->SetCaption(u"Contenu");
    auto* edit = new TEdit(boite);
    edit->SetParent(boite);
    edit->SetBounds(6, 20, 100, 21);
    boite->AjusterHauteurAuContenu();
    const TRect r = boite->RectClientReel();
    // The free child's bottom edge counted from the inner area's top.
    EXPECT_EQ(edit->Top() + edit->Height() - r.Top, r.Height());
}

TEST_F(KtGroupBox, LActivationPasseAuxEnfantsSelonLaGestion) {
    for (const bool gestion : {true, false}) {
        auto* boite = Nouveau<TKtGroupBox>(10, 10, 200, 100);
        boite->SetGestionActivation(gestion);
        auto* enfant = new TKtCheckBox(boite);
        enfant->SetParent(boite);
        boite->SetEnabled(false);
        EXPECT_FALSE(boite->Enabled());
        // With the management on, disabling the box clears the child's own Enabled; with it off,
        // the child keeps its true.
        EXPECT_EQ(!gestion, enfant->Enabled()) << gestion;
        delete boite;
    }
}

TEST_F(KtGroupBox, LaLegendeCaseACocherLaisseUnEspaceSousLaCase) {
    auto* boite = Nouveau<TKtCheckBoxGroupBox>(10, 10, 300, 100);
    boite->SetCaption(u"Activer la sauvegarde");
    TKtCheckBox* cb = boite->CheckBox();
    EXPECT_EQ(u"Activer la sauvegarde", boite->CBCaption());
    EXPECT_EQ(boite, cb->Parent());
    EXPECT_EQ(0, cb->Left());
    EXPECT_EQ(0, cb->Top());
    TCanvas& c = *boite->Canvas();
    c.SetFont(boite->Font());
    // The division rounds down: a check box 100 pixels wide with 3-pixel spaces would give 33. The
    // font set just above must be the box's, or the count would not match its caption.
    const size_t espaces = static_cast<size_t>(cb->Width() / c.TextWidth(u" "));
    EXPECT_GT(espaces, 10u);
    // Caption gives back the filler spaces; the text passed to SetCaption is read through
    // CBCaption.
    EXPECT_EQ(String(espaces, u' '), boite->Caption());
    // With the caption band kept, the inner area starts under the check box's text line.
    EXPECT_GT(boite->RectClientReel().Top, 5);
}

TEST_F(KtGroupBox, LEtatDeLaCaseSansEvenement) {
    auto* boite = Nouveau<TKtCheckBoxGroupBox>(10, 10, 300, 100);
    boite->SetCaption(u"Groupe");
    int clics = 0;
    boite->OnCBClick() = [&](TObject*) { ++clics; };
    boite->SetCBCheckedSansEvenement(true);
    EXPECT_TRUE(boite->CBChecked());
    EXPECT_EQ(0, clics);
    // The silent setter did change the state, so this is a real change from true to false and
    // raises exactly one click.
    boite->SetCBChecked(false);
    EXPECT_EQ(1, clics);
    boite->SetCBAllowGrayed(true);
    boite->SetCBState(cbGrayed);
    EXPECT_EQ(cbGrayed, boite->CBState());
    // Acts on the check box alone: the group box around it stays enabled.
    boite->SetCBEnabled(false);
    EXPECT_FALSE(boite->CheckBox()->Enabled());
    EXPECT_TRUE(boite->Enabled());
    boite->SetTag(7);
    EXPECT_EQ(7, boite->Tag);
    EXPECT_EQ(7, boite->CheckBox()->Tag);
}

// Checks no value: it lays out four boxes in two columns, with and without caption, checked and
// disabled, for the picture.
TEST_F(KtGroupBox, Capture) {
    auto* simple = Nouveau<TKtGroupBox>(10, 10, 200, 110);
    simple->SetCaption(u"Paramètres");
    auto* r1 = new TKtRadioButton(simple);
    r1->SetParent(simple);
    r1->SetBounds(10, 25, 17, 17);
    r1->SetCaption(u"Automatique");
    r1->SetChecked(true);
    auto* r2 = new TKtRadioButton(simple);
    r2->SetParent(simple);
    r2->SetBounds(10, 50, 17, 17);
    r2->SetCaption(u"Manuel");
    auto* sansTitre = Nouveau<TKtGroupBox>(10, 130, 200, 60);
    auto* dedans = new TKtCheckBox(sansTitre);
    dedans->SetParent(sansTitre);
    dedans->SetBounds(10, 10, 17, 17);
    dedans->SetCaption(u"Sans légende");
    auto* coche = Nouveau<TKtCheckBoxGroupBox>(230, 10, 210, 110);
    coche->SetCaption(u"Activer la sauvegarde");
    coche->SetCBChecked(true);
    auto* enfant = new TKtCheckBox(coche);
    enfant->SetParent(coche);
    enfant->SetBounds(10, 30, 17, 17);
    enfant->SetCaption(u"Chaque jour");
    auto* eteinte = Nouveau<TKtCheckBoxGroupBox>(230, 130, 210, 60);
    eteinte->SetCaption(u"Désactivée");
    eteinte->SetEnabled(false);
    essais::CapturerEcran("boites");
    SUCCEED();
}

} // namespace
