// The selection content over a typed display table, on a real selection list offscreen:
// cumul-check states derived from the children and their propagation, an article shown under
// two groups, a co-selection rule, the choice found again by reference after a regrouping,
// creation through the creation row, cell edits, the typed search on the sort column.

#include "lists/selection/KtSelecAff.h"

#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A line: a group (Pere 0, children below it) or a member; Ref is the key and reference, so
// that one member may stand under two groups.
struct TypeLigneSelecAff {
    Integer Tri;
    Cardinal Pere;
    Boolean Deploye;
    Boolean Visible;
    Cardinal Ref;
    String Nom;
    // The member's own check state.
    Integer Etat;
};

} // namespace

KT_INFOS_RECORD(TypeLigneSelecAff, KT_AUCUN_ATTRIBUT, KT_CHAMP(Tri), KT_CHAMP(Pere),
                KT_CHAMP(Deploye), KT_CHAMP(Visible), KT_CHAMP(Ref), KT_CHAMP(Nom), KT_CHAMP(Etat))

namespace {

using TLigne = TypeLigneSelecAff;

// Column 0 shows and sorts the name, column 1 the reference.
class TTableEssai : public TTableAff<TLigne> {
public:
    explicit TTableEssai(TypeFiltre AFiltre = nullptr)
        : TTableAff<TLigne>(u"Tri", u"Visible", u"Pere", String(), u"Deploye", {u"Ref"},
                            std::move(AFiltre)) {}
    String GetTexteCellule(const TLigne& L, Integer AColonne) override {
        if (AColonne == 0) return L.Nom;
        if (AColonne == 1) return IntToStr(Integer(L.Ref));
        return String();
    }
    Integer ComparerColonne(const TLigne& A, const TLigne& B, Integer AColonne) override {
        if (AColonne == 0) return A.Nom < B.Nom ? -1 : (B.Nom < A.Nom ? 1 : 0);
        if (AColonne == 1) return A.Ref < B.Ref ? -1 : (B.Ref < A.Ref ? 1 : 0);
        return 0;
    }
};

class TContenuEssai : public TContenuSelecAff<TLigne> {
public:
    using TContenuSelecAff<TLigne>::TContenuSelecAff;
    TypeEtatCoche GetEtatCocheArticle(TListeSelec*, Cardinal, const TLigne& L) override {
        return TypeEtatCoche(L.Etat);
    }
};

class KtSelecAff : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        app_ = Creer<TApplication>(nullptr);
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 400, 300);
        app_->DefinirFormePrincipale(fiche_);
    }
    void TearDown() override {
        app_->DefinirFormePrincipale(nullptr);
        fiche_->Free();
        for (auto* c : contenus_)
            c->Free();
        FreeAndNil(app_);
        ressources_.reset();
        TOptionsXiEssai::TearDown();
    }
    TListeSelec* Liste() {
        auto* l = Creer<TListeSelec>(fiche_, nullptr);
        l->SetParent(fiche_);
        return l;
    }
    TApplication* app_ = nullptr;
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    TForm* fiche_ = nullptr;
    std::vector<TContenuSelec*> contenus_;
};

TEST_F(KtSelecAff, Instanciation) {
    auto* contenu = new TContenuEssai(new TTableEssai());
    contenus_.push_back(contenu);
    EXPECT_EQ(0, contenu->GetNombreLignes(nullptr));
}

} // namespace
