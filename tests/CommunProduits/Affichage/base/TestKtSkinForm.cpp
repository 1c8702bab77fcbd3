// The skinned form: the skin data its constructors attach from the skin service (or none
// without it), the event that follows, the window built in code, ISkinnable forwarded to its
// skin object.

#include "CommunProduits/Affichage/base/KtSkinForm.h"

#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/RessourcesFiches.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

// A designed window: 320 × 180 at (40, 30), blue in its resource.
class TFicheSkinEssai : public TKtSkinForm {
    KT_CLASSE(TFicheSkinEssai, TKtSkinForm)
public:
    TFicheSkinEssai(TComponent* AOwner, TJournal* AJournal)
        : TKtSkinForm(AOwner), Journal(AJournal) {
        Lier();
    }
    TFicheSkinEssai(TComponent* AOwner, int32_t AGenre, TJournal* AJournal)
        : TKtSkinForm(AOwner, AGenre), Journal(AJournal) {
        Lier();
    }
    void Noter(const std::string& A) {
        if (Journal) Journal->push_back(A);
    }
    TJournal* Journal;
    TObject* SenderPostInit = nullptr;

private:
    void Lier() {
        OnPostInitSkinData = [this](TObject* Sender) {
            SenderPostInit = Sender;
            Noter("OnPostInitSkinData");
        };
        OnCreate = [this](TObject*) {
            Noter(GetKtSkinData() ? "OnCreate avec skin" : "OnCreate sans skin");
        };
    }
};
KT_DEFINIR_CLASSE(TFicheSkinEssai, TKtSkinForm)

void RessourceFicheSkinEssai(TFicheSkinEssai& AFiche) {
    AFiche.Noter("ressource");
    AFiche.SetBounds(40, 30, 320, 180);
    AFiche.SetCaption(u"Fiche habillée");
    AFiche.SetColor(clBlue);
}

// A skinnable child: the form passes its skin data down.
class TEnfantSkinnable : public TWinControl, public TSkinnableDelegue {
    KT_CLASSE(TEnfantSkinnable, TWinControl)
public:
    explicit TEnfantSkinnable(TComponent* AOwner)
        : TWinControl(AOwner), FSkin(std::make_unique<TKtCustomSkinnable>(this)) {}

protected:
    TKtCustomSkinnable* SkinObject() const override { return FSkin.get(); }

private:
    std::unique_ptr<TKtCustomSkinnable> FSkin;
};
KT_DEFINIR_CLASSE(TEnfantSkinnable, TWinControl, ISkinnable)

} // namespace

KT_RESSOURCE_FICHE(TFicheSkinEssai, RessourceFicheSkinEssai)

namespace {

class FicheSkin : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override {
        if (service_) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
        service_ = nullptr;
        FreeAndNil(app_);
    }
    IGestionSkin* Service() {
        service_ = Ref<IGestionSkin>(Creer<TGestionSkin>(nullptr));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, service_.Get());
        return service_.Get();
    }

    TApplication* app_ = nullptr;
    Ref<IGestionSkin> service_;
};

TEST_F(FicheSkin, LesDonneesDuGenreDemandeSontAttacheesAvantOnCreate) {
    IGestionSkin* service = Service();
    struct TCas {
        const char* Nom;
        bool AvecGenre;
        int32_t Genre;
    };
    const TCas cas[] = {
        {"Create", false, 1}, {"CreateAvecSkin 1", true, 1}, {"CreateAvecSkin 0", true, 0}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TJournal journal;
        auto* f = c.AvecGenre ? Creer<TFicheSkinEssai>(app_, c.Genre, &journal)
                              : Creer<TFicheSkinEssai>(app_, &journal);
        EXPECT_EQ(journal, (TJournal{"ressource", "OnPostInitSkinData", "OnCreate avec skin"}));
        EXPECT_EQ(f->GetKtSkinData(), service->GetSkinData(c.Genre));
        EXPECT_EQ(f->KtSkinInformations()->GetKtSkinData(), f->GetKtSkinData());
        EXPECT_EQ(f->SenderPostInit, f->GetKtSkinData());
        EXPECT_TRUE(f->IsInitialized());
        // The form base's construction: its defaults, its resource, its minimum size.
        EXPECT_EQ(f->BoundsRect(), Bounds(40, 30, 320, 180));
        EXPECT_EQ(f->Caption(), u"Fiche habillée");
        EXPECT_TRUE(f->KeyPreview);
        EXPECT_EQ(f->Constraints()->MinHeight(), 100);
        f->Free();
    }
    // A kind the service has no skin data for: its error, no window.
    try {
        Creer<TFicheSkinEssai>(app_, 7, nullptr);
        FAIL() << "no exception";
    } catch (const EArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message, u"Argument hors limites");
    }
}

