// The skinned panel: its caption and the three formats it paints in, the skin data taken up
// the parents, the activation passed down, the post-resize coalescing, its toast and what it
// tells the control inspector.

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Drives a TKtSkinPanel directly, by sending it paint, size and erase messages and reading back
// its state, so the form stays hidden except in the last test. Each test gets a fresh form that
// owns its panels. Painting goes to a bitmap's canvas, wrapped in a recording canvas when the
// drawn text and font must be checked. Delays run on a test clock that the test moves forward by
// hand. Toasts come from a fake factory registered for the whole program, whose journal keeps what
// the panel asked for; the test that registers it must also remove it.
class KtSkinPanel : public ::testing::Test {
protected:
    // The Qt application must exist before the form, since no widget can be made without one.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        fiche_ = std::make_unique<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(0, 0, 400, 300);
    }
    // Owned and parented by the form.
    TKtSkinPanel* Panneau(TWinControl* AParent = nullptr) {
        auto* p = new TKtSkinPanel(fiche_.get());
        p->SetParent(AParent ? AParent : fiche_.get());
        // The same 200 by 40 size is given to the bitmaps the tests paint on, so the whole panel
        // fits in them.
        p->SetBounds(10, 10, 200, 40);
        return p;
    }
    // Destroyed with the fixture, hence after the test body's own locals; the panels go with it,
    // so the tests never delete them.
    std::unique_ptr<TForm> fiche_;
};

TEST_F(KtSkinPanel, LesDefautsDuPanneau) {
    TKtSkinPanel* p = Panneau();
    EXPECT_EQ(bvNone, p->BevelOuter());
    EXPECT_EQ(bvNone, p->BevelInner());
    EXPECT_FALSE(p->ShowCaption());
    EXPECT_TRUE(p->ParentColor());
    EXPECT_FALSE(p->ParentFont());
    EXPECT_FALSE(p->ParentBackground());
    EXPECT_TRUE(p->StyleElements == KtJeuxCouleurs::StyleElementsAucun);
    EXPECT_EQ(u"Arial", p->Font()->Name());
    EXPECT_EQ(pcfDefault, p->CaptionFormat());
    EXPECT_FALSE(p->GestionActivation());
    EXPECT_TRUE(p->Caption().empty());
}

TEST_F(KtSkinPanel, LaLegendeIgnoreLeNomDuComposant) {
    TKtSkinPanel* p = Panneau();
    p->SetCaption(u"Titre");
    EXPECT_EQ(u"Titre", p->Caption());
    EXPECT_TRUE(p->Text().empty()) << "the class library's caption stays empty";
    // Once the component bears this name, a caption equal to it is dropped and "Titre" stays.
    // Without the name, the same call would replace the caption.
    p->SetName(u"PanneauTitre");
    p->SetCaption(u"PanneauTitre");
    EXPECT_EQ(u"Titre", p->Caption());
    // With the name cleared, an empty caption equals the name again, yet it must be taken: the
    // rule above must not prevent a caption from being erased.
    p->SetName(String());
    p->SetCaption(String());
    EXPECT_TRUE(p->Caption().empty());
}

