// The window disabler: every enabled visible form but those that must stay active is
// disabled, then enabled again with the activation given back.

#include "CommunProduits/Affichage/controls/DesactivateurFenetres.h"

#include "foundation/declarations/KtPatience.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

namespace {

// A form that stays enabled, as the wait form.
class TFicheActiveEssai : public TForm, public virtual IRequeteFenetreDesactivable {
    KT_CLASSE(TFicheActiveEssai, TForm)
public:
    explicit TFicheActiveEssai(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override {
        const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
        *AObj = entree ? entree->Convertir(this) : nullptr;
        return entree ? S_OK : E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    bool DoitResterActive() override { return true; }
};

} // namespace

KT_DEFINIR_CLASSE(TFicheActiveEssai, TForm, IRequeteFenetreDesactivable)

namespace {

class DesactivateurFenetresEssai : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    template <class F = TForm>
    F* Fiche(int32_t AGauche, const char16_t* ATitre) {
        F* f;
        if constexpr (std::is_same_v<F, TForm>)
            f = Creer<TForm>(app_, CreateNew);
        else
            f = Creer<F>(app_);
        f->SetBounds(AGauche, 60, 220, 140);
        f->SetCaption(ATitre);
        // A button shows on the capture whether its window takes input.
        auto* bouton = Creer<TButton>(f);
        bouton->SetParent(f);
        bouton->SetBounds(20, 20, 170, 30);
        bouton->SetCaption(ATitre);
        return f;
    }
    static bool Actif(TForm* AFiche) { return IsWindowEnabled(AFiche->Handle()); }

    TApplication* app_ = nullptr;
};

TEST_F(DesactivateurFenetresEssai, DesactiveLesFichesPuisLesReactiveEtRendLActivation) {
    TForm* a = Fiche(20, u"A");
    TForm* b = Fiche(260, u"B");
    auto* attente = Fiche<TFicheActiveEssai>(500, u"Attente");
    TForm* cachee = Fiche(20, u"Cachée");
    a->Show();
    b->Show();
    attente->Show();
    cachee->Handle();
    b->BringToFront();
    ASSERT_TRUE(b->Active());

    Ref<IDesactivateurFenetres> d = DesactivateurFenetres::CreerDesactivateurFenetres();
    d->Desactiver();
    EXPECT_FALSE(Actif(a));
    EXPECT_FALSE(Actif(b));
    EXPECT_TRUE(Actif(attente));
    EXPECT_TRUE(Actif(cachee));
    // The forms' own Enabled is not touched: only their windows are.
    EXPECT_TRUE(a->Enabled());
    essais::CapturerEcran("desactivees");

    a->BringToFront();
    d->Reactiver();
    EXPECT_TRUE(Actif(a));
    EXPECT_TRUE(Actif(b));
    EXPECT_TRUE(b->Active());
    EXPECT_FALSE(a->Active());

    // Released while holding windows: they are enabled again; a form freed meanwhile is
    // skipped.
    d->Desactiver();
    b->Free();
    d = nullptr;
    EXPECT_TRUE(Actif(a));
}

} // namespace
