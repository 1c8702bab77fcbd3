// The application's open windows besides its main form, their closing, and the deferred
// treatment that waits until they are closed and the input is left.

#include "CommunProduits/Affichage/controls/Fiche.h"

#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "application/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A window of other software's, as the class name says.
class TFenetreTeamViewerEssai : public TWinControl {
    KT_CLASSE(TFenetreTeamViewerEssai, TWinControl)
public:
    using TWinControl::TWinControl;
};

// A toolkit form whose close query refuses unless the closing is forced.
class TFicheKtEssai : public TKtCustomForm {
    KT_CLASSE(TFicheKtEssai, TKtCustomForm)
public:
    explicit TFicheKtEssai(TComponent* AOwner) : TKtCustomForm(AOwner, CreateNew) {
        OnCloseQuery = [](TObject*, bool& ACanClose) { ACanClose = false; };
    }
};

class TApresFermetureEssai : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
public:
    TApresFermetureEssai(TComponent* AControle, int& AExecutions)
        : TTraitementDiffereApresSortieSaisieEtFermetureFiches(AControle, u"apres"),
          FExecutions(AExecutions) {}
    bool Executer() override {
        ++FExecutions;
        return true;
    }

private:
    int& FExecutions;
};

class TChampEssai : public TObjetInterfacable, public virtual IControleDynamiqueSaisie {
    KT_CLASSE(TChampEssai, TObjetInterfacable)
public:
    explicit TChampEssai(TWinControl* AControle) : TObjetInterfacable(true), FControle(AControle) {}
    bool EstAffiche() override { return FControle->Visible(); }
    HWND GetHandleSaisie() override { return FControle->Handle(); }
    bool EstVide() override { return true; }

private:
    TWinControl* FControle;
};

} // namespace

KT_DEFINIR_CLASSE_NOMMEE(TFenetreTeamViewerEssai, u"TeamViewer_Essai", TWinControl)
KT_DEFINIR_CLASSE(TFicheKtEssai, TKtCustomForm)
KT_DEFINIR_CLASSE(TChampEssai, TObjetInterfacable, IControleDynamiqueSaisie)

namespace {

class FicheEssai : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        principale_ = Fiche(u"Principale");
        app_->DefinirFormePrincipale(principale_);
        principale_->Show();
    }
    void TearDown() override {
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        FreeAndNil(app_);
    }

    TForm* Fiche(const char16_t* ATitre) {
        auto* f = Creer<TForm>(app_, CreateNew);
        f->SetBounds(40, 40, 240, 160);
        f->SetCaption(ATitre);
        return f;
    }
    // A top-level window of ours that is not a form; it logs the commands it is sent.
    template <class C = TWinControl>
    C* Fenetre(const char16_t* ATexte) {
        auto* c = Creer<C>(app_);
        c->SetBounds(300, 300, 120, 40);
        c->SetCaption(ATexte);
        c->WindowProc = [precedente = c->WindowProc, this](TMessage& AMessage) {
            if (AMessage.Msg == WM_COMMAND || AMessage.Msg == WM_SYSCOMMAND ||
                AMessage.Msg == WM_CLOSE)
                recus_.push_back({AMessage.Msg, AMessage.WParam});
            precedente(AMessage);
        };
        c->Show();
        return c;
    }
    static std::vector<HWND> Handles(const std::vector<TypeInfosFenetre>& AListe) {
        std::vector<HWND> h;
        for (const TypeInfosFenetre& f : AListe)
            h.push_back(f.Handle);
        return h;
    }

    TApplication* app_ = nullptr;
    TForm* principale_ = nullptr;
    std::vector<std::pair<uint32_t, WPARAM>> recus_;
};

