// The activation transmitter: a container's descendants follow its activation, except the
// descendants of a child container that has a transmitter of its own.

#include "CommunProduits/Affichage/base/KtTransmetteurActivation.h"

#include "platform/vcl/Controles.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A container of the toolkit's kind: its own transmitter, answering the interface with it.
class TConteneurActivable : public TWinControl, public ITransmetteurActivable {
    KT_CLASSE(TConteneurActivable, TWinControl)
public:
    explicit TConteneurActivable(TComponent* AOwner)
        : TWinControl(AOwner), Transmetteur(std::make_unique<TKtTransmetteurActivation>(this)) {}
    TNotifyEvent GetSurActivation() override { return Transmetteur->GetSurActivationB(); }
    void SetSurActivation(const TNotifyEvent& AValeur) override {
        Transmetteur->SetSurActivationB(AValeur);
    }
    void MAJActivationDesDescandants(bool AActivation) override {
        Transmetteur->MAJActivationDesDescandants(AActivation);
    }
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    std::unique_ptr<TKtTransmetteurActivation> Transmetteur;
};
KT_DEFINIR_CLASSE(TConteneurActivable, TWinControl, ITransmetteurActivable)

template <class T>
T* Enfant(TWinControl* AParent) {
    auto* c = new T(AParent);
    c->SetParent(AParent);
    return c;
}

// panneau: champ (with sousChamp), graphique, sousConteneur (with protege).
class Transmetteur : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        panneau_ = std::make_unique<TConteneurActivable>(nullptr);
        champ_ = Enfant<TWinControl>(panneau_.get());
        sousChamp_ = Enfant<TWinControl>(champ_);
        graphique_ = Enfant<TGraphicControl>(panneau_.get());
        sousConteneur_ = Enfant<TConteneurActivable>(panneau_.get());
        protege_ = Enfant<TWinControl>(sousConteneur_);
    }
    std::vector<bool> Etats() const {
        return {champ_->Enabled(), sousChamp_->Enabled(), graphique_->Enabled(),
                sousConteneur_->Enabled(), protege_->Enabled()};
    }

    std::unique_ptr<TConteneurActivable> panneau_;
    TWinControl *champ_ = nullptr, *sousChamp_ = nullptr, *protege_ = nullptr;
    TGraphicControl* graphique_ = nullptr;
    TConteneurActivable* sousConteneur_ = nullptr;
};

TEST_F(Transmetteur, DesactiverPasseAuxDescendantsSaufCeuxDUnConteneurActivable) {
    std::vector<TObject*> activations;
    panneau_->SetSurActivation([&](TObject* ASender) { activations.push_back(ASender); });
    panneau_->MAJActivationDesDescandants(false);
    EXPECT_EQ(Etats(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE(panneau_->Enabled()) << "the container itself is not switched";
    EXPECT_TRUE(activations.empty()) << "no event on a deactivation";

    protege_->SetEnabled(false);
    panneau_->MAJActivationDesDescandants(true);
    EXPECT_EQ(Etats(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(activations, std::vector<TObject*>{panneau_.get()});
}

TEST_F(Transmetteur, LaListeAIgnorerNeVautQuAuPremierNiveau) {
    const struct {
        const char* Nom;
        std::vector<TControl*> Ignores;
        std::vector<bool> Attendus;
    } cas[] = {
        {"aucun", {}, {false, false, false, false, true}},
        // An ignored child keeps its state and so do its descendants.
        {"le champ", {champ_}, {true, true, false, false, true}},
        // A grandchild in the list is not on the first level: switched all the same.
        {"le sous-champ", {sousChamp_}, {false, false, false, false, true}},
        {"le graphique et le sous-conteneur",
         {graphique_, sousConteneur_},
         {false, false, true, true, true}},
    };
    for (const auto& c : cas) {
        TransmettreActivation(panneau_.get(), true);
        TransmettreActivation(panneau_.get(), false, c.Ignores);
        EXPECT_EQ(Etats(), c.Attendus) << c.Nom;
    }
    // Nothing for a control that has no children.
    TransmettreActivation(graphique_, false);
    TransmettreActivation(nullptr, false);
}

} // namespace
