// The skinned frame: the order of its life-cycle events, its name, the skin data it takes
// at creation or from its parent; and a capture of a skinned frame with an info tip.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "platform/vcl/RessourcesFiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

// A designed frame: its resource names it and binds nothing; its constructor binds every
// event to the journal, as the designer's bindings would.
class TFrameEssai : public TKtSkinFrame {
    KT_CLASSE(TFrameEssai, TKtSkinFrame)
public:
    TFrameEssai(TComponent* AOwner, TKtSkinData* ASkinData, TJournal* AJournal)
        : TKtSkinFrame(AOwner, ASkinData), Journal(AJournal) {
        OnLoaded = [this] { Noter("OnLoaded"); };
        OnPostInitSkinData = [this](TObject* Sender) {
            Noter("OnPostInitSkinData");
            EXPECT_EQ(GetKtSkinData(), Sender);
        };
        OnCreate = [this] { Noter("OnCreate"); };
        OnShowingChanged = [this] {
            Noter(Showing() ? "OnShowingChanged shown" : "OnShowingChanged hidden");
        };
        OnDestroy = [this] { Noter("OnDestroy"); };
    }
    void Noter(const std::string& A) { Journal->push_back(A); }
    TJournal* Journal;

protected:
    void InitialiserFrame() override { Noter("InitialiserFrame"); }
};
KT_DEFINIR_CLASSE(TFrameEssai, TKtSkinFrame)

void RessourceFrameEssai(TFrameEssai& AFrame) {
    AFrame.Noter("ressource");
    AFrame.SetName(u"FrameEssai");
}
KT_RESSOURCE_FICHE(TFrameEssai, RessourceFrameEssai)

struct KtSkinFrame : ::testing::Test {
    void SetUp() override { plateforme::CreerApplicationQt(); }
    TKtSkinData Skin{nullptr};
    TJournal Journal;
};

TEST_F(KtSkinFrame, OrdreDesEvenementsDeLaVieDUneFrame) {
    struct Cas {
        const char* Nom;
        bool AvecSkin;
        TJournal Creation;
    };
    const Cas cas[] = {
        {"CreateAvecSkinData",
         true,
         {"ressource", "OnLoaded", "OnPostInitSkinData", "InitialiserFrame", "OnCreate"}},
        {"Create", false, {"ressource", "OnLoaded", "InitialiserFrame", "OnCreate"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Journal.clear();
        auto* hote = Creer<TKtSkinFrame>(nullptr, &Skin);
        hote->SetBounds(0, 0, 200, 100);
        auto* frame = Creer<TFrameEssai>(nullptr, c.AvecSkin ? &Skin : nullptr, &Journal);
        EXPECT_EQ(c.Creation, Journal);
        EXPECT_EQ(u"", frame->Name()) << "whatever its resource says";

        // Put on a skinned parent, a frame without skin data takes its parent's.
        Journal.clear();
        frame->SetParent(hote);
        EXPECT_EQ(&Skin, frame->GetKtSkinData());
        EXPECT_EQ(c.AvecSkin ? TJournal{} : TJournal{"OnPostInitSkinData"}, Journal);

        Journal.clear();
        hote->Show();
        hote->Hide();
        frame->Free();
        EXPECT_EQ((TJournal{"OnShowingChanged shown", "OnShowingChanged hidden", "OnDestroy"}),
                  Journal);
        hote->Free();
    }
}

TEST_F(KtSkinFrame, UneFrameSurUnParentSansSkinResteSansDonnees) {
    auto* hote = Creer<TKtSkinFrame>(nullptr);
    auto* frame = Creer<TFrameEssai>(nullptr, nullptr, &Journal);
    frame->SetParent(hote);
    EXPECT_FALSE(frame->IsInitialized());
    // The skin data given to the parent later reach it.
    hote->SetKtSkinData(&Skin);
    EXPECT_EQ(&Skin, frame->GetKtSkinData());
    hote->Free();
}

TEST_F(KtSkinFrame, UneFrameSkinneeAvecSonInfoBulle) {
    Skin.SetJeuxCouleurs(KtJeuxCouleurs::JeuCouleurs(KtJeuxCouleurs::jcBleuOcean));
    auto* frame = Creer<TKtSkinFrame>(nullptr, &Skin);
    frame->SetBounds(60, 60, 420, 220);
    frame->SetShowCaption(u"Aucun serveur n'est administré pour l'instant");
    auto* saisie = new TWinControl(nullptr);
    saisie->SetParent(frame);
    saisie->SetBounds(20, 150, 380, 24);
    saisie->SetColor(Skin.JeuxCouleurs.CouleurClaire);
    frame->Show();
    // The edit control owns its tip window.
    TInfoTipWindow& tip = *Creer<TInfoTipWindow>(saisie);
    const TRect ecran{0, 0, 1920, 1080};
    const TPoint origine = tip.DisplayHint(
        u"Saisissez le nom complet du poste, par exemple poste1.ecole.fr", ecran, TPoint{90, 240});
    EXPECT_EQ((TPoint{90, 240}), origine) << "it fits: shown at the point";
    EXPECT_EQ(clWhite, tip.Color());
    EXPECT_LE(tip.Width(), 250 + 16);
    essais::CapturerEcran("frame-info-bulle");
    tip.ReleaseHandle();
    frame->Free();
}

} // namespace
