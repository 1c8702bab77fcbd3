// The skinned form: skin data of the asked kind from the registered skin service once the
// form is read, none without the service, and the window built in code.

#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/RessourcesFiches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window with one panel from its resource; notes what its skin object had when it was read.
class TFicheSkinEssai : public TKtSkinForm {
    KT_CLASSE(TFicheSkinEssai, TKtSkinForm)
public:
    using TKtSkinForm::TKtSkinForm;
    TPanel* Panneau = nullptr;
    bool SkinAvantLecture = true;
};
KT_DEFINIR_CLASSE(TFicheSkinEssai, TKtSkinForm)

void RessourceFicheSkinEssai(TFicheSkinEssai& AFiche) {
    AFiche.SkinAvantLecture = AFiche.KtSkinInformations()->GetKtSkinData() != nullptr;
    AFiche.SetBounds(0, 0, 320, 200);
    AFiche.Panneau = Creer<TPanel>(&AFiche);
    AFiche.Panneau->SetName(u"Panneau");
    AFiche.Panneau->SetParent(&AFiche);
}

} // namespace

KT_RESSOURCE_FICHE(TFicheSkinEssai, RessourceFicheSkinEssai)

namespace {

class FicheSkin : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override {
        if (FService) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
        FService = nullptr;
        FreeAndNil(app_);
    }
    IGestionSkin* Service() {
        ImplGestionSkin::EnregistrerStylesIntegres();
        FService = Ref<IGestionSkin>(::Creer<TGestionSkin>(nullptr));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, FService.Get());
        return FService.Get();
    }
    TApplication* app_ = nullptr;
    Ref<IGestionSkin> FService;
};

TEST_F(FicheSkin, SansServiceAucuneDonneeDeSkin) {
    auto* f = Creer<TFicheSkinEssai>(app_);
    EXPECT_EQ(f->KtSkinInformations()->GetKtSkinData(), nullptr);
    EXPECT_FALSE(static_cast<ISkinnable*>(f)->IsInitialized());
    ASSERT_NE(f->Panneau, nullptr);
    EXPECT_EQ(f->Width(), 320);
    f->Free();
}

// Create is CreateAvecSkin with kind 1; the data come after the resource, before OnCreate's
// turn, and reach the skinnable children; another kind gives that kind's data.
TEST_F(FicheSkin, DonneesDuGenreDemandeApresLaLecture) {
    IGestionSkin* service = Service();
    struct Cas {
        bool ParDefaut;
        int32_t Genre;
    };
    for (const Cas c : {Cas{true, 1}, Cas{false, 1}, Cas{false, 0}}) {
        auto* f =
            c.ParDefaut ? Creer<TFicheSkinEssai>(app_) : Creer<TFicheSkinEssai>(app_, c.Genre);
        EXPECT_FALSE(f->SkinAvantLecture);
        EXPECT_EQ(f->KtSkinInformations()->GetKtSkinData(), service->GetSkinData(c.Genre))
            << c.Genre;
        ISkinnable* skinnable = plateforme::InterfaceDeclaree<ISkinnable>(f);
        ASSERT_NE(skinnable, nullptr);
        EXPECT_EQ(skinnable->GetKtSkinData(), service->GetSkinData(c.Genre));
        f->Free();
    }
}

TEST_F(FicheSkin, PostInitSkinDataAvecLesDonneesPourEmetteur) {
    IGestionSkin* service = Service();
    auto* f = Creer<TFicheSkinEssai>(app_);
    std::vector<TObject*> emetteurs;
    f->OnPostInitSkinData = [&](TObject* Sender) { emetteurs.push_back(Sender); };
    f->SetKtSkinData(service->GetSkinData(0));
    EXPECT_EQ(emetteurs, std::vector<TObject*>{service->GetSkinData(0)});
    f->Free();
}

// A window built in code: no resource read, its caption given, the skin data attached.
TEST_F(FicheSkin, FenetreConstruiteEnCode) {
    IGestionSkin* service = Service();
    auto* f = Creer<TKtSkinForm>(app_, String(u"Fenêtre en code"), 1);
    EXPECT_EQ(f->Caption(), u"Fenêtre en code");
    EXPECT_EQ(f->KtSkinInformations()->GetKtSkinData(), service->GetSkinData(1));
    EXPECT_FALSE(f->ComponentState().Contient(csLoading));
    f->Free();
}

} // namespace
