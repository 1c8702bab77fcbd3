// The wait form: what its options show, its values, its interruption, its window disabler,
// and the messages its value changes and its interruption question process: a handler run
// then that changes or releases the form does not nest another processing nor free the form
// under the operation that runs it.

#include "CommunProduits/Affichage/dialogs/KtMerePatience.h"

#include "CommunProduits/Affichage/base/I_TaskbarNotifications.h"
#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

TKtPatienceOptions Options(std::initializer_list<TKtPatienceOption> AOptions) {
    TKtPatienceOptions o;
    for (TKtPatienceOption x : AOptions)
        o.Inclure(x);
    return o;
}

// A disabler that counts what it is asked.
class TDesactivateurCompteur : public TObjetInterfacable, public virtual IDesactivateurFenetres {
    KT_CLASSE(TDesactivateurCompteur, TObjetInterfacable)
public:
    TDesactivateurCompteur() : TObjetInterfacable(true) {}
    void Desactiver() override { ++Desactivations; }
    void Reactiver() override { ++Reactivations; }
    int Desactivations = 0;
    int Reactivations = 0;
};

class KtMerePatience : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        principale_ = Creer<TForm>(app_, CreateNew);
        principale_->SetBounds(100, 100, 640, 480);
        app_->DefinirFormePrincipale(principale_);
        principale_->Show();
    }
    void TearDown() override {
        app_->DefinirFormePrincipale(nullptr);
        FreeAndNil(app_);
    }

    TKtMerePatience* Forme(TKtPatienceOptions AOptions, IDesactivateurFenetres* ADesactivateur,
                           IFabriqueMerePatience* AFabrique = nullptr) {
        return Creer<TKtMerePatience>(principale_, ADesactivateur, AFabrique, TGUID{},
                                      u"Sauvegarde", AOptions);
    }
    bool PrincipaleActive() const { return IsWindowEnabled(principale_->Handle()); }

    essais::TGardeBoucle garde_;
    TApplication* app_ = nullptr;
    TForm* principale_ = nullptr;
};

} // namespace

KT_DEFINIR_CLASSE(TDesactivateurCompteur, TObjetInterfacable, IDesactivateurFenetres)