// The caption drawn in each format: the font it takes and the place it returns.
TEST_F(KtSkinPanel, LegendePeinteDansLesTroisFormats) {
    TKtSkinPanel* p = Panneau();
    p->SetCaption(u"Titre du panneau");
    p->SetShowCaption(true);
    TBitmap bitmap;
    bitmap.SetSize(200, 40);
    struct Cas {
        TypePCaptionFormat Format;
        String Police;
        bool Gras;
    };
    // The customized case comes last because it changes the panel's own font, which the two others
    // must not depend on.
    const Cas cas[] = {{pcfDefault, u"Arial", false},
                       {pcfMainInformation, u"Arial", true},
                       {pcfCustomized, u"Courier New", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Format));
        // This format is reached through the font, not through SetCaptionFormat: renaming the font
        // is enough to switch the panel to pcfCustomized.
        if (c.Format == pcfCustomized) {
            // A font change makes the caption follow the panel's own font.
            p->Font()->SetName(u"Courier New");
            EXPECT_EQ(pcfCustomized, p->CaptionFormat());
        } else {
            p->SetCaptionFormat(c.Format);
        }
        essais::TCanevasEnregistreur canevas(bitmap.Canvas());
        // The message carries the canvas as a bare address. The cast to TCanvas* comes first
        // because reinterpret_cast does not adjust a derived pointer to its base.
        p->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
        const essais::TPrimitive* texte = nullptr;
        // The last primitive with this text wins. A null result means the caption was not drawn,
        // and the assertion then stops the test before the pointer is read.
        for (const essais::TPrimitive& pr : canevas.Primitives())
            if (pr.Texte == u"Titre du panneau") texte = &pr;
        ASSERT_NE(nullptr, texte);
        EXPECT_EQ(c.Police, texte->Etat.Police);
        EXPECT_EQ(c.Gras, texte->Etat.StylePolice.Contient(fsBold));
        EXPECT_FALSE(p->LabelRect().IsEmpty());
        // LabelRect is set by the painting just done, so it can be read only after WM_PAINT. Only
        // its top left corner is required to lie inside the panel.
        EXPECT_TRUE(p->ClientRect().Contains(p->LabelRect().TopLeft()));
    }
    // Writing the format again restores it over the panel's font.
    p->SetCaptionFormat(pcfMainInformation);
    EXPECT_EQ(pcfMainInformation, p->CaptionFormat());

    // The previous paint left a filled LabelRect; painting without a caption must empty it, or the
    // panel would still report a place for text no longer drawn.
    p->SetShowCaption(false);
    essais::TCanevasEnregistreur canevas(bitmap.Canvas());
    p->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
    EXPECT_TRUE(p->LabelRect().IsEmpty());
}

// Counts the calls that follow the first window creation.
class TPanneauCompteur : public TKtSkinPanel {
    KT_CLASSE(TPanneauCompteur, TKtSkinPanel)
public:
    using TKtSkinPanel::TKtSkinPanel;
    int Creations = 0;

protected:
    // Replaces the panel's hook and only counts, which shows how often the panel calls it.
    void ApresPremiereCreationHandle() override { ++Creations; }
};
KT_DEFINIR_CLASSE(TPanneauCompteur, TKtSkinPanel)

TEST_F(KtSkinPanel, ApresPremiereCreationHandleUneSeuleFois) {
    auto* p = new TPanneauCompteur(fiche_.get());
    p->SetParent(fiche_.get());
    // Parenting to a form that is not shown creates no window yet. The first Widget() call does,
    // and the second finds it already there, so the count stops at 1.
    EXPECT_EQ(0, p->Creations);
    p->Widget();
    p->Widget();
    EXPECT_EQ(1, p->Creations);
}

TEST_F(KtSkinPanel, OnPaintApresLaPeinture) {
    TKtSkinPanel* p = Panneau();
    int peintures = 0;
    p->OnPaint = [&](TObject* Sender) {
        EXPECT_EQ(p, Sender);
        ++peintures;
    };
    TBitmap bitmap;
    bitmap.SetSize(200, 40);
    // Perform delivers the message at once, so the count can be read on the next line without
    // running an event loop.
    p->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap.Canvas()), 0);
    EXPECT_EQ(1, peintures);
}