TEST_F(FicheSkin, SansServiceLaFicheGardeLesCouleursDeSaRessource) {
    TJournal journal;
    auto* f = Creer<TFicheSkinEssai>(app_, &journal);
    EXPECT_EQ(journal, (TJournal{"ressource", "OnCreate sans skin"}));
    EXPECT_EQ(f->GetKtSkinData(), nullptr);
    EXPECT_FALSE(f->IsInitialized());
    EXPECT_EQ(f->Color(), clBlue);
    f->Show();
    f->Free();
}

TEST_F(FicheSkin, FenetreConstruiteEnCodeSansRessource) {
    IGestionSkin* service = Service();
    TKtSkinData* reponse = nullptr;
    // CreateNewAvecSkin: defaults, caption, skin data; no resource asked.
    auto* f = Creer<TKtSkinForm>(app_, u"Message", 0);
    EXPECT_EQ(f->Caption(), u"Message");
    EXPECT_TRUE(f->KeyPreview);
    EXPECT_EQ(f->BorderWidth(), 1);
    EXPECT_EQ(f->GetKtSkinData(), service->GetSkinData(0));
    EXPECT_EQ(f->Constraints()->MinHeight(), 100);
    f->OnPostInitSkinData = [&](TObject* Sender) { reponse = static_cast<TKtSkinData*>(Sender); };
    // Through the form's ISkinnable: attached, given to the children, the event fired.
    auto* enfant = new TEnfantSkinnable(f);
    enfant->SetParent(f);
    ISkinnable* skinnable = SkinnableDe(f);
    ASSERT_NE(skinnable, nullptr);
    skinnable->SetKtSkinData(service->GetSkinData(1));
    EXPECT_EQ(reponse, service->GetSkinData(1));
    EXPECT_EQ(SkinnableDe(enfant)->GetKtSkinData(), service->GetSkinData(1));
    skinnable->SetUseSkinFont(false);
    EXPECT_FALSE(f->KtSkinInformations()->GetUseSkinFont());
    skinnable->ResetSkinData(true);
    EXPECT_EQ(f->GetKtSkinData(), nullptr);
    EXPECT_EQ(SkinnableDe(enfant)->GetKtSkinData(), nullptr);
    // The write accessor of the streamed property replaces nothing.
    TKtCustomSkinnable* objet = f->KtSkinInformations();
    f->SetKtSkinInformations(nullptr);
    EXPECT_EQ(f->KtSkinInformations(), objet);
    f->Free();

    // CreateNew: the class library's step only, no skin object.
    auto* nue = Creer<TKtSkinForm>(app_, CreateNew);
    EXPECT_EQ(nue->KtSkinInformations(), nullptr);
    EXPECT_FALSE(nue->KeyPreview);
    EXPECT_FALSE(nue->IsInitialized());
    EXPECT_EQ(nue->GetKtSkinData(), nullptr);
    nue->Free();
}

// The skin object goes before the form base, whose children may still ask for it.
TEST_F(FicheSkin, LaDestructionLibereLObjetDeSkinAvantLaFiche) {
    Service();
    auto* f = Creer<TFicheSkinEssai>(app_, nullptr);
    auto* enfant = new TEnfantSkinnable(f);
    enfant->SetParent(f);
    f->Show();
    f->Free();
    EXPECT_EQ(app_->ComponentCount(), 0);
}

} // namespace