TEST_F(FicheEssai, ListeLesFenetresOuvertesSaufLaPrincipaleEtLExclue) {
    TForm* dialogue = Fiche(u"Dialogue");
    auto* bouton = Creer<TWinControl>(dialogue);
    bouton->SetParent(dialogue);
    TForm* visible = Fiche(u"Visible");
    TForm* cachee = Fiche(u"Cachée");
    TForm* incrustee = Fiche(u"Incrustée");
    TForm* animee = Fiche(u"Animée");
    for (TForm* f : {dialogue, visible, incrustee, animee})
        f->Show();
    cachee->Handle();
    incrustee->SetParent(principale_);
    // Hidden by its property while its window shows.
    animee->SetVisible(false);
    ASSERT_TRUE(AnimateWindow(animee->Handle(), 0, AW_ACTIVATE));
    TWinControl* bulle = Fenetre(u"Bulle");
    Fenetre<TFenetreTeamViewerEssai>(u"Autre logiciel");

    // The control's own form is the one kept.
    const std::vector<TypeInfosFenetre> liste = Fiche::ListerFenetresOuvertes(bouton);
    ASSERT_EQ((std::vector<HWND>{visible->Handle(), animee->Handle(), bulle->Handle()}),
              Handles(liste));
    EXPECT_EQ(u"TForm", liste[0].NomClasse);
    EXPECT_EQ(u"Visible", liste[0].Titre);
    EXPECT_EQ(visible, liste[0].CustomForm);
    EXPECT_EQ(u"TWinControl", liste[2].NomClasse);
    EXPECT_EQ(u"Bulle", liste[2].Titre);
    EXPECT_EQ(nullptr, liste[2].CustomForm);

    EXPECT_EQ(4u, Fiche::ListerFenetresOuvertes(nullptr).size());
}

TEST_F(FicheEssai, ClassesRetenues) {
    const std::pair<const char16_t*, bool> cas[] = {
        {u"TForm", true},
        {u"Internet Explorer_Hidden", false},
        {u"TeamViewer_", false},
        {u"TeamViewer_Desktop", false},
        {u"TeamViewer", true},
        {u"NviewButtonWnd", false},
        {u"UltraMonWndExtInproc", false},
        {u"CaptionButton_Floating_Window", false},
        {u"", true},
    };
    for (const auto& [classe, retenue] : cas)
        EXPECT_EQ(retenue, Fiche::EstClasseFenetreRetenue(classe)) << plateforme::EnUtf8(classe);
}

// A window joins when its chain of owners leads to a listed one, whatever the order.
TEST_F(FicheEssai, AjouteLesFenetresPossedees) {
    TForm* dialogue = Fiche(u"D");
    TForm* possedee = Fiche(u"E");
    TForm* sousPossedee = Fiche(u"F");
    TForm* libre = Fiche(u"G");
    possedee->SetPopupParent(dialogue);
    sousPossedee->SetPopupParent(possedee);
    for (TForm* f : {dialogue, possedee, sousPossedee, libre})
        f->Show();
    EXPECT_EQ(dialogue->Handle(), GetWindow(possedee->Handle(), GW_OWNER));
    EXPECT_EQ(nullptr, GetWindow(libre->Handle(), GW_OWNER));

    std::vector<TypeInfosFenetre> liste{{dialogue->Handle(), u"TForm", u"D", nullptr}};
    const std::vector<TypeInfosFenetre> bureau{{sousPossedee->Handle(), u"TForm", u"F", nullptr},
                                               {libre->Handle(), u"TForm", u"G", nullptr},
                                               {possedee->Handle(), u"TForm", u"E", nullptr}};
    Fiche::AjouterFenetresPossedees(liste, bureau);
    EXPECT_EQ((std::vector<HWND>{dialogue->Handle(), possedee->Handle(), sousPossedee->Handle()}),
              Handles(liste));
}

TEST_F(FicheEssai, AvecLaSeulePrincipaleRienAFermer) {
    EXPECT_FALSE(Fiche::FermerFenetresOuvertes(nullptr));
    EXPECT_FALSE(Fiche::SortirSaisieEtFermerFenetres(nullptr));
    EXPECT_TRUE(principale_->Visible());
}