// Skin data two levels up, through a plain panel: found when parented, and the owner told.
TEST_F(KtSkinPanel, LesDonneesDeSkinTrouveesEnRemontantLesParents) {
    // Made without an owner and kept on the stack. The panels are expected to return this very
    // object, so the checks compare addresses.
    TKtSkinData donnees(nullptr);
    donnees.JeuxCouleurs.Nom = u"BLEU";
    TKtSkinPanel* haut = Panneau();
    haut->KtSkinInformations()->SetKtSkinData(&donnees);
    auto* milieu = new TPanel(fiche_.get());
    milieu->SetParent(haut);

    // Built by hand rather than with Panneau, which would parent it at once: the search for skin
    // data runs on parenting, so the handler must be in place before SetParent.
    auto* bas = new TKtSkinPanel(fiche_.get());
    int dites = 0;
    bas->OnPostInitSkinData = [&](TObject* Sender) {
        EXPECT_EQ(bas, Sender);
        ++dites;
    };
    bas->SetParent(milieu);
    EXPECT_EQ(&donnees, bas->GetKtSkinData());
    EXPECT_EQ(1, dites);

    // Parented where no ancestor has any: the next erase looks again.
    auto* isole = new TPanel(fiche_.get());
    auto* tardif = new TKtSkinPanel(fiche_.get());
    tardif->SetParent(isole);
    EXPECT_EQ(nullptr, tardif->GetKtSkinData());
    // Only the parent moves; the late panel keeps the same parent and gets no SetParent of its
    // own. The erase message is what makes it climb the parents again and reach the data.
    isole->SetParent(haut);
    tardif->Perform(WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(&donnees, tardif->GetKtSkinData());
}

TEST_F(KtSkinPanel, ActivationPasseeAuxDescendantsSelonGestionActivation) {
    TKtSkinPanel* p = Panneau();
    auto* enfant = new TPanel(fiche_.get());
    enfant->SetParent(p);
    auto* petitEnfant = new TPanel(fiche_.get());
    petitEnfant->SetParent(enfant);
    int activations = 0;
    // Told only when the panel is enabled again with GestionActivation on. The first off and on
    // cycle, without it, and the later disabling both leave the count at 0.
    p->SetSurActivation([&](TObject* Sender) {
        EXPECT_EQ(p, Sender);
        ++activations;
    });

    p->SetEnabled(false);
    EXPECT_TRUE(enfant->Enabled()) << "without GestionActivation the descendants keep theirs";
    p->SetEnabled(true);

    p->SetGestionActivation(true);
    p->SetEnabled(false);
    EXPECT_FALSE(enfant->Enabled());
    // The grandchild sits under a plain TPanel, so the state has to go down the whole tree and not
    // just to direct children.
    EXPECT_FALSE(petitEnfant->Enabled());
    EXPECT_EQ(0, activations);
    p->SetEnabled(true);
    EXPECT_TRUE(petitEnfant->Enabled());
    EXPECT_EQ(1, activations);
}

TEST_F(KtSkinPanel, TroisTaillesDonnentTroisPreResizeEtUnPostResize) {
    // Created before the panel, so that the timers the panel starts run on this clock.
    essais::THorlogeEssai horloge;
    TKtSkinPanel* p = Panneau();
    // Forces the window to exist before the handlers are set, so that a size message sent during
    // creation is not counted.
    p->Handle();
    int avant = 0, apres = 0;
    p->OnPreResize = [&](TObject*) { ++avant; };
    p->OnPostResize = [&](TObject* Sender) {
        EXPECT_EQ(p, Sender);
        ++apres;
    };
    // Each size message tells OnPreResize at once but leaves a single OnPostResize pending, so
    // three messages give 3 and later 1.
    for (int i = 0; i < 3; ++i)
        p->Perform(WM_SIZE, 0, 0);
    EXPECT_EQ(3, avant);
    // The 1 ms asked is the system's shortest period.
    horloge.Avancer(USER_TIMER_MINIMUM - 1);
    // One millisecond short of the period nothing may have come; the next millisecond completes it
    // and brings the single notification.
    EXPECT_EQ(0, apres);
    horloge.Avancer(1);
    EXPECT_EQ(1, apres);
    horloge.Avancer(20);
    EXPECT_EQ(1, apres) << "the timer is gone";

    // Made visible while pending: at once, and once.
    p->Perform(WM_SIZE, 0, 0);
    p->Hide();
    p->Show();
    // Showing the panel delivers the pending notification without any clock advance, taking the
    // count from 1 to 2. The 20 ms that follow prove the timer was dropped, otherwise it would
    // reach 3.
    EXPECT_EQ(2, apres);
    horloge.Avancer(20);
    EXPECT_EQ(2, apres);

    // While loading nothing is told.
    p->EntrerChargement();
    p->Perform(WM_SIZE, 0, 0);
    horloge.Avancer(20);
    // Three messages in the burst and one before Hide make 4; the one sent while loading adds
    // nothing. Loading is never ended here, so this step has to stay last.
    EXPECT_EQ(4, avant);
    EXPECT_EQ(2, apres);
}

// --- toast ------------------------------------------------------------------------------------

struct TJournalToast {
    // Lives in the factory and not in the toast, so the test can read what was asked without
    // reaching the toast object itself.
    int32_t Crees = 0;
    std::vector<String> Textes;
    std::vector<uint8_t> Placements;
    TPoint Position;
    bool Visible = false;
    TControl* Controle = nullptr;
};

class TToastFactice : public TInterfacedObject, public IToast {
    KT_CLASSE(TToastFactice, TInterfacedObject)
public:
    // Borrowed from the factory, which sets it before handing the toast over. The methods use it
    // unchecked, so the factory must live as long as the toast is called.
    TJournalToast* Journal = nullptr;
    void Afficher(uint8_t, const String& ATexte, uint8_t APlacement) override {
        Journal->Textes.push_back(ATexte);
        Journal->Placements.push_back(APlacement);
        Journal->Visible = true;
    }
    void Masquer() override { Journal->Visible = false; }
    void DemanderPosition(const TPoint& APoint) override { Journal->Position = APoint; }
    // Records nothing: the panel has to time the toast itself through Afficher and Masquer. If it
    // called this instead, the text would be absent from the journal and the test would fail.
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
    // One object plays both roles, the holder of the factories and the toast factory. The other
    // services answer null, as the panel needs none of them here.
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
        // Counts the toasts made, so the test can tell one that is reused from one made again at
        // each call.
        ++Journal.Crees;
        Journal.Controle = AControle;
        auto* toast = Creer<TToastFactice>();
        toast->Journal = &Journal;
        AToast = toast;
    }
};
KT_DEFINIR_CLASSE(TInstanciateursFactices, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateurToast)