TEST_F(KtMerePatience, LesOptionsChoisissentLegendesBoutonEtLignesDuTitre) {
    struct Cas {
        TKtPatienceOptions Options;
        TProgressCaptions Legendes;
        bool Bouton;
        const Char* Titre;
    };
    TProgressCaptions pourcent, chiffre;
    pourcent.Inclure(pcPerCent);
    chiffre.Inclure(pcMinMax);
    const Cas cas[] = {
        {Options({}), {}, false, u"Sauvegarde"},
        {Options({KtPOPourcentageProgression}), pourcent, false, u"Sauvegarde"},
        {Options({KtPOChiffreProgression}), chiffre, false, u"Sauvegarde"},
        // The position over the maximum wins; the endless gauge shows neither.
        {Options({KtPOChiffreProgression, KtPOPourcentageProgression}), chiffre, false,
         u"Sauvegarde"},
        {Options({KtPOInfinie, KtPOChiffreProgression, KtPOPourcentageProgression}),
         {},
         false,
         u"Sauvegarde"},
        {Options({KtPOAvecInterruption}), {}, true, u"Sauvegarde"},
        {Options({KtPOInfoSecondaire}), {}, false, u"Sauvegarde\r\nFichier 3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(*c.Options.Octets()));
        TKtMerePatience* f = Forme({}, nullptr);
        f->SetTexteInfo(u"Fichier 3");
        f->SetOptions(c.Options);
        EXPECT_EQ(c.Legendes, f->FJaugeInfinie->ProgressCaptions());
        EXPECT_EQ(c.Bouton, f->FBoutonInterrompre->Visible());
        EXPECT_EQ(String(c.Titre), f->FLabelTitre->Caption());
        f->Free();
    }
    // An empty title says "Traitement en cours...".
    TKtMerePatience* f =
        Creer<TKtMerePatience>(principale_, nullptr, nullptr, TGUID{}, u"", TKtPatienceOptions{});
    EXPECT_EQ(u"Traitement en cours...", f->FLabelTitre->Caption());
    EXPECT_EQ(u"Veuillez patienter.", f->FLabelPatientez->Caption());
    EXPECT_EQ(u"&Interrompre", f->FBoutonInterrompre->Caption());
    f->Free();
}

TEST_F(KtMerePatience, ValeursDecroissantesEtRestantes) {
    TKtMerePatience* f = Forme(Options({KtPODecroissant}), nullptr);
    f->SetValeurMax(50);
    EXPECT_EQ(50, f->GetValeur());
    f->Incrementer(70);
    EXPECT_EQ(0, f->GetValeur());
    f->Free();

    f = Forme(Options({KtPOAfficherRestant}), nullptr);
    f->SetValeur(30);
    EXPECT_EQ(70, f->FJaugeInfinie->Position());
    f->SetOptions(Options({KtPOAfficherRestant, KtPODecroissant}));
    f->SetValeurMin(0);
    f->SetValeur(30);
    EXPECT_EQ(30, f->FJaugeInfinie->Position());
    // Steps stop at the maximum.
    f->SetOptions(Options({}));
    f->Incrementer(1000);
    EXPECT_EQ(100, f->GetValeur());
    f->Free();
}

TEST_F(KtMerePatience, UneValeurInchangeeNeTraitePasLesMessages) {
    TKtMerePatience* f = Forme(Options({KtPOForcerProcessMessage}), nullptr);
    f->SetValeur(20);
    int traites = 0;
    plateforme::PosterAppelThreadPrincipal([&] { ++traites; });
    f->SetValeur(20);
    EXPECT_EQ(0, traites);
    f->SetValeur(21);
    EXPECT_EQ(1, traites);
    f->Free();
}

TEST_F(KtMerePatience, InterrompreJusquALEffacementOuAuProchainAffichage) {
    TKtMerePatience* f = Forme(Options({KtPOAvecInterruption, KtPOInfinie}), nullptr);
    f->Afficher();
    EXPECT_FALSE(f->Interrompu());
    f->FBoutonInterrompre->Click();
    EXPECT_TRUE(f->Interrompu());
    EXPECT_TRUE(f->Interrompu());
    f->NettoyerInterruption();
    EXPECT_FALSE(f->Interrompu());
    f->FBoutonInterrompre->Click();
    f->Masquer();
    f->Afficher();
    EXPECT_FALSE(f->Interrompu());
    // Visible, it refuses to close.
    f->Close();
    EXPECT_TRUE(f->Visible());
    f->Free();
}

TEST_F(KtMerePatience, DesactiveLesFenetresAAffichageSaufAvecUnDesactivateurDejaActif) {
    // Its own disabler: the main form is disabled while shown, the wait form is not.
    TKtMerePatience* f = Forme(Options({KtPOInfinie}), nullptr);
    f->Afficher();
    EXPECT_FALSE(PrincipaleActive());
    EXPECT_TRUE(IsWindowEnabled(f->Handle()));
    f->Masquer();
    EXPECT_TRUE(PrincipaleActive());
    f->Free();

    // One given is taken as already active: not asked again at the first show, but at the
    // show after a hide.
    Ref<TDesactivateurCompteur> compteur(Creer<TDesactivateurCompteur>());
    f = Forme(Options({KtPOInfinie}), compteur.Get());
    f->Afficher();
    EXPECT_EQ(0, compteur->Desactivations);
    f->Masquer();
    EXPECT_EQ(1, compteur->Reactivations);
    f->Afficher();
    EXPECT_EQ(1, compteur->Desactivations);
    f->Free();
}

// A handler run while a value change processes messages changes the form again: that change
// processes nothing itself (what the handler posted runs in the outer processing).
TEST_F(KtMerePatience, UnChangementPendantLeTraitementNeTraitePasAnouveau) {
    TKtMerePatience* f = Forme(Options({KtPOForcerProcessMessage}), nullptr);
    bool dansLeChangementImbrique = false;
    bool vuDedans = true;
    bool vu = false;
    plateforme::PosterAppelThreadPrincipal([&] {
        plateforme::PosterAppelThreadPrincipal([&] {
            vu = true;
            vuDedans = dansLeChangementImbrique;
        });
        dansLeChangementImbrique = true;
        f->SetValeur(7);
        dansLeChangementImbrique = false;
    });
    f->SetValeur(5);
    EXPECT_EQ(7, f->GetValeur());
    app_->ProcessMessages();
    EXPECT_TRUE(vu);
    EXPECT_FALSE(vuDedans);
    f->Free();
}

// A handler run while the form processes messages releases it through its factory: the form
// goes once the operation has returned, never under it.
TEST_F(KtMerePatience, UneLiberationPendantLeTraitementAttendLaFinDeLOperation) {
    Ref<TFabriqueMerePatience> fabrique(Creer<TFabriqueMerePatience>(false));
    const TGUID g = plateforme::NouveauGuid();
    fabrique->Instancier(g, Options({KtPOAvecInterruption, KtPOInfinie}), u"Copie");
    TKtMerePatience* f = fabrique->Forme(g);
    ASSERT_NE(nullptr, f);
    fabrique->Afficher(g);
    const int32_t formes = Screen->CustomFormCount();

    bool libereePendant = false;
    plateforme::PosterAppelThreadPrincipal([&] {
        fabrique->Liberer(g);
        libereePendant = fabrique->Forme(g) == nullptr;
    });
    fabrique->SetValeur(g, 40);
    EXPECT_TRUE(libereePendant);
    EXPECT_EQ(formes - 1, Screen->CustomFormCount());
    EXPECT_TRUE(PrincipaleActive());

    // The same through the interruption question: the click landed, the answer is True.
    fabrique->Instancier(g, Options({KtPOAvecInterruption, KtPOInfinie}), u"Copie");
    fabrique->Afficher(g);
    f = fabrique->Forme(g);
    plateforme::PosterAppelThreadPrincipal([&] {
        f->FBoutonInterrompre->Click();
        fabrique->Liberer(g);
    });
    EXPECT_TRUE(fabrique->Interruption(g));
    EXPECT_EQ(formes - 1, Screen->CustomFormCount());
    EXPECT_TRUE(fabrique->Interruption(g)); // no form: True
}

TEST_F(KtMerePatience, Capture) {
    TKtMerePatience* f = Forme(
        Options({KtPOAvecInterruption, KtPOInfoSecondaire, KtPOPourcentageProgression}), nullptr);
    f->SetTexteInfo(u"Lecture des paramètres de publication");
    f->Afficher();
    f->SetValeur(40);
    essais::CapturerEcran("mere-patience");
    f->Free();
}

// With skin data whose animation is the three squares: the gauge takes their look and the
// form its compact layout, 360 wide and as high as its content with the gauge's 22 pixels.
TEST_F(KtMerePatience, MiseEnPageCompacteDesTroisCarres) {
    Ref<IGestionSkin> skin(Creer<TGestionSkin>(nullptr));
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, skin.Get());
    skin->SetTypeAnimation(at3CarresAdmin);
    TKtMerePatience* f = Forme(Options({KtPOAvecInterruption, KtPOInfinie}), nullptr);
    EXPECT_EQ(at3CarresAdmin, f->FJaugeInfinie->AnimationType());
    EXPECT_EQ(360, f->Width());
    EXPECT_EQ(taLeftJustify, f->FLabelTitre->Alignment());
    EXPECT_EQ(f->ClientHeight(), f->Constraints()->MinHeight());
    EXPECT_LT(f->Height(), 200);
    f->Afficher();
    EXPECT_EQ(22, f->FJaugeInfinie->Height());
    essais::CapturerEcran("trois-carres");
    f->Free();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
}