// A modal form gets mrCancel and ends its loop (a toolkit form without asking); another form
// is hidden, first made Visible when only its window showed.
TEST_F(FicheEssai, FermeLesFichesModalesParLeurResultat) {
    essais::TGardeBoucle garde;
    auto* modale = Creer<TFicheKtEssai>(app_);
    modale->SetBounds(60, 60, 200, 120);
    TForm* animee = Fiche(u"Animée");
    animee->Handle();
    std::vector<const char*> evenements;
    animee->OnShow = [&](TObject*) { evenements.push_back("show"); };
    animee->OnHide = [&](TObject*) { evenements.push_back("hide"); };
    ASSERT_TRUE(AnimateWindow(animee->Handle(), 0, AW_ACTIVATE));
    bool fermees = false;
    TModalResult pendant = mrNone;
    bool visiblePendant = false;
    plateforme::PosterAppelThreadPrincipal([&] {
        fermees = Fiche::FermerFenetresOuvertes(nullptr);
        pendant = modale->ModalResult();
        visiblePendant = modale->Visible();
    });
    EXPECT_EQ(mrCancel, modale->ShowModal());
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(fermees);
    EXPECT_EQ(mrCancel, pendant);
    EXPECT_TRUE(visiblePendant);
    EXPECT_TRUE(modale->GetFermetureForcee());
    EXPECT_FALSE(modale->Visible());
    EXPECT_FALSE(animee->Visible());
    EXPECT_FALSE(plateforme::FenetreAffichee(animee->Handle()));
    EXPECT_EQ((std::vector<const char*>{"show", "hide"}), evenements);
    EXPECT_TRUE(principale_->Visible());
}

// Another window of ours is asked to cancel, then to close, and goes; it is never given a
// "No" or "Abort" answer. A handle that is no window of ours is sent nothing.
TEST_F(FicheEssai, LesAutresFenetresSontAnnuleesPuisFermees) {
    TWinControl* bulle = Fenetre(u"Bulle");
    EXPECT_TRUE(Fiche::FermerFenetresOuvertes(nullptr));
    app_->ProcessMessages();
    const std::vector<std::pair<uint32_t, WPARAM>> attendus{
        {WM_COMMAND, 2}, {WM_COMMAND, 8}, {WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}};
    EXPECT_EQ(attendus, recus_);
    EXPECT_FALSE(IsWindowVisible(bulle->Handle()));
    EXPECT_FALSE(Fiche::FermerFenetresOuvertes(nullptr));

    std::vector<uint32_t> autre;
    HWND h = AllocateHWnd([&](TMessage& AMessage) { autre.push_back(AMessage.Msg); });
    Fiche::FermerFenetre(h, u"#32770");
    Fiche::FermerFenetre(h, u"#32768");
    app_->ProcessMessages();
    EXPECT_TRUE(autre.empty());
    DeallocateHWnd(h);
}

// The deferred treatment of the console lock: made under a modal form while an input is in
// progress, it closes them, waits while they are still there, and runs once they are gone.
TEST_F(FicheEssai, UnTraitementDiffereAttendLaFinDeLaSaisieEtDesFenetres) {
    essais::TGardeBoucle garde;
    Ref<IGestionTraitementDiffere> gestion(Creer<TGestionTraitementDiffere>());
    const auto passe = [] { return TServicesApplication::Invoquer(dsiIdle); };
    TForm* modale = Fiche(u"Modale");
    auto* champ = Creer<TWinControl>(modale);
    champ->SetParent(modale);
    int executions = 0;
    TEtatSaisie etatVu = esInit;
    plateforme::PosterAppelThreadPrincipal([&] {
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(
            Ref<IControleDynamiqueSaisie>(Creer<TChampEssai>(champ)));
        gestion->AjouterTraitement(Creer<TApresFermetureEssai>(principale_, executions), false);
        etatVu = I_Saisies::EtatSaisie;
        // The field and the modal form are still there: not yet.
        passe();
        // The field's loop sees the state and leaves; the modal loop ends after this call.
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    });
    EXPECT_EQ(mrCancel, modale->ShowModal());
    EXPECT_EQ(esAnnulation, etatVu);
    EXPECT_EQ(0, executions);
    passe();
    EXPECT_EQ(1, executions);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(principale_->Visible());
}

} // namespace