TEST_F(KtSkinPanel, ToastMasqueApresSaDureeEtLeDelaiRelance) {
    essais::THorlogeEssai horloge;
    TKtSkinPanel* p = Panneau();
    p->Handle();
    // No holder registered: nothing made, nothing shown.
    p->AfficherToast(0, u"Rien", 1, 100);
    // This check needs the global holder to be empty, which is why it comes before the
    // registration below.
    EXPECT_EQ(nullptr, p->Toast());
    EXPECT_FALSE(p->ToastVisible());

    Ref<TInstanciateursFactices> instanciateurs(Creer<TInstanciateursFactices>());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
        static_cast<IInstanciateursServicesComposants*>(instanciateurs.Get()));
    const TJournalToast& j = instanciateurs->Journal;
    // The toast is due to close at 300 ms. The second call, at 200 ms, moves that to 500: it is
    // still visible at 400 and gone at 510.
    p->AfficherToast(1, u"Enregistré", 2, 300);
    EXPECT_TRUE(p->ToastVisible());
    horloge.Avancer(200);
    p->AfficherToast(1, u"Encore", 2, 300);
    horloge.Avancer(200);
    EXPECT_TRUE(p->ToastVisible()) << "the second call restarted the delay";
    horloge.Avancer(110);
    EXPECT_FALSE(p->ToastVisible());

    p->AfficherToastDansRect(3, u"Ici", Rect(50, 60, 150, 80), 100);
    // The position asked is the left edge and the bottom of the rectangle: (50, 80) for a
    // rectangle from (50, 60) to (150, 80).
    EXPECT_EQ(50, j.Position.X);
    EXPECT_EQ(80, j.Position.Y);
    EXPECT_EQ(3, j.Placements.back());
    p->MasquerToast();
    EXPECT_FALSE(p->ToastVisible());
    // Three calls, one toast: the panel keeps the first one and shows it again after it was
    // hidden.
    EXPECT_EQ(1, j.Crees);
    EXPECT_EQ(p, j.Controle);
    EXPECT_EQ((std::vector<String>{u"Enregistré", u"Encore", u"Ici"}), j.Textes);
    // The registration is global and outlives the test, so it is removed here; otherwise later
    // tests would find this factory.
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
}

// --- control inspector -------------------------------------------------------------------------