TEST_F(KtMerePatience, InitialiserEtProgresserParIProgressable) {
    TKtMerePatience* f = Forme(Options({KtPOChiffreProgression}), nullptr);
    IProgressable* p = f;
    p->Initialiser(10);
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(f->Options().EstVide());
    EXPECT_EQ(0, p->GetValeur());
    p->Progresser(3, 5);
    EXPECT_EQ(15, f->ValeurMax());
    EXPECT_EQ(3, p->GetValeur());
    p->SetSablier(true);
    EXPECT_EQ(crHourGlass, Screen->Cursor());
    p->SetSablier(false);
    EXPECT_EQ(crDefault, Screen->Cursor());
    f->Free();
}

namespace {

class TPrincipaleBarreTaches : public TForm, public virtual ITaskbarNotifications {
    KT_CLASSE(TPrincipaleBarreTaches, TForm)
public:
    explicit TPrincipaleBarreTaches(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    std::vector<int32_t> Appels;
    void PatienceInfinieAffichee() override { Appels.push_back(1); }
    void PatienceAffichee() override { Appels.push_back(2); }
    void ConfirmationCreee() override { Appels.push_back(3); }
    void InformationCreee() override { Appels.push_back(4); }
    void FenetreTerminee() override { Appels.push_back(5); }
    void SetMaximumProgression(int32_t) override { Appels.push_back(6); }
    void SetValeurProgression(int32_t) override { Appels.push_back(7); }
};

} // namespace

KT_DEFINIR_CLASSE(TPrincipaleBarreTaches, TForm, ITaskbarNotifications)

// Shown: 1 with the endless gauge, 2 without; the maximum and the value at each gauge refresh
// of a visible form; 5 when hidden and when destroyed.
TEST_F(KtMerePatience, NotificationsDeLaBarreDesTaches) {
    auto* principale = Creer<TPrincipaleBarreTaches>(app_);
    app_->DefinirFormePrincipale(principale);
    TKtMerePatience* f = Forme(Options({KtPOInfinie}), nullptr);
    f->Afficher();
    principale->Appels.clear();
    f->SetValeur(50);
    EXPECT_EQ((std::vector<int32_t>{6, 7}), principale->Appels);
    principale->Appels.clear();
    f->Masquer();
    f->SetOptions(Options({}));
    f->Afficher();
    f->Free();
    EXPECT_EQ(5, principale->Appels.front());
    EXPECT_NE(principale->Appels.end(),
              std::find(principale->Appels.begin(), principale->Appels.end(), 2));
    EXPECT_EQ(5, principale->Appels.back());
    app_->DefinirFormePrincipale(principale_);
    principale->Free();
}
