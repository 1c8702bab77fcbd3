#pragma once
// What the tests of the in-place inputs share: a form with a value panel (the host) and
// another control to click on, the boxes the facade is asked to show, and gestures played
// on the field once its nested loop runs, one per idle round, while the input is in
// progress (a refused value that reopens the input waits for the next one).

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace essais {

class SaisieEnPlaceEssai : public ::testing::Test {
public:
    using TGeste = std::function<void(TWinControl* AChamp)>;

    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        forme_ = Creer<TForm>(app_, CreateNew);
        forme_->SetBounds(100, 100, 360, 160);
        forme_->KeyPreview = true;
        panneau_ = Creer<TKtPanelEdit>(forme_);
        panneau_->SetParent(forme_);
        panneau_->SetBounds(20, 20, 200, 24);
        autre_ = Creer<TKtPanelEdit>(forme_);
        autre_->SetParent(forme_);
        autre_->SetBounds(20, 80, 200, 24);
        forme_->Show();
        Ref<IGestionMessageSimple> gestion(Creer<TBoitesNotees>());
        boites_ = dynamic_cast<TBoitesNotees*>(gestion.Get());
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        ancienRepondeur_ = plateforme::InstallerRepondeurDialogues(
            [this](const plateforme::TDemandeDialogue& ADemande) {
                erreurs_.push_back(ADemande.Message);
                return mrOk;
            });
        app_->OnIdle = [this](TObject*, bool& ADone) { JouerGeste(ADone); };
    }
    void TearDown() override {
        app_->OnIdle = nullptr;
        plateforme::InstallerRepondeurDialogues(ancienRepondeur_);
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        FreeAndNil(app_);
    }

    // The field of the input in progress, null without one.
    static TWinControl* ChampEnCours() {
        const auto& champ = I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie;
        return champ ? FindControl(champ->GetHandleSaisie()) : nullptr;
    }
    void Gestes(std::initializer_list<TGeste> AGestes) { gestes_.assign(AGestes); }
    void Gestes(const std::vector<TGeste>& AGestes) {
        gestes_.assign(AGestes.begin(), AGestes.end());
    }
    static void Taper(TWinControl* AChamp, const char* ATexte) {
        QTest::keyClicks(AChamp->Widget(), ATexte);
    }
    static void Touche(TWinControl* AChamp, Qt::Key ATouche,
                       Qt::KeyboardModifiers AModificateurs = Qt::NoModifier) {
        QTest::keyClick(AChamp->Widget(), ATouche, AModificateurs);
    }
    // Typed then ended by a key.
    static TGeste Saisie(const char* ATexte, Qt::Key AFin,
                         Qt::KeyboardModifiers AModificateurs = Qt::NoModifier) {
        return [=](TWinControl* c) {
            static_cast<TCustomEdit*>(c)->SelectAll();
            Taper(c, ATexte);
            Touche(c, AFin, AModificateurs);
        };
    }
    TGeste ClicAilleurs() {
        return [this](TWinControl*) {
            QTest::mouseClick(autre_->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        };
    }
    // The gestures not played (a loop that ended too early leaves some).
    size_t GestesRestants() const { return gestes_.size(); }
    // The texts of the boxes shown, in order.
    std::vector<String> Messages() const {
        std::vector<String> r;
        for (const auto& b : boites_->Boites)
            r.push_back(b.Texte);
        return r;
    }
    bool GardeDeclenchee() const { return garde_.Declenchee(); }

    TApplication* app_ = nullptr;
    TForm* forme_ = nullptr;
    TKtPanelEdit* panneau_ = nullptr;
    TKtPanelEdit* autre_ = nullptr;
    TBoitesNotees* boites_ = nullptr;
    std::vector<String> erreurs_;

private:
    void JouerGeste(bool& ADone) {
        TWinControl* champ = ChampEnCours();
        if (gestes_.empty() || !champ || !champ->Visible() || I_Saisies::EtatSaisie != esInit)
            return;
        const TGeste geste = gestes_.front();
        gestes_.pop_front();
        geste(champ);
        ADone = false;
    }

    std::deque<TGeste> gestes_;
    plateforme::TRepondeurDialogues ancienRepondeur_;
    TGardeBoucle garde_;
};

} // namespace essais