TEST_F(KtSkinPanel, InformationsEtCommandesDeDebogage) {
    TKtSkinPanel* p = Panneau();
    auto infos = p->GetInfosDebug({});
    String texte;
    // Without skin data the inspector gets the error entry alone, even though the set passed is
    // empty.
    ASSERT_TRUE(infos->TryGetValue(dgErreur, texte));
    EXPECT_EQ(TexteErreurDebug(u"KtSkinInformations.KtSkinData NIL"), texte);
    EXPECT_FALSE(infos->ContainsKey(dgInfos));

    TKtSkinData donnees(nullptr);
    donnees.JeuxCouleurs.Nom = u"VERT";
    p->SetKtSkinData(&donnees);
    p->SetShowCaption(true);
    p->SetCaption(u"Titre");
    TBitmap bitmap;
    bitmap.SetSize(200, 40);
    // The information includes LabelRect, which is filled by painting, so the panel is painted
    // before it is asked.
    p->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap.Canvas()), 0);
    infos = p->GetInfosDebug({dgErreur});
    EXPECT_FALSE(infos->ContainsKey(dgErreur));
    ASSERT_TRUE(infos->TryGetValue(dgInfos, texte));
    // The expected text is built from the panel's own rectangle, so the check does not depend on
    // the font metrics of the machine.
    EXPECT_EQ(u"<div>JeuCouleur: VERT</div><br>LabelRect: " + RectEnTexte(p->LabelRect()), texte);

    auto commandes = p->GetCommandesDebug();
    ASSERT_EQ(2u, commandes->Count());
    EXPECT_EQ(u"ShowCaption := True", (*commandes)[0].Name);
    EXPECT_EQ(1, (*commandes)[0].Tag);
    EXPECT_EQ(u"ShowCaption := False", (*commandes)[1].Name);
    EXPECT_EQ(0, (*commandes)[1].Tag);
    (*commandes)[1].Execute((*commandes)[1]);
    // The caption is already shown at this point, so the False command runs first and the True one
    // after it; in this order each makes a change that can be seen.
    EXPECT_FALSE(p->ShowCaption());
    (*commandes)[0].Execute((*commandes)[0]);
    EXPECT_TRUE(p->ShowCaption());

    // The panel answers the inspector's interfaces.
    EXPECT_EQ(static_cast<IInfoDebug*>(p), plateforme::InterfaceDeclaree<IInfoDebug>(p));
    EXPECT_NE(nullptr, plateforme::InterfaceDeclaree<ICommandesDebug>(p));
    EXPECT_NE(nullptr, plateforme::InterfaceDeclaree<ITransmetteurActivable>(p));
}

TEST_F(KtSkinPanel, CapturePanneauxAvecLegendes) {
    fiche_->SetColor(clWhite);
    const TypePCaptionFormat formats[] = {pcfDefault, pcfMainInformation, pcfCustomized};
    const TAlignment alignements[] = {taLeftJustify, taCenter, taRightJustify};
    const char16_t* textes[] = {u"Légende par défaut, à gauche", u"Information principale",
                                u"Police du panneau, à droite"};
    // The same index reads the three arrays, so their entries must stay aligned. The panels are 40
    // high and 60 apart, with tops at 20, 80 and 140, which leaves 20 pixels between them.
    for (int i = 0; i < 3; ++i) {
        TKtSkinPanel* p = Panneau();
        p->SetBounds(20, 20 + i * 60, 360, 40);
        p->SetParentColor(false);
        p->SetColor(i == 1 ? TColor(0xF0E0D0) : KtJeuxCouleurs::CouleurFondPanneau());
        // As in the format test, the customized format comes from changing the font, so
        // SetCaptionFormat is not called for it.
        if (formats[i] == pcfCustomized) {
            p->Font()->SetName(u"Courier New");
            p->Font()->SetSize(11);
            p->Font()->SetColor(clMaroon);
        } else {
            p->SetCaptionFormat(formats[i]);
        }
        p->SetAlignment(alignements[i]);
        p->SetCaption(textes[i]);
        p->SetShowCaption(true);
    }
    // The form is shown just for the capture. The test sets no expectation of its own; what it
    // yields is the picture.
    fiche_->Show();
    essais::CapturerEcran("panneaux");
    fiche_->Hide();
}

} // namespace
